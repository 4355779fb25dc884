// Real HTTP in lockstep with the frames: a request goes to the server between frames, as the host
// loop exchanges what was sent, and however long the server takes, its reply's completion runs at
// the start of the frame after the one that sent the request.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "LockstepHttpTransport.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "testing/Harness.h"

namespace {

// Runs a real HTTP server on a thread of its own and drives the engine's shared client against it,
// to show that a reply is tied to a frame and not to the time the server took. send() gives the
// client a POST whose completion notes the frame and the reply in a Seen; the transport holds the
// request until exchangeWaiting(), and the harness's next step runs the completion. frame() does
// these two in that order, and the tests also take them apart to look in between.
class LockstepHttp : public ::testing::Test {
protected:
    void SetUp() override {
        server.Post("/slow.php", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the sleep and on the server's side, hence the atomic; the tests read
            // it to tell whether a request has arrived.
            ++heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            response.set_content("[{\"return\":1,\"echo\":\"" + request.body + "\"}]", "application/json");
        });
        // One exchange a connection, so that stopping never waits on an idle one.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::HttpClient::getInstance().setTransport(transport);
    }
    void TearDown() override {
        engine::HttpClient::getInstance().setTransport(nullptr);
        server.stop();
        // A test may have joined the thread already, and joining twice throws; a thread left
        // joinable would end the program when destroyed.
        if (thread.joinable()) thread.join();
    }

    // -1 means the completion has not run: 0 would not do, as it is a real frame number and also
    // the status of a refused connection.
    struct Seen {
        int frame = -1;
        long status = -1;
        bool succeeded = false;
        std::string body;
    };

    // `seen` is captured by reference, so it must outlive the frame that runs the completion.
    void send(const std::string& url, Seen& seen, bool immediate = false) {
        auto* request = new engine::HttpRequest();
        request->setMethod(engine::HttpMethod::POST);
        request->setUrl(url);
        request->setBody("a=1");
        request->setCompletion([this, &seen](engine::HttpClient*, engine::HttpResponse* response) {
            seen.frame = h.frames();
            seen.status = response->statusCode();
            seen.succeeded = response->succeeded();
            seen.body = response->body();
        });
        if (immediate) {
            engine::HttpClient::getInstance().sendImmediate(request);
        } else {
            engine::HttpClient::getInstance().send(request);
        }
        // Gives up the reference held since new; the request lasts until its completion by what
        // the client holds.
        request->release();
    }

    // One turn of the host loop: what the last frame sent is exchanged, then a frame runs.
    void frame() {
        // Exchanging after the step instead would leave the reply waiting for one frame more.
        transport->exchangeWaiting();
        h.step(1);
    }

    std::shared_ptr<LockstepHttpTransport> transport = std::make_shared<LockstepHttpTransport>();
    std::atomic<int> heard{0};
    engine::testkit::Harness h;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(LockstepHttp, TheCompletionRunsInTheNextFrameWhateverTheServerTook) {
    h.step(3);
    Seen queued, immediate;
    send("http://127.0.0.1:" + std::to_string(port) + "/slow.php", queued);
    send("http://127.0.0.1:" + std::to_string(port) + "/slow.php", immediate, true);
    EXPECT_EQ(queued.frame, -1) << "never inside the send";
    EXPECT_EQ(heard.load(), 0) << "nothing reaches the server before the loop exchanges it";
    frame();
    EXPECT_EQ(heard.load(), 2);
    EXPECT_EQ(queued.frame, 3) << "the frame counter reads 3 while the fourth frame runs";
    EXPECT_EQ(immediate.frame, 3);
    EXPECT_TRUE(queued.succeeded);
    EXPECT_EQ(queued.body, "[{\"return\":1,\"echo\":\"a=1\"}]");
    EXPECT_EQ(engine::HttpClient::getInstance().pendingRequests(), 0u);
}

TEST_F(LockstepHttp, ARequestSentInAFrameIsHeardAfterItAndAnsweredInTheNext) {
    Seen first, second;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/slow.php";
    // Sent from inside a frame, as screens send: the frame ends before the server hears it.
    engine::MainThreadQueue::instance().post([&] { send(url, first); });
    h.step(1);
    EXPECT_EQ(heard.load(), 0);
    transport->exchangeWaiting();
    EXPECT_EQ(heard.load(), 1);
    EXPECT_EQ(first.frame, -1) << "the completion waits for the frame";
    h.step(1);
    EXPECT_EQ(first.frame, 1);
    send(url, second);
    frame();
    EXPECT_EQ(second.frame, 2);
    EXPECT_EQ(heard.load(), 2);
}

TEST_F(LockstepHttp, ARefusedConnectionAndAMissingPageAreReportedInTheNextFrameToo) {
    Seen refused, missing;
    server.stop();
    // With the server stopped and its thread gone the port refuses; TearDown then finds the thread
    // no longer joinable.
    thread.join();
    send("http://127.0.0.1:" + std::to_string(port) + "/slow.php", refused);
    frame();
    EXPECT_EQ(refused.frame, 0);
    EXPECT_EQ(refused.status, 0) << "a transport failure has no status";
    EXPECT_FALSE(refused.succeeded);

    httplib::Server other;
    other.set_keep_alive_max_count(1);
    const int otherPort = other.bind_to_any_port("127.0.0.1");
    std::thread otherThread([&other] { other.listen_after_bind(); });
    while (!other.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // No handler is set for this path, so the server itself answers 404: a reply with a status,
    // yet no success.
    send("http://127.0.0.1:" + std::to_string(otherPort) + "/none.php", missing);
    frame();
    EXPECT_EQ(missing.frame, 1);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.succeeded);
    other.stop();
    otherThread.join();
}

}  // namespace
