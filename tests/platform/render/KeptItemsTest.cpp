// A part of the screen that changed nothing since the frame before keeps the items it queued
// then instead of filling them again: these tests count what is kept, and check that a fade, a
// queue dropped unrendered and a change that no setter reported are handled.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/support/TwoPanels.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

using testsupport::buildTwoPanels;
using testsupport::picture;
using Panels = testsupport::TwoPanels;

std::string describe(const DrawListView& list) {
    std::ostringstream out;
    for (const DrawItem& d : list)
        out << (d.node ? d.node->getName() : "-") << ' ' << d.texturePath() << ' ' << d.rect.origin.x << ','
            << d.rect.origin.y << ' ' << int(d.color.r) << ',' << int(d.color.g) << ',' << int(d.color.b) << ' '
            << int(d.opacity) << ' ' << d.clipped << '\n';
    return out.str();
}

std::size_t keptOnNextFrame(testkit::Harness& h) {
    const std::size_t before = h.director().getRenderer()->getKeptItems();
    h.step();
    return h.director().getRenderer()->getKeptItems() - before;
}

}  // namespace

// Once the screen stands, each frame keeps every item; a change fills anew only the changed
// picture's own item, its panel's other pictures and the other panel keeping theirs; a node that
// draws what no setter reports (a progress bar) is drawn every frame, and so is the way down to
// it, while its siblings still keep.
TEST(KeptItems, AStandingScreenKeepsItsItemsAndAChangeFillsOnlyWhatChanged) {
    testkit::Harness h;
    Renderer::setCheckingKeptItems(false);
    h.run(Scene::create());
    Panels p = buildTwoPanels(h.scene());
    h.step(2);
    ASSERT_EQ(h.drawList().size(), 6u);
    EXPECT_EQ(keptOnNextFrame(h), 6u) << "both panels keep";

    p.leftPictures[1]->setPosition(45, 12);
    EXPECT_EQ(keptOnNextFrame(h), 5u) << "the right panel and the left panel's two other pictures";
    EXPECT_EQ(keptOnNextFrame(h), 6u) << "the frame after, all of it again";

    p.leftPictures[0]->setOpacity(100);
    p.rightPictures[2]->setOpacity(100);
    EXPECT_EQ(keptOnNextFrame(h), 4u);

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setPercentage(50.f);
    p.right->addChild(bar);
    h.step();
    ASSERT_EQ(h.drawList().size(), 7u);
    EXPECT_EQ(keptOnNextFrame(h), 6u) << "the bar is drawn; the right panel's pictures keep one by one";

    h.scene()->removeAllChildren();
    EXPECT_EQ(keptOnNextFrame(h), 0u);
    EXPECT_EQ(h.drawList().size(), 0u);
}

// A fade over the whole tree (a cross-fading transition's, which changes every frame) changes
// every item's opacity: kept items take the frame's fade, from and back to none.
TEST(KeptItems, AFadeOverTheTreeIsPartOfWhatIsKept) {
    Renderer::setCheckingKeptItems(false);
    Renderer renderer;
    RefPtr<Node> root(Node::create());
    Panels p = buildTwoPanels(root.get());
    p.leftPictures[1]->setOpacity(101);
    AutoreleasePool::current().clear();
    struct Frame {
        float fade;  // 1: none
        bool moveLeftPicture;  // the left panel is drawn anew, its other pictures kept
        int opacity;  // of the opaque pictures
        int halfOpacity;  // of the one at 101
        std::size_t kept;
    };
    // 255 x 0.5 = 127.5, rounded to 128; 255 x 0.25 = 63.75, to 64; 101 x 0.5 = 50.5, to 51;
    // 101 x 0.25 = 25.25, to 25.
    const std::vector<Frame> frames = {
        {1.f, false, 255, 101, 0},  {1.f, false, 255, 101, 6}, {0.5f, false, 128, 51, 6},
        {0.5f, false, 128, 51, 6},  {0.25f, false, 64, 25, 6}, {1.f, true, 255, 101, 5},
        {0.5f, false, 128, 51, 6},  {0.5f, true, 128, 51, 5},  {1.f, false, 255, 101, 6},
        {1.f, false, 255, 101, 6}};
    float x = 0.f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (frames[i].moveLeftPicture) p.leftPictures[0]->setPositionX(x += 1.f);
        const std::size_t before = renderer.getKeptItems();
        if (frames[i].fade != 1.f) renderer.pushAlpha(frames[i].fade);
        root->visit(&renderer, AffineTransform());
        if (frames[i].fade != 1.f) renderer.popAlpha();
        renderer.render();
        EXPECT_EQ(renderer.getKeptItems() - before, frames[i].kept);
        ASSERT_EQ(renderer.getDrawList().size(), 6u);
        for (const DrawItem& item : renderer.getDrawList())
            EXPECT_EQ(int(item.opacity), item.node == p.leftPictures[1] ? frames[i].halfOpacity : frames[i].opacity);
    }
}

