#pragma once

#include <vector>

#include "core/SaveDataKey.h"
#include "engine/storage/SettingsKeyRow.h"

// The stored int keys of one indexed family that screens and replies walk whole, kept as rows of
// the store: a read or write of one finds its entry without making and hashing its key again.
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

private:
    bool kept(int row, int slot) const;

    SaveDataKey::Format m_format;
    int m_slots;
    std::vector<engine::SettingsKeyRow> m_rows;
};
