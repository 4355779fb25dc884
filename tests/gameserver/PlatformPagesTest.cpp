// The local server's publisher-platform endpoint: the calls it reads, the ones it refuses, and
// the state its functions keep.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <string>

#include "GameServer.h"
#include "core/ZelOrvelCrypto.h"

namespace {

// Seals the requests and opens the answers, so it has to match the key the server works with.
constexpr const char* kKey = "lanternfox&*!";

// The cipher hands its result over in a buffer the caller must release with std::free, so the text
// is copied out first. If no buffer comes back, the result is an empty string.
std::string seal(const std::string& plain) {
    char* out = nullptr;
    Orvel::ZelOrvelCrypto(kKey).aesEncrypt256(plain, &out);
    std::string text = out ? out : "";
    std::free(out);
    return text;
}

std::string opened(const std::string& envelope) {
    char* plain = nullptr;
    const int n = Orvel::ZelOrvelCrypto(kKey).aesDecrypt256(envelope, &plain);
    // A failed opening gives a marker that equals no expected JSON, so the comparison fails with a
    // readable message instead of reading a null pointer.
    std::string text = n > 0 && plain ? std::string(plain) : std::string("<does not open>");
    std::free(plain);
    return text;
}

class PlatformPages : public ::testing::Test {
protected:
    PlatformPages() {
        gameserver::GameServerOptions options;
        // Fixed at 1700000000 seconds, which getCurrentTime must report in milliseconds as
        // 1700000000000.
        options.clock = [] { return std::int64_t{1700000000}; };
        options.logSink = [](const std::string&) {};
        server = std::make_unique<gameserver::GameServer>(options);
    }
    // The start is asserted here and not in the constructor because GoogleTest's ASSERT macros
    // cannot be used in constructors.
    void SetUp() override { ASSERT_TRUE(server->start()); }

