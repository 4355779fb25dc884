#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "ExploreInvariants.h"
#include "ClockStepWatch.h"
#include "InputScript.h"
#include "RefusalWatch.h"
#include "RequestUpsets.h"
#include "RestartState.h"
#include "RestartWatch.h"
#include "ServerControl.h"
#include "UpsetPlants.h"

class ExploreControls;
class ExploreTransport;
class PinnedClock;

namespace engine {
class Director;
}

// The explorer's steps that upset a session as one honest session never does, each taken at
// random with its share, from the explorer's own random numbers: the game closed and started
// again (now and then reinstalled: the settings store lost, the device id kept), the clocks of
// device and server moved on together, the server refusing a spending request or its reply
// lost or spoiled after it applied it, and two inputs in one frame (a tap and the back key, two
// taps, a tap and another in the next frame, as a transition starts). With them, the checks
// after each (RestartWatch, ClockStepWatch, RefusalWatch) and their plants (UpsetPlants).
class SessionUpsets final {
public:
    // What the explorer lends a step: its record and its input. The steps draw on random numbers
    // of their own, so that those of the explorer's other steps come as they would without them.
    struct Steps {
        std::function<void(const std::string&)> heading;
        std::function<void(const ScriptLine&)> play;    // now
        std::function<void(const ScriptLine&)> queue;   // a later line, `frame` after the one before
        std::function<void(const std::string&)> note;   // a comment written after the next line played
    };
    using Breach = ExploreInvariants::Breach;

    // The comment after a line at which the clocks moved on.
    static constexpr const char* kClockComment = "# the clocks of device and server move on from the line above by ";

    SessionUpsets(std::uint32_t seed, int serverControl, std::optional<UpsetPlants> plant);
    // Its watches hold on to it.
    SessionUpsets(const SessionUpsets&) = delete;
    SessionUpsets& operator=(const SessionUpsets&) = delete;

    // The steps held back by $THORNVEIL_EXPLORE_HOLD ("restart,clock,refusal,double", or of the
    // refusals one kind, "verdict", "lost", "spoiled", or a page never refused, "gacha2"), and
    // "turns": the clock steps played, the check of the daily counts after them not, and
    // "day-refusals" that of the first requests after them.
    void holdFrom(const std::string& list);
    void attach(ExploreTransport& transport);
    void useClock(PinnedClock* clock) { m_clock = clock; }
    void resumed(const RestartState& state);
    bool isResumed() const { return m_resumed; }
    // A start after a restart that has not come to the town yet.
    bool loading() const { return m_restartWatch.loading(); }
    // The full load after a restart is still to be checked.
    bool loadPending() const { return m_restartWatch.pending(); }

    void beforeFrame(long frame, bool started);
    // Each log line: the director's own line of the last scene popped off its stack, which ends
    // the game as only the game's own end (its quit question, a server move) may.
    void noteLog(std::string_view line);
    static constexpr const char* kEmptied = "the player's inputs never empty the scene stack";
    // A step's chance in 1,000 that the clocks move on, on the screen in front as the explorer
    // names it.
    static std::uint32_t clockChanceOn(const std::string& screen);
    std::optional<Breach> afterFrame(engine::Director& director, long frame, bool settled);
    // The steps of the way back to the town after a restart, and a restart or a clock step now
    // and then: true when it took the step.
    bool takeStep(engine::Director& director, const ExploreControls& controls, long step, long frame, const Steps& steps);
    // Before a tap: now and then the first spending request from it on is refused.
    void beforeTap(long frame, const Steps& steps);
    // In place of a tap on `chosen`: now and then two inputs in its frame; true when it did.
    bool doubleInput(const ExploreControls& controls, std::size_t chosen, const Steps& steps);
    // A replay's lines: the clocks moved on, a refusal armed.
    void clockStep(std::int64_t seconds);
    void arm(const RequestUpsets::Armed& armed, long frame) { m_requests.arm(armed, frame); }
    // A sending the explorer's failing while failed before it reached the upsets.
    void noteFailedSending(const ExploreTransport::Request& request) { m_requests.noteFailedSending(request); }
    std::pair<RequestUpsets::Armed, long> arming() const { return m_requests.arming(); }
    void rearm(const std::pair<RequestUpsets::Armed, long>& arming) { m_requests.rearm(arming); }
    void noteInput() {
        if (m_plant) m_plant->noteInput();
        m_refusals.noteInput();
    }

    // What the process leaves for the next after a restart (its part of the state).
    void fillState(RestartState& state, long failedSendings) const;
    // What the steps did and checked, the processes before a restart's too.
    bool plantDone() const { return m_plant && m_plant->done(); }
    std::string summary() const;

private:
    bool held(const char* step) const { return m_held.find(std::string(",") + step + ",") != std::string::npos; }
    std::int64_t clockAmount(bool underReload);
    // What the server tells of its resets and holds of its days, before a clock step.
    bool readBeforeClockStep();
    std::uint32_t below(std::uint32_t bound) { return bound == 0 ? 0 : m_random() % bound; }

    std::uint32_t m_seed;
    std::mt19937 m_random;
    ServerControl m_control;
    RequestUpsets m_requests;
    RefusalWatch m_refusals;
    ClockStepWatch m_clockWatch;
    RestartWatch m_restartWatch;
    std::optional<UpsetPlants> m_plant;
    std::optional<Breach> m_pending;  // a clock step's or the inputs' breach, answered after its frame
    PinnedClock* m_clock = nullptr;
    std::string m_held = ",";
    bool m_resumed = false;
    long m_firstRestart = 0;
    long m_loadWaits = 0;   // the wait steps for the full load after a restart
    long m_frame = 0;
    std::string m_scene;  // the scene in front after the frame before
    // Counts for the summary.
    long m_restarts = 0;
    long m_clockSteps = 0;
    long m_clockMoved = 0;
    long m_doubles = 0;
    long m_armed = 0;
    // Of the processes before a restart.
    long m_madeBefore = 0;
    long m_processClockSteps = 0;  // this process's own
    long m_loadsBefore = 0;
    long m_turnsBefore = 0;
};
