#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Type tags as they are written to the database; never renumber.
enum class SettingKind : uint8_t { Removed = 0, Int = 1, Bool = 2, Float = 3, Double = 4, Text = 5, Int64 = 6 };

struct SettingValue {
    SettingKind kind = SettingKind::Removed;
    bool dirty = false;   // written since the last commit
    bool logged = false;  // in the change log since the last fold
    int64_t integer = 0;  // Int, Bool, Int64
    double real = 0.0;    // Float, Double
    std::string text;     // Text
};

// The settings store's values by key. A fresh player's first frames add hundreds of keys, and
// replies write back hundreds of values the store already holds, so a lookup is one hash and one
// probe with the key compared in place (inline in the store), and a new key copies its bytes into
// shared blocks and takes an entry made ahead by reserve(): no allocation per key and no rehash of
// the keys when the index grows. Entries never move and are never taken out one by one (a removed
// value stays as a Removed entry), so the store's lists of written entries may point at them until
// clear().
class SettingsTable final {
public:
    struct Entry {
        std::string_view key;  // bytes held by the table
        std::size_t hash = 0;
        SettingValue value;
    };

    SettingsTable();
    ~SettingsTable();
    SettingsTable(const SettingsTable&) = delete;
    SettingsTable& operator=(const SettingsTable&) = delete;

    Entry* find(std::string_view key) const { return findHashed(key, hashOf(key)); }
    // The same with the key's hash worked out ahead (hashOf), as a row of keys made once does.
    Entry* findHashed(std::string_view key, std::size_t hash) const {
        if (m_count == 0) return nullptr;
        const Slot& slot = m_slots[slotOf(key, hash)];
        return slot.entry == 0 ? nullptr : &at(slot.entry - 1);
    }
    // The key's entry; a new one is Removed and clean, and `added` tells it was new. Inline in
    // the store's writes with the new key's common case: an entry, a slot and key room made
    // ahead, so that only growing calls out.
    __attribute__((always_inline)) Entry& findOrAdd(std::string_view key, bool& added) {
        return findOrAddHashed(key, hashOf(key), added);
    }
    // The same with the key's hash worked out ahead (hashOf), as a row of keys made once does.
    __attribute__((always_inline)) Entry& findOrAddHashed(std::string_view key, std::size_t hash, bool& added) {
        std::size_t i = 0;
        if (!m_slots.empty()) {
            i = slotOf(key, hash);
            if (m_slots[i].entry != 0) {
                added = false;
                return at(m_slots[i].entry - 1);
            }
            if (m_count < m_readyEntries && key.size() >= 8 && key.size() <= m_keyRoom) {
                added = true;
                return place(key, hash, i);
            }
        }
        added = true;
        return add(key, hash, i);
    }
    __attribute__((always_inline)) Entry& findOrAdd(std::string_view key) {
        bool added = false;
        return findOrAdd(key, added);
    }

    // Entries held, Removed ones included; at(i) visits them in the order they were added.
    std::size_t size() const { return m_count; }
    Entry& at(std::size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }

