// The hub's frame tick as scenarios at 1/59 s: the membership read behind every guild building,
// the guild versus road, the rankings popup, the world guild war loop, the banned account, the
// markers that leave a completion to another screen, the street's motion and the reload road.
#include <algorithm>
#include <string>
#include <vector>

#include "GuildHubFixture.h"
#include "engine/base/RefPtr.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "guild/GuildDefendTopPopup.h"
#include "guild/GuildInfoPopup.h"
#include "engine/director/Director.h"
#include "lobby/MainScene.h"
#include "net/ReloadPopup.h"
#include "support/ReloadRetry.h"

namespace {

class GuildSceneTick : public GuildHubFixture {
public:
    // Runs frames until the wait values leave this code (or the limit runs out).
    bool stepPast(int code, int limit = 240) {
        return h().stepUntil([this, code] { return save.getwhatserverloading() != code; }, limit);
    }
    bool runningScene(const char* name) const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && scene->getName() == name;
    }
};

TEST_F(GuildSceneTick, TheStepsRunInTheOrderOfAFrame) {
    std::vector<std::string> names;
    for (const GuildScene::TickStep& step : GuildScene::tickSteps()) names.push_back(step.name);
    auto at = [&](const char* name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const char* order[] = {"163 world war battle reported", "161 world war matching", "160 world war state",
                           "159 world war result", "137 guild versus check", "125 versus point ranking",
                           "banned account", "61 promotion grant", "sky strips", "cover fade",
                           "confirmation message", "re-send", "reload popup", "23 arena list",
                           "37 or 132 ranking list", "48 daily quests reset", "68 guild point ranking",
                           "90 membership read", "86 acknowledgement", "versus battle loaded",
                           "back-key guard", "pending message", "face picture", "127 World arena list"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_LT(at(order[i]), at(order[i + 1])) << order[i] << " before " << order[i + 1];
    }
    EXPECT_EQ(names.back(), "127 World arena list");
}

struct MembershipCase {
    int action;
    int index;
    int code;
    int next;       // the request the read leads to (0: none)
    int message;    // the message shown (0: none)
};

// Worked out by hand from the pending action and the pair the read brings back.
const MembershipCase kReads[] = {
    {3000, 0, 0, 72, 0},   {3000, 5, 0, 76, 0},   {3000, 5, 1, 73, 0},   {3000, 5, 2, 73, 0},
    {3000, 5, 3, 73, 0},   {3000, 5, 5, 73, 0},   {3000, 5, 4, 0, 0},    {3000, 5, 6, 0, 0},
    {3001, 0, 0, 0, 136},  {3001, 5, 0, 0, 136},  {3001, 5, 1, 68, 0},   {3001, 5, 2, 68, 0},
    {3001, 5, 3, 68, 0},   {3001, 5, 5, 68, 0},   {3001, 5, 4, 68, 0},   {3001, 5, 6, 68, 0},
    {3002, 0, 0, 0, 136},  {3002, 5, 0, 0, 136},  {3002, 5, 1, 71, 0},   {3002, 5, 2, 71, 0},
    {3002, 5, 3, 71, 0},   {3002, 5, 5, 71, 0},   {3002, 5, 4, 71, 0},   {3002, 5, 6, 71, 0},
    {3003, 0, 0, 0, 136},  {3003, 5, 0, 0, 136},  {3003, 5, 1, 1002, 0}, {3003, 5, 2, 1002, 0},
    {3003, 5, 3, 1002, 0}, {3003, 5, 5, 1002, 0}, {3003, 5, 4, 1002, 0}, {3003, 5, 6, 1002, 0},
    {3010, 0, 0, 0, 136},  {3010, 5, 0, 0, 136},
};

TEST_F(GuildSceneTick, TheMembershipReadLeadsToTheBuildingsNextStep) {
    for (const MembershipCase& c : kReads) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " pair " + std::to_string(c.index) + "/" +
                     std::to_string(c.code));
        // The stored pair is the opposite of the read one: the read decides.
        member(c.index == 0 ? 9 : 0, c.code == 0 ? 2 : 0);
        fresh(0);
        http->clearRules();
        answer("guilduserindexcode", Reply::ok(membershipReply(c.index, c.code)));
        GameManager::getInstance()->guildTargetUser = 4000;
        GameManager::getInstance()->guildPendingAction = c.action;
        save.setwhatserverloading(0);
        hub->onGuildInfoBtn();
        GameManager::getInstance()->guildPendingAction = c.action;
        ASSERT_TRUE(stepPast(90));
        EXPECT_EQ(save.getwhatserverloading(), c.next);
        EXPECT_EQ(save.getserverGuildIndex(), c.index);
        EXPECT_EQ(save.getserverGuildCode(), c.code);
        if (c.message != 0) {
            h().step();
            EXPECT_TRUE(showsKind(c.message));
        }
        if (c.next == 72) {
            EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 2000);
        }
        if (c.next == 1002) {
            EXPECT_EQ(GameManager::getInstance()->guildTargetUser, 0);
        }
    }
}

