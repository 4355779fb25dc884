#include "net/ReplyIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

thread_local std::vector<const ReplyIndex*> activeIndexes;
// The object last found in an active index, and that index: readers read many members of one
// object in a row, and a member it lacks then costs one probe, not two.
thread_local const Json::Value* lastObject = nullptr;
thread_local const ReplyIndex* lastIndex = nullptr;

// Objects and members below the node, counted to size the table once.
std::size_t entriesBelow(const Json::Value& node) {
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
    std::size_t capacity = 16;
    while (capacity < 2 * entries) capacity *= 2;
    m_slots.resize(capacity);
    if (root.isObject() || root.isArray()) {
        for (const Json::Value& child : root) add(child);
    }
}

void ReplyIndex::add(const Json::Value& node) {
    if (node.isObject()) {
        insert(&node, nullptr, 0, nullptr);
        for (auto it = node.begin(); it != node.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            insert(&node, name, static_cast<std::size_t>(end - name), &*it);
        }
    }
    if (node.isObject() || node.isArray()) {
        for (const Json::Value& child : node) add(child);
    }
}

std::size_t ReplyIndex::hashOf(const Json::Value* object, const char* name, std::size_t size) {
    const std::size_t key = name ? std::hash<std::string_view>{}(std::string_view(name, size)) : 0x9e3779b9u;
    return key ^ (reinterpret_cast<std::uintptr_t>(object) * 0x9e3779b97f4a7c15ull);
}

void ReplyIndex::insert(const Json::Value* object, const char* name, std::size_t size, const Json::Value* value) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hashOf(object, name, size) & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (!slot.object) {
            slot = Slot{object, name, size, value};
            return;
        }
    }
}

const ReplyIndex::Slot* ReplyIndex::slotOf(const Json::Value* object, const char* name, std::size_t size) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hashOf(object, name, size) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.object) return nullptr;
        if (slot.object != object || (slot.name == nullptr) != (name == nullptr) || slot.size != size) continue;
        if (!name || std::memcmp(slot.name, name, size) == 0) return &slot;
    }
}

bool ReplyIndex::find(const Json::Value& object, std::string_view key, const Json::Value*& found) const {
    // A key's bytes are never at address 0 here: an empty key still has a (non-null) data pointer.
    const char* name = key.data() ? key.data() : "";
    if (const Slot* slot = slotOf(&object, name, key.size())) {
        found = slot->value;
    } else if ((lastObject == &object && lastIndex == this) || slotOf(&object, nullptr, 0)) {
        found = nullptr;
    } else {
        return false;
    }
    lastObject = &object;
    lastIndex = this;
    return true;
}

void ReplyIndex::activate(const ReplyIndex* index) {
    if (index) activeIndexes.push_back(index);
}

void ReplyIndex::deactivate(const ReplyIndex* index) {
    if (lastIndex == index) {
        lastObject = nullptr;
        lastIndex = nullptr;
    }
    const auto it = std::find(activeIndexes.rbegin(), activeIndexes.rend(), index);
    if (it != activeIndexes.rend()) activeIndexes.erase(std::next(it).base());
}

bool ReplyIndex::lookUp(const Json::Value& object, std::string_view key, const Json::Value*& found) {
    for (auto it = activeIndexes.rbegin(); it != activeIndexes.rend(); ++it) {
        if ((*it)->find(object, key, found)) return true;
    }
    return false;
}
