#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ExploreTransport.h"
#include "InputScript.h"

namespace engine {
class Director;
}  // namespace engine

// The order of events a spending request seldom meets by chance, played on purpose: a tap armed
// so that the first request it sends that spends, grants or reports (of the pages the arming
// names) fails with every sending after it until the runner gives up and the reload popup asks; then the player leaves it one
// way (the back key, the screen's Cancel or its own close button under the popup, the back key
// twice so that the screen's parent goes, or a wait), and at the next step retries through the
// popup or lets a while pass, the sendings no longer failing.
class HardOrder final {
public:
    enum class Phase { Idle, Armed, Failing, Left };
    enum class Leave { BackKey, Cancel, Close, ParentGoing, Wait };
    // What the player does for a step of it: the first line now, the others after it.
    struct Move {
        std::string heading;
        std::vector<ScriptLine> lines;
        bool endsFailing = false;  // the sendings fail no more from the first line on
        long waitFrames = 0;       // the frames a wait lets pass before the next step
    };

    // The frames after an armed tap within which its spending request must be sent, and the
    // frames the sendings fail at most with no reload popup coming.
    static constexpr long kArmedFrames = 120;
    static constexpr long kLongestFailing = 1500;
    static constexpr long kWaitFrames = 30;

    Phase phase() const { return m_phase; }
    bool idle() const { return m_phase == Phase::Idle; }
    // Arms the transport before a tap (or a wait in a fight, whose end reports), from the host's
    // frame `frame` on for `armed` frames.
    void arm(ExploreTransport& transport, long frame, long armed, std::function<bool(const std::string&)> which,
             ExploreTransport::Failure failure, long late);
    // The move of this step, if the order has one: `leave` and `retry` are the player's picks (0
    // to 99) for the way to leave the popup and whether to retry.
    std::optional<Move> step(engine::Director& director, const ExploreTransport& transport, long frame, std::uint32_t leave,
                             std::uint32_t retry);

    static const char* nameOf(Leave leave);
    // How often each way of leaving was played, in the order of Leave.
    const std::vector<long>& leaves() const { return m_leaves; }

private:
    Phase m_phase = Phase::Idle;
    long m_armedAt = -1;
    long m_armedFor = 0;
    std::string m_page;
    std::vector<long> m_leaves = std::vector<long>(5, 0);
};
