// The cross-server arenas: the opponent list, a player's build, the end reports of the four
// cross-server contents, bought entries, the defence record and the pending-fight check.
#include <gtest/gtest.h>

#include <json/writer.h>

#include "PlayTestFixture.h"
#include "net/ServerReply.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Plays the arena requests against scripted replies and checks what they leave in the shared game
// state. A test sets recognisable starting values, registers the reply for a page, sends through
// api and calls deliver(), after which the results are read from data, the store and the
// GameManager singleton. What stays untouched is checked as closely as what changes, so the
// starting values matter. Three parameterised suites derive from this fixture and run one body
// over a table of cases.
class WorldArena : public PlayTestFixture {
protected:
    void SetUp() override {
        PlayTestFixture::SetUp();
        m = GameManager::getInstance();
    }

    std::vector<int> tableRow(int row, int columns) const {
        std::vector<int> out;
        for (int k = 0; k < columns; ++k) out.push_back(data.getsendvspuregear(row, k));
        return out;
    }

    // Each count is followed by its buys, in the order vs, pure, top, raid. The expected vectors
    // rely on this: {4, 1, 5, 0, 9, 9, 9, 9} after setTickets(9) means the last two pairs were not
    // written.
    std::vector<int> tickets() const {
        return {m->worldVsTicket,  m->worldVsTicketBuy,  m->worldPureTicket,  m->worldPureTicketBuy,
                m->worldTopTicket, m->worldTopTicketBuy, m->worldRaidTicket, m->worldRaidTicketBuy};
    }

    // Choose a value that the reply does not carry, otherwise a counter that was skipped looks the
    // same as one that was written.
    void setTickets(int value) {
        for (int* t : {&m->worldVsTicket, &m->worldVsTicketBuy, &m->worldPureTicket, &m->worldPureTicketBuy,
                       &m->worldTopTicket, &m->worldTopTicketBuy, &m->worldRaidTicket, &m->worldRaidTicketBuy}) {
            *t = value;
        }
    }

    // Sends with the touch count held in data, so a test must set that count before calling this.
    void refresh(const std::string& body) {
        answer("worldvspurerefresh", Reply::ok(body), 1);
        api->worldvspurerefreshpostRequest(77, data.getvspuretouchcnt());
        deliver();
    }

    GameManager* m = nullptr;
};

