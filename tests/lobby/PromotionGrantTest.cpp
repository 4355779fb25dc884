// The grant of a promotion-only product in both lobbies, as the player meets it: the store
// reports the redeemed promotion, the lobby asks the game server for the grant, and the server's
// verdict decides what the player gets and what the store is told.
#include <ostream>
#include <string>
#include <vector>

#include "guild/GuildHubFixture.h"

namespace {

struct GrantCase {
    const char* name;
    bool hub;  // the guild hub, else the town
    const char* product;
    int verdict;
    // ---- afterwards, from 100 tickets, 10 diamonds and the ticket clock at 100000
    int tickets;
    int diamonds;
    int clock;
    bool consumed;  // the store is told to end the purchase
    int notice;     // the promotion's notice (its type); 0: message 70 instead
};

void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class PromotionGrant : public GuildHubFixture, public ::testing::WithParamInterface<GrantCase> {
public:
    void SetUp() override {
        GuildHubFixture::SetUp();
        for (const char* method : {"consumeIAPWithoutGivingDiaAway", "oneStoreConsumeIAPWithoutGivingDiaAway",
                                   "consumeIAPWithGivingDiaAway", "promIAPWithGivingDiaAway"}) {
            activity.answer(method, "()V");
        }
        activity.answer("getPromotionCheck", "()Ljava/lang/String;", host::JavaValue(std::string("NO")));
        activity.answer("getIAP_Buy", "()Ljava/lang/String;",
                        host::JavaValue(std::string(R"({"orderId":"GPA.3","purchaseToken":"promo-3"})")));
        GameManager* manager = GameManager::getInstance();
        manager->promoConsumeDone = 0;
        manager->promoGrantRunning = 0;
        manager->purchaseRecoveryPending = 0;
        manager->storePurchaseSending = 0;
        manager->promoProductId.clear();
        // Tickets above the cap of level 99 (99), so that the town's ticket clock leaves them and
        // the clock's start as the grant leaves them.
        save.setmainlv(99);
        save.setmyticketvalue(100, false);
        save.setmydiavalue(10);
        save.setticketstarttime(100000);
    }

    engine::Scene* lobby() const { return GetParam().hub ? static_cast<engine::Scene*>(hub) : town; }
    std::vector<GuildOKPopup*> noticesOn() const { return h().findAllOf<GuildOKPopup>(lobby()); }
};

TEST_P(PromotionGrant, CreditsOnlyWhatTheServerGrantedAndEndsOnlyAnsweredPurchases) {
    const GrantCase& c = GetParam();
    if (c.hub) {
        openHub(0);
    } else {
        openTown();
    }
    h().step();
    http->clearRequests();
    answer("diashoporvel3", Reply::ok("[{\"return\":" + std::to_string(c.verdict) + "}]"));
    GameManager::getInstance()->promoInProgress = 1;
    ASSERT_TRUE(activity.callNative("promDiaFunction", "(Ljava/lang/String;)V", {host::JavaValue(std::string(c.product))}));
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 61);
    ASSERT_TRUE(settle());
    h().step(2);

    EXPECT_EQ(sent("diashoporvel3"), 1u);
    EXPECT_EQ(GameManager::getInstance()->promoGrantRunning, 0);
    EXPECT_EQ(save.getmyticketvalue(), c.tickets);
    EXPECT_EQ(save.getmydiavalue(), c.diamonds);
    EXPECT_EQ(save.getticketstarttime(), c.clock);
    EXPECT_EQ(activity.count("consumeIAPWithoutGivingDiaAway"), c.consumed ? 1u : 0u);
    const std::vector<GuildOKPopup*> shown = noticesOn();
    if (c.notice != 0) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getPopupType(), c.notice);
        EXPECT_FALSE(showsKind(70));
    } else {
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(showsKind(70));
        EXPECT_TRUE(h().logContains(c.consumed ? "promotion grant refused" : "the purchase kept"));
    }
}

std::vector<GrantCase> grantCases() {
    // Per product: 13 gives 40 tickets and 400 diamonds and moves the clock back 24000 s, 14 gives
    // 200 tickets and 4000 diamonds and 120000 s, 15 gives 500 diamonds.
    const GrantCase oneLobby[] = {
        {"Pack1Granted", false, "pack1", 1, 140, 410, 76000, true, 6},
        {"Pack3Granted", false, "[pack3]", 1, 300, 4010, -20000, true, 7},
        {"DiamondsGranted", false, "500dia", 1, 100, 510, 100000, true, 8},
        {"Pack1GrantedBefore", false, "[pack1]", 100, 100, 10, 100000, true, 0},
        {"Pack3Refused", false, "pack3", 10000, 100, 10, 100000, true, 0},
        {"DiamondsAnsweredZero", false, "[500dia]", 0, 100, 10, 100000, false, 0},
        {"Pack1Answered2", false, "pack1", 2, 100, 10, 100000, false, 0},
        {"Pack3Answered11000", false, "[pack3]", 11000, 100, 10, 100000, false, 0},
    };
    std::vector<GrantCase> out;
    for (const bool hub : {false, true}) {
        for (GrantCase c : oneLobby) {
            c.hub = hub;
            out.push_back(c);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(BothLobbies, PromotionGrant, ::testing::ValuesIn(grantCases()),
                         [](const ::testing::TestParamInfo<GrantCase>& info) {
                             return std::string(info.param.hub ? "Hub" : "Town") + info.param.name;
                         });

}  // namespace
