// The explorer's transport: every reply handed to the game is counted, however soon it came, and
// the replies of chosen requests wait for their frame as on a slow network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/HttpExchange.h"
#include "explore/ExploreTransport.h"

namespace {

// Answers when the test says, on the caller's thread, as the host's lockstep transport does.
class HeldInner final : public engine::HttpTransport {
public:
    bool blocking() const override { return false; }
    void exchange(const engine::HttpExchange& request, const Reply& reply) override { waiting.emplace_back(request, reply); }
    void answerAll() {
        auto now = std::move(waiting);
        waiting.clear();
        for (auto& [request, reply] : now) reply(engine::HttpOutcome::reply(200, "[{\"return\":1}]"));
    }
    std::vector<std::pair<engine::HttpExchange, Reply>> waiting;
};

engine::HttpExchange requestTo(const std::string& url, const std::string& body = "a=1") {
    engine::HttpExchange request;
    request.method = engine::HttpMethod::POST;
    request.url = url;
    request.body = body;
    return request;
}

TEST(ExploreTransport, NamesThePageOfAnAddress) {
    const struct {
        const char* url;
        const char* page;
    } cases[] = {
        {"http://127.0.0.1:4100/gear2.php?category=3", "gear2"},
        {"https://game.example/a/b/rank.php", "rank"},
        {"http://127.0.0.1:4100/explore/record.php?user_index=7", "record"},
        {"http://127.0.0.1:4100/publisher/NameChk", "NameChk"},
        {"rank.php", "rank"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ExploreTransport::pageOf(c.url), c.page);
    }
}

TEST(ExploreTransport, CountsEveryReplyHandedOverAndKeepsTheLast) {
    auto inner = std::make_shared<HeldInner>();
    ExploreTransport transport(inner);
    EXPECT_EQ(ExploreTransport::current(), &transport);
    int replies = 0;
    const auto count = [&replies](engine::HttpOutcome) { ++replies; };
    transport.exchange(requestTo("http://h/buygold.php", "code=2"), count);
    transport.exchange(requestTo("http://h/gear2.php", "category=4"), count);
    transport.exchange(requestTo("http://h/rank.php"), count);
    EXPECT_EQ(transport.sent(), 3);
    EXPECT_EQ(transport.completions(), 0);
    // Two answered inside the frame that sent them: both count.
    auto third = std::move(inner->waiting.back());
    inner->waiting.pop_back();
    inner->answerAll();
    EXPECT_EQ(transport.completions(), 2);
    EXPECT_EQ(replies, 2);
    EXPECT_EQ(transport.lastCompleted().page, "gear2");
    EXPECT_EQ(transport.lastCompleted().form, "category=4");
    EXPECT_TRUE(transport.lastCompleted().answered);
    third.second(engine::HttpOutcome::failure("reset"));
    EXPECT_EQ(transport.completions(), 3);
    EXPECT_EQ(transport.lastCompleted().page, "rank");
    EXPECT_FALSE(transport.lastCompleted().answered) << "a failure answers nothing";
    transport.exchange(requestTo("http://h/buygold.php", "code=2"), count);
    inner->answerAll();
    EXPECT_EQ(transport.pagesAnswered(), (std::vector<std::string>{"buygold", "gear2", "rank"}));
}

TEST(ExploreTransport, HoldsTheChosenRepliesUntilTheirFrame) {
    auto inner = std::make_shared<HeldInner>();
    ExploreTransport transport(inner);
    std::vector<std::string> handed;
    std::vector<bool> held;
    transport.addCompletionListener([&](const ExploreTransport::Request& request, bool wasHeld) {
        handed.push_back(request.page);
        held.push_back(wasHeld);
    });
    const auto none = [](engine::HttpOutcome) {};
    transport.releaseDue(5);
    transport.exchange(requestTo("http://h/first.php"), none);
    const long before = transport.sent();
    transport.exchange(requestTo("http://h/second.php"), none);
    transport.exchange(requestTo("http://h/third.php"), none);
    transport.holdSentAfter(before, 30);
    EXPECT_TRUE(transport.holding());
    inner->answerAll();
    // The first passes at once; the two held wait for frame 30.
    EXPECT_EQ(handed, std::vector<std::string>{"first"});
    transport.releaseDue(29);
    EXPECT_EQ(transport.completions(), 1);
    transport.releaseDue(30);
    EXPECT_EQ(handed, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(transport.completions(), 3);
    EXPECT_FALSE(transport.holding());
}

TEST(ExploreTransport, AReplyComingAfterItsHoldEndedPassesAtOnce) {
    auto inner = std::make_shared<HeldInner>();
    ExploreTransport transport(inner);
    int replies = 0;
    transport.releaseDue(10);
    transport.exchange(requestTo("http://h/late.php"), [&replies](engine::HttpOutcome) { ++replies; });
    transport.holdSentAfter(0, 12);
    transport.releaseDue(12);
    EXPECT_TRUE(transport.holding());
    inner->answerAll();
    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(transport.holding());
}

// A failing while: every request sent in it fails without reaching the server, each as its kind
// does (a reset and a 500 at the next frame, a timeout its frames later); a request sent after it
// goes to the server again.
TEST(ExploreTransport, EverySendingOfAFailingWhileFailsAsItsKindDoes) {
    using Failure = ExploreTransport::Failure;
    const struct {
        Failure failure;
        long late;
        long handedAt;  // the frame its failure is handed over, sent at frame 10
        bool replied;
        long status;
    } cases[] = {
        {Failure::Reset, 0, 11, false, 0},
        {Failure::Timeout, 25, 35, false, 0},
        {Failure::ServerError, 0, 11, true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ExploreTransport::nameOf(c.failure));
        auto inner = std::make_shared<HeldInner>();
        ExploreTransport transport(inner);
        std::vector<engine::HttpOutcome> outcomes;
        const auto keep = [&outcomes](engine::HttpOutcome outcome) { outcomes.push_back(std::move(outcome)); };
        transport.releaseDue(10);
        transport.fail(ExploreTransport::Failing{c.failure, 40, c.late});
        transport.exchange(requestTo("http://h/diause.php", "code=3"), keep);
        EXPECT_TRUE(inner->waiting.empty()) << "the server never saw it";
        transport.releaseDue(c.handedAt - 1);
        EXPECT_TRUE(outcomes.empty());
        transport.releaseDue(c.handedAt);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].replied, c.replied);
        EXPECT_EQ(outcomes[0].statusCode, c.status);
        EXPECT_EQ(transport.failed(), 1);
        EXPECT_EQ(transport.completions(), 1);
        EXPECT_TRUE(transport.takeAnswered().empty()) << "a failure is no reply of the game's";
        EXPECT_FALSE(transport.lastCompleted().answered);
        // From frame 40 on the network is back.
        transport.releaseDue(40);
        transport.exchange(requestTo("http://h/diause.php", "code=3"), keep);
        ASSERT_EQ(inner->waiting.size(), 1u);
        inner->answerAll();
        EXPECT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(transport.failed(), 1);
        EXPECT_EQ(transport.takeAnswered(), std::vector<std::string>{"diause"});
    }
}