// The tower building reads the membership, then the guild's tower record, and opens the entry
// with the guild's total of two parts: the high part, then the low one in eight digits. A low part
// the server sends outside those digits is held to them (logged) so that the total reads as one.
TEST_F(GuildSceneTick, TheTowersEntryShowsTheGuildsTotalOfTwoPartsAsOneNumber) {
    struct Case {
        const char* low;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"345", "1,200,000,345", false},
        {"99999999", "1,299,999,999", false},
        {"-5", "1,200,000,000", true},
        {"123456789", "1,299,999,999", true},
    };
    GameManager::getInstance()->textTable["globalstr651"]["en"] = "Guild damage %s";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        member(5, 2);
        fresh(0);
        http->clearRules();
        answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)), 1);
        answer("guildmytowerrecord", Reply::ok(std::string(R"([{"rank":4},{"guilddamage1":)") + c.low +
                                                R"(},{"guilddamage2":12},{"mydamage":0},{"guild_tower_count":2},)"
                                                R"({"guild_join_date":0},{"current_servertime":0}])"),
               1);
        h().clearLog();
        tapStreet({1000.f, 250.f});
        ASSERT_TRUE(h().stepUntil([this] { return h().find<GuildDefendTopPopup>(hub) != nullptr; }, 240));
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        GuildDefendTopPopup* entry = h().find<GuildDefendTopPopup>(hub);
        ASSERT_NE(entry->guildDamageLabel, nullptr);
        EXPECT_EQ(entry->guildDamageLabel->getString(), std::string("Guild damage ") + c.shown);
        EXPECT_EQ(h().logContains("guild tower damage: low part"), c.logged);
        entry->removeFromParent();
        h().step();
    }
}

TEST_F(GuildSceneTick, AMembershipReadWithoutThePairStoresNothingAndOffersTheRetry) {
    for (const char* reply : {R"([{"guildindex":0}])", R"([{"guildindex":"x"},{"guildcode":0}])",
                              R"([{"guildindex":3},{"guildcode":9}])", "[]"}) {
        SCOPED_TRACE(reply);
        member(5, 2);
        fresh(0);
        http->clearRules();
        answer("guilduserindexcode", Reply::ok(reply));
        hub->onGuildInfoBtn();
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 2000));
        EXPECT_EQ(save.getserverGuildIndex(), 5);
        EXPECT_EQ(save.getserverGuildCode(), 2);
        EXPECT_EQ(save.getwhatserverloading(), 90);
        EXPECT_EQ(sent("guildrecommend"), 0u);
    }
}

