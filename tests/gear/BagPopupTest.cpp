// The town's material bag: cells opened by the campaign progress, the stage detail or the stage
// to clear first, the tabs, and the refresh after a sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/StageTouchPopup.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "gear/BagPopup.h"
#include "gear/EnhanceTestFixture.h"
#include "support/TreeDescription.h"

namespace {

using gear_test::EnhanceTest;

class Bag : public EnhanceTest {
protected:
    BagPopup* openBag(int progress, int secondProgress = 0) {
        save.setnowstage(progress);
        save.setnowstage_2(secondProgress);
        bagPopup = BagPopup::create();
        EXPECT_NE(bagPopup, nullptr);
        bagPopup->setTag(10011);
        town->addChild(bagPopup, 99999);
        h().step();
        EXPECT_TRUE(h().stepUntil([this] { return bagPopup->isShown(); }, kShowFrames)) << "the bag shows in time";
        // The rows below the view are made when they come into view: scrolled down and back.
        scrollTo(0.f);
        scrollTo(kTop);
        EXPECT_EQ(bagPopup->madeRows(), BagPopup::kRows);
        return bagPopup;
    }
    // The frames the board and the four rows in view take at most: the board, the tabs in two
    // (from stage 22), two cells a frame, then the frame that draws the bag whole.
    static constexpr int kShowFrames = 14;
    static constexpr float kTop = -720.f;
    void scrollTo(float y) {
        auto* view = h().find<engine::extension::ScrollView>(bagPopup);
        ASSERT_NE(view, nullptr);
        view->setContentOffset(engine::Vec2(0.f, y), false);
        h().step();
    }
    // Cells drawn lit (the lock cover gone), in row order.
    int litCells() const {
        int n = 0;
        for (engine::Sprite* s : h().findAllOf<engine::Sprite>(bagPopup)) {
            if (pictureOf(s) == "ButtonCover/gearframecover.png" && s->getParent() != nullptr &&
                pictureOf(dynamic_cast<engine::Sprite*>(s->getParent())) == "Gear/gearframe.png" && !s->isVisible()) {
                ++n;
            }
        }
        return n;
    }
    // The centre of the cell of row 1..3, column 1..5 on the screen, the grid at its top.
    static engine::Vec2 cell(int row, int column) {
        return engine::Vec2(310.f + 165.f * static_cast<float>(column - 1), 681.f - 184.f * static_cast<float>(row));
    }
    void tapCell(int row, int column) {
        const engine::Vec2 at = cell(row, column);
        tap(at.x, at.y);
    }
    bool stageDetailOpen() const { return !h().findAllOf<StageTouchPopup>(bagPopup).empty(); }
    void tapTab(int tag) {
        engine::Node* tab = h().findByTag(tag, bagPopup);
        ASSERT_NE(tab, nullptr) << tag;
        const engine::Size size = tab->getContentSize();
        h().touch(tab->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        h().step();
    }
    std::string countOf(int row, int column) const {
        int n = 0;
        for (engine::Sprite* frame : h().findAllOf<engine::Sprite>(bagPopup)) {
            if (pictureOf(frame) != "Gear/gearframe.png") continue;
            if (++n == 5 * (row - 1) + column) {
                for (engine::Label* label : h().findAllOf<engine::Label>(frame)) {
                    if (label->getAnchorPoint() == engine::Vec2(1.f, 0.5f)) return label->getString();
                }
            }
        }
        return {};
    }

    BagPopup* bagPopup = nullptr;
};

TEST_F(Bag, TheProgressOpensItsCells) {
    struct Case {
        int progress;
        int open;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {9, 4}, {10, 5}, {11, 6}, {69, 34}, {70, 35}, {71, 36}, {79, 39}, {90, 45}};
    for (const Case& c : cases) EXPECT_EQ(BagPopup::openCountOf(c.progress), c.open) << c.progress;
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{10, 5}, Case{11, 6}, Case{70, 35}}) {
        openBag(c.progress);
        EXPECT_EQ(litCells(), c.open) << c.progress;
        bagPopup->removeFromParent();
        h().step();
    }
}

