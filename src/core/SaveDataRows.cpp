/*
 * Moves whole rows of values at once where callers would otherwise make a call for each. Rank rows
 * are copied to and from a table in memory(), while opponent gear and the opponent's build go to
 * the store through key rows made at start-up. The order of the keys in such a row is the order
 * the caller's array must have.
 */
#include "core/SaveDataRows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

namespace {

// Bounds both the first index and the entries of a row.
constexpr int kRankRows = 50;
constexpr int kOpponentColumns = 9;
constexpr int kStoredRows = 8;

engine::SettingsKeyRow opponentRow(int row) {
    std::vector<std::string> keys;
    for (int column = 0; column < kOpponentColumns; ++column) {
        keys.emplace_back(SaveDataKey("savsetsendvspuregear[%i][%i]", {row, column}).view());
    }
    return engine::SettingsKeyRow(keys);
}

// Each opponent list writes these rows again: the store keeps where their values are. Made when
// the program starts, not in a frame.
engine::SettingsKeyRow storedOpponentRows[kStoredRows] = {opponentRow(0), opponentRow(1), opponentRow(2),
                                                          opponentRow(3), opponentRow(4), opponentRow(5),
                                                          opponentRow(6), opponentRow(7)};

// The order fixes the layout of setopponentbuild's array. Each s takes 8 places: the skill at 8 *
// s, six lun values, then the upcnt at 8 * s + 7. The gear pairs start at 40, so gear 2 is at 44
// and its ganghwa at 45, and the total is 62.
engine::SettingsKeyRow opponentBuildRow() {
    std::vector<std::string> keys;
    for (int s = 0; s < 5; ++s) {
        keys.emplace_back(SaveDataKey("savsetrecskill[%i]", {s}).view());
        for (int slot = 0; slot < 6; ++slot) keys.emplace_back(SaveDataKey("savsetrecsangdelun[%i][%i]", {s, slot}).view());
        keys.emplace_back(SaveDataKey("savsetserversangdeskillupcnt[%i]", {s}).view());
    }
    for (int i = 0; i < 11; ++i) {
        keys.emplace_back(SaveDataKey("savsetrecsangdegear[%i]", {i}).view());
        keys.emplace_back(SaveDataKey("savsetserversangdeganghwa[%i]", {i}).view());
    }
    return engine::SettingsKeyRow(keys);
}

// Every contents entry writes the opponent's whole build again.
engine::SettingsKeyRow storedOpponentBuild = opponentBuildRow();

// The entries of a recrankvalue row that exist: a row out of range has none.
int rankRowEntries(int first, int count, const char* accessor) {
    if (!inRange(first, kRankRows)) {
        logIndexOutOfRange(accessor, first);
        return 0;
    }
    // A count of 60 gives 50 and a negative one gives 0, so the copy stays within the row.
    return std::clamp(count, 0, kRankRows);
}

// One body serves int and double callers, as the table holds doubles.
template <class Value>
void setRankRow(int first, const Value* values, int count) {
    const int n = rankRowEntries(first, count, "setrecrankrow");
    if (n == 0) return;
    double* row = memory().recrankvalue[first];
    for (int i = 0; i < n; ++i) row[i] = static_cast<double>(values[i]);
}

}  // namespace

void SaveDataRows::setrecrankrow(int first, const int* values, int count) { setRankRow(first, values, count); }

void SaveDataRows::setrecrankrow(int first, const double* values, int count) { setRankRow(first, values, count); }

// Fills all count places: asking for 60 gives 50 entries and ten zeros, and a row out of range
// gives zeros only, without a log line.
void SaveDataRows::getrecrankrow(int first, double* values, int count) {
    const bool inTable = inRange(first, kRankRows);
    const int n = inTable ? std::clamp(count, 0, kRankRows) : 0;
    if (n > 0) {
        const double* row = memory().recrankvalue[first];
        std::copy(row, row + n, values);
    }
    for (int i = n; i < count; ++i) values[i] = 0.0;
}

void SaveDataRows::setsendvspuregearrow(int first, const int* values, int count) {
    // Rows from 8 on, or more than 9 values, have no kept keys and go one by one through SaveData.
    if (first < 0 || first >= kStoredRows || count > kOpponentColumns) {
        SaveData data;
        for (int second = 0; second < count; ++second) data.setsendvspuregear(first, second, values[second]);
        return;
    }
    // Checked before the cast, which would turn a negative count into a huge size.
    if (count <= 0) return;
    store().setInts(storedOpponentRows[first], values, static_cast<std::size_t>(count));
}

void SaveDataRows::setopponentbuild(const int (&values)[kOpponentBuildValues]) {
    store().setInts(storedOpponentBuild, values, kOpponentBuildValues);
}
