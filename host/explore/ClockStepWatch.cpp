/*
 * Compares the server's record from before and after a clock step, then watches the first requests
 * that follow. before() has to run first, as it stores the resets and the record that after()
 * works from. A step past both resets opens the watch: noteRequest() counts requests by page, and
 * afterFrame() looks for their refusals once the replies are in. A negative m_firstSince means
 * that no watch is open.
 */
#include "ClockStepWatch.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kDays[] = {"quests", "attendance", "arena", "dungeon", "mirror", "illusion"};

// The second modulo keeps negative seconds within the day: -60 becomes 86340, which reads "23:59".
std::string clockOf(std::int64_t seconds) {
    const std::int64_t day = ((seconds % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(day / 3600), static_cast<int>(day % 3600 / 60));
    return text;
}

}  // namespace

void ClockStepWatch::noteRequest(const std::string& page) {
    // Requests are counted only while the watch is open. A page enters the check set at its first
    // request; a second one raises its count, and afterFrame() then passes over it.
    if (m_firstSince >= 0 && ++m_pagesAsked[page] == 1) m_firstSinceCheck.insert(page);
}

std::optional<ClockStepWatch::Breach> ClockStepWatch::afterFrame(long frame, bool settled, std::string& error) {
    // Kept even with no watch open, because after() takes it as the frame the watch starts from.
    m_frame = frame;
    if (m_firstSince < 0) return std::nullopt;
    // Ends the watch for later calls; first requests already noted are still looked at in this one
    // if the frame is settled.
    if (frame - m_firstSince > kFirstRequestFrames) m_firstSince = -1;
    if (m_firstSinceCheck.empty() || !settled) return std::nullopt;
    // Takes the pages and empties the set in one step, so the server's record is read once for a
    // batch of first requests and not on every settled frame.
    const std::set<std::string> first = std::exchange(m_firstSinceCheck, {});
    const std::optional<ServerRecord> now = ServerRecord::read(m_userIndex, error);
    if (!now) return std::nullopt;
    for (std::size_t i = m_dayRefusalsSeen; i < now->dayRefusals.size(); ++i) {
        const std::string& refusal = now->dayRefusals[i];
        const std::string page = refusal.substr(0, refusal.find(':'));
        // "/mirrorenter.php": the page, as the device names it.
        const std::string name = page.size() > 5 ? page.substr(1, page.size() - 5) : page;
        // A page asked for once since the step, its one request refused.
        if (first.count(name) == 0 || m_pagesAsked[name] != 1) continue;
        return Breach{kRefused, refusal + ", its first request since the clocks moved on " + std::to_string(m_seconds) +
                                    " s, past both resets the server told"};
    }
    m_dayRefusalsSeen = now->dayRefusals.size();
    return std::nullopt;
}

bool ClockStepWatch::before(int userIndex, int serverNumber, long long loginStamp, std::string& error) {
    m_userIndex = userIndex;
    m_told = ServerControl::told(userIndex, serverNumber, loginStamp, error);
    // Cleared when the resets cannot be read, so after() cannot compare with the record of an
    // earlier step.
    m_before = m_told ? ServerRecord::read(userIndex, error) : std::nullopt;
    return m_before.has_value();
}

std::optional<ClockStepWatch::Breach> ClockStepWatch::after(std::int64_t seconds, std::string& error) {
    if (!m_told || !m_before) return std::nullopt;
    const std::optional<ServerRecord> now = ServerRecord::read(m_userIndex, error);
    if (!now) return std::nullopt;
    ++m_checks;
    // A step that lands exactly on a reset counts as passing it.
    const bool passes04 = seconds >= m_told->reset04;
    const bool passes12 = seconds >= m_told->reset12;
    m_firstSince = passes04 && passes12 ? m_frame : -1;
    m_pagesAsked.clear();
    m_firstSinceCheck.clear();
    // Refusals already in the record are skipped by afterFrame(), which starts at this index.
    m_dayRefusalsSeen = now->dayRefusals.size();
    m_seconds = seconds;
    // Past one of the two, a count may turn or stand: the count's reset is the one it passed or not.
    if (passes04 != passes12) return std::nullopt;
    for (const char* day : kDays) {
        const std::string name = std::string("days.") + day;
        const std::optional<double> was = m_before->figure(name);
        const std::optional<double> is = now->figure(name);
        // Only a count that stood at 1 can show a turn. It must read 0 after a step past both
        // resets and still 1 after a step past neither.
        if (!was || !is || *was != 1) continue;
        if (*is == (passes04 ? 0 : 1)) continue;
        return Breach{kInvariant,
                      std::string("the ") + day + " count " + (passes04 ? "stood" : "turned") + " with the clock moved " +
                          std::to_string(seconds) + " s on from the server's " + clockOf(m_told->now) +
                          ", its resets told in " + std::to_string(m_told->reset04) + " s and " +
                          std::to_string(m_told->reset12) + " s"};
    }
    return std::nullopt;
}
