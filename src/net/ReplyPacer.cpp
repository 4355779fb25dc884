#include "net/ReplyPacer.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>

#include "core/SaveData.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "net/ReloadCode.h"

namespace {

constexpr std::uint64_t kNoFrame = std::numeric_limits<std::uint64_t>::max();

struct Pace {
    bool pacing = false;
    // The frame in which a paced reply last ran.
    std::uint64_t lastFrame = kNoFrame;
    struct Held {
        engine::RefPtr<engine::HttpResponse> response;
        std::int64_t arrivedNanos = 0;
    };
    std::deque<Held> waiting;
    // The reply whose turn the pacer is running, and when it arrived.
    const engine::HttpResponse* running = nullptr;
    std::int64_t runningArrivedNanos = 0;
    bool turnPosted = false;
    // The frame in which a turn was put off because a paced reply had run.
    std::uint64_t deferredFrame = kNoFrame;
    // Changes at every drop, so that a turn posted before it does nothing.
    std::uint64_t generation = 0;
};

Pace& pace() {
    static Pace state;
    return state;
}

std::uint64_t currentFrame() { return engine::Director::getInstance()->getTotalFrames(); }

// Replies are paced while the screen's wait goes on normally.
bool waitGoesOn() { return SaveData().getreloadonoff() == RELOAD_NORMAL; }

}  // namespace

ReplyPacer::Scope::Scope() : m_previous(pace().pacing) { pace().pacing = true; }

ReplyPacer::Scope::~Scope() { pace().pacing = m_previous; }

bool ReplyPacer::pacing() { return pace().pacing; }

bool ReplyPacer::takeTurn(engine::HttpResponse* response) {
    Pace& state = pace();
    if (response == state.running) return true;
    if (!waitGoesOn()) {
        handOnWaiting();
        return true;
    }
    const std::uint64_t frame = currentFrame();
    if (state.waiting.empty() && state.lastFrame != frame) {
        state.lastFrame = frame;
        return true;
    }
    state.waiting.push_back(Pace::Held{engine::RefPtr<engine::HttpResponse>(response), engine::Clock::nowNanos()});
    postTurn();
    return false;
}

std::int64_t ReplyPacer::arrivalNanos() {
    const Pace& state = pace();
    return state.running != nullptr ? state.runningArrivedNanos : engine::Clock::nowNanos();
}

std::size_t ReplyPacer::waiting() { return pace().waiting.size(); }

void ReplyPacer::drop() {
    Pace& state = pace();
    state.waiting.clear();
    state.lastFrame = kNoFrame;
    state.running = nullptr;
    state.turnPosted = false;
    state.deferredFrame = kNoFrame;
    ++state.generation;
}

void ReplyPacer::postTurn() {
    Pace& state = pace();
    if (state.turnPosted) return;
    state.turnPosted = true;
    // Posted from a frame's queue, it runs at the start of the next frame, before the replies
    // that arrive in between.
    engine::MainThreadQueue::instance().post([generation = state.generation] {
        if (pace().generation == generation) nextTurn();
    });
}

void ReplyPacer::nextTurn() {
    Pace& state = pace();
    state.turnPosted = false;
    if (state.waiting.empty()) return;
    if (!waitGoesOn()) {
        handOnWaiting();
        return;
    }
    const std::uint64_t frame = currentFrame();
    // A paced reply ran in this frame already: the turn waits for the next frame, once. A queue
    // drained again within the frame (a test flushing what is left) runs it then.
    if (state.lastFrame == frame && state.deferredFrame != frame) {
        state.deferredFrame = frame;
        postTurn();
        return;
    }
    state.lastFrame = frame;
    runFirstWaiting();
    if (!state.waiting.empty()) postTurn();
}

void ReplyPacer::handOnWaiting() {
    while (!pace().waiting.empty()) runFirstWaiting();
}

void ReplyPacer::runFirstWaiting() {
    Pace& state = pace();
    Pace::Held held = std::move(state.waiting.front());
    state.waiting.pop_front();
    const engine::RefPtr<engine::HttpResponse> response = std::move(held.response);
    // A copy: the completion may replace the request's own while it runs.
    const engine::HttpRequest::Completion completion = response->request()->completion();
    const engine::HttpResponse* previous = std::exchange(state.running, response.get());
    const std::int64_t previousArrival = std::exchange(state.runningArrivedNanos, held.arrivedNanos);
    if (completion) completion(&engine::HttpClient::getInstance(), response.get());
    state.running = previous;
    state.runningArrivedNanos = previousArrival;
}
