// The gold and ticket shops' daily diamond buy against the scripted game server: the offer by
// VIP level and the day's buys, an accepted buy and what it applies, a VIP rise, the day's buys
// used up, too few diamonds, the server's refusal and other answers, and the back key.
#include "ShopScreensFixture.h"
#include "engine/scene/Sprite.h"
#include "shop/GoldBuyPopup.h"
#include "shop/ticketbuyPopup.h"
#include "support/ReloadRetry.h"

namespace {

// Most tests here run once for each shop, as both popups share the DailyBuyPopup interface and
// differ in goods, position and where their messages go.
enum class Shop { Gold, Tickets };

const char* nameOf(Shop shop) { return shop == Shop::Gold ? "gold" : "tickets"; }

// Starts each test from fixed balances and no buys made today, and hides the differences between
// the two shops behind helpers that take the shop. Tests that loop over the shops have to restore
// what the first pass spent.
class DailyBuy : public ShopScreensFixture {
public:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        save.setmygoldvalue(1000.0);
        save.setmyticketvalue(7, false);
        save.setticketstarttime(500000);
        save.setmydiavalue(1000);
        // A gold buy counts towards quest 1 and a ticket buy towards quest 2, so both start at
        // zero.
        for (int quest : {1, 2}) {
            save.setquestvalue(quest, 0);
            save.setquesttodayonoff(quest, 0);
        }
        save.setnewredonoff(3, 0);
        save.setmainvaluenew(0);
        // With no VIP points and no buys made, either shop then opens with 2 of 2 at a price of
        // 30.
        for (ContentsType type : {CONTENTS_GOLD_BUY, CONTENTS_TICKET_BUY}) save.settodaycontentsuse(type, 0);
    }

    // Each shop has its own opener; the result is kept as the shared base type so that one test
    // body serves both. Daily counts and VIP points must be set before this call, because the
    // allowance is read at opening.
    DailyBuyPopup* open(Shop shop, float width = 1280.f) {
        openWindow(width);
        DailyBuyPopup* popup = nullptr;
        if (shop == Shop::Gold) {
            popup = GoldBuyPopup::openOn(h().scene());
        } else {
            popup = ticketbuyPopup::openOn(h().scene());
        }
        h().step();
        return popup;
    }
    // The design point of a shop's button: the ticket shop's panel stands 157 right of the gold one's.
    static float shift(Shop shop) { return shop == Shop::Gold ? 0.f : 157.f; }
    void tapBuy(Shop shop) { tapDesign(640.f + shift(shop), 196.f); }
    void tapClose(Shop shop) { tapDesign(952.f + shift(shop), 630.f); }

    // The reply carries the verdict alone, without new balances, so the popup has to work out
    // price and goods for itself. With 1 this is [{"return":1}].
    void serverAnswers(int value) { answer("diause", Reply::ok(R"([{"return":)" + std::to_string(value) + "}]"), 1); }
    // The first step lets the request start; right after the tap the loading flag can still be 0,
    // and the wait would end before anything was sent. Gives false if the flag has not returned to
    // 0 within 240 frames.
    bool settleBuy() {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240);
    }
    // The node the banner of a kind was added to; null when none shows.
    engine::Node* bannerParent(int kind) const {
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) {
                if (label->getString() == AlarmKind::keyOf(kind)) return banner->getParent();
            }
        }
        return nullptr;
    }
};

// Traced for 130000 points, which is level 12: 2 x 13 gives 26 buys, and after 25 of them one is
// left at 20 x 25 + 30 = 530. At 2000 points the level is 1, so there are 4 buys, and after 3 the
// price is 90.
TEST_F(DailyBuy, TheOfferFollowsTheVipLevelAndTheDaysBuys) {
    struct Case {
        Shop shop;
        int points;
        int boughtToday;
        const char* count;
        const char* price;
    };
    // 2 x (VIP + 1) buys a day at 20 x (buys today) + 30.
    const Case cases[] = {
        {Shop::Gold, 0, 0, "2 of 2", "30"},       {Shop::Tickets, 0, 1, "1 of 2", "50"},
        {Shop::Gold, 2000, 3, "1 of 4", "90"},    {Shop::Tickets, 130000, 0, "26 of 26", "30"},
        {Shop::Gold, 130000, 25, "1 of 26", "530"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.shop) << " " << c.points << " points, " << c.boughtToday);
        save.setmyvippoint(c.points);
        // The two shops count their buys apart, so the count goes to the type of the shop about to
        // open.
        save.settodaycontentsuse(c.shop == Shop::Gold ? CONTENTS_GOLD_BUY : CONTENTS_TICKET_BUY, c.boughtToday);
        DailyBuyPopup* popup = open(c.shop);
        EXPECT_EQ(text(popup->getCountLabel()), c.count);
        EXPECT_EQ(text(popup->getPriceLabel()), c.price);
        EXPECT_TRUE(h().isShown(popup->getPriceLabel()));
        EXPECT_EQ(text(popup->getVipCaption()), "globalstr1284");
        // This cover belongs to the state with no buys left, which no row here reaches.
        EXPECT_FALSE(h().isShown(popup->getVipButtonCover()));
    }
}

