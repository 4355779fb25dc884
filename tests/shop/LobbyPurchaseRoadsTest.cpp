// The town's roads into the purchase popup: a purchase the store reports as paid but not
// granted, and the grant-only popup of the promotion path.
#include <string>

#include "ShopTestFixture.h"
#include "guild/GuildOKPopup.h"
#include "shop/DiaPopup.h"

namespace {

// Plays the Java side of the store: a test places a purchase record, calls the native entry point
// with the product id, steps a frame and follows what the town does. A pending purchase goes
// straight to the server's grant request, while a promoted one is first verified by the platform,
// and a refusal there ends it before that request. The record must be in place before the call,
// since the call carries the product id alone and the token comes from the record. Balance,
// bought-before mark and the consume call to the activity then show whether the purchase was
// granted, kept or dropped.
class LobbyPurchaseRoads : public ShopTestFixture {
public:
    // Product and token are pasted into the JSON without escaping, so neither may contain a quote
    // or a backslash.
    void storeReportsPendingPurchase(const std::string& product, const std::string& token) {
        storeRecord(R"({"productId":")" + product + R"(","purchaseToken":")" + token + "\"}");
        // The descriptor stands for one Java String argument and no return value, so the argument
        // list holds a single value.
        ASSERT_TRUE(activity.callNative("givediaForStartConsumeFunction", "(Ljava/lang/String;)V",
                                        {host::JavaValue(product)}));
        h().step();
    }
};

TEST_F(LobbyPurchaseRoads, APendingPurchaseIsGrantedThroughThePurchasePopup) {
    struct Case {
        int lastProduct;  // "KEY_IAP_INDEX"
        const char* product;
        int granted;      // 0: nothing asked
        int diamonds;
    };
    // The reported product decides the grant, not the last index kept on the device: with 40
    // stored, "pack2" is still granted as 10. The last row names no product and must end without a
    // popup or a request.
    const Case cases[] = {{4, "[400dia]", 4, 1000}, {0, "[400dia]", 4, 1000}, {40, "pack2", 10, 800},
                          {0, "[unknown]", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastProduct << " " << c.product);
        save.setmydiavalue(1000);
        // The first row's grant would otherwise leave product 4 marked as bought, and the second
        // row would get 880 diamonds instead of 1000.
        save.setdiabuyonoff(4, 0);
        save.setalarmcnt(0);
        store().setInt("KEY_IAP_INDEX", c.lastProduct);
        openTown();
        http->clearRequests();
        storeReportsPendingPurchase(c.product, "tok-" + std::to_string(c.lastProduct));
        if (c.granted == 0) {
            EXPECT_EQ(popup(), nullptr);
            EXPECT_EQ(sent("diashoporvel3"), 0u);
            EXPECT_TRUE(h().logContains("the pending purchase names no product"));
            continue;
        }
        // The diamond shop opens with the purchase popup over it.
        auto* shop = dynamic_cast<DiaPopup*>(town->getChildByTag(MainScene::kDiaPopupTag));
        ASSERT_NE(shop, nullptr);
        // The purchase popup is a child of the shop, not of the town, and the shop's own pointer
        // must name the same popup.
        auto* opened = dynamic_cast<DiaOkPopup*>(shop->getChildByTag(DiaOkPopup::kShopTag));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(shop->getOkPopup(), opened);
        EXPECT_TRUE(h().isShown(opened->getPanel())) << "the popup shows its product";
        EXPECT_TRUE(settle());
        ASSERT_EQ(sent("diashoporvel3"), 1u);
        EXPECT_NE(lastBody("diashoporvel3").find("code=" + std::to_string(c.granted) + "&inapp1=a&inapp2=a&platformcnt=2&"
                                                 "purchaseToken=tok-" + std::to_string(c.lastProduct)),
                  std::string::npos);
        EXPECT_EQ(save.getmydiavalue(), 1000 + c.diamonds);
        // The stored index now follows the granted product: 0 becomes 4, and 40 becomes 10.
        EXPECT_EQ(store().getInt("KEY_IAP_INDEX", 0), c.granted);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_NE(town->getChildByTag(MainScene::kDiaPopupTag), nullptr) << "the shop stays";
        EXPECT_EQ(activity.count("consumeIAPWithoutGivingDiaAway"), 1u);
        // The calls are dropped so that the next row's consume count starts from zero.
        activity.clearCalls();
    }
}

