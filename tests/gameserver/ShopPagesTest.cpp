// The loopback server's purchase pages over real HTTP: the video diamonds, the grant of each
// product kind from the player's own state, the reservation check, and re-sent purchases that
// are answered as the first time without being applied twice.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "GameClient.h"
#include "BootedPlayer.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {


// Plays the device of one booted player against the server: a helper posts a purchase report, the
// reply gives a verdict, and the balance is then read from the server object itself. A purchase
// report answers 1 when granted, 100 when already taken and 10000 when refused. What backs a
// purchase has to exist before the report: a verified token, a promotion listed for user "a1", or
// a reserved pack. Expected balances are running totals from the 100 diamonds the player starts
// with, so the order of steps inside a test fixes its numbers. The daily buys further down share
// this fixture but spend diamonds.
class ShopPages : public BootedPlayer {
protected:

    // Only the product and the token vary here, so two calls with the same arguments send the same
    // parameters. A test that needs a different body for the same purchase has to post it by hand.
    GameClient::Reply grant(int index, const std::string& token) {
        return client.post("diashoporvel3", {{"code", std::to_string(index)},
                                             {"inapp1", "a"},
                                             {"inapp2", "a"},
                                             {"platformcnt", "2"},
                                             {"purchaseToken", token}});
    }
    // The older report's page: the video diamonds (code 1, receipt "a") or a store receipt's product.
    GameClient::Reply olderReport(int code, const std::string& receipt) {
        // The receipt travels in both "inapp1" and "inapp2", and "purchaseToken" stays empty, the
        // reverse of grant(), where the token names the purchase.
        return client.post("diashop", {{"code", std::to_string(code)}, {"inapp1", receipt}, {"inapp2", receipt},
                                       {"platformcnt", "2"}, {"purchaseToken", ""}});
    }
    GameClient::Reply videoDiamonds() { return olderReport(1, "a"); }
    // A copy taken from the server object, not over HTTP. A later request does not change a copy
    // already taken, so it is called again after each step.
    Player me() const { return *server.player(1); }
    GameClient::Reply fullLoad() { return client.post("userallvalue9", {{"timezone", "UTC"}}); }

};

// One claim is worth 50 diamonds: 100 + 50 = 150 on the first day, and 200 after the clock moves
// on by 86,400 seconds.
TEST_F(ShopPages, VideoDiamondsComeOnceADay) {
    EXPECT_EQ(videoDiamonds().integer(0, "return"), 1);
    EXPECT_EQ(me().diamonds, 150);
    now += 10;
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "re-sent: answered as the first";
    EXPECT_EQ(me().diamonds, 150);
    // The load puts another request between the two claims, so the second does not directly follow
    // one with the same parameters; it is answered from the day's state, with 100.
    fullLoad();
    EXPECT_EQ(videoDiamonds().integer(0, "return"), 100) << "taken today";
    now += 86400;
    EXPECT_EQ(videoDiamonds().integer(0, "return"), 1);
    EXPECT_EQ(me().diamonds, 200);
    EXPECT_EQ(olderReport(7, "").integer(0, "return"), 10000) << "another product without its receipt";
}

// The store's receipt flow reports a product on the video diamonds' page, its receipt in
// "inapp1": the product is granted as a verified purchase, once a receipt.
TEST_F(ShopPages, AStoreReceiptIsGrantedOnceOnTheOlderReport) {
    // The receipt is verified for product 2 before any report names it. Both pages then share one
    // record of what was granted, so the balance stays at 100 + 300 through the two later reports.
    purchaseVerified(2, "receipt-1");
    EXPECT_EQ(olderReport(2, "receipt-1").integer(0, "return"), 1);
    EXPECT_EQ(me().diamonds, 400) << "300 diamonds of the first tier-2 purchase";
    fullLoad();
    EXPECT_EQ(olderReport(2, "receipt-1").integer(0, "return"), 100) << "the receipt was granted";
    EXPECT_EQ(grant(2, "receipt-1").integer(0, "return"), 100) << "one purchase, whichever page reports it";
    EXPECT_EQ(me().diamonds, 400);
    EXPECT_EQ(olderReport(35, "receipt-2").integer(0, "return"), 10000) << "no such product";
}

