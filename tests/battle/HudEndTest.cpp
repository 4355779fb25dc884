// The hand-off of a battle's end: each FIGHT_END code becomes its requests to the game server
// (scripted here) and its result scene; refusals, re-sends, the given-up runner and the guild
// doll's hand-over to the guild hub.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include <json/json.h>

#include "HudTestFixture.h"
#include "guild/GuildScene.h"
#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "contents/CaveEndScene.h"
#include "contents/IllusionEndScene.h"
#include "engine/base/Clock.h"
#include "engine/config/DeploymentSettings.h"
#include "lobby/MainScene.h"
#include "net/IdempotencyKey.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "support/IdempotencyKeyOf.h"
#include "support/ReloadRetry.h"

using namespace hud_test;

namespace {

constexpr const char* kAccepted = R"([{"return":1}])";
constexpr const char* kStageCards = R"([{"return":1,"whatcode0":2},{"givevalue0":50},{"whatgearcode0":0}])";

class HudEnd : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        freshServer();
    }

    // A server that has seen nothing yet and accepts everything unless told otherwise.
    void freshServer() {
        http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
        engine::HttpClient::getInstance().setTransport(http);
    }
    void acceptTheRest() {
        // A stage's result always names its first card.
        for (const char* result : {"/gameover.php", "/gameover2.php", "/gameover3.php"}) {
            http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + result, Reply::ok(kStageCards));
        }
        // The tower's, the raid's and the guild tower's ends name what their results show.
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/dungeonend5.php",
                 Reply::ok(R"([{"return":1,"best_stage":12,"now_stage":13,"result_ticket":20}])"));
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/dragonraidend3.php",
                 Reply::ok(R"([{"return":1,"realbox":1},{"realcode0":7},{"realrank":4},{"raidstage":1,"gold":500}])"));
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/guildtowerend2.php",
                 Reply::ok(R"([{"realbox":1},{"realcode0":7},{"guildrank":2},{"guilddamage1":1234},{"guilddamage2":0},{"guild_tower_count":1}])"));
        // The membership read after a tower battle answers the pair it reads.
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/guilduserindexcode.php",
                 Reply::ok(R"([{"guildindex":5},{"guildcode":2},{},{"guild_level":1},[]])"));
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok(kAccepted));
    }

    // The HUD of a battle that has just ended with a code.
    SkillButtonPopup* ended(BATTLE_TYPE type, int lobbyMode, int fight, int outcome) {
        gm()->lobbyMode = lobbyMode;
        SkillButtonPopup* hud = hudAlone(type);
        savedata.setgameovercnt(outcome);
        savedata.setwhatfightcnt(fight);
        return hud;
    }

    bool sceneBecomes(const std::string& name, int limit = 300) {
        return harness->stepUntil([&] { return sceneName() == name; }, limit);
    }
    // The scene named is the one running: the result scene itself, or the town that a result
    // not in the game yet leads to, with its opener's line in the log.
    ::testing::AssertionResult opened(const std::string& name) const {
        engine::Scene* scene = harness->scene();
        if (name == "GameOverScene" && dynamic_cast<GameOverScene*>(scene)) return ::testing::AssertionSuccess();
        if (name == "DraHellVsPureEndScene" && dynamic_cast<DraHellVsPureEndScene*>(scene))
            return ::testing::AssertionSuccess();
        if (name == "MirrorLoseEndScene" && dynamic_cast<MirrorLoseEndScene*>(scene))
            return ::testing::AssertionSuccess();
        if (name == "CaveEndScene" && dynamic_cast<CaveEndScene*>(scene)) return ::testing::AssertionSuccess();
        if (name == "IllusionEndScene" && dynamic_cast<IllusionEndScene*>(scene)) return ::testing::AssertionSuccess();
        if (name == "GuildScene" && dynamic_cast<GuildScene*>(scene)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " is not the running scene";
    }
    bool endsIn(const std::string& result, int limit = 300) { return sceneBecomes(result, limit); }
    // The pages the end posted: all of them before a result scene; before the guild hub, the
    // first ones (the hub then asks what it asks on its arrival).
    std::vector<std::string> endPages(const std::string& result, std::size_t count) const {
        std::vector<std::string> posted = pagesPosted();
        if (result == "GuildScene" && posted.size() > count) posted.resize(count);
        return posted;
    }
    // The battle (the HUD's scene) stays up.
    bool battleStays() const { return harness->find<SkillButtonPopup>() != nullptr && sceneName().empty(); }

    std::vector<engine::HttpExchange> sentTo(const std::string& path) const {
        std::vector<engine::HttpExchange> out;
        for (const engine::HttpExchange& exchange : http->requests()) {
            if (exchange.url == page(path)) out.push_back(exchange);
        }
        return out;
    }
    // The app closed (under a reload popup, say) and started again: a new session with its login
    // stamp, then the title's full load, the frames given. Answers the count of the requests sent
    // before the load.
    std::size_t theNextStart(int stamp, int frames) {
        harness->run(engine::Scene::create());
        harness->step(2);
        reopen();
        ServerWait::clear();
        gm()->loginStamp = stamp;
        const std::size_t before = http->requests().size();
        ServerWait::start(1, 7);
        harness->scene()->addChild(ServerLoadingPopup::create(), 100000);
        harness->step(frames);
        return before;
    }
    // A stage's report whose every sending is lost: the battle waits under the reload popup.
    ::testing::AssertionResult aStageReportLost() {
        answer("gameover", Reply::failure(), 5);
        acceptTheRest();
        ended(BATTLE_TYPE_STAGE, 0, 999, 1);
        if (!harness->stepUntil([&] { return harness->find<ReloadPopup>() != nullptr; }, 60 * 20)) {
            return ::testing::AssertionFailure() << "no reload popup";
        }
        if (sentTo("gameover").size() != 5u) return ::testing::AssertionFailure() << "not five sendings";
        return ::testing::AssertionSuccess();
    }
};

