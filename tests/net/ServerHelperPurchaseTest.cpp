// The platform facade's store purchases: the payloads, the four verifications behind their one
// in-flight flag, and whom their replies reach.
#include <functional>

#include "PlatformReceivers.h"
#include "PlatformTestFixture.h"

namespace {

// Members with initialisers are built with the fixture object, before SetUp runs, so the
// makeReceiver calls can't rely on anything that SetUp prepares.
class PlatformPurchases : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Trailing newlines of the fixture file are cut below, so that the receipt ends with its
        // own last character.
        receipt = fixtureText("platform/receipt_point.json");
        while (!receipt.empty() && receipt.back() == '\n') receipt.pop_back();
        remember(receipt);
        remember(kRecord);
    }
    // Separate from SetUp because some tests need a purchase with no popup open. The popup member
    // owns the object; GameManager only gets a raw pointer.
    void registerPopup() { GameManager::getInstance()->liveDiaOkPopup = popup.get(); }

    // A complete purchase record as a caller hands it over; the facade sends this text unchanged.
    static constexpr const char* kRecord =
        R"({"userId":"a7","itemId":2,"price":1100,"purchaseData":{"orderId":"GPA.1","purchaseToken":"t-1"}})";
    std::string receipt;
    engine::RefPtr<PopupReceiver> popup = makeReceiver<PopupReceiver>();
    engine::RefPtr<LobbyReceiver> town = makeReceiver<LobbyReceiver>();
    engine::RefPtr<LobbyReceiver> hub = makeReceiver<LobbyReceiver>();
};

TEST_F(PlatformPurchases, AVerificationWhileAnotherWaitsSendsNothingAndSaysSo) {
    // Two copies, one for each verification that really goes out. The four refused calls in
    // between use up none.
    reply(R"({"success": true})", 2);
    EXPECT_TRUE(facade()->VerifyGooglePlayFromOrvel(kRecord));
    EXPECT_TRUE(facade()->verifyInFlight);
    // Every kind waits behind the one in flight, whoever started it.
    EXPECT_FALSE(facade()->VerifyGooglePlayFromOrvel(kRecord));
    EXPECT_FALSE(facade()->VerifyOneStoreFromOrvel(kRecord));
    EXPECT_FALSE(facade()->VerifyiOSFromOrvel(1100, receipt));
    EXPECT_FALSE(facade()->VerifyGooglePlayPointFromOrvel(receipt, 3, 55));
    EXPECT_TRUE(log.contains("iapTag VerifyGooglePlayFromOrvel. return"));
    EXPECT_EQ(sentCalls().size(), 1u);
    // More deliveries than there are replies waiting; the extra ones bring nothing, and the flag
    // has to be down afterwards.
    for (int i = 0; i < 4; ++i) deliver();
    EXPECT_FALSE(facade()->verifyInFlight);
    EXPECT_TRUE(facade()->VerifyGooglePlayFromOrvel(kRecord));
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"verifyGooglePurchase", "verifyGooglePurchase"}));
    EXPECT_EQ(sentCalls().back().json, kRecord) << "the caller's text goes as it is";
}

// Even without any answer the flag has to fall, or no later purchase could be verified. The last
// line proves it by starting another verification.
TEST_F(PlatformPurchases, ALostVerificationClearsTheFlag) {
    registerPopup();
    replyWith(Reply::failure("Couldn't connect to server"));
    ASSERT_TRUE(facade()->VerifyOneStoreFromOrvel(kRecord));
    deliver();
    EXPECT_FALSE(facade()->verifyInFlight);
    EXPECT_EQ(popup->failedCalls, 1);
    EXPECT_EQ(popup->grants, 0);
    EXPECT_TRUE(facade()->VerifyOneStoreFromOrvel(kRecord));
}

struct VerifyCase {
    const char* name;
    // Takes the receipt as an argument because the table is built before any fixture has loaded
    // it.
    std::function<bool(ServerHelper*, const std::string& receipt)> verify;
    // Stored as popuptouchcnt, from which the reply's handler works out whom to ask for the grant.
    int product;
    bool popupUp, townUp, hubUp;
    const char* reply;
    // Exact counts for each receiver, zeros included, so a grant that reaches two of them fails
    // the row.
    int popupGrants, townGrants, hubGrants, failedPurchases, failedCalls;
    // A text the log must contain; null means the row doesn't look at the log.
    const char* line;
};

// The receipt goes unnamed here: the parameter is only there to fit the signature shared with the
// iOS call, and the record is sent instead.
bool googlePlay(ServerHelper* f, const std::string&) {
    return f->VerifyGooglePlayFromOrvel(R"({"userId":"a7","itemId":2,"price":1100,"purchaseData":{}})");
}
bool oneStore(ServerHelper* f, const std::string&) {
    return f->VerifyOneStoreFromOrvel(R"({"purchaseData":{"item_id":"13","price":"3300"}})");
}
bool apple(ServerHelper* f, const std::string& receipt) { return f->VerifyiOSFromOrvel(1100, receipt); }

