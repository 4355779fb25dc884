#include "pvp/ArenaOpponentTable.h"

#include <algorithm>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The entries one opponent is read from, in this order.
constexpr int kGearAt = 0;
constexpr int kPlusAt = kGearAt + ArenaOpponentTable::kShownSlots;
constexpr int kLevelAt = kPlusAt + ArenaOpponentTable::kShownSlots;
constexpr int kRankAt = kLevelAt + 1;
constexpr int kUserIndexAt = kRankAt + 1;
constexpr int kServerAt = kUserIndexAt + 1;
constexpr int kScoreAt = kServerAt + 1;
constexpr int kEntries = kScoreAt + 1;

engine::SettingsKeyRow opponentRow(int i) {
    std::vector<std::string> keys;
    auto add = [&keys](int row, int column) {
        keys.emplace_back(SaveDataKey("savsetsendvspuregear[%i][%i]", {row, column}).view());
    };
    for (int s = 0; s < ArenaOpponentTable::kShownSlots; ++s) add(i, s);
    for (int s = 0; s < ArenaOpponentTable::kShownSlots; ++s) add(ArenaOpponentTable::kPlusRow + i, s);
    for (const int row : {ArenaOpponentTable::kLevelRow, ArenaOpponentTable::kRankRow, ArenaOpponentTable::kUserIndexRow,
                          ArenaOpponentTable::kServerRow, ArenaOpponentTable::kScoreRow}) {
        add(row, i);
    }
    return engine::SettingsKeyRow(keys);
}

// Every redraw of an arena reads the opponents again, as the store holds them: each one's
// entries are one row of the store, which keeps where their values are. Made when the program
// starts, not in a frame.
const engine::SettingsKeyRow opponentRows[ArenaOpponentTable::kOpponents] = {opponentRow(0), opponentRow(1),
                                                                             opponentRow(2)};

}  // namespace

ArenaOpponentTable::Opponent ArenaOpponentTable::opponent(int i) {
    Opponent o;
    if (i < 0 || i >= kOpponents) return o;
    int entries[kEntries];
    engine::SettingsStore::getInstance().getInts(opponentRows[i], entries, kEntries);
    o.name = name(i);
    o.level = entries[kLevelAt];
    o.rank = entries[kRankAt];
    std::copy_n(entries + kGearAt, kShownSlots, o.gear.begin());
    std::copy_n(entries + kPlusAt, kShownSlots, o.plus.begin());
    o.userIndex = entries[kUserIndexAt];
    o.server = entries[kServerAt];
    o.score = entries[kScoreAt];
    return o;
}

std::string ArenaOpponentTable::nameKey(int i) { return "vspurerefreshid" + std::to_string(i); }

std::string ArenaOpponentTable::name(int i) {
    // Every redraw of the arena reads the three names: their keys are made once.
    static const std::string keys[kOpponents] = {nameKey(0), nameKey(1), nameKey(2)};
    const engine::SettingsStore& store = engine::SettingsStore::getInstance();
    return i >= 0 && i < kOpponents ? store.getString(keys[i]) : store.getString(nameKey(i));
}

int ArenaOpponentTable::value(int row, int column) { return SaveData().getsendvspuregear(row, column); }

ArenaOpponentTable::PendingFight ArenaOpponentTable::pending(int row) {
    const SaveData data;
    return PendingFight{data.getsendvspuregear(row, 0), data.getsendvspuregear(row, 1)};
}

void ArenaOpponentTable::setPending(int row, int server, int userIndex) {
    SaveData data;
    data.setsendvspuregear(row, 0, server);
    data.setsendvspuregear(row, 1, userIndex);
}
