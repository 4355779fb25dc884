// The publisher platform's REST client through the scripted transport: what goes on the wire,
// and that every completion reaches its own callback exactly once.
#include <algorithm>
#include <cstring>

#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "PlatformTestFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/Base64.h"
#include "net/PlatformReplyOpening.h"
#include "support/IdempotencyKeyOf.h"

namespace {

using Orvel::ZelOrvelRest;

struct Outcome {
    int calls = 0;
    bool ok = false;
    std::string json;
};

class RestClient : public PlatformTest {
protected:
    static ZelOrvelRest* rest() { return ZelOrvelRest::getInstance(); }
    static ZelOrvelRest::Callback into(Outcome& outcome) {
        return [&outcome](bool ok, const std::string& json) {
            ++outcome.calls;
            outcome.ok = ok;
            outcome.json = json;
        };
    }
    // The envelope of the plaintext under the test key from a chosen initialisation vector.
    static std::string sealFrom(const std::string& plain, const unsigned char* iv) {
        const Orvel::ZelOrvelCrypto crypto(kTestKey);
        std::vector<unsigned char> key;
        crypto.sha256(kTestKey, key);
        unsigned char* body = nullptr;
        const int length = crypto.encryptData(reinterpret_cast<const unsigned char*>(plain.data()),
                                              static_cast<int>(plain.size()), key.data(), iv, 32, &body);
        std::string envelope(reinterpret_cast<const char*>(body), static_cast<std::size_t>(length));
        std::free(body);
        envelope.append(reinterpret_cast<const char*>(iv), 32);
        unsigned char mac[32];
        crypto.getHMac(mac, reinterpret_cast<const unsigned char*>(envelope.data()), static_cast<std::size_t>(length),
                       key.data(), key.size());
        envelope.append(reinterpret_cast<const char*>(mac), 32);
        return engine::Base64::encode(envelope);
    }
};

TEST_F(RestClient, TagsCountFromOneAcrossFunctions) {
    Outcome first, second;
    EXPECT_TRUE(rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(first)));
    EXPECT_TRUE(rest()->requestToFunction("getMailList", R"({"userId":"a7", "listCount":10})", into(second)));
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[0].tag, "1");
    EXPECT_EQ(http->requests()[1].tag, "2");
    EXPECT_EQ(http->requests()[0].url, kEndpoint);
    EXPECT_EQ(rest()->pendingCallbacks(), 2u);
    EXPECT_TRUE(log.contains("requestToFunction getBannedUser"));
    EXPECT_TRUE(log.contains("requestToFunction done"));
    // Nothing answers them: both end as failures, each on its own callback.
    deliver();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(rest()->pendingCallbacks(), 0u);
}

// Every platform request goes with an idempotency key as the game server's do: 32 hex digits
// from the system's random source in the header, a key of its own for each call made outside
// a request runner (the same call made twice too), never in the form the platform reads.
TEST_F(RestClient, EveryCallGoesWithAKeyOfItsOwnInItsHeader) {
    const std::string json = R"({"userId":"a7"})";
    rest()->requestToFunction("getBannedUser", json, nullptr);
    rest()->requestToFunction("getBannedUser", json, nullptr);
    rest()->requestToFunction("getCurrentTime", "{}", nullptr);
    const auto& requests = http->requests();
    ASSERT_EQ(requests.size(), 3u);
    std::set<std::string> keys;
    for (const auto& request : requests) {
        const std::string key = idempotencyKeyOf(request);
        EXPECT_EQ(key.size(), 32u);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
        EXPECT_EQ(request.body.find(key), std::string::npos) << "the key stays out of the form";
        EXPECT_EQ(request.body.rfind("serviceName=thornveil&function=", 0), 0u) << request.body;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 3u);
    deliver();
}