// A paid purchase whose record holds no token goes to the server without one: a grant the server
// then refuses cannot have been this purchase's answer, so the store keeps it for the next report.
TEST_F(LobbyPurchaseRoads, APendingPurchaseWithoutATokenIsKeptWhenItsGrantIsRefused) {
    struct Case {
        const char* record;
        int verdict;
        bool consumed;
        int diamonds;  // from 1000
    };
    // A missing token and an empty one are treated alike, and both refusal verdicts leave the
    // purchase unconsumed. Verdict 1 adds the first-buy 1000 to the starting 1000.
    const Case cases[] = {
        {R"({"productId":"[400dia]"})", 10000, false, 1000},
        {R"({"productId":"[400dia]","purchaseToken":""})", 10000, false, 1000},
        {R"({"productId":"[400dia]"})", 100, false, 1000},
        // The server's own grant stands, with or without the token.
        {R"({"productId":"[400dia]"})", 1, true, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << " answered " << c.verdict);
        save.setmydiavalue(1000);
        save.setdiabuyonoff(4, 0);
        save.setalarmcnt(0);
        store().setInt("KEY_IAP_INDEX", 4);
        openTown();
        http->clearRequests();
        activity.clearCalls();
        h().clearLog();
        answer("diashoporvel3", Reply::ok("[{\"return\":" + std::to_string(c.verdict) + "}]"), 1);
        storeRecord(c.record);
        ASSERT_TRUE(activity.callNative("givediaForStartConsumeFunction", "(Ljava/lang/String;)V",
                                        {host::JavaValue(std::string("[400dia]"))}));
        h().step();
        ASSERT_NE(popup(), nullptr);
        EXPECT_TRUE(settle());
        h().step();
        ASSERT_EQ(sent("diashoporvel3"), 1u);
        // The token field is sent even when empty. Matching the end of the body proves that
        // nothing follows the equals sign, which a plain search would miss.
        EXPECT_TRUE(lastBody("diashoporvel3").ends_with("&code=4&inapp1=a&inapp2=a&platformcnt=2&purchaseToken="))
            << lastBody("diashoporvel3");
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(activity.count("consumeIAPWithoutGivingDiaAway"), c.consumed ? 1u : 0u);
        if (!c.consumed) {
            EXPECT_TRUE(showsKind(70));
            EXPECT_TRUE(h().logContains("sent without a purchase token")) << "logged";
            // The mark stays 0, so a later grant of the same purchase still counts as a first buy.
            EXPECT_EQ(save.getdiabuyonoff(4), 0);
        }
        // A refused grant may leave its popup open. The popup and the server wait are both cleared
        // so that the next row starts with neither.
        if (DiaOkPopup* left = popup()) left->removeFromParent();
        ServerWait::clear();
        h().step();
    }
}

TEST_F(LobbyPurchaseRoads, ASecondReportWhileThePopupIsOpenOpensNoSecondPopup) {
    // The delayed reply keeps the first popup waiting while the second report arrives.
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])").after(20));
    store().setInt("KEY_IAP_INDEX", 3);
    openTown();
    storeReportsPendingPurchase("[200dia]", "tok-a");
    storeReportsPendingPurchase("[200dia]", "tok-a");
    EXPECT_EQ(h().findAllOf<DiaOkPopup>().size(), 1u);
    EXPECT_EQ(h().findAllOf<DiaPopup>().size(), 1u);
    EXPECT_TRUE(settle());
    EXPECT_EQ(sent("diashoporvel3"), 1u);
    // One first-buy grant of 500 on top of 1000. A second grant would raise the balance further.
    EXPECT_EQ(save.getmydiavalue(), 1500);
}

TEST_F(LobbyPurchaseRoads, APromotedPurchaseIsVerifiedAndGrantedByAPopupThatShowsNothing) {
    storeRecord(R"({"orderId":"GPA.9","productId":"[400dia]","purchaseToken":"promo-token"})");
    keepOutOfTheLog("promo-token");
    openTown();
    h().step();
    http->clearRequests();
    // The delay leaves the popup open long enough to be examined before the platform's answer
    // moves it on.
    platformAnswers(R"({"success":true})", 5);
    GameManager* manager = GameManager::getInstance();
    manager->promoInProgress = 1;
    manager->promoProductId = "[400dia]";
    ASSERT_TRUE(activity.callNative("promDiaFunction", "(Ljava/lang/String;)V", {host::JavaValue("[400dia]")}));
    h().step();

    DiaOkPopup* grantOnly = popup();
    ASSERT_NE(grantOnly, nullptr);
    EXPECT_TRUE(grantOnly->isGrantOnly());
    EXPECT_EQ(grantOnly->getPanel(), nullptr) << "no view";
    EXPECT_EQ(grantOnly->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_NE(h().findByName("loading", grantOnly), nullptr);
    // At this point verification is the one platform call made; the grant request is checked after
    // the popup has closed.
    EXPECT_EQ(platformFunctions(), std::vector<std::string>{"verifyGooglePurchase"});
    // The record travels as a nested object, not as quoted text. Item 4 and price 11000 are what
    // the catalogue gives for "[400dia]". The whole text is compared, so field order counts.
    EXPECT_EQ(platformCalls().front().json,
              R"({"userId":"a42","itemId":4,"price":11000,"purchaseData":{"orderId":"GPA.9","productId":"[400dia]","purchaseToken":"promo-token"}})");

    EXPECT_TRUE(untilClosed());
    EXPECT_EQ(sent("diashoporvel3"), 1u);
    EXPECT_NE(lastBody("diashoporvel3").find("code=4&inapp1=a&inapp2=a&platformcnt=2&purchaseToken=promo-token"),
              std::string::npos);
    EXPECT_EQ(save.getmydiavalue(), 2000);
    // The promoted grant sets the mark too, so the next buy of product 4 is worth 880 instead of
    // 1000.
    EXPECT_EQ(save.getdiabuyonoff(4), 1);
    // The lobby's notice of the promoted grant.
    auto* notice = h().find<GuildOKPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getPopupType(), 0);
    EXPECT_EQ(notice->getBodyLabel()->getString(), "globalstr12");
    EXPECT_EQ(manager->promoOpenedPurchasePopup, 0);
    EXPECT_EQ(activity.count("consumeIAPWithoutGivingDiaAway"), 1u);
}

