// The gold mine from every stored state, frame by frame at 1/59 s with the server time set: the
// opening amounts and captions, the start and the collects (with and without the monthly bonus),
// the collect result over the mine and the restart's answer under it, a refused restart, the
// first accrual, the level view with the compose screen and the level texts it redraws, the
// package sheet and the back key.
#include <gtest/gtest.h>

#include <string>

#include "DungeonTestFixture.h"
#include "contents/GoldMakePopup.h"
#include "contents/GoldMirrorEndScene.h"
#include "core/GoldMakeLevelManager.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "gear/EnhanceScene.h"
#include "net/ReloadPopup.h"
#include "support/ReloadRetry.h"
#include "support/TreeDescription.h"
#include "shop/DiaOkPopup.h"
#include "ui/RQMenu.h"

using namespace dungeon_test;

namespace {

constexpr int kServerNow = 1700000000;

// A player at level 10 and a mine at level 0: 2,000 a level, 20,000 a cycle, 27.78 a minute.
// The mine's level table (levels 1 to 5) is loaded; 50,000 gold in hand.
class GoldMine : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/tables");
        files.setSearchPaths({});
        gm()->cipheredTables = 1;
        GoldMakeLevelManager::getInstance()->createLvList();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/contents");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        GameManager* manager = gm();
        manager->textTable["globalstr614"]["en"] = "Gold %s";
        manager->textTable["globalstr610"]["en"] = "%s%d:%s%d:%s%d";
        manager->textTable["globalstr613"]["en"] = "%s%d:%s%d:%s%d";
        manager->textTable["globalstr1914"]["en"] = "Level %d";
        manager->textTable["globalstr1915"]["en"] = "Missing %d";
        manager->goldMakeLevel = 0;
        manager->goldMakeExp = 0;
        manager->goldMakeMode = 0;
        manager->goldMakeRefresh = 0;
        manager->goldBeforeCollect = 0;
        savedata.setservernowtime(kServerNow);
        savedata.setclientmovetime(0);
        savedata.setgoldmakestartlv(0);
        savedata.setgoldmakestarttime(0);
        savedata.setmongoldbuyonoff(0);
        savedata.setmygoldvalue(50000);
        savedata.setrealtempvalue(0);
        savedata.setquestvalue(15, 0);
        savedata.setquesttodayonoff(15, 0);
        savedata.setnewredonoff(3, 0);
    }
    void TearDown() override {
        gm()->goldMakeMode = 0;
        DungeonTest::TearDown();
    }

    // The mine opened on the town, as the town adds it, and its frames run until it is whole;
    // `state` stored with a cycle that has run `passed` seconds (its end 43,200 - passed away).
    GoldMakePopup* openMine(int state, int passed) {
        storeCycle(state, passed);
        GoldMakePopup* mine = addPopup(GoldMakePopup::create());
        if (mine) {
            EXPECT_TRUE(h().stepUntil([mine] { return mine->isBuilt(); }, kBuildFrames));
        }
        return mine;
    }
    // The frames after the opening that make the mine: its panel, its title, its boxes, its
    // amounts, the package sheet, its price, and the frame that draws it whole.
    static constexpr int kBuildFrames = 7;
    // The same before its first frame.
    GoldMakePopup* addMine(int state, int passed) {
        storeCycle(state, passed);
        GoldMakePopup* mine = GoldMakePopup::create();
        below->addChild(mine, 99999);
        return mine;
    }
    void storeCycle(int state, int passed) {
        savedata.setgoldmakestartlv(state);
        savedata.setgoldmakestarttime(state == 0 ? 0 : kServerNow + 43200 - passed);
        townIsUp();
    }
    // The main button (635..945 x 157..232) and the package area (272..450 x 217..307).
    engine::Vec2 mainButton() const { return {790.f + offset(), 190.f}; }
    engine::Vec2 packageButton() const { return {360.f + offset(), 260.f}; }
    engine::Vec2 levelButton(GoldMakePopup* mine) const {
        return centreOf(h().findByTag(GoldMakePopup::kMenuTag, mine)->getChildByTag(1));
    }
    std::string clientGold() const {
        const std::string body = lastBodyOf("goldmake3");
        const auto at = body.find("client_gold=");
        return at == std::string::npos ? "" : body.substr(at + 12, body.find('&', at) - at - 12);
    }
};

