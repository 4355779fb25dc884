// The infinite tower's reports with the rewards the client rolled, the gold mine's entry and
// level-up, and the developer screen's test monsters.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlayTestFixture.h"
#include "core/BattleMonsterManager.h"
#include "core/RewardManager.h"
#include "core/TableTestSupport.h"
#include "engine/config/DeploymentSettings.h"
#include "net/FormParams.h"
#include "net/RequestClients.h"
#include "net/TowerRewardRoll.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Common state for the tower, gold mine and test monster cases. The tower stands at floor 10 with
// best floor 12, so a report that moves it and one that leaves it give different numbers.
class TowerRequests : public PlayTestFixture {
protected:
    // Parametrised cases repeat these values (12, 10, 30, 6, 0, 40) where a reply must change
    // nothing, so changing one here means changing those rows as well.
    void SetUp() override {
        PlayTestFixture::SetUp();
        ReturnpostApi::attachToGameManager();
        m = GameManager::getInstance();
        m->periodicEventGoods = 0;
        data.setMuhanStage(10);
        data.setTopMuhanStage(12);
        data.setmyticketvalue(30, false);
        data.setmysotangvalue(6);
        data.setmyEventvalue(40);
    }

    // The fixture's reward table: three rows for floor 10.
    void loadRewardTable() {
        // Tests that need rolled rows call this before the request; without it the tower reports
        // carry an empty reward. The ASSERT ends this helper alone and not the calling test, which
        // goes on with the failure recorded.
        table_test::useResources(table_test::fixtureRoot());
        RewardManager::getInstance()->createList();
        ASSERT_EQ(RewardManager::getInstance()->getRewardItemCount(DUNGEON_KIND_TOWER, 10), 3);
    }

    // The client reward list as the report sends it.
    static std::string listedRewards() {
        // Writes a row as item, item index and nMin joined by underscores, with commas between
        // rows: rows (2, 5, 1) and (2, 7, 3) give "2_5_1,2_7_3". An empty list gives an empty
        // text. The result is not yet form-encoded; callers encode it before comparing it with a
        // body.
        std::string text;
        for (const ObjRewardInfo* row : RewardManager::getInstance()->getServerRewardArray()) {
            if (!text.empty()) text += ',';
            text += std::to_string(row->nItem) + "_" + std::to_string(row->nItemIndex) + "_" + std::to_string(row->nMin);
        }
        return text;
    }

    // Number of background ticket reads sent so far; a stored ticket count is expected to cause
    // one.
    std::size_t syncs() const { return http->requestsTo(page("ticketallvalue")).size(); }

    GameManager* m = nullptr;
};

TEST_F(TowerRequests, BattleReportCarriesTheRolledRewardsTheResultSceneShows) {
    loadRewardTable();
    data.setgameovercnt(1);
    answer("dungeonend5", Reply::ok(fixture("dungeonend5.json")));
    api->muhanEndListRequest();
    // Taken before the reply is delivered, because the completion appends the event goods to this
    // same list. Read later, it would hold a fourth row that was never sent.
    const std::string rewards = listedRewards();
    ASSERT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), 3u);
    EXPECT_EQ(last().body, withHead("stage=10&success=1&reward=" + FormParams::encode(rewards)));
    EXPECT_EQ(rewards.substr(0, 2), "2_");
    EXPECT_TRUE(log.contains("stage=10&success=1&reward="));
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    // The stage numbers come from the reply and not from the floor reported: floor 10 was sent,
    // and the best and current floors become 42 and 43.
    EXPECT_EQ(data.getTopMuhanStage(), 42);
    EXPECT_EQ(data.getMuhanStage(), 43);
    EXPECT_EQ(data.getmyticketvalue(), 18);
    EXPECT_EQ(syncs(), 1u);
    EXPECT_EQ(m->periodicEventGoods, 3);
    EXPECT_EQ(data.getmyEventvalue(), 57);
    // The event goods join the rewards shown.
    const auto& list = RewardManager::getInstance()->getServerRewardArray();
    ASSERT_EQ(list.size(), 4u);
    // In the added row nMin holds the goods just taken, 3, and nMax the total now owned, 57. These
    // match periodicEventGoods and the event value checked above.
    EXPECT_EQ(list.back()->nItem, 1000);
    EXPECT_EQ(list.back()->nMin, 3);
    EXPECT_EQ(list.back()->nMax, 57);
}