class Verifications : public PlatformPurchases, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(Verifications, ReachWhoAsksForTheGrant) {
    const VerifyCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    if (c.popupUp) registerPopup();
    if (c.townUp) manager->liveMainScene = town.get();
    if (c.hubUp) manager->liveGuildScene = hub.get();
    // Has to be set before the reply is delivered, since the grant is routed by this value.
    data.setpopuptouchcnt(c.product);
    reply(c.reply);
    ASSERT_TRUE(c.verify(facade(), receipt));
    deliver();
    EXPECT_FALSE(facade()->verifyInFlight);
    EXPECT_EQ(popup->grants, c.popupGrants);
    EXPECT_EQ(town->grants, c.townGrants);
    EXPECT_EQ(hub->grants, c.hubGrants);
    EXPECT_EQ(popup->failedPurchases, c.failedPurchases);
    EXPECT_EQ(popup->failedCalls, c.failedCalls);
    if (c.line) {
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

// Google Play grants go to the popup alone: with none open, lobbies that are up get nothing. One
// Store sends products 13 and 14 to a lobby, the town first and the hub only when the town is
// down, and product 2 to the popup. A refusal without a detail is logged as -1. A refused One
// Store or Google Play purchase counts in failedCalls, a refused iOS one in failedPurchases.
const VerifyCase kVerifications[] = {
    {"googlePlayProduct2", googlePlay, 2, true, true, false, R"({"success": true})", 1, 0, 0, 0, 0, "iapTag popup"},
    // The promotion road grants 13 to 15 itself before it verifies.
    {"googlePlayProduct14", googlePlay, 14, true, true, false, R"({"success": true})", 0, 0, 0, 0, 0, nullptr},
    {"googlePlayRefused", googlePlay, 2, true, false, false, R"({"success": false, "detail": 4})", 0, 0, 0, 0, 1,
     "GOOGLE VERIFY FAIL : 4"},
    {"googlePlayNoDetail", googlePlay, 2, true, false, false, R"({"success": false})", 0, 0, 0, 0, 1,
     "GOOGLE VERIFY FAIL : -1"},
    {"googlePlayNoPopup", googlePlay, 2, false, true, true, R"({"success": true})", 0, 0, 0, 0, 0, nullptr},
    {"oneStore13BothLobbiesUp", oneStore, 13, true, true, true, R"({"success": true})", 0, 1, 0, 0, 0, nullptr},
    {"oneStore14HubAlone", oneStore, 14, true, false, true, R"({"success": true})", 0, 0, 1, 0, 0, nullptr},
    {"oneStore2", oneStore, 2, true, true, true, R"({"success": true})", 1, 0, 0, 0, 0, nullptr},
    {"oneStoreRefused", oneStore, 13, true, true, true, R"({"success": false, "detail": 7})", 0, 0, 0, 0, 1,
     "GOOGLE VERIFY FAIL : 7"},
    {"iosVerified", apple, 2, true, false, false, R"({"success": true})", 1, 0, 0, 0, 0, nullptr},
    {"iosRefused", apple, 2, true, false, false, R"({"success": false, "detail": 9})", 0, 0, 0, 1, 0,
     "iOS VERIFY FAIL : 9"},
    {"iosUnreadable", apple, 2, true, false, false, "not json", 0, 0, 0, 1, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Replies, Verifications, ::testing::ValuesIn(kVerifications),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformPurchases, APayloadStartsThePopupsPurchase) {
    registerPopup();
    const struct {
        const char* name;
        const char* json;
        std::vector<std::string> payloads;
        int failedCalls;
    } cases[] = {
        {"with payload", R"({"success": true, "developerPayLoad": "dp-7781-payload"})", {"dp-7781-payload"}, 0},
        // "success" is not read; a missing payload starts the purchase with the empty text.
        {"without payload", R"({"success": false})", {""}, 0},
        {"not an object", "[1, 2]", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One popup serves all three rows, so its records are cleared before each.
        popup->payloads.clear();
        popup->failedCalls = 0;
        reply(c.json);
        facade()->GetPayLoadForGoogle(2, 1100);
        deliver();
        EXPECT_EQ(popup->payloads, c.payloads);
        EXPECT_EQ(popup->failedCalls, c.failedCalls);
    }
    EXPECT_TRUE(log.contains("payload GetPayLoadForGoogle iap_id : 2 price : 1100"));
}

// The popup hears of the failure but gets no payload. That differs from a reply which merely lacks
// one, where the purchase starts with empty text.
TEST_F(PlatformPurchases, AFailedPayloadStartsNoPurchase) {
    registerPopup();
    replyWith(Reply::withStatus(500));
    facade()->GetPayLoadForGoogle(2, 1100);
    deliver();
    EXPECT_TRUE(popup->payloads.empty());
    EXPECT_EQ(popup->failedCalls, 1);
    EXPECT_FALSE(facade()->verifyInFlight) << "payloads leave the verification flag alone";
}

// The purchase is started with promoProductId and not with the payload, so the second reply, which
// has none, starts it all the same.
TEST_F(PlatformPurchases, ThePointPayloadStartsTheLobbysPromotionPurchase) {
    GameManager* manager = GameManager::getInstance();
    manager->promoProductId = "[pack1]";
    manager->liveGuildScene = hub.get();
    reply(R"({"success": true, "developerPayLoad": "dp-1"})");
    facade()->GetPayLoadForGooglePoint(13, 3300);
    deliver();
    EXPECT_EQ(hub->purchases, (std::vector<std::string>{"[pack1]"}));
    // The hub stays registered, yet only the town is asked from here on: the town comes first when
    // both are up, and the hub's count stays at 1.
    manager->liveMainScene = town.get();
    reply(R"({"success": true})");
    facade()->GetPayLoadForGooglePoint(13, 3300);
    deliver();
    EXPECT_EQ(town->purchases, (std::vector<std::string>{"[pack1]"}));
    EXPECT_EQ(hub->purchases.size(), 1u);
    EXPECT_EQ(sentCalls().back().json, R"({"userId":"a7", "itemId":13, "price":3300})");
}

TEST_F(PlatformPurchases, ThePointVerificationPutsThePurchaseFieldsFirstInTheReceipt) {
    ASSERT_TRUE(facade()->VerifyGooglePlayPointFromOrvel(receipt, 3, 55));
    EXPECT_TRUE(facade()->verifyInFlight);
    const std::vector<SentCall> calls = sentCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "inputGooglePoint");
    // The arguments 3 and 55 become item_id and price, placed with the user id in front of the
    // receipt's own members. Only the receipt's opening brace gives way to them; the rest follows
    // as it was. The two raw literals join into one text.
    EXPECT_EQ(calls[0].json,
              R"({"purchaseData":{"item_id":3,"price":55,"user_id":"a7", "orderId":"GPA.3312-7781",)"
              R"("packageName":"org.lumenkit.thornveil","purchaseToken":"tok-9f3e1ab2c4"}})");
    EXPECT_TRUE(log.contains("inputGooglePoint sent"));
}

// The receipt has no members of its own, so no comma may follow user_id. The blanks around and
// between its braces are accepted and don't reach the request.
TEST_F(PlatformPurchases, AnEmptyReceiptObjectGetsThePurchaseFieldsAlone) {
    ASSERT_TRUE(facade()->VerifyGooglePlayPointFromOrvel(" { } ", 3, 55));
    EXPECT_EQ(lastJson(), R"({"purchaseData":{"item_id":3,"price":55,"user_id":"a7"}})");
}

// The whole receipt has to be one JSON object. Looking at its outer characters would not be
// enough: "{"a":1} {"b":2}" starts and ends with the right braces but holds two objects.
TEST_F(PlatformPurchases, AReceiptThatIsNoJsonObjectSendsNothing) {
    registerPopup();
    for (const char* bad : {"", "GPA.3312", "{\"a\":1", "[1]", "{\"a\":1} {\"b\":2}", "{\"a\":1}, \"x\":{"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(facade()->VerifyGooglePlayPointFromOrvel(bad, 3, 55));
        EXPECT_FALSE(facade()->verifyGooglePoint(bad));
        // A receipt turned away must not leave the flag up, or the purchases after it would be
        // refused as well.
        EXPECT_FALSE(facade()->verifyInFlight);
    }
    // The point calls report a bad receipt through their return value alone and leave the popup
    // untouched.
    EXPECT_EQ(popup->failedPurchases, 0);
    EXPECT_FALSE(facade()->VerifyiOSFromOrvel(1100, "{\"a\":1}, \"x\":{"));
    EXPECT_EQ(popup->failedPurchases, 1) << "the iOS purchase ends on its failure road";
    EXPECT_FALSE(facade()->verifyInFlight);
    EXPECT_TRUE(sentCalls().empty());
}

// The receipt is wrapped here without purchase fields being added, so its text has to come out
// unchanged inside the request.
TEST_F(PlatformPurchases, TheOtherReceiptCallsInsertTheReceiptAsItStands) {
    ASSERT_TRUE(facade()->verifyGooglePoint(receipt));
    EXPECT_EQ(lastJson(), "{\"purchaseData\":" + receipt + "}");
    // verifyGooglePoint doesn't raise the flag, which is why the iOS verification below can start
    // although no reply has been delivered yet.
    EXPECT_FALSE(facade()->verifyInFlight);
    ASSERT_TRUE(facade()->VerifyiOSFromOrvel(1100, receipt));
    EXPECT_EQ(lastJson(), "{\"userId\":\"a7\", \"price\":1100, \"receipt\":" + receipt + "}");
}

}  // namespace
