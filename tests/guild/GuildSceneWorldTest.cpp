// The World town's and the world-guild town's entries: the arenas' list, the raid, the tower,
// the hell shortcut that has no request, the rankings, the world-guild card and opponents, and
// the battle's hand-off of a world guild war's end to a new hub.
#include <algorithm>

#include "GuildHubFixture.h"
#include "battle/BattleResultScenes.h"
#include "battle/BattleScene.h"
#include "contents/DragonPopup.h"
#include "contents/HellPopup.h"
#include "engine/director/Director.h"
#include "guild/GuildDefendTopPopup.h"
#include "guild/GuildDollMachingPopup.h"
#include "guild/GuildDollResultPopup.h"
#include "guild/GuildDollVsPopup.h"
#include "ui/ConformPopup.h"
#include "ui/RQMenuItem.h"
#include "net/ReloadPopup.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "support/EffectsPlayed.h"
#include "support/ReloadRetry.h"

namespace {

class GuildSceneWorld : public GuildHubFixture {
public:
    bool pushed(const char* name) const {
        engine::Scene* scene = h().scene();
        return scene && scene != hub && scene->getName() == name;
    }
};

TEST_F(GuildSceneWorld, ARefusedArenaListNeverOpensAnArena) {
    struct Case {
        int code;  // the World list, or this server's
        int mode;
        int answer;
        int arena;
        const char* scene;  // pushed, or nullptr
        int message;
    };
    const Case cases[] = {{127, 1, 10000, 1, nullptr, 191}, {127, 1, 11000, 2, nullptr, 193},
                          {127, 0, 11000, 1, nullptr, 193}, {127, 3, 10000, 2, nullptr, 191},
                          {127, 1, 1, 1, "VsPopup", 0},     {127, 1, 1, 2, "PureVsPopup", 0},
                          {127, 0, 1, 1, "VsPopup", 0},     {127, 0, 0, 1, nullptr, 70},
                          {23, 0, 11000, 2, nullptr, 193},  {23, 0, 10000, 1, nullptr, 191},
                          {23, 3, 0, 2, nullptr, 70},       {23, 0, 1, 2, "PureVsPopup", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " mode " + std::to_string(c.mode) + " answer " +
                     std::to_string(c.answer) + " arena " + std::to_string(c.arena));
        fresh(c.mode);
        holdReplies();
        save.setvspuretouchcnt(c.arena);
        complete(c.code, c.answer);
        h().step(2);
        if (c.scene) {
            // The arena is made over a few frames, then pushed.
            EXPECT_TRUE(h().stepUntil([this, &c] { return pushed(c.scene); }, 10));
            EXPECT_EQ(save.getloadingbackgroundcnt(), c.arena == 1 ? 12 : 11);
            EXPECT_EQ(hub->getCoverOpacity() > 200, true) << "the cover stands until the hub shows again";
            engine::Director::getInstance()->popScene();
            h().step();
        } else {
            EXPECT_EQ(h().scene(), hub);
            EXPECT_EQ(save.getwhatserverloading(), 0);
            EXPECT_TRUE(showsKind(c.message));
        }
    }
}

TEST_F(GuildSceneWorld, TheWorldTownHasAGateIntoTheWorldGuildTown) {
    for (int mode : {0, 3}) {
        openHub(mode);
        EXPECT_EQ(hub->building(GuildScene::kWorldGuildGateTag), nullptr) << mode;
    }
    openHub(1);
    engine::Node* gate = hub->building(GuildScene::kWorldGuildGateTag);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->isVisible());
    // 160 x 160 around (1450, 230): clear of the other five, inside the 1580-wide street.
    const engine::Rect box = gate->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 1370.f);
    EXPECT_FLOAT_EQ(box.origin.y, 150.f);
    for (int tag : {100, 101, 102, 104, 105}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(box.intersectsRect(hub->building(tag)->getBoundingBox()));
    }
    EXPECT_TRUE(h().showsText("globalstr2077"));
    EXPECT_EQ(hub->building(GuildScene::kHellHallTag), nullptr) << "the hell slot stays empty";
}

