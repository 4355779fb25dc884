// Which clip each draw of a frame is recorded with: the clip in force when the draw runs, which
// only clip containers and custom commands change. Each case is a small tree written as a line
// of steps, drawn for two frames running (the second reuses the first one's items).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// Sets or clears the view's scissor from a custom command, as a game's own scrolling list does.
class ScissorSetter final : public Node {
public:
    bool on = false;
    Rect rect;
    void draw(Renderer* renderer, const AffineTransform&) override {
        renderer->addCustomCommand(getGlobalZOrder(), [this] {
            View* view = Director::getInstance()->getView();
            if (on)
                view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            else
                view->setScissorEnabled(false);
        });
    }
};

struct ClipCase {
    const char* name;
    // "s NAME" a sprite, "g NAME Z" a sprite at global z Z, "[ X Y W H" opens a clip of that world
    // rectangle, "]" closes it, "on X Y W H" / "off" a custom command setting or clearing the scissor.
    const char* tree;
    // In draw-list order: "NAME" unclipped, "NAME:X,Y,W,H" clipped to that rectangle.
    std::vector<std::string> drawn;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipStamp : public ::testing::TestWithParam<ClipCase> {
protected:
    void build(const std::string& tree) {
        std::vector<Node*> parents{h.scene()};
        std::istringstream steps(tree);
        std::string step;
        while (steps >> step) {
            if (step == "s" || step == "g") {
                std::string name;
                steps >> name;
                Sprite* sprite = Sprite::create(name);
                if (step == "g") {
                    float z = 0.f;
                    steps >> z;
                    sprite->setGlobalZOrder(z);
                }
                parents.back()->addChild(sprite);
            } else if (step == "[") {
                float x, y, w, hh;
                steps >> x >> y >> w >> hh;
                DrawNode* stencil = DrawNode::create();
                stencil->drawSolidRect(Vec2(x, y), Vec2(x + w, y + hh), Color4F::WHITE);
                ClippingNode* clip = ClippingNode::create(stencil);
                parents.back()->addChild(clip);
                parents.push_back(clip);
            } else if (step == "]") {
                parents.pop_back();
            } else {
                auto* setter = createNode<ScissorSetter>();
                setter->on = step == "on";
                if (setter->on) steps >> setter->rect.origin.x >> setter->rect.origin.y >> setter->rect.size.width >>
                    setter->rect.size.height;
                parents.back()->addChild(setter);
            }
        }
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        for (const DrawItem& item : h.drawList()) {
            std::ostringstream text;
            text << item.texturePath();
            if (item.clipped)
                text << ':' << item.clip.origin.x << ',' << item.clip.origin.y << ',' << item.clip.size.width << ','
                     << item.clip.size.height;
            out.push_back(text.str());
        }
        return out;
    }
    testkit::Harness h;
};

TEST_P(ClipStamp, EachDrawHasTheClipInForceWhenItRuns) {
    const ClipCase& c = GetParam();
    h.run(Scene::create());
    build(c.tree);
    for (int frame = 0; frame < 2; ++frame) {
        h.step();
        EXPECT_EQ(drawn(), c.drawn) << c.tree << ", frame " << frame;
        EXPECT_FALSE(h.director().getView()->isScissorEnabled()) << "nothing stays clipped after the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ClipStamp,
    ::testing::Values(
        ClipCase{"OneClipBetweenUnclippedDraws", "s a [ 0 0 300 200 s b s c ] s d",
                 {"a", "b:0,0,300,200", "c:0,0,300,200", "d"}},
        ClipCase{"NestedClipsShowTheirOverlapAndTheOuterComesBack",
                 "[ 0 0 300 200 s b [ 100 100 400 400 s c ] s d ] s e",
                 {"b:0,0,300,200", "c:100,100,200,100", "d:0,0,300,200", "e"}},
        ClipCase{"CustomCommandsSetAndClearTheScissorBetweenDraws", "s a on 5 5 50 50 s b s c off s d",
                 {"a", "b:5,5,50,50", "c:5,5,50,50", "d"}},
        ClipCase{"AnEmptyClipThenAClipRightAfterIt", "[ 0 0 10 10 ] [ 20 20 10 10 s a ] s b",
                 {"a:20,20,10,10", "b"}},
        ClipCase{"ACustomCommandInsideAClipReplacesItUntilTheClipCloses",
                 "[ 0 0 300 200 s a on 1 2 3 4 s b ] s c", {"a:0,0,300,200", "b:1,2,3,4", "c"}},
        ClipCase{"AScissorLeftOnAtTheEndStillClipsTheLastDraws", "s a on 1 1 2 2 s b s c",
                 {"a", "b:1,1,2,2", "c:1,1,2,2"}},
        ClipCase{"AHigherGlobalZDrawsAfterTheClipClosed", "[ 0 0 300 200 s a g b 5 s c ] s d",
                 {"a:0,0,300,200", "c:0,0,300,200", "d", "b"}},
        ClipCase{"ALowerGlobalZDrawsBeforeTheClipOpens", "s a [ 0 0 300 200 g b -1 s c ] s d",
                 {"b", "a", "c:0,0,300,200", "d"}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