using Pages = std::vector<std::string>;

struct EndCase {
    const char* name;
    BATTLE_TYPE type;
    int lobbyMode;
    int fight;
    int outcome;  // gameovercnt
    Pages pages;
    const char* scene;
    int worldKind;  // whatrankcnt for the World end, 0 when not sent
};

class EndRoad : public HudEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndRoad, EachEndRunsItsRequestsAndOpensItsScene) {
    const EndCase& c = GetParam();
    acceptTheRest();
    savedata.setwhatrankcnt(0);
    ended(c.type, c.lobbyMode, c.fight, c.outcome);
    ASSERT_TRUE(endsIn(c.scene)) << "scene: " << sceneName();
    EXPECT_TRUE(opened(c.scene));
    EXPECT_EQ(endPages(c.scene, c.pages.size()), c.pages);
    if (c.worldKind != 0) {
        EXPECT_EQ(savedata.getwhatrankcnt(), c.worldKind);
    }
    EXPECT_EQ(savedata.getwhatserverloading(), 0) << "the wait is cleared";
    EXPECT_EQ(savedata.getfullloadingcnt(), 0);
    // Nothing more is sent, however long the end screen stands; the guild hub sends its own
    // requests, but none of the end's again.
    harness->step(300);
    if (std::string(c.scene) != "GuildScene") {
        EXPECT_EQ(pagesPosted(), c.pages);
    } else {
        const Pages later = pagesPosted();
        for (const std::string& p : c.pages) {
            EXPECT_EQ(std::count(later.begin(), later.end(), p), std::count(c.pages.begin(), c.pages.end(), p)) << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EndRoad,
    ::testing::Values(
        EndCase{"StageWon", BATTLE_TYPE_STAGE, 0, 999, 1, {"ticketuse3", "gameover"}, "GameOverScene", 0},
        EndCase{"StageLost", BATTLE_TYPE_STAGE, 0, 999, 2, {"ticketuse3"}, "GameOverScene", 0},
        EndCase{"CaveWon", BATTLE_TYPE_CAVE, 0, 1000, 1, {"ticketuse3", "caveend"}, "CaveEndScene", 0},
        EndCase{"CaveLost", BATTLE_TYPE_CAVE, 0, 1000, 2, {"ticketuse3"}, "CaveEndScene", 0},
        EndCase{"ArenaWon", BATTLE_TYPE_ARENA, 0, 1001, 1, {"ticketuse3", "drahellvspureend3"},
                "DraHellVsPureEndScene", 0},
        EndCase{"PureArenaLost", BATTLE_TYPE_PUREARENA, 0, 1001, 2, {"ticketuse3", "drahellvspureend3"},
                "DraHellVsPureEndScene", 0},
        EndCase{"Hell", BATTLE_TYPE_HELL, 0, 1001, 1, {"ticketuse3", "drahellvspureend3"}, "DraHellVsPureEndScene",
                0},
        EndCase{"DragonRaid", BATTLE_TYPE_DRAGONRAID, 0, 1006, 1, {"ticketuse3", "dragonraidend3"},
                "DraHellVsPureEndScene", 0},
        EndCase{"MirrorWon", BATTLE_TYPE_MIRROR, 0, 1002, 1, {"ticketuse3", "mirrorend"}, "MirrorLoseEndScene", 0},
        EndCase{"MirrorLost", BATTLE_TYPE_MIRROR, 0, 1002, 2, {"ticketuse3"}, "MirrorLoseEndScene", 0},
        EndCase{"Illusion", BATTLE_TYPE_ILLUSION, 0, 1003, 1, {"illusion_end2"}, "IllusionEndScene", 0},
        EndCase{"GuildTower", BATTLE_TYPE_TOWERDEFENCE, 0, 1005, 1, {"guildtowerend2", "guilduserindexcode"},
                "DraHellVsPureEndScene", 0},
        EndCase{"GuildVersus", BATTLE_TYPE_GUILDVS, 0, 1008, 2, {"guildvsend5"}, "DraHellVsPureEndScene", 0},
        EndCase{"InfiniteTower", BATTLE_TYPE_INFINITETOWER, 0, 1007, 1, {"dungeonend5"}, "GameOverScene", 0},
        // The cross-server town: the World end alone.
        EndCase{"WorldArena", BATTLE_TYPE_ARENA, 1, 1001, 1, {"worldvsend2"}, "DraHellVsPureEndScene", 1},
        EndCase{"WorldPureArena", BATTLE_TYPE_PUREARENA, 1, 1001, 2, {"worldvsend2"}, "DraHellVsPureEndScene", 2},
        EndCase{"WorldTower", BATTLE_TYPE_TOWERDEFENCE, 1, 1005, 1, {"worldvsend2"}, "DraHellVsPureEndScene", 3},
        EndCase{"WorldRaid", BATTLE_TYPE_DRAGONRAID, 1, 1006, 1, {"worldvsend2"}, "DraHellVsPureEndScene", 4},
        // Mirror and hell have no World end: there they go the way they go anywhere.
        EndCase{"WorldMirrorWon", BATTLE_TYPE_MIRROR, 1, 1002, 1, {"ticketuse3", "mirrorend"}, "MirrorLoseEndScene",
                0},
        EndCase{"WorldMirrorLost", BATTLE_TYPE_MIRROR, 1, 1002, 2, {"ticketuse3"}, "MirrorLoseEndScene", 0},
        EndCase{"WorldHell", BATTLE_TYPE_HELL, 1, 1001, 1, {"ticketuse3", "drahellvspureend3"},
                "DraHellVsPureEndScene", 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(HudEnd, ALostCaveEndsTheRepeatBeforeItsScene) {
    acceptTheRest();
    savedata.setautoreonoff(1);
    ended(BATTLE_TYPE_CAVE, 0, 1000, 2);
    ASSERT_TRUE(endsIn("CaveEndScene"));
    EXPECT_EQ(savedata.getautoreonoff(), 0);
}

TEST_F(HudEnd, TheTicketSpendsTheContentNamedByTheEntryScreen) {
    acceptTheRest();
    savedata.setsendvalue1(4);
    ended(BATTLE_TYPE_MIRROR, 0, 1002, 1);
    ASSERT_TRUE(sceneBecomes("MirrorLoseEndScene"));
    ASSERT_FALSE(http->requests().empty());
    EXPECT_NE(http->requests().front().body.find("code=4"), std::string::npos);
}

TEST_F(HudEnd, TheStageResultCarriesTheBoxesPickedUp) {
    acceptTheRest();
    savedata.setrealtempvalue8(3);
    savedata.setrealtempvalue9(7);
    ended(BATTLE_TYPE_STAGE, 0, 999, 1);
    savedata.setboxeatcnt(4);
    ASSERT_TRUE(sceneBecomes("GameOverScene"));
    const Pages pages = pagesPosted();
    ASSERT_EQ(pages.size(), 2u);
    const std::string& body = http->requests()[1].body;
    EXPECT_NE(body.find("boxvalue=4"), std::string::npos) << body;
}

TEST_F(HudEnd, AGuildDollBattleHandsItsEndToTheGuildHub) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_GUILDDOLL);
    hud->SettingTimer(90);
    harness->step(59 * 12);
    savedata.setgameovercnt(1);
    savedata.setwhatfightcnt(1010);
    harness->step();
    // The hub is made over the frames after the end.
    harness->stepUntil([this] { return static_cast<bool>(opened("GuildScene")); }, 10);
    EXPECT_TRUE(opened("GuildScene"));
    EXPECT_EQ(gm()->lobbyMode, 3);
    // The request waits for the hub, whose scene entry adds the one spinner that sends it.
    EXPECT_EQ(savedata.getwhatserverloading(), 163);
    EXPECT_EQ(savedata.getfullloadingcnt(), 1);
    EXPECT_LE(harness->findAllOf<ServerLoadingPopup>().size(), 1u);
    EXPECT_EQ(gm()->worldGuildState, 78) << "the seconds left on the clock";
}

// ---- Refusals: a message, and the battle stays.

struct RefusalCase {
    const char* name;
    BATTLE_TYPE type;
    int lobbyMode;
    int fight;
    const char* refusingPage;
    const char* reply;
    int alarm;
    Pages pages;
};

class EndRefusal : public HudEnd, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EndRefusal, ARefusalShowsItsMessageAndTheBattleStays) {
    const RefusalCase& c = GetParam();
    answer(c.refusingPage, Reply::ok(c.reply));
    acceptTheRest();
    ended(c.type, c.lobbyMode, c.fight, 1);
    ASSERT_TRUE(harness->stepUntil([&] { return alarmsShowing(c.alarm) == 1; }, 120));
    harness->step(200);
    EXPECT_TRUE(battleStays());
    EXPECT_EQ(pagesPosted(), c.pages);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, EndRefusal,
    ::testing::Values(
        RefusalCase{"TicketRefused", BATTLE_TYPE_STAGE, 0, 999, "ticketuse3", R"([{"return":10000}])", 191,
                    {"ticketuse3"}},
        RefusalCase{"RecordRefused", BATTLE_TYPE_HELL, 0, 1001, "drahellvspureend3", R"([{"return":10000}])", 191,
                    {"ticketuse3", "drahellvspureend3"}},
        RefusalCase{"RaidRefused", BATTLE_TYPE_DRAGONRAID, 0, 1006, "dragonraidend3", R"([{"return":10000}])", 191,
                    {"ticketuse3", "dragonraidend3"}},
        RefusalCase{"WorldRefused", BATTLE_TYPE_ARENA, 1, 1001, "worldvsend2", R"([{"return":10000}])", 191,
                    {"worldvsend2"}},
        RefusalCase{"WorldSeasonOver", BATTLE_TYPE_DRAGONRAID, 1, 1006, "worldvsend2", R"([{"return":2}])", 44,
                    {"worldvsend2"}},
        RefusalCase{"TowerClosed", BATTLE_TYPE_INFINITETOWER, 0, 1007, "dungeonend5", R"([{"return":0}])", 70,
                    {"dungeonend5"}},
        RefusalCase{"TowerMovedOn", BATTLE_TYPE_INFINITETOWER, 0, 1007, "dungeonend5", R"([{"return":2}])", 121,
                    {"dungeonend5"}},
        RefusalCase{"TowerRefused", BATTLE_TYPE_INFINITETOWER, 0, 1007, "dungeonend5", R"([{"return":10000}])", 191,
                    {"dungeonend5"}},
        RefusalCase{"TowerOther", BATTLE_TYPE_INFINITETOWER, 0, 1007, "dungeonend5", R"([{"return":7}])", 67,
                    {"dungeonend5"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- Failures: the runner re-sends; when it gives up, the reload popup, then the same code again.

TEST_F(HudEnd, AGivenUpRequestIsPutThroughAgainFromTheReloadPopup) {
    answer("ticketuse3", Reply::failure(), 5);
    acceptTheRest();
    ended(BATTLE_TYPE_MIRROR, 0, 1002, 1);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->find<ReloadPopup>() != nullptr; }, 60 * 20));
    ReloadPopup* reload = harness->find<ReloadPopup>();
    EXPECT_EQ(reload->popupType(), 0);
    EXPECT_EQ(reload->getLocalZOrder(), 99999);
    EXPECT_EQ(savedata.getreloadonoff(), 997);
    EXPECT_EQ(savedata.getwhatserverloading(), 98) << "the code stays";
    const std::size_t sent = http->requestsTo(page("ticketuse3")).size();
    EXPECT_EQ(sent, 5u) << "the first sending and four re-sends";
    harness->step(120);
    EXPECT_TRUE(battleStays());

    // The player asks for another try: the same code goes out and the end goes on as if the
    // first attempt had been answered.
    engine::Sprite* retry = reload->rightButton();
    const engine::Rect box = retry->getBoundingBox();
    harness->touch(retry->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    EXPECT_EQ(harness->find<ReloadPopup>(), nullptr);
    ASSERT_TRUE(sceneBecomes("MirrorLoseEndScene"));
    EXPECT_EQ(http->requestsTo(page("ticketuse3")).size(), 6u);
    EXPECT_EQ(http->requestsTo(page("mirrorend")).size(), 1u);
}

TEST_F(HudEnd, AFailedReplyIsResentByTheRunner) {
    answer("dungeonend5", Reply::failure(), 1);
    acceptTheRest();
    ended(BATTLE_TYPE_INFINITETOWER, 0, 1007, 1);
    ASSERT_TRUE(sceneBecomes("GameOverScene", 60 * 5));
    EXPECT_EQ(http->requestsTo(page("dungeonend5")).size(), 2u);
    EXPECT_TRUE(harness->findAllOf<ReloadPopup>().empty());
}

TEST_F(HudEnd, TheEndWaitsForItsReply) {
    answer("ticketuse3", Reply::ok(kAccepted).after(30));
    acceptTheRest();
    ended(BATTLE_TYPE_CAVE, 0, 1000, 1);
    harness->step(20);
    EXPECT_EQ(pagesPosted(), Pages{"ticketuse3"});
    EXPECT_NE(harness->find<ServerLoadingPopup>(), nullptr);
    EXPECT_TRUE(battleStays());
    ASSERT_TRUE(endsIn("CaveEndScene"));
    EXPECT_EQ(endPages("CaveEndScene", 2), (Pages{"ticketuse3", "caveend"}));
}

// ---- A report the server never answers: kept, re-sent, and sent again at the next start.

struct KeptCase {
    const char* name;
    BATTLE_TYPE type;
    int lobbyMode;
    int fight;
    int outcome;
    const char* report;
};

class EndKept : public HudEnd, public ::testing::WithParamInterface<KeptCase> {
protected:
    static std::string keyOf(const engine::HttpExchange& request) { return idempotencyKeyOf(request); }
};

// Every report of a battle's end, its connection down each time: the battle stays under the
// reload popup (no result shown from nothing), every sending goes with the first body and key,
// and the device keeps the report. Started again, it sends the report, with that key and this
// session's login stamp, before the title's full load, and lets it go once answered.
TEST_P(EndKept, AReportNeverAnsweredWaitsUnderTheReloadPopupAndGoesOutAgainAtTheNextStart) {
    const KeptCase& c = GetParam();
    answer(c.report, Reply::failure(), 5);
    acceptTheRest();
    gm()->loginStamp = 4711;
    ended(c.type, c.lobbyMode, c.fight, c.outcome);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->find<ReloadPopup>() != nullptr; }, 60 * 20))
        << "scene " << sceneName();
    harness->step(300);
    EXPECT_TRUE(battleStays()) << "a result opened without its report's answer: " << sceneName();
    EXPECT_EQ(harness->findAllOf<ReloadPopup>().size(), 1u);
    EXPECT_FALSE(harness->logContains("whose wait is over"));
    const auto sent = sentTo(c.report);
    ASSERT_EQ(sent.size(), 5u) << "the first sending and four re-sends";
    const std::string key = keyOf(sent[0]);
    EXPECT_EQ(key.size(), 32u);
    for (const engine::HttpExchange& sending : sent) {
        EXPECT_EQ(keyOf(sending), key);
        EXPECT_EQ(sending.body, sent[0].body);
    }
    // The cave's report has a request text of its own, without the stamp.
    const std::size_t stampAt = sent[0].body.find("uniid=4711");
    EXPECT_EQ(stampAt == std::string::npos, std::string(c.report) == "caveend") << sent[0].body;
    const std::string kept = store().getString("savkeptresults", "");
    // Its page, not its address: it goes to the server of the start that sends it again.
    EXPECT_NE(kept.find("\"page\":\"" + std::string(c.report) + ".php\""), std::string::npos) << kept;
    EXPECT_EQ(kept.find(ServerAddresses::gameServerBase()), std::string::npos) << kept;
    EXPECT_NE(kept.find(key), std::string::npos) << kept;
    // Looked for as a field: the key's hex digits may hold the stamp's.
    EXPECT_EQ(kept.find("uniid=4711"), std::string::npos) << "the login stamp is kept: " << kept;

    // The app is closed under the popup and started again: a new session, the title's full load.
    const std::size_t before = theNextStart(5151, 0);
    const std::string answered = "!!!! a kept battle result was answered: " + std::string(c.report) + ".php";
    EXPECT_TRUE(harness->stepUntil([&] { return harness->logContains(answered); }, 120));
    const std::vector<engine::HttpExchange> requests = http->requests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before].url, page(c.report)) << "the report goes first";
    EXPECT_EQ(keyOf(requests[before]), key);
    std::string body = sent[0].body;
    if (stampAt != std::string::npos) body.replace(stampAt, 10, "uniid=5151");
    EXPECT_EQ(requests[before].body, body);
    EXPECT_EQ(store().getString("savkeptresults", ""), "");
    EXPECT_EQ(sentTo(c.report).size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, EndKept,
    ::testing::Values(KeptCase{"Stage", BATTLE_TYPE_STAGE, 0, 999, 1, "gameover"},
                      KeptCase{"Cave", BATTLE_TYPE_CAVE, 0, 1000, 1, "caveend"},
                      KeptCase{"Arena", BATTLE_TYPE_ARENA, 0, 1001, 1, "drahellvspureend3"},
                      KeptCase{"PureArena", BATTLE_TYPE_PUREARENA, 0, 1001, 2, "drahellvspureend3"},
                      KeptCase{"Hell", BATTLE_TYPE_HELL, 0, 1001, 1, "drahellvspureend3"},
                      KeptCase{"DragonRaid", BATTLE_TYPE_DRAGONRAID, 0, 1006, 1, "dragonraidend3"},
                      KeptCase{"Mirror", BATTLE_TYPE_MIRROR, 0, 1002, 1, "mirrorend"},
                      KeptCase{"Illusion", BATTLE_TYPE_ILLUSION, 0, 1003, 1, "illusion_end2"},
                      KeptCase{"GuildTower", BATTLE_TYPE_TOWERDEFENCE, 0, 1005, 1, "guildtowerend2"},
                      KeptCase{"GuildVersus", BATTLE_TYPE_GUILDVS, 0, 1008, 2, "guildvsend5"},
                      KeptCase{"InfiniteTower", BATTLE_TYPE_INFINITETOWER, 0, 1007, 1, "dungeonend5"},
                      KeptCase{"WorldArena", BATTLE_TYPE_ARENA, 1, 1001, 1, "worldvsend2"},
                      KeptCase{"WorldTower", BATTLE_TYPE_TOWERDEFENCE, 1, 1005, 1, "worldvsend2"},
                      KeptCase{"WorldRaid", BATTLE_TYPE_DRAGONRAID, 1, 1006, 1, "worldvsend2"}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The guild doll battle's report goes out from the guild hub: never answered, the hub waits
// under the reload popup, and the report is kept with its key.
TEST_F(HudEnd, AGuildDollReportNeverAnsweredIsKeptUnderTheHubsReloadPopup) {
    answer("wroldguildend", Reply::failure(), -1);
    acceptTheRest();
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_GUILDDOLL);
    hud->SettingTimer(90);
    harness->step(59 * 12);
    savedata.setgameovercnt(1);
    savedata.setwhatfightcnt(1010);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->find<ReloadPopup>() != nullptr; }, 60 * 20));
    EXPECT_TRUE(opened("GuildScene"));
    EXPECT_EQ(http->requestsTo(page("wroldguildend")).size(), 5u);
    EXPECT_EQ(savedata.getwhatserverloading(), 163) << "the hub waits for the report";
    const std::string kept = store().getString("savkeptresults", "");
    EXPECT_NE(kept.find("\"page\":\"wroldguildend.php\""), std::string::npos) << kept;
}

