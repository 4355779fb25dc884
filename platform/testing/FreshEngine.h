#pragma once

namespace engine::testkit {

// Brings every engine singleton back to what a new process starts with, so that one test (or
// one run) cannot leave state to the next: the director and its scene stack, what the
// main-thread queue holds (run, not dropped, so completions see the state they were sent
// from), the HTTP client and its transport, the file utilities, the texture, sprite-frame and
// animation caches, the host bridge and the natives, the community SDK's listeners, audio, the
// deployment settings, the pinned clock, the on-screen keyboard, the application's device state
// and the message boxes shown. The settings store is closed and holds nothing; whoever needs it
// opens it again.
//
// A new singleton of the platform layer gets its reset here.
class FreshEngine final {
public:
    FreshEngine() = delete;

    // Everything up to the state of the game's own singletons: call `dropGame` (when given)
    // after the queue has run and before the engine's resets, so the game's state goes while
    // the engine it was built on still stands.
    static void reset(void (*dropGame)() = nullptr);
};

}  // namespace engine::testkit
