/*
 * Checks a scroll view by setting offsets directly and by playing touches through the harness,
 * then reading the content offset and what the delegate recorded. The fixture shows 300 of 900
 * points, so offsets run from -600 to 0. A drag has to pass a threshold before it scrolls, and
 * after release the content glides on, with one frame stepped at a time to measure it. Other tests
 * cover animated offsets, the two directions, pinch zoom and the container that holds the
 * children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"
#include "testing/ScreenQueries.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Records the vertical offset of each report, so its size tells how often the view reported and
// its last entry where the content ended.
class Reports : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset().y); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    std::vector<float> offsets;
    int zooms = 0;
};

// A vertical view of 200 x 300 at (100, 100) on 200 x 900 of content.
class Scroller : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        view = ScrollView::create(Size(200, 300));
        view->setContentSize(Size(200, 900));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(Vec2(100, 100));
        view->setDelegate(&reports);
        h.scene()->addChild(view);
        h.step();
    }
    float y() const { return view->getContentOffset().y; }
    // Down at (200, fromY), then `steps` moves of `step` points one frame apart, then up.
    void drag(float fromY, float step, int steps) {
        h.touchDown(200, fromY);
        for (int i = 1; i <= steps; ++i) {
            // A frame passes before each move, which gives the view a per-frame speed to glide
            // with. No frame passes between the last move and the lift.
            h.step();
            h.touchMove(200, fromY + step * i);
        }
        h.touchUp(200, fromY + step * steps);
    }

    testkit::Harness h;
    ScrollView* view = nullptr;
    Reports reports;
};

TEST_F(Scroller, KeepsOffsetsBetweenItsLimitsWithoutBounce) {
    // The lower limit is the view's height minus the content's, 300 - 900 = -600. At 0 the
    // content's bottom edge sits on the view's bottom edge.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->getViewSize(), Size(200, 300));
    EXPECT_EQ(view->getContentSize(), Size(200, 900)) << "the content's size, not the view's";
    view->setBounceable(false);
    const std::vector<std::pair<float, float>> cases = {{-250, -250}, {100, 0}, {-1000, -600}, {-600, -600}};
    for (const auto& [asked, kept] : cases) {
        view->setContentOffset(Vec2(0, asked));
        EXPECT_FLOAT_EQ(y(), kept) << asked;
    }
    // The fourth case asks for the offset the view already has and still counts, so the delegate
    // hears of every call and not only of real changes.
    EXPECT_EQ(reports.offsets.size(), cases.size()) << "every change reports";
}

TEST_F(Scroller, AMoveBelowTheThresholdScrollsNothing) {
    view->setContentOffset(Vec2(0, -300));
    reports.offsets.clear();
    // Five moves of one point end 5 points from the start, too little to begin a drag.
    drag(200, 1, 5);
    h.step(10);
    EXPECT_FLOAT_EQ(y(), -300);
    EXPECT_TRUE(reports.offsets.empty());
}

TEST_F(Scroller, TheFirstMovePastTheThresholdOnlyArmsTheDrag) {
    view->setContentOffset(Vec2(0, -300));
    h.touchDown(200, 200);
    h.step();
    // This move is 10 points and passes the threshold, but it only marks the touch as moved. The
    // next one scrolls by its own 10 points to -310, so the content does not jump by the distance
    // used up in arming.
    h.touchMove(200, 190);
    EXPECT_FLOAT_EQ(y(), -300);
    EXPECT_TRUE(view->isTouchMoved());
    h.step();
    h.touchMove(200, 180);
    EXPECT_FLOAT_EQ(y(), -310);
    h.touchCancel();
    EXPECT_FALSE(view->isDragging());
}

TEST_F(Scroller, AReleasedDragDeceleratesByAQuarterEveryFrame) {
    view->setContentOffset(Vec2(0, -300));
    drag(300, -10, 10);
    // Ten moves of -10 were made and the first only armed the drag, so nine of them scroll: -300 -
    // 90 = -390.
    EXPECT_FLOAT_EQ(y(), -390);
    std::vector<float> steps;
    float last = y();
    for (int i = 0; i < 20; ++i) {
        h.step();
        steps.push_back(y() - last);
        last = y();
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], -10.f);
    EXPECT_FLOAT_EQ(steps[1], -7.5f);
    EXPECT_FLOAT_EQ(steps[2], -5.625f);
    EXPECT_EQ(steps.back(), 0.f) << "it comes to rest";
    // The glide adds 10, 7.5, 5.625 and so on, a series with the limit 10 / (1 - 0.75) = 40. Nine
    // steps are taken, the last about 1.001 points. The tenth would be about 0.75 and no longer
    // happens, so the content rests near -427.
    EXPECT_NEAR(y(), -390 - 40 * (1 - std::pow(0.75, 9)), 1e-3);
}

TEST_F(Scroller, PastAnEdgeTheContentFollowsSlowerAndIsPulledBack) {
    view->setContentOffset(Vec2(0, -5));
    drag(200, 10, 5);
    // Armed, then +10 to 5 (it was inside), then 3.5 a move beyond the edge.
    EXPECT_FLOAT_EQ(y(), 15.5f);
    // The content first glides further out and then returns, so the peak is tracked frame by
    // frame. The final offset alone would not show the glide.
    float highest = y();
    for (int i = 0; i < 30; ++i) {
        h.step();
        highest = std::max(highest, y());
    }
    EXPECT_GT(highest, 15.5f) << "it glided on a little";
    EXPECT_FLOAT_EQ(y(), 0) << "and was pulled back to the edge";
}

TEST_F(Scroller, WithoutBounceADragStopsAtTheEdge) {
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -5));
    // The same drag as with bounce, but the offset is held at 0 and there is no glide past the
    // edge afterwards.
    drag(200, 10, 5);
    EXPECT_FLOAT_EQ(y(), 0);
    h.step(30);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(Scroller, AnAnimatedOffsetReportsEveryFrameUntilItArrives) {
    view->setContentOffset(Vec2(0, -500), true);
    EXPECT_FLOAT_EQ(y(), 0) << "nothing at once";
    h.step(4);
    EXPECT_LT(y(), 0.f);
    EXPECT_GT(y(), -500.f);
    h.step(10);
    EXPECT_FLOAT_EQ(y(), -500);
    // Remembers the number of reports at arrival. If the animation kept running on its target, the
    // count would still grow in the next five frames.
    const std::size_t reported = reports.offsets.size();
    EXPECT_GE(reported, 9u);
    EXPECT_FLOAT_EQ(reports.offsets.back(), -500);
    h.step(5);
    EXPECT_EQ(reports.offsets.size(), reported) << "quiet once it arrived";

    view->setContentOffset(Vec2(0, -100), true);
    h.step(3);
    // Starts while the first animation is under way. If both ran on, the first would pull the
    // content towards -100 and it would not rest at -200.
    view->setContentOffset(Vec2(0, -200), true);
    h.step(15);
    EXPECT_FLOAT_EQ(y(), -200) << "a second animation replaces the first";
}

TEST_F(Scroller, AHorizontalViewMovesOnlyAcross) {
    view->setContentSize(Size(800, 300));
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentOffset(Vec2(-300, 0));
    h.touchDown(250, 250);
    for (int i = 1; i <= 5; ++i) {
        h.step();
        // Each move is diagonal, 20 points both ways. The first arms the drag and the other four
        // scroll 80 points, from -300 to -380, while the vertical part is dropped.
        h.touchMove(250 - 20.f * i, 250 - 20.f * i);
    }
    h.touchUp(150, 150);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -380);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

TEST_F(Scroller, TouchCanBeSwitchedOff) {
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    view->setContentOffset(Vec2(0, -300));
    drag(300, -10, 10);
    EXPECT_FLOAT_EQ(y(), -300);
    view->setTouchEnabled(true);
    drag(300, -10, 10);
    EXPECT_LT(y(), -300.f);
}

TEST_F(Scroller, TouchesOutsideTheViewAreNotTaken) {
    view->setContentOffset(Vec2(0, -300));
    // The view covers 100 to 300 across and 100 to 400 upwards, so this touch misses it and is not
    // counted.
    h.touchDown(600, 600);
    EXPECT_EQ(view->getTouchCount(), 0u);
    h.touchUp(600, 600);
}

TEST_F(Scroller, TwoFingersZoomWithinTheBounds) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->setMinScale(0.5f);
    view->setMaxScale(2.f);
    h.touchDown(180, 250, 0);
    h.touchDown(220, 250, 1);
    EXPECT_EQ(view->getTouchCount(), 2u);
    // The fingers start 40 points apart and are now 60 apart, so the scale is 60 / 40 = 1.5. The
    // next move makes it 120 apart, which would be 3 and is cut to the maximum of 2.
    h.touchMove(160, 250, 0);
    EXPECT_NEAR(view->getZoomScale(), 1.5f, 1e-4);
    h.touchMove(100, 250, 0);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.f) << "held at the maximum";
    EXPECT_GE(reports.zooms, 2);
    h.touchUp(100, 250, 0);
    h.touchUp(220, 250, 1);
}

TEST_F(Scroller, ChildrenGoIntoTheContainerWhichRemovingAllKeeps) {
    Label* inside = Label::createWithSystemFont("inside", "Arial", 16);
    inside->setPosition(Vec2(100, 150));
    Label* far = Label::createWithSystemFont("far above", "Arial", 16);
    far->setPosition(Vec2(100, 800));
    view->addChild(inside);
    view->addChild(far);
    // Adding to the view hands the child to the container, which is what lets it move with the
    // content offset.
    EXPECT_EQ(inside->getParent(), view->getContainer());
    h.step();
    EXPECT_TRUE(testkit::seesText(h, "inside"));
    EXPECT_FALSE(testkit::seesText(h, "far above")) << "clipped to the view";
    EXPECT_TRUE(view->isNodeVisible(inside));
    EXPECT_FALSE(view->isNodeVisible(far));

    Node* container = view->getContainer();
    view->removeAllChildren();
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(container->getParent(), view);
    // A null container is ignored. The view needs one for its offset, and the scroll that follows
    // shows it still works.
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), container);
    view->setContentOffset(Vec2(0, -10));
    EXPECT_FLOAT_EQ(y(), -10);
}

}  // namespace
