// The game library's own play endpoints (stage end, ticket check and use, quests, skills,
// tutorial reward) against the loopback server, over the real HTTP client: what its readers
// store must be what the server holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"
#include "core/CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"

using gameserver::GameServer;

namespace {


class PlayEndpoints : public CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        ASSERT_TRUE(started);
        client.bootNewDevice("device-play");
        client.fullLoad();
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive),
                                                      "http://127.0.0.1:" + std::to_string(server.port()));
        GameManager* manager = GameManager::getInstance();
        manager->testServer = 0;
        manager->loginStamp = static_cast<int>(client.loginStamp);
        data.setrealphoneservercnt(1);
        data.setrecaccessindex(client.userIndex);
    }

    void TearDown() override {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        CoreTestFixture::TearDown();
    }

    // Runs the main thread until the replies waited for are in (or the wait failed).
    bool replies(int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            engine::MainThreadQueue::instance().drain();
            if (data.getnowloadingcnt() >= count || data.getreloadonoff() == 999) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return data.getnowloadingcnt() >= count;
    }

    gameserver::Player player() const { return *server.player(client.userIndex); }

    GameServer server{gameserver_test::seeded(23)};
    bool started = server.start();
    GameClient client{server.port()};
    SaveData data;
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};

TEST_F(PlayEndpoints, SkillsAndQuestMarksAreThoseOfTheServer) {
    api->skillgetRequest(client.userIndex);
    api->questgetRequest(client.userIndex);
    ASSERT_TRUE(replies(2));
    const gameserver::Player p = player();
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(data.getskilllv(s), p.skills[static_cast<size_t>(s - 1)].level);
        EXPECT_EQ(data.getserverskillupcnt(s - 1), p.skills[static_cast<size_t>(s - 1)].tier);
    }
    for (int q = 0; q < 25; ++q) {
        if (q != 19) {
            EXPECT_EQ(data.getquesttodayonoff(q), p.questTaken[static_cast<size_t>(q)]) << q;
        }
    }
}

// The stage popup's check (22), the battle's ticket use (98) and the stage's end report (12).
TEST_F(PlayEndpoints, StageRoadThroughTheLibrarysRequests) {
    api->ticketCheckpostRequest(1);
    ASSERT_TRUE(replies(1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);

    api->ticketusepostRequest(1);
    ASSERT_TRUE(replies(2));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getmyticketvalue(), 4);
    EXPECT_EQ(data.getmysotangvalue(), player().sweepTickets);

    api->gameoverpostRequest(3, 1, 1, 0);
    ASSERT_TRUE(replies(3));
    int rows = 0;
    for (int j = 0; j < 10; ++j) {
        if (data.getrecgameover(0, j) != 0) ++rows;
        if (j >= 3) {
            EXPECT_EQ(data.getrecgameover(0, j), 0) << j;
        }
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(player().progress[0], 2);

    // A ticket kind the server does not model is refused with its refusal code.
    api->ticketusepostRequest(8);
    ASSERT_TRUE(replies(4));
    EXPECT_EQ(data.getserverreturnvalue(), 10000);
}

TEST_F(PlayEndpoints, QuestProgressClaimResetAndTutorialReward) {
    api->questAddRequest(8);
    api->dayquestinitpostRequest();
    api->tutorialbosangpostRequest();
    ASSERT_TRUE(replies(3));
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_TRUE(player().tutorialRewardTaken);

    // A quest not done is refused with 0.
    api->questpostRequest(1);
    ASSERT_TRUE(replies(4));
    EXPECT_EQ(data.getserverreturnvalue(), 0);
}

}  // namespace
