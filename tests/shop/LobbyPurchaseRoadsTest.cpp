// The town's roads into the purchase popup: a purchase the store reports as paid but not
// granted, and the grant-only popup of the promotion path.
#include <string>

#include "ShopTestFixture.h"

namespace {

class LobbyPurchaseRoads : public ShopTestFixture {
public:
    void storeReportsPendingPurchase(const std::string& product, const std::string& token) {
        storeRecord(R"({"productId":")" + product + R"(","purchaseToken":")" + token + "\"}");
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
    const Case cases[] = {{4, "[400dia]", 4, 1000}, {0, "[400dia]", 4, 1000}, {40, "pack2", 10, 800},
                          {0, "[unknown]", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastProduct << " " << c.product);
        save.setmydiavalue(1000);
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
        auto* opened = dynamic_cast<DiaOkPopup*>(town->getChildByTag(DiaOkPopup::kShopTag));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(h().isShown(opened->getPanel())) << "the popup shows its product";
        EXPECT_TRUE(settle());
        ASSERT_EQ(sent("diashoporvel3"), 1u);
        EXPECT_NE(lastBody("diashoporvel3").find("code=" + std::to_string(c.granted) + "&inapp1=a&inapp2=a&platformcnt=2&"
                                                 "purchaseToken=tok-" + std::to_string(c.lastProduct)),
                  std::string::npos);
        EXPECT_EQ(save.getmydiavalue(), 1000 + c.diamonds);
        EXPECT_EQ(store().getInt("KEY_IAP_INDEX", 0), c.granted);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(activity.count("consumeIAPWithoutGivingDiaAway"), 1u);
        activity.clearCalls();
    }
}

TEST_F(LobbyPurchaseRoads, ASecondReportWhileThePopupIsOpenOpensNoSecondPopup) {
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])").after(20));
    store().setInt("KEY_IAP_INDEX", 3);
    openTown();
    storeReportsPendingPurchase("[200dia]", "tok-a");
    storeReportsPendingPurchase("[200dia]", "tok-a");
    EXPECT_EQ(h().findAllOf<DiaOkPopup>().size(), 1u);
    EXPECT_TRUE(settle());
    EXPECT_EQ(sent("diashoporvel3"), 1u);
    EXPECT_EQ(save.getmydiavalue(), 1500);
}

}  // namespace