// ---- A reply the end's reader refuses: the failure road, never a result made of nothing.

struct RefusedReplyCase {
    const char* name;
    BATTLE_TYPE type;
    int fight;
    int outcome;
    const char* report;
    const char* reply;
};

class EndRefusedReply : public HudEnd, public ::testing::WithParamInterface<RefusedReplyCase> {};

// The report answered every time with a reply its reader refuses: the runner sends it again
// (four re-sends), then the reload popup; the battle stays, with no message and no result, and
// nothing of the replies is stored.
TEST_P(EndRefusedReply, TakesTheFailureRoad) {
    const RefusedReplyCase& c = GetParam();
    answer(c.report, Reply::ok(c.reply));
    acceptTheRest();
    savedata.setdrahellrank(77);
    savedata.setdrahellboxcnt(3);
    savedata.setMuhanStage(12);
    savedata.setTopMuhanStage(14);
    ended(c.type, 0, c.fight, c.outcome);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->find<ReloadPopup>() != nullptr; }, 60 * 20))
        << "scene " << sceneName() << ", messages " << harness->findAllOf<AlarmPopup>().size();
    harness->step(300);
    EXPECT_TRUE(battleStays()) << sceneName();
    EXPECT_TRUE(harness->findAllOf<AlarmPopup>().empty());
    EXPECT_EQ(http->requestsTo(page(c.report)).size(), 5u);
    EXPECT_EQ(savedata.getdrahellrank(), 77);
    EXPECT_EQ(savedata.getdrahellboxcnt(), 3);
    EXPECT_EQ(savedata.getMuhanStage(), 12);
    EXPECT_EQ(savedata.getTopMuhanStage(), 14);
}