TEST_F(GuildSceneTick, TheWorldGuildGateAndTheWayHomeAfterTheRead) {
    struct Case {
        int action;
        int mode;
        const char* scene;
        int modeAfter;
    };
    for (const Case& c : {Case{3010, 1, "GuildScene", 3}, Case{0, 0, "MainScene", 0}, Case{0, 1, "MainScene", 0}}) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " mode " + std::to_string(c.mode));
        member(5, 2);
        GuildScene* before = fresh(c.mode);
        http->clearRules();
        answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)));
        GameManager::getInstance()->guildPendingAction = c.action;
        save.setwhatserverloading(0);
        if (c.action == 0) {
            hub->buttonMainScene(hub->getBackButton(), GuildScene::TouchEventType::ENDED);
        } else {
            hub->goToWorldGuildScene();
        }
        ASSERT_TRUE(h().stepUntil([&] { return h().scene() != before; }, 240));
        EXPECT_TRUE(runningScene(c.scene));
        EXPECT_EQ(GameManager::getInstance()->lobbyMode, c.modeAfter);
    }
}

TEST_F(GuildSceneTick, TheGuildVersusRoadIntoTheBattle) {
    member(5, 2);
    holdReplies();
    openHub(0);
    GameManager* manager = GameManager::getInstance();

    // Without a stored opponent the check leads to the recommended opponents in the finder.
    manager->guildVsMode = 1;
    complete(137, 1);
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 121);
    EXPECT_EQ(manager->guildPendingAction, 2000);
    complete(121, 1);
    h().step();
    EXPECT_TRUE(opened("GuildSerchPopup"));
    EXPECT_EQ(manager->guildVsMode, 1);

    // With one, its battle contents are fetched, loaded, and the battle of type 2 follows.
    save.setTempVsSangdae(77);
    complete(137, 1);
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 5);
    EXPECT_EQ(save.getsendvalue1(), 7);
    EXPECT_EQ(save.getsendvalue2(), 1);
    EXPECT_EQ(save.getsendvalue3(), 77);
    save.setrecsangdegear(0, 11);
    save.setrecsangdegear(1, 12);
    save.setrecsangdegear(2, 13);
    complete(5, 20000);
    h().step();
    // The overlay is made over the frames after the reply's, the hub standing still.
    ASSERT_TRUE(h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10));
    EXPECT_NE(h().find<LoadingPopup>(hub), nullptr);
    EXPECT_EQ(save.getloadingwhatgear1(), 11);
    EXPECT_EQ(save.getloadingwhatgear3(), 13);
    EXPECT_EQ(manager->endBattleAtStart, 1);
    save.setloadingcnt(1);
    h().step();
    EXPECT_EQ(save.getloadingcnt(), 0);
    // Pushed over the hub after the 0.2 s fade.
    ASSERT_TRUE(h().stepUntil([this] { return h().scene() != hub && h().find<BattleScene>() != nullptr; }, 60));
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2);
}

TEST_F(GuildSceneTick, VersusAnswersAreLeftAloneWithoutTheVersusFlag) {
    openHub(0);
    for (int code : {137, 5}) {
        SCOPED_TRACE(code);
        complete(code, 1);
        h().step();
        EXPECT_EQ(save.getwhatserverloading(), code);
        EXPECT_EQ(h().find<LoadingPopup>(hub), nullptr);
    }
}

TEST_F(GuildSceneTick, VersusRefusalsClearTheFlagAndSayWhy) {
    struct Case {
        int code;
        int answer;
        int message;
    };
    for (const Case& c : {Case{137, 10000, 191}, Case{137, 11000, 192}, Case{137, 3, 194}, Case{5, 10000, 191},
                          Case{5, 11000, 192}, Case{5, 2, 70}}) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer));
        fresh(0);
        GameManager::getInstance()->guildVsMode = 1;
        complete(c.code, c.answer);
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_TRUE(showsKind(c.message));
        if (c.code == 137) {
            EXPECT_EQ(GameManager::getInstance()->guildVsMode, 0);
        }
    }
}

