// The arenas of this server: an opponent's build, the three opponents with the ticket re-read,
// the defence record and the end report.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"
#include "RunnerTestScreen.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Shared helpers for the arena tests. Each one scripts a reply, sends the request and delivers the
// answer, so the tests can go straight to what was stored.
class ArenaRequests : public PlayTestFixture {
protected:
    // The content number comes from the save data, so a test has to call setsendvalue1 before
    // this. The other two arguments are fixed, as the tests vary just the reply.
    void fetchBuild(const std::string& body) {
        // The count of 1 uses the reply up after one request, so a second fetch in the same test
        // gets its own body.
        answer("contentsuse7", Reply::ok(body), 1);
        api->contentsGetRequest(data.getsendvalue1(), 3, 12345);
        deliver();
    }

    void refresh(const std::string& body, int arena) {
        // The arena is both stored and passed as an argument, and the two are kept equal here.
        data.setvspuretouchcnt(arena);
        answer("vspurerefresh2", Reply::ok(body), 1);
        api->vspurerefreshpostRequest(77, arena);
        // Delivers the refresh alone. The ticket read that a reply sets off is sent during this
        // delivery and needs another deliver() from the test.
        deliver();
    }

    // Copied into a vector so that the three values compare, and print on failure, as one.
    std::vector<int> shownBuff() const {
        const GameManager* m = GameManager::getInstance();
        return {m->shownGuildBuff[0], m->shownGuildBuff[1], m->shownGuildBuff[2]};
    }

    // The first columns of one row of the opponents' table. The tests read nine columns from rows
    // 0, 1, 2 and 5, and three from rows 3, 4 and 8.
    std::vector<int> tableRow(int row, int columns) const {
        std::vector<int> out;
        for (int k = 0; k < columns; ++k) out.push_back(data.getsendvspuregear(row, k));
        return out;
    }
};

