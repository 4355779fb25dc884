#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ExploreInvariants.h"
#include "ServerControl.h"
#include "ServerRecord.h"

// The clock moving on, as the explorer steps it (device and server together): each daily count
// the server keeps (the quests, the attendance, the arena's, the dungeon's, the mirror's and the
// illusion's day) turns at a reset the server told the device (the server-time page's seconds to
// its resets, "remain_inittime04" and "remain_inittime12"): a step that passes neither leaves
// every count of the day standing, one that passes both turns every count.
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

private:
    int m_userIndex = 0;
    std::optional<ServerControl::Told> m_told;
    std::optional<ServerRecord> m_before;
    long m_checks = 0;
};
