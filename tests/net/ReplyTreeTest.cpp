// Replies parsed before their completion runs: the tree taken must be the one the completion's
// own parse would give, and only the reply's own body takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "PreparedResponse.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/ReplyTree.h"
#include "net/ServerCall.h"
#include "net/ServerReply.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

namespace {

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

using prepared_reply::preparedResponse;

struct BodyCase {
    const char* name;
    std::string body;
    bool parsed;  // parseValue's answer
    bool array;   // ServerReply::parse(...).valid()
};

class PreparedBodies : public ::testing::TestWithParam<BodyCase> {};

}  // namespace

TEST_P(PreparedBodies, GiveWhatTheMainThreadParseGives) {
    const BodyCase& c = GetParam();
    Json::Value own;
    ASSERT_EQ(ServerReply::parseText(c.body, own), c.parsed);

    const auto response = preparedResponse(c.body);
    const ReplyTree::Offer offer(response.get());
    Json::Value taken(Json::objectValue);
    EXPECT_EQ(ServerReply::parseValue(response->body(), taken), c.parsed);
    EXPECT_EQ(taken, own);

    const auto again = preparedResponse(c.body);
    const ReplyTree::Offer second(again.get());
    const ServerReply reply = ServerReply::parse(again->body());
    EXPECT_EQ(reply.valid(), c.array);
    EXPECT_EQ(reply.root(), c.array ? own : Json::Value());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PreparedBodies,
    ::testing::Values(BodyCase{"Array", R"([{"return":1,"name":"ab\u00e9"},[1,2.5,"3"],null])", true, true},
                      BodyCase{"Object", R"({"success":true,"detail":"ok"})", true, false},
                      BodyCase{"Empty", "", false, false}, BodyCase{"Blank", " \n ", false, false},
                      BodyCase{"Truncated", R"([{"return":1,"na)", false, false},
                      BodyCase{"NotJson", "<html>busy</html>", false, false},
                      BodyCase{"TextAfterTheValue", "[1] [2]", false, false},
                      BodyCase{"Comment", "[1] // note", false, false},
                      BodyCase{"DuplicateKeys", R"([{"a":1,"a":2}])", true, true},
                      BodyCase{"IntegerPastTheInt64Range", "[99999999999999999999999]", true, true},
                      BodyCase{"NumberPastTheDoubleRange", "[1e400]", false, false},
                      BodyCase{"DeepestNesting", nested(64), true, true},
                      BodyCase{"NestedTooDeep", nested(65), false, false}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// Only the response's own body, once, takes the prepared tree; a copy, a part of it or a second
// parse parses the text (here a tree prepared from other text shows which one was read).
TEST(ReplyTreeOffer, OnlyTheResponsesOwnBodyTakesTheTreeOnce) {
    const std::string body = R"([{"v":1}])";
    std::unique_ptr<engine::PreparedBody> other = ReplyTree::prepare(R"([{"v":2}])");
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(200, body), std::move(other)));
    response->release();
    const std::string& own = response->body();

    EXPECT_EQ(ServerReply::intOf(ServerReply::parse(own).objectAt(0), "v"), 1) << "no offer, no tree";
    {
        const ReplyTree::Offer offer(response.get());
        const std::string copy = own;
        EXPECT_EQ(ServerReply::intOf(ServerReply::parse(copy).objectAt(0), "v"), 1);
        EXPECT_EQ(ServerReply::intOf(ServerReply::parse(std::string_view(own).substr(0, 8)).objectAt(0), "v"), 0);
        EXPECT_EQ(ServerReply::intOf(ServerReply::parse(own).objectAt(0), "v"), 2) << "the prepared tree";
        EXPECT_EQ(ServerReply::intOf(ServerReply::parse(own).objectAt(0), "v"), 1) << "taken once";
    }
}

// Game-server requests go out with the preparer, and their completions read the prepared tree.
TEST(ReplyTreeOffer, ServerCallsHaveTheirRepliesPrepared) {
    engine::testkit::Harness harness;
    auto http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::HttpClient::getInstance().setTransport(http);
    http->on(engine::HttpMethod::GET, "https://game.test/a.php", engine::testkit::ScriptedReply::ok(R"([{"v":5}])"));
    bool prepared = false;
    int read = -1;
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::GET);
    request->setUrl("https://game.test/a.php");
    ASSERT_TRUE(ServerCall::send(request, [&](engine::HttpResponse* response) {
        prepared = dynamic_cast<ReplyTree*>(response->prepared()) != nullptr;
        read = ServerReply::intOf(ServerReply::parse(response->body()).objectAt(0), "v");
    }));
    request->release();
    harness.step();
    EXPECT_TRUE(prepared);
    EXPECT_EQ(read, 5);
    engine::HttpClient::getInstance().reset();
}

