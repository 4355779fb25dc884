// Every battle's end answered by its report with every number spoiled but the verdict (the
// replies a reader takes as agreed, with hostile values everywhere else): the battle's end
// reaches its result scene (or the failure road, or a message), the result is played to its end
// and the tower's scene opens on the floors the report left. Nothing overflows on the way: the
// sanitizer build runs these too and stops on any undefined behaviour.
#include <json/json.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "HudTestFixture.h"
#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "battle/MirrorLoseEndScene.h"
#include "contents/CaveEndScene.h"
#include "contents/IllusionEndScene.h"
#include "contents/MuhanTopScene.h"
#include "engine/director/Director.h"
#include "net/ReloadPopup.h"
#include "support/SpoiledNumbers.h"

using namespace hud_test;

namespace {

// Reads in binary so the reply's bytes reach the parser unchanged. A file that can't be opened
// raises no error here: the result is simply an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One way a battle can end, with the page that is asked about it. type alone doesn't settle the
// page: BATTLE_TYPE_ARENA goes to drahellvspureend3 at lobbyMode 0 and to worldvsend2 at lobbyMode
// 1. name becomes the first half of the test's name.
struct SpoiledEnd {
    const char* name;
    BATTLE_TYPE type;
    int lobbyMode;
    int fight;
    int outcome;
    const char* page;
    std::string reply;  // the realistic reply, before it is spoiled
};

// number is a Json::Value rather than a numeric type so that text can stand in a number's place
// too.
struct SpoiledValue {
    const char* name;
    Json::Value number;
};

// Runs when the test suite is registered, before any SetUp, so the fixtures are read at that
// point. A lost battle is a row of its own: it differs from its won twin only in name and outcome,
// 2 instead of 1, and shares page and reply.
std::vector<SpoiledEnd> ends() {
    const std::string illusion =
        R"([{"return":0,"result_xp":120},{"reward_type0":2,"reward_value0":500,"reward_count0":1,"gear_category0":1,"gear_code0":21}])";
    const std::string duel = R"([{"return":1,"vs_point":1500,"reward":100,"winbonus":30,"levelbonus":5,"guildbonus":7}])";
    return {
        {"Stage", BATTLE_TYPE_STAGE, 0, 999, 1, "gameover", fixture("gameover.json")},
        {"Arena", BATTLE_TYPE_ARENA, 0, 1001, 1, "drahellvspureend3", fixture("drahellvspureend3.json")},
        {"PureArena", BATTLE_TYPE_PUREARENA, 0, 1001, 1, "drahellvspureend3", fixture("drahellvspureend3.json")},
        {"Hell", BATTLE_TYPE_HELL, 0, 1001, 1, "drahellvspureend3", fixture("drahellvspureend3.json")},
        {"DragonRaid", BATTLE_TYPE_DRAGONRAID, 0, 1006, 1, "dragonraidend3", fixture("dragonraidend3.json")},
        {"Illusion", BATTLE_TYPE_ILLUSION, 0, 1003, 1, "illusion_end2", illusion},
        {"GuildTower", BATTLE_TYPE_TOWERDEFENCE, 0, 1005, 1, "guildtowerend2", fixture("guild/guildtowerend2.json")},
        {"GuildVersus", BATTLE_TYPE_GUILDVS, 0, 1008, 1, "guildvsend5", duel},
        {"InfiniteTower", BATTLE_TYPE_INFINITETOWER, 0, 1007, 1, "dungeonend5", fixture("dungeonend5.json")},
        {"InfiniteTowerLost", BATTLE_TYPE_INFINITETOWER, 0, 1007, 2, "dungeonend5", fixture("dungeonend5.json")},
        {"WorldArena", BATTLE_TYPE_ARENA, 1, 1001, 1, "worldvsend2", fixture("worldvsend2.json")},
        {"WorldArenaLost", BATTLE_TYPE_ARENA, 1, 1001, 2, "worldvsend2", fixture("worldvsend2.json")},
        {"WorldPureArena", BATTLE_TYPE_PUREARENA, 1, 1001, 1, "worldvsend2", fixture("worldvsend2.json")},
        {"WorldTower", BATTLE_TYPE_TOWERDEFENCE, 1, 1005, 1, "worldvsend2", fixture("worldvsend2.json")},
        {"WorldRaid", BATTLE_TYPE_DRAGONRAID, 1, 1006, 1, "worldvsend2", fixture("worldvsend2.json")},
    };
}

// Values at and past the edges of what a reader may convert to. IntMax overflows an int on adding
// 1, and negating IntMin does too; 1e26 lies far beyond the 64-bit range of about 9.2e18; 1e308 is
// still finite, but doubling it gives infinity. The two texts cover a field of the wrong type, one
// without digits and one spelling out IntMax.
std::vector<SpoiledValue> values() {
    using Int64 = Json::Int64;
    return {{"IntMax", Json::Value(Int64{std::numeric_limits<int>::max()})},
            {"IntMin", Json::Value(Int64{std::numeric_limits<int>::min()})},
            {"MinusFive", Json::Value(Int64{-5})},
            {"Zero", Json::Value(Int64{0})},
            {"Int64Max", Json::Value(Int64{std::numeric_limits<Int64>::max()})},
            {"Int64Min", Json::Value(Int64{std::numeric_limits<Int64>::min()})},
            {"Huge", Json::Value(1e26)},
            {"MinusHuge", Json::Value(-1e26)},
            {"Largest", Json::Value(1e308)},
            {"Text", Json::Value("x")},
            {"NumberAsText", Json::Value("2147483647")}};
}

class EndSpoiled : public HudTest, public ::testing::WithParamInterface<std::tuple<SpoiledEnd, SpoiledValue>> {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Comes after the base SetUp so that this transport is the one the client is left with.
        // The client is a singleton, so each case brings its own.
        http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
        engine::HttpClient::getInstance().setTransport(http);
    }

