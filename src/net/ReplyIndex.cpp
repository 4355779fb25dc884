/*
 * Builds one flat hash table over the objects of a parsed reply and answers member look-ups from
 * it. The constructor sizes the table, then walks the tree, giving each object an entry of its own
 * beside those of its members. A look-up tries the member's entry first; on a miss, the object's
 * own entry tells "this object lacks it" from "this object is not in this tree". Active indexes
 * form a per-thread list that the static look-ups walk, with a small per-thread memory of objects
 * lately recognised.
 */
#include "net/ReplyIndex.h"

#include <cstring>

#include "net/ServerReply.h"

namespace {

// The indexes active on this thread, newest first, linked through the indexes themselves.
thread_local const ReplyIndex* newestActive = nullptr;

// Objects lately found in an active index, and that index: readers read many members of a few
// objects in turn, and a member one of them lacks then costs one probe, not two.
constexpr unsigned kKnownObjects = 4;
struct KnownObject {
    const Json::Value* object;
    const ReplyIndex* index;
};
thread_local KnownObject knownObjects[kKnownObjects] = {};
thread_local unsigned nextKnown = 0;

constexpr uint64_t kMixA = 0xbf58476d1ce4e5b9ull;
constexpr uint64_t kMixB = 0x94d049bb133111ebull;
constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ull;

// Copied with memcpy because a key's bytes may start at any address, where a direct 64-bit read
// could be misaligned.
uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t load32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A key's hash: reply keys are short, so the bytes are taken a word at a time with no call.
inline __attribute__((always_inline)) uint64_t keyHash(const char* p, uint32_t n) {
    // The length goes into the seed, so keys whose tails read alike still differ: "a" and "aa"
    // both give a tail of three equal bytes.
    uint64_t h = (n + 1) * kGolden;
    uint32_t left = n;
    while (left > 8) {
        h = (h ^ load64(p)) * kMixA;
        h ^= h >> 29;
        p += 8;
        left -= 8;
    }
    uint64_t tail = 0;
    // The two reads may overlap, which covers 4 to 8 bytes without a loop: for 5 bytes they take
    // bytes 0 to 3 and 1 to 4. Below 4, the first, middle and last byte cover everything: with 1
    // left, all three are the same byte.
    if (left >= 4) {
        tail = (uint64_t{load32(p)} << 32) | load32(p + left - 4);
    } else if (left > 0) {
        tail = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
               (uint64_t{static_cast<unsigned char>(p[left >> 1])} << 8) | static_cast<unsigned char>(p[left - 1]);
    }
    h = (h ^ tail) * kMixB;
    return h ^ (h >> 31);
}

// Objects and members below the node, counted to size the table once.
std::size_t entriesBelow(const Json::Value& node) {
    // Has to count at least what add() inserts, one entry for the object and one for each member:
    // {"a":1,"b":{}} gives 3 for the outer object and 1 for the inner.
    std::size_t count = 0;
    if (node.isObject()) count += 1 + node.size();
    if (node.isObject() || node.isArray()) {
        for (const Json::Value& child : node) count += entriesBelow(child);
    }
    return count;
}

}  // namespace

ReplyIndex::ReplyIndex(const Json::Value& root) {
    std::size_t entries = 0;
    if (root.isObject() || root.isArray()) {
        for (const Json::Value& child : root) entries += entriesBelow(child);
    }
    // At most a quarter full: a member an object lacks is then told after one or two probes.
    std::size_t capacity = 16;
    // Capacity and shift move together so that the hash's top bits span exactly the table: 100
    // entries need 400 slots, so 16 doubles five times to 512 and the shift falls from 60 to 55,
    // leaving 9 bits.
    m_shift = 60;
    while (capacity < 4 * entries) {
        capacity *= 2;
        --m_shift;
    }
    m_slots.resize(capacity);
    if (root.isObject() || root.isArray()) {
        for (const Json::Value& child : root) add(child);
    }
}

inline __attribute__((always_inline)) uint64_t ReplyIndex::hashOf(const Json::Value* object, const char* name,
                                                                 uint32_t size) {
    // An object's own entry has no name to hash, so a constant stands in; the address then sets
    // objects with equal keys apart.
    const uint64_t key = size == kOwnEntry ? kMixB : keyHash(name, size);
    return (key ^ reinterpret_cast<std::uintptr_t>(object)) * kGolden;
}

void ReplyIndex::add(const Json::Value& node) {
    if (node.isObject()) {
        // Inserted even for an object without members, which could otherwise not be told from a
        // foreign one.
        insert(&node, nullptr, kOwnEntry, nullptr);
        for (auto it = node.begin(); it != node.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            const std::size_t size = static_cast<std::size_t>(end - name);
            // A key that long is left to the object's own look-up (never met: bodies are capped).
            if (size < kOwnEntry) insert(&node, name, static_cast<uint32_t>(size), &*it);
        }
    }
    // An array gets no entry itself, but objects can sit in it at any depth.
    if (node.isObject() || node.isArray()) {
        for (const Json::Value& child : node) add(child);
    }
}