// The bag makes its board on the first frame, then two cells a frame, and shows whole on the frame
// after the four rows in view stand; a row below is made in the frame it is scrolled into view, with those
// above it.
TEST_F(Bag, TheRowsInViewAreMadeBeforeTheBagShowsAndTheOthersAsTheyComeIntoView) {
    struct Frame {
        float offset;  // the grid's offset before the frame
        int rows;
        bool shown;
    };
    // Rows of 184 from 1114 down in a view of 579: the top shows 1 to 4, -400 row 5 as well,
    // the bottom row 7.
    const Frame frames[] = {{kTop, 0, false}, {kTop, 0, false},   {kTop, 0, false},   {kTop, 1, false},
                            {kTop, 1, false}, {kTop, 2, false},   {kTop, 2, false},   {kTop, 2, false},
                            {kTop, 3, false}, {kTop, 3, false},   {kTop, 4, false},   {kTop, 4, true},
                            {kTop, 4, true},  {-400.f, 5, true},  {-400.f, 5, true},  {0.f, 7, true}};
    save.setnowstage(15);
    bagPopup = BagPopup::create();
    town->addChild(bagPopup, 99999);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.offset);
        auto* view = h().find<engine::extension::ScrollView>(bagPopup);
        ASSERT_NE(view, nullptr);
        view->setContentOffset(engine::Vec2(0.f, f.offset), false);
        h().step();
        EXPECT_EQ(bagPopup->madeRows(), f.rows);
        EXPECT_EQ(h().isShown(bagPopup), f.shown) << f.rows;
    }
    EXPECT_EQ(litCells(), 8);
}

// Made over frames, the bag holds node for node what the bag made at once holds, with and
// without its tabs, on either bag's progress.
TEST_F(Bag, MadeOverFramesItHoldsWhatTheBagMadeAtOnceHolds) {
    const struct {
        int progress;
        int secondProgress;
    } cases[] = {{15, 0}, {25, 0}, {70, 33}};
    const auto opened = [this](bool atOnce) {
        bagPopup = BagPopup::create();
        town->addChild(bagPopup, 99999);
        if (atOnce) bagPopup->finishBuild();
        EXPECT_TRUE(atOnce || h().stepUntil([this] { return bagPopup->isShown(); }, kShowFrames));
        EXPECT_TRUE(bagPopup->isShown());
        const std::string out = TreeDescription::of(bagPopup);
        bagPopup->removeFromParent();
        h().step();
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        save.setnowstage(c.progress);
        save.setnowstage_2(c.secondProgress);
        save.setbagvalue(3, 12);
        EXPECT_EQ(opened(false), opened(true));
    }
}

// A touch or a key while the bag is being made finds it whole and does what it does on it.
TEST_F(Bag, ATouchOrAKeyWhileTheBagIsMadeFindsItWhole) {
    save.setnowstage(15);
    bagPopup = BagPopup::create();
    town->addChild(bagPopup, 99999);
    h().step();
    ASSERT_FALSE(bagPopup->isShown());
    tapCell(2, 2);
    EXPECT_TRUE(bagPopup->isShown());
    EXPECT_TRUE(stageDetailOpen());
    EXPECT_EQ(save.getrealtempvalue9(), 3);
    bagPopup->removeFromParent();
    h().step();

    bagPopup = BagPopup::create();
    bagPopup->setTag(10011);
    town->addChild(bagPopup, 99999);
    h().step();
    h().backKey();
    h().step();
    EXPECT_EQ(h().findByTag(10011, town), nullptr);
}

TEST_F(Bag, AnOpenCellOpensTheStageThatDropsIt) {
    openBag(15);  // cells 1..5 of chapter 1 and 1..3 of chapter 2 (stages 11, 13, 15)
    tapCell(2, 2);
    EXPECT_TRUE(stageDetailOpen());
    EXPECT_EQ(save.getrealtempvalue8(), 2);
    EXPECT_EQ(save.getrealtempvalue9(), 3);
    EXPECT_EQ(save.getnormalstrongcnt(), 1);
    EXPECT_EQ(save.gettrainingxxxonoff(), 2);
}

TEST_F(Bag, TheLastOpenCellAlsoSendsAShowingBannerAway) {
    openBag(15);
    save.setalarmcnt(0);
    tapCell(1, 1);
    EXPECT_TRUE(stageDetailOpen());
    EXPECT_EQ(save.getalarmcnt(), 0);
    for (StageTouchPopup* p : h().findAllOf<StageTouchPopup>(bagPopup)) p->removeFromParent();
    h().step();
    tapCell(2, 3);  // cell 8, the last open one
    EXPECT_TRUE(stageDetailOpen());
    EXPECT_EQ(save.getalarmcnt(), 9999);
}