constexpr BATTLE_TYPE kTower = BATTLE_TYPE_INFINITETOWER;
constexpr BATTLE_TYPE kRaid = BATTLE_TYPE_DRAGONRAID;
constexpr BATTLE_TYPE kGuildTower = BATTLE_TYPE_TOWERDEFENCE;

INSTANTIATE_TEST_SUITE_P(
    Replies, EndRefusedReply,
    ::testing::Values(
        // The tower's end: no verdict, a verdict that is none, an agreement without its floors.
        RefusedReplyCase{"TowerEmpty", kTower, 1007, 1, "dungeonend5", "[]"},
        RefusedReplyCase{"TowerEmptyElement", kTower, 1007, 1, "dungeonend5", "[{}]"},
        RefusedReplyCase{"TowerNulls", kTower, 1007, 1, "dungeonend5",
                         R"([{"return":null,"best_stage":null,"now_stage":null,"result_ticket":null}])"},
        RefusedReplyCase{"TowerTexts", kTower, 1007, 1, "dungeonend5",
                         R"([{"return":"x","best_stage":"x","now_stage":"x","result_ticket":"x"}])"},
        RefusedReplyCase{"TowerDroppedKeys", kTower, 1007, 1, "dungeonend5", R"([{"return":1}])"},
        RefusedReplyCase{"TowerWonWithoutItsFloors", kTower, 1007, 1, "dungeonend5", R"([{"return":1,"result_ticket":5}])"},
        RefusedReplyCase{"TowerIntMax", kTower, 1007, 1, "dungeonend5",
                         R"([{"return":2147483647,"best_stage":2147483647,"now_stage":2147483647,"result_ticket":2147483647,"take_event_goods":2147483647,"result_event_goods":2147483647}])"},
        RefusedReplyCase{"TowerMinusFive", kTower, 1007, 1, "dungeonend5",
                         R"([{"return":-5,"best_stage":-5,"now_stage":-5,"result_ticket":-5,"take_event_goods":-5,"result_event_goods":-5}])"},
        RefusedReplyCase{"TowerInt64Min", kTower, 1007, 1, "dungeonend5",
                         R"([{"return":-9223372036854775808,"best_stage":-9223372036854775808,"now_stage":-9223372036854775808,"result_ticket":-9223372036854775808}])"},
        RefusedReplyCase{"TowerAgreedMinusFive", kTower, 1007, 2, "dungeonend5",
                         R"([{"return":1,"best_stage":-5,"now_stage":-5,"result_ticket":-5}])"},
        // The raid's end: the boxes, their cards and the rank the result shows.
        RefusedReplyCase{"RaidEmpty", kRaid, 1006, 1, "dragonraidend3", "[]"},
        RefusedReplyCase{"RaidEmptyElements", kRaid, 1006, 1, "dragonraidend3", "[{},{},{},{}]"},
        RefusedReplyCase{"RaidNulls", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":null,"realbox":null},{"realcode0":null},{"realrank":null},{"raidstage":null,"gold":null}])"},
        RefusedReplyCase{"RaidTexts", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":"x","realbox":"x"},{"realcode0":"x","realcode1":"x"},{"realrank":"x"},{"raidstage":"x","gold":"x"}])"},
        RefusedReplyCase{"RaidAgreedTexts", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":1,"realbox":"x"},{"realcode0":"x"},{"realrank":"x"},{"raidstage":"x","gold":"x"}])"},
        RefusedReplyCase{"RaidMinusFive", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":1,"realbox":-5},{"realcode0":-5},{"realrank":-5},{"raidstage":-5,"gold":-5}])"},
        RefusedReplyCase{"RaidDroppedRank", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":1,"realbox":1},{"realcode0":7},{},{"raidstage":6,"gold":500}])"},
        RefusedReplyCase{"RaidBoxWithoutItsCard", kRaid, 1006, 1, "dragonraidend3",
                         R"([{"return":1,"realbox":2},{"realcode0":7},{"realrank":4},{"raidstage":6,"gold":500}])"},
        // The guild tower's end: the boxes, their cards, the guild's rank and damage.
        RefusedReplyCase{"GuildTowerEmpty", kGuildTower, 1005, 1, "guildtowerend2", "[]"},
        RefusedReplyCase{"GuildTowerEmptyElements", kGuildTower, 1005, 1, "guildtowerend2", "[{},{},{},{},{},{}]"},
        RefusedReplyCase{"GuildTowerNulls", kGuildTower, 1005, 1, "guildtowerend2",
                         R"([{"realbox":null},{"realcode0":null},{"guildrank":null},{"guilddamage1":null},{"guilddamage2":null},{"guild_tower_count":null}])"},
        RefusedReplyCase{"GuildTowerTexts", kGuildTower, 1005, 1, "guildtowerend2",
                         R"([{"realbox":"x"},{"realcode0":"x"},{"guildrank":"x"},{"guilddamage1":"x"},{"guilddamage2":"x"},{"guild_tower_count":"x"}])"},
        RefusedReplyCase{"GuildTowerMinusFive", kGuildTower, 1005, 1, "guildtowerend2",
                         R"([{"realbox":-5},{"realcode0":-5},{"guildrank":-5},{"guilddamage1":-5},{"guilddamage2":-5},{"guild_tower_count":-5}])"},
        RefusedReplyCase{"GuildTowerDroppedKeys", kGuildTower, 1005, 1, "guildtowerend2",
                         R"([{"realbox":1},{"realcode0":7}])"},
        // Every other end's report, answered with an error page.
        RefusedReplyCase{"StageErrorPage", BATTLE_TYPE_STAGE, 999, 1, "gameover", "<html>busy</html>"},
        RefusedReplyCase{"CaveErrorPage", BATTLE_TYPE_CAVE, 1000, 1, "caveend", "<html>busy</html>"},
        RefusedReplyCase{"ArenaErrorPage", BATTLE_TYPE_ARENA, 1001, 1, "drahellvspureend3", "<html>busy</html>"},
        RefusedReplyCase{"HellErrorPage", BATTLE_TYPE_HELL, 1001, 1, "drahellvspureend3", "<html>busy</html>"},
        RefusedReplyCase{"MirrorErrorPage", BATTLE_TYPE_MIRROR, 1002, 1, "mirrorend", "<html>busy</html>"},
        RefusedReplyCase{"IllusionErrorPage", BATTLE_TYPE_ILLUSION, 1003, 1, "illusion_end2", "<html>busy</html>"},
        RefusedReplyCase{"GuildVersusErrorPage", BATTLE_TYPE_GUILDVS, 1008, 2, "guildvsend5", "<html>busy</html>"}),
    [](const ::testing::TestParamInfo<RefusedReplyCase>& info) { return std::string(info.param.name); });

