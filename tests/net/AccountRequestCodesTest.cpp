// Which requests the codes of the account, title, load and check endpoints fire, with the
// arguments they read when they fire.
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "net/ReplyLedger.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/ServerCall.h"
#include "engine/network/HttpRequest.h"
#include "net/ReturnpostApi.h"

namespace {

// The reads of other families that the full loads fire, as they go on the wire; registered only
// where the family has not registered its own.
void standInsForOtherFamilies() {
    RequestDispatch& dispatch = RequestDispatch::getInstance();
    const auto add = [&dispatch](int code, RequestDispatch::Branch branch) {
        // Every parameterised case calls this helper, so the check also makes a repeated call
        // harmless once the codes are there.
        if (!dispatch.has(code)) dispatch.add(code, std::move(branch));
    };
    // Codes 999, 47, 998 and 997 supply the first four requests that the cases for codes 1 and 44
    // expect, in that order.
    add(999, [](RequestClients& c) { c.api().newRequestGETData("booknewtouch", nullptr); });
    // Built by hand so that the user index is read when the branch runs. The full load case looks
    // for user_index=4321 in this body.
    add(47, [](RequestClients& c) {
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::POST);
        request->setUrl(ServerAddresses::gameServerBase() + "/bag.php");
        request->setBody("server_dist=1&user_index=" + std::to_string(c.userIndex()));
        ServerCall::send(request, nullptr);
        request->release();
    });
    add(998, [](RequestClients& c) { c.api().newRequestGETData("quest2", nullptr); });
    add(997, [](RequestClients& c) { c.api().newRequestGETData("skill", nullptr); });
    // The gear read that code 49 is expected to fire ahead of the user load.
    add(29, [](RequestClients& c) { c.api().newRequestData("gear2", "", nullptr); });
}

// One row of the table: the code to dispatch, the state to set first, and the requests that must
// come out.
struct CodeCase {
    const char* name;
    int code;
    // A plain function pointer, so the lambdas in the table cannot capture the fixture. They write
    // through fresh SaveData objects and singletons instead, which relies on those sharing their
    // state with the fixture's data.
    void (*prepare)();
    // URL of each request fired, in order (game-server paths, or "dist:" pages).
    std::vector<std::string> urls;
    // A piece that the body of the request must contain, per request ("" for no check).
    std::vector<std::string> bodyPieces;
};

// Turns the short names of the table into full addresses. "admin:3" has its first six characters
// cut off, and the remaining "3" picks the host. A name without a known prefix is taken as a
// game-server path.
std::string expand(const std::string& url) {
    if (url == "dist:version") return ServerAddresses::versionPage();
    if (url == "dist:servercode") return ServerAddresses::serverListPage();
    if (url.rfind("admin:", 0) == 0) return ServerAddresses::adminHost(std::stoi(url.substr(6))) + "/orvelcsmobile";
    return ServerAddresses::gameServerBase() + "/" + url;
}

class AccountCodes : public NetTestFixture, public ::testing::WithParamInterface<CodeCase> {};

// The steps run in a fixed order: branches, common values, the case's own values, then the
// dispatch, because the arguments are read as the code fires.
TEST_P(AccountCodes, FireTheirRequests) {
    const CodeCase& c = GetParam();
    standInsForOtherFamilies();
    // These two values reappear in the bodies: 4321 as user_index, and 2 as server_dist in the
    // title ranking case.
    data.setrecaccessindex(4321);
    data.setrealphoneservercnt(2);
    // Runs after the common values, so a case can replace them.
    c.prepare();
    RequestClients clients;
    EXPECT_TRUE(clients.dispatch(c.code));
    // The test never sets this field itself. It matches only if the index in the save data was
    // carried over on the way to the requests.
    EXPECT_EQ(GameManager::getInstance()->currentUserIndex, 4321);
    const auto& sent = http->requests();
    // Must be an ASSERT: the loop below indexes the expected list by the number of requests sent,
    // and would run past its end if more went out.
    ASSERT_EQ(sent.size(), c.urls.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& url = sent[i].url;
        // Drops the query, which a GET request may carry. Without a '?', find gives npos and
        // substr keeps the whole URL.
        EXPECT_EQ(url.substr(0, url.find('?')), expand(c.urls[i]));
        // The list of pieces may be shorter than the list of URLs. An empty list therefore checks
        // no body at all.
        if (i < c.bodyPieces.size() && !c.bodyPieces[i].empty()) {
            EXPECT_NE(sent[i].body.find(c.bodyPieces[i]), std::string::npos) << sent[i].body;
        }
    }
}