TEST_F(GuildSceneTick, EachRankingAnswerReplacesTheOpenRankingsPopup) {
    struct Case {
        int code;
        int mode;
        int rankingMode;
    };
    for (const Case& c : {Case{125, 0, 3}, Case{126, 0, 4}, Case{165, 3, 1}}) {
        SCOPED_TRACE(c.code);
        fresh(c.mode);
        GameManager::getInstance()->guildVsMode = 1;
        // Held here, so that it can be asked about once the hub has let go of it.
        engine::RefPtr<engine::Node> open(engine::Node::create());
        hub->addChild(open.get(), 99999, GuildScene::kRankingPopupTag);
        complete(c.code, 1);
        h().step();
        EXPECT_EQ(open->getParent(), nullptr);
        EXPECT_EQ(GameManager::getInstance()->guildRankingMode, c.rankingMode);
        EXPECT_TRUE(opened("GuildRankingPopup"));
        EXPECT_EQ(GameManager::getInstance()->guildVsMode, c.code == 165 ? 1 : 0);
    }
}

struct WarCase {
    int code;
    int answer;
    int state;
    int matched;
    int next;            // the request that follows (0: none)
    int message;         // 0: none
    const char* opened;  // the screen named, or ""
};

const WarCase kWar[] = {
    {160, 1, 0, 0, 0, 0, "GuildDollVsPopup"},     {160, 1, 0, 1, 0, 0, "GuildDollMachingPopup"},
    {160, 1, 1, 0, 159, 0, ""},                   {160, 1, 2, 0, 161, 0, ""},
    {160, 1, 3, 0, 0, 210, ""},                   {160, 1, 4, 0, 0, 0, ""},
    {160, 10000, 0, 0, 0, 191, ""},               {160, 11000, 0, 0, 0, 192, ""},
    {160, 7, 0, 0, 0, 194, ""},                   {161, 1, 0, 0, 160, 0, ""},
    {161, 10000, 0, 0, 0, 191, ""},               {161, 11000, 0, 0, 0, 192, ""},
    {161, 7, 0, 0, 0, 194, ""},                   {159, 1, 0, 0, 0, 0, ""},
    {159, 1, 1, 0, 0, 0, "GuildDollResultPopup"}, {159, 10000, 1, 0, 0, 191, ""},
    {159, 11000, 1, 0, 0, 192, ""},               {159, 7, 1, 0, 0, 194, ""},
    {163, 1, 0, 0, 0, 0, "GuildDollVsEndPopup"},  {163, 10000, 0, 0, 0, 191, ""},
    {163, 11000, 0, 0, 0, 193, ""},               {163, 7, 0, 0, 0, 70, ""},
};

TEST_F(GuildSceneTick, TheWorldGuildWarLoop) {
    member(5, 1);
    holdReplies();
    for (const WarCase& c : kWar) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer) + " state " +
                     std::to_string(c.state) + " matched " + std::to_string(c.matched));
        fresh(3);
        h().clearLog();
        if (c.matched) {
            // The matching answered 1: the hub remembers the fresh match for the next state.
            complete(161, 1);
            h().step();
            ASSERT_TRUE(hub->isWorldMatchDone());
        }
        GameManager::getInstance()->worldGuildState = c.state;
        complete(c.code, c.answer);
        h().step();
        EXPECT_EQ(save.getwhatserverloading(), c.next);
        if (c.code == 161 && c.answer == 1) {
            EXPECT_TRUE(hub->isWorldMatchDone());
        }
        h().step();
        if (c.message != 0) {
            EXPECT_TRUE(showsKind(c.message));
        }
        for (const char* screen : {"GuildDollVsPopup", "GuildDollMachingPopup", "GuildDollResultPopup",
                                   "GuildDollVsEndPopup"}) {
            EXPECT_EQ(opened(screen), std::string(screen) == c.opened) << screen;
        }
    }
}