// ---- Requests of other screens over the battle are theirs to retry.

TEST_F(HudEnd, ARequestTheHudDidNotSendIsLeftToItsScreen) {
    hudAlone(BATTLE_TYPE_CAVE);
    savedata.setwhatserverloading(36);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    savedata.setreloadonoff(998);
    harness->step(5);
    EXPECT_TRUE(harness->findAllOf<ReloadPopup>().empty());
    EXPECT_EQ(savedata.getreloadonoff(), 998);
    // And a finished wait of one of the end codes that the HUD never sent opens nothing.
    savedata.setwhatserverloading(3);
    savedata.setnowloadingcnt(1);
    harness->step(5);
    EXPECT_TRUE(battleStays());
    EXPECT_EQ(savedata.getwhatserverloading(), 3);
}

// ---- A whole battle, from the fall of the last enemy to the result scene.

TEST_F(HudEnd, AWonStageBattleEndsInItsResultScene) {
    acceptTheRest();
    savedata.setrealtempvalue9(2);  // a one-wave stage
    BattleScene* b = start(BATTLE_TYPE_STAGE);
    ASSERT_TRUE(harness->stepUntil([&] { return savedata.getfightcnt() == 1; }, 59 * 20));
    b->hp[1] = 0.0;
    b->sangdehpFunction();
    ASSERT_TRUE(sceneBecomes("GameOverScene", 59 * 30)) << "phase " << savedata.getrealtempvalue11();
    EXPECT_EQ(pagesPosted(), (Pages{"ticketuse3", "gameover"}));
    EXPECT_EQ(savedata.getgameovercnt(), 1);
}