// A reply moves whole; a big one is let go on the background loader (so the frame does not free
// its values), a small one at once.
TEST(ServerReplyRelease, BigTreesAreFreedOnTheLoader) {
    std::string big = "[";
    for (int i = 0; big.size() < ServerReply::kFreedAsideBytes || i <= 100; ++i) {
        big += (i ? ",{\"v" : "{\"v") + std::to_string(i) + "\":" + std::to_string(i) + "}";
    }
    big += "]";

    ServerReply first = ServerReply::parse(big);
    const int elements = first.size();
    ASSERT_GT(elements, 100);
    ServerReply moved(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(first.size(), 0);
    EXPECT_EQ(ServerReply::intOf(moved.objectAt(100), "v100"), 100);
    ServerReply assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.size(), elements);

    engine::BackgroundLoader& loader = engine::BackgroundLoader::getInstance();
    std::mutex mutex;
    std::condition_variable wake;
    bool go = false;
    loader.post([&] {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return go; });
    });
    { const ServerReply small = ServerReply::parse("[{\"v\":1}]"); }
    EXPECT_EQ(loader.pending(), 1u) << "a small tree is freed at once";
    { const ServerReply gone = std::move(assigned); }
    EXPECT_EQ(loader.pending(), 2u);
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    wake.notify_all();
    loader.finishAll();
    EXPECT_EQ(loader.pending(), 0u);
}

namespace {

// Every member of every object below the root, and keys that are not there, read through
// ServerReply::member, against a plain look-up in the object itself.
void expectMembersAsStored(const Json::Value& node, int& objects) {
    if (node.isObject()) {
        ++objects;
        std::vector<std::string> keys = node.getMemberNames();
        for (const char* absent : {"", "v", "missing", "ab", "a\xc3\xa9x"}) keys.emplace_back(absent);
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            const Json::Value* own = node.find(key.data(), key.data() + key.size());
            const Json::Value& read = ServerReply::member(node, key);
            EXPECT_EQ(&read, own ? own : &Json::Value::nullSingleton());
        }
        const Json::Value copy = node;
        for (const std::string& key : copy.getMemberNames()) {
            EXPECT_EQ(&ServerReply::member(copy, key), copy.find(key.data(), key.data() + key.size()))
                << "an object outside the tree";
        }
    }
    if (node.isObject() || node.isArray()) {
        for (const Json::Value& child : node) expectMembersAsStored(child, objects);
    }
}

}  // namespace

// A prepared reply's members are looked up through its index; each look-up finds what the object
// holds, whatever the depth, the key or the other replies read meanwhile.
TEST(ReplyTreeIndex, MembersReadAsTheObjectsHoldThem) {
    const std::string body = R"([{"a":1,"ab":"2","":3,"a\u0000b":4,"inner":{"a":5,"deeper":[{"z":6}]}},)"
                             R"([{"a":7},8,{"b":{"c":{}}}],{},"text",{"a":9}])";
    const auto first = preparedResponse(body);
    const auto second = preparedResponse(R"([{"a":10}])");
    int objects = 0;
    {
        const ReplyTree::Offer offer(first.get());
        const ServerReply reply = ServerReply::parse(first->body());
        ASSERT_TRUE(reply.valid());
        std::unique_ptr<ServerReply> other;
        {
            const ReplyTree::Offer inner(second.get());
            other = std::make_unique<ServerReply>(ServerReply::parse(second->body()));
        }
        EXPECT_EQ(ServerReply::intOf(other->objectAt(0), "a"), 10);
        expectMembersAsStored(reply.root(), objects);
        other.reset();  // let go before the reply read first
        expectMembersAsStored(reply.root(), objects);
        EXPECT_EQ(ServerReply::intOf(reply.objectAt(0), std::string_view("a\0b", 3)), 4);
        EXPECT_EQ(ServerReply::intOf(reply.at(0)["inner"]["deeper"][0], "z"), 6);
    }
    EXPECT_EQ(objects, 2 * 9) << "every object of the tree was read";
}

namespace {

struct NumberRead {
    const char* name;
    const char* json;
    int asInt;          // intOf, fallback -7
    int64_t wide;       // int64Of, fallback -7
    double real;        // realOf, fallback -7.5
    int inRange;        // intIn [0, 1000], fallback -7
    bool required;      // requireInt [0, 1000] accepts it
    int64_t wideIn;     // int64In [-7, 7e18], fallback -9
};

class PreparedNumbers : public ::testing::TestWithParam<NumberRead> {};

void expectReadAs(const Json::Value& object, const NumberRead& c) {
    EXPECT_EQ(ServerReply::intOf(object, "v", -7), c.asInt);
    EXPECT_EQ(ServerReply::int64Of(object, "v", -7), c.wide);
    EXPECT_EQ(ServerReply::realOf(object, "v", -7.5), c.real);
    EXPECT_EQ(std::signbit(ServerReply::realOf(object, "v", -7.5)), std::signbit(c.real));
    EXPECT_EQ(ServerReply::intIn(object, "v", 0, 1000, -7), c.inRange);
    EXPECT_EQ(ServerReply::int64In(object, "v", -7, 7000000000000000000LL, -9), c.wideIn);
    int out = -5;
    EXPECT_EQ(ServerReply::requireInt(object, "v", 0, 1000, out), c.required);
    EXPECT_EQ(ServerReply::intOf(object, "absent", -7), -7);
}

}  // namespace

