#pragma once

// The game's process-wide state as one whole. The game state, the data tables and the publisher
// platform's client live as long as the process: nothing in the game ends them. end() does what the end of the process does
// to them, so that the next use of each builds it anew: a test that stands for a new run of
// the app calls it (tests/support/FreshProcess.cpp does, before and after every test).
//
// A new singleton or process-wide value of the game gets its end here.
class GameProcess final {
public:
    GameProcess() = delete;

    static void end();
};