TEST_F(ShopPages, EachProductIsGrantedFromThePlayersState) {
    struct Case {
        int index;
        // What this purchase adds, not the balance after it; the tickets below are counted the
        // same way.
        int diamonds;
        int tickets;
    };
    int diamonds = 100;
    // The cases build on each other: product 2 pays 300 the first time and 264 the second, so
    // moving or removing a row changes what later rows should expect.
    for (const Case c : {Case{2, 300, 0}, Case{2, 264, 0}, Case{7, 10000, 0}, Case{9, 400, 40}, Case{11, 4000, 200},
                         Case{32, 20000, 600}, Case{22, 2800, 0}, Case{33, 0, 0}}) {
        SCOPED_TRACE(c.index);
        const int ticketsBefore = static_cast<int>(fullLoad().integer(0, "uservalue3"));
        // The running total makes each token unique: store-token-100, then store-token-400, then
        // store-token-664. A case that adds no diamonds has to stay last, since the case after it
        // would reuse its token and be answered 100.
        const std::string token = "store-token-" + std::to_string(diamonds);
        purchaseVerified(c.index, token);
        const GameClient::Reply reply = grant(c.index, token);
        EXPECT_EQ(reply.lastInteger("return"), 1);
        diamonds += c.diamonds;
        EXPECT_EQ(me().diamonds, diamonds);
        EXPECT_EQ(fullLoad().integer(0, "uservalue3"), ticketsBefore + c.tickets);
    }
    // Product 2 was bought twice and its value still reads 1, so that value marks a purchase and
    // does not count them.
    const GameClient::Reply load = fullLoad();
    EXPECT_EQ(load.integer(0, "uservalue42"), 1) << "product 2 bought";
    EXPECT_EQ(load.integer(0, "uservalue58"), 1101) << "the super pack and packs 9 and 11 sold";
    EXPECT_EQ(load.integer(0, "special_buy"), 1);
    EXPECT_EQ(load.integer(0, "gear_h_5"), 1);
    EXPECT_EQ(load.integer(0, "uservalue8"), 603);
}

// The reply's category counts from 1 and the player's arrays from 0, so category 3 is gear[2] and
// book[2]; likewise card code 26 is book entry 25.
TEST_F(ShopPages, AGearPackNamesItsCardsWhichJoinTheGearAndTheBook) {
    const std::size_t held = me().gear[2].size();
    purchaseVerified(19, "pack-token");
    purchaseVerified(16, "gold-token");
    const GameClient::Reply reply = grant(19, "pack-token");
    ASSERT_EQ(reply.integer(0, "return"), 1);
    EXPECT_EQ(reply.integer(0, "category"), 3);
    EXPECT_EQ(reply.integer(0, "realstar"), 6);
    for (const char* card : {"realcode0", "realcode1"}) {
        const long long code = reply.integer(0, card);
        EXPECT_GE(code, 26);
        EXPECT_LE(code, 30);
        // At least 1, not exactly 1: the two cards may carry the same code. The gear count below
        // grows by 2 either way.
        EXPECT_GE(me().book[2][static_cast<std::size_t>(code - 1)], 1);
    }
    EXPECT_EQ(me().gear[2].size(), held + 2);
    const GameClient::Reply gold = grant(16, "gold-token");
    // The bonus is given as the moment it ends. The clock stays at the boot time in this test, so
    // 30 days of 86,400 seconds are added to kBootTime, and the later load must repeat the same
    // moment.
    EXPECT_EQ(gold.integer(0, "gold_make_bonus_time"), kBootTime + 30 * 86400);
    EXPECT_EQ(fullLoad().integer(0, "gold_make_bonus_time"), kBootTime + 30 * 86400);
}

TEST_F(ShopPages, TokensDecideWhatIsGranted) {
    struct Case {
        int index;
        const char* token;
        int verdict;
    };
    // The token is verified for product 3 alone. Once granted, it answers 100 even when product 2
    // is reported with it: a used token is recognised whichever product comes with it.
    purchaseVerified(3, "once");
    server.editPlatform([](gameserver::PlatformState& platform) { platform.promotions["a1"] = {13, 14, 15}; });
    EXPECT_EQ(grant(3, "once").integer(0, "return"), 1);
    // The rows run in order on one player and use up the promotions given above, one each of 13,
    // 14 and 15.
    const Case cases[] = {{3, "", 10000},          {2, "once", 100},        {13, "playpoint", 1},
                          {13, "store-token", 10000}, {14, "playpoint", 1}, {15, "reserve", 1},
                          {15, "playpoint", 10000}, {20, "reserve", 10000}, {0, "t0", 10000},
                          {35, "t35", 10000},      {1, "t1", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.token);
        EXPECT_EQ(grant(c.index, c.token).integer(0, "return"), c.verdict);
    }
    // The start, then product 3 (500) and promotions 13 (400), 14 (4,000) and 15 (500): 5,500 in
    // all. The refused rows add nothing.
    EXPECT_EQ(me().diamonds, 100 + 500 + 400 + 4000 + 500);
}