// An order armed for a while takes the first request to a page it names: a request to another
// page passes, that one fails with every sending after it until the order ends, or its reply is
// held for the order's frames; past its while it takes none.
TEST(ExploreTransport, AnArmedOrderTakesTheFirstRequestToAPageItNamesWithinItsWhile) {
    const auto spends = [](const std::string& page) { return page == "diause"; };
    const auto none = [](engine::HttpOutcome) {};
    {
        SCOPED_TRACE("failing from it");
        auto inner = std::make_shared<HeldInner>();
        ExploreTransport transport(inner);
        transport.releaseDue(10);
        transport.failFrom(spends, ExploreTransport::Failure::Reset, 0, 40);
        transport.exchange(requestTo("http://h/gear2.php"), none);
        EXPECT_EQ(inner->waiting.size(), 1u) << "another page passes";
        EXPECT_EQ(transport.failingFromFrame(), -1);
        transport.releaseDue(20);
        transport.exchange(requestTo("http://h/diause.php", "code=3"), none);
        transport.releaseDue(500);
        transport.exchange(requestTo("http://h/gear2.php"), none);
        EXPECT_EQ(inner->waiting.size(), 1u) << "it and every sending after it fail";
        EXPECT_EQ(transport.failed(), 2);
        EXPECT_EQ(transport.failingFromPage(), "diause");
        EXPECT_EQ(transport.failingFromFrame(), 20);
        transport.fail(ExploreTransport::Failing{});
        transport.exchange(requestTo("http://h/diause.php", "code=3"), none);
        EXPECT_EQ(inner->waiting.size(), 2u) << "ended, a sending reaches the server";
    }
    {
        SCOPED_TRACE("held");
        auto inner = std::make_shared<HeldInner>();
        ExploreTransport transport(inner);
        int replies = 0;
        const auto count = [&replies](engine::HttpOutcome) { ++replies; };
        transport.releaseDue(10);
        transport.holdFrom(spends, 30, 40);
        transport.exchange(requestTo("http://h/gear2.php"), count);
        transport.exchange(requestTo("http://h/diause.php", "code=3"), count);
        transport.exchange(requestTo("http://h/diause.php", "code=2"), count);
        inner->answerAll();
        EXPECT_EQ(replies, 2) << "only the first to the page is held";
        EXPECT_EQ(transport.heldFromFrame(), 10);
        transport.releaseDue(39);
        EXPECT_EQ(replies, 2);
        transport.releaseDue(40);
        EXPECT_EQ(replies, 3);
    }
    {
        SCOPED_TRACE("past its while");
        auto inner = std::make_shared<HeldInner>();
        ExploreTransport transport(inner);
        transport.releaseDue(10);
        transport.failFrom(spends, ExploreTransport::Failure::Reset, 0, 40);
        transport.holdFrom(spends, 30, 40);
        transport.releaseDue(40);
        transport.exchange(requestTo("http://h/diause.php", "code=3"), none);
        EXPECT_EQ(inner->waiting.size(), 1u);
        EXPECT_EQ(transport.failed(), 0);
        EXPECT_EQ(transport.failingFromFrame(), -1);
        EXPECT_EQ(transport.heldFromFrame(), -1);
    }
}

