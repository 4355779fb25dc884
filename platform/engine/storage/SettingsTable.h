#pragma once

#include <cstddef>
#include <cstdint>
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

// The settings store's values by key. A fresh player's first frames add hundreds of keys, so a
// new key costs one hash, one probe and a copy of its bytes into shared blocks: no allocation per
// key and no rehash of the keys when the index grows. Entries never move and are never taken out
// one by one (a removed value stays as a Removed entry), so the store's lists of written entries
// may point at them until clear().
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

    Entry* find(std::string_view key) const;
    // The key's entry; a new one is Removed and clean, and `added` tells it was new.
    Entry& findOrAdd(std::string_view key, bool& added);
    Entry& findOrAdd(std::string_view key) {
        bool added = false;
        return findOrAdd(key, added);
    }

    // Entries held, Removed ones included; at(i) visits them in the order they were added.
    std::size_t size() const { return m_count; }
    Entry& at(std::size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }

    // Room for this many keys without growing the index.
    void reserve(std::size_t keys);
    void clear();

private:
    static constexpr std::size_t kChunk = 256;
    static constexpr std::size_t kKeyBlock = 16 * 1024;
    struct Slot {
        uint32_t entry = 0;  // index + 1; 0 is an empty slot
        uint32_t tag = 0;    // high bits of the hash, to pass other keys without touching them
    };

    std::size_t slotOf(std::string_view key, std::size_t hash) const;
    void rebuildIndex(std::size_t slots);
    std::string_view keep(std::string_view key);

    std::vector<std::unique_ptr<Entry[]>> m_chunks;
    std::size_t m_count = 0;
    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::vector<std::unique_ptr<char[]>> m_keyBlocks;
    char* m_keyNext = nullptr;
    std::size_t m_keyRoom = 0;
};

}  // namespace engine