TEST_F(GuildSceneWorld, TheGateLeadsAGuildIntoTheWorldGuildTownAndItsWarCheck) {
    struct Case {
        int index;
        int code;
        int win;  // the outcome the war's state check reports
        bool enters;
    };
    const Case cases[] = {{5, 2, 0, true}, {5, 1, 1, true}, {5, 2, 2, true}, {0, 0, 1, false}, {5, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " code " + std::to_string(c.code) + " win " +
                     std::to_string(c.win));
        member(c.index, c.code);
        fresh(1);
        answer("guilduserindexcode", Reply::ok(membershipReply(c.index, c.code)), 1);
        answer("wroldguildstatecheck",
               Reply::ok(R"([{"return":1,"win":)" + std::to_string(c.win) + R"(,"point":40,"tiket":3,"nowpoint":90}])"),
               1);
        GuildScene* world = hub;
        scrollTo(-300.f);
        press({1450.f, 230.f});
        // A finger that drifts within the slop still opens the gate.
        moveTo({1470.f, 250.f});
        release({1470.f, 250.f});
        EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 3010);
        ASSERT_TRUE(settle());
        h().step(2);
        if (c.enters) {
            // The world-guild town is made over the frames before it shows.
            h().stepUntil([&] { return h().scene() != world; }, 10);
            ASSERT_NE(h().scene(), world);
            hub = dynamic_cast<GuildScene*>(h().scene());
            ASSERT_NE(hub, nullptr);
            EXPECT_EQ(GameManager::getInstance()->lobbyMode, 3);
            settle();
            h().step();
            EXPECT_EQ(sent("wroldguildstatecheck"), 1u);
            EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 0);
            EXPECT_EQ(h().findAllOf<GuildDollResultPopup>(hub).size(), c.win >= 1 ? 1u : 0u);
        } else {
            EXPECT_EQ(h().scene(), world);
            EXPECT_EQ(GameManager::getInstance()->lobbyMode, 1);
            EXPECT_TRUE(showsKind(136));
            EXPECT_EQ(sent("wroldguildstatecheck"), 0u);
        }
        EXPECT_EQ(sent("guilduserindexcode"), 1u);
    }
}

// The war's result check on the way into the world-guild town, answered with every number a
// flag or without its outcome: the town shows no result that never was, nor silently nothing; the
// check is sent again and gives up into the reload popup, and the player's retry, answered whole,
// shows the lost war's result.
TEST_F(GuildSceneWorld, AWarCheckWithoutItsOutcomeIsSentAgainAndTheRetryShowsTheResult) {
    for (const char* spoiled : {R"([{"return":true,"win":true,"point":true,"tiket":true,"nowpoint":true}])",
                                R"([{"return":1,"point":20,"tiket":0,"nowpoint":20}])"}) {
        SCOPED_TRACE(spoiled);
        member(5, 2);
        fresh(1);
        answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)), 1);
        answer("wroldguildstatecheck", Reply::ok(spoiled), 5);
        answer("wroldguildstatecheck", Reply::ok(R"([{"return":1,"win":2,"point":20,"tiket":0,"nowpoint":20}])"), 1);
        GuildScene* world = hub;
        scrollTo(-300.f);
        press({1450.f, 230.f});
        release({1450.f, 230.f});
        ASSERT_TRUE(h().stepUntil([&] { return h().scene() != world; }, 240));
        hub = dynamic_cast<GuildScene*>(h().scene());
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 59 * 12));
        EXPECT_EQ(sent("wroldguildstatecheck"), 5u);
        EXPECT_EQ(h().find<GuildDollResultPopup>(hub), nullptr);
        save.setreloadonoff(1);  // the player asks for a retry
        settle();
        h().step();
        EXPECT_EQ(sent("wroldguildstatecheck"), 6u);
        EXPECT_NE(h().find<GuildDollResultPopup>(hub), nullptr);
        EXPECT_EQ(GameManager::getInstance()->worldGuildState, 2);
        EXPECT_EQ(GameManager::getInstance()->worldGuildResultPoint, 20);
    }
}