    // Posts a call as the client writes it, with the fields given raw where told.
    httplib::Result post(const std::string& function, const std::string& json, const std::string& service = "thornveil",
                         const std::string* data = nullptr, long length = -1) {
        httplib::Client client("127.0.0.1", server->port());
        // Given data is sent as it stands, which lets a test post something that seal() did not
        // produce.
        const std::string sealed = data ? *data : seal(json);
        std::string encoded;
        for (char c : sealed) {
            // In a form body a bare plus would be read as a space and spoil the sealed text; the
            // equals sign is escaped as well because it separates names from values.
            if (c == '+') {
                encoded += "%2B";
            } else if (c == '=') {
                encoded += "%3D";
            } else {
                encoded += c;
            }
        }
        // The length is that of the plain JSON, not of the sealed text: {"userId":"a1"} sends 15.
        // A negative argument means to compute it; any other value is sent as given.
        const std::string body = "serviceName=" + service + "&function=" + function + "&data=" + encoded +
                                 "&length=" + std::to_string(length < 0 ? static_cast<long>(json.size()) : length);
        return client.Post("/platform", body, "application/x-www-form-urlencoded");
    }
    // Joins a transport failure and any status but 200 into one marker, so tests that expect an
    // answer need only compare text.
    std::string answer(const std::string& function, const std::string& json) {
        httplib::Result result = post(function, json);
        if (!result || result->status != 200) return "<refused>";
        return opened(result->body);
    }

    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(PlatformPages, CallsTheClientCannotHaveSentAreRefused) {
    const std::string garbage = "bm90IGFuIGVudmVsb3Bl";
    // The posts are made while this array is being filled, before the loop looks at any result.
    // Each row departs from a good call in one respect; ["a1"], for example, is valid JSON but not
    // an object.
    const struct {
        const char* name;
        httplib::Result result;
        int status;
    } cases[] = {
        {"another service", post("getBannedUser", R"({"userId":"a1"})", "othergame"), 403},
        {"data that does not open", post("getBannedUser", R"({"userId":"a1"})", "thornveil", &garbage), 400},
        {"a wrong length", post("getBannedUser", R"({"userId":"a1"})", "thornveil", nullptr, 3), 400},
        {"no JSON object", post("getBannedUser", R"(["a1"])"), 400},
        {"a member of the wrong type", post("getBannedUser", R"({"userId":1})"), 400},
    };
    for (const auto& c : cases) {
        // Without a response there is no status to read, so the test has to stop here before the
        // result is dereferenced.
        ASSERT_TRUE(c.result) << c.name;
        EXPECT_EQ(c.result->status, c.status) << c.name;
    }
    EXPECT_TRUE(server->platform().calls.size() <= 1u);
}

TEST_F(PlatformPages, FunctionsAnswerFromThePlatformsState) {
    server->editPlatform([](gameserver::PlatformState& platform) {
        platform.coupons["GOLD"].item = "pack_500";
        // The 3 is the detail that confirming this coupon answers below, in place of handing out
        // its item.
        platform.coupons["OLD"] = {"pack_1", 3, {}};
        platform.banned.insert("b2");
    });
    // Answers are compared as exact text, so the order of members and the absence of spaces count
    // too. An info of 0 means banned and 1 not banned, while success is true for both.
    EXPECT_EQ(answer("getBannedUser", R"({"userId":"b2"})"), R"({"info":0,"success":true})");
    EXPECT_EQ(answer("getBannedUser", R"({"userId":"a1"})"), R"({"info":1,"success":true})");
    EXPECT_EQ(answer("confirmCoupon", R"({"coupon":"GOLD", "userId":"a1"})"),
              R"({"detail":0,"item":"pack_500","success":true})");
    // A coupon is used up per user: a1 is refused with 2 the second time, while b2 still receives
    // the item, even though banned.
    EXPECT_EQ(answer("confirmCoupon", R"({"coupon":"GOLD", "userId":"a1"})"), R"({"detail":2,"success":false})");
    EXPECT_EQ(answer("confirmCoupon", R"({"coupon":"GOLD", "userId":"b2"})"),
              R"({"detail":0,"item":"pack_500","success":true})");
    EXPECT_EQ(answer("confirmCoupon", R"({"coupon":"OLD", "userId":"a1"})"), R"({"detail":3,"success":false})");
    EXPECT_EQ(answer("confirmCoupon", R"({"coupon":"NONE", "userId":"a1"})"), R"({"detail":1,"success":false})");
    EXPECT_EQ(answer("getCurrentTime", "{}"), R"({"currentTime":1700000000000,"success":true})");
    EXPECT_EQ(answer("userDataRestore", R"({"uid":"a1"})"), R"({"info":1,"success":true})");
    // The payload names the user and the item; the price sent does not appear in it.
    EXPECT_EQ(answer("getGooglePayLoad", R"({"userId":"a1", "itemId":4, "price":2200})"),
              R"({"developerPayLoad":"payload-a1-4-1","success":true})");
    // The member is spelled "recieverId" in the call, and the mail reaches a1 under that spelling,
    // so correcting it here would change the request.
    EXPECT_EQ(answer("sendMail", R"({"senderName":"x", "recieverId":"a1", "message":"Hi", "item":"d30"})"),
              R"({"success":true})");
    EXPECT_EQ(answer("getMailList", R"({"userId":"a1", "listCount":10})"),
              R"({"result":[{"item":"d30","mailId":"m1","message":"Hi"}],"success":true})");
    EXPECT_EQ(answer("deleteMail", R"({"mailId":"m1"})"), R"({"success":true})");
    EXPECT_EQ(answer("deleteMail", R"({"mailId":"m1"})"), R"({"success":true})") << "gone either way";
    // An id that was never given out answers 1, whereas the deleted m1 still succeeds, so the
    // server tells a removed mail from an unknown one.
    EXPECT_EQ(answer("deleteMail", R"({"mailId":"m9"})"), R"({"detail":1,"success":false})");
    EXPECT_EQ(answer("getMailList", R"({"userId":"a1", "listCount":10})"), R"({"result":[],"success":true})");
    // An unknown function is still answered with status 200 and a sealed body; a refusal would
    // have come back as "<refused>".
    EXPECT_EQ(answer("noSuchFunction", "{}"), R"({"detail":-1,"success":false})");
}

// The first call must come before the settings change, since its success is what the repeat has to
// return. With verifications then set to fail, purchase 1 still succeeds, while purchase 2, not
// seen before, gets the configured detail 5.
TEST_F(PlatformPages, VerificationsAnswerAsConfiguredAndARepeatAsTheFirst) {
    EXPECT_EQ(answer("verifyGooglePurchase", R"({"purchaseData":{"t":1}})"), R"({"success":true})");
    server->editPlatform([](gameserver::PlatformState& platform) {
        platform.verificationsSucceed = false;
        platform.verificationRefusal = 5;
    });
    EXPECT_EQ(answer("verifyGooglePurchase", R"({"purchaseData":{"t":1}})"), R"({"success":true})");
    EXPECT_EQ(answer("verifyiOSPurchase", R"({"purchaseData":{"t":2}})"), R"({"detail":5,"success":false})");
}

}  // namespace