// Past progress 70 every cell is open and the last one lies below the open count: a tap on it
// leaves a banner that is showing alone.
TEST_F(Bag, PastTheLastChapterTheLastCellKeepsAShowingBanner) {
    openBag(75);
    EXPECT_EQ(litCells(), 35);
    save.setalarmcnt(0);
    scrollTo(0.f);  // the last row in view, 720 higher than the grid at its top puts it
    const engine::Vec2 last = cell(7, 5);
    tap(last.x, last.y + 720.f);
    EXPECT_TRUE(stageDetailOpen());
    EXPECT_EQ(save.getalarmcnt(), 0);
}

TEST_F(Bag, ALockedCellNamesTheStageToClearFirst) {
    openBag(15);
    struct Case {
        int row;
        int column;
        const char* text;
    } cases[] = {{2, 4, "clear 2-6"}, {2, 5, "clear 2-9"}, {3, 1, "clear 2-10"}};
    for (const Case& c : cases) {
        tapCell(c.row, c.column);
        EXPECT_FALSE(stageDetailOpen()) << c.text;
        EXPECT_EQ(banners(c.text), 1u) << c.text;
    }
}

TEST_F(Bag, ALitLockedCellStillRefuses) {
    save.setbagvalue(8, 2);  // cell 9: stage 17, not reached at progress 15
    openBag(15);
    EXPECT_EQ(litCells(), 9);
    EXPECT_EQ(countOf(2, 4), "2");
    tapCell(2, 4);
    EXPECT_FALSE(stageDetailOpen());
    EXPECT_EQ(banners("clear 2-6"), 1u);
}

TEST_F(Bag, ADragOfMoreThan25PointsOpensNothing) {
    openBag(15);
    for (float d : {26.f, 25.f}) {
        const engine::Vec2 at = cell(1, 2);
        press(at.x, at.y);
        move(at.x, at.y + d);
        lift(at.x, at.y + d);
        EXPECT_EQ(stageDetailOpen(), d <= 25.f) << d;
    }
}

TEST_F(Bag, NoTabsBelowStage22) {
    openBag(21);
    for (int tag = 100; tag <= 103; ++tag) EXPECT_EQ(h().findByTag(tag, bagPopup), nullptr) << tag;
}

TEST_F(Bag, TheComposeTabsComposeTheirOwnBagWhicheverIsShown) {
    for (int tag : {102, 103}) {
        openBag(30, 5);
        tapTab(101);  // bag 2 shows
        EXPECT_EQ(bagPopup->shownBag, 2);
        EXPECT_EQ(save.getnormalstrongcnt(), 2);
        tapTab(tag);
        h().step();
        ASSERT_EQ(running(), "EnhanceScene") << tag;
        EXPECT_EQ(save.getgardeptouchcnt(), tag == 102 ? 100 : 101);
        EXPECT_EQ(save.getenhancestartouchcnt(), 1);
        engine::Director::getInstance()->popScene();
        h().step();
        bagPopup->removeFromParent();
        h().step();
    }
}

TEST_F(Bag, BagTwoOpensByTheSecondDifficultysProgress) {
    openBag(30, 3);
    EXPECT_EQ(litCells(), 15);
    tapTab(101);
    EXPECT_EQ(litCells(), 2);
    tapCell(1, 3);
    EXPECT_FALSE(stageDetailOpen());
}

TEST_F(Bag, TheCountsRefreshAfterASweepStartedFromTheBag) {
    openBag(15);
    EXPECT_EQ(countOf(1, 1), "0");
    save.setbagvalue(0, 7);
    h().step();
    EXPECT_EQ(countOf(1, 1), "0");
    save.setrealtempvalue16(9);
    h().step();
    EXPECT_EQ(countOf(1, 1), "7");
    EXPECT_EQ(save.getrealtempvalue16(), 0);
}

TEST_F(Bag, TheBackKeyAndTheCloseButtonClose) {
    openBag(15);
    h().backKey();
    h().step();
    EXPECT_EQ(h().findByTag(10011, town), nullptr);
    save.setbackbuttoncnt(0);
    openBag(15);
    // The close button on the board (211 + 773 .. 923, 597 .. 722).
    tap(1060.f, 650.f);
    h().step();
    EXPECT_EQ(h().findByTag(10011, town), nullptr);
}

}  // namespace
