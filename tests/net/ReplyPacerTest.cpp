// Replies of requests sent under the pacer are handled one a frame, in the order they arrived;
// the others as they come; and a new process finds none of them waiting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/ReplyPacer.h"
#include "net/ServerCall.h"
#include "net/ServerWait.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

namespace {

using engine::testkit::ScriptedReply;

struct Sent {
    const char* name;
    bool paced;
    // Frames after the first at which its reply lands.
    int delay = 0;
    // A reply with another status fails the screen's wait, as every handler does.
    long status = 200;
};

struct PaceCase {
    const char* name;
    std::vector<Sent> sent;
    // "frame:name" for each handled reply, in the order handled; frame 1 is the first stepped.
    const char* handled;
};

class ReplyPacing : public NetTestFixture, public ::testing::WithParamInterface<PaceCase> {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        ServerWait::start(1, 7);
    }
    void TearDown() override {
        NetTestFixture::TearDown();
        engine::HttpClient::getInstance().reset();
    }

    static std::string url(const char* name) { return std::string("https://game.test/") + name + ".php"; }

    void send(const Sent& s) {
        ScriptedReply reply = ScriptedReply::withStatus(s.status, "[{}]");
        http->on(engine::HttpMethod::GET, url(s.name), reply.after(s.delay), 1);
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::GET);
        request->setUrl(url(s.name));
        const std::string name = s.name;
        const auto handle = [this, name](engine::HttpResponse* response) {
            const auto frame = engine::Director::getInstance()->getTotalFrames() - startFrame + 1;
            handled += (handled.empty() ? "" : " ") + std::to_string(frame) + ":" + name;
            if (response->succeeded()) {
                ServerWait::countReply();
            } else {
                ServerWait::failReply();
            }
        };
        if (s.paced) {
            const ReplyPacer::Scope paced;
            ServerCall::send(request, handle);
        } else {
            ServerCall::send(request, handle);
        }
        request->release();
    }

    engine::testkit::Harness harness;
    std::uint64_t startFrame = 0;
    std::string handled;
};

}  // namespace

