/*
 * Keeps the keys of an indexed family ready in one store row, so that reads and writes inside the
 * family go by position. The constructors build the keys through keyRow, kept() decides whether an
 * index pair has a position, and at() gives it. The other pairs get their key built at the call.
 * setSlots joins both ways: one run for the kept slots, then single writes for the rest.
 */
#include "core/SaveDataKeyRows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsStore.h"

using namespace savedata;

namespace {

// The slot loop is the outer one because at() counts slot * rows + row: with 6 rows, row 1 of slot
// 2 is key 13. Swapping the loops would pair positions with the wrong keys.
engine::SettingsKeyRow keyRow(const SaveDataKey::Format& format, int rows, int slots, bool rowIndex) {
    std::vector<std::string> keys;
    for (int slot = 0; slot < slots; ++slot) {
        for (int row = 0; row < rows; ++row)
            keys.emplace_back((rowIndex ? SaveDataKey(format, {row, slot}) : SaveDataKey(format, {slot})).view());
    }
    return engine::SettingsKeyRow(keys);
}

}  // namespace

// One row makes at(0, slot) equal to slot, and the false flag gives the format the slot alone.
SaveDataKeyRows::SaveDataKeyRows(SaveDataKey::Format format, int slots)
    : m_format(format), m_rows(1), m_slots(slots), m_rowIndex(false), m_keys(keyRow(format, 1, slots, false)) {}

SaveDataKeyRows::SaveDataKeyRows(SaveDataKey::Format format, int rows, int slots)
    : m_format(format), m_rows(rows), m_slots(slots), m_rowIndex(true), m_keys(keyRow(format, rows, slots, true)) {}

// Both indexes are checked apart, as a position alone can mislead: with 6 rows, row 6 of slot 0
// would land on 6, the place of row 0 in slot 1.
bool SaveDataKeyRows::kept(int row, int slot) const {
    return row >= 0 && row < m_rows && slot >= 0 && slot < m_slots;
}

void SaveDataKeyRows::set(int slot, int value) {
    if (kept(0, slot)) {
        store().setInt(m_keys, at(0, slot), value);
    } else {
        store().setInt(SaveDataKey(m_format, {slot}), value);
    }
}

int SaveDataKeyRows::get(int slot) const {
    if (kept(0, slot)) return store().getInt(m_keys, at(0, slot));
    return store().getInt(SaveDataKey(m_format, {slot}));
}

void SaveDataKeyRows::set(int row, int slot, int value) {
    if (kept(row, slot)) {
        store().setInt(m_keys, at(row, slot), value);
    } else {
        store().setInt(SaveDataKey(m_format, {row, slot}), value);
    }
}

int SaveDataKeyRows::get(int row, int slot) const {
    if (kept(row, slot)) return store().getInt(m_keys, at(row, slot));
    return store().getInt(SaveDataKey(m_format, {row, slot}));
}

void SaveDataKeyRows::setSlots(const int* values, int slots) {
    // A negative count becomes 0, so neither the run nor the loop writes anything.
    const int keptSlots = std::clamp(slots, 0, m_slots);
    // at(0, keptSlots) is the number of values before that slot: 10 kept slots of 6 rows give 60.
    if (keptSlots > 0) store().setInts(m_keys, values, at(0, keptSlots));
    for (int slot = keptSlots; slot < slots; ++slot) {
        for (int row = 0; row < m_rows; ++row) {
            const int value = values[at(row, slot)];
            // The flag picks the overload, since a one-index format must be filled with the slot
            // and not with row 0.
            if (m_rowIndex) {
                set(row, slot, value);
            } else {
                set(slot, value);
            }
        }
    }
}