TEST_F(ArenaRequests, BuildOfAGuildMemberWithItsLevelAndDonations) {
    data.setsendvalue1(7);
    // Starting values that differ from the expected ones, so 41 and 1 below can only have been
    // written by the reply.
    data.settempranklv(3);
    data.setserverreturnvalue(-1);
    fetchBuild(fixture("contentsuse7.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.gettempranklv(), 41);
    const int skills[5] = {5, 4, 6, 3, 2};
    const int tiers[5] = {2, 1, 3, 1, 2};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(data.getrecskill(s), skills[s]);
        EXPECT_EQ(data.getserversangdeskillupcnt(s), tiers[s]);
    }
    EXPECT_EQ(data.getrecsangdelun(1, 0), 2);
    EXPECT_EQ(data.getrecsangdelun(3, 3), 1);
    EXPECT_EQ(data.getrecsangdelun(3, 4), 0);
    EXPECT_EQ(data.getrecsangdegear(0), 33);
    EXPECT_EQ(data.getrecsangdegear(10), 5);
    EXPECT_EQ(data.getserversangdeganghwa(5), 9);
    EXPECT_EQ(data.getserversangdeganghwa(10), 2);
    // Donations 4999.9 (cut to 4999) and 300 of buffs 1 and 3: the fixture's guild table gives 5
    // and 1 (the first buff lands in the third place).
    EXPECT_EQ(shownBuff(), (std::vector<int>{1, 0, 5}));
    // One answer counted for one request, which is what a waiting runner goes by.
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

struct LevelCase {
    const char* name;
    int content;
    const char* head;
    int levelAfter;  // 3 before
};

// Starts from level 3, so an ignored level shows as 3 rather than as a zero that might have come
// from the reply.
class BuildLevel : public ArenaRequests, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BuildLevel, IsTakenOnlyForTheGuildContentsAndAboveZero) {
    data.setsendvalue1(GetParam().content);
    data.settempranklv(3);
    // Wraps the head in a list of one element, so the rest of the build is absent and the level is
    // tested alone.
    fetchBuild(std::string("[") + GetParam().head + "]");
    EXPECT_EQ(data.gettempranklv(), GetParam().levelAfter);
}

// Content 7 takes the level 35 but not the level 0, and content 1 leaves even 35 alone.
INSTANTIATE_TEST_SUITE_P(Contents, BuildLevel,
                         ::testing::Values(LevelCase{"GuildLevel", 7, R"({"return":1,"lv":35})", 35},
                                           LevelCase{"GuildLevelZero", 7, R"({"return":1,"lv":0})", 3},
                                           LevelCase{"ArenaIgnoresTheLevel", 1, R"({"return":1,"lv":35})", 3}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// The raw text placed at index 10 of the reply, and the three shown buffs it must lead to.
struct PairsCase {
    const char* name;
    const char* element10;
    std::vector<int> shown;  // {7, 7, 7} before
};

class DonationPairs : public ArenaRequests, public ::testing::WithParamInterface<PairsCase> {};

TEST_P(DonationPairs, OnlyPairsOfTheThreeBuffsCount) {
    GameManager* m = GameManager::getInstance();
    // Seven is not an expected result in any case, so a zero afterwards means that the place was
    // written and not merely left.
    for (int& v : m->shownGuildBuff) v = 7;
    data.setsendvalue1(1);
    // The head plus nine empty objects fill indexes 0 to 9, which puts the tested text at index
    // 10.
    fetchBuild(std::string(R"([{"return":1},{},{},{},{},{},{},{},{},{},)") + GetParam().element10 + "]");
    EXPECT_EQ(shownBuff(), GetParam().shown);
}

// Buff n lands at index 3 - n. In the first case 3000 for buff 3 gives 4 at index 0, 2000.5 for
// buff 2 gives 2 at index 1, and buff 1 has no usable pair, so index 2 is 0. The unknown number 9,
// the bare text and the pair without an amount are skipped without stopping the reading.
INSTANTIATE_TEST_SUITE_P(
    Elements, DonationPairs,
    ::testing::Values(PairsCase{"StrangeEntriesPassedOver", R"([[9,10],"x",[2,2000.5],[1],[3,3000]])",
                                std::vector<int>{4, 2, 0}},
                      PairsCase{"EmptyGivesZeros", "[]", std::vector<int>{0, 0, 0}},
                      PairsCase{"NotAListGivesZeros", R"({"1":5000})", std::vector<int>{0, 0, 0}},
                      PairsCase{"BuffNumbersAsText", R"([["1",1000]])", std::vector<int>{0, 0, 5}}),
    [](const ::testing::TestParamInfo<PairsCase>& info) { return std::string(info.param.name); });

// Elements the reply lacks leave the previous fetch of this client; without element 10 the buffs
// of the previous fetch stay.
TEST_F(ArenaRequests, ShortBuildKeepsThePreviousFetch) {
    data.setsendvalue1(1);
    fetchBuild(fixture("contentsuse7.json"));
    // Seven elements, indexes 0 to 6. An element that is present but lacks a key gives zero, so
    // skill 1 drops from 4 to 0, while gear 0 keeps its 33 because its element is not there at
    // all.
    fetchBuild(R"([{"return":1},{"skill0":9},{},{},{},{},{}])");
    EXPECT_EQ(data.getrecskill(0), 9);
    EXPECT_EQ(data.getrecskill(1), 0);
    EXPECT_EQ(data.getrecsangdegear(0), 33);
    EXPECT_EQ(data.getserversangdeskillupcnt(2), 3);
    EXPECT_EQ(shownBuff(), (std::vector<int>{1, 0, 5}));
}

// A refusal is still an answer: its verdict is stored and the loading count goes up, but no build
// is filled in.
TEST_F(ArenaRequests, RefusedBuildReportsTheRefusal) {
    data.setsendvalue1(1);
    fetchBuild(R"([{"return":10000}])");
    EXPECT_EQ(data.getserverreturnvalue(), 10000);
    EXPECT_EQ(data.getrecsangdegear(0), 0);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(ArenaRequests, RefreshFillsTheOpponentsAndReReadsTheTickets) {
    // Scripted before the refresh, because the ticket read is sent while the refresh's reply is
    // being delivered.
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":9,"uservalue1":1766830600,"uservalue2":1766830000}])"));
    refresh(fixture("vspurerefresh2.json"), 1);
    deliver();  // the ticket re-read
    EXPECT_EQ(store().getString("vspurerefreshid0"), "검은별");
    EXPECT_EQ(store().getString("vspurerefreshid2"), "Tor&Ash");
    EXPECT_EQ(tableRow(0, 9), (std::vector<int>{31, 27, 33, 22, 18, 35, 16, 21, 9}));
    EXPECT_EQ(tableRow(2, 9), (std::vector<int>{29, 25, 30, 21, 14, 32, 15, 19, 6}));
    EXPECT_EQ(tableRow(5, 9), (std::vector<int>{8, 6, 9, 4, 2, 7, 1, 0, 3}));
    EXPECT_EQ(tableRow(3, 3), (std::vector<int>{44, 39, 41}));
    EXPECT_EQ(tableRow(4, 3), (std::vector<int>{12, 15, 18}));
    EXPECT_EQ(tableRow(8, 3), (std::vector<int>{10452, 12345, 9981}));
    EXPECT_EQ(data.getvsnowrank(), 23);
    EXPECT_EQ(data.getvsbest(), 9);
    const auto reads = http->requestsTo(page("ticketallvalue"));
    ASSERT_EQ(reads.size(), 1u);
    // The re-read is made for the user index given to the refresh, 77.
    EXPECT_EQ(reads[0].body, withHead("user_index=77"));
    EXPECT_EQ(data.getmyticketvalue(), 9);
    // Two answers have been counted by now, the refresh and the ticket read.
    EXPECT_EQ(data.getnowloadingcnt(), 2);
}

// The arena asked for, and the four ranks expected after the refresh.
struct RankCase {
    const char* name;
    int arena;
    int vsNow, vsBest, pureNow, pureBest;
};

class RefreshRanks : public ArenaRequests, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RefreshRanks, BelongToTheArenaAskedFor) {
    const RankCase& c = GetParam();
    // Four different starting ranks, so a value written to the wrong arena's pair would show.
    data.setvsnowrank(100);
    data.setvsbest(50);
    data.setpurenowrank(200);
    data.setpurebest(60);
    refresh(fixture("vspurerefresh2.json"), c.arena);
    EXPECT_EQ(data.getvsnowrank(), c.vsNow);
    EXPECT_EQ(data.getvsbest(), c.vsBest);
    EXPECT_EQ(data.getpurenowrank(), c.pureNow);
    EXPECT_EQ(data.getpurebest(), c.pureBest);
    // The opponents are filled in for each of the three arenas, even where no rank is taken.
    EXPECT_EQ(tableRow(1, 2), (std::vector<int>{26, 23}));
}

// The same reply carries the ranks 23 and 9 each time. Arena 1 puts them in the first pair, arena
// 2 in the second, and arena 3 leaves all four as they were.
INSTANTIATE_TEST_SUITE_P(Arenas, RefreshRanks,
                         ::testing::Values(RankCase{"Vs", 1, 23, 9, 200, 60}, RankCase{"Pure", 2, 100, 50, 23, 9},
                                           RankCase{"GuildRecordHasNoRank", 3, 100, 50, 200, 60}),
                         [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

// Unlike a short build, a short refresh clears what it does not mention: names become "unknown"
// and figures become 0, so no opponent of the previous list is left mixed in with the new ones.
TEST_F(ArenaRequests, ShortRefreshReadsEmptyOpponents) {
    refresh(fixture("vspurerefresh2.json"), 1);
    // The full reply before this one left other names and figures behind, including rank 23, so
    // the zeros below show real clearing.
    refresh(R"([{"sangdeid0":"Solo"},{"sangdelv0":30},{"sangderank0":2},{"sangdegear0":11}])", 1);
    EXPECT_EQ(store().getString("vspurerefreshid0"), "Solo");
    EXPECT_EQ(store().getString("vspurerefreshid1"), "unknown");
    EXPECT_EQ(tableRow(0, 2), (std::vector<int>{11, 0}));
    EXPECT_EQ(tableRow(1, 9), std::vector<int>(9, 0));
    EXPECT_EQ(tableRow(5, 9), std::vector<int>(9, 0));
    EXPECT_EQ(tableRow(8, 3), std::vector<int>(3, 0));
    EXPECT_EQ(data.getvsnowrank(), 0);
}

// A refused refresh is an answer without a list: the opponents and ranks stay as the last list
// left them, the verdict is the screen's to show, and the tickets are read again as after a list.
TEST_F(ArenaRequests, RefusedRefreshKeepsTheOpponentsAndHandsOnItsVerdict) {
    // The -1 keeps this reply in place for every ticket read of the test, four of which are
    // counted below.
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":9}])"), -1);
    refresh(fixture("vspurerefresh2.json"), 2);
    deliver();
    // Zero is among the refusals: a verdict that is present and is not 1 leaves the table alone.
    for (const int verdict : {11000, 10000, 0}) {
        SCOPED_TRACE(verdict);
        // Reset on each round, so the count of 1 below belongs to this refusal and not to an
        // earlier answer.
        data.setnowloadingcnt(0);
        refresh(R"([{"return":)" + std::to_string(verdict) + "}]", 2);
        EXPECT_EQ(data.getserverreturnvalue(), verdict);
        EXPECT_EQ(store().getString("vspurerefreshid0"), "검은별");
        EXPECT_EQ(tableRow(4, 3), (std::vector<int>{12, 15, 18}));
        EXPECT_EQ(tableRow(8, 3), (std::vector<int>{10452, 12345, 9981}));
        EXPECT_EQ(data.getpurenowrank(), 23);
        EXPECT_EQ(data.getnowloadingcnt(), 1) << "the refusal is the refresh's answer";
        deliver();  // the ticket re-read
    }
    // One read after the opening list and one after each of the three refusals.
    EXPECT_EQ(http->requestsTo(page("ticketallvalue")).size(), 4u);
    // A list is accepted, with or without its verdict.
    refresh(R"([{"return":1,"sangdeid0":"Solo"}])", 2);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(store().getString("vspurerefreshid0"), "Solo");
    refresh(R"([{"sangdeid0":"Duo"}])", 2);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(store().getString("vspurerefreshid0"), "Duo");
}

// A failed refresh brings no ticket re-read: the re-read's count must not pass for the
// refresh's answer, and the table stays as it was.
TEST_F(ArenaRequests, FailedRefreshSendsNoTicketReRead) {
    // A marker in the table that must survive the failed request.
    data.setsendvspuregear(0, 0, 31);
    answer("vspurerefresh2", Reply::withStatus(500));
    // Sent directly, because the refresh helper would script a good reply.
    api->vspurerefreshpostRequest(77, 1);
    deliver();
    EXPECT_TRUE(http->requestsTo(page("ticketallvalue")).empty());
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    // 999 is the mark of a failed request; the loading count stays at 0, so a waiting runner does
    // not take the failure for an answer.
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getsendvspuregear(0, 0), 31);
}

