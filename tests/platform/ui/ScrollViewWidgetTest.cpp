/*
 * Moves scroll views and page views by simulated touches and by program, stepping frames in
 * between, and checks the container's position together with the events reported. The scroll
 * fixture's helpers read the position, count events and make a drag with no speed left at its end,
 * so that a test can tell dragging from gliding. The button fixture fills the same view with
 * twelve rows to see which touches become clicks. The page fixture swipes in the same resting way,
 * so that the distance alone decides whether a page turns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/ScreenQueries.h"

using namespace engine;
using Scroll = ui::ScrollView::EventType;

namespace {

// A vertical scroll view of 200 x 300 at (100, 100) over an inner container of 200 x 1200.
class ScrollScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        view = ui::ScrollView::create();
        view->setContentSize(Size(200, 300));
        view->setInnerContainerSize(Size(200, 1200));
        view->setPosition(Vec2(100, 100));
        view->addEventListener([this](Ref*, Scroll e) { events.push_back(e); });
        h.scene()->addChild(view);
        h.step();
    }

    // Runs from -900 (300 - 1200) with the top of the content showing to 0 with the bottom
    // showing. Dragging the finger up raises it.
    float y() const { return view->getInnerContainerPosition().y; }
    int count(Scroll e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    // A slow drag: no glide afterwards.
    void slowDrag(float fromY, float toY) {
        h.touchDown(200, fromY);
        for (int i = 1; i <= 10; ++i) {
            // A frame before each move gives every move its own frame. The ten moves are what the
            // tests count as ten SCROLLING events.
            h.step();
            h.touchMove(200, fromY + (toY - fromY) * i / 10.f);
        }
        h.step(10);  // the finger rests before it lifts
        h.touchUp(200, toY);
    }

    testkit::Harness h;
    ui::ScrollView* view = nullptr;
    std::vector<Scroll> events;
};

TEST_F(ScrollScreen, StartsWithTheTopOfTheContentShowing) {
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -900));
    EXPECT_EQ(view->getInnerContainer()->getContentSize(), Size(200, 1200));
    // Each side is raised to the view's own: 100 x 100 becomes 200 x 300.
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300)) << "never smaller than the view";
}

TEST_F(ScrollScreen, ADragMovesTheContentAndReports) {
    slowDrag(150, 250);
    // The content follows the finger one to one: 100 points up takes -900 to -800.
    EXPECT_FLOAT_EQ(y(), -800);
    EXPECT_EQ(count(Scroll::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(Scroll::SCROLLING), 10);
    EXPECT_EQ(count(Scroll::CONTAINER_MOVED), 10);
    EXPECT_EQ(count(Scroll::SCROLLING_ENDED), 1);
    EXPECT_EQ(events.front(), Scroll::SCROLLING_BEGAN);
    EXPECT_EQ(events.back(), Scroll::SCROLLING_ENDED);
}

TEST_F(ScrollScreen, WithoutBounceTheContentIsClampedAtItsEdges) {
    // Unclamped, this drag would end at -1000.
    slowDrag(250, 150);  // pulls the top down: already at the top
    EXPECT_FLOAT_EQ(y(), -900);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0);
    slowDrag(150, 250);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(count(Scroll::BOUNCE_BOTTOM), 0);
}

TEST_F(ScrollScreen, WithBounceTheContentGoesPastTheEdgeAndComesBack) {
    view->setBounceEnabled(true);
    slowDrag(250, 150);
    // The bounds are loose because the way back may already have begun. At half speed 100 points
    // of finger pull the content about 50 past the edge, to about -950.
    h.step(2);
    EXPECT_LT(y(), -900.f) << "pulled past the top";
    EXPECT_GT(y(), -1000.f) << "at half the finger's speed";
    EXPECT_EQ(count(Scroll::BOUNCE_TOP), 1);
    // The 0.05 seconds on top let the return finish despite the rounding to whole frames.
    h.stepSeconds(ui::ScrollView::BOUNCE_BACK_SECONDS + 0.05f);
    EXPECT_FLOAT_EQ(y(), -900);
    EXPECT_EQ(events.back(), Scroll::SCROLLING_ENDED);
}

TEST_F(ScrollScreen, AFlingGlidesSlowerAndSlowerAndStops) {
    // The taller container leaves the glide room to die out by itself before it meets the bottom
    // edge.
    view->setInnerContainerSize(Size(200, 5000));
    view->jumpToTop();
    // Drops whatever the resize and the jump reported, so that the counts below belong to the
    // fling alone.
    events.clear();
    const float start = y();
    // Sixty points in three frames, with no rest before the finger lifts, leave speed for a glide.
    h.drag(Vec2(200, 150), Vec2(200, 210), 3);
    const float released = y();
    EXPECT_FLOAT_EQ(released, start + 60);
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 240; ++i) {
        h.step();
        steps.push_back(y() - last);
        last = y();
    }
    EXPECT_GT(last, released + 100) << "it glides on after the finger left";
    // Compares each frame's travel with the one before, hence the start at 1. The small tolerance
    // absorbs float rounding in the positions.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
    // Exactly zero: the glide has to end, not creep on by ever smaller amounts.
    EXPECT_EQ(steps.back(), 0.f) << "and comes to rest";
    EXPECT_EQ(count(Scroll::SCROLLING_ENDED), 1);
}

TEST_F(ScrollScreen, AGlideStopsAtTheEdgeAndReportsIt) {
    // At 90 percent the container stands at -90, so a drag of 100 points is enough to reach the
    // bottom. However long the view then waits there, the edge is reported once.
    view->jumpToPercentVertical(90);
    events.clear();
    h.drag(Vec2(200, 150), Vec2(200, 250), 3);
    h.stepSeconds(2);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(count(Scroll::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(Scroll::SCROLLING_ENDED), 1);
}

TEST_F(ScrollScreen, ScrollingByProgramEndsWhereAsked) {
    view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(y(), -450);
    events.clear();
    view->scrollToBottom(0.5f, true);
    h.stepSeconds(0.25f);
    // Halfway through the time only the direction is checked, which leaves the pace of the scroll
    // open.
    EXPECT_GT(y(), -450.f);
    EXPECT_LT(y(), 0.f);
    // Together 0.55 seconds, just past the 0.5 asked for.
    h.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(count(Scroll::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(events.back(), Scroll::AUTOSCROLL_ENDED);
    // With a time of zero the container is in place as soon as the call returns, without a frame.
    view->scrollToTop(0, false);
    EXPECT_FLOAT_EQ(y(), -900);
}

// ---- widgets inside

class ScrollWithButtons : public ScrollScreen {
protected:
    void SetUp() override {
        res.writePicture("row.png", 200, 100);
        // The base makes the view that the rows are added to, so it has to run before the loop.
        ScrollScreen::SetUp();
        for (int i = 0; i < 12; ++i) {
            ui::Button* row = ui::Button::create("row.png");
            // Positions are row centres in the container, counted down from its top: row 0 at 1150
            // covers 1100 to 1200, row 11 at 50 covers 0 to 100.
            row->setPosition(Vec2(100, 1200 - 50 - 100 * i));
            row->setTitleText("row " + std::to_string(i));
            // i is captured by value, so each row reports its own number.
            row->addClickEventListener([this, i](Ref*) { clicked.push_back(i); });
            view->addChild(row);
            rows.push_back(row);
        }
        h.step();
    }
    testkit::ResourceFolder res;
    std::vector<ui::Button*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollWithButtons, ChildrenGoIntoTheInnerContainer) {
    EXPECT_EQ(rows[0]->getParent(), view->getInnerContainer());
    EXPECT_TRUE(testkit::seesText(h, "row 0"));
    EXPECT_TRUE(testkit::seesText(h, "row 2"));
    // The view is 300 high and shows exactly three rows of 100.
    EXPECT_FALSE(testkit::seesText(h, "row 3")) << "clipped by the view";
}

TEST_F(ScrollWithButtons, ATapClicksARowADragScrollsInstead) {
    h.touch(200, 350);  // row 0 sits at the top of the view: 300 to 400
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    slowDrag(350, 250);
    EXPECT_EQ(clicked, (std::vector<int>{0})) << "the dragged row is cancelled, not clicked";
    EXPECT_FLOAT_EQ(y(), -900) << "already at the top: the drag down is clamped";
    // The finger presses row 1 and, as the content moves with it, lifts over the same row. It is
    // still no click, because the touch became a scroll.
    slowDrag(250, 350);
    EXPECT_FLOAT_EQ(y(), -800);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(ScrollWithButtons, ARowScrolledOutOfTheViewCannotBeTouched) {
    // Row 3 lies below the view's bottom edge (100) at 0 to 100: drawn nowhere, touched nowhere.
    h.touch(200, 50);
    EXPECT_TRUE(clicked.empty());
}

// ---- page views

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        pages = ui::PageView::create();
        pages->setContentSize(Size(400, 300));
        pages->setPosition(Vec2(100, 100));
        for (int i = 0; i < 3; ++i) {
            ui::Layout* page = ui::Layout::create();
            page->addChild(Label::createWithSystemFont("page " + std::to_string(i), "Arial", 20));
            pages->addPage(page);
        }
        // Reads the index while the event is handled, so the view must already have switched to
        // the new page when it reports.
        pages->addEventListener([this](Ref*, ui::PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
        h.scene()->addChild(pages);
        h.step();
    }
    void swipe(float fromX, float toX) {
        h.touchDown(fromX, 250);
        for (int i = 1; i <= 10; ++i) {
            h.step();
            h.touchMove(fromX + (toX - fromX) * i / 10.f, 250);
        }
        // The finger rests before it lifts, so no speed can turn the page.
        h.step(30);
        h.touchUp(toX, 250);
        h.stepSeconds(ui::PageView::TURN_SECONDS + 0.05f);
    }
    testkit::Harness h;
    ui::PageView* pages = nullptr;
    std::vector<std::ptrdiff_t> turns;
};

TEST_F(Pages, LieSideBySideAtTheViewsSize) {
    ASSERT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getItem(1)->getPosition(), Vec2(400, 0));
    EXPECT_EQ(pages->getItem(2)->getContentSize(), Size(400, 300));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // An index past the last page gives null.
    EXPECT_EQ(pages->getItem(3), nullptr);
}

TEST_F(Pages, ASwipePastTheThresholdTurnsAShortOneReturns) {
    // Moving 200 of the page's 400 points turns it; the 50 points further down do not, and the
    // page slides back without an event.
    swipe(450, 250);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
    EXPECT_EQ(turns, (std::vector<std::ptrdiff_t>{1}));
    swipe(450, 400);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
    swipe(250, 450);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    swipe(250, 450);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0) << "nothing before the first page";
    // Neither the short swipe nor the one before the first page added an entry.
    EXPECT_EQ(turns, (std::vector<std::ptrdiff_t>{1, 0}));
}

TEST_F(Pages, TurnByProgram) {
    pages->scrollToPage(2);
    h.stepSeconds(0.4f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, (std::vector<std::ptrdiff_t>{2}));
    pages->setCurrentPageIndex(0);
    // Set directly, the page is in place without stepping a frame, unlike with scrollToPage.
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
    pages->removePageAtIndex(0);
    EXPECT_EQ(pages->getPageCount(), 2u);
    // The remaining pages close up, so the former second page now starts at 0.
    EXPECT_EQ(pages->getItem(0)->getPosition(), Vec2(0, 0));
}

}  // namespace