    // Room for this many keys without growing the index or making entries.
    void reserve(std::size_t keys);
    void clear();
    // Changes at each clear(), and no two tables share one: an entry held from a generation
    // still holds its key while the generation is the table's.
    uint64_t generation() const { return m_generation; }

private:
    static constexpr std::size_t kChunk = 256;
    static constexpr std::size_t kKeyBlock = 16 * 1024;
    struct Slot {
        uint32_t entry = 0;  // index + 1; 0 is an empty slot
        uint32_t tag = 0;    // high bits of the hash, to pass other keys without touching them
    };

public:
    // The hash a key is placed by, the same in every table (a row of keys hashes its keys once).
    // The game's keys are 10 to 40 bytes of one alphabet that differ mostly in their last bytes
    // (the indexes): sixteen bytes a step, each pair of words folded by one wide multiply, the
    // last step overlapping the one before, so that a key of up to 32 bytes takes two multiplies
    // and no loop; a third one mixes in the length.
    static std::size_t hashOf(std::string_view key) {
        constexpr uint64_t k0 = 0xa0761d6478bd642full;
        constexpr uint64_t k1 = 0xe7037ed1a0b428dbull;
        const char* p = key.data();
        const std::size_t n = key.size();
        uint64_t a = 0;
        uint64_t b = 0;
        uint64_t seed = k0;
        if (n > 16) {
            std::size_t left = n;
            while (left > 16) {
                seed = fold(load8(p) ^ k1, load8(p + 8) ^ seed);
                p += 16;
                left -= 16;
            }
            a = load8(p + left - 16);
            b = load8(p + left - 8);
        } else if (n >= 8) {
            a = load8(p);
            b = load8(p + n - 8);
        } else if (n >= 4) {
            uint32_t x, y;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            a = x;
            b = y;
        } else if (n > 0) {
            a = (uint64_t{static_cast<uint8_t>(p[0])} << 16) | (uint64_t{static_cast<uint8_t>(p[n / 2])} << 8) |
                static_cast<uint8_t>(p[n - 1]);
        }
        return static_cast<std::size_t>(fold(k1 ^ n, fold(a ^ k1, b ^ seed)));
    }

private:
    static uint64_t load8(const char* p) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    // The 128-bit product's halves xored, so that the high bits of the words reach the low ones.
    static uint64_t fold(uint64_t x, uint64_t y) {
        const unsigned __int128 product = static_cast<unsigned __int128>(x) * y;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    }
    static uint32_t tagOf(std::size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); }

    // Eight bytes a step, the last step overlapping the one before: a key of the game is compared
    // in three to five loads and no call.
    static bool sameBytes(const char* a, const char* b, std::size_t n) {
        if (n < 8) return n == 0 || std::memcmp(a, b, n) == 0;
        uint64_t x, y;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }

    // The slot holding the key, or the empty slot where it would go; the index is never full.
    std::size_t slotOf(std::string_view key, std::size_t hash) const {
        const std::size_t mask = m_slots.size() - 1;
        const uint32_t tag = tagOf(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.entry == 0) return i;
            if (slot.tag != tag) continue;
            const std::string_view held = at(slot.entry - 1).key;
            if (held.size() == key.size() && sameBytes(held.data(), key.data(), key.size())) return i;
        }
    }

    // The next entry made ahead, in the empty slot `i`, its key copied into the shared block:
    // the caller has seen that the entry, the slot (the index stays at most half full) and the
    // key's room are there, and that the key is eight bytes or more.
    Entry& place(std::string_view key, std::size_t hash, std::size_t i) {
        Entry& entry = at(m_count);
        char* out = m_keyNext;
        const char* in = key.data();
        const std::size_t n = key.size();
        // The game's keys are 10 to 40 bytes: the first and the last 16 (or 8) bytes, overlapping,
        // copy the whole of a key up to 32 bytes long without a loop.
        if (n <= 16) {
            copy8(out, in);
            copy8(out + n - 8, in + n - 8);
        } else {
            for (std::size_t k = 16; k + 16 < n; k += 16) copy16(out + k, in + k);
            copy16(out, in);
            copy16(out + n - 16, in + n - 16);
        }
        m_keyNext += n;
        m_keyRoom -= n;
        entry.key = {out, n};
        entry.hash = hash;
        m_slots[i] = Slot{static_cast<uint32_t>(++m_count), tagOf(hash)};
        return entry;
    }
    static void copy8(char* to, const char* from) {
        uint64_t word;
        std::memcpy(&word, from, 8);
        std::memcpy(to, &word, 8);
    }
    static void copy16(char* to, const char* from) {
        copy8(to, from);
        copy8(to + 8, from + 8);
    }
    // A new entry for the key, in the empty slot `i` found for it unless the index must grow.
    Entry& add(std::string_view key, std::size_t hash, std::size_t i);
    // How many entries the table holds before it must make more or grow the index.
    void updateReadyEntries() { m_readyEntries = std::min(m_chunks.size() * kChunk, m_slots.size() / 2); }
    void rebuildIndex(std::size_t slots);
    std::string_view keep(std::string_view key);
    static uint64_t nextGeneration();

    std::vector<std::unique_ptr<Entry[]>> m_chunks;
    std::size_t m_count = 0;
    std::size_t m_readyEntries = 0;
    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::vector<std::unique_ptr<char[]>> m_keyBlocks;
    char* m_keyNext = nullptr;
    std::size_t m_keyRoom = 0;
    uint64_t m_generation = nextGeneration();
};

}  // namespace engine
