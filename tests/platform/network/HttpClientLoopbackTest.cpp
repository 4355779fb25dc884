/*
 * Runs the shared HTTP client against a real server on the loopback interface and checks what
 * reaches the caller. Requests leave through send, which works them off one after the other, or
 * through sendImmediate, which runs them side by side. Either way the completion waits in the main
 * thread queue until the test pumps or drains it, and then copies the outcome into a record.
 * Server handlers run on other threads, so what they share with the test is guarded by a mutex or
 * is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/support/LoopbackServer.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "testing/LogCapture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// What one completion saw.
struct Seen {
    bool ran = false;
    bool onMainThread = false;
    bool replied = false;
    bool succeeded = false;
    // Starts at -1 so that a completion that has not run cannot be mistaken for an exchange
    // without a reply, which reports 0.
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    // Kept for comparing addresses; the record does not keep the request alive.
    HttpRequest* request = nullptr;
};

class HttpClientLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        auto& http = server.http();
        http.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(req);
            // The explicit length of 11 carries the zero byte in the middle; without it the string
            // would end after "reply".
            res.set_content(std::string("reply\0bytes", 11) + req.body, "application/octet-stream");
        });
        http.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(req);
            res.set_content("got", "text/plain");
        });
        http.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        http.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/target");
        });
        http.Get("/target", [this](const httplib::Request&, httplib::Response& res) {
            targetHits++;
            res.set_content("target", "text/plain");
        });
        // Answers after the number of milliseconds in the body.
        http.Post("/delay", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.body)));
            res.set_content("after " + req.body, "text/plain");
        });
        // Holds the request until the test lets go.
        auto hold = [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            // Counted before the wait, so a test can tell that a request has reached the server
            // and is stuck there.
            ++held;
            // Waiting gives up the mutex, which lets the test read held and set letGo. The
            // predicate also covers a letGo set before the wait began, and the 10 seconds bound
            // the wait if nobody lets go.
            released.wait_for(lock, 10s, [this] { return letGo; });
            res.set_content("late", "text/plain");
        };
        // A body of the length in the query, declared up front or sent in chunks of unknown total.
        http.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t length = std::stoul(req.get_param_value("bytes"));
            if (req.get_param_value("chunked") == "1") {
                // Called repeatedly, with sent kept inside the lambda between calls. Pieces are at
                // most 64 KiB, so 262144 bytes take four calls, and the fourth reaches the length
                // and calls done. A length of 0 writes nothing and is done at once. Returning
                // false after a failed write ends the reply when the client has hung up.
                res.set_chunked_content_provider("text/plain", [length, sent = std::size_t{0}](
                                                                   std::size_t, httplib::DataSink& sink) mutable {
                    const std::string piece(std::min<std::size_t>(64 * 1024, length - sent), 'x');
                    if (!piece.empty() && !sink.write(piece.data(), piece.size())) return false;
                    sent += piece.size();
                    if (sent >= length) sink.done();
                    return true;
                });
            } else {
                res.set_content(std::string(length, 'x'), "text/plain");
            }
        });
        http.Get("/hold", hold);
        http.Post("/hold", hold);
        server.start();
    }

    void TearDown() override {
        {
            // Set under the mutex, so a handler that has just checked letGo and is about to sleep
            // cannot miss the notification.
            std::lock_guard<std::mutex> lock(mutex);
            letGo = true;
        }
        released.notify_all();
        // The held handlers have been let go by now; otherwise stopping the server could wait for
        // them for up to 10 seconds. The client goes before the server, so its exchanges are over
        // when the server stops.
        client.shutdown();
        server.stop();
    }

    // A request whose completion fills the given record.
    RefPtr<HttpRequest> request(HttpMethod method, const std::string& url, Seen& seen) {
        RefPtr<HttpRequest> r(new HttpRequest());
        // A new request starts with one reference and the RefPtr adds its own. Dropping the first
        // leaves r as the only owner, so the request is freed once r and the client have let go.
        r->release();
        r->setMethod(method);
        r->setUrl(url);
        // Writes through a reference, so the record must stay in place until the completion has
        // run. The texts are copied because the test reads them after the response has been handed
        // back.
        r->setCompletion([&seen](HttpClient*, HttpResponse* response) {
            seen.ran = true;
            seen.onMainThread = MainThreadQueue::instance().isMainThread();
            seen.replied = response->replied();
            seen.succeeded = response->succeeded();
            seen.status = response->statusCode();
            seen.body = response->body();
            seen.error = response->errorText();
            seen.tag = response->request()->tag();
            seen.userData = response->request()->userData();
            seen.request = response->request();
        });
        return r;
    }

    // Has to pump the main thread queue while waiting, since the completion runs from there;
    // sleeping alone would end in the time limit and return false.
    bool waitFor(Seen& seen, std::chrono::milliseconds limit = 10s) {
        return loopback::pumpUntil([&] { return seen.ran; }, limit);
    }

    loopback::Server server;
    HttpClient& client = HttpClient::getInstance();
    std::mutex mutex;
    std::vector<httplib::Request> received;
    std::condition_variable released;
    bool letGo = false;
    int held = 0;
    // Raised on a server thread without taking the mutex, hence atomic.
    std::atomic<int> targetHits{0};
};

}  // namespace

TEST_F(HttpClientLoopback, PostBodyAndHeadersArriveExactlyAsSent) {
    // The explicit length takes in the zero byte in the middle and the literal's own closing zero,
    // 48 bytes in all. Measured as a C string, the body would end after the first 41.
    const std::string body("server_dist=1&user_index=7&name=%ED%95%9C\0\xff end", 48);
    Seen seen;
    int marker = 0;
    RefPtr<HttpRequest> r = request(HttpMethod::POST, server.url("/echo"), seen);
    r->setBody(body);
    r->setHeaders({"Authorization:7/token-abc", "X-Spaced: two  words"});
    r->setTag("login");
    r->setUserData(&marker);
    client.send(r.get());
    ASSERT_TRUE(waitFor(seen));

    ASSERT_EQ(received.size(), 1u);
    const httplib::Request& got = received[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/echo");
    EXPECT_TRUE(got.body == body) << "the body changed on the way";
    EXPECT_EQ(got.get_header_value("Content-Length"), std::to_string(body.size()));
    // The value arrives the same whether or not a space follows the colon, while the two spaces
    // inside the next one are kept.
    EXPECT_EQ(got.get_header_value("Authorization"), "7/token-abc");
    EXPECT_EQ(got.get_header_value("X-Spaced"), "two  words");
    // With an Expect header the client would ask the server's leave before sending the body, which
    // can cost an extra round trip.
    EXPECT_FALSE(got.has_header("Expect"));

    EXPECT_TRUE(seen.onMainThread);
    EXPECT_TRUE(seen.succeeded);
    EXPECT_EQ(seen.status, 200);
    EXPECT_TRUE(seen.body == std::string("reply\0bytes", 11) + body);
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(seen.tag, "login");
    EXPECT_EQ(seen.userData, &marker);
    EXPECT_EQ(seen.request, r.get());
}

TEST_F(HttpClientLoopback, GetSendsItsQueryAndNoBody) {
    Seen seen;
    RefPtr<HttpRequest> r = request(HttpMethod::GET, server.url("/echo?server_dist=2&user_index=9"), seen);
    // A body set on a GET is not sent: the server must see an empty one.
    r->setBody("ignored");
    client.send(r.get());
    ASSERT_TRUE(waitFor(seen));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].get_param_value("server_dist"), "2");
    EXPECT_EQ(received[0].get_param_value("user_index"), "9");
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(seen.body, "got");
}

// The sender drops its reference at once, as the game does; the client keeps the request
// alive until its completion has run.
TEST_F(HttpClientLoopback, TheClientKeepsAReleasedRequestUntilItsCompletion) {
    Seen seen;
    // Taken before the request exists, so the same count at the end shows that the request has
    // been freed.
    int64_t before = Ref::liveCount();
    auto* r = new HttpRequest();
    r->setMethod(HttpMethod::POST);
    r->setUrl(server.url("/echo"));
    r->setTag("kept");
    r->setCompletion([&seen](HttpClient*, HttpResponse* response) {
        seen.ran = true;
        seen.tag = response->request()->tag();
    });
    client.send(r);
    // Gives up the test's only reference, so r must not be used below. The client's own reference
    // is what lets the completion still read the tag.
    r->release();
    ASSERT_TRUE(waitFor(seen));
    EXPECT_EQ(seen.tag, "kept");
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(client.pendingRequests(), 0u);
}

TEST_F(HttpClientLoopback, CompletionsWaitForTheMainThreadQueue) {
    Seen seen, slow;
    client.send(request(HttpMethod::POST, server.url("/echo"), seen).get());
    // exchangesOut counts requests whose completion is not queued yet, pendingRequests those whose
    // completion has not run. One request thus goes from 1 out and 1 pending to 0 and 1 when its
    // reply is in, and to 0 and 0 after the drain.
    EXPECT_EQ(client.exchangesOut(), 1u);
    // The reply is in once its completion is queued; it runs only when the queue drains.
    auto end = std::chrono::steady_clock::now() + 10s;
    // Only looks at the queue's length; pumping here would run the completion that has to be seen
    // waiting.
    while (MainThreadQueue::instance().pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    // Leaves time for a completion that wrongly ran off the main thread to show itself.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(seen.ran);
    EXPECT_EQ(client.pendingRequests(), 1u);
    EXPECT_EQ(client.exchangesOut(), 0u) << "back from the server, only waiting for the queue";

    // A reply still on its way counts as out until its completion is queued.
    RefPtr<HttpRequest> delayed = request(HttpMethod::POST, server.url("/delay"), slow);
    // The reply takes 300 ms and the count is read after 100, so the exchange is still out at that
    // moment.
    delayed->setBody("300");
    client.send(delayed.get());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(client.exchangesOut(), 1u);
    end = std::chrono::steady_clock::now() + 10s;
    while (client.exchangesOut() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(MainThreadQueue::instance().pending(), 2u) << "both completions queued once none is out";
    EXPECT_EQ(client.pendingRequests(), 2u);
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(seen.ran);
    EXPECT_TRUE(slow.ran);
    EXPECT_EQ(client.pendingRequests(), 0u);
}

// Immediate sends run side by side: their completions come in the order the replies do.
TEST_F(HttpClientLoopback, ImmediateCompletionsRunInTheOrderRepliesArrive) {
    std::vector<std::string> order;
    bool allOnMain = true;
    // The longest delay is sent first, so replies arrive in the reverse order of sending, about
    // 300 ms apart.
    for (const char* delay : {"600", "300", "0"}) {
        RefPtr<HttpRequest> r(new HttpRequest());
        r->release();
        r->setMethod(HttpMethod::POST);
        r->setUrl(server.url("/delay"));
        r->setBody(delay);
        r->setCompletion([&](HttpClient*, HttpResponse* response) {
            allOnMain = allOnMain && MainThreadQueue::instance().isMainThread();
            order.push_back(response->body());
        });
        client.sendImmediate(r.get());
    }
    ASSERT_TRUE(loopback::pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"after 0", "after 300", "after 600"}));
    EXPECT_TRUE(allOnMain);
}

// Queued sends go one after the other on one worker: completions keep the order of sending.
TEST_F(HttpClientLoopback, QueuedRequestsCompleteInTheOrderSent) {
    std::vector<std::string> order;
    // The shortest delay is in the middle: if the requests ran side by side, "after 0" would
    // overtake "after 300".
    for (const char* delay : {"300", "0", "100"}) {
        RefPtr<HttpRequest> r(new HttpRequest());
        r->release();
        r->setMethod(HttpMethod::POST);
        r->setUrl(server.url("/delay"));
        r->setBody(delay);
        r->setCompletion(
            [&](HttpClient*, HttpResponse* response) { order.push_back(response->body()); });
        client.send(r.get());
    }
    ASSERT_TRUE(loopback::pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"after 300", "after 0", "after 100"}));
}

// Replies that arrived, whatever their status, report it; nothing else is fetched.
TEST_F(HttpClientLoopback, HttpStatusesOtherThanSuccessComeBackAsTheyAre) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"/status500", 500, "server trouble"}, Case{"/redirect", 302, ""}}) {
        SCOPED_TRACE(c.path);
        Seen seen;
        client.send(request(HttpMethod::GET, server.url(c.path), seen).get());
        ASSERT_TRUE(waitFor(seen));
        // replied says that an answer came, succeeded that its status was a good one. Both 500 and
        // 302 give the first without the second.
        EXPECT_TRUE(seen.replied);
        EXPECT_FALSE(seen.succeeded);
        EXPECT_EQ(seen.status, c.status);
        EXPECT_EQ(seen.body, c.body);
        EXPECT_EQ(seen.error, "HTTP " + std::to_string(c.status));
    }
    EXPECT_EQ(targetHits.load(), 0) << "a redirect was followed";
}

// Exchanges that end without a reply: a failure, no status, an error text.
TEST_F(HttpClientLoopback, TransportFailuresHaveNoStatus) {
    struct Case {
        const char* name;
        std::string url;
        std::vector<std::string> headers;
        long connectMs;
        long readMs;
    };
    // Each row fails in its own way: nobody listens on the port, the server stays silent past the
    // 300 ms read limit, the scheme is not HTTP, or a header value holds a line break that would
    // begin a second header. The timeouts are set on the shared client, and the last row leaves
    // them at the defaults.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(loopback::closedPort()) + "/echo", {},
         30000, 60000},
        {"timeout", server.url("/hold"), {}, 200, 300},
        {"not http", "file:///etc/hostname", {}, 30000, 60000},
        {"line break in a header", server.url("/echo"), {"X-A: 1\r\nX-Injected: 2"}, 30000, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.setConnectTimeoutMs(c.connectMs);
        client.setReadTimeoutMs(c.readMs);
        Seen seen;
        RefPtr<HttpRequest> r = request(HttpMethod::GET, c.url, seen);
        r->setHeaders(c.headers);
        auto start = std::chrono::steady_clock::now();
        client.sendImmediate(r.get());
        ASSERT_TRUE(waitFor(seen));
        // Well below the handler's 10-second hold and the default timeouts, so a request that
        // merely waited one of those out fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_FALSE(seen.replied);
        EXPECT_FALSE(seen.succeeded);
        EXPECT_EQ(seen.status, 0);
        EXPECT_EQ(seen.body, "");
        EXPECT_FALSE(seen.error.empty());
    }
    std::lock_guard<std::mutex> lock(mutex);
    // Only the /echo handlers fill this list, so an entry would mean that the request with the
    // broken header had been sent.
    EXPECT_TRUE(received.empty()) << "a refused request reached the server";
}

// A reply body past the limit is a failure, whether its length was declared or not; one at the
// limit is a reply.
TEST_F(HttpClientLoopback, BodiesPastTheLimitAreRefused) {
    constexpr std::size_t kLimit = 256 * 1024;
    client.setMaxBodyBytes(kLimit);
    struct Case {
        const char* name;
        std::size_t bytes;
        bool chunked;
        bool replied;
    };
    // A declared length can be refused from the headers alone. A chunked reply has no total, so
    // there the client has to count while it receives.
    for (const Case& c : {Case{"at the limit", kLimit, false, true}, Case{"one byte past", kLimit + 1, false, false},
                          Case{"chunked at the limit", kLimit, true, true},
                          Case{"chunked, eight times the limit", 8 * kLimit, true, false}}) {
        SCOPED_TRACE(c.name);
        Seen seen;
        const std::string url =
            server.url("/sized?bytes=" + std::to_string(c.bytes) + (c.chunked ? "&chunked=1" : ""));
        client.sendImmediate(request(HttpMethod::GET, url, seen).get());
        ASSERT_TRUE(waitFor(seen));
        EXPECT_EQ(seen.replied, c.replied);
        // A refused body is dropped whole: the part that had already arrived is not handed over.
        EXPECT_EQ(seen.body.size(), c.replied ? c.bytes : 0u);
        if (!c.replied) {
            // The number in the text is 256 * 1024 and has to change together with kLimit.
            EXPECT_EQ(seen.error, "the reply body is longer than 262144 bytes");
        }
    }
    // The client outlives this test, so a limit left at 256 KiB would also apply to tests that run
    // later in the process.
    client.setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
}

TEST_F(HttpClientLoopback, ShutdownEndsWhatIsUnderWayAndFailsTheQueue) {
    std::vector<Seen> seen(3);
    for (Seen& s : seen) client.send(request(HttpMethod::GET, server.url("/hold"), s).get());
    // Queued sends use one worker, so exactly one request is held at the server while the other
    // two still wait in the client. Shutdown thus meets both kinds.
    ASSERT_TRUE(loopback::pumpUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return held == 1;
    }));
    auto start = std::chrono::steady_clock::now();
    client.shutdown();
    // The handler may hold on for 10 seconds, so ending within 3 shows that shutdown breaks the
    // exchange off instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    MainThreadQueue::instance().drain();
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.ran);
        EXPECT_FALSE(s.replied);
        EXPECT_EQ(s.status, 0);
    }
    Seen after;
    // A send after shutdown still gets its completion, as a failure. There is one drain and no
    // waiting, so that completion must be queued by the time send returns.
    client.send(request(HttpMethod::GET, server.url("/echo"), after).get());
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(after.ran);
    EXPECT_FALSE(after.replied);
    EXPECT_EQ(client.pendingRequests(), 0u);
    EXPECT_EQ(client.exchangesOut(), 0u);
}

TEST_F(HttpClientLoopback, NothingIsLogged) {
    // Has to exist before the first send to catch what both exchanges log. The body and the header
    // carry a password and a token, and the second request adds a reply with an error status.
    engine::testkit::LogCapture log;
    Seen ok, failed;
    RefPtr<HttpRequest> r = request(HttpMethod::POST, server.url("/echo"), ok);
    r->setBody("password=secret");
    r->setHeaders({"Authorization:1/secret-token"});
    client.send(r.get());
    client.send(request(HttpMethod::GET, server.url("/status500"), failed).get());
    ASSERT_TRUE(loopback::pumpUntil([&] { return ok.ran && failed.ran; }));
    EXPECT_TRUE(log.lines().empty());
}
