/*
 * Checks that the attendance gift is granted while its popup is being created, from the server's
 * verdict stored on the save beforehand. The fixture sets known gold and ticket amounts,
 * openAfter() stores a verdict and creates the popup, and the tests compare the save and the
 * labels with the amounts expected. Because creation does the granting, each accepted popup adds
 * to the same save, so tests that make several must reset the amounts or count the sum. The last
 * test makes the gift both at once and over frames and requires the same grant and the same tree
 * from both.
 */
#include <gtest/gtest.h>

#include "RewardsTestFixture.h"
#include "engine/Engine.h"
#include "support/TreeDescription.h"
#include "shop/ChulsucPopup.h"

namespace {

class AttendanceGift : public RewardsTestFixture {
public:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        openWindow();
        // Neither amount is zero, so a gift that replaced the balance instead of adding to it
        // would show up.
        save.setmygoldvalue(1000.0);
        save.setmysotangvalue(5);
        save.setmainvaluenew(0);
    }
    // Created as the settings popup creates it once the attendance reply is in.
    ChulsucPopup* openAfter(int verdict) {
        // Must come before create(), which reads the verdict: 1 grants the gift, 0 does not.
        save.setserverreturnvalue(verdict);
        ChulsucPopup* gift = ChulsucPopup::create();
        gift->setAnchorPoint(engine::Vec2(0.f, 0.f));
        gift->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(gift, 99999);
        h().step();
        return gift;
    }
    ChulsucPopup* gift() const { return h().find<ChulsucPopup>(); }
};

TEST_F(AttendanceGift, TheGiftGrowsWithTheVipLevel) {
    struct Case {
        int vipPoints;
        const char* goldText;
        const char* ticketText;
        double gold;
        int tickets;
    };
    // At 130000 points the gift is 13 times that at 0 points: 65,000 gold and 130 tickets against
    // 5,000 and 10. Added to the starting 1000 and 5, this makes 66000 and 135.
    for (const Case c : {Case{0, "5,000", "10", 6000.0, 15}, Case{130000, "65,000", "130", 66000.0, 135}}) {
        SCOPED_TRACE(c.vipPoints);
        save.setmyvippoint(c.vipPoints);
        // The row before has already added its gift, so the balances go back to their start.
        save.setmygoldvalue(1000.0);
        save.setmysotangvalue(5);
        ChulsucPopup* shown = openAfter(1);
        EXPECT_EQ(shown->getGoldLabel()->getString(), c.goldText);
        EXPECT_EQ(shown->getTicketLabel()->getString(), c.ticketText);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), c.gold);
        EXPECT_EQ(save.getmysotangvalue(), c.tickets);
        EXPECT_EQ(save.getmainvaluenew(), 2);
        shown->removeFromParent();
        h().step();
    }
}

TEST_F(AttendanceGift, ARefusedAttendanceGrantsNothing) {
    // A refusal still makes a popup; it shows 0 and leaves the save as it was.
    ChulsucPopup* shown = openAfter(0);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 1000.0);
    EXPECT_EQ(save.getmysotangvalue(), 5);
    EXPECT_EQ(shown->getGoldLabel()->getString(), "0");
    EXPECT_EQ(save.getmainvaluenew(), 0);
}

// The grant is the creation's: closing, at once by the back key or by OK, adds nothing more.
TEST_F(AttendanceGift, ClosingGrantsNothingMore) {
    openAfter(1);
    // Pressed in the first frame after opening: the key already closes the popup, and the gold
    // stays at 1000 + 5000.
    h().backKey();
    h().step();
    EXPECT_EQ(gift(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 6000.0);

    // The close has just left the guard at 3; clearing it gives the second popup the same start as
    // the first.
    save.setbackbuttoncnt(0);
    openAfter(1);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 11000.0) << "a second accepted attendance, a second gift";
    // Sliding off the OK button and releasing outside keeps the popup.
    h().touchDown(640.f, 186.f);
    EXPECT_TRUE(gift()->getPressCover()->isVisible());
    h().touchMove(640.f, 300.f);
    EXPECT_FALSE(gift()->getPressCover()->isVisible());
    h().touchUp(640.f, 300.f);
    h().step();
    ASSERT_NE(gift(), nullptr);
    h().touch(640.f, 186.f);
    h().step();
    EXPECT_EQ(gift(), nullptr);
    // Still 6000 + 5000 after the press that slid off and the tap that closed.
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 11000.0);
}

// As the settings popup opens it: granted in the reply's frame, built over the two frames after,
// added on the third, the same popup as one made at once.
TEST_F(AttendanceGift, MadeOverFramesItGrantsAtOnceAndShowsWhatTheGiftMadeAtOnceShows) {
    // The refusal goes through the same path, so it too must open a popup and grant nothing.
    for (const int verdict : {1, 0}) {
        SCOPED_TRACE(verdict);
        save.setmygoldvalue(1000.0);
        save.setmysotangvalue(5);
        save.setmainvaluenew(0);
        const std::string expected = TreeDescription::of(openAfter(verdict));
        const double gold = save.getmygoldvalue();
        const int tickets = save.getmysotangvalue();
        const int mainNew = save.getmainvaluenew();
        // gift() searches by type, so the reference has to be gone before the null check below
        // means anything.
        gift()->removeFromParent();
        h().step();

        // Undoes the first run's grant. With verdict 1 both runs then end at 6000 gold; without
        // this the second would end at 11000.
        save.setmygoldvalue(1000.0);
        save.setmysotangvalue(5);
        save.setmainvaluenew(0);
        save.setserverreturnvalue(verdict);
        int shows = 0;
        // The callback gives the popup the same anchor and position as openAfter(), since a
        // different placement could make the two trees differ.
        ChulsucPopup::openOverFrames([this, &shows](ChulsucPopup* made) {
            ++shows;
            made->setAnchorPoint(engine::Vec2(0.f, 0.f));
            made->setPosition(engine::Vec2(0.f, 0.f));
            h().scene()->addChild(made, 99999);
        });
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), gold) << "granted in the opener's frame";
        EXPECT_EQ(save.getmysotangvalue(), tickets);
        EXPECT_EQ(save.getmainvaluenew(), mainNew);
        // Two frames are spent building, so neither the popup nor the callback may have appeared
        // yet.
        h().step(2);
        EXPECT_EQ(gift(), nullptr);
        EXPECT_EQ(shows, 0);
        h().step();
        ASSERT_NE(gift(), nullptr);
        EXPECT_EQ(shows, 1);
        const std::string overFrames = TreeDescription::of(gift());
        EXPECT_EQ(overFrames, expected);
        // Read again after the popup is shown, to prove that building it did not grant a second
        // time.
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), gold);
        gift()->removeFromParent();
        h().step();
    }
}

}  // namespace
