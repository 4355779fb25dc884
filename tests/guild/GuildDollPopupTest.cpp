/*
 * Checks the doll panel itself: the values it works out and how it lays them out, the figure's
 * scale, who gets the two buttons, and what those buttons, the cover and the back key do. Each
 * test passes a Doll through the shared fixture, which fills GameManager before the panel is made,
 * and reads the result from tagged nodes. The table-driven tests dismiss the panel after each row,
 * so the next lookup meets a fresh one. The rename test instead keeps its panel open and watches
 * it being redrawn in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "boot/IdChangePopup.h"
#include "boot/LastIdChangePopup.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/GuildDollPanelFixture.h"
#include "skeleton/SkeletonAnimation.h"

namespace worldwar_test {
namespace {

using GuildDollPopupTest = GuildDollPanelTest;

TEST_F(GuildDollPopupTest, ValuesGrowByLevelHpNeverBelowZeroAttackAndDefenceWithTheirSign) {
    struct Case {
        const char* name;
        Doll doll;
        const char* hp;
        const char* attack;
        const char* defence;
    };
    // 1000 + 1000 x (1235 - 1) = 1,235,000, a value long enough to need two separators.
    Doll grown;
    grown.hp = 1000;
    grown.hpIncrement = 1000;
    grown.hpLevel = 1235;
    // Level 0 takes one increment away: HP is 1000 - 200 = 800 and attack is 10 - 20 = -10, shown
    // with its sign.
    Doll levelZero;
    levelZero.hpLevel = 0;
    levelZero.attack = 10;
    levelZero.attackIncrement = 20;
    levelZero.attackLevel = 0;
    // HP works out as 100 - 200 = -100 and is shown as 0. Defence has no such floor, so -1500
    // stays negative and still gets its separator.
    Doll belowZero;
    belowZero.hp = 100;
    belowZero.hpIncrement = 200;
    belowZero.hpLevel = 0;
    belowZero.defence = -1500;
    belowZero.defenceIncrement = 0;
    const Case cases[] = {
        {"levels", Doll(), "1,400", "55", "40"},
        {"grown", grown, "1,235,000", "55", "40"},
        {"level zero", levelZero, "800", "-10", "40"},
        {"below zero", belowZero, "0", "55", "-1,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openDoll(c.doll);
        EXPECT_EQ(panelText(GuildDollPopup::kHpTag), c.hp);
        EXPECT_EQ(panelText(GuildDollPopup::kAttackTag), c.attack);
        EXPECT_EQ(panelText(GuildDollPopup::kDefenceTag), c.defence);
        EXPECT_EQ(panelText(GuildDollPopup::kNameTag), "Stone Warden");
        // Laid left to right: each after the one before, with its gap.
        const int tags[] = {GuildDollPopup::kHpCaptionTag,     GuildDollPopup::kHpTag,
                            GuildDollPopup::kAttackCaptionTag, GuildDollPopup::kAttackTag,
                            GuildDollPopup::kDefenceCaptionTag, GuildDollPopup::kDefenceTag};
        // A value follows its caption by 10, and the next caption follows that value by 30.
        const float gaps[] = {0.f, 10.f, 30.f, 10.f, 30.f, 10.f};
        // Starts at the row's left margin. Each pass adds the gap, compares the position and then
        // adds the label's measured width, so a longer value pushes all later labels to the right.
        float x = 30.f;
        for (int n = 0; n < 6; ++n) {
            engine::Label* label = panelLabel(tags[n]);
            ASSERT_NE(label, nullptr);
            x += gaps[n];
            EXPECT_FLOAT_EQ(label->getPositionX(), x) << n;
            EXPECT_FLOAT_EQ(label->getPositionY(), 150.f);
            x += label->getContentSize().width;
        }
        dismiss(dollPanel());
    }
}

TEST_F(GuildDollPopupTest, FigureScaleByIndex) {
    struct Case {
        int index;
        float scale;
    };
    // The rows sit on the borders between scales. The doll number itself decides here, while the
    // change popup goes by zero-based position: doll 5 already drops to the second scale here but
    // still has the largest one there.
    for (const Case& c : {Case{4, 1.f}, Case{5, 0.8f}, Case{10, 0.8f}, Case{11, 0.77f}}) {
        SCOPED_TRACE(c.index);
        Doll doll;
        doll.index = c.index;
        openDoll(doll);
        auto* figure = dynamic_cast<skeleton::SkeletonAnimation*>(
            dollPanel()->getPanel()->getChildByTag(GuildDollPopup::kFigureTag));
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->getScaleX(), c.scale);
        dismiss(dollPanel());
    }
}

TEST_F(GuildDollPopupTest, OnlyTheMasterInTheWorldGuildTownGetsTheTwoButtons) {
    struct Case {
        int code;
        int mode;
        bool buttons;
    };
    // Guild code 1 and lobby mode 3 are both required, and each failing row breaks just one of
    // them.
    for (const Case& c : {Case{1, 3, true}, Case{2, 3, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(c.code * 10 + c.mode);
        // Both values are set before the panel opens, so that it is made under them.
        savedata.setserverGuildCode(c.code);
        gm()->lobbyMode = c.mode;
        openDoll(Doll());
        EXPECT_EQ(itemTagged(GuildDollPopup::kChangeTag, dollPanel()) != nullptr, c.buttons);
        EXPECT_EQ(itemTagged(GuildDollPopup::kRenameTag, dollPanel()) != nullptr, c.buttons);
        // The figure, the name and the values are there for everyone.
        EXPECT_NE(dollPanel()->getPanel()->getChildByTag(GuildDollPopup::kFigureTag), nullptr);
        EXPECT_EQ(panelText(GuildDollPopup::kNameTag), "Stone Warden");
        dismiss(dollPanel());
    }
}

TEST_F(GuildDollPopupTest, TheButtonsOpenTheChangeAndTheRename) {
    openDoll(Doll());
    tap(itemTagged(GuildDollPopup::kChangeTag, dollPanel()));
    auto* change = h().find<GuildDollChangePopup>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getParent(), dollPanel());
    EXPECT_EQ(change->getLocalZOrder(), 100000);
    // The change popup lies above the panel, so it is removed before the rename button underneath
    // is tapped.
    dismiss(change);
    tap(itemTagged(GuildDollPopup::kRenameTag, dollPanel()));
    auto* rename = h().find<IdChangePopup>();
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->getParent(), dollPanel());
}

TEST_F(GuildDollPopupTest, TheRenameRoadRedrawsThePanelWithTheStoredName) {
    answer("worldguilddollname", R"([{"return":1,"flag":1,"dia":70}])");
    GuildDollPopup* panel = openDoll(Doll());
    // Kept so that pointer identity can later tell a surviving button from a rebuilt one.
    RQMenuItem* change = itemTagged(GuildDollPopup::kChangeTag, panel);
    // The request takes its name from this setting, so it has to be stored before the confirmation
    // is tapped. The space in it is sent as %20.
    engine::SettingsStore::getInstance().setString("savlastidchange", "Night Owl");
    // The nickname entry stored the name and opened its confirmation.
    LastIdChangePopup* confirm = LastIdChangePopup::create();
    ASSERT_NE(confirm, nullptr);
    confirm->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->addChild(confirm, 100000);
    h().step();
    // This point is the confirmation's yes button, with x moved by offset().
    h().touch(770.f + offset(), 176.f);
    ASSERT_TRUE(settle());
    h().step();
    EXPECT_EQ(h().find<LastIdChangePopup>(), nullptr);
    ASSERT_EQ(bodiesOf("worldguilddollname").size(), 1u);
    EXPECT_THAT(bodiesOf("worldguilddollname").front(), ::testing::EndsWith("&changeid=Night%20Owl&guild_index=1550"));
    // The server's answer carries no name, so the panel can only have taken the new one from what
    // was stored on the device.
    EXPECT_EQ(panelText(GuildDollPopup::kNameTag), "Night Owl");
    // A rename must leave the values alone: still 1000 + 200 x 2.
    EXPECT_EQ(panelText(GuildDollPopup::kHpTag), "1,400");
    // The refresh rebuilt the figure and the labels only: the buttons are the same.
    EXPECT_EQ(itemTagged(GuildDollPopup::kChangeTag, panel), change);
    EXPECT_EQ(h().findAllOf<GuildDollPopup>().size(), 1u);
}

TEST_F(GuildDollPopupTest, CloseCoverAndBackKey) {
    // The helper gets a function that opens a panel and returns its cover, so it decides itself
    // when a panel is opened.
    expectCloseCoverDrags<GuildDollPopup>([this] { return openDoll(Doll())->getCloseCover(); });
    openDoll(Doll());
    expectBackKeyOnlyAtGuardZero<GuildDollPopup>();
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

}  // namespace
}  // namespace worldwar_test