void ReplyIndex::insert(const Json::Value* object, const char* name, uint32_t size, const Json::Value* value) {
    const std::size_t mask = m_slots.size() - 1;
    const uint64_t hash = hashOf(object, name, size);
    for (std::size_t i = static_cast<std::size_t>(hash >> m_shift);; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        // Taken slots are passed without comparing keys, as the walk brings each object and name
        // once. The table's spare room guarantees that a free slot is reached.
        if (slot.object) continue;
        slot = Slot{object, name, value, size, kNoNumber, static_cast<uint32_t>(hash)};
        if (value && value->isString()) {
            TextNumber read;
            read.number = ServerReply::numberOfText(*value, read.real, read.integer);
            // Kept as a position, not a pointer, because m_numbers still grows and may move while
            // the table is built. A text that holds no number gets a reading too, with its flag
            // false.
            slot.number = static_cast<uint32_t>(m_numbers.size());
            m_numbers.push_back(read);
        }
        return;
    }
}

inline __attribute__((always_inline)) const ReplyIndex::Slot* ReplyIndex::slotOf(const Json::Value* object,
                                                                               const char* name,
                                                                               uint32_t size) const {
    const std::size_t mask = m_slots.size() - 1;
    const uint64_t hash = hashOf(object, name, size);
    const uint32_t tag = static_cast<uint32_t>(hash);
    for (std::size_t i = static_cast<std::size_t>(hash >> m_shift);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        // Entries are never removed, so the first empty slot proves that the key is absent.
        if (!slot.object) return nullptr;
        // The cheap comparisons come first; the name's bytes are compared only when tag, object
        // and length all agree.
        if (slot.tag != tag || slot.object != object || slot.size != size) continue;
        if (size == kOwnEntry || std::memcmp(slot.name, name, size) == 0) return &slot;
    }
}

inline __attribute__((always_inline)) bool ReplyIndex::knows(const Json::Value* object) const {
    for (const KnownObject& known : knownObjects) {
        if (known.object == object && known.index == this) return true;
    }
    if (!slotOf(object, nullptr, kOwnEntry)) return false;
    // The oldest of the four places is overwritten in turn: a fifth object replaces the first.
    // Only successes are remembered.
    knownObjects[nextKnown] = KnownObject{object, this};
    nextKnown = (nextKnown + 1) % kKnownObjects;
    return true;
}

bool ReplyIndex::find(const Json::Value& object, std::string_view key, const Json::Value*& found,
                      const TextNumber*& number) const {
    if (key.size() < kOwnEntry) {
        // A key's bytes are never at address 0 here: an empty key still has a (non-null) pointer.
        const char* name = key.data() ? key.data() : "";
        if (const Slot* slot = slotOf(&object, name, static_cast<uint32_t>(key.size()))) {
            found = slot->value;
            number = slot->number == kNoNumber ? nullptr : &m_numbers[slot->number];
            return true;
        }
    }
    // Reached on a miss only, so a member that exists never pays for this second question.
    if (!knows(&object)) return false;
    found = nullptr;
    number = nullptr;
    return true;
}

void ReplyIndex::activate(const ReplyIndex* index) {
    if (!index) return;
    // The index carries its own link, so it must not be in the list already: activating the newest
    // one twice would link it to itself and the walk would not end.
    index->m_older = newestActive;
    newestActive = index;
}

void ReplyIndex::deactivate(const ReplyIndex* index) {
    if (!index) return;
    // Remembered pairs go first: a later tree and index may be allocated at the same addresses,
    // and a stale pair would then vouch for an object wrongly.
    for (KnownObject& known : knownObjects) {
        if (known.index == index) known = KnownObject{nullptr, nullptr};
    }
    // Walks the links rather than the indexes, so one can be taken out at any place in the list
    // and replies need not end in reverse order.
    for (const ReplyIndex** link = &newestActive; *link; link = &(*link)->m_older) {
        if (*link == index) {
            *link = index->m_older;
            index->m_older = nullptr;
            return;
        }
    }
}

bool ReplyIndex::lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found,
                        const TextNumber*& number) {
    for (const ReplyIndex* index = newestActive; index; index = index->m_older) {
        // The first index that knows the object settles it, even when the answer is that the
        // member is missing.
        if (index->find(object, key, found, number)) return true;
    }
    return false;
}

bool ReplyIndex::lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found) {
    const TextNumber* number = nullptr;
    return lookUp(object, key, found, number);
}
