// The level-up: what it grants, what it shows, the new-content notice it opens, and how it
// closes.
#include "LobbyTestFixture.h"
#include "lobby/LvUpPopup.h"
#include "lobby/NewContentsPopup.h"

namespace {

// Drives the level-up popup on top of the lobby fixture. A test stores the values the popup starts
// from, opens it and then reads three things back: the save, the popup's labels and the node tree.
// Opening is what grants the rewards, so starting values must be in the save before open() runs.
// Closing is judged by isOpen(), which searches the running scene for the popup. The level-50 test
// skips open() because it needs the popup on a live town, not in an empty scene.
class LevelUp : public LobbyTestFixture {
public:
    // Takes the level before the rise, so open(20) shows level 21. Each call opens a window and
    // runs an empty scene again, which lets a test loop over cases without closing the previous
    // popup.
    LvUpPopup* open(int levelBefore, float width = 1280.f) {
        save.setmainlv(levelBefore);
        openWindow(width);
        LvUpPopup* popup = LvUpPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        h().scene()->addChild(popup, 100000);
        return popup;
    }
    bool isOpen() const { return h().find<LvUpPopup>() != nullptr; }
};

TEST_F(LevelUp, OpeningRaisesTheLevelAndGrantsItsRewards) {
    save.setmydiavalue(10);
    save.setmygoldvalue(500.0);
    save.setmyticketvalue(2, false);
    save.setticketstarttime(9000);
    LvUpPopup* popup = open(20);
    EXPECT_EQ(save.getmainlv(), 21);
    EXPECT_EQ(save.getmydiavalue(), 30);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 3500.0);
    EXPECT_EQ(save.getmyticketvalue(), 7);
    // Five tickets come in (2 to 7) and the ticket start time moves back by 3000, from 9000 to
    // 6000.
    EXPECT_EQ(save.getticketstarttime(), 6000);
    EXPECT_EQ(popup->getLevelLabel()->getString(), "21");
    EXPECT_EQ(popup->getRowValue(2)->getString(), "+5");
    EXPECT_EQ(popup->getRowValue(3)->getString(), "+20");
    EXPECT_EQ(popup->getRowValue(4)->getString(), "+3,000");
}

TEST_F(LevelUp, TheTicketCapRowStopsGrowingPast95) {
    struct Case {
        int before;
        const char* row;
    };
    // Reaching 95 from 94 still adds one to the cap; going from 95 to 96 adds nothing.
    for (const Case c : {Case{94, "+1"}, Case{95, "+0"}}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(open(c.before)->getRowValue(1)->getString(), c.row);
    }
}

TEST_F(LevelUp, ANewLevelAnnouncesTheContentItUnlocks) {
    struct Case {
        int newLevel;
        int kind;  // 0: no notice
    };
    const Case cases[] = {{2, 1},  {4, 2},  {8, 9},   {13, 10}, {15, 21}, {17, 5},
                          {21, 7}, {27, 6}, {35, 8},  {3, 0},   {50, 0},  {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newLevel);
        // The -1 marks the value as untouched, so a level without a notice must leave it at -1
        // rather than write a 0.
        save.setrealtempvalue6(-1);
        LvUpPopup* popup = open(c.newLevel - 1);
        NewContentsPopup* notice = h().find<NewContentsPopup>(popup);
        EXPECT_EQ(notice != nullptr, c.kind != 0);
        EXPECT_EQ(save.getrealtempvalue6(), c.kind != 0 ? c.kind : -1);
        if (notice) {
            EXPECT_EQ(notice->getLocalZOrder(), 9999);
            EXPECT_EQ(popup->getFlash()->getTexture()->getPath(), "MainScene/light.png");
        }
    }
}

TEST_F(LevelUp, LevelFiftyRefreshesTheLiveTownsLocksWithoutANotice) {
    // The level is stored before the town is built, so content 11 starts locked and only the
    // popup's rise to 50 can unlock it. No frame is stepped in between.
    save.setmainlv(49);
    openTown();
    EXPECT_FALSE(town->isContentOpen(11));
    LvUpPopup* popup = LvUpPopup::create();
    town->addChild(popup, 100000);
    EXPECT_TRUE(town->isContentOpen(11));
    EXPECT_EQ(save.getrealtempvalue14(), 0);
    EXPECT_EQ(h().find<NewContentsPopup>(popup), nullptr);
}

TEST_F(LevelUp, TheOkButtonClosesOnlyWhenPressedAndReleasedOnIt) {
    for (const float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(width);
        LvUpPopup* popup = open(10, width);
        // The button moves with the wide window's offset, so touch points are given relative to
        // it.
        const float x = static_cast<float>(GameManager::getInstance()->winWidthOffset);
        // Outside: nothing, and nothing reaches beneath.
        h().touch(x + 500.f, 180.f);
        EXPECT_TRUE(isOpen());
        // Pressed, slid out and released: nothing; the cover hides.
        h().touchDown(x + 600.f, 180.f);
        EXPECT_TRUE(popup->getPressCover()->isVisible());
        h().touchMove(x + 800.f, 180.f);
        EXPECT_FALSE(popup->getPressCover()->isVisible());
        h().touchUp(x + 800.f, 180.f);
        EXPECT_TRUE(isOpen());
        // Out and back in: the release closes it.
        h().touchDown(x + 539.f, 146.f);
        h().touchMove(x + 800.f, 180.f);
        h().touchMove(x + 742.f, 221.f);
        EXPECT_TRUE(popup->getPressCover()->isVisible());
        h().touchUp(x + 742.f, 221.f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(save.getmainvaluenew(), 4);
    }
}

TEST_F(LevelUp, TheBackKeyClosesItUnlessJustUsed) {
    open(10);
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_TRUE(isOpen());
    // Two frames use up the count of 2 that blocked the first key press. Closing then sets the
    // count to 3.
    h().step(2);
    h().backKey();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_EQ(save.getmainvaluenew(), 4);
}

TEST_F(LevelUp, TheLightPulsesAndTheFlashFades) {
    LvUpPopup* popup = open(10);
    h().step(20);
    // The scale gains 0.1 in 20 frames, about 0.005 a frame, so the tolerance allows for one frame
    // of drift.
    EXPECT_NEAR(popup->getLight()->getScale(), 0.9f, 0.0051f);
    h().step(20);
    EXPECT_NEAR(popup->getLight()->getScale(), 1.0f, 0.0051f);
    EXPECT_EQ(popup->getFlash()->getOpacity(), 0) << "26 frames from 255";
}

TEST_F(LevelUp, NumbersGetThousandsGroups) {
    struct Case {
        int n;
        const char* text;
    };
    // Inner groups keep their zeros (1005 gives "1,005"), and a negative number stays ungrouped.
    const Case cases[] = {{0, "0"},         {999, "999"},         {1005, "1,005"},         {3000, "3,000"},
                          {10010, "10,010"}, {1234567, "1,234,567"}, {1000001, "1,000,001"}, {-1500, "-1500"}};
    for (const Case& c : cases) EXPECT_EQ(LvUpPopup::numbercommaFunction(c.n), c.text) << c.n;
}

}  // namespace
