#include "net/IllusionRewardTable.h"

#include <string>
#include <vector>

#include "core/SaveDataKey.h"
#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"

namespace {

engine::SettingsKeyRow tableRow() {
    std::vector<std::string> keys;
    for (int reward = 0; reward < IllusionRewardTable::kRewards; ++reward) {
        for (int column = 0; column < IllusionRewardTable::kColumns; ++column)
            keys.emplace_back(SaveDataKey("savsetrecgameover[%i][%i]", {column, reward}).view());
    }
    return engine::SettingsKeyRow(keys);
}

// The store keeps where the thirty values are, so that a reply writes them without making or
// looking up a key. Made when the program starts, not in a frame.
engine::SettingsKeyRow storedRow = tableRow();

}  // namespace

void IllusionRewardTable::store(const int (&rows)[kRewards][kColumns]) {
    engine::SettingsStore::getInstance().setInts(storedRow, &rows[0][0], kRewards * kColumns);
}
