// The gold buy over the guild shop against the loopback game server over real HTTP, met with the
// back key: once while its answer is late, once over its reload popup after every sending failed.
// The shop stays until the buy is in, and the device then holds what the server holds: the gold,
// the diamonds, the VIP points and the day's buys, on the shop's top bar too.
#include "GuildShopRoad.h"
#include "net/ReloadPopup.h"

namespace {

using gameserver::Spoil;
using gameserver::SpoilRule;
using guild_test::goldBuyReplies;
using guild_test::GuildShopRoad;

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