// One report and the whole state after it. The outcome goes into gameovercnt: the won battles here
// use 1, the lost one 2, and the sweeps leave it 0. listRows counts the reward list after the
// reply, including a row for event goods.
struct ReportCase {
    const char* name;
    bool sweep;
    int outcome;
    std::string body;
    int verdict;
    int top, floor, tickets, sweeps, goods, eventGoods;
    std::size_t listRows;
    // nowloadingcnt after the reply: 1 counted, 0 refused as a failed request.
    int counted = 1;
};

class TowerReport : public TowerRequests, public ::testing::WithParamInterface<ReportCase> {};

// Covers battle and sweep with one body, as they differ in page and in request text. No reward
// table is loaded, so the rolled part of the list is empty and a listed row can come only from the
// reply's event goods.
TEST_P(TowerReport, MovesTheTowerOnOnlyWhenTheServerAgrees) {
    const ReportCase& c = GetParam();
    data.setgameovercnt(c.outcome);
    answer(c.sweep ? "dungeonsotangend3" : "dungeonend5", Reply::ok(c.body));
    if (c.sweep) {
        api->muhanSotangEndListRequest();
        EXPECT_EQ(last().body, withHead("stage=10&reward="));
    } else {
        api->muhanEndListRequest();
    }
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    EXPECT_EQ(data.getTopMuhanStage(), c.top);
    EXPECT_EQ(data.getMuhanStage(), c.floor);
    EXPECT_EQ(data.getmyticketvalue(), c.tickets);
    EXPECT_EQ(data.getmysotangvalue(), c.sweeps);
    EXPECT_EQ(m->periodicEventGoods, c.goods);
    EXPECT_EQ(data.getmyEventvalue(), c.eventGoods);
    EXPECT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), c.listRows);
    EXPECT_EQ(data.getnowloadingcnt(), c.counted);
    // The two flags go together: a counted answer leaves the reload flag 0, and a reply refused as
    // a failed request leaves 999 with nothing counted.
    EXPECT_EQ(data.getreloadonoff(), c.counted == 1 ? 0 : 999);
}

// LostKeepsTheFloor is agreed by the server, so its tickets (29) and event goods (3, total 43) are
// stored and one row is listed, yet its floors of 99 are ignored because the outcome is 2. Refused
// carries floors and tickets too, and none are stored. Swept takes 0 goods, so no row is added.
INSTANTIATE_TEST_SUITE_P(
    Replies, TowerReport,
    ::testing::Values(
        ReportCase{"LostKeepsTheFloor", false, 2,
                   R"([{"return":1,"best_stage":99,"now_stage":99,"result_ticket":29,"take_event_goods":3,"result_event_goods":43}])",
                   1, 12, 10, 29, 6, 3, 43, 1},
        ReportCase{"Refused", false, 1, R"([{"return":0,"best_stage":99,"now_stage":99,"result_ticket":0}])", 0, 12, 10,
                   30, 6, 0, 40, 0},
        // An agreed report without the floor it moves the tower to moves it nowhere: refused.
        ReportCase{"WonWithoutFloorIsRefused", false, 1, R"([{"return":1,"best_stage":12,"result_ticket":29}])", 0,
                   12, 10, 30, 6, 0, 40, 0, 0},
        ReportCase{"Swept", true, 0,
                   R"([{"return":1,"best_stage":12,"now_stage":11,"result_ticket":28,"result_sotang":5,"take_event_goods":0,"result_event_goods":40}])",
                   1, 12, 11, 28, 5, 0, 40, 0},
        ReportCase{"SweepRefused", true, 0, R"([{"return":10000}])", 10000, 12, 10, 30, 6, 0, 40, 0}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// A report whose answer never came is sent again with the rows it first carried (the server
// may have granted them already); once answered, the next report rolls anew.
TEST_F(TowerRequests, FailedReportReSendsTheSameRoll) {
    loadRewardTable();
    // The trailing 1 limits the status 500 to the first request; the second gets the good reply
    // scripted next.
    answer("dungeonend5", Reply::withStatus(500), 1);
    answer("dungeonend5", Reply::ok(fixture("dungeonend5.json")));
    data.setgameovercnt(1);
    api->muhanEndListRequest();
    // Kept as a copy, since last() gives the newer request once the report is sent again.
    const std::string first = last().body;
    const std::string rolled = listedRewards();
    deliver();
    EXPECT_EQ(data.getMuhanStage(), 10);
    EXPECT_EQ(data.getreloadonoff(), 999);
    // The failure leaves the rolled rows in place. The re-send needs them unchanged, and so does
    // the result scene that shows them.
    EXPECT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), 3u);

    // The runner's re-send.
    api->muhanEndListRequest();
    EXPECT_EQ(last().body, first);
    EXPECT_EQ(listedRewards(), rolled) << "the rows shown are the rows sent";
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    ASSERT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), 4u) << "with the event goods";

    // Answered: the next report of the floor draws its own rows.
    data.setMuhanStage(10);
    api->muhanEndListRequest();
    EXPECT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), 3u);
}

