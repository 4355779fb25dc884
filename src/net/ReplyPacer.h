#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {
class HttpResponse;
}  // namespace engine

// Replies of requests sent together that would all land in one frame (the title's full load:
// seven replies, each handler storing its part) are handled one a frame instead. A paced reply
// runs at once when no other paced reply ran in this frame and none waits; otherwise it waits,
// with its response held, and the waiting ones run at the start of the following frames, one a
// frame, in the order they arrived. What a handler reads of another's writes is therefore written
// as before, and a screen waiting for all of them sees the last one a few frames later. Once the
// screen's wait has failed or was given up (the runner sends again, or the screen offers a retry),
// what waits and what lands is handled at once, as it lands, so that a failure of before never
// meets the retry.
class ReplyPacer final {
public:
    // While it lives (around the sending of a runner's code), the requests sent are paced.
    class Scope final {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_previous;
    };

    static bool pacing();

    // Called by a paced request's completion before it handles the reply: true when it is the
    // reply's turn now. False when the reply must wait: the pacer holds the response and calls
    // the request's completion again when its turn comes.
    static bool takeTurn(engine::HttpResponse* response);

    // When the reply being handled arrived (Clock::nowNanos then): for a reply that waited for its
    // turn, the time it landed, so that the round trip timed with it does not take in the wait.
    static std::int64_t arrivalNanos();

    // Replies waiting for their turn.
    static std::size_t waiting();

    // Forgets the waiting replies unhandled, as a new process starts without them.
    static void drop();

private:
    static void nextTurn();
    static void postTurn();
    static void handOnWaiting();
    static void runFirstWaiting();
};
