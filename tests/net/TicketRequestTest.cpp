// Ticket checks with their periodic-event side check, ticket uses of every content kind, and
// the gold mine's collect.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"
#include "RunnerTestScreen.h"
#include "support/OkResponse.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Shared ground for the ticket and gold mine cases below: every test starts with 9 event goods,
// event id 0 and a cleared contentLeftFlag, so a value that differs afterwards was written by the
// request or its reply.
class TicketRequests : public PlayTestFixture {
protected:
    // The base fixture is set up first, because http, api and data come from it. The 9 matters:
    // the cases expect 0 or a small count from a reply, so a 9 left afterwards means that nothing
    // touched the goods.
    void SetUp() override {
        PlayTestFixture::SetUp();
        ReturnpostApi::attachToGameManager();
        manager = GameManager::getInstance();
        manager->periodicEventGoods = 9;
        manager->periodicEventId = 0;
        manager->contentLeftFlag = 0;
    }

    // Counts the requests sent so far to one page. Tests use it to tell a request that went out
    // once from one that was re-sent or never made.
    std::size_t sentTo(const std::string& path) const { return http->requestsTo(page(path)).size(); }

    GameManager* manager = nullptr;
};

// One reply of the event check and what it leaves in the manager. The name becomes the test's
// suffix, so it must be unique in the suite and hold no spaces or dashes.
struct EventCase {
    const char* name;
    const char* event;
    int goodsAfter;  // periodicEventGoods, 9 before
    int idAfter;
};

class PeriodicEventCheck : public TicketRequests, public ::testing::WithParamInterface<EventCase> {};

// The side check of a stage start or sweep: its answer marks event goods, but only the ticket
// check's reply is counted.
TEST_P(PeriodicEventCheck, RunsBesideTheTicketCheckUncounted) {
    const EventCase& c = GetParam();
    answer("event_check2", Reply::ok(c.event));
    answer("ticketcheck3", Reply::ok(R"([{"return":20}])"));
    api->ticketCheckpostRequest(3);
    // Both requests leave within the one call, before anything is delivered. The event check comes
    // first and the ticket check second, and the indices below rely on that order.
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[0].url, page("event_check2"));
    EXPECT_EQ(http->requests()[0].body, withHead("code=3"));
    EXPECT_EQ(http->requests()[1].body, withHead("code=3"));
    deliver();
    // Two replies were delivered but the count is 1: the event check's reply adds nothing to it.
    // The verdict 20 likewise comes from the ticket check's "return".
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(data.getserverreturnvalue(), 20);
    EXPECT_EQ(manager->periodicEventGoods, c.goodsAfter);
    EXPECT_EQ(manager->periodicEventId, c.idAfter);
}