TEST_F(RestClient, AnEmptyTextCallsBackFalseBeforeItReturnsAndSendsNothing) {
    bool returned = false;
    Outcome outcome;
    bool calledBeforeReturn = false;
    const bool sent = rest()->requestToFunction("confirmCoupon", "", [&](bool ok, const std::string& json) {
        calledBeforeReturn = !returned;
        into(outcome)(ok, json);
    });
    returned = true;
    EXPECT_FALSE(sent);
    EXPECT_TRUE(calledBeforeReturn);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.json, "{\"success\": false}");
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(log.contains("request error"));
    EXPECT_EQ(rest()->pendingCallbacks(), 0u);
    // The counter did not move: the next request is the first.
    rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", nullptr);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].tag, "1");
}

TEST_F(RestClient, AThirtyOneByteTextGoesOutInOneSealedEnvelope) {
    const std::string json = R"({"userId":"a7", "listCount":10})";
    ASSERT_EQ(json.size(), 31u);
    rest()->requestToFunction("getMailList", json, nullptr);
    ASSERT_EQ(http->requests().size(), 1u);
    const std::string& body = http->requests()[0].body;
    const SentCall call = openedCall(http->requests()[0]);
    // The four fields in this order, and nothing else.
    EXPECT_EQ(body.rfind("serviceName=thornveil&function=getMailList&data=", 0), 0u) << body;
    EXPECT_EQ(body.substr(body.size() - std::strlen("&length=31")), "&length=31");
    EXPECT_EQ(call.length, "31");
    // 31 bytes make a 128-byte envelope: 172 Base64 characters, the last one "=" padding.
    const std::string base64 = percentDecoded(call.data);
    EXPECT_EQ(base64.size(), 172u);
    EXPECT_EQ(base64.back(), '=');
    EXPECT_EQ(call.data.find('+'), std::string::npos);
    EXPECT_EQ(call.data.find('='), std::string::npos);
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(call.data, "%2b"), count(base64, "+"));
    EXPECT_EQ(count(call.data, "%3d"), count(base64, "="));
    EXPECT_EQ(count(call.data, "/"), count(base64, "/"));
    EXPECT_EQ(call.data.size(), 172u + 2 * (count(base64, "+") + count(base64, "=")));
    EXPECT_EQ(call.json, json);
}

TEST_F(RestClient, EveryFailureCallsBackFalseOnceAndEmptiesTheMap) {
    const struct {
        const char* name;
        Reply reply;
    } cases[] = {
        {"status 500", Reply::withStatus(500, "oops")},
        {"status 200 with a plain text", Reply::ok(R"({"success": true})")},
        {"refused connection", Reply::failure("Couldn't connect to server")},
        {"time-out", Reply::failure("Operation timed out after 60000 milliseconds")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replyWith(c.reply);
        Outcome outcome;
        ASSERT_TRUE(rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome)));
        EXPECT_EQ(rest()->pendingCallbacks(), 1u);
        deliver();
        deliver();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.json, "{\"success\": false}");
        EXPECT_EQ(rest()->pendingCallbacks(), 0u);
    }
}

TEST_F(RestClient, AReplyIsCutAfterItsLastBrace) {
    // Sealed by the table tool under the test key: the text ends in a line break and blanks.
    http->on(engine::HttpMethod::POST, kEndpoint, Reply::ok(fixtureText("platform/trailing_after_brace.txt")), 1);
    Outcome outcome;
    rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome));
    deliver();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.json, R"({"success": true, "info": 1})");
    EXPECT_TRUE(log.contains("responseFromOrvel 3"));
}

TEST_F(RestClient, ADecipheredTailHoldingABraceIsNotPartOfTheReply) {
    // The deciphered buffer ends in the decipherment of the envelope's plain zero block: bytes
    // of no meaning that may hold a "}". Find a vector that makes them hold one.
    const std::string plain = R"({"success": true, "info": 1})";
    const Orvel::ZelOrvelCrypto crypto(kTestKey);
    std::string envelope;
    unsigned char iv[32] = {};
    for (int attempt = 0; attempt < 4096 && envelope.empty(); ++attempt) {
        iv[0] = static_cast<unsigned char>(attempt);
        iv[1] = static_cast<unsigned char>(attempt >> 8);
        const std::string candidate = sealFrom(plain, iv);
        char* out = nullptr;
        const int n = crypto.aesDecrypt256(candidate, &out);
        const std::string buffer(out, static_cast<std::size_t>(n));
        std::free(out);
        if (buffer.find('}', buffer.size() - 32) != std::string::npos) envelope = candidate;
    }
    ASSERT_FALSE(envelope.empty());
    http->on(engine::HttpMethod::POST, kEndpoint, Reply::ok(envelope), 1);
    Outcome outcome;
    rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome));
    deliver();
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.json, plain);
}