TEST_F(ShopPages, AReservedPackIsConfirmedOnceAndGrantedWithTheReserveToken) {
    // Entry 6 of the reservations is the pack that the listing calls pack_5_2 and that the check
    // and the grant know as product 23. Its neighbour, product 22, stays unreserved and is
    // refused.
    server.editPlayer(1, [](Player& p) { p.shop.reservedPacks[6] = 1; });
    const GameClient::Reply listing = client.post("packagecheck", {{"code", "0"}});
    EXPECT_EQ(listing.integer(0, "return"), 1);
    EXPECT_EQ(listing.integer(0, "pack_5_2"), 1);
    EXPECT_EQ(listing.integer(0, "pack_6_1"), 0);
    EXPECT_EQ(client.post("packagecheck", {{"code", "22"}}).integer(0, "return"), 10000);
    EXPECT_EQ(client.post("packagecheck", {{"code", "23"}}).integer(0, "return"), 1);
    EXPECT_EQ(grant(23, "reserve").integer(0, "return"), 1);
    // The pack's 2,800 diamonds on top of the starting 100.
    EXPECT_EQ(me().diamonds, 2900);
    EXPECT_EQ(client.post("packagecheck", {{"code", "23"}}).integer(0, "return"), 10000) << "the reservation is used";
}

// Two separate rules keep the purchase from paying twice. A re-sent request gets the first reply
// back, still 1, while a new request with a used token is judged afresh and gets 100. The 3,000
// diamonds are added once, giving 3,100.
TEST_F(ShopPages, AReSentGrantIsAnsweredAsTheFirstAndAppliedOnce) {
    purchaseVerified(5, "token-5");
    const GameClient::Reply first = grant(5, "token-5");
    const GameClient::Reply again = client.resend();
    EXPECT_EQ(first.body, again.body);
    EXPECT_EQ(again.integer(0, "return"), 1);
    EXPECT_EQ(me().diamonds, 3100);
    // A new request with the same token (another body) is the same purchase: already granted.
    EXPECT_EQ(client.post("diashoporvel3", {{"code", "5"}, {"inapp1", "a"}, {"inapp2", "a"}, {"platformcnt", "1"},
                                            {"purchaseToken", "token-5"}})
                  .integer(0, "return"),
              100);
    EXPECT_EQ(me().diamonds, 3100);
}

// The device's verification texts of a purchase (Google Play's, and the ONE store's, whose
// order id is the purchase's token), as its verification step sends them to the platform.
std::string googlePlayText(const std::string& user, int item, const std::string& token) {
    // The arguments are pasted in without escaping, so they must hold no quotes or backslashes.
    // The price and the product id are the same for every item; only "itemId" tells the products
    // apart.
    return R"({"userId":")" + user + R"(","itemId":)" + std::to_string(item) +
           R"(,"price":33000,"purchaseData":{"orderId":"GPA.9","productId":"[1200dia]","purchaseToken":")" + token + R"("}})";
}
// Here the user and the item sit inside "purchaseData", and the item is a quoted string where the
// other store's text has a bare number.
std::string oneStoreText(const std::string& user, int item, const std::string& order) {
    return R"({"purchaseData":{"item_id":")" + std::to_string(item) + R"(","price":"33000","user_id":")" + user +
           R"(","developerPayLoad":"p","create_time":"1","verify_time":"1","order_id":")" + order +
           R"(","purchaseType":"Real","product_id":"[1200dia]"}})";
}

