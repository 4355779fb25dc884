/*
 * Reads one stored name or number per call; a row or column outside the table gives an empty name
 * or 0, never a read.
 */
#include "pvp/DefenceRecordTable.h"

#include "core/SaveData.h"
#include "engine/storage/SettingsStore.h"

std::string DefenceRecordTable::name(int row) {
    if (row < 0 || row >= kRows) return {};
    return engine::SettingsStore::getInstance().getString("purevsrecordid" + std::to_string(row));
}

int DefenceRecordTable::value(int column, int row) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return 0;
    return SaveData().getrecpurevsvalue(column, row);
}