    void answerTheRest() {
        answer("userallvalue9", Reply::ok(fixture("userallvalue9.json")));
        answer("guilduserindexcode", Reply::ok(R"([{"guildindex":5},{"guildcode":2},{},{"guild_level":1},[]])"));
        // Catches the other POSTs under the game server's base, so a request made on the way to
        // the result still gets a plain answer.
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok(R"([{"return":1}])"));
    }

    // Asks for the running scene anew at each call, since stepping replaces it. With no scene the
    // casts give null and the answer is false.
    bool resultShows() const {
        engine::Scene* scene = harness->scene();
        return dynamic_cast<GameOverScene*>(scene) || dynamic_cast<DraHellVsPureEndScene*>(scene) ||
               dynamic_cast<IllusionEndScene*>(scene) || dynamic_cast<MirrorLoseEndScene*>(scene) ||
               dynamic_cast<CaveEndScene*>(scene);
    }
};

TEST_P(EndSpoiled, ReachesItsResultOrTheFailureRoadAndPlaysItWithoutOverflow) {
    const SpoiledEnd& c = std::get<0>(GetParam());
    const SpoiledValue& v = std::get<1>(GetParam());
    const std::string spoiled = SpoiledNumbers::of(c.reply, v.number, true);
    // A reply that came back unchanged would play an ordinary battle's end and prove nothing about
    // spoiled numbers, so the case stops here.
    ASSERT_NE(spoiled, c.reply);
    answer(c.page, Reply::ok(spoiled));
    answerTheRest();
    gm()->lobbyMode = c.lobbyMode;
    gm()->guildSelectIndex = 7;  // the illusion trial's step
    // The stage starts below the top one, 10 against 12, and both are stored before the report is
    // read.
    savedata.setMuhanStage(10);
    savedata.setTopMuhanStage(12);
    hudAlone(c.type);
    // Outcome and fight code are stored only once the HUD stands; the steps below run with them.
    savedata.setgameovercnt(c.outcome);
    savedata.setwhatfightcnt(c.fight);
    // Any of the three endings will do, within 1200 steps. Running out of steps ends the case at
    // once.
    ASSERT_TRUE(harness->stepUntil(
        [&] {
            return resultShows() || harness->find<ReloadPopup>() != nullptr || !harness->findAllOf<AlarmPopup>().empty();
        },
        60 * 20))
        << "the end reached neither its result, nor the failure road, nor a message";
    // Skipped when the end led to the reload popup or a message. Nothing is asserted inside: the
    // block passes by running through.
    if (resultShows()) {
        // The result dealt, every card turned, and its way out taken.
        harness->step(120);
        harness->touch(640.f, 50.f);
        harness->step(30);
        harness->touch(640.f, 50.f);
        harness->step(120);
    }
    // Entered whether or not a result was shown, so the tower must also open after the failure
    // road.
    if (c.type == BATTLE_TYPE_INFINITETOWER) {
        // The tower's scene on the floors the report left.
        engine::Director::getInstance()->replaceScene(MuhanTopScene::createScene());
        harness->step(30);
        EXPECT_NE(dynamic_cast<MuhanTopScene*>(harness->scene()), nullptr);
    }
}

// Crosses 15 ends with 11 values, 165 cases in all.
INSTANTIATE_TEST_SUITE_P(
    Replies, EndSpoiled, ::testing::Combine(::testing::ValuesIn(ends()), ::testing::ValuesIn(values())),
    [](const ::testing::TestParamInfo<std::tuple<SpoiledEnd, SpoiledValue>>& info) {
        // Joined with an underscore, as in Arena_IntMax, because a test name may hold only
        // letters, digits and underscores. Names must also be unique, so no two ends and no two
        // values may share one.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