TEST_F(DailyBuy, AnAcceptedBuyAppliesTheGoodsAndTheNextPrice) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        // The request log runs on through both passes, so the sync is measured as a difference.
        const std::size_t syncsBefore = sent("ticketallvalue");
        DailyBuyPopup* popup = open(shop);
        serverAnswers(1);
        tapBuy(shop);
        ASSERT_TRUE(settleBuy());
        const auto bodies = http->requestsTo(page("diause"));
        ASSERT_FALSE(bodies.empty());
        // The last body is the one for this pass, as the list still holds the gold buy when the
        // tickets are tested. The code tells the server which goods are bought: 3 for gold, 2 for
        // tickets.
        EXPECT_NE(bodies.back().body.find(shop == Shop::Gold ? "code=3" : "code=2"), std::string::npos);
        EXPECT_EQ(text(popup->getCountLabel()), "1 of 2");
        // One buy made today puts the next at 20 x 1 + 30.
        EXPECT_EQ(text(popup->getPriceLabel()), "50");
        // The buy cost 30 of the 1000 diamonds, and the same 30 were added as VIP points.
        EXPECT_EQ(save.getmydiavalue(), 970);
        EXPECT_EQ(save.getmyvippoint(), 30);
        const bool gold = shop == Shop::Gold;
        // A gold buy adds 20000 to the 1000 and leaves the tickets alone; a ticket buy adds 20 to
        // the 7 and leaves the gold alone.
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), gold ? 21000.0 : 1000.0);
        EXPECT_EQ(save.getmyticketvalue(), gold ? 7 : 27);
        // Twenty tickets move the refill start back by 12000, which is 600 for each.
        EXPECT_EQ(save.getticketstarttime(), gold ? 500000 : 488000);
        // The ticket balance is sent to the server after a ticket buy; a gold buy sends no such
        // request.
        EXPECT_EQ(sent("ticketallvalue") - syncsBefore, gold ? 0u : 1u);
        EXPECT_EQ(save.gettodaycontentsuse(gold ? CONTENTS_GOLD_BUY : CONTENTS_TICKET_BUY), 1);
        EXPECT_EQ(save.getquestvalue(gold ? 1 : 2), 1);
        EXPECT_EQ(save.getnewredonoff(3), 1);
        EXPECT_EQ(save.getmainvaluenew(), gold ? 2 : 1);
        // The level stays: the gold shop's message on the screen beneath, the ticket shop's on itself.
        engine::Node* where = bannerParent(gold ? 10 : 9);
        // The cast gives the conditional a common node type, to which the popup pointer converts.
        EXPECT_EQ(where, gold ? static_cast<engine::Node*>(h().scene()) : popup);
        // Diamonds, gold and tickets for the next setup.
        save.setmydiavalue(1000);
        save.setmygoldvalue(1000.0);
        // The ticket pass expects exactly 30 points after its buy, so those earned by the gold buy
        // are taken off. The quest counts need no reset, since each shop has its own.
        save.setmyvippoint(0);
        save.settodaycontentsuse(CONTENTS_GOLD_BUY, 0);
        save.settodaycontentsuse(CONTENTS_TICKET_BUY, 0);
        save.setnewredonoff(3, 0);
    }
}