TEST(ExploreTransport, TellsEachSendingWithItsKeyAndWhetherItFailed) {
    auto inner = std::make_shared<HeldInner>();
    ExploreTransport transport(inner);
    std::vector<std::string> seen;
    transport.setSendingListener([&seen](const ExploreTransport::Request& request, bool failed) {
        seen.push_back(request.page + (request.read ? " read" : "") + " " + request.key + (failed ? " failed" : ""));
    });
    engine::HttpExchange keyed = requestTo("http://h/booknewtouch.php", "code=1");
    keyed.headers = {"Content-Type: application/x-www-form-urlencoded", "Idempotency-Key: 0123abcd"};
    engine::HttpExchange read = requestTo("http://h/booknewtouch.php?user_index=1", "");
    read.method = engine::HttpMethod::GET;
    const auto none = [](engine::HttpOutcome) {};
    transport.exchange(keyed, none);
    transport.exchange(read, none);
    transport.releaseDue(1);
    transport.fail(ExploreTransport::Failing{ExploreTransport::Failure::Reset, 10, 0});
    transport.exchange(keyed, none);
    EXPECT_EQ(seen, (std::vector<std::string>{"booknewtouch 0123abcd", "booknewtouch read ", "booknewtouch 0123abcd failed"}));
}

TEST(ExploreTransport, NamesEachFailureAsTheStepsWriteIt) {
    using Failure = ExploreTransport::Failure;
    for (const auto& [failure, name] : {std::pair{Failure::Reset, "reset"}, std::pair{Failure::Timeout, "timeout"},
                                        std::pair{Failure::ServerError, "500"}}) {
        EXPECT_STREQ(ExploreTransport::nameOf(failure), name);
        Failure read = Failure::Reset;
        ASSERT_TRUE(ExploreTransport::failureNamed(name, read));
        EXPECT_EQ(read, failure);
    }
    Failure read = Failure::Timeout;
    EXPECT_FALSE(ExploreTransport::failureNamed("drop", read));
}

}  // namespace
