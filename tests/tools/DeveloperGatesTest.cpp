// The developer switches: only a developer build shows the town's test button and sends the
// developer tools' requests (1000 and 1001); elsewhere the request runner sends nothing and ends
// the wait as a failure. In a developer build the game-master command reaches a TLS server on
// 127.0.0.1 with the session's authorization, and no token or key reaches the log.
#include <mutex>
#include <string>

#include "ToolsTestFixture.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"
#include "net/ReloadCode.h"
#include "platform/support/LoopbackServer.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestCertificateAuthority.h"
#include "tools/testPopup.h"

namespace {

class DeveloperGates : public ToolsTestFixture {
public:
    void setSwitches(bool testServer, bool testServerList, bool developerBuild) {
        GameManager* manager = GameManager::getInstance();
        manager->testServer = testServer;
        manager->testServerList = testServerList;
        manager->developerBuild = developerBuild;
    }
    // A request runner for the code over the running scene, as a screen starts it.
    void run(int code, int replies) {
        ServerWait::start(code, replies);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        runner->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(runner, 100000);
    }
    std::size_t adminSent() const {
        return http->requestsTo(ServerAddresses::adminHost(GameManager::getInstance()->devToolValue) + "/orvelcsmobile")
            .size();
    }
};

struct SwitchCase {
    const char* name;
    bool testServer;
    bool testServerList;
    bool developerBuild;
};

const SwitchCase kSwitches[] = {
    {"shipped", false, false, false},
    {"test server only", true, false, false},
    {"test lists only", false, true, false},
    {"test server and lists", true, true, false},
    {"developer build", false, false, true},
    {"developer build on the test server", true, true, true},
};

TEST_F(DeveloperGates, OnlyADeveloperBuildShowsTheButtonAndSendsTheToolsRequests) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        setSwitches(c.testServer, c.testServerList, c.developerBuild);
        http->clearRequests();
        openTown();
        EXPECT_EQ(button("testButton") != nullptr, c.developerBuild);

        // The panel made directly (no button needed): its code button.
        testPopup* panel = testPopup::create();
        town->addChild(panel, 20000);
        h().step();
        press(panel->board()->getChildByTag(9));
        h().step(3);
        EXPECT_EQ(sent("testcode"), c.developerBuild ? 1u : 0u);
        ASSERT_TRUE(settle());
        panel->removeFromParent();
        h().step();

        // The runner itself refuses the two codes outside a developer build.
        for (const int code : {1000, 1001}) {
            SCOPED_TRACE(code);
            http->clearRequests();
            GameManager::getInstance()->devToolValue = 3;
            run(code, code == 1000 ? 2 : 1);
            h().step(3);
            if (c.developerBuild) {
                EXPECT_EQ(code == 1000 ? sent("testcode") : adminSent(), 1u);
            } else {
                EXPECT_TRUE(http->requests().empty());
                EXPECT_EQ(save.getreloadonoff(), RELOAD_GAVE_UP);
                EXPECT_FALSE(runnerUp());
                EXPECT_TRUE(h().logContains("request code " + std::to_string(code) + " not sent: not a developer build"));
            }
            ServerWait::clear();
            h().stepSeconds(12.f);  // whatever the runner still does ends
            ServerWait::clear();
        }
    }
}

// The admin endpoint over real TLS: the certificate is checked against the test authority, the
// header carries the user index and the session's token, and neither the token nor the key the
// answer hands back is logged.
TEST_F(DeveloperGates, TheGameMasterCommandReachesATlsServerWithItsAuthorization) {
    engine::testkit::TemporaryDirectory folder;
    engine::testkit::TestCertificateAuthority authority(folder.path());
    const auto issued = authority.issue({"127.0.0.1"}, "admin");
    loopback::Server server(issued.certificateFile, issued.keyFile);
    std::mutex guard;
    std::string authorization;
    std::string body;
    server.http().Post("/orvelcsmobile", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(guard);
        authorization = request.get_header_value("Authorization");
        body = request.body;
        response.set_content(R"([{"return":69},{"googlekey":"gk-LINKED-4471"},{"nickname":"Target"}])",
                             "application/json");
    });
    ASSERT_TRUE(server.http().is_valid());
    server.start();
    engine::HttpClient& client = engine::HttpClient::getInstance();
    client.setTransport(nullptr);
    client.setCaFile(authority.certificateFile());
    engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kAdminHostPattern),
                                                  "https://127.0.0.1:" + std::to_string(server.port()));
    store().setString("savaccesstoken", "tok-SECRET-1001");

    openWindow();
    GameManager* manager = GameManager::getInstance();
    manager->devToolValue = 999;
    manager->guildSelectIndex = 69;
    manager->guildSecondArg = 12;
    run(1001, 1);
    // Real time for the TLS exchange: the completions are run as the frames would run them.
    ASSERT_TRUE(loopback::pumpUntil([this] { return save.getnowloadingcnt() >= 1 || save.getreloadonoff() != 0; }));
    EXPECT_EQ(save.getnowloadingcnt(), 1);
    {
        std::lock_guard<std::mutex> lock(guard);
        EXPECT_EQ(authorization, "42/tok-SECRET-1001");
        EXPECT_EQ(body, "code=69&index=12");
    }
    EXPECT_EQ(manager->guildReplyValue, 69);
    EXPECT_EQ(manager->sessionText, "gk-LINKED-4471");
    EXPECT_EQ(manager->selectedTexts[0], "Target");
    for (const std::string& line : h().logLines()) {
        EXPECT_EQ(line.find("tok-SECRET-1001"), std::string::npos) << line;
        EXPECT_EQ(line.find("gk-LINKED-4471"), std::string::npos) << line;
    }
    client.setCaFile("");
    engine::DeploymentSettings::getInstance().reset();
    ServerWait::clear();
}

}  // namespace