// Stands in for a case without preparation. The test calls prepare unconditionally, so a null
// pointer there would crash.
void nothing() {}
engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

// The order of the URLs is part of each expectation. Code 44 fires the same first five requests as
// code 1 and leaves out the ranking and the push token. The case names become test names, so they
// must be unique and made of characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Codes, AccountCodes,
    ::testing::Values(
        CodeCase{"FullLoadSevenRequests", 1, [] { settings().setString("savfcmpush", "fcm-1"); },
                 {"booknewtouch.php", "bag.php", "quest2.php", "skill.php", "userallvalue9.php", "introrank2.php",
                  "pushtoken.php"},
                 {"", "user_index=4321", "", "", "&timezone=", "user_index=4321&uniid=0", "&pushtoken=fcm-1"}},
        CodeCase{"LobbyLoadFiveRequests", 44, nothing,
                 {"booknewtouch.php", "bag.php", "quest2.php", "skill.php", "userallvalue9.php"}, {}},
        CodeCase{"GearThenUserLoad", 49, nothing, {"gear2.php", "userallvalue9.php"}, {}},
        CodeCase{"TitleRanking", 16, nothing, {"introrank2.php"}, {"server_dist=2&user_index=4321&uniid=0"}},
        CodeCase{"UserValuePush", 24,
                 [] {
                     // The number set here goes out as the code field, so 3 gives "&code=3". The
                     // name is form-encoded, which turns the space of "Ivy Leaf" into a plus.
                     SaveData().setsenduservaluecnt(3);
                     settings().setString("savlastidchange", "Ivy Leaf");
                 },
                 {"uservalue.php"}, {"&code=3&changeid=Ivy+Leaf"}},
        CodeCase{"UserValueNameCheck", 43, [] { SaveData().setsenduservaluecnt(10); }, {"uservalue.php"}, {"&code=10&"}},
        CodeCase{"UserValueFirstName", 45, [] { SaveData().setsenduservaluecnt(11); }, {"uservalue.php"}, {"&code=11&"}},
        CodeCase{"UserMake", 35, [] { settings().setString("savuuid", "dev-uuid-1"); }, {"user5.php"},
                 {"&phone_key=dev-uuid-1"}},
        CodeCase{"UserLoadAlone", 36, nothing, {"userallvalue9.php"}, {}},
        CodeCase{"SignInLink", 51,
                 [] {
                     // The sign-in link takes its server from the temporary choice, not from the
                     // common value: the body must say server_dist=5 although the test has set 2.
                     settings().setString("savgoogleuid2", "g-77");
                     SaveData().setgooglelogincode(2);
                     SaveData().settempserverchoose(5);
                 },
                 {"googleloginserver.php"}, {"server_dist=5&user_index=4321&uniid=0&googleloginuid=g-77&code=2"}},
        CodeCase{"Version", 52, nothing, {"dist:version"}, {}},
        CodeCase{"SelectServer", 53,
                 [] {
                     // As with the sign-in link, the temporary choice supplies the server: 3
                     // becomes server_no and 103 becomes code.
                     SaveData().settempserverchoose(3);
                     SaveData().settempchoosecode(103);
                 },
                 {"selectserver.php"}, {"user_index=4321&uniid=0&user_index=4321&server_no=3&code=103"}},
        CodeCase{"ServerList", 54, nothing, {"dist:servercode"}, {}},
        CodeCase{"Tickets", 55, nothing, {"ticketallvalue.php"}, {"&user_index=4321"}},
        CodeCase{"ChatBan", 106, nothing, {"chatting_block.php"}, {}},
        CodeCase{"DeleteAccount", 147, nothing, {"deluser.php"}, {}},
        CodeCase{"TestCode", 1000,
                 [] {
                     GameManager::getInstance()->developerBuild = 1;
                     GameManager::getInstance()->devToolValue = 12;
                 },
                 {"testcode.php"}, {"&code=12"}},
        CodeCase{"GameMaster", 1001,
                 [] {
                     // Three fields steer this request: devToolValue 3 picks the admin host,
                     // guildSelectIndex 7 becomes code and guildSecondArg 880 becomes index.
                     GameManager* manager = GameManager::getInstance();
                     manager->developerBuild = 1;
                     manager->guildSelectIndex = 7;
                     manager->guildSecondArg = 880;
                     manager->devToolValue = 3;
                     manager->selectedTexts[1] = "not sent";
                 },
                 {"admin:3"}, {"code=7&index=880"}},
        CodeCase{"ServerTime", 1002, nothing, {"current_servertime.php"}, {}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The stored sign-in kind and the three switches go in; the identity and the kind number expected
// on the wire come out.
struct SessionCase {
    const char* name;
    int signInCode;
    int google;
    int gameCenter;
    int apple;
    const char* identity;
    int kind;
};

class SessionIdentity : public NetTestFixture, public ::testing::WithParamInterface<SessionCase> {};

// A linked identity is sent when the sign-in kind has its own switch at the matching value: 1 for
// Google, 3 for Game Center, 5 for Apple. In the other cases the device id goes out with kind 1.
TEST_P(SessionIdentity, FollowsTheSignInKindAndItsSwitch) {
    const SessionCase& c = GetParam();
    // Four different identities, so the body shows which one was picked.
    settings().setString("savuuid", "device-id");
    settings().setString("savgoogleuid", "google-id");
    settings().setString("savgamecenterid", "center-id");
    settings().setString("savappleid", "apple-id");
    data.setgooglelogincode(c.signInCode);
    data.setgoogleloginonoff(c.google);
    data.setgamecenterloginonoff(c.gameCenter);
    data.setappleIDloginonoff(c.apple);
    RequestClients clients;
    ASSERT_TRUE(clients.dispatch(40));
    ASSERT_EQ(http->requests().size(), 1u);
    // For the linked Game Center case this reads "&phone_key=center-id&code=3&". The closing
    // ampersand keeps code=1 from matching a longer number such as code=10.
    const std::string expected = std::string("&phone_key=") + c.identity + "&code=" + std::to_string(c.kind) + "&";
    EXPECT_NE(http->requests()[0].body.find(expected), std::string::npos) << http->requests()[0].body;
}

// The fallback cases separate the two conditions: sign-in kind 3 with its switch at 1 is refused
// for the switch, while kinds 0 and 9 are refused with every switch on.
INSTANTIATE_TEST_SUITE_P(Kinds, SessionIdentity,
                         ::testing::Values(SessionCase{"GoogleLinked", 1, 1, 0, 0, "google-id", 2},
                                           SessionCase{"GoogleNotLinkedUsesTheDevice", 2, 0, 3, 5, "device-id", 1},
                                           SessionCase{"GameCenterLinked", 4, 0, 3, 0, "center-id", 3},
                                           SessionCase{"GameCenterSwitchWrongValue", 3, 0, 1, 0, "device-id", 1},
                                           SessionCase{"AppleLinked", 5, 0, 0, 5, "apple-id", 4},
                                           SessionCase{"GuestWhateverTheSwitches", 0, 1, 3, 5, "device-id", 1},
                                           SessionCase{"UnknownKind", 9, 1, 3, 5, "device-id", 1}),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             return std::string(info.param.name);
                         });

// The result of a nested fire reaches the outer dispatch. Code 4300 has a branch, but the 4301 it
// fires has none, so the whole dispatch returns false.
TEST_F(NetTestFixture, CodeFiringACodeWithoutBranchIsReportedIncomplete) {
    RequestDispatch& dispatch = RequestDispatch::getInstance();
    dispatch.add(4300, [](RequestClients& c) {
        c.api().introrankpostRequest();
        c.fire(4301);
    });
    RequestClients clients;
    EXPECT_FALSE(clients.dispatch(4300));
    // The request made before the missing code has still gone out: a false result does not mean
    // that nothing was sent.
    EXPECT_EQ(http->requests().size(), 1u);
    EXPECT_FALSE(clients.dispatch(133));
}

TEST_F(NetTestFixture, ACodeRegisteredTwiceKeepsItsFirstBranch) {
    RequestDispatch& dispatch = RequestDispatch::getInstance();
    // Relies on code 16 having its branch already. The request must be the ranking page of that
    // first branch, not the deletion of this one.
    dispatch.add(16, [](RequestClients& c) { c.api().deleteRequest(); });
    RequestClients clients;
    clients.dispatch(16);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].url, page("introrank2"));
}

}  // namespace