struct OpeningCase {
    const char* name;
    int state;     // goldmakestartlv
    int passed;    // seconds of the cycle run
    const char* amount;
    const char* caption;    // "" when the countdown stands instead
    const char* countdown;  // "" hidden
    bool collects;          // the main button collects at once
    const char* clientGold; // what the collect sends
};

class MineOpenings : public GoldMine, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MineOpenings, TheStoredStateGivesTheAmountAndTheCaption) {
    const OpeningCase& c = GetParam();
    GoldMakePopup* mine = openMine(c.state, c.passed);
    EXPECT_EQ(shown(mine->getAmountLabel()), c.amount);
    EXPECT_EQ(shown(mine->getCaptionLabel()), c.caption);
    EXPECT_EQ(shown(mine->getCountdownLabel()), c.countdown);
    EXPECT_EQ(mine->getPerMinuteLabel()->isVisible(), c.countdown[0] != '\0');
    http->setUnmatchedReply(Reply::failure());  // the collect stays outstanding
    h().touch(mainButton());
    h().step();
    if (c.collects) {
        EXPECT_EQ(sent("goldmake3"), 1u);
        EXPECT_EQ(clientGold(), c.clientGold);
    } else {
        EXPECT_EQ(sent("goldmake3"), 0u);
        EXPECT_TRUE(showsMessage(27)) << "fewer than 7,200 s of the cycle";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoredStates, MineOpenings,
    ::testing::Values(
        // 100 s: one minute, 27.78.
        OpeningCase{"RunningAt100s", 1, 100, "Gold 27", "", "11:58:20", false, ""},
        // 7,199 s: 119 minutes, 3,305.56.
        OpeningCase{"RunningAt7199s", 1, 7199, "Gold 3,305", "", "10:00:01", false, ""},
        // 7,200 s: 120 minutes, 3,333.33.
        OpeningCase{"RunningAt7200s", 1, 7200, "Gold 3,333", "", "10:00:00", true, "3333"},
        // Ended: the whole yield.
        OpeningCase{"Ended", 1, 43300, "Gold 20,000", "globalstr1282", "", true, "20000"},
        // Paid out 7,300 s, 10,000 s along: minutes(10,000 + 20 - 7,300) = 45, 1,250.
        OpeningCase{"PaidOutInPartRunning", 7300, 10000, "Gold 1,250", "", "09:13:20", true, "1250"},
        // Paid out 7,300 s and ended: minutes(43,200 - 7,300) = 598, 16,611.11.
        OpeningCase{"PaidOutInPartEnded", 7300, 43300, "Gold 16,611", "globalstr1282", "", true, "16611"}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(GoldMine, AnIdleMineStartsATwelveHourCycleClaimingNoGold) {
    savedata.setrealtempvalue(3333);  // what an earlier collect left
    GoldMakePopup* mine = openMine(0, 0);
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0");
    EXPECT_EQ(shown(mine->getCaptionLabel()), "globalstr1281");
    EXPECT_FALSE(mine->getPerMinuteLabel()->isVisible());
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":50000}])", 1);
    h().touch(mainButton());
    settle();
    EXPECT_EQ(clientGold(), "0") << "a start claims no gold";
    h().step();
    EXPECT_TRUE(showsMessage(28));
    EXPECT_EQ(shown(mine->getCountdownLabel()), "12:00:00");
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0");
    EXPECT_EQ(savedata.getgoldmakestartlv(), 1);
    EXPECT_EQ(savedata.getgoldmakestarttime(), kServerNow + 43200);
}

TEST_F(GoldMine, TheFirstMinuteIsPaidWithTheSixtiethCountedSecond) {
    GoldMakePopup* mine = openMine(0, 0);
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":50000}])", 1);
    h().touch(mainButton());
    settle();  // the frame that handled the start's answer
    h().step(60 * 59);
    EXPECT_EQ(shown(mine->getCountdownLabel()), "11:59:01");
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0");
    EXPECT_EQ(mine->gainOn, 0);
    h().step(60);
    EXPECT_EQ(shown(mine->getCountdownLabel()), "11:59:00");
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 27");
    EXPECT_EQ(mine->gainOn, 1);
    EXPECT_EQ(mine->pulseOn, 1);
}

TEST_F(GoldMine, ACollectSendsTheAmountDoubledWithTheBonusAndShowsItUndoubled) {
    for (int bonusDays : {0, 3}) {
        SCOPED_TRACE(bonusDays);
        http->clearRequests();
        savedata.setmongoldbuyonoff(bonusDays);
        GoldMakePopup* mine = openMine(1, 7200);
        EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 3,333");
        EXPECT_EQ(shown(mine->getBonusLabel()), bonusDays > 0 ? "globalstr1212 : 3,333" : "");
        EXPECT_EQ(shown(mine->getBonusDaysLabel()), bonusDays > 0 ? "3globalstr1605" : "");
        http->setUnmatchedReply(Reply::failure());
        h().touch(mainButton());
        h().step();
        EXPECT_EQ(clientGold(), bonusDays > 0 ? "6666" : "3333");
        EXPECT_EQ(gm()->goldBeforeCollect, 50000.0);
        ServerWait::clear();
        dropHub(mine);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
    }
}

TEST_F(GoldMine, ACollectShowsItsResultAndTheRestartIsAnsweredUnderIt) {
    savedata.setquesttodayonoff(15, 1);  // the result scene raises no dot of its own
    GoldMakePopup* mine = openMine(1, 7200);
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":53333}])", 1);
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":53333}])", 1);
    h().touch(mainButton());
    ASSERT_TRUE(h().stepUntil([&] { return dynamic_cast<GoldMirrorEndScene*>(h().scene()) != nullptr; }, 60));
    auto* result = dynamic_cast<GoldMirrorEndScene*>(h().scene());
    EXPECT_EQ(result->getAmountLabel()->getString(), "+3,333");
    EXPECT_EQ(savedata.getmainvaluenew(), 2);
    EXPECT_EQ(savedata.getrealtempvalue4(), 20000);
    EXPECT_EQ(savedata.getwhatcontentcnt(), 7);
    EXPECT_EQ(savedata.getgoldmakestartlv(), 0);
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0") << "the collected gold is paid";
    h().step(5);
    EXPECT_EQ(sent("goldmake3"), 2u) << "the restart went out at once";
    EXPECT_EQ(clientGold(), "0");
    EXPECT_FALSE(showsMessage(28)) << "its answer waits for the mine";
    // OK: the mine again, and the restart's answer.
    h().touch(640.f + offset(), 50.f);
    h().step(2);
    EXPECT_EQ(h().scene(), below);
    EXPECT_TRUE(showsMessage(28));
    EXPECT_EQ(savedata.getgoldmakestartlv(), 1);
    h().step();  // the cycle's texts follow its answer
    EXPECT_EQ(shown(mine->getCountdownLabel()), "12:00:00");
}