// ---- A kept report at the starts after its battle: where it goes, what the store lets go of.

// The deployment names another address for the game server by the next run: the report kept
// from the first goes to the server the device talks to then, and nothing goes to the host of
// its first sending.
TEST_F(HudEnd, AKeptReportGoesToTheServerOfTheNextStartAndNeverToTheHostOfItsFirstSending) {
    gm()->loginStamp = 4711;
    ASSERT_TRUE(aStageReportLost());
    const std::string firstHost = ServerAddresses::gameServerBase();
    const std::string key = idempotencyKeyOf(sentTo("gameover")[0]);
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    const std::string live(ServerAddresses::kGameServerLive);
    const std::string before = settings.getString(live);
    settings.set(live, "https://moved.thornveil.example");
    ASSERT_NE(ServerAddresses::gameServerBase(), firstHost);
    acceptTheRest();
    const std::size_t from = theNextStart(5151, 120);
    const std::vector<engine::HttpExchange> requests = http->requests();
    ASSERT_GT(requests.size(), from);
    EXPECT_EQ(requests[from].url, "https://moved.thornveil.example/gameover.php");
    EXPECT_EQ(idempotencyKeyOf(requests[from]), key);
    for (std::size_t i = from; i < requests.size(); ++i) {
        EXPECT_NE(requests[i].url.rfind(firstHost, 0), 0u) << "sent to the first host: " << requests[i].url;
    }
    EXPECT_TRUE(harness->logContains("!!!! a kept battle result was answered: gameover.php"));
    EXPECT_EQ(store().getString("savkeptresults", ""), "");
    settings.set(live, before);
}