// The server's day turned at its reset since the device counted a buy today: the device offers
// the second buy's price (50), the server charges its first of the new day (30). The device takes
// the diamonds, the day's buys and the gold the server names, and prices the next buy from them.
TEST_F(DailyBuy, ABuyAfterTheServersDayTurnedTakesWhatTheServerApplied) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        const bool gold = shop == Shop::Gold;
        const ContentsType contents = gold ? CONTENTS_GOLD_BUY : CONTENTS_TICKET_BUY;
        save.setmydiavalue(1000);
        save.setmygoldvalue(1000.0);
        save.setmyvippoint(0);
        // The device believes one buy is made, which is why it shows 50 while the reply below
        // charges 30.
        save.settodaycontentsuse(contents, 1);
        DailyBuyPopup* popup = open(shop);
        ASSERT_EQ(text(popup->getPriceLabel()), "50");
        // Unlike serverAnswers(), this reply names the totals after the buy: 970 diamonds, 1 buy
        // today, and 21000 gold or 27 tickets. They are end values, not amounts to add.
        answer("diause", Reply::ok(std::string(R"([{"return":1,"code":)") + (gold ? "3" : "2") +
                                   R"(,"current_dia":970,"result_buycount":1,"result_goods":)" +
                                   (gold ? "21000" : "27") + "}]"),
               1);
        tapBuy(shop);
        ASSERT_TRUE(settleBuy());
        // Taking off the price shown would have left 950.
        EXPECT_EQ(save.getmydiavalue(), 970);
        EXPECT_EQ(save.getmyvippoint(), 30) << "each diamond the server took is a VIP point";
        // Adding one to the device's own count would have given 2 and used up the day. The
        // server's 1 is taken instead, so the next price is again 20 x 1 + 30 and one buy is left.
        EXPECT_EQ(save.gettodaycontentsuse(contents), 1);
        EXPECT_EQ(text(popup->getPriceLabel()), "50");
        EXPECT_EQ(text(popup->getCountLabel()), "1 of 2");
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), gold ? 21000.0 : 1000.0);
        popup->removeFromParent();
        h().step();
    }
}

TEST_F(DailyBuy, ABuyThatRaisesTheVipLevelOpensTheDiamondShop) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        // One point short of level 1 at 2000: the 30 diamonds spent make it 2029. Set in each
        // pass, because the first leaves the points above the threshold.
        save.setmyvippoint(1999);
        save.settodaycontentsuse(CONTENTS_GOLD_BUY, 0);
        save.settodaycontentsuse(CONTENTS_TICKET_BUY, 0);
        DailyBuyPopup* popup = open(shop);
        serverAnswers(1);
        tapBuy(shop);
        ASSERT_TRUE(settleBuy());
        DiaPopup* diamonds = h().find<DiaPopup>();
        ASSERT_NE(diamonds, nullptr);
        // The diamond shop opens on top of the buy popup, which stays beneath it and can still be
        // read below.
        EXPECT_EQ(diamonds->getParent(), popup);
        EXPECT_EQ(diamonds->getPageMode(), 1);
        EXPECT_EQ(diamonds->getShownVipLevel(), 1);
        EXPECT_EQ(save.getrealtempvalue5(), 0);
        // The message about the new level is looked for one frame after the buy has settled.
        h().step();
        EXPECT_TRUE(showsKind(30));
        // The ordinary messages for bought gold or tickets must not appear as well.
        EXPECT_EQ(bannerParent(10), nullptr);
        EXPECT_EQ(bannerParent(9), nullptr);
        // Level 1 allows 4 buys, which would read 3 of 4 if the allowance were worked out again.
        EXPECT_EQ(text(popup->getCountLabel()), "1 of 2") << "the allowance read at opening stays";
    }
}

TEST_F(DailyBuy, WithTheDaysBuysUsedTheBuyButtonOpensTheVipPage) {
    struct Case {
        Shop shop;
        int language;
        bool yellow;
    };
    // The gold shop colours part of the sentence in language 0. The ticket shop leaves it plain
    // there and colours it in language 8.
    for (const Case& c : {Case{Shop::Gold, 0, true}, Case{Shop::Tickets, 0, false}, Case{Shop::Tickets, 8, true}}) {
        SCOPED_TRACE(testing::Message() << nameOf(c.shop) << " language " << c.language);
        GameManager::getInstance()->language = c.language;
        // The same sentence is stored under both keys, so the letter positions below hold
        // whichever one the language picks. It has 46 characters, enough for the letter at index
        // 40 to exist.
        GameManager::getInstance()->textTable["globalstr605"]["kr"] = "globalstr605 no buys are left today, come back";
        GameManager::getInstance()->textTable["globalstr605"]["en"] = "globalstr605 no buys are left today, come back";
        GameManager::getInstance()->textTable["globalstr1369"]["kr"] = "globalstr1369";
        // Two buys are the whole allowance without VIP points.
        save.settodaycontentsuse(c.shop == Shop::Gold ? CONTENTS_GOLD_BUY : CONTENTS_TICKET_BUY, 2);
        DailyBuyPopup* popup = open(c.shop);
        engine::Label* count = popup->getCountLabel();
        EXPECT_EQ(text(count), "globalstr605 no buys are left today, come back");
        EXPECT_FALSE(h().isShown(popup->getPriceLabel()));
        EXPECT_EQ(text(popup->getVipCaption()), "globalstr1369");
        EXPECT_TRUE(h().isShown(popup->getVipButtonCover()));
        const engine::Color3B yellow(255, 255, 0);
        // The four letters checked sit on both sides of each edge, so the yellow run is exactly
        // index 19 to 39. The range goes by position and not by word: it starts at the last letter
        // of "buys".
        EXPECT_EQ(count->getLetter(18)->getColor() == yellow, false);
        EXPECT_EQ(count->getLetter(19)->getColor() == yellow, c.yellow);
        EXPECT_EQ(count->getLetter(39)->getColor() == yellow, c.yellow);
        EXPECT_EQ(count->getLetter(40)->getColor() == yellow, false);
        // With no buys left, the same button opens the VIP page, and the count of requests must
        // not move.
        const std::size_t sentBefore = sent("diause");
        tapBuy(c.shop);
        DiaPopup* diamonds = h().find<DiaPopup>();
        ASSERT_NE(diamonds, nullptr);
        EXPECT_EQ(diamonds->getPageMode(), 1);
        EXPECT_EQ(sent("diause"), sentBefore);
    }
    // The language lives in a singleton that outlasts this test, so later tests would otherwise
    // run in language 8.
    GameManager::getInstance()->language = 0;
}