TEST_F(GuildSceneTick, MyGuildsPanelOpensAfterItsCardAndAFirstPlaceMarkReachesTheRankHall) {
    member(5, 1);
    holdReplies();
    openHub(0);
    GameManager* manager = GameManager::getInstance();
    manager->guildCard.ranking = 3;
    manager->guildCard.mark = 4;
    complete(73, 1);
    h().step();
    auto* panel = dynamic_cast<GuildInfoPopup*>(hub->getChildByTag(GuildScene::kGuildInfoTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 99999);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    // Only the first-ranked guild's mark stands on the rank hall.
    panel->updateMarkImg();
    EXPECT_EQ(hub->getFirstGuildMarkSprite(), nullptr);
    manager->guildCard.ranking = 1;
    manager->guildCard.mark = 10;
    panel->updateMarkImg();
    ASSERT_NE(hub->getFirstGuildMarkSprite(), nullptr);
    EXPECT_EQ(hub->getFirstGuildMarkSprite()->getTexture()->getPath(), "GuildScene/mark/mark10.png");
}

TEST_F(GuildSceneTick, TheBannedFlagEndsTheFrameAndLeavesForTheLogo) {
    member(5, 2);
    openHub(0);
    complete(73, 1);
    hub->bannedNoticePending = 1;
    h().step();
    EXPECT_TRUE(showsKind(121));
    // The completion of the same frame is not taken any more.
    EXPECT_EQ(save.getwhatserverloading(), 73);
    EXPECT_FALSE(opened("GuildInfoPopup"));
    h().stepSeconds(2.9f);
    EXPECT_TRUE(runningScene("GuildScene"));
    h().stepSeconds(0.2f);
    h().step(2);
    EXPECT_TRUE(runningScene("LogoScene"));
}

TEST_F(GuildSceneTick, MarkedCompletionsBelongToOtherScreens) {
    struct Case {
        int code;
        int pendingAction;
        int targetUser;
        bool taken;
    };
    for (const Case& c : {Case{1002, 0, 4000, false}, Case{1002, 0, 0, true}, Case{72, 2001, 0, false},
                          Case{72, 2000, 0, true}, Case{121, 2001, 0, false}, Case{121, 2000, 0, true},
                          Case{132, 0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.code) + " action " + std::to_string(c.pendingAction) + " target " +
                     std::to_string(c.targetUser));
        fresh(0);
        GameManager::getInstance()->guildPendingAction = c.pendingAction;
        GameManager::getInstance()->guildTargetUser = c.targetUser;
        complete(c.code, 1);
        h().step();
        EXPECT_EQ(save.getwhatserverloading() == 0, c.taken);
    }
}

TEST_F(GuildSceneTick, TheDailyQuestResetKeepsSlotEighteen) {
    openHub(0);
    for (int quest = 0; quest <= 23; ++quest) {
        save.setquestvalue(quest, 3);
        save.setquesttodayonoff(quest, 1);
    }
    complete(48, 1);
    h().step();
    for (int quest = 0; quest <= 23; ++quest) {
        const bool kept = quest == 18 || quest > 21;
        EXPECT_EQ(save.getquestvalue(quest), kept ? 3 : 0) << quest;
        EXPECT_EQ(save.getquesttodayonoff(quest), kept ? 1 : 0) << quest;
    }
}

TEST_F(GuildSceneTick, TheStripsDriftAndTheCoverFades) {
    openHub(0);
    // 255, 235, ..., 15: gone on the thirteenth frame.
    EXPECT_EQ(hub->getCoverOpacity(), 255);
    h().step(12);
    EXPECT_EQ(hub->getCoverOpacity(), 15);
    h().step(1);
    EXPECT_EQ(hub->getCoverOpacity(), 0);
    // Strip 0 started at 0; every fourth frame takes a point: 13 frames made it -3.
    EXPECT_EQ(hub->getStripX(0), -3);
    // 1289 frames in all (322 points): strip 0 at -322, strip 1 (from 1280) at 958.
    h().step(1276);
    EXPECT_EQ(hub->getStripX(0), -322);
    EXPECT_EQ(hub->getStripX(1), 958);
    // Strip 0 stands at -1279 after frame 5116 and for three frames more; the fourth takes it to
    // -1280, which is placed at 2560 in that same frame.
    h().step(3827);
    EXPECT_EQ(hub->getStripX(0), -1279);
    h().step(3);
    EXPECT_EQ(hub->getStripX(0), -1279);
    h().step(1);
    EXPECT_EQ(hub->getStripX(0), 2560);
}

TEST_F(GuildSceneTick, AConfirmationCodeShowsMessage103InTheSameFrame) {
    for (int code : {0, 1, 3, 5, 6}) {
        SCOPED_TRACE(code);
        fresh(0);
        save.setconformcnt2(code);
        h().step();
        // The banner of the same frame has taken the kind.
        EXPECT_EQ(h().findAllOf<AlarmPopup>(hub).size(), code >= 1 && code <= 5 ? 1u : 0u);
        // Message 103 names the confirmation that was refused: its text is that of 103 + the code.
        h().step();
        if (code >= 1 && code <= 5) {
            EXPECT_TRUE(showsBanner("globalstr" + std::to_string(103 + code)));
        }
    }
}

TEST_F(GuildSceneTick, AGivenUpRequestIsOfferedAgainAndSentWithTheSameBody) {
    member(5, 2);
    openHub(0);
    answer("guilduserindexcode", Reply::failure("down"));
    hub->onGuildRankBtn();
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 2000));
    EXPECT_EQ(save.getwhatserverloading(), 90);
    const std::size_t before = sent("guilduserindexcode");
    http->clearRules();
    http->clearRequests();
    answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)));
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(stepPast(90));
    EXPECT_GE(before, 1u);
    EXPECT_EQ(sent("guilduserindexcode"), 1u);
    EXPECT_EQ(save.getwhatserverloading(), 68);
}