TEST_F(GoldMine, ARefusedRestartLeavesAnIdleMineWithNothingToCollect) {
    GoldMakePopup* mine = openMine(1, 43300);
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":70000}])", 1);
    answer("goldmake3", R"([{"return":0}])", 1);
    h().touch(mainButton());
    ASSERT_TRUE(h().stepUntil([&] { return dynamic_cast<GoldMirrorEndScene*>(h().scene()) != nullptr; }, 60));
    h().step(5);
    h().backKey();
    h().step(2);
    EXPECT_TRUE(showsMessage(159));
    EXPECT_EQ(shown(mine->getCaptionLabel()), "globalstr1281");
    EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0");
    EXPECT_EQ(mine->runningValue, 0);
    // The next press starts a cycle: it claims nothing.
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":70000}])", 1);
    savedata.setbackbuttoncnt(0);
    h().touch(mainButton());
    settle();
    EXPECT_EQ(sent("goldmake3"), 3u);
    EXPECT_EQ(clientGold(), "0");
    h().step();
    EXPECT_TRUE(showsMessage(28));
}

TEST_F(GoldMine, ARefusedStartShowsMessage159AndStaysIdle) {
    GoldMakePopup* mine = openMine(0, 0);
    answer("goldmake3", R"([{"return":0}])", 1);
    h().touch(mainButton());
    settle();
    h().step();
    EXPECT_TRUE(showsMessage(159));
    EXPECT_EQ(mine->runningValue, 0);
    EXPECT_EQ(savedata.getgoldmakestartlv(), 0);
    EXPECT_EQ(shown(mine->getCaptionLabel()), "globalstr1281");
}

