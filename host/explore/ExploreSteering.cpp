#include "ExploreSteering.h"

#include <algorithm>

namespace {

// A way between two screens reached for the first time counts for less than a screen or a page.
constexpr double kWayBetweenShare = 0.2;
// How much each thing a control led to raises its weight, and the most it counts.
constexpr double kFreshWeight = 2.0;
constexpr double kMostFresh = 3.0;
constexpr double kUntriedWeight = 0.3;
constexpr double kMostUntried = 10.0;
// A control whose page is still to be met in a way.
constexpr double kLackingWeight = 6.0;

}  // namespace

void ExploreSteering::tapped(const std::string& key) {
    m_lastKey = key;
    m_freshSince = 0;
}

void ExploreSteering::noteReached(const std::string& name) {
    m_freshSince += name.find(" > ") != std::string::npos ? kWayBetweenShare : 1.0;
}

void ExploreSteering::noteSent(const std::string& page) {
    if (!m_lastKey.empty() && PageWays::spends(page)) m_outcomes[m_lastKey].pages.insert(page);
}

void ExploreSteering::arrived(const std::string& screen, std::size_t untried) {
    m_untried[screen] = untried;
    if (m_lastKey.empty()) return;
    Outcome& outcome = m_outcomes[m_lastKey];
    ++outcome.taps;
    outcome.fresh += m_freshSince;
    outcome.leadsTo = screen;
    m_lastKey.clear();
    m_freshSince = 0;
}

bool ExploreSteering::sendsLacking(const std::string& key, const PageWays& ways, PageWays::Way way) const {
    const auto found = m_outcomes.find(key);
    if (found == m_outcomes.end()) return false;
    for (const std::string& page : found->second.pages) {
        if (ways.lacks(page, way)) return true;
    }
    return false;
}

double ExploreSteering::weight(const std::string& key, long taps, const PageWays& ways) const {
    const double tapped = static_cast<double>(1 + taps);
    double weight = 1.0 / (tapped * tapped);
    const auto found = m_outcomes.find(key);
    if (found == m_outcomes.end()) return weight;
    const Outcome& outcome = found->second;
    if (outcome.taps > 0) weight *= 1.0 + kFreshWeight * std::min(kMostFresh, outcome.fresh / static_cast<double>(outcome.taps));
    if (const auto untried = m_untried.find(outcome.leadsTo); untried != m_untried.end()) {
        weight *= 1.0 + kUntriedWeight * std::min(kMostUntried, static_cast<double>(untried->second));
    }
    if (sendsLacking(key, ways, PageWays::Way::AnsweredAfterFailing) || sendsLacking(key, ways, PageWays::Way::PressedOver)) {
        weight *= kLackingWeight;
    }
    return weight;
}
