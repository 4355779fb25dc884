/*
 * Checks the scripted HTTP transport through the real client: how rules are chosen, what is
 * recorded, and in which frame a reply arrives. A test adds rules, sends requests through the
 * fixture, and then calls frame(), which drains the main-thread queue where the completions run.
 * Each completion copies its response into a Result owned by the test, together with the number of
 * the drain it ran in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "testing/ScriptedHttpTransport.h"

using namespace engine;
using engine::testkit::ScriptedHttpTransport;
using engine::testkit::ScriptedReply;

namespace {

struct Result {
    // Stays -1 until the completion has run, so a reply that has not arrived differs from one in
    // the first drain.
    int drains = -1;  // the drain in which the completion ran
    bool replied = false;
    long status = -1;
    std::string body;
    std::string error;
};

class ScriptedHttp : public ::testing::Test {
protected:
    // The client is one shared instance, so each test gives it the new transport of its own
    // fixture, with no rules or recorded requests from the test before.
    void SetUp() override { client.setTransport(http); }

    void send(HttpMethod method, const std::string& url, const std::string& body, Result& out,
              std::vector<std::string> headers = {}, bool immediate = false) {
        RefPtr<HttpRequest> r(new HttpRequest());
        // Drops the reference from new; from here the RefPtr owns the request until send()
        // returns.
        r->release();
        r->setMethod(method);
        r->setUrl(url);
        r->setBody(body);
        r->setHeaders(std::move(headers));
        r->setTag("t:" + url);
        // The Result is captured by reference and filled in a later frame, so it must stay in
        // place until then.
        r->setCompletion([this, &out](HttpClient*, HttpResponse* response) {
            out.drains = drains;
            out.replied = response->replied();
            out.status = response->statusCode();
            out.body = response->body();
            out.error = response->errorText();
        });
        if (immediate)
            client.sendImmediate(r.get());
        else
            client.send(r.get());
    }

    // One frame's start.
    void frame() {
        // Counts before draining, so that completions see the number of the current frame,
        // starting at 1.
        ++drains;
        MainThreadQueue::instance().drain();
    }

    std::shared_ptr<ScriptedHttpTransport> http = std::make_shared<ScriptedHttpTransport>();
    HttpClient& client = HttpClient::getInstance();
    int drains = 0;
};

}  // namespace

TEST_F(ScriptedHttp, RulesMatchMethodUrlAndBodyInTheOrderAdded) {
    // The narrower rule is added first, because the first match wins. "user=1" gets this reply,
    // and "user=2" falls through to the next rule for the same address.
    http->onBody(HttpMethod::POST, "https://game.test/login.php", "user=1",
                 ScriptedReply::ok("for user 1"));
    http->on(HttpMethod::POST, "https://game.test/login.php", ScriptedReply::ok("anyone"));
    http->on(HttpMethod::GET, "https://game.test/quest2.php*", ScriptedReply::ok("quests"));
    // The last argument limits this rule to one use. The first POST gets 500, and the two after it
    // reach the next rule and get 200.
    http->on(HttpMethod::POST, "https://game.test/once.php", ScriptedReply::withStatus(500, "x"), 1);
    http->on(HttpMethod::POST, "https://game.test/once.php", ScriptedReply::ok("then ok"));

    struct Case {
        HttpMethod method;
        const char* url;
        const char* body;
        bool replied;
        long status;
        const char* reply;
    };
    const Case cases[] = {
        {HttpMethod::POST, "https://game.test/login.php", "user=1", true, 200, "for user 1"},
        {HttpMethod::POST, "https://game.test/login.php", "user=2", true, 200, "anyone"},
        {HttpMethod::GET, "https://game.test/login.php", "", false, 0, ""},
        {HttpMethod::GET, "https://game.test/quest2.php?server_dist=1", "", true, 200, "quests"},
        {HttpMethod::GET, "https://game.test/quest2", "", false, 0, ""},
        {HttpMethod::POST, "https://game.test/once.php", "", true, 500, "x"},
        {HttpMethod::POST, "https://game.test/once.php", "", true, 200, "then ok"},
        {HttpMethod::POST, "https://game.test/once.php", "", true, 200, "then ok"},
    };
    // Sized before sending because the completions hold references to the elements; growing the
    // vector later could move them.
    std::vector<Result> results(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        send(cases[i].method, cases[i].url, cases[i].body, results[i]);
    frame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url + std::string(" ") + cases[i].body);
        EXPECT_EQ(results[i].replied, cases[i].replied);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].body, cases[i].reply);
    }
    // The two are the GET to login.php, where the rules are for POST, and the GET to quest2, which
    // lacks the ".php" of the pattern.
    EXPECT_EQ(http->unmatched().size(), 2u);
}

TEST_F(ScriptedHttp, EveryRequestIsRecordedInOrderAsSent) {
    http->on(HttpMethod::POST, "https://a.test/*", ScriptedReply::ok(""));
    Result a, b, c;
    send(HttpMethod::POST, "https://a.test/1", "x=1", a, {"Authorization:1/tok"});
    // Goes through sendImmediate() and matches no rule, yet it is recorded in its place between
    // the other two, without the body it was given.
    send(HttpMethod::GET, "https://b.test/2", "not sent", b, {}, true);
    send(HttpMethod::POST, "https://a.test/3", "x=3", c);
    ASSERT_EQ(http->requests().size(), 3u);
    const auto& rq = http->requests();
    EXPECT_EQ(rq[0].url, "https://a.test/1");
    EXPECT_EQ(rq[0].body, "x=1");
    EXPECT_EQ(rq[0].headers, std::vector<std::string>{"Authorization:1/tok"});
    EXPECT_EQ(rq[0].tag, "t:https://a.test/1");
    EXPECT_EQ(rq[1].method, HttpMethod::GET);
    EXPECT_EQ(rq[1].body, "") << "a GET carries no body";
    EXPECT_EQ(rq[2].url, "https://a.test/3");
    EXPECT_EQ(http->requestsTo("https://a.test/*").size(), 2u);
    frame();
    // Without a matching rule or a reply set for that case, the request fails with this text.
    EXPECT_EQ(b.error, "no scripted reply");
}

TEST_F(ScriptedHttp, RepliesArriveAfterTheirDelayInFrames) {
    http->on(HttpMethod::GET, "https://t/0", ScriptedReply::ok("0"));
    http->on(HttpMethod::GET, "https://t/1", ScriptedReply::ok("1").after(1));
    http->on(HttpMethod::GET, "https://t/3", ScriptedReply::ok("3").after(3));
    http->on(HttpMethod::GET, "https://t/fail", ScriptedReply::failure("down").after(2));
    Result r0, r1, r3, rf;
    // Sent in a different order from the delays, so that arrival must follow the delay and not the
    // order of sending.
    send(HttpMethod::GET, "https://t/3", "", r3);
    send(HttpMethod::GET, "https://t/0", "", r0);
    send(HttpMethod::GET, "https://t/fail", "", rf);
    send(HttpMethod::GET, "https://t/1", "", r1);
    EXPECT_EQ(r0.drains, -1) << "nothing runs inside send()";
    for (int i = 0; i < 5; ++i) frame();
    // A delay of n frames ends in drain n + 1, because a reply without delay already waits for the
    // next drain. Delays 0, 1, 2 and 3 give drains 1, 2, 3 and 4.
    EXPECT_EQ(r0.drains, 1);
    EXPECT_EQ(r1.drains, 2);
    EXPECT_EQ(rf.drains, 3);
    EXPECT_EQ(r3.drains, 4);
    // A scripted failure still runs the completion, but with no reply, status 0 and its own error
    // text.
    EXPECT_FALSE(rf.replied);
    EXPECT_EQ(rf.status, 0);
    EXPECT_EQ(rf.error, "down");
    EXPECT_EQ(client.pendingRequests(), 0u);
}

TEST_F(ScriptedHttp, TheUnmatchedReplyCanBeSet) {
    http->setUnmatchedReply(ScriptedReply::withStatus(404, "none"));
    Result r;
    send(HttpMethod::POST, "https://nowhere/", "", r);
    frame();
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "none");
    // A request answered by the fallback still counts as unmatched.
    EXPECT_EQ(http->unmatched().size(), 1u);
}