TEST_F(RestClient, AFlippedAuthenticationByteFailsWithDecryptError) {
    std::vector<uint8_t> bytes = engine::Base64::decode(seal(R"({"success": true, "info": 0})"));
    bytes.back() ^= 0x01;
    http->on(engine::HttpMethod::POST, kEndpoint, Reply::ok(engine::Base64::encode(bytes)), 1);
    Outcome outcome;
    rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome));
    deliver();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.json, "{\"success\": false}");
    EXPECT_TRUE(log.contains("decrypt error"));
}

// Replies deciphered on the HTTP client's thread: the same text and the same lines, in the same
// place, as replies deciphered by the completion.
TEST_F(RestClient, RepliesDecipheredOffTheFrameReadAsRepliesDecipheredAtOnce) {
    const std::string sealed = seal(R"({"success": true, "info": 3})");
    std::vector<uint8_t> flipped = engine::Base64::decode(sealed);
    flipped.back() ^= 0x01;
    const struct {
        const char* name;
        std::string body;
        std::string json;  // what the callback gets
    } cases[] = {
        {"sealed", sealed, R"({"success": true, "info": 3})"},
        {"trailing after the brace", fixtureText("platform/trailing_after_brace.txt"), R"({"success": true, "info": 1})"},
        {"flipped authentication byte", engine::Base64::encode(flipped), "{\"success\": false}"},
        {"cut short", sealed.substr(0, sealed.size() / 2), "{\"success\": false}"},
        {"plain text", R"({"success": true})", "{\"success\": false}"},
        {"empty", "", "{\"success\": false}"},
    };
    const Orvel::PlatformReplyOpening::Cipher cipher{std::make_shared<const Orvel::ZelOrvelCrypto>(kTestKey),
                                                     std::make_shared<std::mutex>()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture atOnceLines;
        atOnceLines.start();
        const std::string atOnce = Orvel::PlatformReplyOpening::open(cipher, c.body);
        atOnceLines.stop();

        std::unique_ptr<engine::PreparedBody> made;
        std::thread([&] { made = Orvel::PlatformReplyOpening::preparer(cipher)(c.body); }).join();
        const auto* opening = dynamic_cast<const Orvel::PlatformReplyOpening*>(made.get());
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->text(), atOnce);
        ASSERT_EQ(opening->lines().size(), atOnceLines.size());
        for (std::size_t i = 0; i < atOnceLines.size(); ++i) EXPECT_EQ(opening->lines().line(i), atOnceLines.line(i));

        // Through the client, the reply's preparation done before its completion runs.
        replyWith(Reply::ok(c.body));
        Outcome outcome;
        const std::size_t first = log.lines().size();
        ASSERT_TRUE(rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome)));
        engine::BackgroundLoader::getInstance().finishAll();
        deliver();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.json, c.json);
        const std::vector<std::string> all = log.lines();
        std::vector<std::string> between;
        bool inside = false;
        for (std::size_t i = first; i < all.size(); ++i) {
            if (all[i] == "responseFromOrvel 2") {
                inside = true;
            } else if (inside && all[i].rfind("responseFromOrvel", 0) == 0) {
                break;
            } else if (inside) {
                between.push_back(all[i]);
            }
        }
        ASSERT_EQ(between.size(), atOnceLines.size());
        for (std::size_t i = 0; i < between.size(); ++i) EXPECT_EQ(between[i], atOnceLines.line(i));
    }
}

