#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <chrono>

#include "ExploreInvariants.h"
#include "ExplorePlants.h"
#include "ExploreRoutes.h"
#include "ExploreSteering.h"
#include "ExploreTransport.h"
#include "HardOrder.h"
#include "InputScript.h"
#include "PageWays.h"

class ScriptRunner;
struct HostOptions;

namespace engine {
class Director;
class HttpTransport;
class LogCapture;
}  // namespace engine

// Random play from a seed once the start's script is through, as a player would play: a tap on a
// control in front (each control of a screen in its turn, mostly the one a route to a screen not
// reached yet takes), now and then on a slow network with the back key pressed while its replies
// are out or on a failing one, a drag on a list, the back key, a valid text typed into a field
// cleared first or an odd text, or a wait; fights are let run to their end and the
// questions whose yes cannot be undone (leaving the guild) are mostly answered no. Every step
// goes to a host script as it is taken; the invariants are looked at after every frame, and the
// first breach ends the run. Given a script of steps instead of a seed, it plays that (a replay)
// under the same invariants.
class Explorer final {
public:
    struct Options {
        std::optional<std::uint32_t> seed;  // explore from this seed
        long steps = 300;
        std::string replay;                 // or replay these steps
        std::string record;                 // where the steps taken go
        std::string start;                  // the start's script, named in the record
        std::string plant;                  // a fault planted for the explorer's own tests
        std::string knownTexts;             // the known unreadable texts' list, if any
    };

    enum Exit { kNoBreach = 0, kBreach = 4, kNotReplayed = 5 };

    explicit Explorer(Options options);
    ~Explorer();

    // The explorer the host's options ask for (--explore or --replay), or none.
    static std::unique_ptr<Explorer> fromOptions(const HostOptions& options);
    // The transport the game's requests go through: with --explore or --replay an
    // ExploreTransport around `inner` (with --plant-stuck-reply around a transport that never
    // answers the first request to that page), else `inner`.
    static std::shared_ptr<engine::HttpTransport> transportFor(const HostOptions& options,
                                                               std::shared_ptr<engine::HttpTransport> inner);

    // Reads the replay's steps, opens the record; false with a message on standard error.
    bool open();
    void noteLog(std::string_view line);
    // The comment after a step's line whose replies are held back, with the frames.
    static constexpr const char* kHeldReplies = "# the replies of the line above are held for ";
    // The comment after a step's line from which every sending fails for a while:
    // "<frames> frames: <failure>[ <late> frames late]".
    static constexpr const char* kFailingSendings = "# the sendings from the line above on fail for ";
    // The comment after a tap's line armed for the hard order (HardOrder): "<frames> frames:
    // <failure>[ <late> frames late]", the frames it stays armed.
    static constexpr const char* kFailingFrom = "# the sendings fail from a spending request of the line above on, armed for ";
    // The same for a page not yet answered after failing in the run.
    static constexpr const char* kFailingFromUnmet =
        "# the sendings fail from a spending request not yet answered after failing, of the line above on, armed for ";
    // The comment after a line from which the replies of the first spending request sent within
    // some frames are held: "<frames> frames, armed for <frames> frames".
    static constexpr const char* kHoldingFrom = "# the replies of a spending request of the line above on are held for ";
    // The same for a page not yet pressed over in the run.
    static constexpr const char* kHoldingFromUnmet =
        "# the replies of a spending request not yet pressed over, of the line above on, are held for ";
    // The comment after a line before which the sendings fail no more.
    static constexpr const char* kFailingEnds = "# the sendings fail no more from the line above on";
    void noteLogs(const engine::LogCapture& lines);
    // Before each frame, once the start is through (`startDone`); false ends the run.
    bool beforeFrame(engine::Director& director, long frame, bool startDone);
    // After each frame; false ends the run (a breach, or the steps are done).
    bool afterFrame(engine::Director& director, long frame);