// A report's address as a build before kept it (its page is what a build now keeps).
std::string stored(const char* page) { return ServerAddresses::gameServerBase() + "/" + page + ".php"; }

std::string keptEntry(const std::string& key, const std::string& where, const SaveData& data) {
    Json::Value e(Json::objectValue);
    e["key"] = key;
    e[where.find("://") == std::string::npos ? "page" : "url"] = where;
    e["body"] = "server_dist=1&user_index=" + std::to_string(data.getrecaccessindex()) + "&uniid=&boxvalue=1&whatcave=1";
    e["user"] = data.getrecaccessindex();
    e["server"] = data.getrealphoneservercnt();
    return Json::writeString(Json::StreamWriterBuilder(), e);
}

struct StoreCase {
    const char* name;
    // What an earlier run left in the store (kept entries and others, as JSON texts).
    std::vector<std::string> (*left)(const SaveData& data);
    const char* caveReply;
    // The caves sent at the first start (their keys in order), and the lines of that start.
    std::vector<std::string> sent;
    std::vector<std::string> lines;
    int linesAlike;  // how many times the last of `lines` comes
    bool refused;
};

class KeptStore : public HudEnd, public ::testing::WithParamInterface<StoreCase> {};

// What an earlier run left in the store is read at the next start: what cannot be read and what
// lies past the cap are let go of then, with a line each, and the start after says nothing more
// of them; a report refused with a 200 reply is logged as refused.
TEST_P(KeptStore, TheNextStartSendsWhatCanBeSentAndTheOneAfterSaysNothingOfTheRest) {
    const StoreCase& c = GetParam();
    answer("caveend", Reply::ok(c.caveReply));
    acceptTheRest();
    std::string left = "[";
    for (const std::string& entry : c.left(savedata)) left += (left.size() > 1 ? "," : "") + entry;
    store().setString("savkeptresults", left + "]");
    const std::size_t from = theNextStart(5151, 120);
    std::vector<std::string> keys;
    const std::vector<engine::HttpExchange> requests = http->requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].url.rfind(ServerAddresses::gameServerBase() + "/", 0), 0u) << requests[i].url;
        if (requests[i].url == page("caveend")) keys.push_back(idempotencyKeyOf(requests[i]));
    }
    EXPECT_EQ(keys, c.sent);
    for (const std::string& line : c.lines) EXPECT_TRUE(harness->logContains(line)) << line;
    const std::string& last = c.lines.back();
    EXPECT_EQ(std::count_if(harness->logLines().begin(), harness->logLines().end(),
                            [&](const std::string& l) { return l.find(last) != std::string::npos; }),
              c.linesAlike);
    EXPECT_EQ(harness->logContains("!!!! a kept battle result was answered: caveend.php"), !c.refused);
    EXPECT_EQ(store().getString("savkeptresults", ""), "");

    harness->clearLog();
    const std::size_t again = theNextStart(6262, 120);
    EXPECT_EQ(sentTo("caveend").size(), c.sent.size()) << "sent again at the start after";
    EXPECT_GT(http->requests().size(), again);
    for (const std::string& line : harness->logLines()) {
        EXPECT_EQ(line.find("kept battle result"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Left, KeptStore,
    ::testing::Values(
        StoreCase{"UnreadableEntries",
                  [](const SaveData& d) {
                      return std::vector<std::string>{"17", keptEntry("", "caveend.php", d),
                                                      keptEntry("k-host", "elsewhere.example/caveend.php", d),
                                                      keptEntry("k-old", "https://old.thornveil.example/caveend.php", d)};
                  },
                  R"([{"return":1}])", {"k-old"},
                  {"!!!! a kept battle result was answered: caveend.php", "!!!! a kept battle result cannot be read: let go of"},
                  3, false},
        StoreCase{"FortyEntries",
                  [](const SaveData& d) {
                      std::vector<std::string> entries;
                      for (int i = 0; i < 40; ++i) entries.push_back(keptEntry("k" + std::to_string(100 + i), stored("caveend"), d));
                      return entries;
                  },
                  R"([{"return":1}])",
                  {"k124", "k125", "k126", "k127", "k128", "k129", "k130", "k131", "k132", "k133", "k134", "k135", "k136",
                   "k137", "k138", "k139"},
                  {"!!!! too many battle results kept: the oldest (caveend.php) is let go of"}, 24, false},
        StoreCase{"RefusedWithAStatus200",
                  [](const SaveData& d) { return std::vector<std::string>{keptEntry("k-refused", stored("caveend"), d)}; },
                  R"([{"return":0}])", {"k-refused"},
                  {"!!!! a kept battle result was refused (return 0): caveend.php, let go of"}, 1, true}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// ---- A key's re-send bound: a report is sent again with its key only while the server keeps it.

struct BoundCase {
    const char* name;
    std::int64_t later;      // seconds of the device's clock after the report's last sending
    std::int64_t keysAfter;  // keys the device made after the report's
    bool sent;
};

class KeyBound : public HudEnd, public ::testing::WithParamInterface<BoundCase> {
protected:
    // The device's clock and key count moved on from the kept report's key.
    void moveOn(const BoundCase& c) {
        Json::Value kept;
        std::istringstream text(store().getString("savkeptresults", ""));
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &kept, nullptr));
        ASSERT_EQ(kept.size(), 1u);
        const std::int64_t made = kept[0]["serial"].asInt64();
        engine::Clock::setWallOverride(kept[0]["at"].asInt64() + c.later);
        while (store().getInt64("savkeysmade") < made + c.keysAfter) IdempotencyKey::make();
    }
};

// A report kept at the end of a run goes out again at a later start with its key while the key
// is within its bound; past it, it is let go of unsent, logged, the device left as the failure
// left it.
TEST_P(KeyBound, AKeptReportGoesOutAgainAtTheNextStartOnlyWithinItsKeysBound) {
    const BoundCase& c = GetParam();
    ASSERT_TRUE(aStageReportLost());
    const int stage = savedata.getnowstage();
    moveOn(c);
    const std::size_t from = theNextStart(5151, 120);
    const std::vector<engine::HttpExchange> requests = http->requests();
    ASSERT_GT(requests.size(), from);
    EXPECT_EQ(requests[from].url == page("gameover"), c.sent) << requests[from].url;
    EXPECT_EQ(sentTo("gameover").size(), c.sent ? 6u : 5u);
    EXPECT_EQ(harness->logContains("!!!! a kept battle result is past its key's re-send bound"), !c.sent);
    EXPECT_EQ(store().getString("savkeptresults", ""), "");
    EXPECT_EQ(savedata.getnowstage(), stage);
}

// The reload popup left standing: its retry sends the report with its first key while the key is
// within its bound; past it, nothing goes, the battle stays under the reload popup.
TEST_P(KeyBound, TheReloadPopupsRetrySendsTheReportOnlyWithinItsKeysBound) {
    const BoundCase& c = GetParam();
    ASSERT_TRUE(aStageReportLost());
    const std::string key = idempotencyKeyOf(sentTo("gameover")[0]);
    moveOn(c);
    ASSERT_TRUE(tapReloadRetry(*harness));
    harness->step(60);
    const auto sent = sentTo("gameover");
    ASSERT_EQ(sent.size(), c.sent ? 6u : 5u);
    EXPECT_EQ(idempotencyKeyOf(sent.back()), key);
    EXPECT_EQ(harness->logContains("its key is past its re-send bound"), !c.sent);
    if (c.sent) {
        EXPECT_TRUE(endsIn("GameOverScene"));
    } else {
        EXPECT_TRUE(battleStays());
        EXPECT_NE(harness->find<ReloadPopup>(), nullptr);
        EXPECT_EQ(savedata.getreloadonoff(), 997);
        EXPECT_NE(store().getString("savkeptresults", "").find(key), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, KeyBound,
    ::testing::Values(BoundCase{"SixDaysLater", 6 * 86400 + 23 * 3600, 0, true},
                      BoundCase{"SevenDaysLater", 7 * 86400, 0, false},
                      BoundCase{"FourThousandNinetyFiveKeysLater", 3600, 4095, true},
                      BoundCase{"FourThousandNinetySixKeysLater", 3600, 4096, false},
                      BoundCase{"TheClockPutBackTwentyThreeHours", -23 * 3600, 0, true},
                      BoundCase{"TheClockPutBackADay", -24 * 3600, 0, false}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
