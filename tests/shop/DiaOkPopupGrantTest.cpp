// What a granted purchase adds, product by product, once the game server has answered the
// grant: balances, the ticket clock, the message and refresh left for the screens beneath, the
// marks of what was bought, and how the popup leaves.
#include <functional>
#include <string>

#include "ShopTestFixture.h"
#include "engine/director/Director.h"
#include "gear/PackGearResultPopup.h"
#include "net/ReloadPopup.h"

namespace {

// Calls requestDiaFromServer on an open popup, without going through the store first, and compares
// the saved state with what was set up. The table test puts the shared singletons and save fields
// back for each row, so goods from one product can't pass for those of the next. The tests after
// it hold what a row can't: a scripted reply, amounts at the integer limits, a request that fails.
// The order is the same throughout: set up, open, request, let the frames run, compare.
struct Grant {
    int index;
    int boughtBefore = 0;
    int diamonds = 0;  // added to 1000
    int tickets = 0;   // added to 10, each moving the clock back 600 s from 100000
    int sweep = 0;     // added to 3
    int message = 0;
    int refresh = 0;
    std::function<void(const SaveData&)> check = {};
};

class PurchaseGrants : public ShopTestFixture {};

TEST_F(PurchaseGrants, EachProductAddsItsGoods) {
    const GameManager* manager = GameManager::getInstance();
    // Product 2 stands here twice: without a mark it adds 300, with the mark of an earlier
    // purchase only 264. Columns left out at the end of a row keep their defaults, 0 or no check.
    const Grant grants[] = {
        {2, 0, 300, 0, 0, 12, 3, [](const SaveData& s) { EXPECT_EQ(s.getdiabuyonoff(2), 1); }},
        {2, 1, 264, 0, 0, 12, 3},
        {3, 1, 440, 0, 0, 12, 3},
        {7, 0, 10000, 0, 0, 12, 3},
        {8, 0, 0, 0, 0, 33, 7,
         [](const SaveData& s) {
             // Products 8 and 12 credit no diamonds at once; each starts a count at 30 and sets
             // slot 3 of newredonoff, which the loop puts back to 0 before every row.
             EXPECT_EQ(s.getdiabuyonoff(8), 30);
             EXPECT_EQ(s.getnewredonoff(3), 1);
         }},
        {9, 0, 400, 40, 0, 97, 5,
         [manager](const SaveData& s) {
             EXPECT_EQ(manager->packBoughtPending, 1);
             EXPECT_EQ(s.getCurrentDay(), GameManager::getInstance()->getCurrentDay());
             EXPECT_EQ(s.getdiabuyonoff(9), 0) << "no mark kept beyond product 8";
         }},
        {10, 0, 800, 100, 0, 98, 5},
        {11, 0, 4000, 200, 0, 99, 5},
        {12, 0, 0, 0, 0, 105, 7,
         [](const SaveData& s) {
             EXPECT_EQ(s.getmonthticketcnt(), 30);
             EXPECT_EQ(s.getnewredonoff(3), 1);
         }},
        {32, 0, 20000, 600, 600, 174, 4, [](const SaveData& s) { EXPECT_EQ(s.getserverpackonoff(), 1110); }},
        {33, 0, 0, 0, 0, 0, 0,
         [](const SaveData& s) {
             EXPECT_TRUE(DailyRewardManager::getInstance()->getBuySpecial());
             // The loop sets this quest to 2, so 12 shows ten steps added to the old value.
             EXPECT_EQ(s.getquestvalue(20), 12);
             EXPECT_EQ(s.getnewredonoff(3), 1);
         }},
        {34, 0, 0, 0, 0, 0, 0},
    };
    for (const Grant& g : grants) {
        SCOPED_TRACE(testing::Message() << "product " << g.index << ", bought before " << g.boughtBefore);
        save.setmydiavalue(1000);
        save.setmyticketvalue(10, false);
        save.setticketstarttime(100000);
        save.setmysotangvalue(3);
        save.setalarmcnt(0);
        save.setmainvaluenew(0);
        save.setdiapopuprefrash(0);
        save.setnewredonoff(3, 0);
        save.setquestvalue(20, 2);
        save.setserverpackonoff(110);
        for (int tier = 1; tier <= 8; ++tier) save.setdiabuyonoff(tier, 0);
        // Must follow the loop above, which would wipe the mark again.
        if (g.boughtBefore) save.setdiabuyonoff(g.index, 1);
        GameManager::getInstance()->packBoughtPending = 0;
        GameManager::getInstance()->purchaseToken = "token-" + std::to_string(g.index);
        // The manager is a singleton that outlives a row, so its list is built anew before each
        // product.
        DailyRewardManager::getInstance()->createList("0_0", "0_0", 0, false, 1, 28, 1);

        // A failed ASSERT returns from the whole test, so the rows after it don't run either.
        ASSERT_NE(open(g.index), nullptr);
        popup()->requestDiaFromServer();
        EXPECT_TRUE(settle());
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(save.getmydiavalue(), 1000 + g.diamonds);
        EXPECT_EQ(save.getmyticketvalue(), 10 + g.tickets);
        // Product 9 adds 40 tickets and moves the clock by 24000 s, to 76000. Product 32 adds 600
        // and moves it by 360000 s, to -260000, so the clock must be able to go below zero.
        EXPECT_EQ(save.getticketstarttime(), 100000 - 600 * g.tickets);
        EXPECT_EQ(save.getmysotangvalue(), 3 + g.sweep);
        EXPECT_EQ(save.getalarmcnt(), g.message);
        EXPECT_EQ(save.getmainvaluenew(), g.refresh);
        EXPECT_EQ(save.getdiapopuprefrash(), 1);
        // The token carries the product number, which ties the request to its row as well as to
        // its code.
        EXPECT_NE(lastBody("diashoporvel3").find("code=" + std::to_string(g.index) + "&inapp1=a&inapp2=a&platformcnt=2&"
                                                 "purchaseToken=token-" + std::to_string(g.index)),
                  std::string::npos);
        if (g.check) g.check(save);
    }
}

TEST_F(PurchaseGrants, TheSuperPackMarkLeavesOddFlagsAlone) {
    // The table shows 110 becoming 1110. A value that already has the mark, 1110, and one of
    // another pattern, 120, must both come out unchanged.
    for (const int flags : {1110, 120}) {
        SCOPED_TRACE(flags);
        save.setserverpackonoff(flags);
        open(32)->requestDiaFromServer();
        settle();
        EXPECT_EQ(save.getserverpackonoff(), flags);
    }
}

TEST_F(PurchaseGrants, AGearPackHandsItsCardsToTheResultScene) {
    grantAnswers(R"([{"return":1,"category":3,"realstar":4,"realcode0":18,"realcode1":16}])");
    open(29)->requestDiaFromServer();
    settle();
    // The balance starts at 1000, so this pack adds 2000 diamonds besides its cards. The reply's
    // category and its two codes must then be found in the save, where the result scene can pick
    // them up.
    EXPECT_EQ(save.getmydiavalue(), 3000);
    EXPECT_EQ(save.getgardeptouchcnt(), 3);
    EXPECT_EQ(save.getsendenhance(0), 18);
    EXPECT_EQ(save.getsendenhance(1), 16);
    EXPECT_EQ(save.getdiapopuprefrash(), 1);
    // The reveal is made over the frames after the reply.
    EXPECT_TRUE(h().stepUntil(
        [] {
            // The cast gives null while another scene is running, so the stepping goes on until
            // the result scene has taken over.
            return dynamic_cast<PackGearResultPopup*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
        },
        4));
    EXPECT_NE(dynamic_cast<PackGearResultPopup*>(engine::Director::getInstance()->getRunningScene()), nullptr)
        << "the reveal replaced the scene";
    EXPECT_FALSE(popupOpen());
}

TEST_F(PurchaseGrants, TheMonthlyGoldLeavesWithTheGoldMine) {
    grantAnswers(R"([{"return":1,"gold_make_bonus_time":1702592000}])");
    open(16)->requestDiaFromServer();
    settle();
    // The time from the reply is stored as it came, with no diamonds added; the popup must still
    // release its hold on input and close.
    EXPECT_EQ(save.getmongoldbuyonoff(), 1702592000);
    EXPECT_EQ(save.getmydiavalue(), 1000);
    EXPECT_EQ(save.getdiapopuprefrash(), 1);
    EXPECT_EQ(save.getbackbuttoninapponoff(), 0);
    EXPECT_FALSE(h().logContains("not in the game yet"));
    EXPECT_FALSE(popupOpen());
}

TEST_F(PurchaseGrants, BalancesNearTheTopStayThere) {
    save.setmydiavalue(2147480000);
    save.setmyticketvalue(2147483600, false);
    save.setticketstarttime(-2147483000);
    open(32)->requestDiaFromServer();
    settle();
    // 2147480000 + 20000 and 2147483600 + 600 both pass 2147483647, so an unchecked sum would
    // overflow. The clock would go to -2147483000 - 360000, below the lowest int, and must stop
    // there too.
    EXPECT_EQ(save.getmydiavalue(), 2147483647);
    EXPECT_EQ(save.getmyticketvalue(), 2147483647);
    // Written as a subtraction because 2147483648 alone doesn't fit an int.
    EXPECT_EQ(save.getticketstarttime(), -2147483647 - 1);
}

TEST_F(PurchaseGrants, AFailedGrantRequestIsRetriedAndReloadedWithItsOwnCode) {
    // Five failures use up the first sending and its four re-sends, so the sixth request is the
    // first to get a good answer.
    answer("diashoporvel3", Reply::failure(), 5);
    GameManager::getInstance()->purchaseToken = "tok";
    open(3)->requestDiaFromServer();
    h().stepSeconds(12.f);
    ASSERT_NE(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(save.getreloadonoff(), 997);
    // The player asks again; the server answers this time.
    save.setreloadonoff(1);
    // The player's choice is in reloadonoff before the reload popup goes; the sixth request
    // counted below follows from it.
    h().find<ReloadPopup>()->removeFromParent();
    EXPECT_TRUE(settle());
    EXPECT_EQ(save.getmydiavalue(), 1500);
    const auto sentGrants = http->requestsTo(page("diashoporvel3"));
    ASSERT_EQ(sentGrants.size(), 6u);
    // A re-send must repeat the code and token of the first sending exactly, or the server would
    // be asked about another purchase.
    for (const engine::HttpExchange& exchange : sentGrants) EXPECT_EQ(exchange.body, sentGrants.front().body);
}

}  // namespace
