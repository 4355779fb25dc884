#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "PageWays.h"

// Steers a run towards what it has not reached, as coverage-guided fuzzers do: each tap is
// remembered with what it led to (names reached for the first time, the screen the next step
// found, the spending pages it sent), and a control weighs more the less it was tapped, the more
// new it led to before, the more untried controls the screen it led to still offers, and most
// when a page it sent is still to be met in one of its ways (answered after failing, pressed over)
// in this run.
class ExploreSteering final {
public:
    // A tap on the control `key` was taken; the next step's arrival closes its record.
    void tapped(const std::string& key);
    // A name the run reached for the first time, and a page sent, since the last tap.
    void noteReached(const std::string& name);
    void noteSent(const std::string& page);
    // The next step found `screen` with `untried` controls never tapped.
    void arrived(const std::string& screen, std::size_t untried);

    // The weight of a control tapped `taps` times so far.
    double weight(const std::string& key, long taps, const PageWays& ways) const;
    // Whether a page the control sent before is still to be met in `way`.
    bool sendsLacking(const std::string& key, const PageWays& ways, PageWays::Way way) const;

private:
    struct Outcome {
        double fresh = 0;        // what it led to for the first time, all its taps together
        long taps = 0;
        std::string leadsTo;     // the screen after its last tap
        std::set<std::string> pages;  // the spending pages it sent
    };
    std::map<std::string, Outcome> m_outcomes;
    std::map<std::string, std::size_t> m_untried;  // by screen, when last found
    std::string m_lastKey;
    double m_freshSince = 0;
};
