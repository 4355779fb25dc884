/*
 * Keeps a tally of each page's requests and turns the notable events among them into names, each
 * reported once. Sendings, replies and back presses are noted as they happen; requests are matched
 * to their replies by key, or by a count per page when they have none. Names gather in a set that
 * prevents repeats and in a list that the caller empties, so the set outlives each taking.
 */
#include "PageWays.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// The pages the game sends that spend, grant or report what the server keeps.
constexpr const char* kSpending[] = {
    // Spends: gear, crystals, skills and runes, draws, buys, entries, the gold mine's stones, the guild,
    // a nickname's change.
    "boddary3", "contentsuse7", "cristalallgangwha", "cristalallsegong", "cristalgangwha2", "cristalsegong2", "deenhance2",
    "diause", "enhance3", "event_gacha2", "gacha2", "ganghwaminus2", "ganghwaplus3", "gear_upgrade2", "goldmake_levelup",
    "guild_donationgold", "guild_usershop2", "guildmake", "guildmarkchange", "illusion_enter4", "merge_stuff2",
    "skilllunupgrade", "skillup", "skillupgrade", "ticketuse3", "uservalue", "wolrdraidstart", "worldbuytiket2",
    "worldcontentuse", "worldguilddolldonation", "wroldguildshop", "wroldguildstart",
    // Grants: rewards, claims, purchases, mail, the book's first looks, the gold mine's collect.
    "adsgift", "booknewtouch", "chulsuc", "cristalmultiseperate2", "cristalseperate2", "csdia", "dailyrewardset", "diashop",
    "diashoporvel3", "equip_ad2", "goldmake3", "levelpassget", "postboxget2", "quest3", "reserve_reward", "ticketcheck3",
    "tutorialbosang", "worldpostboxget",
    // Reports: the ends of fights and runs, quest counts.
    "caveend", "dragonraidend3", "drahellvspureend3", "dungeonend5", "dungeonsotangend3", "gameover", "gameover2", "gameover3",
    "guildtowerend2", "guildvsend5", "illusion_end2", "mirrorend", "questvalue", "worldvsend2", "wroldguildend",
};

}  // namespace

// The match is exact: a reading, counted as "quest3 (read)", is not in the table and so never
// counts as spending.
bool PageWays::spends(const std::string& page) {
    return std::find(std::begin(kSpending), std::end(kSpending), page) != std::end(kSpending);
}

// lacks() looks these strings up and goOn() keeps only those that begin with "page:", so a change
// of the format cuts off names carried over from earlier.
std::string PageWays::nameOf(const std::string& page, Way way) {
    return "page:" + page + (way == Way::AnsweredAfterFailing ? " failed and answered" : " pressed over");
}

void PageWays::noteSent(const std::string& page, const std::string& key, bool failed) {
    Counts& counts = m_counts[page];
    ++counts.sent;
    if (failed) ++counts.failed;
    if (key.empty()) {
        ++m_unkeyedOut[page];
        return;
    }
    // A key seen before keeps its first entry, and the sending counts as a retry. The failed mark
    // stays once set, so a later sending that goes through does not erase it.
    const auto [keyed, first] = m_keys.try_emplace(key, Keyed{page, false, 0});
    if (!first) ++counts.retried;
    keyed->second.failed = keyed->second.failed || failed;
    ++keyed->second.out;
}

void PageWays::noteHandedOver(const std::string& page, const std::string& key, bool answered) {
    Counts& counts = m_counts[page];
    if (answered) ++counts.answered;
    // The set's insert tells whether the name is new, so a page answered ten times is listed once.
    if (answered && spends(page) && m_reachedNames.insert("page:" + page).second) m_newlyReached.push_back("page:" + page);
    // A key that was never noted as sent is treated like no key and taken off the page's unkeyed
    // count, which is kept from going below zero.
    const auto keyed = key.empty() ? m_keys.end() : m_keys.find(key);
    if (keyed == m_keys.end()) {
        if (auto out = m_unkeyedOut.find(page); out != m_unkeyedOut.end() && out->second > 0) --out->second;
        return;
    }
    if (keyed->second.out > 0) --keyed->second.out;
    // Example: a sending with key K fails and is handed over as a failure, then K is sent again
    // and answered. The page then has sent 2, failed 1, retried 1, answered 1, and its way is
    // reached.
    if (answered && keyed->second.failed) {
        ++counts.answeredAfterFailing;
        reach(page, Way::AnsweredAfterFailing);
    }
}

void PageWays::noteBack() {
    // A set, so a page with three requests out counts one press, not three.
    std::set<std::string> out;
    for (const auto& [key, keyed] : m_keys) {
        if (keyed.out > 0) out.insert(keyed.page);
    }
    for (const auto& [page, count] : m_unkeyedOut) {
        if (count > 0) out.insert(page);
    }
    for (const std::string& page : out) {
        ++m_counts[page].pressedOver;
        reach(page, Way::PressedOver);
    }
}

// The counts are replaced, while the names are added to those known. They do not enter the newly
// reached list, so takeReached() does not report them again.
void PageWays::goOn(std::map<std::string, Counts> counts, const std::vector<std::string>& reached) {
    m_counts = std::move(counts);
    for (const std::string& name : reached) {
        if (name.rfind("page:", 0) == 0) m_reachedNames.insert(name);
    }
}

void PageWays::reach(const std::string& page, Way way) {
    if (!spends(page)) return;
    std::string name = nameOf(page, way);
    // The insert copies the name, which leaves it whole for the move into the list.
    if (m_reachedNames.insert(name).second) m_newlyReached.push_back(std::move(name));
}

std::vector<std::string> PageWays::takeReached() { return std::exchange(m_newlyReached, {}); }

// False for a page outside the table, since reach() never records a way for one.
bool PageWays::lacks(const std::string& page, Way way) const {
    return spends(page) && m_reachedNames.count(nameOf(page, way)) == 0;
}

std::vector<std::string> PageWays::summary() const {
    std::vector<std::string> lines;
    for (const auto& [page, c] : m_counts) {
        char line[256];
        // A page name too long for the buffer cuts the line short instead of running past it.
        std::snprintf(line, sizeof line, "page %s%s: sent %ld, answered %ld, failed %ld, retried %ld, pressed over %ld", page.c_str(),
                      spends(page) ? " (spends, grants or reports)" : "", c.sent, c.answered, c.failed, c.retried, c.pressedOver);
        lines.emplace_back(line);
    }
    return lines;
}
