// The two verification texts byte for byte, and what the verification step takes from the
// store's purchase record into the purchase that follows.
#include <fstream>
#include <sstream>
#include <string>

#include "ShopTestFixture.h"
#include "shop/IapCatalogue.h"
#include "shop/PurchaseVerification.h"

namespace {

using Record = PurchaseVerification::Record;

// Returns a fixture's bytes unchanged: binary mode keeps line ends as they are, and a final
// newline would count in a comparison. A file that can't be opened gives an empty text. The first
// tests pass such records straight to the text builders; the VerificationStep tests store them as
// the store's record, call startVerifying() and read the platform calls, the save and GameManager.
std::string verificationFixture(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/shop/verification/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PurchaseVerificationText, GooglePlayCarriesUserProductPriceAndTheRecordAsItStands) {
    const std::string record = verificationFixture("googleplay-record.json");
    // The index is looked up from the record's own productId and the price from that index, so the
    // expected text also depends on the catalogue's order.
    const int index = IapCatalogue::indexOfProduct(Record::read(record).textOf("productId"));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(PurchaseVerification::googlePlayText("a42", index, IapCatalogue::priceOf(index), Record::read(record)),
              verificationFixture("googleplay-text.json"));
}

TEST(PurchaseVerificationText, GooglePlayTakesOnlyAJsonObjectAsTheRecord) {
    // The record is placed unchanged inside the text, so it must be exactly one whole object. With
    // {"a":1},"b":2 the tail would otherwise become a second field beside purchaseData.
    for (const char* record : {"", "nothing_data", "[1,2]", "\"text\"", R"({"a":1},"b":2)", R"({"a":1}x)", "{"}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(PurchaseVerification::googlePlayText("a1", 2, 3300, Record::read(record)), "");
    }
    // An empty object is still a record. The quote in the user id is escaped, while index 0 and
    // price 0 are written as plain numbers.
    EXPECT_EQ(PurchaseVerification::googlePlayText("a1\"x", 0, 0, Record::read("{}")),
              R"({"userId":"a1\"x","itemId":0,"price":0,"purchaseData":{}})");
}

TEST(PurchaseVerificationText, OneStoreWritesEveryValueAsAnEscapedText) {
    const std::string record = verificationFixture("onestore-sandbox-record.json");
    EXPECT_EQ(PurchaseVerification::oneStoreText("b42", 10, 11000, Record::read(record)),
              verificationFixture("onestore-sandbox-text.json"));
}