// A verdict the mine does not know (neither started nor refused) is a failed request: the reload
// popup tells the player, and its retry sends the request again.
class MineVerdicts : public GoldMine, public ::testing::WithParamInterface<const char*> {};

TEST_P(MineVerdicts, OpenTheReloadPopupAndAskAgain) {
    GoldMakePopup* mine = openMine(0, 0);
    answer("goldmake3", GetParam(), 1);
    h().touch(mainButton());
    settle();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 30));
    EXPECT_TRUE(h().logContains("cannot be acted on"));
    EXPECT_EQ(mine->runningValue, 0);
    EXPECT_EQ(savedata.getgoldmakestartlv(), 0);
    answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":50000}])", 1);
    const std::size_t before = sent("goldmake3");
    ASSERT_TRUE(tapReloadRetry(h()));
    settle();
    h().step();
    EXPECT_EQ(sent("goldmake3"), before + 1);
    EXPECT_EQ(savedata.getgoldmakestartlv(), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, MineVerdicts,
                         ::testing::Values(R"([{"return":-5}])", R"([{"return":2147483647}])",
                                           R"([{"return":2}])"));

// The start's answer stores the cycle on its own frame, which also makes the banner, and lays the
// cycle's texts out on the next; a press on the frame between lays them out first and, the cycle
// just started, is too early to collect.
TEST_F(GoldMine, TheStartedCyclesTextsFollowItsAnswerByAFrameOrComeWithAPress) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed on the frame between" : "left alone");
        http->clearRequests();
        GoldMakePopup* mine = openMine(0, 0);
        answer("goldmake3", R"([{"return":1,"pasttime":0,"result_gold":50000}])", 1);
        h().touch(mainButton());
        settle();  // the answer's frame
        EXPECT_EQ(savedata.getgoldmakestartlv(), 1);
        EXPECT_EQ(savedata.getgoldmakestarttime(), kServerNow + 43200);
        EXPECT_EQ(mine->runningValue, 1);
        EXPECT_EQ(shown(mine->getCountdownLabel()), "");
        EXPECT_EQ(shown(mine->getCaptionLabel()), "globalstr1281");
        EXPECT_FALSE(mine->getPerMinuteLabel()->isVisible());
        if (pressed) {
            h().touchDown(mainButton().x, mainButton().y);
            EXPECT_EQ(shown(mine->getCountdownLabel()), "12:00:00");
            h().touchUp(mainButton().x, mainButton().y);
        }
        h().step();
        EXPECT_EQ(shown(mine->getCountdownLabel()), "12:00:00");
        EXPECT_EQ(shown(mine->getCaptionLabel()), "");
        EXPECT_TRUE(mine->getPerMinuteLabel()->isVisible());
        EXPECT_EQ(shown(mine->getAmountLabel()), "Gold 0");
        EXPECT_EQ(sent("goldmake3"), 1u) << "no collect of a cycle just started";
        h().step();
        EXPECT_EQ(showsMessage(27), pressed);
        dropHub(mine);
    }
}

// ----- the level view ----------------------------------------------------------------------------

