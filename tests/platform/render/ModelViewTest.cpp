#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// What a node's draw and its custom command saw of the model-view: where it puts the node's own
// origin and the point (1, 1) of the node.
struct Seen {
    std::string name;
    Vec2 origin;
    Vec2 unit;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.name << " (" << s.origin.x << ", " << s.origin.y << ") (" << s.unit.x << ", " << s.unit.y << ")";
}

class Probe : public Node {
public:
    std::string name;
    std::vector<Seen>* drawn = nullptr;
    std::vector<Seen>* commands = nullptr;
    void draw(Renderer* renderer, const AffineTransform&) override {
        const AffineTransform& m = renderer->getModelViewMatrix();
        drawn->push_back({name, m.apply(Vec2(0, 0)), m.apply(Vec2(1, 1))});
        renderer->addCustomCommand(0.f, [this, renderer] {
            const AffineTransform& now = renderer->getModelViewMatrix();
            commands->push_back({name, now.apply(Vec2(0, 0)), now.apply(Vec2(1, 1))});
        });
    }
};

// One node of a case's tree: its parent (an earlier node, or -1 for the scene), z, position and
// scale.
struct Part {
    const char* name;
    int parent;
    int z;
    Vec2 at;
    float scale = 1.f;
};

struct TreeCase {
    const char* name;
    std::vector<Part> parts;
    std::vector<Seen> drawn;  // in draw order
};

// Worked out by hand: a node's origin is its parent's transform applied to its position; its
// (1, 1) adds its scale times every scale above it.
const TreeCase kTrees[] = {
    {"one node", {{"a", -1, 0, Vec2(5, 5)}}, {{"a", Vec2(5, 5), Vec2(6, 6)}}},
    {"children behind and in front, a grandchild under the one behind",
     {{"p", -1, 0, Vec2(10, 0)},
      {"back", 0, -1, Vec2(1, 0)},
      {"front", 0, 1, Vec2(0, 2)},
      {"under", 1, 0, Vec2(0, 3)}},
     {{"back", Vec2(11, 0), Vec2(12, 1)},
      {"under", Vec2(11, 3), Vec2(12, 4)},
      {"p", Vec2(10, 0), Vec2(11, 1)},
      {"front", Vec2(10, 2), Vec2(11, 3)}}},
    {"a scaled parent between its two children",
     {{"p", -1, 0, Vec2(100, 100), 2.f}, {"b", 0, -2, Vec2(10, 10)}, {"f", 0, 3, Vec2(-5, 0), 0.5f}},
     {{"b", Vec2(120, 120), Vec2(122, 122)}, {"p", Vec2(100, 100), Vec2(102, 102)}, {"f", Vec2(90, 100), Vec2(91, 101)}}},
    {"siblings after a deep one",
     {{"a", -1, 0, Vec2(1, 1)}, {"b", 0, 0, Vec2(1, 1)}, {"c", 1, 0, Vec2(1, 1)}, {"d", -1, 0, Vec2(50, 0)}},
     {{"a", Vec2(1, 1), Vec2(2, 2)}, {"b", Vec2(2, 2), Vec2(3, 3)}, {"c", Vec2(3, 3), Vec2(4, 4)}, {"d", Vec2(50, 0), Vec2(51, 1)}}},
};

}  // namespace

// Each node draws with its own world transform as the model-view, whatever came before it in the
// walk (children behind it, a deeper subtree), two frames running; the commands run after the
// walk, where the model-view is the identity again.
TEST(ModelView, EachDrawSeesItsOwnWorldTransformAndTheWalkLeavesTheIdentity) {
    for (const TreeCase& c : kTrees) {
        SCOPED_TRACE(c.name);
        testkit::Harness h;
        h.run(Scene::create());
        std::vector<Seen> drawn;
        std::vector<Seen> commands;
        std::vector<Node*> nodes;
        for (const Part& part : c.parts) {
            auto* probe = createNode<Probe>();
            probe->name = part.name;
            probe->drawn = &drawn;
            probe->commands = &commands;
            probe->setAnchorPoint(Vec2(0, 0));
            probe->setPosition(part.at);
            probe->setScale(part.scale);
            (part.parent < 0 ? static_cast<Node*>(h.scene()) : nodes[part.parent])->addChild(probe, part.z);
            nodes.push_back(probe);
        }
        std::vector<Seen> atIdentity;
        for (const Seen& s : c.drawn) atIdentity.push_back({s.name, Vec2(0, 0), Vec2(1, 1)});
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            drawn.clear();
            commands.clear();
            h.step();
            EXPECT_EQ(drawn, c.drawn);
            EXPECT_EQ(commands, atIdentity);
            EXPECT_EQ(h.director().getRenderer()->getModelViewMatrix().apply(Vec2(7, 8)), Vec2(7, 8));
        }
    }
}