// ----- the world guild war's loop on the world-guild town, against the scripted server -------

// A reply 160 of a matched guild: the opposing doll 5 with an empty name, one ticket left.
const char* const kPaired =
    R"([{"return":1,"state":0,"rank":12,"tiket":1,"name":"Iron Oaks","mark":4,"score":1200,"sdserver":14,)"
    R"("sdrank":3,"sdatt":750,"sddef":450,"sdmark":9,"sddoll":5,"sdname":"Ash Vale","sddollname":"",)"
    R"("sdscore":3400,"sddollhp":1234567}])";

std::string stateReply(int state) {
    return R"([{"return":1,"state":)" + std::to_string(state) + R"(,"rank":9999999,"tiket":3}])";
}

class WorldWarLoop : public GuildSceneWorld {
public:
    // The world-guild town of a guild's master, its set-up requests done.
    void enterTown() {
        member(5, 1);
        fresh(3);
        settle();
        http->clearRequests();
    }
    // The versus house stands at 1050..1250 x 100..300 of the street.
    void pressVersusHouse() {
        scrollTo(-600.f);
        tapStreet({1150.f, 200.f});
        settle();
        h().step();
    }
    // The war's pages the hub asked for, in order.
    std::vector<std::string> warPages() const {
        std::vector<std::string> out;
        for (const auto& request : http->requests()) {
            const std::string::size_type slash = request.url.rfind('/');
            const std::string name = request.url.substr(slash + 1, request.url.size() - slash - 5);
            if (name.rfind("wroldguild", 0) == 0) out.push_back(name);
        }
        return out;
    }
    RQMenuItem* attackButton() const {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(h().find<GuildDollVsPopup>()))
            if (item->getTag() == GuildDollVsPopup::kAttackTag) return item;
        return nullptr;
    }
};

TEST_F(WorldWarLoop, AnUnmatchedGuildIsMatchedShownItsRivalAndThenTheVersusScreen) {
    enterTown();
    answer("wroldguildvs", Reply::ok(stateReply(2)), 1);
    answer("wroldguildvs", Reply::ok(kPaired));
    answer("wroldguildmatching", Reply::ok(R"([{"return":1}])"));
    pressVersusHouse();
    const std::vector<std::string> pages = {"wroldguildvs", "wroldguildmatching", "wroldguildvs"};
    EXPECT_EQ(warPages(), pages);
    EXPECT_EQ(GameManager::getInstance()->guildVsMode, 1);
    auto* matching = h().find<GuildDollMachingPopup>(hub);
    ASSERT_NE(matching, nullptr);
    // Made hidden over the frames after it opens, shown whole.
    ASSERT_TRUE(h().stepUntil([matching] { return matching->isBuilt(); }, 5));
    EXPECT_TRUE(matching->isVisible());
    h().step();
    EXPECT_TRUE(h().showsText("Ash Vale"));
    EXPECT_EQ(h().find<GuildDollVsPopup>(hub), nullptr);

    // Its close opens the versus screen on the hub, with the doll named by the screen.
    auto buttons = h().findAllOf<RQMenuItem>(matching);
    ASSERT_EQ(buttons.size(), 1u);
    tap(buttons.front());
    h().step();
    EXPECT_EQ(h().find<GuildDollMachingPopup>(hub), nullptr);
    ASSERT_NE(h().find<GuildDollVsPopup>(hub), nullptr);
    EXPECT_TRUE(h().showsText("1,234,567"));
    EXPECT_EQ(GameManager::getInstance()->worldGuildOpponentDollName, "Guardian");
}