// A queue dropped before it was rendered overwrote the items the nodes had placed the frame
// before: the next frame fills them all anew, and draws what a fresh tree draws.
TEST(KeptItems, AQueueDroppedUnrenderedLeavesNothingToKeep) {
    Renderer::setCheckingKeptItems(false);
    auto freshList = [](bool firstShown) {
        Renderer fresh;
        RefPtr<Node> tree(Node::create());
        Panels q = buildTwoPanels(tree.get());
        q.left->setVisible(firstShown);
        AutoreleasePool::current().clear();
        tree->visit(&fresh, AffineTransform());
        fresh.render();
        return describe(fresh.getDrawList());
    };
    Renderer renderer;
    RefPtr<Node> root(Node::create());
    Panels p = buildTwoPanels(root.get());
    AutoreleasePool::current().clear();
    root->visit(&renderer, AffineTransform());
    renderer.render();
    // The left panel hidden: the right one's items go where the left's were, and are dropped.
    p.left->setVisible(false);
    root->visit(&renderer, AffineTransform());
    renderer.beginFrame();
    p.left->setVisible(true);
    const std::size_t before = renderer.getKeptItems();
    root->visit(&renderer, AffineTransform());
    renderer.render();
    EXPECT_EQ(renderer.getKeptItems() - before, 0u);
    EXPECT_EQ(describe(renderer.getDrawList()), freshList(true));
    // And the frame after keeps all of it again.
    root->visit(&renderer, AffineTransform());
    renderer.render();
    EXPECT_EQ(renderer.getKeptItems() - before, 6u);
    EXPECT_EQ(describe(renderer.getDrawList()), freshList(true));
}

namespace {

// Draws from a value that it changes without reporting it: what the check is there to find.
class SilentGauge final : public Node {
public:
    static SilentGauge* create() { return createNode<SilentGauge>(); }
    void setLevelSilently(float level) { m_level = level; }
    void draw(Renderer* renderer, const AffineTransform& transform) override {
        DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder());
        item.rect = transform.apply(Rect(0, 0, m_level, 4));
    }

private:
    float m_level = 10.f;
};

void drawGaugeTwiceThenChangeIt() {
    Renderer renderer;
    RefPtr<Node> root(Node::create());
    SilentGauge* gauge = SilentGauge::create();
    Node* holder = Node::create();
    holder->addChild(gauge);
    root->addChild(holder);
    for (int i = 0; i < 2; ++i) {
        root->visit(&renderer, AffineTransform());
        renderer.render();
    }
    gauge->setLevelSilently(20.f);
    root->visit(&renderer, AffineTransform());
    renderer.render();
}

}  // namespace

// The tests' check draws every kept part anew and stops at the first difference, naming the
// node; in the game the part would have kept its old items.
TEST(KeptItemsDeathTest, TheCheckStopsAtAChangeNoSetterReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Renderer::setCheckingKeptItems(true);
            drawGaugeTwiceThenChangeIt();
        },
        "<Node \\| tag = -1> kept its draw items of the frame before, but drawn anew its item 0 \\(of <Node \\| tag "
        "= -1>\\) differs: a change to it was not reported");
    Renderer::setCheckingKeptItems(false);
    drawGaugeTwiceThenChangeIt();  // no check: no stop
}
