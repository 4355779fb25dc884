// Leaving a battle: the ticket use, the full user load and the way back to town, with the
// server scripted and the player's taps on the dialog and on the reload popup.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DialogTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/HomeOkPopup.h"

using Reply = engine::testkit::ScriptedReply;
using engine::Vec2;

namespace {

std::string replyFixture(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }

class LeavingBattle : public DialogTestFixture {
protected:
    void SetUp() override {
        DialogTestFixture::SetUp();
        // The ticket use belongs to the play requests; where they are not there yet, a stand-in
        // branch lets the server's answer through the same way.
        RequestDispatch& dispatch = RequestDispatch::getInstance();
        if (!dispatch.has(HomeOkPopup::kTicketUseCode)) {
            dispatch.add(HomeOkPopup::kTicketUseCode,
                         [](RequestClients& clients) { clients.api().uservaluepostRequest(0, ""); });
        }
        GameManager::getInstance()->lobbyMode = 0;
        GameManager::getInstance()->contentLeftFlag = 0;
        ServerWait::clear();
    }

    // The full load answers with a whole account, every other page with this ticket answer.
    void serverAnswers(const std::string& ticketReply) {
        http->on(engine::HttpMethod::POST, page("userallvalue9"), Reply::ok(replyFixture("userallvalue9.json")));
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok(ticketReply));
    }

    HomeOkPopup* openOnBattle(int content) {
        save.setsendvalue1(content);
        dialog = show(HomeOkPopup::create(), layer, 99);
        h().step();
        return dialog.get();
    }
    void confirm() { h().touch(700.f, 170.f); }
    std::size_t loads() const { return http->requestsTo(page("userallvalue9")).size(); }
    std::string runningSceneName() const { return engine::Director::getInstance()->getRunningScene()->getName(); }

    engine::RefPtr<HomeOkPopup> dialog;
};

}  // namespace

TEST_F(LeavingBattle, TheContentDecidesWhetherATicketIsSpentFirst) {
    struct Case {
        int content;
        int firstCode;
        int interstitial;
    };
    const Case cases[] = {{3, 99, 0},   {4, 99, 0},   {5, 99, 0},   {101, 99, 0}, {102, 99, 0}, {104, 99, 0},
                          {106, 99, 0}, {105, 36, 0}, {103, 36, 1}, {0, 36, 1},   {2, 36, 1},   {1002, 36, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.content);
        GameManager::getInstance()->contentLeftFlag = 0;
        openOnBattle(c.content);
        confirm();
        EXPECT_EQ(save.getwhatserverloading(), c.firstCode);
        EXPECT_EQ(save.getfullloadingcnt(), 1);
        EXPECT_EQ(GameManager::getInstance()->contentLeftFlag, c.interstitial);
        EXPECT_EQ(h().findAllOf<ServerLoadingPopup>(dialog.get()).size(), 1u);
        EXPECT_EQ(effectsPlayed().back(), "Sound/normalbutton.mp3");
        dialog->removeFromParent();
        ServerWait::clear();
    }
}

TEST_F(LeavingBattle, AfterTheFullLoadThePlayerIsBackInTheTownOfTheMode) {
    struct Case {
        int lobbyMode;
        int content;
        int interstitial;
        bool hub;  // the World town's hub rather than the town
    };
    const Case cases[] = {{0, 3, 1, false}, {1, 3, 1, true}, {1, 105, 0, true}, {2, 0, 1, false}, {3, 105, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.lobbyMode << ", content " << c.content);
        open(1280.f);
        http->clearRequests();
        h().clearLog();
        serverAnswers(R"([{"return":1}])");
        GameManager::getInstance()->lobbyMode = c.lobbyMode;
        GameManager::getInstance()->contentLeftFlag = 0;
        openOnBattle(c.content);
        confirm();
        // The town may take the ad flag as soon as it is built: it is read when the load goes out.
        EXPECT_TRUE(h().stepUntil([&] { return loads() == 1u; }, 120));
        EXPECT_EQ(GameManager::getInstance()->contentLeftFlag, c.interstitial);
        const char* lobbyName = c.hub ? "GuildScene" : "MainScene";
        EXPECT_TRUE(h().stepUntil([&] { return runningSceneName() == lobbyName; }, 120));
        // The lobby is the real scene, and it is the live one.
        engine::Scene* lobby = engine::Director::getInstance()->getRunningScene();
        if (c.hub) {
            ASSERT_NE(dynamic_cast<GuildScene*>(lobby), nullptr);
            EXPECT_EQ(GameManager::getInstance()->liveGuildScene, lobby);
        } else {
            ASSERT_NE(dynamic_cast<MainScene*>(lobby), nullptr);
            EXPECT_EQ(GameManager::getInstance()->liveMainScene, lobby);
        }
        EXPECT_EQ(loads(), 1u);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(save.getfullloadingcnt(), 0);
        dialog = nullptr;
    }
}

TEST_F(LeavingBattle, ARefusedTicketShowsMessage191AndLeavesThePlayerInTheBattle) {
    serverAnswers(R"([{"return":10000}])");
    engine::Scene* battle = scene;
    openOnBattle(4);
    confirm();
    EXPECT_TRUE(h().stepUntil([&] { return h().find<AlarmPopup>(dialog.get()) != nullptr; }, 60));
    h().step(10);
    EXPECT_TRUE(h().showsText("The server refused the request."));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), battle);
    EXPECT_NE(dialog->getParent(), nullptr);
    EXPECT_EQ(loads(), 0u);
    EXPECT_EQ(GameManager::getInstance()->contentLeftFlag, 0);
    EXPECT_EQ(save.getwhatserverloading(), 0);

    // The player may try again.
    h().step(200);
    confirm();
    EXPECT_EQ(save.getwhatserverloading(), HomeOkPopup::kTicketUseCode);
}

// When the runner gives up, the reload popup opens with the request still named, so that the
// player's retry sends it again.
TEST_F(LeavingBattle, AfterTheRunnerGivesUpTheRetrySendsTheSameRequestAgain) {
    http->setUnmatchedReply(Reply::failure());
    openOnBattle(105);
    confirm();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>(dialog.get()) != nullptr; }, 1200));
    EXPECT_EQ(save.getreloadonoff(), RELOAD_POPUP_SHOWN);
    EXPECT_EQ(save.getwhatserverloading(), HomeOkPopup::kUserLoadCode);
    const std::size_t sent = loads();
    EXPECT_GE(sent, 2u);

    serverAnswers(R"([{"return":1}])");
    h().step(40);
    ReloadPopup* reload = h().find<ReloadPopup>(dialog.get());
    ASSERT_NE(reload, nullptr);
    engine::Sprite* retry = reload->rightButton();
    const engine::Size size = retry->getContentSize();
    h().touch(retry->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)));
    EXPECT_TRUE(h().stepUntil([&] { return runningSceneName() == "MainScene"; }, 120));
    EXPECT_EQ(loads(), sent + 1);
}
