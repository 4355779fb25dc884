/*
 * Keeps an index of views and pointers into the table's own JSON value. Each assignment therefore
 * stores the value first, then takes a new stamp and rebuilds the index, while an edit leaves the
 * rebuild to the next find.
 */
#include "core/TextTable.h"

#include <atomic>
#include <utility>

TextTable& TextTable::operator=(const TextTable& other) {
    // Only the value is copied: the other table's index points into the other table's object.
    if (this != &other) *this = other.m_value;
    return *this;
}

std::uint64_t TextTable::nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // Adding 1 makes the first stamp 1; the atomic counter keeps stamps distinct across threads.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TextTable& TextTable::operator=(const Json::Value& value) {
    m_value = value;
    m_stamp = nextStamp();
    makeIndex();
    return *this;
}

TextTable& TextTable::operator=(Json::Value&& value) {
    m_value = std::move(value);
    m_stamp = nextStamp();
    makeIndex();
    return *this;
}

const Json::Value* TextTable::find(std::string_view key) const {
    if (!m_value.isObject()) return nullptr;
    if (m_stale) makeIndex();
    const auto found = m_index.find(key);
    if (found != m_index.end()) return found->second;
    // A key added through a reference to the edited table held since the index was made.
    return m_value.find(key.data(), key.data() + key.size());
}

void TextTable::makeIndex() const {
    m_index.clear();
    m_stale = false;
    if (!m_value.isObject()) return;
    m_index.reserve(m_value.size());
    for (auto it = m_value.begin(); it != m_value.end(); ++it) {
        const char* end = nullptr;
        const char* name = it.memberName(&end);
        if (name == nullptr) continue;
        m_index.emplace(std::string_view(name, static_cast<std::size_t>(end - name)), &*it);
    }
}
