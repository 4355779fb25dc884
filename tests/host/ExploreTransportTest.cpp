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
    third.second(engine::HttpOutcome::failure("reset"));
    EXPECT_EQ(transport.completions(), 3);
    EXPECT_EQ(transport.lastCompleted().page, "rank");
    transport.exchange(requestTo("http://h/buygold.php", "code=2"), count);
    inner->answerAll();
    EXPECT_EQ(transport.pagesAnswered(), (std::vector<std::string>{"buygold", "gear2", "rank"}));
}

TEST(ExploreTransport, HoldsTheChosenRepliesUntilTheirFrame) {
    auto inner = std::make_shared<HeldInner>();
    ExploreTransport transport(inner);
    std::vector<std::string> handed;
    std::vector<bool> held;
    transport.setCompletionListener([&](const ExploreTransport::Request& request, bool wasHeld) {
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

}  // namespace
