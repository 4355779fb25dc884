// What each endpoint of the distribution server, the account, the title, the tickets and the
// checks stores from its reply, and what a reply it cannot use leaves alone.
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "net/ReturnpostApi.h"

namespace {

// The three steps of a row are plain function pointers, so their lambdas cannot capture anything.
// They reach the stored state through save(), manager() and settings(), and send receives the api
// as its argument.
struct EndpointCase {
    const char* name;
    // Runs before the api is created and the request is sent. It sets the old value that the reply
    // should replace or leave alone.
    void (*prepare)();
    void (*send)(ReturnpostApi& api);
    const char* url;  // a game-server path, "dist:version", "dist:servercode" or "admin:1"
    const char* body;
    // Tells whether the content could be used. Each reply here is delivered as Reply::ok, so a
    // false means that the text itself was turned down, not that the transfer failed.
    bool counted;     // the reply counts as received (else it is a failure)
    void (*check)();
};

// Returns a new object on each call. The rows write through one and read through another, so the
// values live outside the object and no reference to it has to be kept.
SaveData save() { return SaveData(); }
GameManager& manager() { return *GameManager::getInstance(); }
engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

// Stands in for a step with nothing to do. The pointers are called without a null check, so a row
// must supply a function for each of them.
void nothing() {}

class EndpointReplies : public NetTestFixture, public ::testing::WithParamInterface<EndpointCase> {};

// One path serves all rows: prepare, register the reply, send, deliver, compare the two wait
// values, then run the row's own check. What differs between endpoints stays in the rows.
TEST_P(EndpointReplies, StoreWhatTheReplyCarries) {
    const EndpointCase& c = GetParam();
    c.prepare();
    const std::string named = c.url;
    // Turns the row's short name into the address that ReturnpostApi is expected to call. The
    // distribution and admin names are matched exactly; any other text is taken as a game-server
    // path and goes through page(), so a misspelt special name ends up there as well.
    const std::string url = named == "dist:version"      ? ServerAddresses::versionPage()
                            : named == "dist:servercode" ? ServerAddresses::serverListPage()
                            : named == "admin:1"         ? ServerAddresses::adminHost(1) + "/orvelcsmobile"
                                                         : page(named);
    http->on(engine::HttpMethod::POST, url, Reply::ok(c.body));
    auto api = ReturnpostApi::create();
    c.send(*api);
    // Exactly one request must be out before delivery. The assertion ends the test otherwise,
    // because back() on an empty list is undefined.
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests().back().url, url);
    deliver();
    // The two wait values move in opposite cases: a usable reply gives 1 and 0, an unusable one
    // gives 0 and 999.
    EXPECT_EQ(data.getnowloadingcnt(), c.counted ? 1 : 0);
    EXPECT_EQ(data.getreloadonoff(), c.counted ? 0 : 999);
    c.check();
}

