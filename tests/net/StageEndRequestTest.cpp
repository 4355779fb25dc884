// The battle-end reports of stages, the cave, the dragon raid and the mirror: what their replies
// leave for the result scenes, and what a failure or a refusal leaves alone.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"
#include "net/PostmanApi.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

class StageEnd : public PlayTestFixture {
protected:
    std::vector<int> row(int r) const {
        std::vector<int> out;
        for (int j = 0; j < 10; ++j) out.push_back(data.getrecgameover(r, j));
        return out;
    }
};

struct StageCase {
    const char* name;
    int difficulty;
    const char* path;
};

class StageReport : public StageEnd, public ::testing::WithParamInterface<StageCase> {};

void send(ReturnpostApi& api, int difficulty) {
    if (difficulty == 1) api.gameoverpostRequest(6, 2, 4, 0);
    if (difficulty == 2) api.gameover2postRequest(6, 2, 4);
    if (difficulty == 3) api.gameover3postRequest(6, 2, 4);
}

TEST_P(StageReport, FillsTheRewardTableOfTheResultScene) {
    const StageCase& c = GetParam();
    answer(c.path, Reply::ok(fixture("gameover.json")));
    data.setserverreturnvalue(-3);
    send(*api, c.difficulty);
    deliver();
    EXPECT_EQ(row(0), (std::vector<int>{2, 4, 1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(row(1), (std::vector<int>{1250, 85, 2, 990, 3, 70, 0, 0, 0, 0}));
    EXPECT_EQ(row(2), (std::vector<int>{0, 0, 14, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), -3);  // the report carries no verdict
}

// A report without its first card (an empty reply, a column missing or of another type) is a
// failure: the runner retries, and the table keeps the previous report.
TEST_P(StageReport, AReportWithoutItsCardsIsAFailureAndKeepsThePreviousReport) {
    const StageCase& c = GetParam();
    answer(c.path, Reply::ok(fixture("gameover.json")), 1);
    for (const char* broken : {"[]", R"([{"whatcode0":3},{},{}])", R"([{"whatcode0":3},{"givevalue0":"x"},{}])",
                               R"([{"whatcode1":4},{"givevalue1":5},{}])", R"([{"whatcode0":3},{"givevalue0":5}])",
                               R"([{"whatcode0":[]},{"givevalue0":5},{}])"}) {
        answer(c.path, Reply::ok(broken), 1);
    }
    send(*api, c.difficulty);
    deliver();
    const std::vector<int> kinds = row(0);
    for (int n = 0; n < 6; ++n) {
        data.setreloadonoff(0);
        send(*api, c.difficulty);
        deliver();
        EXPECT_EQ(data.getreloadonoff(), 999) << n;
        EXPECT_EQ(row(0), kinds) << n;
    }
    EXPECT_EQ(data.getnowloadingcnt(), 0);
}

// Hostile numbers land in each column's range: kinds of the reward table, amounts of none or
// more, gear categories.
TEST_P(StageReport, EveryValueLandsInItsColumnsRange) {
    const StageCase& c = GetParam();
    answer(c.path, Reply::ok(R"([{"whatcode0":2147483647,"whatcode1":-5,"whatcode2":1e308},)"
                             R"({"givevalue0":1e26,"givevalue1":-2147483649,"givevalue2":"12"},)"
                             R"({"whatgearcode0":999,"whatgearcode1":-1,"whatgearcode2":3}])"));
    send(*api, c.difficulty);
    deliver();
    EXPECT_EQ(row(0), (std::vector<int>{1000, 0, 1000, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(1), (std::vector<int>{2147483647, 0, 12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(2), (std::vector<int>{101, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_P(StageReport, AFailureLeavesTheTable) {
    const StageCase& c = GetParam();
    data.setrecgameover(1, 0, 777);
    answer(c.path, Reply::withStatus(500, fixture("gameover.json")));
    send(*api, c.difficulty);
    deliver();
    EXPECT_EQ(data.getrecgameover(1, 0), 777);
    EXPECT_EQ(data.getreloadonoff(), 999);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, StageReport,
                         ::testing::Values(StageCase{"Normal", 1, "gameover"}, StageCase{"Hard", 2, "gameover2"},
                                           StageCase{"Hell", 3, "gameover3"}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

struct RaidCase {
    const char* name;
    const char* body;
    int raidStageBefore;
    int returnValue;
    int box;
    int rank;
    std::vector<int> cards;
    int notice;  // GameManager::guildSelectIndex
    int raidStage;
    int gold;
};

class RaidEnd : public StageEnd, public ::testing::WithParamInterface<RaidCase> {};

TEST_P(RaidEnd, LeavesCardsRankStageAndGold) {
    const RaidCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    manager->raidStage = c.raidStageBefore;
    manager->raidGold = 99;
    manager->guildSelectIndex = 55;
    data.setmygoldvalue(1000.5);
    for (int k = 0; k < 5; ++k) data.setbobcard(k, 40 + k);
    // No body: the realistic reply of the fixture.
    answer("dragonraidend3", Reply::ok(c.body ? c.body : fixture("dragonraidend3.json")));
    api->dragonRaidEndRequest(1, 80000000);
    EXPECT_EQ(manager->raidGold, 0);  // cleared while the report is out
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), c.returnValue);
    EXPECT_EQ(data.getdrahellboxcnt(), c.box);
    EXPECT_EQ(data.getdrahellrank(), c.rank);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(data.getbobcard(k), c.cards[k]) << k;
    EXPECT_EQ(manager->guildSelectIndex, c.notice);
    EXPECT_EQ(manager->raidStage, c.raidStage);
    EXPECT_EQ(manager->raidGold, c.gold);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 1000.5 + c.gold);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RaidEnd,
    ::testing::Values(
        RaidCase{"NewStage", nullptr, 5, 1, 4, 37, {17, 3, 22, 8, 0}, 1006, 6, 15000},
        RaidCase{"StageReachedBefore",
                 R"([{"return":1,"realbox":2},{"realcode0":5,"realcode1":9},{"realrank":3},{"raidstage":6,"gold":700}])",
                 6, 1, 2, 3, {5, 9, 0, 0, 0}, 0, 6, 700},
        // A raid that paid no gold and left the stage as it was may leave its fourth element out.
        RaidCase{"NoStageElement", R"([{"return":1,"realbox":2},{"realcode0":5,"realcode1":9},{"realrank":3}])", 6, 1,
                 2, 3, {5, 9, 0, 0, 0}, 0, 6, 0},
        // A refusal carries nothing else: the cards, box and rank read empty, gold and stage stay.
        RaidCase{"Refused", R"([{"return":10000}])", 6, 10000, 0, 0, {0, 0, 0, 0, 0}, 0, 6, 0}),
    [](const ::testing::TestParamInfo<RaidCase>& info) { return std::string(info.param.name); });

TEST_F(StageEnd, FailedRaidReportLeavesTheGoldOfTheRaidCleared) {
    GameManager::getInstance()->raidGold = 500;
    data.setmygoldvalue(10.0);
    data.setdrahellboxcnt(6);
    answer("dragonraidend3", Reply::failure());
    api->dragonRaidEndRequest(1, 1);
    deliver();
    EXPECT_EQ(GameManager::getInstance()->raidGold, 0);
    EXPECT_EQ(data.getmygoldvalue(), 10.0);
    EXPECT_EQ(data.getdrahellboxcnt(), 6);
    EXPECT_EQ(data.getreloadonoff(), 999);
}

struct CountCase {
    const char* name;
    Reply reply;
    int now;
    int reload;
};

class UnreadReplies : public StageEnd, public ::testing::WithParamInterface<CountCase> {};

// The cave's and the mirror's replies are read only for their verdicts; but only a reply of the
// game server counts.
TEST_P(UnreadReplies, CountOnlyAGameServerReply) {
    const CountCase& c = GetParam();
    answer("mirrorend", c.reply);
    http->on(engine::HttpMethod::POST, base() + "/caveend.php", c.reply);
    auto postman = std::make_shared<PostmanApi>();
    api->mirrorendpostRequest();
    postman->cavepostRequest(3, 1);
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), c.now);
    EXPECT_EQ(data.getreloadonoff(), c.reload);
}

INSTANTIATE_TEST_SUITE_P(Replies, UnreadReplies,
                         ::testing::Values(CountCase{"Answered", Reply::ok(R"([{"return":1}])"), 2, 0},
                                           CountCase{"AnsweredEmpty", Reply::ok("[]"), 2, 0},
                                           CountCase{"ErrorPage", Reply::ok("<html>busy</html>"), 0, 999},
                                           CountCase{"ServerError", Reply::withStatus(500), 0, 999}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct MirrorVerdictCase {
    const char* name;
    const char* body;
    int verdict;
};

class MirrorVerdict : public StageEnd, public ::testing::WithParamInterface<MirrorVerdictCase> {};

// The mirror result tells a won fight from a refused report by this verdict; a reply that names
// none is an accepted one.
TEST_P(MirrorVerdict, LandsInTheServerReturnValue) {
    data.setserverreturnvalue(-3);
    answer("mirrorend", Reply::ok(GetParam().body));
    api->mirrorendpostRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    EXPECT_EQ(api->returnValue, GetParam().verdict);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, MirrorVerdict,
                         ::testing::Values(MirrorVerdictCase{"Accepted", R"([{"return":1}])", 1},
                                           MirrorVerdictCase{"Refused", R"([{"return":0}])", 0},
                                           MirrorVerdictCase{"RefusedWith10000", R"([{"return":10000}])", 10000},
                                           MirrorVerdictCase{"NoVerdict", "[]", 1}),
                         [](const ::testing::TestParamInfo<MirrorVerdictCase>& info) {
                             return std::string(info.param.name);
                         });

struct CaveVerdictCase {
    const char* name;
    const char* body;
    int verdict;
};

class CaveVerdict : public StageEnd, public ::testing::WithParamInterface<CaveVerdictCase> {};

// The cave result tells a booked report from a refused one by this verdict, in place of the
// ticket use's code left before it; a reply that names none is a booked one.
TEST_P(CaveVerdict, LandsInTheServerReturnValue) {
    data.setserverreturnvalue(10);
    http->on(engine::HttpMethod::POST, base() + "/caveend.php", Reply::ok(GetParam().body));
    auto postman = std::make_shared<PostmanApi>();
    postman->cavepostRequest(2, 4);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, CaveVerdict,
                         ::testing::Values(CaveVerdictCase{"Booked", R"([{"return":1}])", 1},
                                           CaveVerdictCase{"Refused", R"([{"return":0}])", 0},
                                           CaveVerdictCase{"RefusedWith10000", R"([{"return":10000}])", 10000},
                                           CaveVerdictCase{"NoVerdict", "[]", 1},
                                           CaveVerdictCase{"NoElementObject", "[7]", 1}),
                         [](const ::testing::TestParamInfo<CaveVerdictCase>& info) {
                             return std::string(info.param.name);
                         });

// The cave's report writes its own body: the stored server number as it is, no login stamp.
TEST_F(StageEnd, CaveReportBodyHasNoLoginStamp) {
    data.setrealphoneservercnt(0);
    auto postman = std::make_shared<PostmanApi>();
    postman->cavepostRequest(12, 3);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(last().url, base() + "/caveend.php");
    EXPECT_EQ(last().body, "server_dist=0&user_index=77&boxvalue=12&whatcave=3");
    EXPECT_TRUE(log.contains("!!!!! 접속주소 : " + base() + "/caveend.php"));
    postman->chulsucpostRequest();
    EXPECT_EQ(last().url, base() + "/chulsuc.php");
    EXPECT_EQ(last().body, "server_dist=0&user_index=77");
}

}  // namespace

namespace {

class CaveReport : public PlayTestFixture {};

// A request object that no shared reference owns still sends, counts and reads the verdict.
TEST_F(CaveReport, ObjectOutsideASharedReferenceStillCounts) {
    http->on(engine::HttpMethod::POST, base() + "/caveend.php", engine::testkit::ScriptedReply::ok(R"([{"return":0}])"));
    data.setserverreturnvalue(10);
    {
        PostmanApi postman;
        postman.cavepostRequest(2, 1);
    }
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), 0);
}

}  // namespace

namespace {

class AttendanceReply : public PlayTestFixture {};

// The attendance's verdict lands in serverreturnvalue; a reply that names none, or that is no
// game-server reply, fails the wait.
TEST_F(AttendanceReply, ItsVerdictLandsInTheServerReturnValue) {
    struct Case {
        const char* name;
        engine::testkit::ScriptedReply reply;
        int verdict;  // -3: the wait failed
    };
    const Case cases[] = {
        {"accepted", engine::testkit::ScriptedReply::ok(R"([{"return":1}])"), 1},
        {"refused", engine::testkit::ScriptedReply::ok(R"([{"return":10000}])"), 10000},
        // The popup pays the day's bonus on the verdict, and the server books it: a reply that
        // names none fails, to be sent again.
        {"no verdict", engine::testkit::ScriptedReply::ok("[{}]"), -3},
        {"empty array", engine::testkit::ScriptedReply::ok("[]"), -3},
        {"a flag", engine::testkit::ScriptedReply::ok(R"([{"return":true}])"), -3},
        {"not a reply", engine::testkit::ScriptedReply::ok("<html>"), -3},
        {"server error", engine::testkit::ScriptedReply::withStatus(500, R"([{"return":1}])"), -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->on(engine::HttpMethod::POST, base() + "/chulsuc.php", c.reply, 1);
        data.setserverreturnvalue(-3);
        data.setnowloadingcnt(0);
        data.setreloadonoff(0);
        auto postman = std::make_shared<PostmanApi>();
        postman->chulsucpostRequest();
        deliver();
        EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
        EXPECT_EQ(data.getnowloadingcnt(), c.verdict == -3 ? 0 : 1);
        EXPECT_EQ(data.getreloadonoff(), c.verdict == -3 ? 999 : 0);
    }
}

}  // namespace