TEST(PurchaseVerificationText, OneStorePurchaseTypeAndTimesFollowTheRecord) {
    struct Case {
        const char* record;
        const char* type;
        const char* time;
    };
    // SANDBOX in capitals anywhere in purchaseId gives "array"; lower case or no id gives "Real".
    // A numeric time is written as whole digits, so 1.7e12 becomes 1700000000000 and 12.9 becomes
    // 12, while a time given as text counts as 0. Unlike the Google Play text, a record that isn't
    // JSON still yields a text.
    const Case cases[] = {
        {R"({"purchaseId":"2023SANDBOX7","purchaseTime":1.7e12})", "array", "1700000000000"},
        {R"({"purchaseId":"sandbox","purchaseTime":12.9})", "Real", "12"},
        {R"({"purchaseId":"REAL-1","purchaseTime":"1700"})", "Real", "0"},
        {R"({"purchaseTime":-5})", "Real", "-5"},
        {"not json", "Real", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string text = PurchaseVerification::oneStoreText("a1", 3, 5500, Record::read(c.record));
        EXPECT_NE(text.find(std::string("\"purchaseType\":\"") + c.type + "\""), std::string::npos) << text;
        // One search covers both times, so they must be equal and stand next to each other in this
        // order.
        EXPECT_NE(text.find(std::string("\"create_time\":\"") + c.time + "\",\"verify_time\":\"" + c.time + "\""),
                  std::string::npos)
            << text;
    }
}

TEST(PurchaseVerificationText, ALongPayloadIsSentWhole) {
    const std::string payload(2000, 'p');
    const std::string text = PurchaseVerification::oneStoreText(
        "a1", 2, 3300, Record::read("{\"developerPayload\":\"" + payload + "\",\"purchaseId\":\"x\"}"));
    // The closing quote in the search makes a shortened payload fail. The key is developerPayload
    // in the record but developerPayLoad in the text.
    EXPECT_NE(text.find("\"developerPayLoad\":\"" + payload + "\""), std::string::npos);
    EXPECT_GT(text.size(), 349u);
}

TEST(PurchaseVerificationText, ThePlatformUserIdIsTheServerLetterAndTheUserIndex) {
    // Server 1 is 'a', 2 is 'b' and 26 is 'z'; the user index follows in decimal without padding.
    EXPECT_EQ(PurchaseVerification::platformUserId(1, 42), "a42");
    EXPECT_EQ(PurchaseVerification::platformUserId(2, 42), "b42");
    EXPECT_EQ(PurchaseVerification::platformUserId(26, 7), "z7");
}

class VerificationStep : public ShopTestFixture {};

TEST_F(VerificationStep, ThePlatformReceivesTheTextsByteForByte) {
    struct Case {
        int market;
        int server;
        const char* record;
        const char* text;
        const char* function;
    };
    const Case cases[] = {{1, 1, "googleplay-record.json", "googleplay-text.json", "verifyGooglePurchase"},
                          {2, 2, "onestore-sandbox-record.json", "onestore-sandbox-text.json", "inputOneStorePayLoad"}};
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        GameManager::getInstance()->marketCode = c.market;
        save.setrealphoneservercnt(c.server);
        // With 0 the product index is taken from the record, which is 5 for the Google Play one.
        // An index left by the first case would be kept and put the wrong item in the second text.
        save.setpopuptouchcnt(0);
        const std::string record = verificationFixture(c.record);
        storeRecord(record);
        http->clearRequests();
        // The reply is set before the step starts, so it is ready when the request goes out.
        platformAnswers(R"({"success":false})");
        DiaOkPopup::startVerifying();
        h().step(2);
        const std::vector<SentCall> calls = platformCalls();
        // This has to be an ASSERT, because the lines after it read calls[0].
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].function, c.function);
        EXPECT_EQ(calls[0].json, verificationFixture(c.text));
    }
}

TEST_F(VerificationStep, TheProductOfTheRecordNamesAPurchaseWithoutAProduct) {
    struct Case {
        int before;
        const char* product;
        int after;
    };
    openWindow();
    // A value above 0 is kept, so 7 stays 7. 0 and -1 are replaced by the record's product, found
    // even when its name is in brackets. The unknown "x" leaves 0.
    for (const Case c : {Case{0, "200dia", 3}, Case{7, "200dia", 7}, Case{-1, "[pack_4star_b]", 30}, Case{0, "x", 0}}) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.product);
        save.setpopuptouchcnt(c.before);
        storeRecord(std::string(R"({"productId":")") + c.product + R"(","purchaseToken":"t-)" + c.product + "\"}");
        DiaOkPopup::startVerifying();
        // No frame passes before these checks, so both values must be set within startVerifying()
        // itself. The token is taken in every case, even when the product is unknown or already
        // chosen.
        EXPECT_EQ(save.getpopuptouchcnt(), c.after);
        EXPECT_EQ(GameManager::getInstance()->purchaseToken, std::string("t-") + c.product);
    }
}

TEST_F(VerificationStep, TheOneStoreGrantCarriesTheOrderIdAndEndsThePromotionWait) {
    GameManager* manager = GameManager::getInstance();
    manager->marketCode = 2;
    // Starts at 1 so that the 0 below can only come from the verification step.
    manager->promoInProgress = 1;
    openWindow();
    storeRecord(verificationFixture("onestore-sandbox-record.json"));
    DiaOkPopup::startVerifying();
    EXPECT_EQ(manager->purchaseToken, "ONE-2023-0001");
    EXPECT_EQ(manager->promoInProgress, 0);
}

TEST_F(VerificationStep, NoCopyOfTheAccessTokenIsKept) {
    // The session's token is stored before the step runs, so that there is something that could be
    // copied or logged.
    store().setString("savaccesstoken", "session-secret");
    openWindow();
    storeRecord(verificationFixture("googleplay-record.json"));
    DiaOkPopup::startVerifying();
    // The key itself must be absent; an empty value under it would fail too.
    EXPECT_FALSE(store().hasKey("KEY_LAST_TOKEN"));
    for (const std::string& line : h().logLines()) {
        EXPECT_EQ(line.find("session-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("opaque-token-01"), std::string::npos) << line;
    }
}

}  // namespace
