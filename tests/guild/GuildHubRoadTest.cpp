// The roads into the hub and back, against the loopback game server over real HTTP: the town's
// guild hall into the guild town and the back key home; the town's World gate into the World
// town and its gate home; and an unseen membership change the server kept, acknowledged on the
// way in.
#include <gtest/gtest.h>

#include "GameServer.h"
#include "engine/director/Director.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "lobby/LobbyTestFixture.h"
#include "lobby/MainScene.h"
#include "support/LoopbackTown.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;

class GuildHubRoad : public LoopbackTown {
protected:
    GuildHubRoad() : LoopbackTown(51, kServerNow, {"guild", "lobby", "ui", "battle"}, LobbyTestFixture::texts()) {}

    // An account of this level, made and loaded as the boot road does it.
    bool bootPlayer(int level, int guildIndex = 0, int guildCode = 0) {
        if (!bootAccount("device-guild-road", false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [&](gameserver::Player& p) {
            p.level = level;
            p.guildIndex = guildIndex;
            p.guildCode = guildCode;
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        save.setdayquestinitcnt(1);
        return save.getmainlv() == level;
    }

    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    T* runningAs() const {
        return dynamic_cast<T*>(running());
    }
    bool settled(int limit = 600) {
        return frameUntil(
            [&] {
                return save.getwhatserverloading() == 0 && engine::HttpClient::getInstance().pendingRequests() == 0;
            },
            limit);
    }
    // Touches a building of the town by its centre, scrolled into view.
    void touchTownBuilding(MainScene* town, int tag) {
        engine::Node* building = town->getTownLayer()->getChildByTag(tag);
        ASSERT_NE(building, nullptr);
        const engine::Rect box = building->getBoundingBox();
        touchInTown(town, engine::Vec2(box.getMidX(), box.getMidY()));
    }

    // A level-80 player's town, settled, and its World gate touched: the World town coming in,
    // or null when a step of the way failed.
    GuildScene* throughTheWorldGate() {
        if (!bootPlayer(80)) return nullptr;
        MainScene* town = enterTheTown();
        if (town == nullptr || !settled() || town->getTownLayer()->getChildByTag(MainScene::kWorldGateTag) == nullptr) {
            return nullptr;
        }
        touchTownBuilding(town, MainScene::kWorldGateTag);
        if (!frameUntil([&] { return runningAs<GuildScene>() != nullptr; }, 600)) return nullptr;
        return runningAs<GuildScene>();
    }

    int userIndex = 0;
};

TEST_F(GuildHubRoad, TheGuildHallLeadsIntoTheGuildTownAndTheBackKeyHome) {
    ASSERT_TRUE(bootPlayer(30, 41, 5));
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    // The server kept an acceptance the player has not seen: the town acknowledges it.
    ASSERT_TRUE(settled());
    EXPECT_EQ(save.getserverGuildCode(), 2);
    EXPECT_EQ(server.player(userIndex)->guildCode, 2);
    ASSERT_EQ(h().findAllOf<GuildOKPopup>(town).size(), 1u);
    EXPECT_EQ(h().find<GuildOKPopup>(town)->getPopupType(), 1);
    h().find<GuildOKPopup>(town)->removeFromParent();

    touchTownBuilding(town, MainScene::kGuildHallTag);
    ASSERT_TRUE(frameUntil([&] { return runningAs<GuildScene>() != nullptr; }, 600));
    auto* hub = runningAs<GuildScene>();
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, hub);
    EXPECT_TRUE(hub->building(GuildScene::kMarkHallTag)->isVisible());
    EXPECT_EQ(save.getserverGuildIndex(), 41);
    ASSERT_TRUE(settled());

    h().backKey();
    ASSERT_TRUE(frameUntil([&] { return runningAs<MainScene>() != nullptr; }, 600));
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, nullptr);
}

TEST_F(GuildHubRoad, TheWorldGateLeadsIntoTheWorldTownAndItsGateHome) {
    GuildScene* hub = throughTheWorldGate();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 1);
    ASSERT_NE(hub->building(GuildScene::kWorldGateTag), nullptr);
    EXPECT_FALSE(hub->building(GuildScene::kInfoHallTag)->isVisible());
    ASSERT_TRUE(settled());
    // The cross-fade's half second takes no touches.
    for (int i = 0; i < 40; ++i) frame();

    // The World town's gate: its centre lies inside it however it turns.
    engine::Node* gate = hub->building(GuildScene::kWorldGateTag);
    const engine::Vec2 centre = gate->getPosition();
    h().touch(centre.x + hub->getTownScroll()->getInnerContainerPosition().x, centre.y);
    ASSERT_TRUE(frameUntil([&] { return runningAs<MainScene>() != nullptr; }, 600));
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
}

// The town stays the live town through the cross-fade into the World town and goes on ticking:
// what changes meanwhile (here a ticket a reward brought, with the redraw asked for) shows on the
// hub's bar once the hub takes its ticks, though the town took the redraw for itself.
TEST_F(GuildHubRoad, WhatChangesDuringTheFadeIntoTheHubShowsOnTheHubsBar) {
    GuildScene* hub = throughTheWorldGate();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(engine::Director::getInstance()->getTransition(), nullptr) << "the hub fades in";
    const int tickets = save.getmyticketvalue() + 1;
    save.setmyticketvalue(tickets, false);
    save.setmainvaluenew(1);
    ASSERT_TRUE(frameUntil([&] { return engine::Director::getInstance()->getTransition() == nullptr; }, 600));
    ASSERT_TRUE(frameUntil([&] { return GameManager::getInstance()->liveMainScene == nullptr; }, 600));
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_NE(hub->getTicketLabel(), nullptr);
    // Level 80: a cap of 84.
    EXPECT_EQ(hub->getTicketLabel()->getString(), std::to_string(tickets) + "/84");
}

}  // namespace
