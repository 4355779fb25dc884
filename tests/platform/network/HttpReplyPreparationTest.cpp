#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "engine/resources/BackgroundLoader.h"
#include "platform/support/LoopbackServer.h"
#include "testing/Harness.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedHttpTransport.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// What the test's preparer made: the body it saw and where it ran.
struct Made final : PreparedBody {
    std::string body;
    std::thread::id thread;
};

std::unique_ptr<PreparedBody> makeFrom(const std::string& body) {
    auto made = std::make_unique<Made>();
    made->body = body;
    made->thread = std::this_thread::get_id();
    return made;
}

// What one completion saw of the preparation.
struct Seen {
    bool ran = false;
    bool replied = false;
    std::string body;
    bool prepared = false;
    std::string preparedBody;
    bool preparedOffMain = false;
};

RefPtr<HttpRequest> preparedRequest(const std::string& url, Seen& seen,
                                    BodyPreparation::Preparer preparer = &makeFrom) {
    RefPtr<HttpRequest> r(new HttpRequest());
    r->release();
    r->setMethod(HttpMethod::GET);
    r->setUrl(url);
    r->setPreparer(std::move(preparer));
    const std::thread::id main = std::this_thread::get_id();
    r->setCompletion([&seen, main](HttpClient*, HttpResponse* response) {
        seen.ran = true;
        seen.replied = response->replied();
        seen.body = response->body();
        if (const auto* made = dynamic_cast<const Made*>(response->prepared())) {
            seen.prepared = true;
            seen.preparedBody = made->body;
            seen.preparedOffMain = made->thread != main;
        }
    });
    return r;
}

}  // namespace

// Over real HTTP the client's own thread prepares the body of a 2xx reply within the limit, and
// only that: other statuses, transport failures and bodies past the limit reach the completion
// with nothing prepared.
TEST(HttpReplyPreparation, TheClientThreadPreparesSuccessfulRepliesOnly) {
    loopback::Server server;
    server.http().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[1,2,3]", "application/json");
    });
    server.http().Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no page", "text/plain");
    });
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2048, 'x'), "text/plain");
    });
    server.start();
    HttpClient& client = HttpClient::getInstance();
    client.setMaxBodyBytes(1024);
    struct Case {
        const char* name;
        std::string url;
        bool replied;
        bool prepared;
        const char* body;
    };
    const Case cases[] = {
        {"a reply", server.url("/ok"), true, true, "[1,2,3]"},
        {"a reply without a body", server.url("/empty"), true, true, ""},
        {"a status outside 2xx", server.url("/missing"), true, false, "no page"},
        {"a body past the limit", server.url("/big"), false, false, ""},
        {"no reply", "http://127.0.0.1:" + std::to_string(loopback::closedPort()) + "/ok", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool immediate : {false, true}) {
            Seen seen;
            RefPtr<HttpRequest> r = preparedRequest(c.url, seen);
            immediate ? client.sendImmediate(r.get()) : client.send(r.get());
            ASSERT_TRUE(loopback::pumpUntil([&] { return seen.ran; }, 10s));
            EXPECT_EQ(seen.replied, c.replied);
            EXPECT_EQ(seen.body, c.body) << "the completion gets the body back whole";
            EXPECT_EQ(seen.prepared, c.prepared);
            if (c.prepared) {
                EXPECT_EQ(seen.preparedBody, c.body);
                EXPECT_TRUE(seen.preparedOffMain);
            }
        }
    }
    client.setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
    client.shutdown();
    client.reset();
}

class ScriptedPreparation : public ::testing::Test {
protected:
    void SetUp() override { HttpClient::getInstance().setTransport(http); }
    void TearDown() override {
        // Whatever a case held back on the loader goes on, so that nothing outlives the case.
        release();
        BackgroundLoader::getInstance().finishAll();
        MainThreadQueue::instance().drain();
        HttpClient::getInstance().reset();
    }

    // Keeps the background loader busy until release(): the jobs posted meanwhile wait.
    void holdTheLoader() {
        BackgroundLoader::getInstance().post([this] {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return released; });
        });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        wake.notify_all();
    }

    std::shared_ptr<testkit::ScriptedHttpTransport> http = std::make_shared<testkit::ScriptedHttpTransport>();
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