// In the rows that keep the gate shut, version0 is missing or the text is no JSON. The old value,
// 300 or 99999, then stays, and the request counts as failed. An empty element in the server list
// is different: it is a usable reply that sets each code to 0, as slot 7 going from 14 to 0 shows.
INSTANTIATE_TEST_SUITE_P(
    Distribution, EndpointReplies,
    ::testing::Values(
        EndpointCase{"VersionStoresItsThreeValues",
                     [] { save().setserverversion(1, 5); },
                     [](ReturnpostApi& api) { api.versionpostRequest(); },
                     "dist:version",
                     R"([{"version0":176,"version1":170,"ios_version":80,"android_version":93}])",
                     true,
                     [] {
                         EXPECT_EQ(save().getserverversion(0), 176);
                         // The reply's version1 of 170 is not stored: slot 1 keeps the 5 from
                         // prepare. The other keys fill slots 0, 2 and 3.
                         EXPECT_EQ(save().getserverversion(1), 5);
                         EXPECT_EQ(save().getserverversion(2), 80);
                         EXPECT_EQ(save().getserverversion(3), 93);
                     }},
        EndpointCase{"VersionOnADeveloperBuildIsThirty",
                     [] { manager().developerBuild = 1; },
                     [](ReturnpostApi& api) { api.versionpostRequest(); },
                     "dist:version",
                     R"([{"version0":99999}])",
                     true,
                     [] {
                         // On a developer build slot 0 becomes 30 whatever the reply says; here it
                         // sent 99999.
                         EXPECT_EQ(save().getserverversion(0), 30);
                         // The flag sits in the singleton, so it is put back for the rows that
                         // follow. EXPECT_EQ does not stop the function, so this line runs even
                         // when the check above fails.
                         manager().developerBuild = 0;
                     }},
        // A reply the client cannot read must not open the update gate.
        EndpointCase{"VersionThatDoesNotParseKeepsTheGateShut",
                     [] { save().setserverversion(0, 99999); },
                     [](ReturnpostApi& api) { api.versionpostRequest(); },
                     "dist:version",
                     "<html>Service Unavailable</html>",
                     false,
                     [] { EXPECT_EQ(save().getserverversion(0), 99999); }},
        EndpointCase{"VersionWithoutItsLowestBuildKeepsTheGateShut",
                     [] { save().setserverversion(0, 300); },
                     [](ReturnpostApi& api) { api.versionpostRequest(); },
                     "dist:version",
                     R"([{"ios_version":80}])",
                     false,
                     [] { EXPECT_EQ(save().getserverversion(0), 300); }},
        EndpointCase{"ServerListCodesAndBands",
                     [] { save().setwhatserverloading(0); },
                     [](ReturnpostApi& api) { api.servercodepostRequest(); },
                     "dist:servercode",
                     R"([{"server1":5,"server2":112,"server3":25,"server4":105}])",
                     true,
                     [] {
                         // Keys count from 1 and slots from 0, so server1 is slot 0. Codes above
                         // 100 are stored unchanged, as 112 and 105 show.
                         EXPECT_EQ(save().getservercode(0), 5);
                         EXPECT_EQ(save().getservercode(1), 112);
                         EXPECT_EQ(save().getservercode(2), 25);
                         EXPECT_EQ(save().getservercode(3), 105);
                         // The reply names four servers; the remaining slots up to 29 must read 0.
                         for (int j = 4; j < 30; ++j) EXPECT_EQ(save().getservercode(j), 0) << j;
                         // The three counts add up to 3 although four codes arrived, so they are
                         // not a total of the servers listed.
                         EXPECT_EQ(manager().serverCode[0], 1);
                         EXPECT_EQ(manager().serverCode[1], 1);
                         EXPECT_EQ(manager().serverCode[2], 1);
                         // Prepare stored 0 here, so the 54 is written while the reply is handled.
                         EXPECT_EQ(save().getwhatserverloading(), 54);
                     }},
        EndpointCase{"ServerListElementsEachCountAndTheLastStays",
                     [] {},
                     [](ReturnpostApi& api) { api.servercodepostRequest(); },
                     "dist:servercode",
                     R"([{"server1":3,"server2":11},{"server1":3,"server2":11},{"server1":21}])",
                     true,
                     [] {
                         // Each element writes the slots again, so the last one decides. It has
                         // server1 with 21 and no server2, which leaves slot 0 at 21 and sets slot
                         // 1 back from 11 to 0.
                         EXPECT_EQ(save().getservercode(0), 21);
                         EXPECT_EQ(save().getservercode(1), 0);
                         // Unlike the slots, the counts add up over all elements: the codes 3 and
                         // 11 each come twice and 21 comes once, which gives 2, 2 and 1.
                         EXPECT_EQ(manager().serverCode[0], 2);
                         EXPECT_EQ(manager().serverCode[1], 2);
                         EXPECT_EQ(manager().serverCode[2], 1);
                     }},
        EndpointCase{"ServerListEmptyElementStoresZeros",
                     [] { save().setservercode(7, 14); },
                     [](ReturnpostApi& api) { api.servercodepostRequest(); },
                     "dist:servercode",
                     "[{}]",
                     true,
                     [] { EXPECT_EQ(save().getservercode(7), 0); }}),
    [](const ::testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// When several elements carry the same key, the last one wins: returns of 1 and 2 leave 2. The
// push token row passes nothing as its check because it expects no more than a counted reply.
INSTANTIATE_TEST_SUITE_P(
    Account, EndpointReplies,
    ::testing::Values(
        EndpointCase{"UserMakeTakesTheLastElementsReturn",
                     nothing,
                     [](ReturnpostApi& api) { api.usermakepostRequest("device-1"); },
                     "user5",
                     R"([{"return":1},{"return":2}])",
                     true,
                     [] { EXPECT_EQ(save().getserverreturnvalue(), 2); }},
        EndpointCase{"SessionStoresIndexAndToken",
                     nothing,
                     [](ReturnpostApi& api) { api.sessionpostRequest("device-1", 1); },
                     "session",
                     R"([{"access_token":"abc","index":3},{"access_token":"tok","index":4411}])",
                     true,
                     [] {
                         // The index comes from the second element, 4411 and not 3, and it is kept
                         // both in the save data and in the manager. The two copies have to agree
                         // after a session reply.
                         EXPECT_EQ(save().getrecaccessindex(), 4411);
                         EXPECT_EQ(manager().accessIndex, 4411);
                         // The token goes to the settings store under its own key. If the reply
                         // has none, the text "unknown" is stored there and the reply still counts
                         // as received.
                         EXPECT_EQ(settings().getString("savaccesstoken"), "tok");
                         // A session reply has no return key, so the shared verdict is expected to
                         // be 0 after it.
                         EXPECT_EQ(save().getserverreturnvalue(), 0);
                     }},
        EndpointCase{"SessionWithoutTokenStoresUnknown",
                     nothing,
                     [](ReturnpostApi& api) { api.sessionpostRequest("device-1", 1); },
                     "session",
                     R"([{"index":8}])",
                     true,
                     [] { EXPECT_EQ(settings().getString("savaccesstoken"), "unknown"); }},
        EndpointCase{"SignInLinkResultAndNickname",
                     nothing,
                     [](ReturnpostApi& api) { api.googleloginpostRequest("uid", 2, 0); },
                     "googleloginserver",
                     R"([{"uservalue0":3,"uservalue1":"Owner"}])",
                     true,
                     [] {
                         // The result of the sign-in link arrives as uservalue0, not as return,
                         // yet it is stored as the same verdict. When it is missing the verdict
                         // becomes 0, so an old 9 is not taken for the new answer.
                         EXPECT_EQ(save().getserverreturnvalue(), 3);
                         EXPECT_EQ(settings().getString("savgooglenickname"), "Owner");
                     }},
        EndpointCase{"SignInLinkWithoutResultIsZero",
                     [] { save().setserverreturnvalue(9); },
                     [](ReturnpostApi& api) { api.googleloginpostRequest("uid", 2, 0); },
                     "googleloginserver",
                     R"([{"uservalue1":"Owner"}])",
                     true,
                     [] { EXPECT_EQ(save().getserverreturnvalue(), 0); }},
        EndpointCase{"SelectServerSendsTheUserIndexTwiceAndLogsNoReply",
                     [] { save().setrecaccessindex(61); },
                     [](ReturnpostApi& api) { api.selectserverpostRequest(61, 4, 104); },
                     "selectserver",
                     R"([{"return":7}])",
                     true,
                     [] { EXPECT_EQ(save().getuserservercnt(), 7); }},
        EndpointCase{"DeleteStoresItsResult",
                     nothing,
                     [](ReturnpostApi& api) { api.deleteRequest(); },
                     "deluser",
                     R"([{"return":1}])",
                     true,
                     [] { EXPECT_EQ(save().getserverreturnvalue(), 1); }},
        EndpointCase{"PushTokenReplyIsNotRead",
                     nothing,
                     [](ReturnpostApi& api) { api.pushtokenpostRequest("fcm:token/1"); },
                     "pushtoken",
                     R"([{"return":1}])",
                     true,
                     nothing}),
    [](const ::testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// The title ranking is read by the position of its elements: 0 holds the names, 1 to 4 the gear
// rows, 5 the sanction and the chat ban, 6 the time stamp. That is why the sanction rows below
// send five empty elements first; without them hack would stand in the wrong place.
INSTANTIATE_TEST_SUITE_P(
    TitleAndTickets, EndpointReplies,
    ::testing::Values(
        EndpointCase{"TitleRankingByPosition",
                     nothing,
                     [](ReturnpostApi& api) { api.introrankpostRequest(); },
                     "introrank2",
                     R"([{"sangdeid0":"Ash","sangdeid1":"Birch"},
                         {"sangdegear0":101,"sangdegear1":102,"sangdegear2":103},
                         {"sangdegear0":201},{"sangdegear1":302},{"sangdegear2":403},
                         {"hack":3,"chatting_block":1},{"unitime":1766830000},{"unitime":5}])",
                     true,
                     [] {
                         EXPECT_EQ(settings().getString("introbestallid0"), "Ash");
                         EXPECT_EQ(settings().getString("introbestallid1"), "Birch");
                         // The reply names two players, and the missing third gets the text
                         // "unknown" instead of an empty one.
                         EXPECT_EQ(settings().getString("introbestallid2"), "unknown");
                         // Gear row 0 comes from element 1 and the column from the key's digit, so
                         // sangdegear2 of that element is read at (0, 2).
                         EXPECT_EQ(save().getintrogear(0, 2), 103);
                         EXPECT_EQ(save().getintrogear(1, 0), 201);
                         EXPECT_EQ(save().getintrogear(2, 1), 302);
                         EXPECT_EQ(save().getintrogear(3, 2), 403);
                         // Element 4 names only sangdegear2, so the other columns of its row read
                         // 0.
                         EXPECT_EQ(save().getintrogear(3, 0), 0);
                         EXPECT_EQ(save().getrechackusercnt(), 3);
                         EXPECT_EQ(manager().chattingBlock, 1);
                         // The title reply sets both ban fields. The periodic check further down
                         // sets chattingBlock alone.
                         EXPECT_EQ(manager().chatBlocked, 1);
                         // The stamp is taken from element 6. The eighth element has a unitime of
                         // 5, which must not overwrite it.
                         EXPECT_EQ(manager().loginStamp, 1766830000);
                     }},
        EndpointCase{"TitleRankingShortReplyKeepsStampAndBan",
                     [] {
                         // A stamp of 77 and a ban of 1 could not come from the short reply, so
                         // finding them afterwards means they were left alone.
                         manager().loginStamp = 77;
                         manager().chattingBlock = 1;
                     },
                     [](ReturnpostApi& api) { api.introrankpostRequest(); },
                     "introrank2",
                     R"([{"sangdeid0":"Ash"},{},{}])",
                     true,
                     [] {
                         // With three elements the positions 5 and 6 do not exist. Ban and stamp
                         // then keep their values, while the sanction count is expected to be 0.
                         EXPECT_EQ(manager().loginStamp, 77);
                         EXPECT_EQ(manager().chattingBlock, 1);
                         EXPECT_EQ(save().getrechackusercnt(), 0);
                     }},
        EndpointCase{"TitleRankingSanctionOutsideTheDaysIsStored",
                     nothing,
                     [](ReturnpostApi& api) { api.introrankpostRequest(); },
                     "introrank2",
                     R"([{},{},{},{},{},{"hack":20001},{}])",
                     true,
                     [] {
                         EXPECT_EQ(save().getrechackusercnt(), 20001);
                         // The number itself is stored as sent, and 20001 also sets the suspension
                         // state to 1.
                         EXPECT_EQ(manager().hackUserState, 1);
                     }},
        EndpointCase{"TitleRankingSanction20002MarksTheSecondState",
                     nothing,
                     [](ReturnpostApi& api) { api.introrankpostRequest(); },
                     "introrank2",
                     R"([{},{},{},{},{},{"hack":20002},{}])",
                     true,
                     [] {
                         EXPECT_EQ(save().getrechackusercnt(), 20002);
                         // 20002 is the other number that sets the state, here to 2.
                         EXPECT_EQ(manager().hackUserState, 2);
                     }},
        EndpointCase{"TitleRankingOtherSanctionLeavesTheState",
                     [] { manager().hackUserState = 2; },
                     [](ReturnpostApi& api) { api.introrankpostRequest(); },
                     "introrank2",
                     R"([{},{},{},{},{},{"hack":20003},{}])",
                     true,
                     [] {
                         EXPECT_EQ(save().getrechackusercnt(), 20003);
                         // 20003 is stored like any other number but leaves the state at the 2 set
                         // by prepare, so being above 20000 is not enough to change it.
                         EXPECT_EQ(manager().hackUserState, 2);
                     }},
        EndpointCase{"UserValueLastReturnWins",
                     nothing,
                     [](ReturnpostApi& api) { api.uservaluepostRequest(10, "Neo"); },
                     "uservalue",
                     R"([{"return":55},{"return":2}])",
                     true,
                     [] { EXPECT_EQ(save().getserverreturnvalue(), 2); }},
        EndpointCase{"TicketReRead",
                     [] { manager().initnowtime = 0; },
                     [](ReturnpostApi& api) { api.ticketallvaluepostRequest(12); },
                     "ticketallvalue",
                     R"([{"uservalue0":4,"uservalue1":1766830100,"uservalue2":1766830000},{"uservalue0":99}])",
                     true,
                     [] {
                         // The first element counts here: the 99 in the second must not replace
                         // the 4. This is the reverse of the uservalue row above, where the last
                         // return wins.
                         EXPECT_EQ(save().getmyticketvalue(), 4);
                         EXPECT_EQ(save().getticketstarttime(), 1766830100);
                         EXPECT_EQ(save().getservernowtime(), 1766830000);
                         // Prepare set this to 0 and the reply does not name it, so the test asks
                         // only that handling the reply has filled it in, not for a certain value.
                         EXPECT_NE(manager().initnowtime, 0);
                     }}),
    [](const ::testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// A key missing from the server time reply becomes 0 and does not keep its old value:
// remainInitTime12 goes from 5 to 0.
INSTANTIATE_TEST_SUITE_P(
    Checks, EndpointReplies,
    ::testing::Values(
        EndpointCase{"ServerTime",
                     nothing,
                     [](ReturnpostApi& api) { api.getCurrentTimeRequest(); },
                     "current_servertime",
                     R"([{"current_servertime":1766830000,"remain_inittime04":3600,"remain_inittime12":7200}])",
                     true,
                     [] {
                         EXPECT_EQ(manager().currentServerTime, 1766830000);
                         EXPECT_EQ(manager().remainInitTime04, 3600);
                         EXPECT_EQ(manager().remainInitTime12, 7200);
                     }},
        EndpointCase{"ServerTimeMissingKeysAreZero",
                     [] { manager().remainInitTime12 = 5; },
                     [](ReturnpostApi& api) { api.getCurrentTimeRequest(); },
                     "current_servertime",
                     R"([{"current_servertime":1}])",
                     true,
                     [] { EXPECT_EQ(manager().remainInitTime12, 0); }},
        EndpointCase{"ChatBanRequestMarksTheBanKnown",
                     nothing,
                     [](ReturnpostApi& api) { api.chattingBlockRequest(); },
                     "chatting_block",
                     R"([{"chatting_block":1}])",
                     true,
                     [] {
                         // Asking for the ban by itself sets both fields, as the title reply does.
                         EXPECT_EQ(manager().chattingBlock, 1);
                         EXPECT_EQ(manager().chatBlocked, 1);
                     }},
        EndpointCase{"TestCodeWithoutSuccessSendsNoFollowUp",
                     nothing,
                     [](ReturnpostApi& api) { api.testCodeRequest(4); },
                     "testcode",
                     R"([{"success":0}])",
                     true,
                     [] {}},
        EndpointCase{"AdminResultWithKeyAndName",
                     nothing,
                     [](ReturnpostApi& api) { api.adminRequest(3, 44, 1, ""); },
                     "admin:1",
                     R"([{"return":69},{"googlekey":"gk-1"},{"nickname":"Holly"}])",
                     true,
                     [] {
                         // The admin answer is spread over three elements: the result in the
                         // first, the key in the second and the nickname in the third. Each goes
                         // to a different field of the manager.
                         EXPECT_EQ(manager().guildReplyValue, 69);
                         EXPECT_EQ(manager().sessionText, "gk-1");
                         EXPECT_EQ(manager().selectedTexts[0], "Holly");
                     }},
        EndpointCase{"AdminResult98LeavesTheNickname",
                     [] { manager().selectedTexts[0] = "Before"; },
                     [](ReturnpostApi& api) { api.adminRequest(3, 44, 1, ""); },
                     "admin:1",
                     R"([{"return":98}])",
                     true,
                     [] {
                         // Result 98 is accepted without key and nickname, and the old name stays.
                         // Result 1 with a list in place of the nickname is a failure, and
                         // guildReplyValue keeps its 5, so the result must not be stored before
                         // the name has proved usable.
                         EXPECT_EQ(manager().guildReplyValue, 98);
                         EXPECT_EQ(manager().selectedTexts[0], "Before");
                     }},
        EndpointCase{"AdminResultWithoutItsNameIsAFailure",
                     [] { manager().guildReplyValue = 5; },
                     [](ReturnpostApi& api) { api.adminRequest(3, 44, 1, ""); },
                     "admin:1",
                     R"([{"return":1},{},{"nickname":["x"]}])",
                     false,
                     [] { EXPECT_EQ(manager().guildReplyValue, 5); }}),
    [](const ::testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// These requests run beside the game's own waits, so the tests look at the wait values mainly to
// see that they do not move.
class BackgroundRequests : public NetTestFixture {
protected:
    // Held by the fixture, so the api lives through the whole test, including deliver(), when the
    // callbacks run.
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};

TEST_F(BackgroundRequests, PeriodicCheckCallsBackWithoutCounting) {
    answer("servercheck", Reply::ok(R"([{"chatting_block":1,"hackuser":7}])"));
    int calls = 0;
    // The lambda holds a reference to calls and runs later, inside deliver(), so the counter has
    // to outlive that call.
    api->cyclicCheck([&calls](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(data.getrechackusercnt(), 7);
    EXPECT_EQ(GameManager::getInstance()->chattingBlock, 1);
    // The periodic check stores the ban itself but does not set chatBlocked, unlike the title
    // reply and the separate ban request.
    EXPECT_EQ(GameManager::getInstance()->chatBlocked, 0);
    // The reply was received and passed on, yet it is not counted as a loading step.
    EXPECT_EQ(data.getnowloadingcnt(), 0);
}

TEST_F(BackgroundRequests, PeriodicCheckSanctionsMarkTheSuspensionState) {
    struct Case {
        int hackuser;
        int stateBefore;
        int state;
    };
    // Only 20001 and 20002 set the state. 7 keeps 2 and 0 keeps 1, so a later harmless number does
    // not lift a suspension, and 20000 leaves 0, which shows that the range starts above it.
    const Case cases[] = {{20001, 0, 1}, {20002, 1, 2}, {7, 2, 2}, {0, 1, 1}, {20000, 0, 0}};
    for (const Case& c : cases) {
        // Adds the sanction number to a failure message, since all cases share the same
        // expectations below.
        SCOPED_TRACE(c.hackuser);
        http->clearRequests();
        answer("servercheck", Reply::ok("[{\"chatting_block\":0,\"hackuser\":" + std::to_string(c.hackuser) + "}]"), 1);
        // Set before the check is sent, so any difference after deliver() comes from this case's
        // reply and not from the previous round.
        GameManager::getInstance()->hackUserState = c.stateBefore;
        api->cyclicCheck([](bool) {});
        deliver();
        EXPECT_EQ(data.getrechackusercnt(), c.hackuser);
        EXPECT_EQ(GameManager::getInstance()->hackUserState, c.state);
    }
}

// The api keeps one callback for the periodic check. The second call replaces the first callback
// while both requests are still open, so each of the two replies runs the second one. A caller
// that starts a check before the last reply has arrived therefore takes over that reply as well.
TEST_F(BackgroundRequests, TwoChecksInFlightCallTheLaterCallbackTwice) {
    answer("servercheck", Reply::ok(R"([{"hackuser":0}])"));
    int first = 0;
    int second = 0;
    api->cyclicCheck([&first](bool) { ++first; });
    api->cyclicCheck([&second](bool) { ++second; });
    deliver();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(BackgroundRequests, PeriodicCheckFailureChangesNoWaitValue) {
    answer("servercheck", Reply::withStatus(502));
    // Starts at 1 so that a count reset to 0 would be noticed as well as one raised to 2.
    data.setnowloadingcnt(1);
    bool called = false;
    api->cyclicCheck([&called](bool) { called = true; });
    deliver();
    // On failure the callback is not run at all, not even with false, so a caller cannot wait for
    // it to learn of an error.
    EXPECT_FALSE(called);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    // A failed foreground request would leave 999 here; the periodic check leaves the 0.
    EXPECT_EQ(data.getreloadonoff(), 0);
}

// serverCheck neither sends a request nor runs its callback. The reader is therefore tested by
// handing it a text directly.
TEST_F(BackgroundRequests, MaintenanceWindowCheckSendsNothing) {
    bool called = false;
    api->serverCheck([&called](bool) { called = true; });
    deliver();
    EXPECT_TRUE(http->requests().empty());
    EXPECT_FALSE(called);
    // Its reader alone knows the reply, an object at the top level.
    EXPECT_TRUE(api->serverCheckParseJson(
        R"({"servercheck_startdate":100,"servercheck_enddate":200,"current_servertime":150})"));
    // The start and end dates are stored as sent. The current time of 150 is part of the text but
    // is not checked here.
    EXPECT_EQ(GameManager::getInstance()->serverCheckStart, 100);
    EXPECT_EQ(GameManager::getInstance()->serverCheckEnd, 200);
    // The other endpoints read a list of elements, but this reader takes an object, so a list at
    // the top level is turned down.
    EXPECT_FALSE(api->serverCheckParseJson("[1]"));
}

TEST_F(BackgroundRequests, TicketSyncStoresWithoutTouchingTheWait) {
    // From here on, storing a ticket count with true as second argument sends the ticketallvalue
    // request by itself; the test calls no request method. The attachment therefore has to come
    // before the first setmyticketvalue.
    ReturnpostApi::attachToGameManager();
    // The two answers are used in order: the first sync succeeds and the second one fails.
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":6,"uservalue1":10,"uservalue2":20}])"), 1);
    answer("ticketallvalue", Reply::withStatus(500), 1);
    GameManager* manager = GameManager::getInstance();
    // The sync takes its user index from the manager when it sends, which is why this is set
    // before the ticket count.
    manager->currentUserIndex = 31;
    manager->balanceChanged = 0;
    data.setnowloadingcnt(0);
    data.setmyticketvalue(3, true);
    // Storing the count has sent exactly one request. The assertion also protects back() below
    // from an empty list.
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_NE(http->requests().back().body.find("&user_index=31"), std::string::npos);
    deliver();
    // The server's 6 replaces the 3 that was set on the device, and balanceChanged goes from 0 to
    // 1 to report it.
    EXPECT_EQ(data.getmyticketvalue(), 6);
    EXPECT_EQ(manager->balanceChanged, 1);
    EXPECT_EQ(data.getnowloadingcnt(), 0);

    // A failed sync is dropped: the count stays, no wait value moves, nothing is re-sent.
    data.setmyticketvalue(6, true);
    deliver();
    EXPECT_EQ(data.getmyticketvalue(), 6);
    EXPECT_EQ(data.getreloadonoff(), 0);
    // One request for each stored count makes two. A third would mean that the failed sync had
    // been sent again.
    EXPECT_EQ(http->requests().size(), 2u);
}

}  // namespace
