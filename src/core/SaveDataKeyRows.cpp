#include "core/SaveDataKeyRows.h"

#include <cstddef>
#include <string>

#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsStore.h"

namespace {

engine::SettingsKeyRow keyRow(const SaveDataKey::Format& format, int row, int slots, bool rowIndex) {
    std::vector<std::string> keys;
    for (int slot = 0; slot < slots; ++slot)
        keys.emplace_back((rowIndex ? SaveDataKey(format, {row, slot}) : SaveDataKey(format, {slot})).view());
    return engine::SettingsKeyRow(keys);
}

engine::SettingsStore& store() { return SaveDataStorage::store(); }

}  // namespace

SaveDataKeyRows::SaveDataKeyRows(SaveDataKey::Format format, int slots) : m_format(format), m_slots(slots) {
    m_rows.push_back(keyRow(m_format, 0, slots, false));
}

SaveDataKeyRows::SaveDataKeyRows(SaveDataKey::Format format, int rows, int slots) : m_format(format), m_slots(slots) {
    m_rows.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) m_rows.push_back(keyRow(m_format, row, slots, true));
}

bool SaveDataKeyRows::kept(int row, int slot) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_rows.size() && slot >= 0 && slot < m_slots;
}

void SaveDataKeyRows::set(int slot, int value) {
    if (kept(0, slot)) {
        store().setInt(m_rows[0], static_cast<std::size_t>(slot), value);
    } else {
        store().setInt(SaveDataKey(m_format, {slot}), value);
    }
}

int SaveDataKeyRows::get(int slot) const {
    if (kept(0, slot)) return store().getInt(m_rows[0], static_cast<std::size_t>(slot));
    return store().getInt(SaveDataKey(m_format, {slot}));
}

void SaveDataKeyRows::set(int row, int slot, int value) {
    if (kept(row, slot)) {
        store().setInt(m_rows[static_cast<std::size_t>(row)], static_cast<std::size_t>(slot), value);
    } else {
        store().setInt(SaveDataKey(m_format, {row, slot}), value);
    }
}

int SaveDataKeyRows::get(int row, int slot) const {
    if (kept(row, slot)) return store().getInt(m_rows[static_cast<std::size_t>(row)], static_cast<std::size_t>(slot));
    return store().getInt(SaveDataKey(m_format, {row, slot}));
}