TEST_F(DailyBuy, TooFewDiamondsSendNothing) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        // One diamond less than the first price of 30.
        save.setmydiavalue(29);
        DailyBuyPopup* popup = open(shop);
        tapBuy(shop);
        EXPECT_EQ(sent("diause"), 0u);
        // The shortage message follows the same rule as the one for a buy: on the screen beneath
        // for gold, on the popup itself for tickets.
        EXPECT_EQ(bannerParent(3), shop == Shop::Gold ? static_cast<engine::Node*>(h().scene()) : popup);
        EXPECT_EQ(save.getmydiavalue(), 29);
        EXPECT_EQ(text(popup->getCountLabel()), "2 of 2");
    }
}

// A return of 0 is the server's refusal: message 70 appears, while the balances and the 2 buys
// left stay as they were.
TEST_F(DailyBuy, OnlyReturnOneBuys) {
    struct Case {
        int answer;
        int kind;  // 0: none
    };
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        for (const Case c : {Case{0, 70}}) {
            SCOPED_TRACE(testing::Message() << nameOf(shop) << " return " << c.answer);
            DailyBuyPopup* popup = open(shop);
            serverAnswers(c.answer);
            tapBuy(shop);
            ASSERT_TRUE(settleBuy());
            EXPECT_EQ(popup->getBuyLeft(), 2);
            EXPECT_EQ(save.getmydiavalue(), 1000);
            EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 1000.0);
            EXPECT_EQ(save.getmyticketvalue(), 7);
            EXPECT_EQ(bannerParent(70) != nullptr, c.kind == 70);
            // The messages of a successful buy must be missing, whichever shop is open.
            EXPECT_EQ(bannerParent(10), nullptr);
            EXPECT_EQ(bannerParent(9), nullptr);
        }
    }
}

// An answer that is neither a buy nor a refusal buys nothing and is a failed request: the reload
// popup says so, and its retry sends the buy again.
TEST_F(DailyBuy, AnAnswerOfNoMeaningOpensTheReloadPopup) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        // One value just above the accepted 1, a negative one, and the largest 32-bit integer.
        for (int answer : {2, -5, 2147483647}) {
            SCOPED_TRACE(testing::Message() << nameOf(shop) << " return " << answer);
            // The retry at the end of each pass really buys, so balances and counts are put back
            // for the next value.
            save.setmydiavalue(1000);
            save.setmygoldvalue(1000.0);
            save.setmyticketvalue(7, false);
            for (ContentsType type : {CONTENTS_GOLD_BUY, CONTENTS_TICKET_BUY}) save.settodaycontentsuse(type, 0);
            DailyBuyPopup* popup = open(shop);
            serverAnswers(answer);
            tapBuy(shop);
            // Waits for the reload popup itself, since that is how this request ends, and not for
            // the loading flag.
            ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 240));
            EXPECT_TRUE(h().logContains("cannot be acted on"));
            EXPECT_EQ(popup->getBuyLeft(), 2);
            EXPECT_EQ(save.getmydiavalue(), 1000);
            EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 1000.0);
            EXPECT_EQ(save.getmyticketvalue(), 7);
            // The good answer has to be in place before the retry is tapped, because the retry
            // sends the request again.
            serverAnswers(1);
            const std::size_t before = sent("diause");
            ASSERT_TRUE(tapReloadRetry(h()));
            ASSERT_TRUE(settleBuy());
            // One more request and one buy fewer show that the retry bought once and that the bad
            // answer used up nothing.
            EXPECT_EQ(sent("diause"), before + 1);
            EXPECT_EQ(popup->getBuyLeft(), 1);
            popup->removeFromParent();
        }
    }
}

