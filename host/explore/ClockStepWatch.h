#pragma once

#include <cstdint>
#include <optional>
#include <map>
#include <set>
#include <string>

#include "ExploreInvariants.h"
#include "ServerControl.h"
#include "ServerRecord.h"

// The clock moving on, as the explorer steps it (device and server together): each daily count
// the server keeps (the quests, the attendance, the arena's, the dungeon's, the mirror's and the
// illusion's day) turns at a reset the server told the device (the server-time page's seconds to
// its resets, "remain_inittime04" and "remain_inittime12"): a step that passes neither leaves
// every count of the day standing, one that passes both turns every count; and after one that
// passes both, the first request of each page is not refused for a count of the day used up.
class ClockStepWatch final {
public:
    using Breach = ExploreInvariants::Breach;
    static constexpr const char* kInvariant = "each daily count the server keeps turns at a reset it told the device";

    // Before the step: what the server tells and holds; false with why when it cannot be read.
    bool before(int userIndex, int serverNumber, long long loginStamp, std::string& error);
    const std::optional<ServerControl::Told>& told() const { return m_told; }
    // After the clocks moved on by `seconds`.
    std::optional<Breach> after(std::int64_t seconds, std::string& error);
    long checks() const { return m_checks; }
    static constexpr const char* kRefused = "no content refused for its day after the resets the server told";
    // The requests after a step that passed both resets, each by its page; after each frame
    // (`settled`: the replies are in), the refusals the server made of them since.
    void noteRequest(const std::string& page);
    std::optional<Breach> afterFrame(long frame, bool settled, std::string& error);
    // The first requests are watched this long after the step.
    static constexpr long kFirstRequestFrames = 3000;

private:
    int m_userIndex = 0;
    std::optional<ServerControl::Told> m_told;
    std::optional<ServerRecord> m_before;
    long m_checks = 0;
    // After a step that passed both resets: since when, the pages asked for first since, a
    // first request's reply to look at, and the day's refusals the server had made before.
    long m_firstSince = -1;
    long m_frame = 0;
    std::map<std::string, int> m_pagesAsked;  // by page: its requests since the step
    std::set<std::string> m_firstSinceCheck;  // pages asked for the first time since the last look
    std::size_t m_dayRefusalsSeen = 0;
    std::int64_t m_seconds = 0;
};