TEST_F(WorldArena, RefreshFillsOpponentsOfAllServersWithTheArenaTickets) {
    setTickets(9);
    // The touch count selects which ranks are filled: with 2 they are read back as the pure ranks,
    // while the refused test uses 1 and reads the same 23 as the vs rank.
    data.setvspuretouchcnt(2);
    refresh(fixture("worldvspurerefresh.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(store().getString("vspurerefreshid1"), "Mirae");
    EXPECT_EQ(tableRow(0, 3), (std::vector<int>{31, 27, 33}));
    EXPECT_EQ(tableRow(3, 3), (std::vector<int>{44, 39, 41}));
    // Leading digits of a user index sent as text.
    EXPECT_EQ(tableRow(8, 3), (std::vector<int>{10452, 12, 9981}));
    EXPECT_EQ(tableRow(9, 3), (std::vector<int>{7, 3, 12}));
    EXPECT_EQ(tableRow(10, 3), (std::vector<int>{2400, 2210, 1985}));
    EXPECT_EQ(data.getpurenowrank(), 23);
    EXPECT_EQ(data.getpurebest(), 9);
    EXPECT_EQ(tickets(), (std::vector<int>{4, 1, 5, 0, 9, 9, 9, 9}));
    // The tickets came with the list: no re-read follows.
    EXPECT_TRUE(http->requestsTo(page("ticketallvalue")).empty());
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// A refused refresh brings no list: the opponents, their names and the ranks stay as shown.
TEST_F(WorldArena, RefusedRefreshLeavesTheListAsItWas) {
    for (const int verdict : {11000, 10000, 0}) {
        SCOPED_TRACE(verdict);
        // State carries over between verdicts, so the count restarts at zero; the accepted and the
        // refused refresh then make 2.
        data.setnowloadingcnt(0);
        data.setvspuretouchcnt(1);
        refresh(fixture("worldvspurerefresh.json"));
        // Set after the accepted refresh, which writes tickets itself; the twos checked below then
        // show that the refused one left them alone.
        setTickets(2);
        // The body still holds a list element, so the rows stay because the verdict is obeyed, not
        // because there was nothing to read.
        refresh(R"([{"return":)" + std::to_string(verdict) + R"(},{"sangdelv0":1}])");
        EXPECT_EQ(data.getserverreturnvalue(), verdict);
        EXPECT_EQ(store().getString("vspurerefreshid0"), "검은별");
        EXPECT_EQ(tableRow(3, 3), (std::vector<int>{44, 39, 41}));
        EXPECT_EQ(tableRow(4, 3), (std::vector<int>{12, 15, 18}));
        EXPECT_EQ(tableRow(8, 3), (std::vector<int>{10452, 12, 9981}));
        EXPECT_EQ(data.getvsnowrank(), 23);
        EXPECT_EQ(tickets(), std::vector<int>(8, 2));
        EXPECT_EQ(data.getnowloadingcnt(), 2);
    }
}

struct RevsCase {
    const char* name;
    int pending;
    int code;
    int revs;
};

class PendingFight : public WorldArena, public ::testing::WithParamInterface<RevsCase> {};

// The mark is cleared by sending, not by the reply: nothing is delivered between the two requests,
// yet the second carries revs=0. It is also cleared when the code cannot use it, as the case with
// code 101 shows.
TEST_P(PendingFight, ContinuesOnlyAnArenaFetchAndIsUsedOnce) {
    const RevsCase& c = GetParam();
    m->worldPendingFight = c.pending;
    api->contentsWorldGetRequest(c.code, 7, 42);
    EXPECT_EQ(last().body, withHead("code=" + std::to_string(c.code) + "&sangde_server=7&sangde_index=42&revs=" +
                                    std::to_string(c.revs)));
    EXPECT_EQ(m->worldPendingFight, 0);
    api->contentsWorldGetRequest(c.code, 7, 42);
    EXPECT_EQ(last().body.substr(last().body.size() - 6), "revs=0");
}

INSTANTIATE_TEST_SUITE_P(Fetches, PendingFight,
                         ::testing::Values(RevsCase{"VsPending", 1, 1, 1}, RevsCase{"PurePending", 1, 2, 1},
                                           RevsCase{"FightOfTheListPending", 1, 101, 0},
                                           RevsCase{"RevengeNotPending", 0, 3, 0}, RevsCase{"SheetNotPending", 0, 2, 0}),
                         [](const ::testing::TestParamInfo<RevsCase>& info) { return std::string(info.param.name); });

TEST_F(WorldArena, BuildWithTicketsAndDonations) {
    data.settempranklv(3);
    // The local build with the cross-server elements: tickets in 10, donations in 11.
    Json::Value build;
    ASSERT_TRUE(ServerReply::parseValue(fixture("contentsuse7.json"), build));
    // Indexing a non-const Json::Value creates a missing element, so entries 10 and 11 need not be
    // in the fixture. pure_tiketbuy is absent here, which the ticket check relies on.
    ASSERT_TRUE(ServerReply::parseValue(R"({"vs_tiket":2,"vs_tiketbuy":3,"pure_tiket":1})", build[10]));
    ASSERT_TRUE(ServerReply::parseValue("[[2, 5000.7], [9, 10], [1, 1000]]", build[11]));
    setTickets(8);
    answer("worldcontentuse", Reply::ok(Json::writeString(Json::StreamWriterBuilder(), build)));
    api->contentsWorldGetRequest(130, 7, 42);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.gettempranklv(), 41);
    EXPECT_EQ(data.getrecsangdegear(1), 28);
    EXPECT_EQ(data.getrecsangdelun(0, 1), 1);
    // The absent pure_tiketbuy reads as 0 and does not keep its 8, unlike a pair left out of a buy
    // reply. The top and raid pairs stay at 8.
    EXPECT_EQ(tickets(), (std::vector<int>{2, 3, 1, 0, 8, 8, 8, 8}));
    // Totals 1000 and 5000 for buffs 1 and 2: 5 and 2 by the fixture's guild table.
    EXPECT_EQ(m->shownGuildBuff[2], 5);
    EXPECT_EQ(m->shownGuildBuff[1], 2);
    EXPECT_EQ(m->shownGuildBuff[0], 0);
}

TEST_F(WorldArena, RefusedBuildTakesNoLevel) {
    data.settempranklv(3);
    answer("worldcontentuse", Reply::ok(R"([{"return":20000,"lv":50}])"));
    api->contentsWorldGetRequest(101, 7, 42);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 20000);
    EXPECT_EQ(data.gettempranklv(), 3);
}

TEST_F(WorldArena, EndReportLeavesCardsCategoriesScoreAndMarks) {
    // The marks start opposite to what the report should leave, so one is seen being set and the
    // other being cleared.
    m->worldVsNewMark = 0;
    m->worldPureNewMark = 1;
    // The fraction is dropped, not rounded, on its way to the log: 777.9 appears below as 777.
    data.setdrahellnowvalue(777.9);
    answer("worldvsend2", Reply::ok(fixture("worldvsend2.json")));
    data.setwhatrankcnt(5);
    api->worldVsEndRequest(5);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getdrahellboxcnt(), 5);
    EXPECT_EQ(data.getdrahellrank(), 8);
    const int cards[5] = {14, 22, 3, 9, 30};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(data.getbobcard(j), cards[j]);
    EXPECT_EQ(tableRow(15, 5), (std::vector<int>{1, 2, 100, 3, 101}));
    // The last cell is the product of the first two: 2450 * 17 = 41650.
    EXPECT_EQ(tableRow(14, 3), (std::vector<int>{2450, 17, 41650}));
    EXPECT_EQ(m->worldScore, 1234567890123);
    EXPECT_EQ(m->worldVsNewMark, 1);
    EXPECT_EQ(m->worldPureNewMark, 0);  // only exactly 1 sets a mark
    EXPECT_TRUE(log.contains("worldtower 5 = 1234567890123"));
    EXPECT_TRUE(log.contains("worldtower 6 = 777"));
    EXPECT_TRUE(log.contains("code=5"));
}