TEST_F(GuildSceneTick, TheBackKeyOverTheReloadPopupOfTheWayHomeKeepsTheHubUntilItsRetry) {
    member(5, 2);
    GuildScene* before = openHub(0);
    answer("guilduserindexcode", Reply::failure("down"));
    hub->buttonMainScene(hub->getBackButton(), GuildScene::TouchEventType::ENDED);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 2000));
    // The key is held for a few frames after the runner went.
    h().step(10);
    h().backKey();
    h().step(120);
    EXPECT_EQ(h().scene(), before);
    EXPECT_NE(h().find<ReloadPopup>(hub), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 90);
    EXPECT_EQ(save.getreloadonoff(), 997);

    // The popup's retry is the way home, and the wait ends with it.
    http->clearRules();
    answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)));
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != before; }, 240));
    EXPECT_TRUE(runningScene("MainScene"));
    EXPECT_NE(save.getwhatserverloading(), 90);
}

// A tap on a house and the back key close together: the hub either stays for the answer of the
// request the tap started, or fades out to the town having started nothing; no wait goes with it.
TEST_F(GuildSceneTick, ATapAndTheBackKeyTwoFramesApartLeaveNoWaitOnTheTown) {
    struct Case {
        const char* name;
        bool tapFirst;
    };
    for (const Case& c : {Case{"the tap, then the back key", true}, Case{"the back key, then the tap", false}}) {
        SCOPED_TRACE(c.name);
        member(5, 2);
        holdReplies();
        GuildScene* before = fresh(0);
        if (c.tapFirst) {
            // The guild house: the membership read, then the settled member's guild.
            tapStreet({650.f, 270.f});
            ASSERT_EQ(save.getwhatserverloading(), 90);
            h().step(2);
            h().backKey();
            h().step(60);
            EXPECT_EQ(h().scene(), before) << "the hub waits for its answer";
            complete(90);
            h().step(3);
            EXPECT_EQ(h().scene(), before);
            EXPECT_EQ(save.getwhatserverloading(), 73);
        } else {
            h().backKey();
            h().step(2);
            tapStreet({650.f, 270.f});
            EXPECT_EQ(save.getwhatserverloading(), 0) << "the fading hub starts nothing";
            ASSERT_TRUE(h().stepUntil([&] { return h().scene() != before; }, 240));
            EXPECT_TRUE(runningScene("MainScene"));
            h().step(30);
            EXPECT_EQ(save.getwhatserverloading(), 0);
        }
    }
}

