#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/storage/SettingsTable.h"

namespace engine {

// A fixed run of keys that one writer stores again and again as a whole (a reply's table of
// values), and that a screen reads back as a whole. The row remembers the table entry of each key
// once it has been written or found, so that the next writes and reads of the row
// (SettingsStore::setInts, getInts) neither hash nor probe nor compare a key, and touch the
// entries alone. What it remembers is dropped when the table is cleared. The row keeps its own
// copy of the keys.
class SettingsKeyRow final {
public:
    // The keys as texts or views (a row is mostly built from keys made one by one).
    template <class Key>
    explicit SettingsKeyRow(const std::vector<Key>& keys) : SettingsKeyRow(keys.data(), keys.size()) {}
    SettingsKeyRow(std::initializer_list<std::string_view> keys) : SettingsKeyRow(keys.begin(), keys.size()) {}
    SettingsKeyRow(SettingsKeyRow&&) noexcept = default;
    SettingsKeyRow& operator=(SettingsKeyRow&&) noexcept = default;
    SettingsKeyRow(const SettingsKeyRow&) = delete;
    SettingsKeyRow& operator=(const SettingsKeyRow&) = delete;

    std::size_t size() const { return m_count; }
    std::string_view key(std::size_t i) const { return m_slots[i].key; }

private:
    friend class SettingsStore;
    template <class Key>
    SettingsKeyRow(const Key* keys, std::size_t count) : m_slots(std::make_unique<Slot[]>(count)), m_count(count) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count; ++i) bytes += std::string_view(keys[i]).size();
        m_bytes = std::make_unique<char[]>(bytes);
        char* at = m_bytes.get();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view key(keys[i]);
            std::memcpy(at, key.data(), key.size());
            m_slots[i].key = std::string_view(at, key.size());
            m_slots[i].hash = SettingsTable::hashOf(m_slots[i].key);
            at += key.size();
        }
    }

    struct Slot {
        std::string_view key;
        std::size_t hash = 0;  // worked out with the row, so that finding the entry again after a clear does not hash
        SettingsTable::Entry* entry = nullptr;
    };

    // Forgets the entries of a table that was cleared since (or of another table). What the row
    // remembers is no part of its value: a read through a const row remembers too.
    void follow(const SettingsTable& table) const {
        if (m_generation == table.generation()) return;
        for (std::size_t i = 0; i < m_count; ++i) m_slots[i].entry = nullptr;
        m_generation = table.generation();
    }
    // The key's entry, found (or added, as a write of the key alone would) the first time.
    __attribute__((always_inline)) SettingsTable::Entry& entryAt(std::size_t i, SettingsTable& table) {
        Slot& slot = m_slots[i];
        if (slot.entry == nullptr) {
            bool added = false;
            slot.entry = &table.findOrAddHashed(slot.key, slot.hash, added);
        }
        return *slot.entry;
    }
    // The key's entry as a read of the key alone finds it; a key not in the table is looked for
    // again at the next read (a read adds no entry).
    __attribute__((always_inline)) const SettingsTable::Entry* foundAt(std::size_t i, const SettingsTable& table) const {
        Slot& slot = m_slots[i];
        if (slot.entry == nullptr) slot.entry = table.findHashed(slot.key, slot.hash);
        return slot.entry;
    }

    std::unique_ptr<char[]> m_bytes;  // the keys, one after another
    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_count = 0;
    mutable uint64_t m_generation = 0;  // never a table's
};

}  // namespace engine