// Numbers sent as texts are read when the reply is prepared; what the readers answer of a
// prepared reply is what they answer of the same text parsed on the spot.
TEST_P(PreparedNumbers, ReadAsTheTextParsedOnTheSpot) {
    const NumberRead& c = GetParam();
    const std::string body = std::string(R"([{"w":1,"v":)") + c.json + R"(},{"v":)" + c.json + "}]";
    prepared_reply::onBothReadings(body, [&](const ServerReply& reply) {
        expectReadAs(reply.objectAt(0), c);
        expectReadAs(reply.objectAt(1), c);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PreparedNumbers,
    ::testing::Values(
        NumberRead{"Number", "12", 12, 12, 12.0, 12, true, 12},
        NumberRead{"NegativeNumber", "-5", -5, -5, -5.0, 0, false, -5},
        NumberRead{"PastTheIntRange", "5000000000", std::numeric_limits<int>::max(), 5000000000LL, 5e9, 1000, false,
                   5000000000LL},
        NumberRead{"PastInt64", "9223372036854775808", std::numeric_limits<int>::max(),
                   std::numeric_limits<int64_t>::max(), 9223372036854775808.0, 1000, false, 7000000000000000000LL},
        NumberRead{"Text", R"("12")", 12, 12, 12.0, 12, true, 12},
        NumberRead{"NegativeText", R"("-5")", -5, -5, -5.0, 0, false, -5},
        NumberRead{"MinusZeroText", R"("-0")", 0, 0, -0.0, 0, true, 0},
        NumberRead{"FractionText", R"("7.9")", 7, 7, 7.9, 7, true, 7},
        NumberRead{"ExponentText", R"("1e3")", 1000, 1000, 1000.0, 1000, true, 1000},
        NumberRead{"HexText", R"("0x10")", 16, 16, 16.0, 16, true, 16},
        NumberRead{"SpaceBeforeText", R"(" 12")", 12, 12, 12.0, 12, true, 12},
        NumberRead{"SpaceAfterText", R"("12 ")", -7, -7, -7.5, -7, false, -9},
        NumberRead{"Word", R"("abc")", -7, -7, -7.5, -7, false, -9},
        NumberRead{"EmptyText", R"("")", -7, -7, -7.5, -7, false, -9},
        NumberRead{"PastInt64Text", R"("9223372036854775808")", std::numeric_limits<int>::max(),
                   std::numeric_limits<int64_t>::max(), 9223372036854775808.0, 1000, false, 7000000000000000000LL},
        NumberRead{"Flag", "true", 1, 1, 1.0, 1, false, 1},
        NumberRead{"Fraction", "2.5", 2, 2, 2.5, 2, true, 2},
        NumberRead{"Null", "null", -7, -7, -7.5, -7, false, -9}),
    [](const ::testing::TestParamInfo<NumberRead>& info) { return std::string(info.param.name); });

// Keys of every length up to a few words are found, and a key one byte off is not, wherever the
// byte is; an object read in turn with four others still answers for the members it lacks.
TEST(ReplyTreeIndex, KeysOfEveryLengthAreTold) {
    std::string body = "[{";
    for (int n = 1; n <= 40; ++n) body += (n > 1 ? ",\"" : "\"") + std::string(n, 'k') + "\":" + std::to_string(n);
    body += "},{\"a\":1},{\"a\":2},{\"a\":3},{\"a\":4},{\"a\":5}]";
    const auto response = preparedResponse(body);
    const ReplyTree::Offer offer(response.get());
    const ServerReply reply = ServerReply::parse(response->body());
    ASSERT_TRUE(reply.valid());
    const Json::Value& keys = reply.objectAt(0);
    for (int n = 1; n <= 40; ++n) {
        const std::string key(n, 'k');
        EXPECT_EQ(ServerReply::intOf(keys, key, -1), n) << key;
        for (int at = 0; at < n; ++at) {
            std::string off = key;
            off[at] = 'j';
            EXPECT_EQ(ServerReply::intOf(keys, off, -1), -1) << off;
        }
    }
    for (int round = 0; round < 3; ++round) {
        for (int e = 1; e <= 5; ++e) {
            EXPECT_EQ(ServerReply::intOf(reply.objectAt(e), "a", -1), e);
            EXPECT_EQ(ServerReply::intOf(reply.objectAt(e), "b", -1), -1);
        }
    }
}