// A store purchase is granted once, and only as the platform verified it: for the user and the
// product its verification named. A token the platform never verified (the store and the
// platform handed none out) is a mismatch and grants nothing.
TEST_F(ShopPages, AStorePurchaseIsGrantedOnlyAsThePlatformVerifiedIt) {
    struct Case {
        const char* what;
        const char* function;  // the verification sent first; none when null
        std::string text;
        bool verifiedWell;     // the platform's verdict
        int product;           // the grant reported
        const char* token;
        int verdict;
    };
    // The two granted cases come first and share product 5, so the first pays 3,000 and the second
    // 2,640. Each case has its own token, so no refusal can come from a token used earlier.
    const Case cases[] = {
        {"verified on Google Play", "verifyGooglePurchase", googlePlayText("a1", 5, "gp-1"), true, 5, "gp-1", 1},
        {"verified on the ONE store", "inputOneStorePayLoad", oneStoreText("a1", 5, "ONE-7"), true, 5, "ONE-7", 1},
        {"never verified", nullptr, "", true, 5, "made-up-1", 10000},
        {"refused by the platform", "verifyGooglePurchase", googlePlayText("a1", 5, "gp-2"), false, 5, "gp-2", 10000},
        {"another user's", "verifyGooglePurchase", googlePlayText("a2", 5, "gp-3"), true, 5, "gp-3", 10000},
        {"of another product", "verifyGooglePurchase", googlePlayText("a1", 3, "gp-4"), true, 5, "gp-4", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, so that the one failed verification does not carry over to the
        // cases after it.
        server.editPlatform([&](gameserver::PlatformState& platform) { platform.verificationsSucceed = c.verifiedWell; });
        if (c.function) client.platform(c.function, c.text);
        // Read after the verification, so the difference measures the grant alone; the total at
        // the end of the test covers both steps.
        const int before = me().diamonds;
        const GameClient::Reply reply = grant(c.product, c.token);
        EXPECT_EQ(reply.integer(0, "return"), c.verdict);
        if (c.verdict == 1) {
            EXPECT_GT(me().diamonds, before);
            EXPECT_EQ(grant(c.product, c.token).integer(0, "return"), 100) << "the same purchase reported again";
        } else {
            // Has to be read while the grant is still the last request, before the full load
            // below.
            EXPECT_EQ(server.requests().back().refusal.rfind("mismatch: ", 0), 0u) << server.requests().back().refusal;
        }
        fullLoad();
        // A balance of exactly 100 marks the first purchase: 100 + 3,000 = 3,100, then 3,100 +
        // 2,640 = 5,740. Every refused case leaves 5,740 as it is.
        EXPECT_EQ(me().diamonds, c.verdict == 1 ? before + (before == 100 ? 3000 : 2640) : before);
    }
    EXPECT_EQ(me().diamonds, 100 + 3000 + 2640);
}

// A store promotion (products 13 to 15, with their fixed tokens) is granted once for each
// promotion the platform gave the user, however often it is reported.
TEST_F(ShopPages, APromotionIsGrantedOncePerPromotionThePlatformGave) {
    EXPECT_EQ(grant(14, "playpoint").integer(0, "return"), 10000) << "no promotion given";
    EXPECT_EQ(server.requests().back().refusal.rfind("mismatch: ", 0), 0u);
    EXPECT_EQ(me().diamonds, 100);
    server.editPlatform([](gameserver::PlatformState& platform) { platform.promotions["a1"] = {14, 15, 14}; });
    // The same report was refused just before. A refusal is not held against it: once the platform
    // lists the promotion, it is granted.
    EXPECT_EQ(grant(14, "playpoint").integer(0, "return"), 1);
    fullLoad();
    EXPECT_EQ(grant(14, "playpoint").integer(0, "return"), 1) << "the second promotion of the pack";
    fullLoad();
    EXPECT_EQ(grant(14, "playpoint").integer(0, "return"), 10000) << "a third report of two promotions";
    EXPECT_EQ(grant(13, "playpoint").integer(0, "return"), 10000) << "no promotion of the other pack";
    // Promotions are counted for each product: using up both of product 14 leaves the single one
    // of product 15 open.
    EXPECT_EQ(grant(15, "reserve").integer(0, "return"), 1);
    fullLoad();
    EXPECT_EQ(grant(15, "reserve").integer(0, "return"), 10000);
    EXPECT_EQ(me().diamonds, 100 + 4000 + 4000 + 500);
}

TEST_F(ShopPages, PurchasePagesCheckTheFramingAndTheirParameters) {
    client.loginStamp += 1;
    EXPECT_EQ(grant(2, "t").integer(0, "return"), 10000) << "a stale login stamp";
    // The right stamp is restored so that the next two requests are judged by their parameters:
    // one leaves out "inapp1", "inapp2" and "platformcnt", the other has a code that is no number.
    // Those fail with HTTP status 400, while the stale stamp got a verdict in the reply.
    client.loginStamp -= 1;
    EXPECT_EQ(client.post("diashoporvel3", {{"code", "2"}, {"purchaseToken", "t"}}).status, 400);
    EXPECT_EQ(client.post("packagecheck", {{"code", "x"}}).status, 400);
    EXPECT_EQ(me().diamonds, 100);
}

}  // namespace

