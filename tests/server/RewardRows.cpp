/*
 * Reads the text list of rewards a device names and checks it against the table rows they should
 * come from. The text is first split into entries of three integers; the entries are then matched
 * to the rows by position, and the first pair that does not fit is worded as the mismatch. The
 * check and the wording work out a row's ranges separately, so a change to what a row can draw has
 * to be made in both. No state is kept between calls.
 */
#include "RewardRows.h"

#include <cstdint>
#include <sstream>

#include "FormParams.h"
#include "PageCall.h"
#include "core/ObjRewardInfo.h"
#include "core/RewardManager.h"

namespace gameserver {

namespace {

constexpr int kRandomGear = 100;
constexpr int kRandomCristal = 101;
constexpr int kDrawnCodeAbove = 1000;

// What a row draws, as the entry is written: "2_0_500..799" (the amounts from the first to the
// last), "8..12_1001..1005_1".
std::string rowText(const ObjRewardInfo& row) {
    std::string kind = std::to_string(row.nItem);
    if (row.nItem == kRandomGear) kind = "8..12";
    if (row.nItem == kRandomCristal) kind = "13..17";
    std::string index = std::to_string(row.nItemIndex);
    if (row.nItemIndex > kDrawnCodeAbove) {
        const int first = RewardManager::firstOfDrawnGroup(row.nItemIndex);
        index = std::to_string(first) + ".." + std::to_string(first + 4);
    }
    const std::int64_t span = std::int64_t{row.nMax} - row.nMin;
    // A row from 500 to 800 has a width of 300 and reads "500..799", as the upper bound is left
    // out. A width of 0 or 1 leaves a single amount, so no range is written.
    const std::int64_t width = span < 0 ? -span : span;
    std::string amount = std::to_string(row.nMin);
    if (width > 1) amount += ".." + std::to_string(std::int64_t{row.nMin} + width - 1);
    return kind + "_" + index + "_" + amount;
}

std::string entryText(const RewardEntry& e) {
    return std::to_string(e.kind) + "_" + std::to_string(e.index) + "_" + std::to_string(e.amount);
}

bool integerOf(const std::string& text, int& out) {
    // The value is held against the limits of int before the cast, so a larger number is refused
    // and not cut down to another one. On failure `out` keeps its old value.
    const auto value = FormParams::toInteger(text);
    if (!value || *value < -2147483647LL - 1 || *value > 2147483647LL) return false;
    out = static_cast<int>(*value);
    return true;
}

}  // namespace

bool RewardRows::parse(const std::string& text, std::vector<RewardEntry>& out) {
    // After a false answer `out` may still hold the entries read before the bad one, so a caller
    // should use it only on true.
    out.clear();
    if (text.empty()) return true;
    // getline gives no empty entry after a last comma, so "1_0_5," would otherwise pass as a list
    // of one.
    if (text.back() == ',') return false;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::stringstream parts(entry);
        std::string kind, index, amount, extra;
        RewardEntry e;
        // Exactly three integers are wanted: "1_0" fails for its missing amount, "1_2_3_4" for its
        // fourth part, and an empty entry between two commas for its missing kind.
        if (!std::getline(parts, kind, '_') || !std::getline(parts, index, '_') || !std::getline(parts, amount, '_') ||
            std::getline(parts, extra, '_') || !integerOf(kind, e.kind) || !integerOf(index, e.index) ||
            !integerOf(amount, e.amount)) {
            return false;
        }
        out.push_back(e);
    }
    return true;
}

bool RewardRows::drawnFrom(const ObjRewardInfo& row, const RewardEntry& entry) {
    if (row.nItem == kRandomGear) {
        if (entry.kind < 8 || entry.kind > 12) return false;
    } else if (row.nItem == kRandomCristal) {
        if (entry.kind < 13 || entry.kind > 17) return false;
    } else if (entry.kind != row.nItem) {
        return false;
    }
    if (row.nItemIndex > kDrawnCodeAbove) {
        const int first = RewardManager::firstOfDrawnGroup(row.nItemIndex);
        if (entry.index < first || entry.index > first + 4) return false;
    } else if (entry.index != row.nItemIndex) {
        return false;
    }
    // The amount is the first plus a remainder of the span (truncating, like the C remainder).
    const std::int64_t span = std::int64_t{row.nMax} - row.nMin;
    if (span == 0) return entry.amount == row.nMin;
    // A row whose nMax lies below its nMin still counts upwards from nMin: 500 and 200 give a
    // width of 300, so 500 to 799 pass. The sums are in 64 bits because nMin plus the width may
    // exceed an int.
    const std::int64_t width = span < 0 ? -span : span;
    return entry.amount >= row.nMin && std::int64_t{entry.amount} < std::int64_t{row.nMin} + width;
}

std::string RewardRows::mismatchOf(const std::vector<const ObjRewardInfo*>& rows,
                                   const std::vector<RewardEntry>& entries, const std::string& what) {
    // The sizes are compared first, since the loop below indexes the entries by the row's
    // position.
    if (entries.size() != rows.size()) {
        return PageCall::mismatch(what + " draws " + std::to_string(rows.size()) + " rewards, not " +
                                  std::to_string(entries.size()));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (drawnFrom(*rows[i], entries[i])) continue;
        return PageCall::mismatch(what + " reward " + std::to_string(i + 1) + " is " + rowText(*rows[i]) + ", not " +
                                  entryText(entries[i]));
    }
    return {};
}

}  // namespace gameserver
