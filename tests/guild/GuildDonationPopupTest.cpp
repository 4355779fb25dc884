/*
 * Tests the gold donation dialog, which serves a guild buff through "guild_donationgold" or, with
 * lobbyMode 3, the doll through "worldguilddolldonation". A test stores the allowance, the gold
 * and the mode, opens the dialog on a parent node, chooses an amount by typing or Max, confirms
 * it, and checks the request, the banners and whether the dialog is still there. The stored values
 * must be set first, because the dialog reads them as it opens. Looped cases drop the parent at
 * their end, which takes the dialog and whatever hangs on it away before the next case.
 */
#include <string>
#include <vector>

#include "GuildEconomyFixture.h"
#include "engine/director/Director.h"
#include "engine/ui/EditBox.h"
#include "guild/GuildDonationPopup.h"
#include "guild/GuildLvUpPopup.h"
#include "guild/GuildPanelTarget.h"
#include "support/DrawnFrame.h"
#include "ui/CheckPopup.h"

namespace guild_test {
namespace {

// A stand-in for my guild's panel that counts its redraws.
class PanelStandIn final : public engine::Node, public GuildPanelTarget {
public:
    // The autorelease gives up the creator's reference, so the panel has to be added to a parent,
    // here the hub, to stay alive.
    static PanelStandIn* create() {
        auto* panel = new PanelStandIn();
        panel->init();
        panel->autorelease();
        return panel;
    }
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// Cases fill these fields by position and may stop early. {100000, 97500} keeps the default
// billion of gold, so the allowance of 2500 is the tighter limit; a fourth value of true selects
// the doll.
struct Donor {
    int cap = 100000;
    int today = 0;
    double gold = 1000000000.0;
    bool world = false;
};

class GuildDonationPopupTest : public GuildEconomyTest {
protected:
    void TearDown() override {
        gm()->liveGuildInfoPopup = nullptr;
        GuildEconomyTest::TearDown();
    }