namespace {

// Inherits the booted player and the helpers. Code 2 buys tickets and code 3 buys gold, both paid
// in diamonds, and a buy that is not allowed answers 0.
class DailyBuys : public ShopPages {
protected:
    GameClient::Reply buy(int code) { return client.post("diause", {{"code", std::to_string(code)}}); }
};

TEST_F(DailyBuys, GoldAndTicketsAreBoughtWithinTheVipLevelsAllowance) {
    server.editPlayer(1, [](Player& p) {
        p.diamonds = 1000;
        p.vipPoints = 0;
    });
    const double gold = me().gold;
    const int ticketsBefore = static_cast<int>(fullLoad().integer(0, "uservalue3"));
    // VIP 0: two buys of each a day, at 30 and 50.
    struct Case {
        int code;
        int answer;
        // The balance after the buy, not its price.
        int diamonds;
    };
    // Gold and tickets climb their prices separately: 1,000 - 30 - 30 - 50 - 50 = 840. The third
    // gold buy is over the allowance and costs nothing.
    for (const Case c : {Case{3, 1, 970}, Case{2, 1, 940}, Case{3, 1, 890}, Case{2, 1, 840}, Case{3, 0, 840}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " -> " << c.diamonds);
        const GameClient::Reply reply = buy(c.code);
        EXPECT_EQ(reply.integer(0, "return"), c.answer);
        EXPECT_EQ(me().diamonds, c.diamonds);
        if (c.answer == 1) {
            EXPECT_EQ(reply.integer(0, "current_dia"), c.diamonds);
        }
    }
    // Two gold buys bring 40,000 gold and two ticket buys 40 tickets. The VIP points rise by the
    // diamonds spent, 30 + 30 + 50 + 50 = 160.
    EXPECT_DOUBLE_EQ(me().gold, gold + 40000.0);
    EXPECT_EQ(me().vipPoints, 160);
    const GameClient::Reply load = fullLoad();
    EXPECT_EQ(load.integer(0, "uservalue3"), ticketsBefore + 40);
    EXPECT_EQ(load.integer(0, "uservalue20"), 2) << "gold buys today";
    EXPECT_EQ(load.integer(0, "uservalue19"), 2) << "ticket buys today";
    // A new day gives the buys back; VIP 1 (2,000 points) allows four.
    now += 86400;
    server.editPlayer(1, [](Player& p) { p.vipPoints = 2000; });
    EXPECT_EQ(fullLoad().integer(0, "uservalue20"), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buy(3).integer(0, "return"), 1) << i;
    EXPECT_EQ(buy(3).integer(0, "return"), 0);
}

TEST_F(DailyBuys, EachSendingBuysAndTooFewDiamondsBuyNothing) {
    // The body is the code alone: the next buy looks as a re-send would, and is a buy.
    server.editPlayer(1, [](Player& p) { p.diamonds = 109; });
    // 109 is chosen to end one short: 109 - 30 - 50 = 29, while a first gold buy costs 30.
    EXPECT_EQ(buy(2).integer(0, "return"), 1);
    EXPECT_EQ(buy(2).integer(0, "return"), 1);
    EXPECT_EQ(me().diamonds, 29);
    EXPECT_EQ(me().shop.ticketBuys, 2);
    EXPECT_EQ(buy(3).integer(0, "return"), 0) << "30 needed, 29 held";
    EXPECT_EQ(me().diamonds, 29);
    // The refused buy is not counted, so it uses up none of the day's allowance.
    EXPECT_EQ(me().shop.goldBuys, 0);
}

}  // namespace
