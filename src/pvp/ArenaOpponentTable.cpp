#include "pvp/ArenaOpponentTable.h"

#include "core/SaveData.h"
#include "engine/storage/SettingsStore.h"

ArenaOpponentTable::Opponent ArenaOpponentTable::opponent(int i) {
    Opponent o;
    if (i < 0 || i >= kOpponents) return o;
    const SaveData data;
    o.name = name(i);
    o.level = data.getsendvspuregear(kLevelRow, i);
    o.rank = data.getsendvspuregear(kRankRow, i);
    for (int s = 0; s < kShownSlots; ++s) {
        o.gear[s] = data.getsendvspuregear(i, s);
        o.plus[s] = data.getsendvspuregear(kPlusRow + i, s);
    }
    o.userIndex = data.getsendvspuregear(kUserIndexRow, i);
    o.server = data.getsendvspuregear(kServerRow, i);
    o.score = data.getsendvspuregear(kScoreRow, i);
    return o;
}

std::string ArenaOpponentTable::nameKey(int i) { return "vspurerefreshid" + std::to_string(i); }

std::string ArenaOpponentTable::name(int i) { return engine::SettingsStore::getInstance().getString(nameKey(i)); }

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