TEST_F(WorldWarLoop, EachAnswerOfTheVersusHouseLeadsOnAsTheWarStands) {
    struct Case {
        const char* label;
        std::vector<std::string> vs;  // the replies of 160, in order
        std::string matching;         // the reply of 161
        std::vector<std::string> pages;
        int message;
        bool versus;
        bool result;
    };
    const std::string check = R"([{"return":1,"win":2,"point":20,"tiket":0,"nowpoint":20}])";
    const Case cases[] = {
        {"matched at once", {kPaired}, "", {"wroldguildvs"}, 0, true, false},
        {"a result waits", {stateReply(1)}, "", {"wroldguildvs", "wroldguildstatecheck"}, 0, false, true},
        {"the war is closed", {stateReply(3)}, "", {"wroldguildvs"}, 210, false, false},
        {"an unknown state", {stateReply(4)}, "", {"wroldguildvs"}, 0, false, false},
        {"160 refused", {R"([{"return":10000}])"}, "", {"wroldguildvs"}, 191, false, false},
        {"160 not open", {R"([{"return":11000}])"}, "", {"wroldguildvs"}, 192, false, false},
        {"160 failed otherwise", {R"([{"return":7}])"}, "", {"wroldguildvs"}, 194, false, false},
        {"161 refused", {stateReply(2)}, R"([{"return":10000}])", {"wroldguildvs", "wroldguildmatching"}, 191, false,
         false},
        {"161 not open", {stateReply(2)}, R"([{"return":11000}])", {"wroldguildvs", "wroldguildmatching"}, 192, false,
         false},
        {"161 failed otherwise", {stateReply(2)}, R"([{"return":3}])", {"wroldguildvs", "wroldguildmatching"}, 194,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        enterTown();
        http->clearRules();
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        for (const std::string& reply : c.vs) answer("wroldguildvs", Reply::ok(reply), 1);
        if (!c.matching.empty()) answer("wroldguildmatching", Reply::ok(c.matching));
        answer("wroldguildstatecheck", Reply::ok(check));
        pressVersusHouse();
        EXPECT_EQ(warPages(), c.pages);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(c.message == 0 || showsKind(c.message), true);
        EXPECT_EQ(h().find<GuildDollVsPopup>(hub) != nullptr, c.versus);
        EXPECT_EQ(h().find<GuildDollResultPopup>(hub) != nullptr, c.result);
        EXPECT_EQ(h().find<GuildDollMachingPopup>(hub), nullptr);
    }
}

// The state read's answer puts the war check up in the same tick: the check's runner alone serves
// its failures (the state read's runner leaves it), so the check is sent five times, the reload
// popup shows, and its retry sends the check again with its first key.
TEST_F(WorldWarLoop, AWarCheckThatKeepsFailingAfterTheStateReadEndsInTheReloadPopupAndItsRetry) {
    enterTown();
    answer("wroldguildvs", Reply::ok(stateReply(1)), 1);
    answer("wroldguildstatecheck", Reply::failure(), 5);
    answer("wroldguildstatecheck", Reply::ok(R"([{"return":1,"win":2,"point":20,"tiket":0,"nowpoint":20}])"));
    h().clearLog();
    pressVersusHouse();
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 1000));
    EXPECT_EQ(save.getwhatserverloading(), 159);
    EXPECT_EQ(save.getreloadonoff(), 997);
    const std::vector<std::string> sentBefore = {"wroldguildvs", "wroldguildstatecheck", "wroldguildstatecheck",
                                                 "wroldguildstatecheck", "wroldguildstatecheck",
                                                 "wroldguildstatecheck"};
    EXPECT_EQ(warPages(), sentBefore);
    EXPECT_FALSE(h().logContains("the failure of a request whose wait is over"));
    EXPECT_EQ(h().findAllOf<ServerLoadingPopup>(hub).size(), 0u);
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(settle());
    const auto checks = http->requestsTo(page("wroldguildstatecheck"));
    ASSERT_EQ(checks.size(), 6u);
    const auto keyOf = [](const engine::HttpExchange& request) {
        for (const std::string& line : request.headers)
            if (line.rfind("Idempotency-Key: ", 0) == 0) return line.substr(17);
        return std::string();
    };
    EXPECT_FALSE(keyOf(checks.front()).empty());
    for (const auto& check : checks) EXPECT_EQ(keyOf(check), keyOf(checks.front()));
    EXPECT_EQ(h().find<ReloadPopup>(hub), nullptr);
    EXPECT_NE(h().find<GuildDollResultPopup>(hub), nullptr);
    EXPECT_FALSE(h().logContains("has no dispatch branch"));
}