TEST_F(GoldMine, TheLevelViewFreezesTheCountdownAndOpensTheComposeScreen) {
    gm()->goldMakeLevel = 2;
    gm()->goldMakeExp = 150;
    GoldMakePopup* mine = openMine(1, 100);
    h().touch(levelButton(mine));
    h().stepSeconds(0.3f);
    EXPECT_EQ(gm()->goldMakeMode, 1);
    EXPECT_EQ(shown(mine->getCountdownLabel()), "globalstr1842");
    EXPECT_EQ(shown(mine->getLevelLabel()), "Level 2");
    EXPECT_EQ(shown(mine->getExpLabel()), "Missing 150") << "300 for level 3, 150 had";
    EXPECT_EQ(shown(mine->getAmountLabel()), "");
    const int remain = mine->remainSeconds;
    h().step(180);
    EXPECT_EQ(mine->remainSeconds, remain);

    h().touch(mainButton());
    h().step();
    EXPECT_EQ(savedata.getenhancestartouchcnt(), 1);
    EXPECT_EQ(savedata.getgardeptouchcnt(), 101);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<EnhanceScene>() != nullptr; }, 5)) << "pushed over the mine";
    EXPECT_EQ(gm()->goldMakeMode, 1) << "in gold-make mode";
    // The compose screen raised the level and went: the level texts are redrawn, the rate per
    // minute kept.
    const float perMinute = mine->goldPerMinute;
    gm()->goldMakeLevel = 3;
    gm()->goldMakeExp = 320;
    gm()->goldMakeRefresh = 1;
    engine::Director::getInstance()->popScene();
    h().step(2);
    EXPECT_EQ(h().scene(), below);
    EXPECT_EQ(gm()->goldMakeRefresh, 0);
    EXPECT_EQ(shown(mine->getLevelLabel()), "Level 3");
    EXPECT_EQ(shown(mine->getExpLabel()), "Missing 280");
    EXPECT_EQ(mine->goldRate, 2030);
    EXPECT_EQ(mine->goldPerMinute, perMinute);
}

TEST_F(GoldMine, AtTheTopLevelTheComposeScreenStaysShut) {
    gm()->goldMakeLevel = 5;
    GoldMakePopup* mine = openMine(0, 0);
    h().touch(levelButton(mine));
    h().stepSeconds(0.3f);
    EXPECT_EQ(shown(mine->getExpLabel()), "globalstr1920");
    h().touch(mainButton());
    h().step();
    EXPECT_TRUE(showsMessage(179));
    EXPECT_EQ(h().find<EnhanceScene>(), nullptr);
    EXPECT_EQ(sent("goldmake3"), 0u);
}

TEST_F(GoldMine, ThePackageBuyOpensThePurchaseOfProduct16InBothViews) {
    GoldMakePopup* mine = openMine(0, 0);
    h().touch(packageButton());
    h().step();
    DiaOkPopup* purchase = h().find<DiaOkPopup>(mine);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(savedata.getpopuptouchcnt(), 16);
    purchase->removeFromParent();
    h().step();
    h().touch(levelButton(mine));
    h().stepSeconds(0.3f);
    h().touch(packageButton());
    h().step();
    EXPECT_NE(h().find<DiaOkPopup>(mine), nullptr);
}

TEST_F(GoldMine, TheBackKeyClosesEitherView) {
    for (bool levelView : {false, true}) {
        SCOPED_TRACE(levelView);
        GoldMakePopup* mine = openMine(0, 0);
        if (levelView) {
            h().touch(levelButton(mine));
            h().stepSeconds(0.3f);
            ASSERT_EQ(gm()->goldMakeMode, 1);
        }
        savedata.setbackbuttoncnt(1);
        h().backKey();
        EXPECT_NE(h().find<GoldMakePopup>(), nullptr) << "the guard holds";
        h().step();
        h().backKey();
        h().step();
        EXPECT_EQ(h().find<GoldMakePopup>(), nullptr);
        EXPECT_EQ(gm()->goldMakeMode, 0);
        EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
        savedata.setbackbuttoncnt(0);
    }
}

