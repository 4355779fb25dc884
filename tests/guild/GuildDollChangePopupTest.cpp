#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/GuildDollPanelFixture.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/RQMenu.h"

namespace worldwar_test {
namespace {

class GuildDollChangePopupTest : public GuildDollPanelTest {
protected:
    // The change popup opened from the doll panel's change button.
    GuildDollChangePopup* openChange(const Doll& doll) {
        // The panel has to be open before the tap, because the change button is looked up inside
        // it.
        openDoll(doll);
        tap(itemTagged(GuildDollPopup::kChangeTag, dollPanel()));
        return h().find<GuildDollChangePopup>();
    }
    // Looks the popup up on each call, so no pointer is kept past its closing. Gives null when no
    // change popup is open.
    engine::Node* frame(int position) const {
        auto* change = h().find<GuildDollChangePopup>();
        return change ? change->getPanel()->getChildByTag(GuildDollChangePopup::kFirstFrameTag + position) : nullptr;
    }
    // The frames whose slot is the mark (a picture), not a choose button.
    std::vector<int> markedFrames() const {
        std::vector<int> out;
        for (int i = 0; i < GuildDollChangePopup::kDolls; ++i) {
            engine::Node* slot = frame(i) ? frame(i)->getChildByTag(GuildDollChangePopup::kSlotTag) : nullptr;
            // Frame tags are returned, not doll numbers: doll 3 sits at position 2 and is reported
            // as 12002.
            if (dynamic_cast<engine::Sprite*>(slot)) out.push_back(GuildDollChangePopup::kFirstFrameTag + i);
        }
        return out;
    }
    // Complements markedFrames: one mark leaves 13 choose buttons, no mark leaves 14, so checking
    // both shows that no slot is empty or doubled.
    std::size_t chooseButtons() const {
        std::size_t n = 0;
        for (int i = 0; i < GuildDollChangePopup::kDolls; ++i) {
            engine::Node* slot = frame(i) ? frame(i)->getChildByTag(GuildDollChangePopup::kSlotTag) : nullptr;
            if (dynamic_cast<RQMenu*>(slot)) ++n;
        }
        return n;
    }
    // Dolls count from 1 but frames and item tags from 0: choose(9) taps the item tagged 8 inside
    // the frame at position 8.
    void choose(int doll) { tap(itemTagged(doll - 1, frame(doll - 1))); }
};

TEST_F(GuildDollChangePopupTest, TheCurrentDollIsMarkedAndEveryFigureScaledByItsPlace) {
    openChange(Doll());
    EXPECT_EQ(markedFrames(), std::vector<int>{12002});
    EXPECT_EQ(chooseButtons(), 13u);
    for (int i = 0; i < GuildDollChangePopup::kDolls; ++i) {
        SCOPED_TRACE(i);
        auto* figure = h().find<skeleton::SkeletonAnimation>(frame(i));
        ASSERT_NE(figure, nullptr);
        // The bounds are positions, not doll numbers: 0 to 4 (dolls 1 to 5) use 0.5, 5 to 10
        // (dolls 6 to 11) use 0.4 and 11 to 13 use 0.37.
        EXPECT_FLOAT_EQ(figure->getScaleX(), i < 5 ? 0.5f : i <= 10 ? 0.4f : 0.37f);
    }
    EXPECT_EQ(frame(0)->getPositionX(), 40.f);
    EXPECT_EQ(frame(0)->getPositionY(), 360.f);
    // The ninth frame lies one step of 174 to the right of the first and 320 below it, which fits
    // two rows of seven.
    EXPECT_EQ(frame(8)->getPositionX(), 40.f + 174.f);
    EXPECT_EQ(frame(8)->getPositionY(), 40.f);
}

TEST_F(GuildDollChangePopupTest, AChangeMovesTheMarkAndThePanelReadsTheNewDollBeforeRedrawing) {
    Doll nine;
    nine.index = 9;
    nine.name = "Night Owl";
    nine.hp = 5000;
    nine.hpIncrement = 100;
    nine.hpLevel = 2;
    answerReturn("worldguilddollchange", 1);
    answer("worldguilddollenter", nine.reply());
    openChange(Doll());
    choose(9);
    ASSERT_TRUE(settle());
    h().step();
    ASSERT_EQ(bodiesOf("worldguilddollchange").size(), 1u);
    EXPECT_THAT(bodiesOf("worldguilddollchange").front(), ::testing::EndsWith("&sel=9&guild_index=1550"));
    EXPECT_EQ(markedFrames(), std::vector<int>{12008});
    EXPECT_EQ(chooseButtons(), 13u);
    // Frame 2 held the mark while doll 3 was current, so finding its item shows that the choose
    // button was put back.
    EXPECT_NE(itemTagged(2, frame(2)), nullptr);
    // The panel read the doll itself, and no second panel opened on that read.
    ASSERT_TRUE(settle());
    h().step();
    // openDoll writes the doll straight into GameManager without a request, so the one read
    // counted here is the one that followed the change.
    EXPECT_EQ(sent("worldguilddollenter"), 1u);
    EXPECT_EQ(h().findAllOf<GuildDollPopup>().size(), 1u);
    auto* figure = dynamic_cast<skeleton::SkeletonAnimation*>(
        dollPanel()->getPanel()->getChildByTag(GuildDollPopup::kFigureTag));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getJsonFile(), "MainScene/monster5_1.json");
    EXPECT_EQ(panelText(GuildDollPopup::kNameTag), "Night Owl");
    // Level 1 adds nothing, so level 2 gives 5000 + 100 x 1 = 5100.
    EXPECT_EQ(panelText(GuildDollPopup::kHpTag), "5,100");
    // The change popup stays up.
    EXPECT_NE(h().find<GuildDollChangePopup>(), nullptr);
}

TEST_F(GuildDollChangePopupTest, ADollStateOutsideTheFourteenMarksNothingAndTouchesNoFrameAfterAChange) {
    Doll unknown;
    // Index 0 is below the range 1 to 14, so no frame is current and the later change to doll 3
    // has no old mark to turn back into a button.
    unknown.index = 0;
    answerReturn("worldguilddollchange", 1);
    answer("worldguilddollenter", Doll().reply());
    openChange(unknown);
    EXPECT_TRUE(markedFrames().empty());
    EXPECT_EQ(chooseButtons(), 14u);
    choose(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(markedFrames(), std::vector<int>{12002});
    EXPECT_EQ(chooseButtons(), 13u);
}

TEST_F(GuildDollChangePopupTest, ARefusalShowsItsMessageAndMovesNothing) {
    struct Case {
        int verdict;
        int alarm;
    };
    for (const Case& c : {Case{10000, 191}, Case{0, 70}}) {
        SCOPED_TRACE(c.verdict);
        // Keeps the request count checked below limited to this pass.
        http->clearRequests();
        answerReturn("worldguilddollchange", c.verdict, 1);
        openChange(Doll());
        choose(9);
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_TRUE(showsAlarm(c.alarm));
        EXPECT_EQ(markedFrames(), std::vector<int>{12002});
        // Still doll 3: a refused change must leave the stored index alone and must not cause a
        // new read of the doll.
        EXPECT_EQ(gm()->worldGuildState, 3);
        EXPECT_EQ(sent("worldguilddollenter"), 0u);
        EXPECT_NE(h().find<GuildDollChangePopup>(), nullptr);
        EXPECT_EQ(panelText(GuildDollPopup::kNameTag), "Stone Warden");
        // The change popup is a child of the doll panel, so dismissing the panel clears both
        // before the next case opens its own.
        dismiss(dollPanel());
    }
}

TEST_F(GuildDollChangePopupTest, ClosingReturnsToTheDollPanel) {
    GuildDollChangePopup* change = openChange(Doll());
    // Both ways out are tried in turn on the same doll panel, first the cover and then the back
    // key, and the panel has to outlive each.
    h().touch(centreOf(change->getCloseCover()));
    h().step();
    EXPECT_EQ(h().find<GuildDollChangePopup>(), nullptr);
    ASSERT_NE(dollPanel(), nullptr);
    h().step(3);
    tap(itemTagged(GuildDollPopup::kChangeTag, dollPanel()));
    ASSERT_NE(h().find<GuildDollChangePopup>(), nullptr);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<GuildDollChangePopup>(), nullptr);
    // One release closes only the front-most popup.
    EXPECT_NE(dollPanel(), nullptr);
}

}  // namespace
}  // namespace worldwar_test
