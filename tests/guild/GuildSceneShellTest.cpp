// The lobby's shell work in the hub, through the recording host activity: the rewarded video's
// toast, a store purchase left pending, the promotion grant on success and on refusal, and the
// purchase popups a flag asks for.
#include "GuildHubFixture.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/ui/TextField.h"
#include "guild/GuildSceneOpeners.h"
#include "lobby/SettingPopup.h"
#include "net/ZelOrvelRest.h"
#include "support/PlatformWire.h"
#include "testing/WidgetDrivers.h"
#include "shop/DiaOkPopup.h"
#include "shop/DiaPopup.h"
#include "shop/PackBuyPopup.h"
#include "shop/ticketbuyPopup.h"

namespace {

constexpr const char* kProductSignature = "(Ljava/lang/String;)V";

class GuildSceneShell : public GuildHubFixture {
public:
    void SetUp() override {
        GuildHubFixture::SetUp();
        activity.answer("getPromotionCheck", "()Ljava/lang/String;", host::JavaValue(std::string("NO")));
        activity.answer("getIAP_Buy", "()Ljava/lang/String;",
                        host::JavaValue(std::string(R"({"orderId":"GPA.7","purchaseToken":"token-7"})")));
        GameManager* manager = GameManager::getInstance();
        manager->promoGrantRunning = 0;
        manager->purchaseRecoveryPending = 0;
        manager->promoProductId.clear();
    }
    void TearDown() override {
        GuildHubFixture::TearDown();
        engine::DeploymentSettings::getInstance().reset();
    }
};

TEST_F(GuildSceneShell, AWatchedVideoIsRewardedAndToasted) {
    struct Case {
        int taken;  // videos taken today before this one
        const char* toast;
        int ticketsBefore;
        int diamonds;
        int tickets;
    };
    // The fifth video of a cycle gives 5 tickets, the first 4 diamonds. Tickets end at the cap of
    // level 99, so that the ticket clock leaves them as they are.
    for (const Case& c : {Case{0, "diamonds +4", 99, 104, 99}, Case{4, "tickets +5", 94, 100, 99}}) {
        SCOPED_TRACE(c.toast);
        GameManager::getInstance()->dailyVideoCount = c.taken;
        save.setmydiavalue(100);
        save.setmyticketvalue(c.ticketsBefore, false);
        save.setmainlv(99);
        fresh(0);
        answer("adsgift", Reply::ok(R"([{"return":1}])"), 1);
        GameManager::getInstance()->videoAdContext = 2;
        ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_EQ(sent("adsgift"), 1u);
        EXPECT_TRUE(h().showsText(c.toast));
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(save.getmyticketvalue(), c.tickets);
    }
}

TEST_F(GuildSceneShell, APurchaseLeftPendingIsGrantedThroughTheDiamondShop) {
    openHub(0);
    engine::SettingsStore::getInstance().setInt("KEY_IAP_INDEX", 4);
    GameManager::getInstance()->consumePurchasePending = 1;
    h().step();
    EXPECT_EQ(GameManager::getInstance()->consumePurchasePending, 0);
    auto* shop = h().find<DiaPopup>(hub);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 99999);
    EXPECT_NE(h().find<DiaOkPopup>(hub), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 61);
}

TEST_F(GuildSceneShell, ThePromotionGrantCreditsOnlyWhatTheServerGranted) {
    struct Case {
        const char* product;
        int index;
        int answer;
        int tickets;
        int diamonds;
        int clock;
        int notice;  // 0: none, a message instead
    };
    // From 10 tickets, 10 diamonds and a ticket clock at 100000.
    const Case cases[] = {{"pack1", 13, 1, 50, 410, 76000, 6},       {"[pack3]", 14, 1, 210, 4010, -20000, 7},
                          {"500dia", 15, 1, 10, 510, 100000, 8},      {"pack1", 13, 10000, 10, 10, 100000, 0},
                          {"[500dia]", 15, 100, 10, 10, 100000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " answers " + std::to_string(c.answer));
        save.setmyticketvalue(10, false);
        save.setmydiavalue(10);
        save.setticketstarttime(100000);
        save.setmainlv(99);
        fresh(0);
        holdReplies();
        GameManager::getInstance()->promoProductId = c.product;
        GameManager::getInstance()->promoGrantRunning = 1;
        save.setpopuptouchcnt(c.index);
        complete(61, c.answer);
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(GameManager::getInstance()->promoGrantRunning, 0);
        EXPECT_EQ(save.getmyticketvalue(), c.tickets);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(save.getticketstarttime(), c.clock);
        const std::vector<GuildOKPopup*> shown = notices();
        ASSERT_EQ(shown.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(shown[0]->getPopupType(), c.notice);
            EXPECT_EQ(shown[0]->getLocalZOrder(), 20000);
        } else {
            EXPECT_TRUE(showsKind(70));
        }
    }
}