TEST_F(LobbyPurchaseRoads, APromotedPurchaseWithoutARecordLeavesNoPopupBehind) {
    storeRecord("nothing_data");
    openTown();
    h().step();
    http->clearRequests();
    GameManager::getInstance()->promoInProgress = 1;
    ASSERT_TRUE(activity.callNative("promDiaFunction", "(Ljava/lang/String;)V", {host::JavaValue("[120dia]")}));
    h().step(2);
    EXPECT_EQ(popup(), nullptr);
    // The manager's pointer must be cleared along with the popup, or it would still name one that
    // is gone. The loading flag must drop as well, and with no record there is nothing to send to
    // the platform.
    EXPECT_EQ(GameManager::getInstance()->liveDiaOkPopup, nullptr);
    EXPECT_EQ(GameManager::getInstance()->loadingOverlayShown, 0);
    EXPECT_TRUE(platformCalls().empty());
}

TEST_F(LobbyPurchaseRoads, APromotedPurchaseThePlatformRefusesEndsWith81) {
    storeRecord(R"({"productId":"[120dia]","purchaseToken":"refused-token"})");
    openTown();
    h().step();
    platformAnswers(R"({"success":false,"detail":7})");
    GameManager::getInstance()->promoInProgress = 1;
    ASSERT_TRUE(activity.callNative("promDiaFunction", "(Ljava/lang/String;)V", {host::JavaValue("[120dia]")}));
    h().step();
    // Without this check the wait for closing could pass although no popup had ever opened.
    ASSERT_TRUE(popupOpen());
    EXPECT_TRUE(untilClosed());
    EXPECT_EQ(save.getalarmcnt(), 81) << "no re-check for what a re-check found";
    EXPECT_EQ(activity.count("promIAPWithGivingDiaAway"), 0u);
    EXPECT_EQ(sent("diashoporvel3"), 0u);
}

TEST_F(LobbyPurchaseRoads, OnTheOneStoreTheTownGrantsThePromotionPacks) {
    struct Case {
        int index;
        int tickets;
        int diamonds;
    };
    for (const Case c : {Case{13, 40, 400}, Case{14, 200, 4000}}) {
        SCOPED_TRACE(c.index);
        // With this market code the check goes through inputOneStorePayLoad instead of
        // verifyGooglePurchase.
        GameManager::getInstance()->marketCode = 2;
        save.setmydiavalue(0);
        // Starting from 34 tickets shows that the pack adds to the balance: 34 + 40 = 74 for index
        // 13, and 234 for index 14.
        save.setmyticketvalue(34, false);
        openTown();
        h().step();
        http->clearRequests();
        // startVerifying takes no argument, so the product index is handed over here and must be
        // set before it runs. The record's "pack" does not tell the two packs apart.
        save.setpopuptouchcnt(c.index);
        storeRecord(R"({"orderId":"ONE-13","productId":"pack","purchaseId":"x","purchaseTime":1})");
        platformAnswers(R"({"success":true})");
        DiaOkPopup::startVerifying();
        EXPECT_EQ(platformFunctions(), std::vector<std::string>{"inputOneStorePayLoad"});
        // Two waits follow one another, the platform's check and then the server's grant, so the
        // waits are finished twice.
        EXPECT_TRUE(finishWaits());
        EXPECT_TRUE(finishWaits());
        ASSERT_EQ(sent("diashoporvel3"), 1u);
        // The server gets this fixed word as the token, not the record's purchaseId.
        EXPECT_NE(lastBody("diashoporvel3").find("purchaseToken=playpoint"), std::string::npos);
        EXPECT_EQ(save.getmyticketvalue(), 34 + c.tickets);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
    }
}

}  // namespace