    // The guild's information panel on the hub and a donation reply that lifts the guild to level 2.
    PanelStandIn* awaitLevelRise() {
        auto* panel = PanelStandIn::create();
        hub->addChild(panel, 99999);
        gm()->liveGuildInfoPopup = panel;
        // The level has to start below the reply's guild_level of 2 for the donation to count as a
        // rise.
        gm()->guildLevel = 1;
        answer("guild_donationgold",
               R"([{"returnvalue":0,"guild_level":2,"user_total_gold":998000,"user_donation_gold_day":2000,)"
               R"("user_donation_gold_total":2000,"user_donation_point":20,"buff_id":1,"buff_donation_gold":1002000,)"
               R"("guild_donation_gold_total":"3500"}])");
        return panel;
    }
    // The dialog on a parent (the buff screen's place), for buff 1.
    GuildDonationPopup* open(const Donor& s) {
        prepare(s);
        GuildDonationPopup* popup = GuildDonationPopup::openOn(parent);
        h().step();
        return popup;
    }
    // The table, the stored values and the parent for a dialog on buff 1.
    void prepare(const Donor& s) {
        Json::Value root = table();
        root["guildData"]["dayMaxDonationGold"] = s.cap;
        writeTable(root);
        save.setMyDayDonationValue(s.today);
        save.setmygoldvalue(s.gold);
        gm()->lobbyMode = s.world ? 3 : 0;
        // The buff is fixed at 1 here, so a test about another buff cannot go through prepare.
        gm()->guildSecondArg = 1;
        parent = engine::Node::create();
        hub->addChild(parent, 100000);
    }
    void type(GuildDonationPopup* popup, const std::string& text) {
        // A failed assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(engine::testkit::typeInto(h(), popup->box(), text));
        h().step();
    }
    void press(engine::ui::Button* button) {
        tap(button);
        h().step();
    }
    CheckPopup* confirmation() const { return h().find<CheckPopup>(); }
    void confirm(bool yes) {
        CheckPopup* check = confirmation();
        ASSERT_NE(check, nullptr);
        tap(yes ? check->getConfirmButton() : check->getSecondButton());
        h().step();
    }
    // A donation of 2,000 sent and answered.
    GuildDonationPopup* donateTwoThousand(const Donor& s = Donor()) {
        // The returned pointer is usable only if the donation was refused, because an accepted one
        // closes the dialog.
        GuildDonationPopup* popup = open(s);
        type(popup, "2000");
        press(popup->donate());
        confirm(true);
        finishWaits();
        // A donation taken ends over a few frames while the screen stands still.
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        return popup;
    }
    bool isOpen() const { return h().find<GuildDonationPopup>() != nullptr; }
    engine::Node* parent = nullptr;
};

TEST_F(GuildDonationPopupTest, TypingIsClampedByTheAllowanceAndTheGold) {
    struct Case {
        const char* what;
        Donor setup;
        const char* typed;
        const char* box;
        int amount;
    };
    // Typing above the gold falls to its whole thousands: 50000 against 12345 becomes 12000, and
    // 5000 against 999 becomes 0. An amount under both limits is not rounded, so 500 stays as
    // typed.
    const Case cases[] = {
        {"over the allowance", {100000, 30000}, "80000", "70000", 70000},
        {"within both", {100000, 30000}, "45000", "45000", 45000},
        {"over the gold", {100000, 30000, 12345.0}, "50000", "12000", 12000},
        {"over less than a thousand gold", {100000, 30000, 999.0}, "5000", "0", 0},
        {"under both", {100000, 30000, 999.0}, "500", "500", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuildDonationPopup* popup = open(c.setup);
        ASSERT_NE(popup, nullptr);
        // The line shows only cap minus today's donations, 100000 - 30000 = 70000, even when the
        // gold is far less.
        EXPECT_EQ(popup->remainingLine()->getString(), "Left today: 70,000");
        type(popup, c.typed);
        EXPECT_EQ(popup->box()->getText(), c.box);
        EXPECT_EQ(popup->amount(), c.amount);
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, MaxTakesTheAllowanceOrTheGoldInThousands) {
    struct Case {
        Donor setup;
        const char* box;
    };
    // Max rounds only the gold: the remaining allowance of 100000 - 97500 fills in as 2500, while
    // 12345 gold gives 12000 and 999 gives 0.
    const Case cases[] = {
        {{100000, 97500}, "2500"},
        {{100000, 30000, 12345.0}, "12000"},
        {{100000, 30000, 999.0}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        GuildDonationPopup* popup = open(c.setup);
        press(popup->max());
        EXPECT_EQ(popup->box()->getText(), c.box);
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, DonateConfirmsWholeThousandsAndRefusesLess) {
    struct Case {
        const char* what;
        Donor setup;
        const char* typed;  // empty: Max
        const char* banner;
        const char* box;
        const char* confirmText;
    };
    // Donate itself rounds down to thousands, so the 2500 that Max fills in becomes 2000 before
    // the question is asked. The two refusals differ in what stood in the box: 5000 against 999
    // gold was already clamped to 0 and counts as nothing chosen, whereas 500 was a real amount
    // that is too small.
    const Case cases[] = {
        {"2,500 left", {100000, 97500}, "", "", "2000", "2,000 gold to the guild"},
        {"12,345 gold", {100000, 30000, 12345.0}, "", "", "12000", "12,000 gold to the guild"},
        {"nothing chosen", {100000, 30000, 999.0}, "5000", "Enter an amount", "0", nullptr},
        {"under a thousand", {100000, 30000, 999.0}, "500", "At least 1,000", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        http->clearRequests();
        GuildDonationPopup* popup = open(c.setup);
        // An empty typed text stands for pressing Max.
        if (*c.typed) {
            type(popup, c.typed);
            engine::testkit::closeKeyboard();
        } else {
            press(popup->max());
        }
        press(popup->donate());
        EXPECT_EQ(popup->box()->getText(), c.box);
        if (c.confirmText) {
            ASSERT_NE(confirmation(), nullptr);
            EXPECT_EQ(confirmation()->getBodyLabel()->getString(), c.confirmText);
            // The rounded amount is also left in guildSelectIndex, so it must agree with the box
            // and with the confirmation's text.
            EXPECT_EQ(gm()->guildSelectIndex, std::stoi(c.box));
        } else {
            EXPECT_EQ(confirmation(), nullptr);
            EXPECT_TRUE(showsBanner(c.banner));
        }
        // Opening the confirmation must not send anything; the request waits for the yes.
        EXPECT_EQ(sent("guild_donationgold"), 0u);
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, UnderAThousandIsRefusedAgainWithoutTyping) {
    GuildDonationPopup* popup = open({100000, 30000});
    type(popup, "500");
    engine::testkit::closeKeyboard();
    press(popup->donate());
    EXPECT_EQ(popup->box()->getText(), "0");
    // The first banner has to be gone before the second press, or the check below could be met by
    // the old one.
    h().step(200);
    ASSERT_TRUE(bannerTexts().empty());
    // The box now reads "0", yet the answer is still "At least 1,000" and not "Enter an amount",
    // since nothing was typed after the refusal.
    press(popup->donate());
    EXPECT_TRUE(showsBanner("At least 1,000"));
    EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(GuildDonationPopupTest, AnAllowanceUsedUpDisablesDonateOnlyForBuffs) {
    struct Case {
        Donor setup;
        bool enabled;
        bool linesShown;
    };
    // Having given 130000 of 100000 counts as used up just like an exact 100000. The doll ignores
    // the daily allowance, so with the same figures its button stays enabled and the allowance
    // lines are hidden.
    const Case cases[] = {
        {{100000, 100000}, false, true},
        {{100000, 130000}, false, true},
        {{100000, 100000, 5000000.0, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup.world);
        GuildDonationPopup* popup = open(c.setup);
        EXPECT_EQ(popup->donate()->isEnabled(), c.enabled);
        EXPECT_EQ(popup->remainingLine()->isVisible(), c.linesShown);
        EXPECT_EQ(h().findByName("resetCaption", popup)->isVisible(), c.linesShown);
        press(popup->max());
        EXPECT_NE(popup->box()->getText(), "") << "Max still fills the box";
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, TheDollLimitIsTheGoldInThousandsUpToTwoBillion) {
    struct Case {
        double gold;
        int limit;
    };
    // The ceiling keeps the limit within a 32-bit int, which 3456789000 gold would overflow. Below
    // it only the rounding applies: 1234567 gives 1234000, and 999 gives 0.
    for (const Case c : {Case{3456789000.0, 2000000000}, Case{1234567.0, 1234000}, Case{999.0, 0}}) {
        SCOPED_TRACE(c.gold);
        GuildDonationPopup* popup = open({100000, 0, c.gold, true});
        EXPECT_EQ(popup->remaining(), c.limit);
        press(popup->max());
        EXPECT_EQ(popup->box()->getText(), std::to_string(c.limit));
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, AnsweringNoSendsNothing) {
    GuildDonationPopup* popup = open({100000, 97500});
    press(popup->max());
    press(popup->donate());
    confirm(false);
    h().step(5);
    // The count covers requests of every kind, not only donations.
    EXPECT_EQ(http->requests().size(), 0u);
    // The rounding from 2500 to 2000 was done when Donate was pressed, and answering no does not
    // undo it.
    EXPECT_EQ(popup->box()->getText(), "2000");
    EXPECT_TRUE(isOpen());
}

TEST_F(GuildDonationPopupTest, ALevelRiseLeavesTheLevelUpPopupAndTheBannerOnTheParent) {
    PanelStandIn* panel = awaitLevelRise();
    donateTwoThousand();
    EXPECT_EQ(lastBody("guild_donationgold", "donation_gold"), "donation_gold=2000&buff_id=1");
    EXPECT_FALSE(isOpen());
    // The search starts at the parent because the dialog is already gone: the level-up popup and
    // the banner have to hang beside it, not under it, to outlive it.
    GuildLvUpPopup* levelUp = h().find<GuildLvUpPopup>(parent);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getLocalZOrder(), 100000);
    AlarmPopup* banner = h().find<AlarmPopup>(parent);
    ASSERT_NE(banner, nullptr);
    // One level above the level-up popup, so the thanks are not covered by it.
    EXPECT_EQ(banner->getLocalZOrder(), 100001);
    EXPECT_TRUE(showsBanner("Thank you"));
    EXPECT_EQ(panel->refreshes, 1);
    EXPECT_EQ(gm()->balanceChanged, 1);
}

TEST_F(GuildDonationPopupTest, ADonationWithoutALevelRiseOnlyThanks) {
    // The stored level already equals the reply's guild_level, so no rise is seen.
    gm()->guildLevel = 2;
    answer("guild_donationgold", R"([{"returnvalue":0,"guild_level":2,"user_total_gold":8000,)"
                                 R"("user_donation_gold_day":2000,"user_donation_gold_total":5000,)"
                                 R"("user_donation_point":20,"buff_id":1,"buff_donation_gold":5000}])");
    donateTwoThousand();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(h().find<GuildLvUpPopup>(), nullptr);
    EXPECT_TRUE(showsBanner("Thank you"));
}

TEST_F(GuildDonationPopupTest, AJoinYoungerThanADayShowsTheTimeLeft) {
    struct Case {
        int serverTime;
        const char* banner;  // null: none
    };
    // The wait is a day minus the time since joining: 86400 - 86000 = 400 seconds, or 06m 40s. At
    // 90000 the day is over, so no banner appears, though the donation is still refused.
    for (const Case c : {Case{86000, "Wait : 06m 40s"}, Case{90000, nullptr}}) {
        SCOPED_TRACE(c.serverTime);
        answer("guild_donationgold",
               "[{\"returnvalue\":1004,\"current_servertime\":" + std::to_string(c.serverTime) +
                   ",\"guild_join_date\":0}]",
               1);
        // The stored join time differs from the reply's 0 on purpose: counting from 50 would give
        // 450 seconds, or 07m 30s, so the expected text proves that the reply's date is used.
        save.setGuildJoinTimeValue(50);
        GuildDonationPopup* popup = donateTwoThousand();
        EXPECT_TRUE(isOpen());
        if (c.banner) {
            // The dialog stays open after this refusal, so the banner hangs on the dialog itself
            // and not on the parent as the thanks do.
            AlarmPopup* banner = h().find<AlarmPopup>(popup);
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->getLocalZOrder(), 100000);
            EXPECT_TRUE(showsBanner(c.banner));
        } else {
            EXPECT_TRUE(bannerTexts().empty());
        }
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, ARefusalShowsMessageSeventyAndStays) {
    answer("guild_donationgold", R"([{"returnvalue":3}])");
    donateTwoThousand();
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(showsBanner(message(70)));
}

TEST_F(GuildDonationPopupTest, ADollDonationReloadsMyGuildThenThanks) {
    auto* panel = PanelStandIn::create();
    hub->addChild(panel, 99999);
    gm()->liveGuildInfoPopup = panel;
    save.setserverGuildIndex(12);
    answer("worldguilddolldonation", R"([{"return":1,"donation":52000,"gold":998000}])");
    answer("guildmyguildvalue2", R"([{"guildmark":3},{"guildname":"Oak"},{"guildcount":1},{"guildranking":4},)"
                                 R"({"guildmastername":"Me"}])");
    donateTwoThousand({100000, 0, 1000000.0, true});
    // The doll's request names the guild by its stored server index where a buff's request carries
    // buff_id.
    EXPECT_EQ(lastBody("worldguilddolldonation", "donation"), "donation=2000&guild_index=12");
    EXPECT_EQ(sent("guildmyguildvalue2"), 1u);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(panel->refreshes, 1);
    EXPECT_TRUE(showsBanner("Thank you"));
    // The pool is taken from the reply's donation figure, 52000, not from the 2000 that was given.
    EXPECT_EQ(gm()->dollDonationPool, 52000);
}

TEST_F(GuildDonationPopupTest, ADollDonationRefusedShowsItsMessage) {
    const std::pair<int, int> cases[] = {{10000, 191}, {11000, 193}, {0, 70}};
    for (const auto& [verdict, kind] : cases) {
        SCOPED_TRACE(verdict);
        answer("worldguilddolldonation", "[{\"return\":" + std::to_string(verdict) + "}]", 1);
        donateTwoThousand({100000, 0, 1000000.0, true});
        EXPECT_TRUE(isOpen());
        EXPECT_TRUE(showsBanner(message(kind)));
        // Only an accepted donation reloads the guild, so a refusal must not send the second
        // request.
        EXPECT_EQ(sent("guildmyguildvalue2"), 0u);
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, TheBuffScreensDialogIsMadeHiddenOverFourFramesAndDrawsAsOneMadeAtOnce) {
    struct Case {
        const char* what;
        Donor setup;
    };
    const Case cases[] = {{"a buff with its allowance", {100000, 30000}},
                          {"a buff without allowance", {100000, 100000}},
                          {"the doll", {100000, 0, 1234567.0, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.setup);
        // The frame of a dialog made at once is kept as the reference, and its parent is dropped
        // so that the second drawing holds only the dialog made in steps.
        const std::string atOnce = drawnFrame(h());
        drop(parent);

        prepare(c.setup);
        GuildDonationPopup* popup = GuildDonationPopup::openInStepsOn(parent);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 100000);
        // What it reads is read as it opens: a later change does not reach it.
        save.setMyDayDonationValue(c.setup.today + 5000);
        save.setmygoldvalue(10.0);
        // Each round checks before it steps, so the dialog must still be hidden after three steps
        // and appear with the fourth.
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_FALSE(popup->isVisible());
            EXPECT_FALSE(popup->isBuilt());
            h().step();
        }
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(popup->isBuilt());
        // Equal frames also prove that the allowance and gold changed during the steps had no
        // effect on what is drawn.
        EXPECT_EQ(drawnFrame(h()), atOnce);
        drop(parent);
    }
}

TEST_F(GuildDonationPopupTest, InputWhileTheDialogIsHiddenMakesItWholeFirst) {
    // A touch makes it whole and goes no further: Max and the box still work after.
    prepare({100000, 97500});
    GuildDonationPopup* popup = GuildDonationPopup::openInStepsOn(parent);
    h().step();
    h().touch(640.f, 360.f);
    EXPECT_TRUE(popup->isBuilt());
    EXPECT_TRUE(popup->isVisible());
    h().step();
    EXPECT_TRUE(isOpen());
    // With no confirmation open, the touch has not reached Donate while completing the dialog.
    EXPECT_EQ(confirmation(), nullptr);
    press(popup->max());
    EXPECT_EQ(popup->box()->getText(), "2500");
    drop(parent);

    // The back key closes it as it closes a whole one.
    prepare({100000, 97500});
    GuildDonationPopup::openInStepsOn(parent);
    h().step();
    h().backKey();
    h().step();
    EXPECT_FALSE(isOpen());
}

TEST_F(GuildDonationPopupTest, ALevelRiseShowsItsPopupThenRedrawsThePanelThenCloses) {
    PanelStandIn* panel = awaitLevelRise();
    GuildDonationPopup* popup = open(Donor());
    type(popup, "2000");
    press(popup->donate());
    confirm(true);
    // The steps are made by hand here, because donateTwoThousand would run past the frames this
    // test looks at. The wait stops in the frame where the loading count returns to 0.
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
    struct Frame {
        bool levelUp;
        int refreshes;
        bool open;
    };
    // The reply's frame thanks at once; one part a frame after it, the dialog going with the last.
    const Frame frames[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}, {true, 1, false}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // The first entry describes the frame already reached by the wait, so only the later ones
        // step.
        if (i > 0) h().step();
        // The banner must also remain in the frames after the dialog has closed.
        EXPECT_TRUE(showsBanner("Thank you"));
        EXPECT_EQ(h().find<GuildLvUpPopup>(parent) != nullptr, frames[i].levelUp);
        EXPECT_EQ(panel->refreshes, frames[i].refreshes);
        EXPECT_EQ(isOpen(), frames[i].open);
    }
    EXPECT_EQ(gm()->balanceChanged, 1);
    EXPECT_EQ(sent("guild_donationgold"), 1u);
}

TEST_F(GuildDonationPopupTest, TheTitleNamesTheBuff) {
    // Buff 0 has no name, which leaves the title with its leading space.
    const std::pair<int, const char*> cases[] = {{1, "Life donation"}, {2, "Defence donation"}, {0, " donation"}};
    for (const auto& [buff, title] : cases) {
        parent = engine::Node::create();
        hub->addChild(parent, 100000);
        gm()->guildSecondArg = buff;
        GuildDonationPopup* popup = GuildDonationPopup::openOn(parent);
        h().step();
        EXPECT_EQ(popup->title()->getString(), title);
        drop(parent);
    }
}

}  // namespace
}  // namespace guild_test