// A sweep put rolls its rows at once: its sendings carry that roll whatever rand() gives later,
// and the next sweep put rolls its own.
TEST_F(TowerRequests, APutSweepSendsTheRowsRolledWhenItWasPut) {
    // The table must be loaded before put(), which draws from it at once. The request itself comes
    // later and draws nothing.
    loadRewardTable();
    std::srand(11);
    TowerRewardRoll::put(TowerRewardRoll::Report::Sweep, 10);
    const std::string rolled = listedRewards();
    ASSERT_EQ(RewardManager::getInstance()->getServerRewardArray().size(), 3u);
    answer("dungeonsotangend3", Reply::withStatus(500));
    // Each sending starts from another seed and then fails with status 500. A roll made at sending
    // time would therefore change the body in one of the rounds, and a roll dropped after a
    // failure would change the next one.
    for (int sending = 0; sending < 3; ++sending) {
        std::srand(100 + sending);
        api->muhanSotangEndListRequest();
        EXPECT_EQ(last().body, withHead("stage=10&reward=" + FormParams::encode(rolled))) << sending;
        deliver();
    }
    EXPECT_EQ(listedRewards(), rolled);
    // The same seed replays the same rand() sequence, so an equal list shows that the roll depends
    // on nothing else that changed since. Seed 12 must lead to different rows for the last check,
    // which depends on the fixture's table as well as on the seed.
    std::srand(11);
    TowerRewardRoll::put(TowerRewardRoll::Report::Sweep, 10);
    EXPECT_EQ(listedRewards(), rolled) << "the same seed, the same roll";
    std::srand(12);
    TowerRewardRoll::put(TowerRewardRoll::Report::Sweep, 10);
    EXPECT_NE(listedRewards(), rolled) << "a new sweep rolls anew";
}

// A reply to opening the gold mine, with the level and experience expected after it. The starting
// values are level 2 and experience 100.
struct EnterCase {
    const char* name;
    const char* body;
    int verdict;
    int level;
    int exp;
};

class GoldMineEnter : public TowerRequests, public ::testing::WithParamInterface<EnterCase> {};

// The refused reply carries level 9 and experience 9, yet 2 and 100 remain: "return" decides
// before the other members are used.
TEST_P(GoldMineEnter, ReadsLevelAndExperienceWhenOpened) {
    m->goldMakeLevel = 2;
    m->goldMakeExp = 100;
    answer("goldmake_enter", Reply::ok(GetParam().body));
    api->GoldMakeEnterListRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    EXPECT_EQ(m->goldMakeLevel, GetParam().level);
    EXPECT_EQ(m->goldMakeExp, GetParam().exp);
}

