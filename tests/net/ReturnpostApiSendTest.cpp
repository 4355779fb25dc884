// What the senders put on the wire: addresses, bodies, the GET form and the admin header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestFixture.h"
#include "engine/config/DeploymentSettings.h"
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
    EXPECT_TRUE(last().headers.empty());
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
    ASSERT_EQ(last().headers.size(), 1u);
    EXPECT_EQ(last().headers[0], "Authorization:321/tok-SECRET-77");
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

}  // namespace
