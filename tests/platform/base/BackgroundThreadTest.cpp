#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <pthread.h>

#include "engine/base/BackgroundThread.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpTransport.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/storage/SerialWorker.h"
#include "platform/support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// What a piece of work saw of the thread it ran on.
struct Seen {
    std::atomic<bool> ran{false};
    std::atomic<bool> background{false};
    std::atomic<bool> offCaller{false};
    char name[16] = {};
};

void note(Seen& seen, std::thread::id caller) {
    seen.background = isBackgroundThread();
    seen.offCaller = std::this_thread::get_id() != caller;
    pthread_getname_np(pthread_self(), seen.name, sizeof seen.name);
    seen.ran = true;
}

// Does the exchange on the client's thread that calls it, as the built-in transport does.
class NotingTransport final : public HttpTransport {
public:
    NotingTransport(Seen& seen, std::thread::id caller) : m_seen(seen), m_caller(caller) {}
    bool blocking() const override { return true; }
    void exchange(const HttpExchange&, const Reply& reply) override {
        note(m_seen, m_caller);
        reply(HttpOutcome::failure("not sent"));
    }

private:
    Seen& m_seen;
    std::thread::id m_caller;
};

void sendThrough(bool immediate, Seen& seen, std::thread::id caller) {
    HttpClient& client = HttpClient::getInstance();
    client.setTransport(std::make_shared<NotingTransport>(seen, caller));
    bool completed = false;
    RefPtr<HttpRequest> request(new HttpRequest());
    request->release();
    request->setMethod(HttpMethod::GET);
    request->setUrl("https://game.test/a");
    request->setCompletion([&completed](HttpClient*, HttpResponse*) { completed = true; });
    immediate ? client.sendImmediate(request.get()) : client.send(request.get());
    ASSERT_TRUE(loopback::pumpUntil([&] { return completed; }, 10s));
    client.shutdown();
    client.reset();
}

struct WorkerCase {
    const char* name;
    // What the system's thread lists call it.
    const char* threadName;
    // Runs `note` on the worker and returns once it has run.
    std::function<void(Seen&, std::thread::id)> runOnWorker;
};

std::function<void(Seen&, std::thread::id)> onSerialWorker(const char* name) {
    return [name](Seen& seen, std::thread::id caller) {
        SerialWorker worker(name);
        worker.post([&seen, caller] {
            note(seen, caller);
            return true;
        });
        EXPECT_TRUE(worker.wait());
    };
}

const WorkerCase kWorkers[] = {
    {"the settings writer's serial worker", "settings-write", onSerialWorker("settings-write")},
    {"a serial worker named at length", "a-worker-named-", onSerialWorker("a-worker-named-at-length")},
    {"the background loader", "loads-ahead",
     [](Seen& seen, std::thread::id caller) {
         BackgroundLoader::getInstance().post([&seen, caller] { note(seen, caller); });
         BackgroundLoader::getInstance().finishAll();
     }},
    {"the HTTP client's queue", "http-queue", [](Seen& seen, std::thread::id caller) { sendThrough(false, seen, caller); }},
    {"an immediate HTTP request", "http-immediate", [](Seen& seen, std::thread::id caller) { sendThrough(true, seen, caller); }},
};

}  // namespace

// Each worker runs its jobs in the batch class, so that waking it at a frame's end never
// preempts the frame thread, under a name of its own; the thread that posts keeps its own class.
TEST(BackgroundThread, WorkersRunInTheBatchClassAndTheCallerKeepsItsOwn) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const WorkerCase& c : kWorkers) {
        SCOPED_TRACE(c.name);
        Seen seen;
        c.runOnWorker(seen, caller);
        ASSERT_TRUE(seen.ran);
        EXPECT_TRUE(seen.offCaller);
        EXPECT_TRUE(seen.background);
        EXPECT_EQ(std::string(seen.name), c.threadName);
        EXPECT_FALSE(isBackgroundThread()) << "posting work leaves the frame thread as it was";
    }
    MainThreadQueue::instance().drain();
}