// The code that the screen starts and the number of replies it waits for.
struct RefreshRun {
    const char* name;
    int code;
    int replies;
};

class RefreshThroughTheRunner : public ArenaRequests, public ::testing::WithParamInterface<RefreshRun> {};

// The arena screen waits for one reply (23), the result scene for two (56): either way the wait
// ends only once the refresh itself has an answer.
TEST_P(RefreshThroughTheRunner, EndsOnlyWithTheRefreshsAnswer) {
    engine::testkit::Harness h;
    engine::Scene* scene = engine::Scene::create();
    RunnerTestScreen* screen = RunnerTestScreen::create();
    scene->addChild(screen);
    h.run(scene);
    // Replies are used in the order they are scripted: the first send fails once, and later ones
    // succeed.
    answer("vspurerefresh2", Reply::withStatus(500), 1);
    answer("vspurerefresh2", Reply::ok(fixture("vspurerefresh2.json")), -1);
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":4}])"), -1);
    data.setvspuretouchcnt(1);
    screen->start(GetParam().code, GetParam().replies);
    h.step(60);
    // By now the first send has failed. Neither the wait may have ended nor the tickets have been
    // asked for.
    EXPECT_EQ(screen->completions, 0);
    EXPECT_TRUE(http->requestsTo(page("ticketallvalue")).empty());
    h.step(70);
    // Exactly one completion, after two sends of the refresh: the failed one and its repeat. The
    // single ticket read follows the good reply.
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(http->requestsTo(page("vspurerefresh2")).size(), 2u);
    EXPECT_EQ(data.getvsnowrank(), 23);
    EXPECT_EQ(http->requestsTo(page("ticketallvalue")).size(), 1u);
    EXPECT_EQ(data.getmyticketvalue(), 4);
}

