#pragma once

#include <optional>
#include <string>

#include "ExploreInvariants.h"
#include "RestartState.h"

namespace engine {
class Director;
}

// The game closed and started again (RestartState): once the next start's full load is through
// (the town has stood a while, its start-up requests answered), the device holds what the
// server holds (gold, diamonds, tickets, level, the stages), every kept result is delivered, the
// tutorial stands where it stood, and a start after a process whose every request reached the
// server as sent grants nothing again (the server's gold and diamonds are what they were).
class RestartWatch final {
public:
    using Breach = ExploreInvariants::Breach;
    static constexpr const char* kEqual = "after a restart's full load the device holds what the server holds";
    static constexpr const char* kKept = "after a restart's full load every kept result is delivered";
    static constexpr const char* kTwice = "a restart grants nothing twice";
    static constexpr const char* kTutorial = "after a restart the tutorial resumes where it was";

    // The town's start-up: its first requests, the kept results sent again, the checks 15 s on.
    static constexpr long kLoadFrames = 1300;

    void resumed(const RestartState& state) {
        m_state = state;
        m_townSince = -1;
        m_townReached = false;
        m_done = false;
    }
    // Whether a restart's full load is still to be looked at.
    bool pending() const { return m_state.has_value() && !m_done; }
    // Whether the start after a restart has not yet come to the town (its title, its full load).
    bool loading() const { return m_state.has_value() && !m_townReached; }
    std::optional<Breach> afterFrame(engine::Director& director, long frame, bool settled);
    long checks() const { return m_checks; }

private:
    std::optional<Breach> check();

    std::optional<RestartState> m_state;
    long m_townSince = -1;
    bool m_townReached = false;
    bool m_done = false;
    long m_checks = 0;
};
