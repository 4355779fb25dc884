#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GameServer.h"
#include "GuildMembershipFixture.h"
#include "HostileMode.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"
#include "guild/GuildScene.h"
#include "guild/GuildShopScene.h"
#include "shop/GoldBuyPopup.h"
#include "support/LoopbackTown.h"
#include "testing/WidgetDrivers.h"

namespace guild_test {

// The gold buy's replies spoiled that way, that many times.
inline gameserver::SpoilRule goldBuyReplies(gameserver::Spoil how, int times) {
    gameserver::SpoilRule rule;
    rule.path = "/diause.php";
    rule.how = how;
    rule.times = times;
    return rule;
}

// The daily gold buy against the loopback game server over real HTTP, over the guild shop of
// guild 41's master: a player with 1,000 gold, 1,000 diamonds, VIP level 0 and no gold buy today.
class GuildShopRoad : public LoopbackTown {
protected:
    static constexpr std::int64_t kNow = 1766830000;
    static constexpr int kGuild = 41;

    GuildShopRoad()
        : LoopbackTown(57, kNow, {"battle", "guild"}, GuildMembershipFixture::texts(),
                       std::make_shared<gameserver::HostileMode>()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        GuildMembershipFixture::resetGuildState();
    }
    void TearDown() override {
        GameManager::getInstance()->lobbyMode = 0;
        GuildMembershipFixture::resetGuildState();
        LoopbackTown::TearDown();
    }

    bool settled() {
        return save.getwhatserverloading() == 0 && engine::HttpClient::getInstance().pendingRequests() == 0;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The player, booted and loaded, the master of guild 41.
    void bootThePlayer() {
        ASSERT_TRUE(bootAccount("device-guild-shop", false));
        user = save.getrecaccessindex();
        server.editPlayer(user, [](gameserver::Player& p) {
            p.guildIndex = kGuild;
            p.guildCode = 1;
            p.gold = 1000;
            p.diamonds = 1000;
            p.vipPoints = 0;
        });
        server.editGuilds([this](gameserver::GuildState& s) {
            gameserver::Guild& guild = s.guilds[kGuild];
            guild.index = kGuild;
            guild.name = "Iron Oaks";
            guild.masterIndex = user;
            guild.members.push_back(gameserver::GuildMember{user, 0, 0, 0});
        });
        ASSERT_TRUE(runCode(36));
        save.settutorialcnt(999);
        ASSERT_EQ(save.getmygoldvalue(), 1000.0);
        ASSERT_EQ(save.getmydiavalue(), 1000);
    }

    // The player in the guild town.
    void enterHub() {
        bootThePlayer();
        if (::testing::Test::HasFatalFailure()) return;
        GameManager::getInstance()->lobbyMode = 0;
        hub = GuildScene::createScene();
        ASSERT_NE(hub, nullptr);
        h().run(hub);
        ASSERT_TRUE(frameUntil([&] { return settled(); }, 3000));
        frame();
    }

    // The shop house (street 1230..1530 x 195..445 with the fixture's pictures), scrolled into
    // view: the hub re-reads the membership and the server time, then pushes the shop.
    GuildShopScene* openShop() {
        engine::ui::ScrollView* scroll = hub->getTownScroll();
        scroll->setInnerContainerPosition(engine::Vec2(-800.f, scroll->getInnerContainerPosition().y));
        h().touch(1380.f - 800.f, 320.f);
        frame();
        frameUntil([&] { return dynamic_cast<GuildShopScene*>(running()) != nullptr && settled(); }, 3000);
        auto* shop = dynamic_cast<GuildShopScene*>(running());
        if (shop) frameUntil([shop] { return shop->isBuilt(); }, 30);
        return shop;
    }

    // The top bar's gold button opens the daily gold buy over the shop; its buy button sends it.
    GoldBuyPopup* buyGold(GuildShopScene* shop) {
        auto* button = dynamic_cast<engine::ui::Widget*>(h().findByName("goldButton", shop));
        if (!button) return nullptr;
        engine::testkit::tap(h(), button);
        frame();
        GoldBuyPopup* popup = h().find<GoldBuyPopup>(shop);
        if (!popup) return nullptr;
        h().touch(640.f, 196.f);
        return popup;
    }

    // The device holds what the server holds after one buy: 20,000 gold more for the day's first
    // price of 30 diamonds, 30 VIP points, one buy today; so does the shop's top bar, when given.
    void expectOneBuyOnBothSides(GuildShopScene* shop) {
        const gameserver::Player p = *server.player(user);
        EXPECT_EQ(p.gold, 21000);
        EXPECT_EQ(p.diamonds, 970);
        EXPECT_EQ(p.shop.goldBuys, 1);
        EXPECT_EQ(save.getmygoldvalue(), static_cast<double>(p.gold));
        EXPECT_EQ(save.getmydiavalue(), p.diamonds);
        EXPECT_EQ(save.getmyvippoint(), p.vipPoints);
        EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_GOLD_BUY), p.shop.goldBuys);
        if (!shop) return;
        EXPECT_EQ(shop->gold()->getString(), "21,000");
        EXPECT_EQ(shop->diamonds()->getString(), "970");
    }

    // The server spoils the gold buy's replies by the rule; the player opens the shop from the
    // hub and buys gold over it. Null when any step fails.
    GuildShopScene* buyOverTheShop(const gameserver::SpoilRule& rule) {
        hostileMode->add(rule);
        enterHub();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        GuildShopScene* shop = openShop();
        if (!shop || !buyGold(shop)) return nullptr;
        return shop;
    }

    void expectTheBackKeyLeavesForTheHub() {
        h().backKey();
        frame();
        EXPECT_EQ(running(), hub);
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }

    int user = 0;
    GuildScene* hub = nullptr;
};

}  // namespace guild_test
