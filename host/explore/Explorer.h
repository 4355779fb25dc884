#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ExploreInvariants.h"
#include "InputScript.h"

class ScriptRunner;
struct HostOptions;

namespace engine {
class Director;
class HttpTransport;
class LogCapture;
}  // namespace engine

// Random play from a seed once the start's script is through, as a player would play: a tap on a
// control in front (each control of a screen in its turn), a drag on a list, the back key, an
// odd text typed into an open field, or a wait. Every step goes to a host script as it is taken;
// the invariants are looked at after every frame, and the first breach ends the run. Given a
// script of steps instead of a seed, it plays that (a replay) under the same invariants.
class Explorer final {
public:
    struct Options {
        std::optional<std::uint32_t> seed;  // explore from this seed
        long steps = 300;
        std::string replay;                 // or replay these steps
        std::string record;                 // where the steps taken go
        std::string start;                  // the start's script, named in the record
    };

    enum Exit { kNoBreach = 0, kBreach = 4, kNotReplayed = 5 };

    explicit Explorer(Options options);
    ~Explorer();

    // The explorer the host's options ask for (--explore or --replay), or none.
    static std::unique_ptr<Explorer> fromOptions(const HostOptions& options);
    // The transport the game's requests go through: `inner`, or with --plant-stuck-reply a
    // transport that never answers the first request to that page.
    static std::shared_ptr<engine::HttpTransport> transportFor(const HostOptions& options,
                                                               std::shared_ptr<engine::HttpTransport> inner);

    // Reads the replay's steps, opens the record; false with a message on standard error.
    bool open();
    void noteLog(std::string_view line);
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
    long m_step = 0;
    long m_stepsDoneAt = -1;
    std::vector<ScriptLine> m_queued;  // a drag's later lines, one a frame
    std::map<std::string, long> m_taps;  // by control, how often each was tapped
    std::string m_screen;                // the screen of the last step, and its steps so far
    long m_stepsOnScreen = 0;
    bool m_breached = false;
    bool m_notReplayed = false;
};