    // The host's exit code for how the run ended.
    int exitCode() const;

private:
    void takeStep(engine::Director& director, long frame);
    // Runs a line of the step now, as the script runner would, and writes it to the record.
    void play(engine::Director& director, const ScriptLine& line, long frame);
    void writeStepHeading(const std::string& what);
    // The player's input, before the frame that takes it, to the invariants and the plant.
    void noteInput(bool back);
    // After a tap that sent requests: now and then their replies are held and the back key is
    // pressed before they come.
    bool maybeHurry(long sentBefore, long frame, const std::string& control);
    // Before a tap: now and then every sending fails for a while from it on, and the back key is
    // pressed meanwhile; true when it does.
    bool maybeFail(long frame);
    // Before a tap on `control` or a wait in a fight (no control): now and then the hard order is
    // armed for `armed` frames; true when it is.
    bool maybeHard(long frame, const std::string& control, long armed);
    // The same: now and then the replies of the next spending request are held and the back key
    // is pressed while they are out; true when it is armed.
    bool maybeHold(long frame, const std::string& control, long armed);
    void addComment(const std::string& comment);
    // The spending pages an order armed now takes: any, or those still to be met in `way`.
    std::function<bool(const std::string&)> target(bool unmet, PageWays::Way way) const;
    void playMove(engine::Director& director, const HardOrder::Move& move, long frame);
    void writeFailing(const ExploreTransport::Failing& failing, long frame);
    // A drag from `from` to `to`: its first line now, the others a frame apart.
    void drag(engine::Director& director, long frame, engine::Vec2 from, engine::Vec2 to);
    void noteScreens(const std::string& screen);
    void noteReached(const std::string& name);
    void breach(engine::Director& director, long frame, const ExploreInvariants::Breach& what);
    std::uint32_t below(std::uint32_t bound) { return bound == 0 ? 0 : m_random() % bound; }

    Options m_options;
    ExploreInvariants m_invariants;
    std::mt19937 m_random;
    std::unique_ptr<ScriptRunner> m_replay;
    std::ofstream m_record;
    long m_base = -1;          // the frame the start ended in
    long m_lastLine = 0;       // the frame (from m_base) of the last line played
    long m_nextStepAt = 0;
    long m_veiledSince = -1;  // the frame a cover over the whole screen was first seen at a step's time
    long m_step = 0;
    long m_stepsDoneAt = -1;
    std::vector<ScriptLine> m_queued;  // a drag's later lines, one a frame
    std::map<std::string, long> m_taps;  // by control, how often each was tapped
    std::string m_screen;                // the screen of the last step, and its steps so far
    long m_stepsOnScreen = 0;
    bool m_breached = false;
    bool m_notReplayed = false;
    std::optional<ExplorePlants> m_plants;
    bool m_plantsAttached = false;
    // The ways each page was met in, once the start is through.
    PageWays m_ways;
    bool m_waysAttached = false;
    HardOrder m_hard;
    ExploreSteering m_steering;
    // A replay's hard orders armed and ended, by the number of the line they come at.
    struct FailFrom {
        ExploreTransport::Failing failing;  // `until`: the frames it stays armed
        bool unmet = false;
    };
    std::map<int, FailFrom> m_replayFailFroms;
    std::set<int> m_replayFailEnds;
    struct HoldFrom {
        long frames = 0;
        long armed = 0;
        bool unmet = false;
    };
    std::map<int, HoldFrom> m_replayHoldFroms;
    // A hold armed (maybeHold): the frame the transport's last hold began when it was.
    bool m_holdArmed = false;
    long m_heldSeen = -1;
    long m_holdArmedUntil = -1;
    long m_holdFrames = 0;
    // A replay's held replies: the frames by the number of the line whose requests they answer.
    std::map<int, long> m_replayHolds;
    // And its failing whiles, by the number of the line they start at (`until` counts from it).
    std::map<int, ExploreTransport::Failing> m_replayFails;
    ExploreRoutes m_routes = ExploreRoutes::game();
    std::string m_lastScreen;  // the screen in front at the step before
    std::string m_failingComment;  // written after the next line played
    // And the numbers of its input lines (all but waits), each with whether it is the back key.
    std::map<int, bool> m_replayInputs;
    // Each screen (a scene's or a popup's class) the run reached, with the step it was first met.
    std::map<std::string, long> m_reached;
    std::vector<std::string> m_reachedOrder;
    std::size_t m_pagesNoted = 0;
    bool m_typedSinceOpen = false;  // a text was typed since the keyboard last opened
    std::chrono::steady_clock::time_point m_startedAt;
    // The closing lines are printed once, however often the exit code is asked for.
    mutable bool m_summaryPrinted = false;
    mutable bool m_noBreachPrinted = false;
};
