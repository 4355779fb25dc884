// The cross-server town, its tower defence and its dragon raid.
#include <gtest/gtest.h>

#include <functional>

#include "PlayTestFixture.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Checks the requests of the cross-server town and of the tower and raid inside it. SetUp gives
// the counters, marks, rank, damage and score starting values that the expectations refer to, so a
// value that was not taken is recognised. Each test scripts a reply, sends, delivers and reads the
// game state; the tower and raid requests share one body that runs over a table of replies.
class WorldRequests : public PlayTestFixture {
protected:
    void SetUp() override {
        PlayTestFixture::SetUp();
        m = GameManager::getInstance();
        for (int* t : counters()) *t = 6;
        m->worldVsNewMark = 1;
        m->worldPureNewMark = 1;
        m->guildSelectIndex = 3;
        m->towerDamage = 11;
        m->worldScore = 12;
    }

    // The one list, in one order, that both SetUp and tickets() use. The pointers lead into the
    // object behind m, so m must be set before the first call.
    std::vector<int*> counters() const {
        return {&m->worldVsTicket,  &m->worldVsTicketBuy,  &m->worldPureTicket,  &m->worldPureTicketBuy,
                &m->worldTopTicket, &m->worldTopTicketBuy, &m->worldRaidTicket, &m->worldRaidTicketBuy};
    }

    std::vector<int> tickets() const {
        std::vector<int> out;
        for (int* t : counters()) out.push_back(*t);
        return out;
    }

    GameManager* m = nullptr;
};

TEST_F(WorldRequests, TownEntryBringsAllCountersAndTheNewRecordMarks) {
    answer("worldenter3", Reply::ok(fixture("worldenter3.json")));
    api->worldEnterGetRequest();
    EXPECT_EQ(last().body, head());
    EXPECT_EQ(m->worldVsNewMark, 0);  // cleared while the entry is out
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(tickets(), (std::vector<int>{5, 0, 3, 2, 2, 1, 1, 4}));
    EXPECT_EQ(m->worldVsNewMark, 1);
    EXPECT_EQ(m->worldPureNewMark, 0);
}

// The marks start at 1 and are cleared by sending, so a refusal leaves them at 0 and does not
// bring the old ones back. The vs_tiket and newvson in the refused body are ignored.
TEST_F(WorldRequests, RefusedTownEntryLeavesTheCountersAndTheMarksCleared) {
    answer("worldenter3", Reply::ok(R"([{"return":2,"vs_tiket":1,"newvson":1}])"));
    api->worldEnterGetRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 2);
    EXPECT_EQ(tickets(), std::vector<int>(8, 6));
    EXPECT_EQ(m->worldVsNewMark, 0);
    EXPECT_EQ(m->worldPureNewMark, 0);
}

struct EntryCase {
    const char* name;
    const char* path;
    // Sends the request of the case, so that one test body serves different api methods.
    std::function<void(ReturnpostApi&)> send;
    const char* body;
    int verdict;
    int rank;            // GameManager::guildSelectIndex, 3 before
    int64_t towerDamage; // 11 before
    int64_t score;       // GameManager::worldScore, 12 before
    std::vector<int> tickets;
};

class ContentEntry : public WorldRequests, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ContentEntry, TakesRankDamageAndTicketsOnlyOnSuccess) {
    const EntryCase& c = GetParam();
    answer(c.path, Reply::ok(c.body));
    c.send(*api);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    EXPECT_EQ(m->guildSelectIndex, c.rank);
    EXPECT_EQ(m->towerDamage, c.towerDamage);
    EXPECT_EQ(m->worldScore, c.score);
    EXPECT_EQ(tickets(), c.tickets);
    // A refused entry finishes its wait as well.
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// The case table is built before a fixture and its api exist, so the api comes in as an argument
// and nothing is captured.
const auto kTower = [](ReturnpostApi& a) { a.worldtoppostRequest(); };
const auto kRaid = [](ReturnpostApi& a) { a.worldraidinfopostRequest(); };
const auto kRaidStart = [](ReturnpostApi& a) { a.worldraidtiketpostRequest(); };

// Fractions are cut off: 987654321.9 is kept as 987654321. The damage of the tower goes to
// towerDamage, that of the raid to worldScore. An accepted tower reply without the expected ticket
// keys sets the pair to 0 and does not keep the 6. A raid start brings neither rank nor damage, so
// 3, 11 and 12 stay.
INSTANTIATE_TEST_SUITE_P(
    Replies, ContentEntry,
    ::testing::Values(
        EntryCase{"Tower", "wolrdtopenter", kTower,
                  R"([{"return":1,"rank":14,"damage":987654321.9,"toptiket":2,"toptiketbuy":1}])", 1, 14, 987654321, 12,
                  {6, 6, 6, 6, 2, 1, 6, 6}},
        // This reply spells its ticket keys without the underscore.
        EntryCase{"TowerWithTheOtherSpelling", "wolrdtopenter", kTower,
                  R"([{"return":1,"rank":14,"damage":5,"top_tiket":2,"top_tiketbuy":1}])", 1, 14, 5, 12,
                  {6, 6, 6, 6, 0, 0, 6, 6}},
        EntryCase{"TowerRefused", "wolrdtopenter", kTower, R"([{"return":11000,"rank":1,"toptiket":9}])", 11000, 3, 11,
                  12, std::vector<int>(8, 6)},
        EntryCase{"Raid", "wolrdraidenter", kRaid,
                  R"([{"return":1,"rank":8,"damage":98765.99,"raid_tiket":3,"raid_tiketbuy":2}])", 1, 8, 11, 98765,
                  {6, 6, 6, 6, 6, 6, 3, 2}},
        EntryCase{"RaidRefused", "wolrdraidenter", kRaid, R"([{"return":10000,"damage":1}])", 10000, 3, 11, 12,
                  std::vector<int>(8, 6)},
        EntryCase{"RaidStart", "wolrdraidstart", kRaidStart, R"([{"return":1,"raid_tiket":0,"raid_tiketbuy":2}])", 1, 3,
                  11, 12, {6, 6, 6, 6, 6, 6, 0, 2}},
        EntryCase{"RaidStartRefused", "wolrdraidstart", kRaidStart, R"([{"return":0,"raid_tiket":0}])", 0, 3, 11, 12,
                  std::vector<int>(8, 6)}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

}  // namespace
