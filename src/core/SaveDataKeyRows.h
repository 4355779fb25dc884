#pragma once

#include <cstddef>

#include "core/SaveDataKey.h"
#include "engine/storage/SettingsKeyRow.h"

// The stored int keys of one indexed family that screens and replies walk whole, kept as one row
// of the store: a read or write of one finds its entry without making and hashing its key again.
// Indexes past the kept ones go by the key, as a single read or write of it does. Made when the
// program starts, not in a frame.
class SaveDataKeyRows final {
public:
    // format(slot) for slot 0 .. slots - 1.
    SaveDataKeyRows(SaveDataKey::Format format, int slots);
    // format(row, slot) for row 0 .. rows - 1 and slot 0 .. slots - 1.
    SaveDataKeyRows(SaveDataKey::Format format, int rows, int slots);

    void set(int slot, int value);
    int get(int slot) const;
    void set(int row, int slot, int value);
    int get(int row, int slot) const;
    // Slots 0 .. slots - 1 of every row in one pass, slot by slot and each slot's rows in order, as
    // single writes in that order would: values[slot * rows + row].
    void setSlots(const int* values, int slots);

private:
    bool kept(int row, int slot) const;
    // The keys lie slot by slot, so that a pass over the first slots of every row is one run.
    std::size_t at(int row, int slot) const { return static_cast<std::size_t>(slot * m_rows + row); }

    SaveDataKey::Format m_format;
    int m_rows;
    int m_slots;
    bool m_rowIndex;
    engine::SettingsKeyRow m_keys;
};