INSTANTIATE_TEST_SUITE_P(Waits, RefreshThroughTheRunner,
                         ::testing::Values(RefreshRun{"ArenaScreen", 23, 1}, RefreshRun{"ResultScene", 56, 2}),
                         [](const ::testing::TestParamInfo<RefreshRun>& info) { return std::string(info.param.name); });

TEST_F(ArenaRequests, DefenceRecordOfTenAttacks) {
    answer("loserecordtouch2", Reply::ok(fixture("loserecordtouch2.json")));
    api->loserecordtouchpostRequest(77, 2);
    deliver();
    EXPECT_EQ(store().getString("purevsrecordid1"), "검은별");
    EXPECT_EQ(store().getString("purevsrecordid9"), "Sol");
    // Each row is one kind of figure and each column one attack. The first three columns are
    // compared here, and the tenth is checked through row 6 below.
    const int expected[8][3] = {{1, 0, 1},       {40, 44, 39},       {30, 12, 15},       {31, 26, 28},
                                {1, 1, 0},       {10452, 12345, 9981}, {9001, 8995, 8990}, {0, 12, 12}};
    for (int row = 0; row < 8; ++row) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(data.getrecpurevsvalue(row, j), expected[row][j]) << row << "," << j;
    }
    EXPECT_EQ(data.getrecpurevsvalue(6, 9), 8900);
    EXPECT_FALSE(log.contains("response Str Start"));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// A reply whose first element has no names writes "unknown", and an empty list leaves the figures