TEST_F(WorldWarLoop, AnAcceptedAttackReplacesTheTownWithTheDollBattle) {
    enterTown();
    answer("wroldguildvs", Reply::ok(kPaired));
    answer("wroldguildstart", Reply::ok(R"([{"return":1}])"));
    pressVersusHouse();
    ASSERT_NE(attackButton(), nullptr);
    tap(attackButton());
    ASSERT_NE(h().find<ConformPopup>(), nullptr);
    // The confirmation's yes: x 660..880, y 120..233 of the design.
    h().touch(770.f, 176.f);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<BattleScene>() != nullptr; }, 120));
    EXPECT_NE(h().scene(), hub);
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_GUILDDOLL);
    const auto starts = http->requestsTo(page("wroldguildstart"));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts.front().body.find("guild_index=5") != std::string::npos, true);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, nullptr) << "the town went with the scene";
}

TEST_F(GuildSceneWorld, TheRaidAndTheTowerOfTheWorldTown) {
    struct Case {
        int code;
        int answer;
        bool dragon;
        bool tower;
        int message;
    };
    const Case cases[] = {{144, 1, true, false, 0},       {144, 10000, false, false, 191},
                          {144, 11000, false, false, 193}, {144, 4, false, false, 70},
                          {138, 1, false, true, 0},        {138, 3, false, true, 0},
                          {138, 10000, false, false, 191}, {138, 11000, false, false, 193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer));
        fresh(1);
        holdReplies();
        h().clearLog();
        complete(c.code, c.answer);
        h().step(2);
        // The tower's entry is made over a few frames while the town stands still.
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(h().find<DragonPopup>(hub) != nullptr, c.dragon);
        EXPECT_EQ(h().find<GuildDefendTopPopup>(hub) != nullptr, c.tower);
        if (c.message) {
            EXPECT_TRUE(showsKind(c.message));
        }
    }
}

TEST_F(GuildSceneWorld, TheHellShortcutEndsItsWaitThroughTheReloadRoad) {
    openHub(1);
    hub->showHell();
    EXPECT_EQ(save.getwhatrankcnt(), 5);
    EXPECT_EQ(save.getwhatserverloading(), 133);
    // No request answers 133: the runner gives up and the reload popup offers the way on.
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>(hub) != nullptr; }, 3000));
    // A completion of 133 (a later runner's) opens the hell hub for kind 5 and the raid for 4.
    struct Case {
        int kind;
        std::size_t hells;
        std::size_t raids;
    };
    for (const Case& c : {Case{5, 1, 0}, Case{4, 1, 1}, Case{3, 1, 1}}) {
        SCOPED_TRACE(c.kind);
        save.setwhatrankcnt(c.kind);
        complete(133, 1);
        h().step();
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(h().findAllOf<HellPopup>(hub).size(), c.hells);
        EXPECT_EQ(h().findAllOf<DragonPopup>(hub).size(), c.raids);
    }
}

TEST_F(GuildSceneWorld, TheWorldRankingListOpensOnlyWhenTheHubAskedForIt) {
    openHub(1);
    holdReplies();
    complete(132, 1);
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 132) << "another screen's cross-server ranking";
    ServerWait::clear();
    tap(h().findAll([](const engine::Node* n) { return n->getTag() == 5 && dynamic_cast<const engine::ui::Button*>(n); },
                    hub)
            .front());
    ASSERT_EQ(save.getwhatserverloading(), 132);
    complete(132, 1);
    h().step();
    EXPECT_NE(h().find<AllRankingPopup>(hub), nullptr);
    EXPECT_FALSE(hub->isWorldRankRequested());
}