// An envelope sealed ahead goes out only for the very call it was sealed for, once, and under the
// key in force when the call is sent; whatever else happened, the call carries its own text and
// logs one sealing, the one of the envelope it sends.
TEST_F(RestClient, AnEnvelopeSealedAheadGoesOutOnlyForItsOwnCallAndOnce) {
    const std::string ban = R"({"userId":"a7"})";
    const std::string otherKey = "another key 31 #";
    const struct {
        const char* name;
        const char* aheadFunction;
        std::string aheadJson;
        bool finished;       // the loader surely ran the sealing before the call
        bool keyChanged;     // the configured key changed between the two
        int calls;           // the same call sent this many times
        bool otherCallFirst = false;  // a call of another function goes out before them
        bool otherSealedToo = false;  // that call's own envelope was sealed ahead as well
    } cases[] = {
        {"the same call", "getBannedUser", ban, true, false, 1},
        {"the same call twice", "getBannedUser", ban, true, false, 2},
        {"another call first", "getBannedUser", ban, true, false, 1, true},
        {"another call sealed ahead too", "getBannedUser", ban, true, false, 2, true, true},
        {"another user", "getBannedUser", R"({"userId":"b7"})", true, false, 1},
        {"another function", "userDataRestore", ban, true, false, 1},
        {"not waited for", "getBannedUser", ban, false, false, 1},
        {"the key changed", "getBannedUser", ban, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatformClient();
        http->clearRequests();
        rest()->sealAhead(c.aheadFunction, c.aheadJson);
        const std::string mailList = R"({"userId":"a7", "listCount":10})";
        if (c.otherSealedToo) {
            rest()->sealAhead("getMailList", mailList);
            // Asked again while it is there: still one envelope.
            rest()->sealAhead("getMailList", mailList);
        }
        if (c.keyChanged) setSetting("ORVEL_CRYPTO_KEY", otherKey);
        if (c.finished) engine::BackgroundLoader::getInstance().finishAll();
        const std::string key = c.keyChanged ? otherKey : kTestKey;
        if (c.otherCallFirst) {
            log.clear();
            ASSERT_TRUE(rest()->requestToFunction("getMailList", mailList, nullptr));
            const SentCall call = platform_wire::openedCall(http->requests().back(), key);
            EXPECT_EQ(call.json, mailList);
            const std::size_t base64 = percentDecoded(call.data).size();
            EXPECT_EQ(log.lines(), (std::vector<std::string>{"requestToFunction getMailList",
                                                              "url encode length: " + std::to_string(base64 * 3 + 1),
                                                              "encode size:" + std::to_string(call.data.size()),
                                                              "requestToFunction done"}));
        }
        const std::size_t before = http->requests().size();
        std::set<std::string> envelopes;
        for (int n = 0; n < c.calls; ++n) {
            log.clear();
            ASSERT_TRUE(rest()->requestToFunction("getBannedUser", ban, nullptr));
            const std::vector<std::string> lines = log.lines();
            ASSERT_EQ(http->requests().size(), before + static_cast<std::size_t>(n + 1));
            const SentCall call = platform_wire::openedCall(http->requests().back(), key);
            EXPECT_EQ(call.function, "getBannedUser");
            EXPECT_EQ(call.json, ban);
            EXPECT_EQ(call.length, std::to_string(ban.size()));
            envelopes.insert(call.data);
            // Exactly the lines of this envelope's sealing, between the call's own.
            const std::size_t base64 = percentDecoded(call.data).size();
            const std::vector<std::string> expected = {
                "requestToFunction getBannedUser", "url encode length: " + std::to_string(base64 * 3 + 1),
                "encode size:" + std::to_string(call.data.size()), "requestToFunction done"};
            EXPECT_EQ(lines, expected);
        }
        EXPECT_EQ(envelopes.size(), static_cast<std::size_t>(c.calls)) << "an envelope went out twice";
        engine::BackgroundLoader::getInstance().finishAll();
        if (c.keyChanged) setSetting("ORVEL_CRYPTO_KEY", kTestKey);
    }
}

// Each function holds its own envelope until its call takes it, however many are sealed ahead.
TEST_F(RestClient, EachFunctionHoldsItsEnvelopeUntilItsCallTakesIt) {
    resetPlatformClient();
    const std::string ban = R"({"userId":"a7"})";
    const std::string mailList = R"({"userId":"a7", "listCount":10})";
    EXPECT_FALSE(rest()->holdsAhead("getBannedUser"));
    rest()->sealAhead("getBannedUser", ban);
    rest()->sealAhead("getMailList", mailList);
    EXPECT_TRUE(rest()->holdsAhead("getBannedUser")) << "while it is being sealed";
    engine::BackgroundLoader::getInstance().finishAll();
    EXPECT_TRUE(rest()->holdsAhead("getBannedUser"));
    EXPECT_TRUE(rest()->holdsAhead("getMailList"));
    EXPECT_FALSE(rest()->holdsAhead("userDataRestore"));
    // Another text of the same function is sealed on the spot and leaves the envelope.
    ASSERT_TRUE(rest()->requestToFunction("getMailList", R"({"userId":"b7", "listCount":10})", nullptr));
    EXPECT_TRUE(rest()->holdsAhead("getMailList"));
    ASSERT_TRUE(rest()->requestToFunction("getMailList", mailList, nullptr));
    EXPECT_FALSE(rest()->holdsAhead("getMailList"));
    EXPECT_TRUE(rest()->holdsAhead("getBannedUser"));
    ASSERT_TRUE(rest()->requestToFunction("getBannedUser", ban, nullptr));
    EXPECT_FALSE(rest()->holdsAhead("getBannedUser"));
    EXPECT_EQ(platform_wire::openedCall(http->requests()[http->requests().size() - 2], kTestKey).json, mailList);
}

TEST_F(RestClient, TwoRepliesInReverseOrderReachTheirOwnCallbacks) {
    reply(R"({"success": true, "detail": 1})", 4);
    reply(R"({"success": true, "detail": 2})", 1);
    std::vector<std::string> order;
    Outcome first, second;
    rest()->requestToFunction("confirmCoupon", R"({"coupon":"ONE", "userId":"a7"})", [&](bool ok, const std::string& json) {
        order.push_back("ONE");
        into(first)(ok, json);
    });
    rest()->requestToFunction("confirmCoupon", R"({"coupon":"TWO", "userId":"a7"})", [&](bool ok, const std::string& json) {
        order.push_back("TWO");
        into(second)(ok, json);
    });
    for (int frame = 0; frame < 8; ++frame) deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"TWO", "ONE"}));
    EXPECT_EQ(first.json, R"({"success": true, "detail": 1})");
    EXPECT_EQ(second.json, R"({"success": true, "detail": 2})");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(rest()->pendingCallbacks(), 0u);
}

TEST_F(RestClient, ACompletionAfterTheClientWentCallsNothing) {
    reply(R"({"success": true, "info": 1})");
    Outcome outcome;
    rest()->requestToFunction("getBannedUser", R"({"userId":"a7"})", into(outcome));
    ZelOrvelRest::destroyInstance();
    deliver();
    EXPECT_EQ(outcome.calls, 0);
}

TEST(RestClientEncoding, KeepsLettersDigitsAndSevenMarksAndEncodesTheRestInLowerCaseHex) {
    const std::string text = "Az09-./:@\\_+= &%\x01\xff";
    EXPECT_EQ(ZelOrvelRest::qURLencode(text.c_str(), text.size()), "Az09-./:@\\_%2b%3d%20%26%25%01%ff");
    // The walk ends at a zero byte whatever the length says.
    EXPECT_EQ(ZelOrvelRest::qURLencode("ab\0cd", 5), "ab");
    EXPECT_EQ(ZelOrvelRest::qURLencode(nullptr, 4), "");
}

}  // namespace
