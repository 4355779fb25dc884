/*
 * Drags, flings and pinches a 300 x 300 scroll window and checks the content offset, the zoom, the
 * clipping and the reports its owner receives. The usual content is 1000 high, which lets the
 * offset run from 300 - 1000 = -700 to 0, with -350 in the middle. make() builds and places the
 * view and then clears the reports, so the counts cover only what a test does itself. fingerPath()
 * plays a whole gesture frame by frame, while tests that look inside a gesture send the touches
 * one at a time.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/PageView.h"
#include "ui/RQScrollView.h"

using engine::Size;
using engine::Vec2;
using Direction = RQScrollView::Direction;
using ui_test::Events;

namespace {

// A 300 x 300 window at (100, 100) onto content of the given size.
class ScrollFixture : public ::testing::Test {
protected:
    RQScrollView* make(Direction direction, const Size& content, const Vec2& offset) {
        view = RQScrollView::create(Size(300.f, 300.f));
        view->setPosition(Vec2(100.f, 100.f));
        view->setDirection(direction);
        view->setContentSize(content);
        view->setDelegate(&reports);
        ui.scene()->addChild(view);
        view->setContentOffset(offset);
        // The delegate is already attached when the offset is set, so whatever that reported is
        // wiped here. The object is assigned in place, which keeps the pointer given to
        // setDelegate() valid.
        reports = ui_test::ScrollReports();
        return view;
    }
    // Down, one move per frame through the points, up at the last one.
    void fingerPath(const std::vector<Vec2>& points) {
        // The path must hold at least one point, as its front and back are read. The release
        // repeats the last point and so adds no movement.
        ui.h.touchDown(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            ui.h.touchMove(points[i].x, points[i].y);
            ui.h.step();
        }
        ui.h.touchUp(points.back().x, points.back().y);
    }

    // Declared before ui, so it is destroyed after the scene whose view holds a pointer to it.
    ui_test::ScrollReports reports;
    ui_test::UiScene ui;
    // The view made last. The scene keeps it alive, so after removeFromParent() this must not be
    // used until a new view has been assigned.
    RQScrollView* view = nullptr;
};

}  // namespace

TEST_F(ScrollFixture, ATapBelowTheDragThresholdScrollsNothingAndReportsNothing) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    // Two moves of 3 points come to 6 in all, still short of the 7 that start a drag.
    fingerPath({{250.f, 250.f}, {250.f, 253.f}, {250.f, 256.f}});
    ui.h.step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -350.f));
    EXPECT_EQ(reports.scrolls, 0);
    EXPECT_TRUE(reports.endings.empty());
}

// The threshold is 7/160 inch whatever the screen: 7 points at 160 dots per inch, 14 at 320.
TEST_F(ScrollFixture, TheDragThresholdIsMeasuredInInchesOfTheDevice) {
    struct Case {
        int dpi;
        float move;
        bool drags;
    };
    const Case cases[] = {{160, 6.f, false}, {160, 7.5f, true}, {320, 13.f, false}, {320, 15.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.move << " points");
        make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
        engine::Device::setDPI(c.dpi);
        ui.h.touchDown(250.f, 250.f);
        // One move straight to the distance under test, so it is compared with the threshold in a
        // single step.
        ui.h.touchMove(250.f, 250.f + c.move);
        EXPECT_EQ(view->isTouchMoved(), c.drags);
        ui.h.touchUp(250.f, 250.f + c.move);
        ui.h.step(20);
        // A drag that was only armed, with no movement of the content yet, still ends in one
        // report. A touch that stayed below the threshold ends in none.
        EXPECT_EQ(reports.endings.size(), c.drags ? 1u : 0u);
        view->removeFromParent();
    }
}

TEST_F(ScrollFixture, TheFirstMovePastTheThresholdOnlyArmsTheDrag) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    ui.h.touchDown(250.f, 250.f);
    // 12 points are past the threshold of 7, but they are used up by arming. The next move counts
    // from 262, not from the press at 250: 282 - 262 = 20, and -350 + 20 = -330.
    ui.h.touchMove(250.f, 262.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -350.f));
    ui.h.touchMove(250.f, 282.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -330.f));
    // Only the scrolled axis follows the finger.
    ui.h.touchMove(290.f, 292.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -320.f));
}

TEST_F(ScrollFixture, BeyondAnEdgeTheContentFollowsAtAThirdOfTheFingersSpeed) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, 0.f));
    ui.h.touchDown(250.f, 250.f);
    ui.h.touchMove(250.f, 260.f);
    // The offset stands exactly on its limit, not beyond it, so these 20 points count in full.
    // Only the next 20 start from outside and are slowed, to 20 * 0.35 = 7, which gives 27.
    ui.h.touchMove(250.f, 280.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 20.f);
    ui.h.touchMove(250.f, 300.f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 20.f + 20.f * 0.35f);
}

// However a fling ends, the owner hears exactly one of end, left or right.
TEST_F(ScrollFixture, AFlingEndsInExactlyOneEndOrTensionReport) {
    struct Case {
        const char* name;
        Direction direction;
        Size content;
        Vec2 offset;
        Vec2 from, to;
        // A y of -1 means that the resting place is not checked; no real resting place in the
        // table has that value.
        Vec2 settled;
        // Vertical content reports "left" at its top and its bottom alike. "right" comes only from
        // horizontal content pulled past its right end.
        const char* report;
    };
    const Case cases[] = {
        {"comes to rest inside", Direction::VERTICAL, {300.f, 1000.f}, {0.f, -350.f}, {250, 200}, {250, 280},
         {0.f, -1.f}, "end"},
        {"pulled back at the top", Direction::VERTICAL, {300.f, 1000.f}, {0.f, -40.f}, {250, 150}, {250, 390},
         {0.f, 0.f}, "left"},
        {"pulled back at the bottom", Direction::VERTICAL, {300.f, 1000.f}, {0.f, -660.f}, {250, 390}, {250, 150},
         {0.f, -700.f}, "left"},
        {"past the left end", Direction::HORIZONTAL, {1000.f, 300.f}, {-40.f, 0.f}, {150, 250}, {390, 250},
         {0.f, 0.f}, "left"},
        {"past the right end", Direction::HORIZONTAL, {1000.f, 300.f}, {-660.f, 0.f}, {390, 250}, {150, 250},
         {-700.f, 0.f}, "right"},
        {"narrow content settles at x 0", Direction::HORIZONTAL, {200.f, 300.f}, {0.f, 0.f}, {390, 250},
         {150, 250}, {0.f, 0.f}, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.direction, c.content, c.offset);
        std::vector<Vec2> path;
        // Nine points make eight moves. A 240 point path runs at 30 points a frame and the 80
        // point one at 10, so in each case the first move already passes the drag threshold.
        for (int i = 0; i <= 8; ++i) path.push_back(c.from + (c.to - c.from) * (static_cast<float>(i) / 8.f));
        fingerPath(path);
        // Long enough for the slowing down and the pull back to finish, so that a second report,
        // if there were one, would show up in the list.
        ui.h.step(120);
        EXPECT_EQ(reports.endings, Events{c.report});
        if (c.settled.y != -1.f) {
            EXPECT_EQ(view->getContentOffset(), c.settled);
        }
        view->removeFromParent();
    }
}

TEST_F(ScrollFixture, AFlingDecaysByAQuarterEveryFrame) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    // The move to 210 arms the drag and the one to 250 carries the content 40 points, from -350 to
    // -310. That last move sets the speed of the fling: 40 in the first frame after the release,
    // then 40 * 0.75 = 30, so -270 and then -240.
    fingerPath({{250, 200}, {250, 210}, {250, 250}});
    const float released = view->getContentOffset().y;
    ui.h.step();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, released + 40.f);
    ui.h.step();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, released + 40.f + 30.f);
}

TEST_F(ScrollFixture, WithoutBounceTheOffsetNeverLeavesTheLimits) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -30.f));
    view->setBounceable(false);
    // After the arming move the finger goes 90 and then 100 points further, from an offset of only
    // -30. Both are cut off at 0, and so is the speed left after the release. With nothing to pull
    // back, the ending is "end", not "left".
    fingerPath({{250, 150}, {250, 160}, {250, 250}, {250, 350}});
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
    ui.h.step();
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
    ui.h.step(30);
    EXPECT_EQ(reports.endings, Events{"end"});
}

TEST_F(ScrollFixture, AFingerDuringDecelerationEndsItOnTheNextFrame) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    fingerPath({{250, 200}, {250, 210}, {250, 260}});
    // Pressed with no frame since the release, so the fling of 50 points a frame has not yet moved
    // the content. The next frame must leave the offset as it is and report the ending.
    ui.h.touchDown(250.f, 250.f);
    const Vec2 held = view->getContentOffset();
    ui.h.step();
    EXPECT_EQ(reports.endings, Events{"end"});
    EXPECT_EQ(view->getContentOffset(), held);
}

TEST_F(ScrollFixture, AThirdFingerIsClaimedAndAFourthRefused) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    // The fingers land at x 150, 190, 230 and 270, all inside the window, so the fourth is refused
    // for its number and not for its place.
    for (int id = 0; id < 4; ++id) ui.h.touchDown(150.f + 40.f * static_cast<float>(id), 250.f, id);
    EXPECT_EQ(view->getTouchCount(), 3u);
    // A touch outside the window is not the view's either.
    for (int id = 0; id < 4; ++id) ui.h.touchUp(150.f, 250.f, id);
    ui.h.touchDown(50.f, 50.f, 7);
    EXPECT_EQ(view->getTouchCount(), 0u);
}

TEST_F(ScrollFixture, APinchZoomsWithinTheBounds) {
    struct Case {
        float minScale, maxScale;
        // The second finger ends at x 100 + spreadTo and the first stays at 200, so the distance
        // is spreadTo - 100, against 100 at the start.
        float spreadTo;
        float expected;
    };
    // 250 gives 150 / 100 = 1.5 and 160 gives 0.6. 400 would give 3 and is held at 2, and 120
    // would give 0.2 and is held at 0.5. With both bounds at 1 the zoom cannot change.
    const Case cases[] = {{0.5f, 2.f, 400.f, 2.f}, {0.5f, 2.f, 250.f, 1.5f}, {0.5f, 2.f, 220.f, 1.2f},
                          {0.5f, 2.f, 160.f, 0.6f}, {0.5f, 2.f, 120.f, 0.5f}, {1.f, 1.f, 400.f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spread to " << c.spreadTo);
        make(Direction::BOTH, Size(1000.f, 1000.f), Vec2(-350.f, -350.f));
        view->setMinScale(c.minScale);
        view->setMaxScale(c.maxScale);
        ui.h.touchDown(200.f, 250.f, 0);
        ui.h.touchDown(300.f, 250.f, 1);
        // Unlike a drag, a pinch has no arming move: this first one already zooms by the full
        // ratio.
        ui.h.touchMove(100.f + c.spreadTo, 250.f, 1);
        EXPECT_FLOAT_EQ(view->getZoomScale(), c.expected);
        // Even a zoom held at its bound is reported, with the scroll that keeps the centre.
        EXPECT_EQ(reports.zooms, 1);
        EXPECT_GE(reports.scrolls, 1);
        ui.h.touchUp(200.f, 250.f, 0);
        ui.h.touchUp(100.f + c.spreadTo, 250.f, 1);
        view->removeFromParent();
    }
}

TEST_F(ScrollFixture, ZoomKeepsThePointBetweenTheFingersInPlace) {
    make(Direction::BOTH, Size(1000.f, 1000.f), Vec2(-350.f, -350.f));
    view->setMaxScale(3.f);
    ui.h.touchDown(200.f, 250.f, 0);
    ui.h.touchDown(300.f, 250.f, 1);
    const Vec2 middle(250.f, 250.f);
    // Taken before the zoom, as the content's own coordinates of the point that must stay put.
    const Vec2 contentPoint = view->getContainer()->convertToNodeSpace(middle);
    // Doubles the distance from 100 to 200. The point kept is the middle at the time the second
    // finger landed, x 250, not the present middle at 300.
    ui.h.touchMove(400.f, 250.f, 1);
    EXPECT_TRUE(view->getContainer()->convertToWorldSpace(contentPoint).fuzzyEquals(middle, 0.01f));
}

TEST_F(ScrollFixture, StartingAnAnimatedScrollStopsTheRunningOneWithOneReport) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    view->setContentOffset(Vec2(0.f, -600.f), true);
    // An animated scroll reports once per frame, so three frames give three reports.
    ui.h.step(3);
    const int before = reports.scrolls;
    EXPECT_EQ(before, 3);
    view->setContentOffset(Vec2(0.f, -100.f), true);
    // No frame has passed since the second call, so the extra report comes from stopping the first
    // scroll, not from a step of the new one.
    EXPECT_EQ(reports.scrolls, before + 1);
    ui.h.step(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -100.f));
    // Once it has arrived nothing more is reported.
    const int settled = reports.scrolls;
    ui.h.step(5);
    EXPECT_EQ(reports.scrolls, settled);
}

TEST_F(ScrollFixture, AContainerOrContentSizeThatIsNotThereChangesNothing) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    engine::Node* container = view->getContainer();
    // A null container is ignored and the old one stays in use. getContentSize() answers for the
    // content, while getViewSize() and the bounding box answer for the window.
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(view->getContentSize(), Size(300.f, 1000.f));
    // The view's own size stays the window's.
    EXPECT_EQ(view->getViewSize(), Size(300.f, 300.f));
    EXPECT_EQ(view->getBoundingBox().size, Size(300.f, 300.f));
}

// What the view holds is drawn only inside its window, and inside any clip around it.
TEST_F(ScrollFixture, ChildrenAreClippedToTheWindowNestedInAnEnclosingClip) {
    struct Case {
        const char* name;
        engine::Rect enclosing;  // empty: none
        engine::Rect expected;
    };
    // The overlap spans x 250 to 400 and y 100 to 250, hence 150 x 150. When the two do not meet,
    // the enclosing clip is kept as it is, not replaced by an empty one.
    const Case cases[] = {
        {"alone", {}, {100.f, 100.f, 300.f, 300.f}},
        {"overlapping clip", {250.f, 50.f, 400.f, 200.f}, {250.f, 100.f, 150.f, 150.f}},
        {"disjoint clip", {600.f, 500.f, 50.f, 50.f}, {600.f, 500.f, 50.f, 50.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* holder = ui.scene();
        engine::ClippingNode* clip = nullptr;
        if (!c.enclosing.size.empty()) {
            auto* stencil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), c.enclosing.size.width,
                                                       c.enclosing.size.height);
            stencil->setPosition(c.enclosing.origin);
            clip = engine::ClippingNode::create(stencil);
            ui.scene()->addChild(clip);
            holder = clip;
        }
        // Built by hand because make() adds the view straight to the scene, and here it may have
        // to go inside the clipping node.
        view = RQScrollView::create(Size(300.f, 300.f));
        view->setPosition(Vec2(100.f, 100.f));
        view->setContentSize(Size(300.f, 1000.f));
        auto* inside = engine::Sprite::create("Test/inside.png");
        inside->setPosition(Vec2(150.f, 150.f));
        view->addChild(inside);
        holder->addChild(view);
        auto* after = engine::Sprite::create("Test/after.png");
        after->setPosition(Vec2(700.f, 600.f));
        // Added to the same parent after the view, so it is drawn later and shows which clip the
        // view left behind.
        holder->addChild(after);
        ui.h.step();

        const auto drawnInside = ui.h.drawnWithTexture("Test/inside.png");
        ASSERT_EQ(drawnInside.size(), 1u);
        EXPECT_TRUE(drawnInside[0]->clipped);
        EXPECT_EQ(drawnInside[0]->clip, c.expected);
        // After the view the enclosing clip (or none) is back.
        const auto drawnAfter = ui.h.drawnWithTexture("Test/after.png");
        ASSERT_EQ(drawnAfter.size(), 1u);
        EXPECT_EQ(drawnAfter[0]->clipped, clip != nullptr);
        if (clip) {
            EXPECT_EQ(drawnAfter[0]->clip, c.enclosing);
        }
        // Once the frame is finished no scissor may stay on, or it would cut into whatever is
        // drawn next.
        EXPECT_FALSE(engine::Director::getInstance()->getView()->isScissorEnabled());
        after->removeFromParent();
        (clip ? static_cast<engine::Node*>(clip) : view)->removeFromParent();
    }
}

TEST_F(ScrollFixture, WithoutClippingTheChildrenDrawUnclipped) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, 0.f));
    // Clipping is on unless it is turned off; the child then draws with no clip at all.
    view->setClippingToBounds(false);
    view->addChild(engine::Sprite::create("Test/inside.png"));
    ui.h.step();
    const auto drawn = ui.h.drawnWithTexture("Test/inside.png");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FALSE(drawn[0]->clipped);
}

TEST_F(ScrollFixture, AHiddenViewTakesNoTouchAndForgetsAFingerLiftedWhileHidden) {
    make(Direction::VERTICAL, Size(300.f, 1000.f), Vec2(0.f, -350.f));
    ui.h.touchDown(250.f, 250.f);
    view->setVisible(false);
    ui.h.touchUp(250.f, 250.f);
    ui.h.touchDown(250.f, 250.f, 1);
    // Zero shows two things: the first finger was forgotten although it was lifted while the view
    // was hidden, and the second was never taken.
    EXPECT_EQ(view->getTouchCount(), 0u);
    ui.h.touchUp(250.f, 250.f, 1);
    // Shown again, the next finger drags rather than pinches.
    view->setVisible(true);
    ui.h.touchDown(250.f, 250.f, 2);
    EXPECT_TRUE(view->isDragging());
}

// Inside a widget page view a vertical list lets the page view have the finger too, so that a
// sideways swipe still turns the page.
TEST_F(ScrollFixture, OnlyAVerticalViewInsideAPageViewStopsSwallowing) {
    for (Direction direction : {Direction::VERTICAL, Direction::HORIZONTAL, Direction::BOTH}) {
        SCOPED_TRACE(static_cast<int>(direction));
        engine::ui::PageView* pages = engine::ui::PageView::create();
        pages->setContentSize(Size(1280.f, 720.f));
        ui.scene()->addChild(pages);
        view = RQScrollView::create(Size(300.f, 300.f));
        view->setPosition(Vec2(100.f, 100.f));
        view->setDirection(direction);
        view->setContentSize(Size(300.f, 1000.f));
        pages->addChild(view);
        ui.h.step();
        // The view swallows until it is touched; the change shows only after the touch below. A
        // view that scrolls both ways keeps swallowing, because it needs the sideways movement
        // itself.
        EXPECT_TRUE(view->getTouchListener()->isSwallowTouches());
        ui.h.touch(250.f, 250.f);
        EXPECT_EQ(view->getTouchListener()->isSwallowTouches(), direction != Direction::VERTICAL);
        pages->removeFromParent();
    }
}