TEST_F(DailyBuy, TheBackKeyWaitsForTheRequest) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        open(shop);
        // A late answer keeps the request outstanding; the runner holds the back key meanwhile.
        answer("diause", Reply::ok(R"([{"return":1}])").after(30), 1);
        tapBuy(shop);
        h().step();
        // One frame after the tap the request is under way and its answer is still held back, so
        // the key must not close the popup.
        h().backKey();
        EXPECT_NE(h().find<DailyBuyPopup>(), nullptr);
        if (shop == Shop::Tickets) {
            // The ticket shop also waits for its replies whatever the guard says.
            save.setbackbuttoncnt(0);
            h().backKey();
            EXPECT_NE(h().find<DailyBuyPopup>(), nullptr);
        }
        ASSERT_TRUE(settleBuy());
        // Gives the back key guard time to run down after the reply; then the key closes the popup
        // and the guard is set to 3.
        h().step(4);
        h().backKey();
        EXPECT_EQ(h().find<DailyBuyPopup>(), nullptr);
        EXPECT_EQ(save.getbackbuttoncnt(), 3);
    }
}

// The back key pressed between the buy's tap and the next frame, before the runner's first tick
// holds the key: the popup stays with its runner, and the buy the server applies is applied here.
TEST_F(DailyBuy, TheBackKeyRightAfterTheTapLosesNoBuy) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        // Both passes end in a real buy, so the amounts are restored before each.
        save.setmydiavalue(1000);
        save.setmygoldvalue(1000.0);
        save.setmyticketvalue(7, false);
        for (ContentsType type : {CONTENTS_GOLD_BUY, CONTENTS_TICKET_BUY}) save.settodaycontentsuse(type, 0);
        DailyBuyPopup* popup = open(shop);
        answer("diause", Reply::ok(R"([{"return":1}])").after(30), 1);
        // Touches the screen point directly, with the window's offset added, and sends the key
        // with no step between. This is the moment before the runner has had a frame.
        h().touch(640.f + shift(shop) + offset(), 196.f);
        h().backKey();
        // It must be the same popup, not merely one of its kind, because the request's runner
        // lives with it.
        EXPECT_EQ(h().find<DailyBuyPopup>(), popup);
        ASSERT_TRUE(settleBuy());
        // The delayed reply is applied in full: 1000 - 30 diamonds, and 20000 gold or 20 tickets
        // more.
        EXPECT_EQ(save.getmydiavalue(), 970);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), shop == Shop::Gold ? 21000.0 : 1000.0);
        EXPECT_EQ(save.getmyticketvalue(), shop == Shop::Gold ? 7 : 27);
        EXPECT_EQ(popup->getBuyLeft(), 1);
        popup->removeFromParent();
        h().step();
    }
}

TEST_F(DailyBuy, APressReleasedOnAnotherButtonDoesNothing) {
    for (Shop shop : {Shop::Gold, Shop::Tickets}) {
        SCOPED_TRACE(nameOf(shop));
        // The window is wider than the default 1280, so the raw touches below need offset() added
        // to their design x.
        DailyBuyPopup* popup = open(shop, 1520.f);
        const float x = 640.f + shift(shop) + offset();
        h().touchDown(x, 196.f);
        EXPECT_TRUE(popup->getPressCover()->isVisible());
        // Slides from the buy button onto the close button. Letting go there must neither buy nor
        // close, as a button acts on a press that began on it.
        h().touchMove(952.f + shift(shop) + offset(), 630.f);
        EXPECT_FALSE(popup->getPressCover()->isVisible());
        h().touchUp(952.f + shift(shop) + offset(), 630.f);
        h().step();
        EXPECT_EQ(sent("diause"), 0u);
        EXPECT_NE(h().find<DailyBuyPopup>(), nullptr);
        // A full tap on the same close button does close the popup, so the release before it was
        // ignored and had not missed the button.
        tapClose(shop);
        EXPECT_EQ(h().find<DailyBuyPopup>(), nullptr);
    }
}

}  // namespace