struct BuyCase {
    const char* name;
    int code;
    const char* body;
    int verdict;  // 0 before
    int diamonds;
    std::vector<int> tickets;
    // Whether the reply is taken; one that is not fails the wait and stores nothing.
    bool taken = true;
};

class BoughtEntry : public WorldArena, public ::testing::WithParamInterface<BuyCase> {};

// A buy comes with the diamonds left and the pair of counters of what it bought, each required; a
// pair of another content may be left out and stays as the device holds it.
TEST_P(BoughtEntry, TakesTheNewBalanceAndTheCountersOnlyWhenBought) {
    const BuyCase& c = GetParam();
    data.setmydiavalue(500);
    // A reply that is not taken leaves this 0, whereas a refusal by the server stores its own
    // verdict, such as 5.
    data.setserverreturnvalue(0);
    setTickets(6);
    answer("worldbuytiket2", Reply::ok(c.body));
    api->worldBuyTiketRequest(c.code);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    EXPECT_EQ(data.getmydiavalue(), c.diamonds);
    EXPECT_EQ(tickets(), c.tickets);
    // A refusal counts as a finished wait just like a purchase; a reply that is not taken adds
    // nothing.
    EXPECT_EQ(data.getnowloadingcnt(), c.taken ? 1 : 0);
}

