/*
 * Checks the test harness itself: its fixed frame time, simulated input, node searches, label
 * texts, log capture and the order of work within a frame. Each test makes its own Harness, mostly
 * runs an empty scene in it, and then steps frames while callbacks record what they saw into local
 * variables. Queued main-thread work comes first in a frame, then scheduled ticks, drawing, the
 * frame-end hooks and last the draining of the pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {
// Stands in for a label: it draws its text as a label command.
class TextNode : public Node {
public:
    std::string text;
    const char* getTypeName() const override { return "TextNode"; }
    // Adds a LABEL item carrying the text, which is what the harness reads texts from. The 10 x 10
    // rectangle is moved by the node's transform.
    void draw(Renderer* renderer, const AffineTransform& transform) override {
        DrawItem& item = renderer->addDraw(DrawKind::LABEL, this, getGlobalZOrder());
        item.text = text;
        item.rect = transform.apply(Rect(0, 0, 10, 10));
    }
};

TextNode* text(const std::string& value) {
    auto* node = createNode<TextNode>();
    node->text = value;
    return node;
}
}  // namespace

TEST(Harness, StepsAtAFixedFrameTime) {
    testkit::Harness h;
    h.run(Scene::create());
    float seen = 0;
    h.scene()->schedule([&](float dt) { seen = dt; }, "dt");
    h.step();
    EXPECT_FLOAT_EQ(seen, 1.f / 59.f);
    EXPECT_FLOAT_EQ(h.director().getDeltaTime(), 1.f / 59.f);
    int before = h.frames();
    h.stepSeconds(1.f);
    // At 1/59 s a frame, one second takes 59 frames.
    EXPECT_EQ(h.frames() - before, 59);
}

TEST(Harness, StepUntilStopsWhenThePredicateHoldsOrTheLimitIsReached) {
    testkit::Harness h;
    h.run(Scene::create());
    int ticks = 0;
    h.scene()->schedule([&](float) { ++ticks; }, "tick");
    // The schedule ticks once a frame, so the predicate holds after 10 of the 100 frames allowed.
    // The next call never succeeds and uses up its 5 frames, which brings the count to 15.
    EXPECT_TRUE(h.stepUntil([&] { return ticks == 10; }, 100));
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(h.stepUntil([] { return false; }, 5));
    EXPECT_EQ(ticks, 15);
}

TEST(Harness, DragMovesOneFrameApartAndBackKeyPressesAndReleases) {
    testkit::Harness h;
    h.run(Scene::create());
    std::vector<std::pair<int, Vec2>> moves;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { moves.emplace_back(h.frames(), t->getLocation()); };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, h.scene());
    int keys = 0;
    auto* k = EventListenerKeyboard::create();
    // Adds 1 for a released back key and 0 for another key, so a press without a release would
    // leave the count at 0.
    k->onKeyReleased = [&](KeyCode key, Event*) { keys += key == KeyCode::KEY_BACK; };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, h.scene());

    int start = h.frames();
    h.drag(Vec2(0, 0), Vec2(40, 20), 4);
    ASSERT_EQ(moves.size(), 4u);
    // The drag goes from (0, 0) to (40, 20) in 4 steps of (10, 5), one in each frame. The second
    // move is therefore at (20, 10) and the last exactly at the end point.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(moves[i].first, start + i + 1);
    EXPECT_EQ(moves.back().second, Vec2(40, 20));
    EXPECT_EQ(moves[1].second, Vec2(20, 10));
    h.backKey();
    EXPECT_EQ(keys, 1);
}

TEST(Harness, FindsNodesByTagNameAndTypeInDrawOrder) {
    testkit::Harness h;
    h.run(Scene::create());
    Layer* popup = Layer::create();
    // The high order draws the popup after the back sprite, although it is added first. Both
    // sprites carry tag 5, so this order decides which one a search of the whole scene finds.
    h.scene()->addChild(popup, 99999);
    Sprite* back = Sprite::create("b.png");
    back->setTag(5);
    h.scene()->addChild(back, 1);
    Sprite* front = Sprite::create("f.png");
    front->setTag(5);
    front->setName("close");
    popup->addChild(front);

    EXPECT_EQ(h.findByTag(5), back) << "the first in draw order";
    // With the popup as the root, the search does not see the back sprite.
    EXPECT_EQ(h.findByTag(5, popup), front);
    EXPECT_EQ(h.findByName("close"), front);
    EXPECT_EQ(h.findAllByType("Sprite").size(), 2u);
    EXPECT_EQ(h.find<Layer>(), popup);
    EXPECT_EQ(h.findAllOf<Sprite>().size(), 2u);
    EXPECT_EQ(h.findByTag(77), nullptr);

    EXPECT_TRUE(h.isShown(front));
    popup->setVisible(false);
    EXPECT_FALSE(h.isShown(front)) << "hidden through its parent";
    EXPECT_FALSE(h.isShown(Sprite::create("loose.png"))) << "not in the scene";
}

TEST(Harness, ReadsLabelTextsFromTheDrawList) {
    testkit::Harness h;
    h.run(Scene::create());
    h.scene()->addChild(text("Gold 1,200"));
    TextNode* hidden = text("secret");
    hidden->setVisible(false);
    h.scene()->addChild(hidden);
    // Texts come from the draw list, so a frame must be drawn before they can be read. The hidden
    // node adds no item to it.
    h.step();
    EXPECT_EQ(h.labelTexts(), (std::vector<std::string>{"Gold 1,200"}));
    EXPECT_TRUE(h.showsText("1,200"));
    EXPECT_FALSE(h.showsText("secret"));
}

TEST(Harness, CapturesLogLines) {
    testkit::Harness h;
    log("!!!! reply %d", 7);
    EXPECT_TRUE(h.logContains("!!!! reply 7"));
    ASSERT_FALSE(h.logLines().empty());
    h.clearLog();
    EXPECT_TRUE(h.logLines().empty());
}

TEST(Harness, EachHarnessStartsFromAFreshDirector) {
    // Taken before the first harness exists, so that the count after the block shows whether its
    // scene, schedule or anything else was left alive.
    int64_t before = Ref::liveCount();
    {
        testkit::Harness first;
        first.run(Scene::create());
        first.scene()->schedule([](float) {}, "left_over");
        // Leaves the director paused on purpose; the second harness must not start in that state.
        first.director().pause();
        first.step(3);
    }
    EXPECT_EQ(Ref::liveCount(), before) << "nothing of the first run stays alive";
    testkit::Harness second;
    EXPECT_EQ(second.director().getTotalFrames(), 0u);
    EXPECT_EQ(second.scene(), nullptr);
    EXPECT_FALSE(second.director().isPaused());
    second.run(Scene::create());
    // Running a scene steps one frame by itself, so the total goes from 0 to 1.
    EXPECT_EQ(second.director().getTotalFrames(), 1u);
}

TEST(Harness, MainThreadWorkRunsAtTheStartOfTheNextFrame) {
    testkit::Harness h;
    h.run(Scene::create());
    std::vector<std::string> order;
    h.scene()->schedule([&](float) { order.push_back("tick"); }, "tick");
    std::thread worker([&] { MainThreadQueue::instance().post([&] { order.push_back("reply"); }); });
    // Joining first makes sure the work is queued before the frame starts. The order is still
    // empty afterwards, because posting does not run the work.
    worker.join();
    EXPECT_TRUE(order.empty());
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"reply", "tick"}));
}

TEST(Harness, FrameEndHooksRunAfterDrawingAndBeforeThePoolDrains) {
    testkit::Harness h;
    h.run(Scene::create());
    h.scene()->addChild(Sprite::create("x.png"));
    std::size_t drawnAtHook = 0;
    int64_t liveAtHook = 0;
    int id = h.director().addFrameEndHook([&] {
        drawnAtHook = h.drawList().size();
        liveAtHook = Ref::liveCount();
    });
    // Nothing but the pool holds this node. The hook must still count it as alive, and after the
    // step the count is one lower, which places the hook before the drain.
    Node::create();  // waits in the pool
    int64_t live = Ref::liveCount();
    h.step();
    EXPECT_EQ(drawnAtHook, 1u);
    EXPECT_EQ(liveAtHook, live);
    EXPECT_EQ(Ref::liveCount(), live - 1);
    h.director().removeFrameEndHook(id);
    // A marker value that the hook would overwrite with the size of the draw list if it still ran.
    drawnAtHook = 99;
    h.step();
    EXPECT_EQ(drawnAtHook, 99u);
}

TEST(Harness, AStoppedLoopOnlyRunsQueuedWorkHooksAndThePool) {
    testkit::Harness h;
    h.run(Scene::create());
    int ticks = 0, hooks = 0, queued = 0;
    h.scene()->schedule([&](float) { ++ticks; }, "tick");
    const int hook = h.director().addFrameEndHook([&] { ++hooks; });
    h.director().stopAnimation();
    MainThreadQueue::instance().post([&] { ++queued; });
    // Over three stopped frames the schedule does not tick, the hook runs three times, and the
    // work posted once runs once.
    h.step(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(queued, 1);
    h.director().startAnimation();
    h.step();
    EXPECT_EQ(ticks, 1);
    h.director().removeFrameEndHook(hook);
}