INSTANTIATE_TEST_SUITE_P(Replies, GoldMineEnter,
                         ::testing::Values(EnterCase{"Opened", R"([{"return":1,"level":4,"gold_exp":1800}])", 1, 4, 1800},
                                           EnterCase{"Refused", R"([{"return":0,"level":9,"gold_exp":9}])", 0, 2, 100}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// One level-up: the star chosen, the amounts in the five stone slots, the text they must be sent
// as, and the state afterwards. An empty body stands for the fixture's reply. Each stones vector
// needs five entries, as the test reads exactly that many.
struct LevelUpCase {
    const char* name;
    int star;  // realtempvalue4
    std::vector<int> stones;
    const char* stoneText;
    std::string body;
    int verdict;
    std::vector<int> bag;  // bag 2 entries 0..9 afterwards, 50 each before
    int addExp;
    int level;
    uint8_t raised;
};

class GoldMineLevelUp : public TowerRequests, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(GoldMineLevelUp, TakesTheStonesOnlyWhenTheServerAgrees) {
    const LevelUpCase& c = GetParam();
    data.setrealtempvalue4(c.star);
    for (int i = 0; i < 35; ++i) data.setbagvalue_2(i, 50);
    for (int k = 0; k < 5; ++k) m->goldMakeStones[k] = c.stones[k];
    m->goldMakeLevel = 4;
    m->goldMakeExp = 1900;
    // These two start non-zero so that clearing them is visible: the added experience drops to 0
    // on agreement and stays 350 on a refusal, while the raised flag is reset by the request
    // itself, before any reply.
    m->goldMakeAddExp = 350;
    m->goldMakeLevelRaised = 1;
    answer("goldmake_levelup", Reply::ok(c.body.empty() ? fixture("goldmake_levelup.json") : c.body));
    api->GoldMakeLevelUpListRequest();
    const std::string& sent = last().body;
    // The 7 is the length of "&stons=", so the comparison covers the rest of the body, which is
    // the encoded stone list.
    EXPECT_EQ(sent.substr(sent.find("&stons=") + 7), FormParams::encode(c.stoneText));
    EXPECT_EQ(m->goldMakeLevelRaised, 0);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    std::vector<int> bag;
    for (int i = 0; i < 10; ++i) bag.push_back(data.getbagvalue_2(i));
    EXPECT_EQ(bag, c.bag);
    EXPECT_EQ(m->goldMakeAddExp, c.addExp);
    EXPECT_EQ(m->goldMakeLevel, c.level);
    EXPECT_EQ(m->goldMakeLevelRaised, c.raised);
}

// Stones are numbered from (star - 2) * 5 + 1, and stone n lies in bag entry n - 1. For star 3 the
// numbers are 6 to 10: 2 pieces of stone 7 leave 48 in entry 6, and 7 pieces of stone 10 leave 43
// in entry 9. Star 1 gives -4 to 0, which match no entry, so the bag stays full although the added
// experience is cleared. The raised flag is 1 only where the level grows from 4 to 5.
INSTANTIATE_TEST_SUITE_P(
    Replies, GoldMineLevelUp,
    ::testing::Values(
        LevelUpCase{"StarOneStones", 2, {4, 0, 0, 1, 0}, "1_4,2_0,3_0,4_1,5_0", "", 1,
                    {46, 50, 50, 49, 50, 50, 50, 50, 50, 50}, 0, 5, 1},
        LevelUpCase{"StarTwoSameLevel", 3, {0, 2, 0, 0, 7}, "6_0,7_2,8_0,9_0,10_7", R"([{"return":1,"level":4,"gold_exp":2000}])",
                    1, {50, 50, 50, 50, 50, 50, 48, 50, 50, 43}, 0, 4, 0},
        LevelUpCase{"Refused", 2, {4, 0, 0, 1, 0}, "1_4,2_0,3_0,4_1,5_0", R"([{"return":0,"level":9}])", 0,
                    std::vector<int>(10, 50), 350, 4, 0},
        // No bag entry lies below the first: such stones are not taken from anywhere.
        LevelUpCase{"StarOfNoStones", 1, {3, 3, 3, 3, 3}, "-4_3,-3_3,-2_3,-1_3,0_3",
                    R"([{"return":1,"level":4,"gold_exp":1900}])", 1, std::vector<int>(10, 50), 0, 4, 0}),
    [](const ::testing::TestParamInfo<LevelUpCase>& info) { return std::string(info.param.name); });

// The monster list is fetched by GET from an address held in the deployment settings, so the
// address is set before the request is dispatched. The reply is the table file itself, read whole.
TEST_F(TowerRequests, TestMonstersGoWholeToTheMonsterTable) {
    const std::string monsters = table_test::fixtureRoot() + "/Button/__MonsterList.json";
    std::ifstream in(monsters);
    std::stringstream text;
    text << in.rdbuf();
    engine::DeploymentSettings::getInstance().set(std::string(ReturnpostApi::kTestMonsterAddress),
                                                  "https://scripts.test/monsters");
    http->on(engine::HttpMethod::GET, "https://scripts.test/monsters", Reply::ok(text.str()));
    // Code 112, the developer screen's only request.
    RequestClients clients;
    ASSERT_TRUE(clients.dispatch(112));
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(last().method, engine::HttpMethod::GET);
    EXPECT_EQ(last().url, "https://scripts.test/monsters");
    deliver();
    // All 11 monsters of the reply must have reached the table, and the answer counts for the wait
    // like any other.
    EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().size(), 11u);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

}  // namespace
