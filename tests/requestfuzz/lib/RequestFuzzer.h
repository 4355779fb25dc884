#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FuzzStep.h"
#include "FuzzWorld.h"
#include "RecordInvariants.h"

namespace requestfuzz {

// How a run goes: its seed, how many sequences of how many steps, or for how long.
struct FuzzOptions {
    std::uint64_t seed = 20261227;
    int sequences = 100;
    int steps = 60;
    int seconds = 0;         // when above 0, sequences go on until this much time has passed
    int from = 0;            // the first sequence's number (a breach's sequence run again)
    bool strict = false;     // the known faults fail the run too
    bool keepGoing = false;  // every kind of breach is shrunk and printed, not only the first
    bool tally = false;      // the summary lists each page's answers
};

// A breach found: the invariant, the step that broke it, and the steps that lead there.
struct Found {
    Breach breach;
    std::string page;
    int step = -1;
    std::vector<FuzzStep> steps;
    std::uint64_t worldSeed = 0;
};

// The fuzzer of hand-made requests: each sequence starts a new local server (FuzzWorld), draws
// requests for the pages the game sends (PageForms) from the record as it stands, spoils some
// (RequestMutator), and checks the record's invariants after each (RecordInvariants). A breach
// is shrunk to the shortest sequence that still breaks the same invariant on the same page, and
// printed as a script a test replays (FuzzScript).
class RequestFuzzer final {
public:
    explicit RequestFuzzer(FuzzOptions options) : m_options(options) {}

    // Runs the sequences; 0 when no breach was found (known faults aside), 1 otherwise.
    int run(std::ostream& out);

    // The steps sent again on a new world of `worldSeed`: the first breach, or nothing.
    static std::optional<Found> replay(const std::vector<FuzzStep>& steps, std::uint64_t worldSeed, bool strict);
    // A script's steps and its world seed (its "# world seed: N" line) replayed.
    static std::optional<Found> replayScript(const std::string& text, bool strict, std::string& error);
    // The shortest sequence found that still breaks the same invariant on the same page.
    static std::vector<FuzzStep> shrink(const Found& found, bool strict);
    // The shortest sequence found for which `holds` stays true: chunks dropped, halving, then
    // single steps, then the clock's moves; a dropped step's seconds pass before the next kept
    // one, and a re-send whose first sending went becomes a sending of its own.
    static std::vector<FuzzStep> shrinkWith(std::vector<FuzzStep> steps,
                                            const std::function<bool(const std::vector<FuzzStep>&)>& holds);
    // The replayable text of a breach.
    static std::string report(const Found& found);

private:
    struct Tally {
        int sent = 0;
        int applied = 0;
        int refused = 0;  // answered 200 with a refusal
        int failed = 0;   // another status
    };

    std::optional<Found> sequence(int index, std::ostream& out);
    std::vector<FuzzStep> nextSteps(FuzzWorld& world, std::mt19937_64& random, const std::vector<FuzzStep>& sent);
    void count(const FuzzStep& step, const Sent& sent);
    void summary(std::ostream& out, int sequences, double seconds) const;

    FuzzOptions m_options;
    std::map<std::string, Tally> m_pages;
    std::map<std::string, int> m_mutations;
    std::map<std::string, int> m_known;
};

}  // namespace requestfuzz
