// A fresh device's first run against the loopback game server over real HTTP: the server list,
// the server's confirmation, then the boot road (version, account, session, first nickname,
// title ranking) up to the tutorial's first battle.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "BootTestFixture.h"
#include "GameServer.h"
#include "boot/IntroScene.h"
#include "boot/LoginPopup.h"
#include "boot/LogoScene.h"
#include "boot/RealServerChoosePopup.h"
#include "boot/ServerChoosePopup.h"
#include "boot/ServerSlots.h"
#include "boot/TutorialDragonScene.h"
#include "engine/ui/Button.h"
#include "net/ZelOrvelRest.h"

namespace {

using boot_test::BootTest;

constexpr std::int64_t kNow = 1766830000;

class BootLoopback : public BootTest {
protected:
    BootLoopback() : server(options()) {}

    gameserver::GameServerOptions options() {
        gameserver::GameServerOptions o;
        o.seed = 7;
        o.serverCodes = {1};
        o.clock = [] { return kNow; };
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> guard(lock);
            serverLines.push_back(line);
        };
        return o;
    }

    void SetUp() override {
        BootTest::SetUp();
        ASSERT_TRUE(server.start());
        engine::HttpClient::getInstance().setTransport(nullptr);
        const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
        engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
        deployment.set(std::string(ServerAddresses::kGameServerLive), base);
        deployment.set(std::string(ServerAddresses::kVersionPage), base + "/dist/version.php");
        deployment.set(std::string(ServerAddresses::kServerListPage), base + "/dist/servercode.php");
        deployment.set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), base + "/platform");
    }

    void TearDown() override {
        BootTest::TearDown();
        server.stop();
    }

    // Frames paced so that the runners' 2 s retry clock cannot run out before a loopback reply.
    bool stepUntil(const std::function<bool()>& done, int limit = 4000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h().step(1);
        }
        return done();
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }

    // The first scene of a device without an account: the server list; the first server chosen
    // and confirmed, the boot road starts.
    void chooseTheFirstServer() {
        gm()->language = ServerSlots::kKorean;
        auto* list = ServerChoosePopup::createScene();
        h().run(list);
        ASSERT_TRUE(stepUntil([&] { return list->board().built(); }));
        h().touch(centreOf(list->board().buttonOfSlot(1)));
        h().step(1);
        auto* confirm = h().find<RealServerChoosePopup>();
        ASSERT_NE(confirm, nullptr);
        h().touch(centreOf(confirm->getOkButton()));
        ASSERT_TRUE(stepUntil([&] { return dynamic_cast<LogoScene*>(h().scene()) != nullptr; }, 10));
    }

    // A device's first run, up to the tutorial's first battle; false when it does not get there.
    bool firstRunOf(const std::string& device) {
        answerIdentifiers(device);
        chooseTheFirstServer();
        if (HasFatalFailure()) return false;
        return stepUntil([&] { return dynamic_cast<TutorialDragonScene*>(h().scene()) != nullptr; });
    }

    // The sign-in screen of the settings on the running scene: its link button, the activity's
    // Google sign-in as the identity "uid", and the screen's own request and answer.
    void linkThroughTheSignInScreen(const std::string& uid) {
        LoginPopup::defineNatives();
        activity->answer("googleloginJNIFunction1", "()Ljava/lang/String;", uid);
        activity->answer("googleloginJNIFunction2", "()Ljava/lang/String;", "player@example.com");
        activity->answerWith("googleloginhandle", "(I)V", [this](const host::JavaArgs& args) {
            if (!args.empty() && args[0].asInt() == 88) activity->callNative("googleloginJNIFunction", "()V");
            return host::JavaValue();
        });
        auto* popup = LoginPopup::create();
        h().scene()->addChild(popup, 99999);
        h().step(1);
        h().touch(centreOf(popup->getLinkButton()));
    }

    std::mutex lock;
    std::vector<std::string> serverLines;
    gameserver::GameServer server;
};

TEST_F(BootLoopback, AFreshDeviceChoosesItsServerAndRunsTheFirstRunRoad) {
    answerIdentifiers("device-loop-0001");
    ASSERT_NO_FATAL_FAILURE(chooseTheFirstServer());

    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<TutorialDragonScene*>(h().scene()) != nullptr; }));

    std::vector<std::string> paths;
    for (const auto& record : server.requests()) {
        paths.push_back(record.path);
        EXPECT_EQ(record.status, 200) << record.path << " " << record.refusal;
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/dist/servercode.php", "/dist/version.php", "/user5.php",
                                               "/session.php", "/uservalue.php", "/introrank2.php"}));
    const auto player = server.playerByDeviceKey("device-loop-0001");
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->nickname, "Wanderer");
    EXPECT_EQ(data.getrealphoneservercnt(), 1);
    EXPECT_EQ(data.getrecaccessindex(), player->userIndex);
    EXPECT_EQ(gm()->loginStamp, player->loginStamp);
    EXPECT_EQ(store().getString("savaccesstoken"), player->accessToken);
    EXPECT_EQ(data.getuuidonoff(), 99);
    EXPECT_EQ(data.getskilljeryucnt(), 1);
    EXPECT_EQ(data.gettutorialcnt(), 0);
    for (const std::string& line : h().logLines()) {
        EXPECT_EQ(line.find("device-loop-0001"), std::string::npos) << line;
        EXPECT_EQ(line.find(player->accessToken), std::string::npos) << line;
    }
}

