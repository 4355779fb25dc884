// The server refusing as the explorer plays it: armed at a step, the first request to a spending
// or grant page within the while is answered in the server's place with a verdict its page
// answers, at the position and under the key the game reads it from, and never reaches the
// server; the refused request's re-sends are told by its key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "explore/RefusalVerdicts.h"
#include "explore/RequestUpsets.h"
#include "engine/network/HttpExchange.h"

namespace {

engine::HttpExchange exchangeWith(const std::string& key) {
    engine::HttpExchange exchange;
    exchange.headers.push_back("Idempotency-Key: " + key);
    return exchange;
}

ExploreTransport::Request request(const std::string& page) { return ExploreTransport::Request{page, "code=1", {}, false}; }

RequestUpsets::Armed verdict(std::uint32_t pick) { return RequestUpsets::Armed{RequestUpsets::Kind::Verdict, pick, 240}; }

TEST(RequestUpsets, RefusesTheFirstSpendingRequestOfTheWhileInTheServersPlace) {
    RequestUpsets upsets{ServerControl(0)};
    upsets.arm(verdict(1), 100);
    // A page whose reply carries no verdict goes on to the server.
    EXPECT_FALSE(upsets.onRequest(request("gear2"), exchangeWith("a1"), 101));
    EXPECT_FALSE(upsets.takeEvent());
    const std::optional<engine::HttpOutcome> refused = upsets.onRequest(request("gacha2"), exchangeWith("b2"), 102);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->replied);
    EXPECT_EQ(refused->statusCode, 200);
    EXPECT_EQ(refused->body, "[{\"return\":10000}]");
    const std::optional<RequestUpsets::Event> event = upsets.takeEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->page, "gacha2");
    EXPECT_EQ(event->what, "10000");
    EXPECT_EQ(event->key, "b2");
    EXPECT_EQ(event->frame, 102);
    EXPECT_FALSE(event->applied);
    EXPECT_FALSE(upsets.takeEvent()) << "an event is taken once";
    // One refusal an arming; the refused request sent again is told by its key.
    EXPECT_FALSE(upsets.onRequest(request("gacha2"), exchangeWith("c3"), 103));
    EXPECT_FALSE(upsets.onRequest(request("gacha2"), exchangeWith("b2"), 160));
    EXPECT_EQ(upsets.resendsOfLast(), 1);
    EXPECT_EQ(upsets.refusedInPlace(), 1);
}

// The refused request's re-sends are told by its key even where the explorer failed them before
// they reached the upsets; the pages sent under other keys are noted beside.
TEST(RequestUpsets, ResendsFailedOnTheirWayAreResendsAndOtherKeysAreSentAnew) {
    RequestUpsets upsets{ServerControl(0)};
    upsets.arm(verdict(0), 100);
    ASSERT_TRUE(upsets.onRequest(request("gacha2"), exchangeWith("b2"), 102));
    ExploreTransport::Request again = request("gacha2");
    again.key = "b2";
    upsets.noteFailedSending(again);
    upsets.noteFailedSending(again);
    ExploreTransport::Request load = request("userallvalue9");
    load.key = "d4";
    upsets.noteFailedSending(load);
    EXPECT_FALSE(upsets.onRequest(request("gear2"), exchangeWith("e5"), 104));
    EXPECT_EQ(upsets.resendsOfLast(), 2);
    EXPECT_EQ(upsets.sentAnewSinceLast(), (std::set<std::string>{"gear2", "userallvalue9"}));
}

TEST(RequestUpsets, AnArmingPastItsWhileRefusesNothing) {
    RequestUpsets upsets{ServerControl(0)};
    upsets.arm(verdict(0), 100);
    EXPECT_FALSE(upsets.onRequest(request("gacha2"), exchangeWith("a1"), 341));
    EXPECT_FALSE(upsets.armed());
    // A lost reply needs the server's controls: without them the request goes on untouched.
    upsets.arm(RequestUpsets::Armed{RequestUpsets::Kind::Lost, 0, 240}, 400);
    EXPECT_FALSE(upsets.onRequest(request("gacha2"), exchangeWith("b2"), 401));
    EXPECT_FALSE(upsets.takeEvent());
}

TEST(RequestUpsets, HeldPagesAreNeverRefused) {
    RequestUpsets upsets{ServerControl(0)};
    upsets.holdPages(",clock,gacha2,");
    upsets.arm(verdict(0), 100);
    EXPECT_FALSE(upsets.onRequest(request("gacha2"), exchangeWith("a1"), 101));
    EXPECT_TRUE(upsets.onRequest(request("ticketcheck3"), exchangeWith("b2"), 102));
}

// Each verdict stands where its page's reply carries it, nothing else beside it; the pick names
// one of the page's refusals.
TEST(RefusalVerdicts, AVerdictStandsWhereItsPageReadsIt) {
    const struct {
        const char* page;
        std::uint32_t pick;
        const char* body;
    } cases[] = {
        {"gacha2", 0, "[{\"return\":10000}]"},
        {"enhance3", 0, "[{},{},{\"returnvalue\":100}]"},
        {"enhance3", 1, "[{},{},{\"returnvalue\":10000}]"},
        {"cristalsegong2", 4, "[{\"return\":2}]"},
        {"ganghwaplus3", 7, "[{\"returnvalue\":100}]"},
        {"wroldguildstart", 1, "[{\"return\":11000}]"},
        {"guildmake", 0, "[{},{\"return\":5}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.pick));
        RequestUpsets upsets{ServerControl(0)};
        upsets.arm(verdict(c.pick), 0);
        const std::optional<engine::HttpOutcome> refused = upsets.onRequest(request(c.page), exchangeWith("k"), 1);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->body, c.body);
    }
    EXPECT_EQ(RefusalVerdicts::of("gear2"), nullptr);
}

TEST(RequestUpsets, ItsCommentReadsBackAsTheArming) {
    for (const RequestUpsets::Kind kind : {RequestUpsets::Kind::Verdict, RequestUpsets::Kind::Lost, RequestUpsets::Kind::Spoiled}) {
        const RequestUpsets::Armed armed{kind, 763, 240};
        const std::string comment = RequestUpsets::comment(armed);
        SCOPED_TRACE(comment);
        ASSERT_EQ(comment.rfind(RequestUpsets::kComment, 0), 0u);
        RequestUpsets::Armed read;
        ASSERT_TRUE(RequestUpsets::parse(comment.substr(std::string(RequestUpsets::kComment).size()), read));
        EXPECT_EQ(read.kind, kind);
        EXPECT_EQ(read.pick, 763u);
        EXPECT_EQ(read.frames, 240);
    }
    RequestUpsets::Armed read;
    for (const char* bad : {"", "verdict", "late 1 for 240 frames", "lost 1 for 0 frames", "lost x for 240 frames"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RequestUpsets::parse(bad, read));
    }
}

}  // namespace
