// The compose screen's tick against the scripted game server: the replies of the compose (10),
// the gold mine (117), the crystal step (118) and the batch separation (119).
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "gear/EnhanceTestFixture.h"
#include "net/ServerWait.h"
#include "shop/GoldBuyPopup.h"

namespace {

using gear_test::EnhanceTest;
using gear_test::Reply;

class ComposeTick : public EnhanceTest {};

// A row pairs one server reply with what the player sees after it.
struct ComposeAnswer {
    const char* name;
    const char* reply;
    bool reveals;
    // 0 leaves the banners unchecked.
    int message;
    // A reply without its verdict may follow a compose the server made: it is sent again, and
    // the server's answer to that (the compose) is taken.
    bool resent = false;
};

// A returnvalue of 0 is the verdict of success; the refusals below carry other numbers.
constexpr const char* kComposed = R"([{"realcode0":16},{"mygearing0":0},{"returnvalue":0,"result_dia":90}])";

class ComposeReply : public ComposeTick, public ::testing::WithParamInterface<ComposeAnswer> {};

TEST_P(ComposeReply, OnlySuccessReveals) {
    const ComposeAnswer& c = GetParam();
    // For a re-sent row the first answer serves one request, and the complete one set on the next
    // line serves the second.
    answer("enhance3", Reply::ok(c.reply), c.resent ? 1 : -1);
    if (c.resent) answer("enhance3", Reply::ok(kComposed));
    spares(3, {4, 0, 0, 0, 0});
    openCompose(1, 11);
    pressAutoFill();
    pressCompose();
    ASSERT_TRUE(finishWaits());
    // The reveal is a scene of its own, so a couple of frames are run for the change of scene
    // before asking which one runs.
    h().step(2);
    // A missing verdict costs exactly one more request, while a clear refusal is not repeated.
    EXPECT_EQ(sent("enhance3"), c.resent ? 2u : 1u);
    EXPECT_EQ(running() == "EnhanceCardScene", c.reveals) << c.name << " " << running();
    if (c.message) {
        EXPECT_TRUE(shows(c.message)) << c.name;
    }
    if (!c.reveals) {
        EXPECT_EQ(running(), "EnhanceScene") << c.name;
        // The selection stays for another try.
        EXPECT_EQ(entries(), (std::vector<std::string>{"itemname11 x4"})) << c.name;
    }
}

// The last two rows lack the verdict in different ways: one reply has no third object, the other
// has it without returnvalue. Both must count as unanswered and not as a success with 0.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, ComposeReply,
    ::testing::Values(ComposeAnswer{"Composed", kComposed, true, 0},
                      ComposeAnswer{"TooFewDiamonds", R"([{},{},{"returnvalue":100}])", false, 3},
                      ComposeAnswer{"Refused", R"([{},{},{"returnvalue":10000}])", false, 191},
                      ComposeAnswer{"NoVerdictIsSentAgain", R"([{"realcode0":16},{"mygearing0":0}])", true, 0, true},
                      ComposeAnswer{"VerdictAbsentIsSentAgain", R"([{"realcode0":16},{"mygearing0":0},{"result_dia":5}])",
                                    true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The single reply row value06 with 2 becomes one revealed row: entry 0 holds 5, the sixth
// material counted from 0, and entry 10 holds its count.
TEST_F(ComposeTick, AMergeThatSucceedsRevealsItsRows) {
    answer("merge_stuff2", Reply::ok(R"([{"value06":2},{},{"returnvalue":0}])"));
    bag(1, 1, {2, 2, 2, 2, 2});
    openCompose(100);
    pressAutoFill();
    pressCompose();
    ASSERT_TRUE(finishWaits());
    h().step(2);
    EXPECT_EQ(running(), "EnhanceCardScene");
    EXPECT_EQ(save.getrealtempvalue3(), 1);
    EXPECT_EQ(save.getsendenhance(0), 5);
    EXPECT_EQ(save.getsendenhance(10), 2);
}

// A row gives the mine's reply, the message it raises, and whether the feed counts as done.
struct MineAnswer {
    const char* name;
    const char* reply;
    // 0 means that no banner may show, which the test checks.
    int message;
    bool refreshed;
};

class MineReply : public ComposeTick, public ::testing::WithParamInterface<MineAnswer> {};

TEST_P(MineReply, ShowsWhatTheMineAnswered) {
    const MineAnswer& c = GetParam();
    answer("goldmake_levelup", Reply::ok(c.reply));
    bag(2, 1, {3, 0, 0, 0, 0});
    openCompose(101, 1, true);
    // Two stones of the first kind at 10 experience each make the exp=20 and the 1_2 looked for in
    // the request.
    tapBox(0);
    tapBox(0);
    pressCompose();
    ASSERT_TRUE(finishWaits());
    const std::string body = lastBody("goldmake_levelup");
    // nextlv stays 1 because 20 experience do not reach the 100 of level 2.
    EXPECT_NE(body.find("exp=20&nextlv=1&stons=1_2%2C2_0%2C3_0%2C4_0%2C5_0"), std::string::npos) << body;
    if (c.message) {
        EXPECT_TRUE(shows(c.message)) << c.name;
    } else {
        EXPECT_EQ(bannerCount(), 0u) << c.name;
    }
    EXPECT_EQ(gm()->goldMakeRefresh, c.refreshed ? 1 : 0) << c.name;
    // A success takes the stones off the bag and empties the selection.
    EXPECT_EQ(entries().empty(), c.refreshed) << c.name;
    // Three stones less the two sent leave 1. After a refusal all three are still in the bag,
    // because the screen takes them off on success and not when it sends.
    EXPECT_EQ(save.getbagvalue_2(0), c.refreshed ? 1 : 3) << c.name;
    // The loading state has to be cleared after a refusal too, not just after a success.
    EXPECT_EQ(save.getwhatserverloading(), 0) << c.name;
}

// The banner follows the level answered: 2 is a rise from 1 and shows 178, 1 shows none, and 4 is
// the top and shows 179 instead of the message for a rise. An unknown return of 7 shows nothing
// and leaves the stones picked.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, MineReply,
    ::testing::Values(MineAnswer{"RoseALevel", R"([{"return":1,"level":2,"gold_exp":120}])", 178, true},
                      MineAnswer{"SameLevel", R"([{"return":1,"level":1,"gold_exp":20}])", 0, true},
                      MineAnswer{"ReachedTheTop", R"([{"return":1,"level":4,"gold_exp":700}])", 179, true},
                      MineAnswer{"Refused0", R"([{"return":0}])", 70, false},
                      MineAnswer{"Refused2", R"([{"return":2}])", 70, false},
                      MineAnswer{"Refused5", R"([{"return":5}])", 70, false},
                      MineAnswer{"StonesShort", R"([{"return":3}])", 11, false},
                      MineAnswer{"StonesMissing", R"([{"return":4}])", 109, false},
                      MineAnswer{"Unknown", R"([{"return":7}])", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposeTick, ARefusedStepChangePutsTheTabsBackOnTheShownStep) {
    gm()->cristalStepCount[0] = 4;
    // This answer serves one request, so the second change of step further down can be accepted.
    answer("crisatalgetstep", Reply::ok(R"([{"return":0}])"), 1);
    openCompose(7, 3);
    EXPECT_EQ(boxes(), (std::vector<int>{4, 0, 0, 0, 0}));
    tapTab(4);
    ASSERT_TRUE(finishWaits());
    // Tabs count from 0 and steps from 1, so tab 4 asks for step 5.
    EXPECT_NE(lastBody("crisatalgetstep").find("step=5"), std::string::npos);
    EXPECT_TRUE(shows(70));
    // The stored step, the tab covers and the counts must all still be those of step 3, or the
    // next request would name a step that is not shown.
    EXPECT_EQ(save.getgeartouchcnt(), 3);
    EXPECT_FALSE(named("startabcover2")->isVisible());
    EXPECT_TRUE(named("startabcover4")->isVisible());
    EXPECT_EQ(boxes(), (std::vector<int>{4, 0, 0, 0, 0}));

    // Accepted, the new step's counts show.
    answer("crisatalgetstep", Reply::ok(R"([{"return":1,"gearlist1":0,"gearlist2":6}])"));
    tapTab(4);
    ASSERT_TRUE(finishWaits());
    // gearlist2 fills the second box, and the kinds that the reply does not name show 0.
    EXPECT_EQ(boxes(), (std::vector<int>{0, 6, 0, 0, 0}));
    EXPECT_FALSE(named("startabcover4")->isVisible());
    EXPECT_TRUE(named("startabcover2")->isVisible());
}

struct SeparateAnswer {
    const char* name;
    const char* reply;
    int message;
    bool separated;
};

class SeparateReply : public ComposeTick, public ::testing::WithParamInterface<SeparateAnswer> {};

// A return of 1 is the success here, whereas the gear and bag composes succeed on 0.
TEST_P(SeparateReply, SucceedsOnlyOnOne) {
    const SeparateAnswer& c = GetParam();
    gm()->cristalStepCount[0] = 2;
    gm()->cristalStepCount[2] = 1;
    // The fixture's set-up does not reset this one, so a row run earlier could leave it at 1.
    gm()->cristalSeparated = 0;
    answer("cristalmultiseperate2", Reply::ok(c.reply));
    // Used after a success, when the screen asks for the step's counts again.
    answer("crisatalgetstep", Reply::ok(R"([{"return":1,"gearlist1":0,"gearlist3":0}])"));
    openCompose(6, 2);
    pressAutoFill();
    pressCompose();
    ASSERT_TRUE(finishWaits());
    // Ids run five to a step, so step 2 has 6 to 10. The counts 2 and 1 lie in boxes 0 and 2,
    // which gives 6_2 and 8_1.
    EXPECT_NE(lastBody("cristalmultiseperate2").find("seperate=6_2%2C7_0%2C8_1%2C9_0%2C10_0"), std::string::npos)
        << lastBody("cristalmultiseperate2");
    EXPECT_TRUE(shows(c.message)) << c.name;
    EXPECT_EQ(gm()->cristalSeparated, c.separated ? 1 : 0) << c.name;
    if (c.separated) {
        // The new counts come by a second request, which has a wait of its own.
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(sent("crisatalgetstep"), 1u);
        EXPECT_EQ(boxes(), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_EQ(line("goldlabel"), "4,321");
    } else {
        // A refusal changes nothing on the server's side of the counts, and they are not asked for
        // again.
        EXPECT_EQ(sent("crisatalgetstep"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, SeparateReply,
                         ::testing::Values(SeparateAnswer{"Separated", R"([{"return":1,"returngold":4321}])", 181, true},
                                           SeparateAnswer{"Refused", R"([{"return":10000}])", 191, false},
                                           SeparateAnswer{"Other", R"([{"return":0}])", 70, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tick takes code 2, shows the stored gold and resets the code to 0, so one change makes one
// pulse.
TEST_F(ComposeTick, TheGoldLabelPulsesWhenTheGoldChanged) {
    openCompose(1, 1);
    auto* gold = named<engine::Label>("goldlabel");
    save.setmygoldvalue(2500.0);
    save.setmainvaluenew(2);
    h().step();
    EXPECT_EQ(gold->getString(), "2,500");
    EXPECT_EQ(save.getmainvaluenew(), 0);
    // Up by 0.04 to 1.2 in five frames, down again in five.
    EXPECT_NEAR(gold->getScale(), 1.04f, 1e-4);
    // Three steps in all: 1 + 3 x 0.04 = 1.12.
    h().step(2);
    EXPECT_NEAR(gold->getScale(), 1.12f, 1e-4);
    // Eighteen frames in all are well past the ten of the pulse, and the scale must be back at
    // exactly 1 with no remainder.
    h().step(15);
    EXPECT_FLOAT_EQ(gold->getScale(), 1.f);
    // 99 is left for the screen beneath.
    save.setmainvaluenew(99);
    h().step();
    EXPECT_EQ(save.getmainvaluenew(), 99);
}

// A gold buy over the compose screen spends diamonds and adds gold: both counters show what is
// stored, though the buy's refresh code names the gold only.
TEST_F(ComposeTick, AGoldBuyOverTheScreenShowsBothItsBalances) {
    // Balances are stored before opening, so the counters start from known values.
    save.setmydiavalue(1000);
    save.setmygoldvalue(1000.0);
    openCompose(1, 1);
    auto* gold = named<engine::Label>("goldlabel");
    auto* diamonds = named<engine::Label>("dialabel");
    EXPECT_EQ(gold->getString(), "1,000");
    EXPECT_EQ(diamonds->getString(), "1,000");
    // A fatal failure inside the helper ends the helper alone; this makes it end the test as well.
    ASSERT_NO_FATAL_FAILURE(buyTheDaysFirstGold(900.f, 690.f));
    EXPECT_EQ(gold->getString(), "21,000");
    // 1,000 less the price of 30.
    EXPECT_EQ(diamonds->getString(), "970");
    // The gold pulses, the diamonds do not.
    EXPECT_GT(gold->getScale(), 1.f);
    EXPECT_FLOAT_EQ(diamonds->getScale(), 1.f);
}

TEST_F(ComposeTick, TheWarningDialogsYesSendsTheCompose) {
    answer("enhance3", Reply::ok(R"([{},{},{"returnvalue":10000}])"));
    spares(3, {4, 0, 0, 0, 0});
    openCompose(1, 11);
    pressAutoFill();
    // What the compose press writes first, as the dialog's yes would find it.
    pressCompose();
    ASSERT_TRUE(finishWaits());
    ASSERT_EQ(sent("enhance3"), 1u);
    // Setting the flag by hand takes the place of the dialog's yes. The tick then sends again with
    // the values the earlier press left in the save, so the count goes from 1 to 2.
    save.setwaringenhanceonoff(1);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("enhance3"), 2u);
    // The flag has to be cleared with the sending, or each later tick would send once more.
    EXPECT_EQ(save.getwaringenhanceonoff(), 0);
}

TEST_F(ComposeTick, TheBackKeyPopsOnlyWhileNothingIsOut) {
    openCompose(1, 1);
    // With the count at 2 the first back key is ignored. After a few more frames the same key
    // closes the screen.
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "EnhanceScene");
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "TownStandIn");
    // Leaving writes 99, the code for the screen beneath, which the compose screen's own tick
    // leaves alone.
    EXPECT_EQ(save.getmainvaluenew(), 99);
}

// The compose screen pushed over the equipment screen: a gold buy there (its gold counter) is
// taken by the compose screen's own counters, refresh code and all, and its back button returns
// to the equipment screen, whose counters then show the stored balances: 20,000 gold more for the
// day's first price of 30 diamonds.
TEST_F(ComposeTick, AGoldBuyOnTheComposeScreenShowsOnTheEquipmentScreenBeneath) {
    // No VIP points and no purchase made today give the first price of the day.
    save.setmyvippoint(0);
    save.settodaycontentsuse(CONTENTS_GOLD_BUY, 0);
    GearScene* equipment = open(1);
    ASSERT_NE(equipment, nullptr);
    // The starting balances are checked because the sums below rest on them: 1,000 + 20,000 =
    // 21,000 gold and 100 - 30 = 70 diamonds.
    ASSERT_EQ(equipment->goldLabel->getString(), "1,000");
    ASSERT_EQ(equipment->diaLabel->getString(), "100");
    openCompose(1, 1);
    tap(900.f, 690.f);
    GoldBuyPopup* shop = h().find<GoldBuyPopup>();
    ASSERT_NE(shop, nullptr);
    answer("diause", Reply::ok(R"([{"return":1}])"), 1);
    tap(640.f, 196.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(save.getmygoldvalue(), 21000.0);
    EXPECT_EQ(save.getmydiavalue(), 70);
    EXPECT_EQ(named<engine::Label>("goldlabel")->getString(), "21,000");
    EXPECT_EQ(save.getmainvaluenew(), 0) << "the compose screen took the refresh code";
    // The popup is taken away by hand so that the next touch reaches the compose screen's back
    // button.
    shop->removeFromParent();
    h().step();
    tap(80.f, 670.f);
    h().step();
    ASSERT_EQ(running(), "GearScene");
    // The compose screen has already used up the purchase's code, so these counters must be
    // brought up to date from the stored balances on return.
    EXPECT_EQ(equipment->goldLabel->getString(), "21,000");
    EXPECT_EQ(equipment->diaLabel->getString(), "70");
}

}  // namespace