// The mine is made hidden a part a frame after it opens, from the values read at the opening: its
// panel, its title, its boxes, its amounts, the package sheet and its price, then it shows whole
// on a frame that makes nothing; a touch or
// the back key on those frames meets it whole.
TEST_F(GoldMine, ItIsMadeAPartAFrameAfterTheOpeningThenShownWhole) {
    savedata.setmongoldbuyonoff(3);
    GoldMakePopup* mine = addMine(1, 7200);
    struct Frame {
        const char* what;
        bool panel, texts;
        const char* amount;  // "" before it is made
        bool price, whole;
    };
    const Frame frames[] = {
        {"opening", false, false, "", false, false},
        {"+1: the panel", true, false, "", false, false},
        {"+2: the title", true, false, "", false, false},
        {"+3: the boxes", true, true, "", false, false},
        {"+4: the amounts", true, true, "Gold 3,333", false, false},
        {"+5: the sheet", true, true, "Gold 3,333", false, false},
        {"+6: its price", true, true, "Gold 3,333", true, false},
        {"+7: whole, drawn", true, true, "Gold 3,333", true, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (&f != frames) h().step();
        EXPECT_EQ(mine->isVisible(), f.whole);
        EXPECT_EQ(mine->isBuilt(), f.whole);
        EXPECT_EQ(h().findByTag(GoldMakePopup::kMenuTag, mine) != nullptr, f.panel);
        EXPECT_EQ(mine->getRateLabel() != nullptr, f.texts);
        EXPECT_EQ(shown(mine->getAmountLabel()), f.amount) << "the opening values are those read at the opening";
        EXPECT_EQ(mine->getPriceLabel() != nullptr, f.price);
    }
    EXPECT_EQ(shown(mine->getBonusDaysLabel()), "3globalstr1605");
    EXPECT_TRUE(h().isShown(mine->getPriceLabel()));
    h().step(3);
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return dynamic_cast<const engine::Label*>(n) &&
                                                              static_cast<const engine::Label*>(n)->getString() ==
                                                                  "3globalstr1605"; }, mine).size(), 1u)
        << "the sheet is made once";

    struct Case {
        const char* name;
        bool package;  // the package area, else the back key
    };
    for (const Case& c : {Case{"package", true}, Case{"back key", false}}) {
        for (int hiddenFrame = 0; hiddenFrame < kBuildFrames; ++hiddenFrame) {
            SCOPED_TRACE(std::string(c.name) + ", hidden frame " + std::to_string(hiddenFrame));
            if (mine) dropHub(mine);
            mine = addMine(0, 0);
            h().step(hiddenFrame);
            ASSERT_FALSE(mine->isBuilt());
            if (c.package) {
                h().touch(packageButton());
                EXPECT_TRUE(mine->isBuilt());
                h().step();
                EXPECT_NE(h().find<DiaOkPopup>(mine), nullptr);
                EXPECT_TRUE(h().isShown(mine->getPriceLabel()));
            } else {
                h().backKey();
                h().step();
                EXPECT_EQ(h().find<GoldMakePopup>(), nullptr);
                mine = nullptr;
                savedata.setbackbuttoncnt(0);
            }
        }
    }
}

// Made over frames, the mine holds node for node what the mine made at once holds after as many
// frames, for an idle mine, a running one, an ended one and one with the monthly bonus.
TEST_F(GoldMine, MadeOverFramesItHoldsWhatTheMineMadeAtOnceHolds) {
    struct Case {
        const char* what;
        int state, passed, bonusDays;
    };
    const Case cases[] = {
        {"idle", 0, 0, 0},
        {"running", 1, 7200, 0},
        {"ended", 1, 43300, 0},
        {"bonus", 1, 9000, 3},
    };
    const auto tree = [this](GoldMakePopup* mine) {
        h().step(kBuildFrames);
        EXPECT_TRUE(mine->isBuilt());
        std::string out;
        TreeDescription::describe(mine, 0, out);
        dropHub(mine);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savedata.setmongoldbuyonoff(c.bonusDays);
        const std::string madeOverFrames = tree(addMine(c.state, c.passed));
        storeCycle(c.state, c.passed);
        GoldMakePopup* atOnce = GoldMakePopup::createWhole();
        ASSERT_NE(atOnce, nullptr);
        EXPECT_TRUE(atOnce->isVisible());
        below->addChild(atOnce, 99999);
        EXPECT_EQ(tree(atOnce), madeOverFrames);
    }
}

}  // namespace