// of the reply before it.
TEST_F(ArenaRequests, DefenceRecordWithoutNamesKeepsThoseOfThePreviousReply) {
    answer("loserecordtouch2", Reply::ok(R"([{},{"whatlose0":1}])"), 1);
    api->loserecordtouchpostRequest(77, 1);
    deliver();
    EXPECT_EQ(store().getString("purevsrecordid0"), "unknown");
    answer("loserecordtouch2", Reply::ok("[]"), 1);
    // Changes the stored name behind the request's back. It must read "unknown" again afterwards,
    // so the name is written even for an empty list, and not from what the store held.
    store().setString("purevsrecordid0", "edited");
    api->loserecordtouchpostRequest(77, 1);
    deliver();
    EXPECT_EQ(store().getString("purevsrecordid0"), "unknown");
    EXPECT_EQ(data.getrecpurevsvalue(0, 0), 1);
}

TEST_F(ArenaRequests, EndReportLeavesCardsBoxAndRankAndAnAdvertisement) {
    // Cleared first, and checked again before the delivery, so the flag is seen to be raised by
    // the send and not by the reply.
    GameManager::getInstance()->contentLeftFlag = 0;
    answer("drahellvspureend3", Reply::ok(fixture("drahellvspureend3.json")));
    api->drahellpostRequest(3, 12345);
    EXPECT_EQ(last().body, withHead("code=3&record=12345"));
    EXPECT_EQ(GameManager::getInstance()->contentLeftFlag, 1);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getdrahellboxcnt(), 3);
    EXPECT_EQ(data.getdrahellrank(), 19);
    // The five places are all compared, with 0 in the last two.
    const int cards[5] = {12, 7, 21, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(data.getbobcard(k), cards[k]);
}

TEST_F(ArenaRequests, RefusedEndReportKeepsTheCardsOfTheLastReport) {
    // Each reply is used once, in this order: a full report first, then a refusal.
    answer("drahellvspureend3", Reply::ok(fixture("drahellvspureend3.json")), 1);
    answer("drahellvspureend3", Reply::ok(R"([{"return":10000}])"), 1);
    api->drahellpostRequest(5, 10);
    deliver();
    api->drahellpostRequest(5, 10);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 10000);
    // The box count drops from 3 to 0 on a refusal, while the cards and the rank stay. Code that
    // reads the cards must therefore look at the verdict first.
    EXPECT_EQ(data.getdrahellboxcnt(), 0);
    EXPECT_EQ(data.getbobcard(0), 12);
    EXPECT_EQ(data.getdrahellrank(), 19);
}

}  // namespace
