// The gold buy over the guild shop against the loopback game server over real HTTP, met with the
// back key: once while its answer is late, once over its reload popup after every sending failed.
// The shop stays until the buy is in, and the device then holds what the server holds: the gold,
// the diamonds, the VIP points and the day's buys, on the shop's top bar too.
#include <gtest/gtest.h>

#include <memory>

#include "GameServer.h"
#include "GuildMembershipFixture.h"
#include "HostileMode.h"
#include "engine/director/Director.h"
#include "guild/GuildScene.h"
#include "guild/GuildShopScene.h"
#include "net/ReloadPopup.h"
#include "shop/GoldBuyPopup.h"
#include "support/LoopbackTown.h"
#include "testing/WidgetDrivers.h"

namespace {

using gameserver::Spoil;
using gameserver::SpoilRule;

constexpr std::int64_t kNow = 1766830000;
constexpr int kGuild = 41;

// The gold buy's replies spoiled that way, that many times.
SpoilRule goldBuyReplies(Spoil how, int times) {
    SpoilRule rule;
    rule.path = "/diause.php";
    rule.how = how;
    rule.times = times;
    return rule;
}

class GuildShopRoad : public LoopbackTown {
protected:
    GuildShopRoad()
        : LoopbackTown(57, kNow, {"battle", "guild"}, guild_test::GuildMembershipFixture::texts(),
                       std::make_shared<gameserver::HostileMode>()) {}

    void SetUp() override {
        LoopbackTown::SetUp();
        guild_test::GuildMembershipFixture::resetGuildState();
    }
    void TearDown() override {
        GameManager::getInstance()->lobbyMode = 0;
        guild_test::GuildMembershipFixture::resetGuildState();
        LoopbackTown::TearDown();
    }

    bool settled() {
        return save.getwhatserverloading() == 0 && engine::HttpClient::getInstance().pendingRequests() == 0;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The master of guild 41 with 1,000 gold, 1,000 diamonds, VIP level 0 and no gold buy today,
    // in the guild town.
    void enterHub() {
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
    // price of 30 diamonds, 30 VIP points, one buy today.
    void expectOneBuyOnBothSides(GuildShopScene* shop) {
        const gameserver::Player p = *server.player(user);
        EXPECT_EQ(p.gold, 21000);
        EXPECT_EQ(p.diamonds, 970);
        EXPECT_EQ(p.shop.goldBuys, 1);
        EXPECT_EQ(save.getmygoldvalue(), static_cast<double>(p.gold));
        EXPECT_EQ(save.getmydiavalue(), p.diamonds);
        EXPECT_EQ(save.getmyvippoint(), p.vipPoints);
        EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_GOLD_BUY), p.shop.goldBuys);
        EXPECT_EQ(shop->gold()->getString(), "21,000");
        EXPECT_EQ(shop->diamonds()->getString(), "970");
    }

    // The server spoils the gold buy's replies by the rule; the player opens the shop from the
    // hub and buys gold over it. Null when any step fails.
    GuildShopScene* buyOverTheShop(const SpoilRule& rule) {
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

TEST_F(GuildShopRoad, TheBackKeyWaitsForALateGoldBuyOverTheShop) {
    SpoilRule late = goldBuyReplies(Spoil::Trickle, 1);
    late.trickleMs = 2000;
    GuildShopScene* shop = buyOverTheShop(late);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(save.getwhatserverloading(), 8);
    // The answer is two seconds away; on the frame after the buy (its runner holds the popup's
    // back key) the back key meets it on the way.
    h().step();
    h().backKey();
    h().step(3);
    ASSERT_EQ(running(), shop) << "the shop stays while the buy is out";
    ASSERT_TRUE(frameUntil([&] { return settled(); }, 600));
    frame();
    EXPECT_EQ(hostileMode->spoiled(), 1);
    EXPECT_EQ(running(), shop);
    expectOneBuyOnBothSides(shop);
    h().step(5);
    expectTheBackKeyLeavesForTheHub();
}

TEST_F(GuildShopRoad, TheBackKeyWaitsOverTheGoldBuysReloadPopup) {
    // The first sending and the runner's four re-sends fail after the server applied the buy.
    GuildShopScene* shop = buyOverTheShop(goldBuyReplies(Spoil::Status500, 5));
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(frameUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 1000));
    EXPECT_EQ(hostileMode->spoiled(), 5);
    frame();
    h().backKey();
    frame();
    frame();
    ASSERT_EQ(running(), shop) << "the shop stays over the reload popup";
    ReloadPopup* reload = h().find<ReloadPopup>();
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 8);
    // The player retries: the re-send carries the first key, and the server answers it as the first.
    engine::Sprite* retry = reload->rightButton();
    h().touch(retry->getParent()->convertToWorldSpace(
        retry->getPosition() + engine::Vec2(0.f, retry->getContentSize().height * 0.5f)));
    ASSERT_TRUE(frameUntil([&] { return settled(); }, 600));
    frame();
    EXPECT_EQ(running(), shop);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    expectOneBuyOnBothSides(shop);
    h().step(5);
    expectTheBackKeyLeavesForTheHub();
}

}  // namespace
