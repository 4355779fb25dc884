// Replies parsed before their completion runs: the tree taken must be the one the completion's
// own parse would give, and only the reply's own body takes it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

// A response as the HTTP client hands it over, with the body prepared on another thread.
engine::RefPtr<engine::HttpResponse> preparedResponse(const std::string& body) {
    std::unique_ptr<engine::PreparedBody> tree;
    std::thread([&] { tree = ReplyTree::prepare(body); }).join();
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(200, body), std::move(tree)));
    response->release();
    return response;
}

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
    for (int i = 0; big.size() < ServerReply::kFreedAsideBytes; ++i) {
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
