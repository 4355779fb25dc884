#include "pvp/ArenaOpponentTable.h"

#include "core/SaveData.h"
#include "core/SaveDataRows.h"
#include "engine/storage/SettingsStore.h"

ArenaOpponentTable::Opponent ArenaOpponentTable::opponent(int i) {
    Opponent o;
    if (i < 0 || i >= kOpponents) return o;
    const SaveData data;
    // On the frame an opponent list was stored the rows it wrote are held: not read back.
    const int* heldGear = SaveDataRows::heldsendvspuregearrow(i, kShownSlots);
    const int* heldPlus = SaveDataRows::heldsendvspuregearrow(kPlusRow + i, kShownSlots);
    const int* heldLevels = SaveDataRows::heldsendvspuregearrow(kLevelRow, kOpponents);
    const int* heldRanks = SaveDataRows::heldsendvspuregearrow(kRankRow, kOpponents);
    const int* heldUsers = SaveDataRows::heldsendvspuregearrow(kUserIndexRow, kOpponents);
    auto value = [&data](const int* held, int row, int column) {
        return held ? held[column] : data.getsendvspuregear(row, column);
    };
    o.name = currentName(i);
    o.level = value(heldLevels, kLevelRow, i);
    o.rank = value(heldRanks, kRankRow, i);
    for (int s = 0; s < kShownSlots; ++s) {
        o.gear[s] = value(heldGear, i, s);
        o.plus[s] = value(heldPlus, kPlusRow + i, s);
    }
    o.userIndex = value(heldUsers, kUserIndexRow, i);
    o.server = data.getsendvspuregear(kServerRow, i);
    o.score = data.getsendvspuregear(kScoreRow, i);
    return o;
}

std::string ArenaOpponentTable::nameKey(int i) { return "vspurerefreshid" + std::to_string(i); }

std::string ArenaOpponentTable::name(int i) { return engine::SettingsStore::getInstance().getString(nameKey(i)); }

std::string ArenaOpponentTable::currentName(int i) {
    std::string held;
    return SaveDataRows::heldopponentname(i, held) ? held : name(i);
}

std::uint64_t ArenaOpponentTable::writes() { return SaveDataRows::opponentwrites(); }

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