// The code decides which pair is required: 1 vs, 2 pure, 3 top, 4 raid. Nothing is stored from an
// incomplete reply: the tower entry without top_tiketbuy brings 380 diamonds and two complete
// pairs, yet the balance stays 500 and the counters 6. A wrong type counts like a missing value,
// as with "four" for a count or true for the verdict. With verdict 5 the dia of 0 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Replies, BoughtEntry,
    ::testing::Values(BuyCase{"Bought", 3,
                              R"([{"return":1,"dia":380,"vs_tiket":5,"vs_tiketbuy":0,"pure_tiket":5,"pure_tiketbuy":0,)"
                              R"("top_tiket":3,"top_tiketbuy":2,"raid_tiket":1,"raid_tiketbuy":0}])",
                              1, 380, std::vector<int>{5, 0, 5, 0, 3, 2, 1, 0}},
                      BuyCase{"AnArenaEntryWithoutTheOtherPairs", 1, R"([{"return":1,"dia":470,"vs_tiket":1,"vs_tiketbuy":4}])",
                              1, 470, std::vector<int>{1, 4, 6, 6, 6, 6, 6, 6}},
                      BuyCase{"ARaidTicketWithTheArenasPairs", 4,
                              R"([{"return":1,"dia":400,"vs_tiket":5,"vs_tiketbuy":0,"pure_tiket":5,"pure_tiketbuy":0,)"
                              R"("raid_tiket":1,"raid_tiketbuy":1}])",
                              1, 400, std::vector<int>{5, 0, 5, 0, 6, 6, 1, 1}},
                      BuyCase{"APureArenaEntryWithItsBuysAsAWordIsRefused", 2,
                              R"([{"return":1,"dia":470,"pure_tiket":1,"pure_tiketbuy":"four"}])", 0, 500,
                              std::vector<int>(8, 6), false},
                      BuyCase{"NotEnoughDiamonds", 3, R"([{"return":5,"dia":0}])", 5, 500, std::vector<int>(8, 6)},
                      BuyCase{"ATowerEntryWithoutItsBuysIsRefused", 3,
                              R"([{"return":1,"dia":380,"vs_tiket":5,"vs_tiketbuy":0,"pure_tiket":5,"pure_tiketbuy":0,)"
                              R"("top_tiket":1}])",
                              0, 500, std::vector<int>(8, 6), false},
                      BuyCase{"ABuyWithoutItsDiamondsIsRefused", 1,
                              R"([{"return":1,"vs_tiket":1,"vs_tiketbuy":4,"pure_tiket":5,"pure_tiketbuy":5}])", 0, 500,
                              std::vector<int>(8, 6), false},
                      BuyCase{"AFlagForTheVerdictIsRefused", 4,
                              R"([{"return":true,"dia":400,"vs_tiket":5,"vs_tiketbuy":0,"pure_tiket":5,)"
                              R"("pure_tiketbuy":0,"raid_tiket":1,"raid_tiketbuy":1}])",
                              0, 500, std::vector<int>(8, 6), false}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(WorldArena, DefenceRecordCarriesTheAttackersServers) {
    std::string record = fixture("loserecordtouch2.json");
    // Puts one more object before the closing bracket of the fixture's array. The leading comma
    // needs that array to hold at least one element already.
    record.insert(record.rfind(']'), R"(,{"sangdaeserver0":7,"sangdaeserver1":3,"sangdaeserver9":12})");
    answer("worldloserecord", Reply::ok(record));
    data.setserverreturnvalue(31);
    api->worldloserecordpostRequest(1);
    deliver();
    // The number that ends the key is the column in row 8, so sangdaeserver9 lands in column 9.
    EXPECT_EQ(data.getrecpurevsvalue(8, 0), 7);
    EXPECT_EQ(data.getrecpurevsvalue(8, 1), 3);
    EXPECT_EQ(data.getrecpurevsvalue(8, 9), 12);
    EXPECT_EQ(data.getrecpurevsvalue(2, 4), 3);
    EXPECT_EQ(store().getString("purevsrecordid3"), "Vex");
    EXPECT_EQ(data.getserverreturnvalue(), 31);  // no verdict in this reply
    EXPECT_TRUE(log.contains("response Str Start"));
}

struct CheckCase {
    const char* name;
    int content;
    uint8_t guildVs;
    const char* body;
    std::vector<int> row11;
    std::vector<int> row12;
    int tempVs;
};

class BattleCheck : public WorldArena, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BattleCheck, NamesThePendingOpponentOfTheContent) {
    const CheckCase& c = GetParam();
    // Nonzero cells in both rows, and the 99 below, make the clearing visible when the reply
    // brings nothing for them.
    data.setsendvspuregear(11, 0, 1);
    data.setsendvspuregear(11, 1, 2);
    data.setsendvspuregear(12, 0, 3);
    data.setsendvspuregear(12, 1, 4);
    data.setTempVsSangdae(99);
    m->guildVsMode = c.guildVs;
    data.setwhatrankcnt(c.content);
    answer("wolrdbattlecheck", Reply::ok(c.body));
    api->worldBattlepostRequest(c.content);
    EXPECT_EQ(tableRow(11, 2), (std::vector<int>{0, 0}));  // cleared while the check is out
    deliver();
    EXPECT_EQ(tableRow(11, 2), c.row11);
    EXPECT_EQ(tableRow(12, 2), c.row12);
    EXPECT_EQ(data.getTempVsSangdae(), c.tempVs);
}

const char* const kPending = R"([{"return":1,"sangde_server":7,"sangde_index":42}])";

// One reply can end in three places: content 1 puts server and index in row 11, content 2 in row
// 12, and content 3 keeps the index alone, provided guildVsMode is 1. Verdict 2 leaves zeros
// although the body names an opponent.
INSTANTIATE_TEST_SUITE_P(
    Contents, BattleCheck,
    ::testing::Values(CheckCase{"Vs", 1, 0, kPending, {7, 42}, {0, 0}, 0},
                      CheckCase{"Pure", 2, 0, kPending, {0, 0}, {7, 42}, 0},
                      CheckCase{"GuildVersus", 3, 1, kPending, {0, 0}, {0, 0}, 42},
                      CheckCase{"GuildVersusClosed", 3, 0, kPending, {0, 0}, {0, 0}, 0},
                      CheckCase{"NothingPending", 1, 0, R"([{"return":2,"sangde_server":7,"sangde_index":42}])", {0, 0},
                                {0, 0}, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