TEST_P(ReplyPacing, HandlesPacedRepliesOneAFrameInTheOrderTheyLanded) {
    startFrame = engine::Director::getInstance()->getTotalFrames();
    for (const Sent& s : GetParam().sent) send(s);
    EXPECT_FALSE(ReplyPacer::pacing()) << "the scope ends with the sending";
    harness.step(8);
    EXPECT_EQ(handled, GetParam().handled);
    EXPECT_EQ(ReplyPacer::waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, ReplyPacing,
    ::testing::Values(
        PaceCase{"three_landing_together", {{"a", true}, {"b", true}, {"c", true}}, "1:a 2:b 3:c"},
        // A reply sent outside the pacer is not held behind the waiting ones.
        PaceCase{"an_unpaced_reply_runs_as_it_lands", {{"a", true}, {"b", true}, {"c", false}, {"d", true}},
                 "1:a 1:c 2:b 3:d"},
        // d lands on frame 2, while c still waits: it goes behind c.
        PaceCase{"a_later_reply_waits_behind_the_waiting", {{"a", true}, {"b", true}, {"c", true}, {"d", true, 1}},
                 "1:a 2:b 3:c 4:d"},
        // Replies landing a frame apart or more lose no frame.
        PaceCase{"spaced_replies_run_as_they_land", {{"a", true}, {"b", true, 2}, {"c", true, 3}}, "1:a 3:b 4:c"},
        // A failure ends the pacing: what waits is handled on the next turn, what lands after as
        // it lands.
        PaceCase{"a_failed_wait_hands_on_what_waits",
                 {{"a", true}, {"b", true, 0, 500}, {"c", true}, {"d", true}, {"e", true, 3}}, "1:a 2:b 3:c 3:d 4:e"},
        PaceCase{"a_first_failure_leaves_nothing_waiting", {{"a", true, 0, 500}, {"b", true}, {"c", true}},
                 "1:a 1:b 1:c"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The pacer's own course, the screen's wait left normal.
class ReplyPacerFlow : public NetTestFixture {
protected:
    void TearDown() override {
        NetTestFixture::TearDown();
        engine::HttpClient::getInstance().reset();
    }
    engine::testkit::Harness harness;
};

}  // namespace

// What waits is not lost to a queue drained again and again within one frame (a test flushing
// late completions): each drain hands on, and the flush ends with every reply handled.
TEST_F(ReplyPacerFlow, AQueueDrainedWithinAFrameRunsWhatWaits) {
    http->on(engine::HttpMethod::GET, "https://game.test/*", ScriptedReply::ok("[{}]"));
    std::string handled;
    {
        const ReplyPacer::Scope paced;
        for (const char* name : {"a", "b", "c"}) {
            auto* request = new engine::HttpRequest();
            request->setMethod(engine::HttpMethod::GET);
            request->setUrl(std::string("https://game.test/") + name + ".php");
            ServerCall::send(request, [&handled, name](engine::HttpResponse*) { handled += name; });
            request->release();
        }
    }
    harness.step(1);
    EXPECT_EQ(handled, "a");
    int drains = 0;
    while (engine::MainThreadQueue::instance().drain() > 0 && drains < 100) ++drains;
    EXPECT_LT(drains, 100) << "the flush ends";
    EXPECT_EQ(handled, "abc");
    EXPECT_EQ(ReplyPacer::waiting(), 0u);
}

// The round trip the reply logger times ends when the reply landed, not when its turn came.
TEST_F(ReplyPacerFlow, AHeldReplyIsTimedToItsLanding) {
    http->on(engine::HttpMethod::GET, "https://game.test/*", ScriptedReply::ok("[{}]"));
    constexpr std::int64_t kLanded = 5'000'000'000;
    constexpr std::int64_t kNextFrame = kLanded + 16'949'153;
    engine::Clock::setMonotonicOverride(kLanded);
    std::vector<std::int64_t> arrivals;
    {
        const ReplyPacer::Scope paced;
        for (const char* name : {"a", "b"}) {
            auto* request = new engine::HttpRequest();
            request->setMethod(engine::HttpMethod::GET);
            request->setUrl(std::string("https://game.test/") + name + ".php");
            ServerCall::send(request, [&arrivals](engine::HttpResponse*) { arrivals.push_back(ReplyPacer::arrivalNanos()); });
            request->release();
        }
    }
    harness.step(1);
    engine::Clock::setMonotonicOverride(kNextFrame);
    harness.step(1);
    EXPECT_EQ(arrivals, (std::vector<std::int64_t>{kLanded, kLanded}));
    EXPECT_EQ(ReplyPacer::arrivalNanos(), kNextFrame) << "outside a held turn: now";
    engine::Clock::setMonotonicOverride(std::nullopt);
}

// A new process starts without the replies that waited in the last one (GameProcess::end).
TEST_F(ReplyPacerFlow, DroppedRepliesAreNeverHandled) {
    http->on(engine::HttpMethod::GET, "https://game.test/*", ScriptedReply::ok("[{}]"));
    int handled = 0;
    {
        const ReplyPacer::Scope paced;
        for (int i = 0; i < 3; ++i) {
            auto* request = new engine::HttpRequest();
            request->setMethod(engine::HttpMethod::GET);
            request->setUrl("https://game.test/r" + std::to_string(i) + ".php");
            ServerCall::send(request, [&handled](engine::HttpResponse*) { ++handled; });
            request->release();
        }
    }
    harness.step(1);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(ReplyPacer::waiting(), 2u);
    ReplyPacer::drop();
    EXPECT_EQ(ReplyPacer::waiting(), 0u);
    harness.step(3);
    EXPECT_EQ(handled, 1);

    // The next paced reply is handled at once, not behind anything of before.
    {
        const ReplyPacer::Scope paced;
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::GET);
        request->setUrl("https://game.test/after.php");
        ServerCall::send(request, [&handled](engine::HttpResponse*) { handled += 10; });
        request->release();
    }
    harness.step(1);
    EXPECT_EQ(handled, 11);
}