TEST_F(GuildSceneShell, TheActivitysPromotionReachesTheHub) {
    openHub(0);
    holdReplies();
    const std::size_t consumed = activity.count("consumeIAPWithGivingDiaAway");
    GameManager::getInstance()->promoInProgress = 1;
    ASSERT_TRUE(activity.callNative("promDiaFunction", kProductSignature, {host::JavaValue(std::string("[pack1]"))}));
    h().step();
    EXPECT_EQ(save.getpopuptouchcnt(), 13);
    EXPECT_EQ(GameManager::getInstance()->promoGrantRunning, 1);
    EXPECT_EQ(save.getwhatserverloading(), 61);
    // The hub has no consume call of its own at the start.
    EXPECT_EQ(activity.count("consumeIAPWithGivingDiaAway"), consumed);
}

TEST_F(GuildSceneShell, TheFlagsOfThePurchasePopupsOpenThem) {
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        fresh(0);
        save.setticketpackcnt(which);
        h().step();
        EXPECT_EQ(save.getticketpackcnt(), 0);
        EXPECT_EQ(h().find<PackBuyPopup>(hub) != nullptr, which == 1);
        EXPECT_EQ(h().find<ticketbuyPopup>(hub) != nullptr, which == 2);
    }
}

// A coupon redeemed in the settings opened from the hub's top bar: once the game server has taken
// the report, the hub's own top bar shows the new diamonds, under the settings still open.
TEST_F(GuildSceneShell, ACouponRedeemedOverTheHubRedrawsItsDiamonds) {
    const char* const key = "hub coupon key";
    const char* const endpoint = "https://platform.test/v1";
    engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
    deployment.set("ORVEL_CRYPTO_KEY", key);
    deployment.set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), endpoint);
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])"), 1);
    save.setmydiavalue(1000);
    openHub(0);
    h().step(5);
    // The platform's answer to the coupon; the hub's own look-up of the ban went before.
    const std::string item = R"({"success":true,"detail":0,"item":"abc_300"})";
    http->on(engine::HttpMethod::POST, endpoint, Reply::ok(platform_wire::seal(item, key)), 1);
    const std::size_t calls = http->requestsTo(endpoint).size();
    // The hub's labels that show a text, leaving out the settings over it.
    const auto hubShows = [this](const std::string& text) {
        return !h().findAll([&text](const engine::Node* n) {
                       const auto* label = dynamic_cast<const engine::Label*>(n);
                       if (!label || label->getString() != text) return false;
                       for (const engine::Node* up = n; up; up = up->getParent()) {
                           if (dynamic_cast<const SettingPopup*>(up)) return false;
                       }
                       return true;
                   }, hub).empty();
    };
    ASSERT_TRUE(hubShows("1,000"));

    GuildSceneOpeners::openSettingPopup(hub);
    h().step();
    auto* settings = h().find<SettingPopup>(hub);
    ASSERT_NE(settings, nullptr);
    engine::testkit::tap(h(), dynamic_cast<engine::ui::Widget*>(settings->getCouponButton()));
    h().step();
    auto* field = dynamic_cast<engine::ui::TextField*>(h().findByName("textField", settings));
    ASSERT_NE(field, nullptr);
    field->setString("CODE-1");
    engine::Node* confirm = nullptr;
    for (engine::Node* child : settings->getCouponLayer()->getChildren()) {
        for (engine::Node* grand : child->getChildren()) {
            const auto* caption = dynamic_cast<engine::Label*>(grand);
            if (caption && caption->getString() == "globalstr1287") confirm = child;
        }
    }
    ASSERT_NE(confirm, nullptr);
    engine::testkit::tap(h(), dynamic_cast<engine::ui::Widget*>(confirm));
    ASSERT_TRUE(h().stepUntil([&] { return http->requestsTo(endpoint).size() == calls + 1; }, 10));
    ASSERT_TRUE(h().stepUntil([this] { return sent("diashoporvel3") == 1u; }, 30));
    ASSERT_TRUE(settle());
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 1300);
    EXPECT_TRUE(hubShows("1,300"));
    EXPECT_FALSE(hubShows("1,000"));
}

}  // namespace
