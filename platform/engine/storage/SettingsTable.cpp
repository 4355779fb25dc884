#include "engine/storage/SettingsTable.h"

#include <cstring>

namespace engine {

namespace {

// Eight bytes a step: the game's keys are 10 to 40 bytes of one alphabet that differ mostly in
// their last bytes (the indexes), so every step is mixed and the end is folded twice.
std::size_t hashOf(std::string_view key) {
    constexpr uint64_t kMul = 0x9e3779b97f4a7c15ull;
    const char* p = key.data();
    std::size_t n = key.size();
    uint64_t h = static_cast<uint64_t>(n) * kMul;
    while (n >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * kMul;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        uint64_t word = 0;
        if (key.size() >= 8) {
            // The last eight bytes, some of them hashed already: one load instead of a loop.
            std::memcpy(&word, key.data() + key.size() - 8, 8);
        } else {
            for (std::size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
        }
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

uint32_t tagOf(std::size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); }

}  // namespace

SettingsTable::SettingsTable() = default;
SettingsTable::~SettingsTable() = default;

std::size_t SettingsTable::slotOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const uint32_t tag = tagOf(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entry == 0) return i;
        if (slot.tag == tag && at(slot.entry - 1).key == key) return i;
    }
}

SettingsTable::Entry* SettingsTable::find(std::string_view key) const {
    if (m_count == 0) return nullptr;
    const Slot& slot = m_slots[slotOf(key, hashOf(key))];
    return slot.entry == 0 ? nullptr : &at(slot.entry - 1);
}

SettingsTable::Entry& SettingsTable::findOrAdd(std::string_view key, bool& added) {
    const std::size_t hash = hashOf(key);
    if (2 * (m_count + 1) > m_slots.size()) rebuildIndex(m_slots.empty() ? 64 : 2 * m_slots.size());
    const std::size_t i = slotOf(key, hash);
    added = m_slots[i].entry == 0;
    if (!added) return at(m_slots[i].entry - 1);
    if (m_count == m_chunks.size() * kChunk) m_chunks.push_back(std::make_unique<Entry[]>(kChunk));
    Entry& entry = at(m_count);
    entry.key = keep(key);
    entry.hash = hash;
    m_slots[i] = Slot{static_cast<uint32_t>(++m_count), tagOf(hash)};
    return entry;
}

void SettingsTable::reserve(std::size_t keys) {
    std::size_t slots = 64;
    while (slots < 2 * keys) slots *= 2;
    if (slots > m_slots.size()) rebuildIndex(slots);
    m_chunks.reserve((keys + kChunk - 1) / kChunk);
}

void SettingsTable::clear() {
    m_chunks.clear();
    m_count = 0;
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_keyBlocks.clear();
    m_keyNext = nullptr;
    m_keyRoom = 0;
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