// The settings store is lost (unreadable, moved aside, empty): the device is a new one to the
// game, rejoins its account by its device id, and finds the account's nickname made long ago.
// It goes on to the title and loads the account as it is.
TEST_F(BootLoopback, ADeviceThatLostItsStoreRejoinsItsAccountAndReachesTheTitle) {
    ASSERT_TRUE(firstRunOf("device-loop-0002"));
    const int userIndex = data.getrecaccessindex();
    ASSERT_TRUE(server.editPlayer(userIndex, [](gameserver::Player& p) {
        p.nickname = "Ranger";
        p.nicknameMade = true;
        p.gold = 12345;
        p.progress = {9, 2, 1};
        p.level = 7;
    }));

    // The store goes bad between two runs.
    const std::string path = store().path();
    store().close();
    {
        std::ofstream broken(path, std::ios::binary | std::ios::trunc);
        broken << std::string(8192, '\x5a');
    }
    std::filesystem::remove(path + "-wal");
    store().open(path);
    EXPECT_EQ(data.getuuidonoff(), 0);
    gm()->accessIndex = 0;
    gm()->loginStamp = 0;
    server.editPlayer(userIndex, [](gameserver::Player&) {});
    const std::size_t before = server.requests().size();

    ASSERT_NO_FATAL_FAILURE(chooseTheFirstServer());
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<IntroScene*>(h().scene()) != nullptr; }));
    std::vector<std::string> paths;
    const auto requests = server.requests();
    for (std::size_t i = before; i < requests.size(); ++i) paths.push_back(requests[i].path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/dist/servercode.php", "/dist/version.php", "/user5.php",
                                               "/session.php", "/uservalue.php", "/introrank2.php"}));
    EXPECT_EQ(data.getrecaccessindex(), userIndex);
    EXPECT_EQ(data.getskilljeryucnt(), 1);
    EXPECT_EQ(data.gettutorialcnt(), 999);
    EXPECT_EQ(server.player(userIndex)->nickname, "Ranger") << "the rejoin renamed the account";
    EXPECT_TRUE(server.player(userIndex)->tutorialOver) << "the server's tutorial ends with the device's";

    // The title's touch loads the account: its nickname and values are the device's now.
    auto* title = dynamic_cast<IntroScene*>(h().scene());
    ASSERT_TRUE(stepUntil([&] { return title->getTitlePhase() == 3; }, 600));
    h().touch(640.f, 360.f);
    ASSERT_TRUE(stepUntil([&] { return title->isHandedOver(); }));
    EXPECT_EQ(store().getString("savsetmyidchar"), "Ranger");
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 12345.0);
    EXPECT_EQ(data.getnowstage(), 9);
    EXPECT_EQ(data.getmainlv(), 7);
}

// A Google identity linked on one device takes its account to another: the second device, with
// an account of its own, signs in with the same identity on the settings' sign-in screen, the
// server finds the linked account, and the game boots again into it.
TEST_F(BootLoopback, ALinkedIdentityTakesItsAccountToAnotherDevice) {
    ASSERT_TRUE(firstRunOf("device-loop-0005"));
    const int first = data.getrecaccessindex();
    ASSERT_TRUE(server.editPlayer(first, [](gameserver::Player& p) {
        p.nickname = "Ranger";
        p.nicknameMade = true;
    }));
    linkThroughTheSignInScreen("g-uid-42");
    ASSERT_TRUE(stepUntil([&] { return h().find<LoginPopup>() == nullptr; }));
    EXPECT_EQ(data.getgoogleloginonoff(), 1);
    EXPECT_EQ(server.player(first)->signIns[0], "g-uid-42");

    // Another device: a store of its own, a new account on the same server.
    const std::string path = store().path();
    store().close();
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    store().open(path);
    gm()->accessIndex = 0;
    gm()->loginStamp = 0;
    ASSERT_TRUE(firstRunOf("device-loop-0006"));
    const int second = data.getrecaccessindex();
    ASSERT_NE(second, first);
    const std::size_t before = server.requests().size();

    linkThroughTheSignInScreen("g-uid-42");
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<IntroScene*>(h().scene()) != nullptr; }));
    EXPECT_EQ(store().getString("savgooglenickname"), "Ranger");
    EXPECT_EQ(data.getrecaccessindex(), first) << "the device holds the linked account now";
    EXPECT_EQ(gm()->loginStamp, server.player(first)->loginStamp);
    EXPECT_EQ(data.gettutorialcnt(), 999);
    EXPECT_TRUE(server.player(first)->tutorialOver) << "the server's tutorial ends with the device's";
    std::vector<std::string> paths;
    const auto requests = server.requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
        paths.push_back(requests[i].path + " " + requests[i].param("code"));
        EXPECT_EQ(requests[i].status, 200) << requests[i].path << " " << requests[i].refusal;
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/googleloginserver.php 1", "/dist/version.php ", "/session.php 2",
                                               "/introrank2.php "}));
    for (const std::string& line : h().logLines()) EXPECT_EQ(line.find("g-uid-42"), std::string::npos) << line;
}

}  // namespace