// EventRunning has server time 200 between 100 and 300, so the goods become 1. EndingNow changes
// just the time to 300, equal to the end date, and the goods stay 9: the end is exclusive. The id
// is stored in either case, even when the event does not run.
INSTANTIATE_TEST_SUITE_P(
    Replies, PeriodicEventCheck,
    ::testing::Values(
        EventCase{"EventRunning",
                  R"([{"unique_id":4,"use_event_goods":1,"event_startdate":100,"event_enddate":300,"current_servertime":200}])",
                  1, 4},
        EventCase{"EndingNow",
                  R"([{"unique_id":4,"use_event_goods":1,"event_startdate":100,"event_enddate":300,"current_servertime":300}])",
                  9, 4},
        EventCase{"NotStarted",
                  R"([{"unique_id":5,"event_startdate":100,"event_enddate":300,"current_servertime":100}])", 9, 5},
        EventCase{"NoEvent", R"([{"unique_id":0,"current_servertime":200}])", 9, 0}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Driven by the request runner: the side check's failure is not the screen's failure.
TEST_F(TicketRequests, FailedEventCheckNeitherFailsNorHoldsTheWait) {
    engine::testkit::Harness h;
    engine::Scene* scene = engine::Scene::create();
    RunnerTestScreen* screen = RunnerTestScreen::create();
    scene->addChild(screen);
    h.run(scene);
    answer("event_check2", Reply::withStatus(500));
    // The good reply is held back by after(3), so the wait is still open when the side check fails
    // with status 500. Were that failure taken for the screen's own, the result and the reload
    // flag below would show it.
    answer("ticketcheck3", Reply::ok(R"([{"return":1}])").after(3));
    data.setsendticketcnt(1);
    screen->start(22, 1);
    h.step(10);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(screen->result, 1);
    // One request to each page: the failed event check is not sent again, although the runner goes
    // on stepping.
    EXPECT_EQ(sentTo("event_check2"), 1u);
    EXPECT_EQ(sentTo("ticketcheck3"), 1u);
    EXPECT_EQ(data.getreloadonoff(), 0);
}

// One ticket use: the kind sent, the reply, and the complete state expected afterwards. Fields
// that a reply must leave alone repeat the starting values of TicketUse::SetUp, which are 20
// tickets, 4 sweeps, 30 event goods and 1 entry in both daily slots.
struct UseCase {
    const char* name;
    int kindSent;
    std::string body;
    int verdict;
    int tickets;
    int sweeps;
    int goods;
    int eventGoods;
    uint8_t adDue;
    int arenaEntries;
    int pureEntries;
    bool synced;
    // Whether the reply is taken; one that is not fails the wait and stores nothing.
    bool taken = true;
};

class TicketUse : public TicketRequests, public ::testing::WithParamInterface<UseCase> {
protected:
    // The starting values differ from what the replies carry, so a count stored in the wrong place
    // is noticed. Slots 2 and 6 of the daily use are the ones that kinds 8 and 9 write.
    void SetUp() override {
        TicketRequests::SetUp();
        data.setmyticketvalue(20, false);
        data.setmysotangvalue(4);
        data.setmyEventvalue(30);
        data.settodaycontentsuse(2, 1);
        data.settodaycontentsuse(6, 1);
        // No body: the realistic reply of the fixture.
        answer("ticketuse3", Reply::ok(body()));
    }

    std::string body() const { return GetParam().body.empty() ? fixture("ticketuse3.json") : GetParam().body; }

    // Shared by both tests below, so a reply has to leave the same state whichever way it is read.
    // The goods are 0 where the reply takes none, since the request cleared them beforehand.
    void expectStored(const UseCase& c) {
        EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
        EXPECT_EQ(data.getmyticketvalue(), c.tickets);
        EXPECT_EQ(data.getmysotangvalue(), c.sweeps);
        EXPECT_EQ(manager->periodicEventGoods, c.goods);
        EXPECT_EQ(data.getmyEventvalue(), c.eventGoods);
        EXPECT_EQ(manager->contentLeftFlag, c.adDue);
        EXPECT_EQ(data.gettodaycontentsuse(2), c.arenaEntries);
        EXPECT_EQ(data.gettodaycontentsuse(6), c.pureEntries);
        // A stamina count from the server is aligned with the background ticket read.
        EXPECT_EQ(sentTo("ticketallvalue"), c.synced ? 1u : 0u);
    }
};

TEST_P(TicketUse, StoresTheCountsOfTheKindTheServerEchoes) {
    const UseCase& c = GetParam();
    api->ticketusepostRequest(c.kindSent);
    EXPECT_EQ(last().body, withHead("code=" + std::to_string(c.kindSent)));
    EXPECT_EQ(manager->periodicEventGoods, 0);  // cleared while the use is out
    deliver();
    expectStored(c);
    // A refusal by the server still counts as an answer: the case with return 10000 expects 1. A
    // reply that is not taken expects 0, as the wait has failed.
    EXPECT_EQ(data.getnowloadingcnt(), c.taken ? 1 : 0);
}

// The reply is read where the HTTP client prepared it; a reply that comes without that reading
// (read by the completion itself) stores the same.
TEST_P(TicketUse, AReplyReadByTheCompletionStoresTheSame) {
    const UseCase& c = GetParam();
    manager->periodicEventGoods = 0;  // as the use's request leaves it
    // The completion is called directly, with no ticketuse3 request sent. The temporary response
    // lives until the end of this full expression, so the raw pointer stays valid for the call.
    api->ticketusepostRequestCompleted(okResponse(body()).get());
    expectStored(c);
}
// The verdict is the echoed code, not "return": kind 10 answers return 1 and stores 10, and a
// reply without a code stores 0. A refusal stores its return, 10000. For kinds 8 and 9
// result_ticket goes to a daily slot: 3 lands in slot 2 while the tickets stay 20. Kind 11 ignores
// result_sotang, so its 0 leaves 4 sweeps.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TicketUse,
    ::testing::Values(
        UseCase{"StageBattle", 1, "", 1, 11, 7, 2, 36, 1, 1, 1, true},
        UseCase{"CaveSweepRaisesNoAd", 10,
                R"([{"return":1,"code":10,"result_ticket":6,"result_sotang":2,"take_event_goods":0,"result_event_goods":30}])",
                10, 6, 2, 0, 30, 0, 1, 1, true},
        UseCase{"StageSweepRaisesNoAd", 3, R"([{"return":1,"code":3,"result_ticket":5,"result_sotang":3}])", 3, 5, 3, 0,
                30, 0, 1, 1, true},
        UseCase{"ArenaEntries", 8, R"([{"return":1,"code":8,"result_ticket":3}])", 8, 20, 4, 0, 30, 1, 3, 1, false},
        UseCase{"PureArenaEntries", 9, R"([{"return":1,"code":9,"result_ticket":2}])", 9, 20, 4, 0, 30, 1, 1, 2, false},
        UseCase{"TowerBattle", 11,
                R"([{"return":1,"code":11,"result_ticket":14,"result_sotang":0,"take_event_goods":1,"result_event_goods":31}])",
                11, 14, 4, 1, 31, 1, 1, 1, true},
        UseCase{"OtherKindOnlyRaisesTheAd", 5, R"([{"return":1,"code":5,"result_ticket":0}])", 5, 20, 4, 0, 30, 1, 1, 1,
                false},
        UseCase{"ReplyWithoutCode", 1, R"([{"return":1}])", 0, 20, 4, 0, 30, 1, 1, 1, false},
        // A use without the tickets it left is refused: nothing of it is stored.
        UseCase{"CountsMissingIsRefused", 2, R"([{"return":1,"code":2,"take_event_goods":0}])", 0, 20, 4, 0, 30, 0, 1, 1,
                false, false},
        UseCase{"TheKindAsAFlagIsRefused", 1, R"([{"return":1,"code":true,"result_ticket":3,"result_sotang":3}])", 0, 20,
                4, 0, 30, 0, 1, 1, false, false},
        UseCase{"Refused", 1, R"([{"return":10000,"code":1,"result_ticket":0,"result_sotang":0}])", 10000, 20, 4, 0, 30,
                0, 1, 1, false}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// The request clears the event goods before its answer is known, and a failure does not bring the
// 9 back. The tickets stay 20 and the reload flag becomes 999, the value these tests expect of a
// failed wait.
TEST_F(TicketRequests, FailedUseChangesNothingButTheClearedEventGoods) {
    data.setmyticketvalue(20, false);
    answer("ticketuse3", Reply::failure());
    api->ticketusepostRequest(1);
    deliver();
    EXPECT_EQ(data.getmyticketvalue(), 20);
    EXPECT_EQ(manager->periodicEventGoods, 0);
    EXPECT_EQ(manager->contentLeftFlag, 0);
    EXPECT_EQ(data.getreloadonoff(), 999);
}

// A collect reply with the balance, the goldmakestartlv value and the verdict expected after it.
// Before the reply these are 5000 gold and 1.
struct GoldCase {
    const char* name;
    const char* body;
    double gold;
    int production;
    int verdict;
};

class GoldCollect : public TicketRequests, public ::testing::WithParamInterface<GoldCase> {};

// The request reports the client's own count, 3200, but the balance is taken from the reply and
// not added up here. In the Collected case 5000 + 3200 happens to equal the 8200 sent; the 7000 of
// LastElementDecides shows that the server's number wins.
TEST_P(GoldCollect, ReplacesTheBalanceByTheServers) {
    const GoldCase& c = GetParam();
    data.setmygoldvalue(5000.0);
    data.setgoldmakestartlv(1);
    data.setrealtempvalue(3200);
    answer("goldmake3", Reply::ok(c.body));
    api->goldmakepostRequest();
    EXPECT_EQ(last().body, withHead("client_gold=3200"));
    deliver();
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), c.gold);
    EXPECT_EQ(data.getgoldmakestartlv(), c.production);
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
}

// In LastElementDecides the second element sets the verdict 2 and the pasttime 0, while the gold
// stays 7000 from the first, as the second has none. The large balance lies beyond a 32-bit
// integer and has a half, so it survives only if it is kept as a double throughout. A missing
// result_gold leaves 5000.
INSTANTIATE_TEST_SUITE_P(Replies, GoldCollect,
                         ::testing::Values(GoldCase{"Collected", R"([{"return":1,"pasttime":0,"result_gold":8200.0}])",
                                                    8200.0, 0, 1},
                                           GoldCase{"BeyondThirtyTwoBits",
                                                    R"([{"return":1,"pasttime":0,"result_gold":9876543210.5}])",
                                                    9876543210.5, 0, 1},
                                           GoldCase{"RefusedWithoutGold", R"([{"return":0,"pasttime":1}])", 5000.0, 1, 0},
                                           GoldCase{"LastElementDecides",
                                                    R"([{"return":1,"result_gold":7000},{"return":2,"pasttime":0}])",
                                                    7000.0, 0, 2}),
                         [](const ::testing::TestParamInfo<GoldCase>& info) { return std::string(info.param.name); });

}  // namespace
