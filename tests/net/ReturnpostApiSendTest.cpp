// What the senders put on the wire: addresses, bodies, the GET form and the admin header.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetTestFixture.h"
#include "engine/config/DeploymentSettings.h"
#include "net/BagApi.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"

namespace {

class ReturnpostApiSend : public NetTestFixture {
protected:
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();

    const engine::HttpExchange& last() const { return http->requests().back(); }
};

struct BodyCase {
    const char* name;
    const char* path;
    int server;
    int chosenServer;
    int signInCode;
    const char* parameters;
    const char* body;
};

class ReturnpostApiBody : public ReturnpostApiSend, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ReturnpostApiBody, PostBodyIsServerPartUserIndexStampAndParameters) {
    const BodyCase& c = GetParam();
    data.setrealphoneservercnt(c.server);
    data.settempserverchoose(c.chosenServer);
    data.setgooglelogincode(c.signInCode);
    data.setrecaccessindex(4711);
    GameManager::getInstance()->loginStamp = 1234;

    api->newRequestData(c.path, c.parameters, nullptr);

    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(last().method, engine::HttpMethod::POST);
    EXPECT_EQ(last().url, page(c.path));
    EXPECT_EQ(last().body, c.body);
    // Only the request's idempotency key.
    ASSERT_EQ(last().headers.size(), 1u);
    EXPECT_EQ(last().headers[0].rfind("Idempotency-Key: ", 0), 0u) << last().headers[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnpostApiBody,
    ::testing::Values(
        BodyCase{"ServerZeroSendsOne", "rank", 0, 0, 0, "code=3", "server_dist=1&user_index=4711&uniid=1234&code=3"},
        BodyCase{"ServerOne", "rank", 1, 0, 0, "code=3", "server_dist=1&user_index=4711&uniid=1234&code=3"},
        BodyCase{"ServerSeven", "rank", 7, 0, 0, "code=3", "server_dist=7&user_index=4711&uniid=1234&code=3"},
        BodyCase{"EmptyParametersNoTrailingAmpersand", "introrank2", 3, 0, 0, "",
                 "server_dist=3&user_index=4711&uniid=1234"},
        BodyCase{"SignInCodeZeroHasNoServerPart", "googleloginserver", 3, 9, 0, "code=0",
                 "user_index=4711&uniid=1234&code=0"},
        BodyCase{"SignInOddCodeUsesOwnServer", "googleloginserver", 3, 9, 5, "", "server_dist=3&user_index=4711&uniid=1234"},
        BodyCase{"SignInEvenCodeUsesChosenServer", "googleloginserver", 3, 9, 2, "",
                 "server_dist=9&user_index=4711&uniid=1234"},
        BodyCase{"SignInEvenCodeChosenZeroSendsOne", "googleloginserver", 3, 0, 4, "",
                 "server_dist=1&user_index=4711&uniid=1234"},
        BodyCase{"SignInCodeSevenHasNoServerPart", "googleloginserver", 3, 9, 7, "", "user_index=4711&uniid=1234"},
        BodyCase{"OtherPathsIgnoreSignInCode", "session", 0, 9, 2, "", "server_dist=1&user_index=4711&uniid=1234"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

struct LoggedBodyCase {
    const char* name;
    const char* path;
    int signInCode;
    const char* parameters;
    const char* logged;
};

class ReturnpostApiLoggedBody : public ReturnpostApiSend, public ::testing::WithParamInterface<LoggedBodyCase> {};

// The body's log line hides the login stamp and every credential among the parameters, and
// nothing else.
TEST_P(ReturnpostApiLoggedBody, HidesTheStampAndTheCredentialsOfTheParameters) {
    const LoggedBodyCase& c = GetParam();
    data.setrealphoneservercnt(2);
    data.setgooglelogincode(c.signInCode);
    data.setrecaccessindex(4711);
    GameManager::getInstance()->loginStamp = 1234;

    api->newRequestData(c.path, c.parameters, nullptr);

    EXPECT_EQ(log.linesWith("접속파라메터").size(), 1u);
    EXPECT_TRUE(log.contains(std::string("!!!!! 접속파라메터 : ") + c.logged + " ")) << c.logged;
    EXPECT_FALSE(log.contains("1234"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnpostApiLoggedBody,
    ::testing::Values(
        LoggedBodyCase{"NoParameters", "introrank2", 0, "", "server_dist=2&user_index=4711&uniid=********"},
        LoggedBodyCase{"PlainParameters", "rank", 0, "code=3&uniidx=5",
                       "server_dist=2&user_index=4711&uniid=********&code=3&uniidx=5"},
        LoggedBodyCase{"CredentialFirst", "user5", 0, "phone_key=PK-9&code=1",
                       "server_dist=2&user_index=4711&uniid=********&phone_key=********&code=1"},
        LoggedBodyCase{"CredentialLast", "session", 0, "code=2&access_token=T-7",
                       "server_dist=2&user_index=4711&uniid=********&code=2&access_token=********"},
        LoggedBodyCase{"StampAgainInTheParameters", "rank", 0, "uniid=1234",
                       "server_dist=2&user_index=4711&uniid=********&uniid=********"},
        LoggedBodyCase{"NoServerPart", "googleloginserver", 0, "googleloginuid=G-1",
                       "user_index=4711&uniid=********&googleloginuid=********"}),
    [](const ::testing::TestParamInfo<LoggedBodyCase>& info) { return std::string(info.param.name); });

// A request's lines whole, as the game's log has always had them: the address and the masked
// body, each ended by one blank; a NUL byte ends the text as it ends a C string.
TEST_F(ReturnpostApiSend, RequestLinesAreTheAddressAndTheMaskedBodyEachEndedByABlank) {
    struct LineCase {
        const char* name;
        bool get;
        std::string parameters;
        std::vector<std::string> lines;  // after the address base
    };
    const std::string at = "!!!!! 접속주소 : ";
    const std::string with = "!!!!! 접속파라메터 : ";
    const LineCase cases[] = {
        {"PlainPost", false, "code=3&access_token=T-1",
         {at + "/rank.php ", with + "server_dist=3&user_index=-12&uniid=********&code=3&access_token=******** "}},
        {"NoParameters", false, "", {at + "/rank.php ", with + "server_dist=3&user_index=-12&uniid=******** "}},
        {"NulInTheParameters", false, std::string("code=3\0&hidden=1", 16),
         {at + "/rank.php ", with + "server_dist=3&user_index=-12&uniid=********&code=3 "}},
        {"Get", true, "", {at + "/rank.php?server_dist=3&user_index=-12 "}},
    };
    for (const LineCase& c : cases) {
        data.setrealphoneservercnt(3);
        data.setrecaccessindex(-12);
        GameManager::getInstance()->loginStamp = 2000000000;
        log.clear();
        if (c.get) {
            api->newRequestGETData("rank", nullptr);
        } else {
            api->newRequestData("rank", c.parameters, nullptr);
        }
        std::vector<std::string> expected = c.lines;
        expected[0].insert(at.size(), base());
        EXPECT_EQ(log.linesWith("!!!!! 접속"), expected) << c.name;
        EXPECT_FALSE(log.contains("2000000000")) << c.name;
    }
}

TEST_F(ReturnpostApiSend, GetWritesTheServerNumberAsItIs) {
    for (int server : {0, 1, 12}) {
        data.setrealphoneservercnt(server);
        data.setrecaccessindex(88);
        api->newRequestGETData("quest2", nullptr);
        EXPECT_EQ(last().method, engine::HttpMethod::GET);
        EXPECT_EQ(last().url, base() + "/quest2.php?server_dist=" + std::to_string(server) + "&user_index=88");
        EXPECT_TRUE(last().body.empty());
    }
}

TEST_F(ReturnpostApiSend, TextParametersAreFormEncoded) {
    data.setrealphoneservercnt(2);
    data.setrecaccessindex(5);
    api->uservaluepostRequest(11, "A&B=c d/é");
    EXPECT_EQ(last().body, "server_dist=2&user_index=5&uniid=0&code=11&changeid=A%26B%3Dc+d%2F%C3%A9");
}

TEST_F(ReturnpostApiSend, DistributionPagesGetTheParametersAsWholeBody) {
    data.setrealphoneservercnt(4);
    api->versionpostRequest();
    EXPECT_EQ(last().url, ServerAddresses::versionPage());
    EXPECT_EQ(last().body, "");
    api->servercodepostRequest();
    EXPECT_EQ(last().url, ServerAddresses::serverListPage());
    EXPECT_EQ(last().body, "");
}

TEST_F(ReturnpostApiSend, TestServerSwitchMovesEveryGameServerRequest) {
    GameManager::getInstance()->testServer = 1;
    api->introrankpostRequest();
    EXPECT_EQ(last().url, ServerAddresses::setting(ServerAddresses::kGameServerTest) + "/introrank2.php");
}

TEST_F(ReturnpostApiSend, AdminSenderCarriesAuthorizationButNeverLogsTheToken) {
    data.setrecaccessindex(321);
    store().setString("savaccesstoken", "tok-SECRET-77");
    api->adminRequest(5, 77, 3, "note not sent");
    EXPECT_EQ(last().url, ServerAddresses::adminHost(3) + "/orvelcsmobile");
    EXPECT_EQ(last().body, "code=5&index=77");
    ASSERT_EQ(last().headers.size(), 2u);
    EXPECT_EQ(last().headers[0], "Authorization:321/tok-SECRET-77");
    EXPECT_EQ(last().headers[1].rfind("Idempotency-Key: ", 0), 0u) << last().headers[1];
    EXPECT_TRUE(log.contains("로그인세팅여부 : true"));
    EXPECT_FALSE(log.contains("tok-SECRET-77"));
}

// An address of the deployment that is not https is used as it stands (a test deployment talks
// to a server on this machine), with one warning line for it.
TEST_F(ReturnpostApiSend, APlainAddressIsUsedWithAWarning) {
    engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive), "http://10.0.0.9");
    api->introrankpostRequest();
    api->introrankpostRequest();
    EXPECT_EQ(last().url, "http://10.0.0.9/introrank2.php");
    EXPECT_EQ(log.linesWith("game.server.live is not an https address").size(), 1u);
    engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive), "https://10.0.0.9");
    api->introrankpostRequest();
    EXPECT_EQ(log.linesWith("is not an https address").size(), 1u);
    engine::DeploymentSettings::getInstance().reset();
}

// Two plain addresses in turn: each is warned about once, the first again after the second too.
TEST_F(ReturnpostApiSend, EachPlainAddressIsWarnedAboutOnceInAnyOrder) {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    const std::string live(ServerAddresses::kGameServerLive);
    for (const char* address : {"http://10.0.0.21", "http://10.0.0.22", "http://10.0.0.21", "http://10.0.0.22"}) {
        settings.set(live, address);
        api->introrankpostRequest();
        EXPECT_EQ(last().url, std::string(address) + "/introrank2.php");
    }
    EXPECT_EQ(log.linesWith("game.server.live is not an https address").size(), 2u);
    settings.reset();
}

TEST_F(ReturnpostApiSend, AdminHostOfServerOneOrLessIsTheFirstServer) {
    EXPECT_EQ(ServerAddresses::adminHost(0), ServerAddresses::adminHost(1));
    EXPECT_NE(ServerAddresses::adminHost(2), ServerAddresses::adminHost(1));
    EXPECT_NE(ServerAddresses::adminHost(2).find('2'), std::string::npos);
}

TEST_F(ReturnpostApiSend, SessionKeyOfTwoCharactersIsRefusedBeforeSending) {
    api->sessionpostRequest("ab", 1);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(GameManager::getInstance()->sessionText, GameManager::getInstance()->getLanguageString("globalstr1682"));

    GameManager::getInstance()->sessionText.clear();
    api->sessionpostRequest("abc", 1);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_TRUE(GameManager::getInstance()->sessionText.empty());
}

struct ClientTextCase {
    const char* name;
    int market;
    int storedMin;
    int storedAvg;
    int storedMax;
    const char* clientVer;  // form-encoded as sent
};

class SessionClientText : public ReturnpostApiSend, public ::testing::WithParamInterface<ClientTextCase> {};

TEST_P(SessionClientText, CarriesStoreVersionsAndRoundTrips) {
    const ClientTextCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    manager->marketCode = c.market;
    manager->appVersionText = "1.2";
    store().setInt("pingDelayMin", c.storedMin);
    store().setInt("pingDelayAvg", c.storedAvg);
    store().setInt("pingDelayMax", c.storedMax);
    api->sessionpostRequest("device-key", 2);
    const std::string& body = last().body;
    EXPECT_NE(body.find("&phone_key=device-key&code=2&clientVer="), std::string::npos) << body;
    EXPECT_EQ(body.substr(body.find("clientVer=") + 10), c.clientVer);
}

INSTANTIATE_TEST_SUITE_P(Markets, SessionClientText,
                         ::testing::Values(ClientTextCase{"GooglePlay", 1, 31, 52, 140,
                                                          "gpg%287.8.5%29%2C176+1.2+p%2831%2C52%2C140%29"},
                                           ClientTextCase{"OneStoreNegativeAsZero", 2, -5, 52, 140,
                                                          "one%287.8.5%29%2C176+1.2+p%280%2C52%2C140%29"},
                                           ClientTextCase{"OtherMarketEmpty", 3, 31, 52, 140, ""}),
                         [](const ::testing::TestParamInfo<ClientTextCase>& info) {
                             return std::string(info.param.name);
                         });

// The numbers of the body at the ends of their range, each written whole.
TEST_F(ReturnpostApiSend, BodyNumbersAtTheirLimitsAreWrittenWhole) {
    struct NumberCase {
        int server;
        int userIndex;
        int stamp;
        const char* body;
    };
    const NumberCase cases[] = {
        {INT_MAX, INT_MIN, INT_MAX, "server_dist=2147483647&user_index=-2147483648&uniid=2147483647&code=3"},
        {INT_MIN, INT_MAX, INT_MIN, "server_dist=1&user_index=2147483647&uniid=-2147483648&code=3"},
        {10, 0, -1, "server_dist=10&user_index=0&uniid=-1&code=3"},
    };
    for (const NumberCase& c : cases) {
        data.setrealphoneservercnt(c.server);
        data.setrecaccessindex(c.userIndex);
        GameManager::getInstance()->loginStamp = c.stamp;
        api->newRequestData("rank", "code=3", nullptr);
        EXPECT_EQ(last().body, c.body);
    }
}

// Requests made one after another while the deployment's addresses change between them: each
// goes to the address in force when it is made, through every sender, and a plain address is
// warned about once however often it is read again.
TEST_F(ReturnpostApiSend, EachRequestGoesToTheAddressInForceWhenItIsMade) {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    settings.reset();
    data.setrealphoneservercnt(3);
    data.setrecaccessindex(5);
    const std::string live(ServerAddresses::kGameServerLive);
    const std::string test(ServerAddresses::kGameServerTest);
    auto bag = std::make_shared<BagApi>();
    struct Step {
        const char* name;
        std::function<void()> change;
        std::function<void()> send;
        const char* url;
        std::size_t warnings;  // plain-address lines so far
    };
    const auto post = [this] { api->introrankpostRequest(); };
    const auto get = [this] { api->newRequestGETData("quest2", nullptr); };
    const auto bagRead = [bag] { bag->GetRequest(0); };
    const Step steps[] = {
        {"Default", [] {}, post, "https://api.thornveil.example/introrank2.php", 0},
        {"SetLive", [&] { settings.set(live, "http://10.0.0.31"); }, post, "http://10.0.0.31/introrank2.php", 1},
        {"ReadAgain", [] {}, post, "http://10.0.0.31/introrank2.php", 1},
        {"ReadAgainByGet", [] {}, get, "http://10.0.0.31/quest2.php?server_dist=3&user_index=5", 1},
        {"ReadAgainByBag", [] {}, bagRead, "http://10.0.0.31/bag.php", 1},
        {"TestServerOn", [] { GameManager::getInstance()->testServer = 1; }, post,
         "https://test-api.thornveil.example/introrank2.php", 1},
        {"TestServerMoved", [&] { settings.set(test, "http://10.0.0.32"); }, post, "http://10.0.0.32/introrank2.php",
         2},
        {"TestServerOff", [] { GameManager::getInstance()->testServer = 0; }, post, "http://10.0.0.31/introrank2.php",
         2},
        {"LiveSetToTheSame", [&] { settings.set(live, "http://10.0.0.31"); }, post, "http://10.0.0.31/introrank2.php",
         2},
        {"FileLine", [&] { settings.loadText("game.server.live = https://file.example\n", "test"); }, post,
         "https://file.example/introrank2.php", 2},
        {"FileCommentOnly", [&] { settings.loadText("# nothing\n", "test"); }, get,
         "https://file.example/quest2.php?server_dist=3&user_index=5", 2},
        {"Reset", [&] { settings.reset(); }, post, "https://api.thornveil.example/introrank2.php", 2},
        {"NewDefault", [&] { settings.registerDefault(live, "https://other.example"); }, bagRead,
         "https://other.example/bag.php", 2},
        {"BackToTheFirstPlain", [&] { settings.set(live, "http://10.0.0.31"); }, post,
         "http://10.0.0.31/introrank2.php", 2},
    };
    for (const Step& step : steps) {
        step.change();
        step.send();
        ASSERT_FALSE(http->requests().empty()) << step.name;
        EXPECT_EQ(last().url, step.url) << step.name;
        EXPECT_EQ(log.linesWith("is not an https address").size(), step.warnings) << step.name;
    }
    settings.reset();
}

// More clients alive at once than are ever kept for reuse, some let go of and made again in
// between: every one sends its own request and its own reply lands in it.
TEST_F(ReturnpostApiSend, ManyClientsAtOnceEachTakeTheirOwnReply) {
    constexpr int kClients = 30;
    const auto replyOf = [](int i) {
        return "[{\"version0\":" + std::to_string(100 + i) + ",\"version1\":" + std::to_string(i) +
               ",\"ios_version\":7,\"android_version\":8}]";
    };
    std::vector<std::shared_ptr<ReturnpostApi>> clients;
    const auto sendAll = [&](int round) {
        http->clearRules();
        http->clearRequests();
        for (int i = 0; i < kClients; ++i) {
            http->on(engine::HttpMethod::POST, ServerAddresses::versionPage(), Reply::ok(replyOf(round * 100 + i)), 1);
        }
        for (const auto& client : clients) client->versionpostRequest();
        deliver();
        ASSERT_EQ(http->requests().size(), static_cast<std::size_t>(kClients));
        for (int i = 0; i < kClients; ++i) {
            EXPECT_EQ(clients[i]->versionValue[0], 100 + round * 100 + i) << "round " << round << " client " << i;
            EXPECT_EQ(clients[i]->versionValue[1], round * 100 + i) << "round " << round << " client " << i;
        }
    };
    for (int i = 0; i < kClients; ++i) clients.push_back(ReturnpostApi::create());
    sendAll(0);
    // Every third and the last ten go, and as many new ones take their places.
    for (int i = 0; i < kClients; ++i) {
        if (i % 3 == 0 || i >= kClients - 10) clients[i].reset();
    }
    for (auto& client : clients) {
        if (!client) client = ReturnpostApi::create();
    }
    sendAll(1);
}

}  // namespace