TEST_F(GuildSceneWorld, TheWorldGuildTownsCardAndOpponents) {
    member(5, 1);
    holdReplies();
    struct Case {
        int code;
        int answer;
        int next;
        const char* named;
        int message;
    };
    const Case cases[] = {{73, 1, 153, nullptr, 0},         {153, 1, 0, "GuildInfoPopup", 0},
                          {153, 10000, 0, nullptr, 191},    {153, 2, 0, nullptr, 70},
                          {150, 1, 0, "WorldGuildRecommentList", 0}, {150, 11000, 0, nullptr, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " answers " + std::to_string(c.answer));
        fresh(3);
        h().clearLog();
        GameManager::getInstance()->guildVsMode = 1;
        complete(c.code, c.answer);
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), c.next);
        if (c.named) {
            EXPECT_TRUE(opened(c.named));
        }
        if (c.message) {
            EXPECT_TRUE(showsKind(c.message));
        }
        if (c.code == 150) {
            EXPECT_EQ(GameManager::getInstance()->guildVsMode, c.answer == 11000 ? 0 : 1);
        }
    }
}

TEST_F(GuildSceneWorld, TheShopOfTheWorldGuildTownOpensAtOnce) {
    member(5, 2);
    openHub(3);
    h().clearLog();
    // The shop stands at 1400..1700 x 155..405 in the world-guild town.
    scrollTo(-800.f);
    tapStreet({1550.f, 280.f});
    EXPECT_EQ(save.getwhatserverloading(), 0);
    h().step();
    EXPECT_TRUE(opened("GuildShopScene"));
}

TEST_F(GuildSceneWorld, TheBattlesWarEndIsSentOnceByTheNewHubWithTheBattlesOutcome) {
    struct Case {
        int outcome;  // gameovercnt as the doll battle left it: 1 won, 2 lost
        const char* sound;
    };
    for (const Case& c : {Case{1, "Sound/win.mp3"}, Case{2, "Sound/lose.mp3"}}) {
        SCOPED_TRACE(c.outcome);
        member(5, 1);
        openWindow();
        http->clearRules();
        http->clearRequests();
        answer("wroldguildend", Reply::ok(R"([{"return":1,"point":30,"mypoint":90,"vstime":37}])"));
        // As the battle and its controls leave it: the damage, the outcome and the seconds left,
        // the war's end waiting, the world-guild town chosen.
        GameManager* manager = GameManager::getInstance();
        manager->worldGuildOpponentDollHp = 5000000000LL;
        manager->worldGuildState = 37;
        save.setgameovercnt(c.outcome);
        manager->lobbyMode = 3;
        save.setwhatserverloading(163);
        save.setfullloadingcnt(1);
        save.setnowloadingcnt(0);
        engine::Director::getInstance()->replaceScene(BattleResultScenes::createGuildScene());
        ASSERT_TRUE(h().stepUntil([this] { return dynamic_cast<GuildScene*>(h().scene()) != nullptr; }, 10));
        hub = dynamic_cast<GuildScene*>(h().scene());
        EXPECT_EQ(manager->lobbyMode, 3);
        ASSERT_TRUE(settle());
        const auto ends = http->requestsTo(page("wroldguildend"));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NE(ends.front().body.find("damage=5000000000&win=" + std::to_string(c.outcome) + "&vstime=37&guild_index=5"),
                  std::string::npos)
            << ends.front().body;
        EXPECT_TRUE(opened("GuildDollVsEndPopup"));
        const std::vector<std::string> played = effectsPlayed();
        EXPECT_NE(std::find(played.begin(), played.end(), c.sound), played.end());
    }
}

}  // namespace