// My guild's panel after 73: hidden while its frame, card and rows are made on the three frames
// after the one that opened it, then shown whole; the hub's street behind it takes no touch.
class MyGuildsPanelSteps : public GuildSceneTick {
public:
    GuildInfoPopup* openPanel() {
        member(5, 1);
        holdReplies();
        openHub(0);
        GameManager::sGuildSelectInfo& card = GameManager::getInstance()->guildCard;
        card = GameManager::sGuildSelectInfo{};
        card.guildName = "Hearth";
        card.masterName = "Ana";
        for (const char* name : {"Ana", "Bo", "Cy"}) {
            GameManager::sGuildUserInfo row;
            row.userIndex = 100 + static_cast<int>(card.members.size());
            row.level = 7;
            row.userName = name;
            card.members.push_back(row);
        }
        complete(73, 1);
        h().step();
        return dynamic_cast<GuildInfoPopup*>(hub->getChildByTag(GuildScene::kGuildInfoTag));
    }
};

TEST_F(MyGuildsPanelSteps, ItIsShownWholeOnTheFourthFrameAfterItOpens) {
    GuildInfoPopup* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(GameManager::getInstance()->liveGuildInfoPopup, panel);
    struct Frame {
        bool shown;
        std::size_t buttons;  // the button row (the master's five)
        bool help;            // the panel around the buttons
        int rows;             // member rows
    };
    const Frame frames[] = {
        {false, 0, false, 0}, {false, 5, false, 0}, {false, 5, true, 0}, {false, 5, true, 0}, {true, 5, true, 3}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) h().step();
        EXPECT_EQ(panel->isVisible(), frames[i].shown);
        EXPECT_EQ(panel->isBuilt(), frames[i].shown);
        EXPECT_EQ(panel->buttons().size(), frames[i].buttons);
        EXPECT_EQ(h().findByName("guildHelp", panel) != nullptr, frames[i].help);
        const auto rows = h().findAll([](const engine::Node* n) { return n->getName() == "member"; }, panel);
        EXPECT_EQ(static_cast<int>(rows.size()), frames[i].rows);
        EXPECT_EQ(h().showsText("Cy"), frames[i].shown);
    }
    EXPECT_TRUE(h().showsText("Hearth"));
    EXPECT_EQ(panel->nameText()->getString(), "Hearth");
    EXPECT_EQ(panel->masterText()->getString(), "Ana");
}

TEST_F(MyGuildsPanelSteps, ATouchWhileItIsHiddenMakesItWholeAndNeverReachesTheStreet) {
    GuildInfoPopup* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isBuilt());
    http->clearRequests();
    // The guild house stands under the panel at 550..750 x 170..370.
    press({650.f, 270.f});
    EXPECT_TRUE(panel->isBuilt());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->memberRows(), 3);
    EXPECT_EQ(hub->getPressedTag(), -1);
    release({650.f, 270.f});
    h().step(3);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(hub->getChildByTag(GuildScene::kGuildInfoTag), panel);
}

TEST_F(MyGuildsPanelSteps, TheBackKeyWhileItIsHiddenClosesItAsAWholePanel) {
    for (const bool wholeFirst : {true, false}) {
        SCOPED_TRACE(wholeFirst ? "whole" : "hidden");
        // The back key's guard of the case before is down.
        save.setbackbuttoncnt(0);
        GuildInfoPopup* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        if (wholeFirst) panel->finishBuild();
        h().backKey();
        EXPECT_EQ(hub->getChildByTag(GuildScene::kGuildInfoTag), nullptr);
        EXPECT_EQ(GameManager::getInstance()->liveGuildInfoPopup, nullptr);
        h().step();
        EXPECT_TRUE(runningScene("GuildScene"));
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

}  // namespace
