#include "engine/storage/SettingsTable.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

SettingsTable::SettingsTable() = default;
SettingsTable::~SettingsTable() = default;

SettingsTable::Entry& SettingsTable::add(std::string_view key, std::size_t hash, std::size_t i) {
    if (2 * (m_count + 1) > m_slots.size()) {
        rebuildIndex(m_slots.empty() ? 64 : 2 * m_slots.size());
        i = slotOf(key, hash);
    }
    if (m_count == m_chunks.size() * kChunk) {
        m_chunks.push_back(std::make_unique<Entry[]>(kChunk));
        updateReadyEntries();
    }
    Entry& entry = at(m_count);
    entry.key = keep(key);
    entry.hash = hash;
    m_slots[i] = Slot{static_cast<uint32_t>(++m_count), tagOf(hash)};
    return entry;
}

// The entries are made here too, so that the frames adding keys only fill them.
void SettingsTable::reserve(std::size_t keys) {
    std::size_t slots = 64;
    while (slots < 2 * keys) slots *= 2;
    if (slots > m_slots.size()) rebuildIndex(slots);
    const std::size_t chunks = (keys + kChunk - 1) / kChunk;
    m_chunks.reserve(chunks);
    while (m_chunks.size() < chunks) m_chunks.push_back(std::make_unique<Entry[]>(kChunk));
    updateReadyEntries();
}

// The entries made stay for the keys to come, emptied.
void SettingsTable::clear() {
    for (std::size_t n = 0; n < m_count; ++n) at(n) = Entry{};
    m_count = 0;
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_keyBlocks.clear();
    m_keyNext = nullptr;
    m_keyRoom = 0;
    m_generation = nextGeneration();
}

uint64_t SettingsTable::nextGeneration() {
    // From 1: a key row that has not followed any table holds 0.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The hashes are kept, so growing only places the entries anew.
void SettingsTable::rebuildIndex(std::size_t slots) {
    m_slots.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (std::size_t n = 0; n < m_count; ++n) {
        const std::size_t hash = at(n).hash;
        std::size_t i = hash & mask;
        while (m_slots[i].entry != 0) i = (i + 1) & mask;
        m_slots[i] = Slot{static_cast<uint32_t>(n + 1), tagOf(hash)};
    }
    updateReadyEntries();
}

std::string_view SettingsTable::keep(std::string_view key) {
    // Never a null pointer: SQLite binds a null text as NULL, not as the empty key.
    if (key.empty()) return {"", 0};
    if (key.size() > kKeyBlock / 4) {
        // A long key gets a block of its own, so the shared block is not left half empty.
        m_keyBlocks.push_back(std::make_unique_for_overwrite<char[]>(key.size()));
        std::memcpy(m_keyBlocks.back().get(), key.data(), key.size());
        return {m_keyBlocks.back().get(), key.size()};
    }
    if (key.size() > m_keyRoom) {
        m_keyBlocks.push_back(std::make_unique_for_overwrite<char[]>(kKeyBlock));
        m_keyNext = m_keyBlocks.back().get();
        m_keyRoom = kKeyBlock;
    }
    char* out = m_keyNext;
    std::memcpy(out, key.data(), key.size());
    m_keyNext += key.size();
    m_keyRoom -= key.size();
    return {out, key.size()};
}

}  // namespace engine