// A transport that replies on the main thread (the harness's, the host's) has the background
// loader prepare the body; the harness finishes the loader between frames, so the completion in
// the next frame always finds it prepared.
TEST_F(ScriptedPreparation, TheLoaderPreparesBeforeTheNextFrame) {
    testkit::Harness harness;
    http->on(HttpMethod::GET, "https://game.test/a", testkit::ScriptedReply::ok("[\"a\"]"));
    http->on(HttpMethod::GET, "https://game.test/b", testkit::ScriptedReply::ok("[\"b\"]").after(2));
    Seen a, b;
    HttpClient::getInstance().send(preparedRequest("https://game.test/a", a).get());
    HttpClient::getInstance().send(preparedRequest("https://game.test/b", b).get());
    harness.step();
    EXPECT_TRUE(a.ran);
    EXPECT_FALSE(b.ran);
    harness.step(2);
    for (const Seen* seen : {&a, &b}) {
        EXPECT_TRUE(seen->ran);
        EXPECT_TRUE(seen->prepared);
        EXPECT_TRUE(seen->preparedOffMain);
        EXPECT_EQ(seen->preparedBody, seen->body);
    }
    EXPECT_EQ(a.body, "[\"a\"]");
    EXPECT_EQ(b.body, "[\"b\"]");
}

// A completion that comes before the loader got to its body takes the body back unprepared, and
// the loader then leaves it alone; one that comes while the body is being prepared waits for it.
TEST_F(ScriptedPreparation, ACompletionNeverRunsBesideItsPreparation) {
    http->on(HttpMethod::GET, "https://game.test/a", testkit::ScriptedReply::ok("[\"a\"]"));
    std::atomic<int> runs{0};
    holdTheLoader();
    Seen early;
    HttpClient::getInstance().send(preparedRequest("https://game.test/a", early, [&runs](const std::string& body) {
                                       ++runs;
                                       return makeFrom(body);
                                   }).get());
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(early.ran);
    EXPECT_FALSE(early.prepared);
    EXPECT_EQ(early.body, "[\"a\"]");
    release();
    BackgroundLoader::getInstance().finishAll();
    EXPECT_EQ(runs.load(), 0) << "a body taken back is not prepared afterwards";

    std::atomic<bool> started{false};
    std::atomic<bool> finish{false};
    Seen waiting;
    HttpClient::getInstance().send(
        preparedRequest("https://game.test/a", waiting, [&started, &finish](const std::string& body) {
            started = true;
            while (!finish) std::this_thread::sleep_for(1ms);
            return makeFrom(body);
        }).get());
    // Waits without draining the main-thread queue, which would run the completion.
    for (int i = 0; i < 10000 && !started; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(started);
    std::thread letGo([&finish] {
        std::this_thread::sleep_for(20ms);
        finish = true;
    });
    MainThreadQueue::instance().drain();
    letGo.join();
    EXPECT_TRUE(waiting.ran);
    EXPECT_TRUE(waiting.prepared);
    EXPECT_EQ(waiting.preparedBody, "[\"a\"]");
}

// A preparer that throws leaves the reply unprepared, with a log line; the completion still runs
// with the whole body.
TEST_F(ScriptedPreparation, APreparerThatThrowsPreparesNothing) {
    testkit::Harness harness;
    testkit::LogCapture log;
    http->on(HttpMethod::GET, "https://game.test/a", testkit::ScriptedReply::ok("[\"a\"]"));
    Seen seen;
    HttpClient::getInstance().send(
        preparedRequest("https://game.test/a", seen, [](const std::string&) -> std::unique_ptr<PreparedBody> {
            throw std::runtime_error("out of memory");
        }).get());
    harness.step();
    EXPECT_TRUE(seen.ran);
    EXPECT_FALSE(seen.prepared);
    EXPECT_EQ(seen.body, "[\"a\"]");
    EXPECT_TRUE(log.contains("HttpClient: preparing a reply failed (out of memory); its completion does the work"));
}
