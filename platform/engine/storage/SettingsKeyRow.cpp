/*
 * Copies a list of keys into one buffer and gives each slot a view of its own key there.
 */
#include "engine/storage/SettingsKeyRow.h"

#include <cstring>

namespace engine {

SettingsKeyRow::SettingsKeyRow(const std::vector<std::string_view>& keys)
    : m_slots(std::make_unique<Slot[]>(keys.size())), m_count(keys.size()) {
    std::size_t bytes = 0;
    // Summed first because the views point into the buffer, which must not move while it is
    // filled.
    for (std::string_view key : keys) bytes += key.size();
    m_bytes = std::make_unique<char[]>(bytes);
    char* at = m_bytes.get();
    for (std::size_t i = 0; i < m_count; ++i) {
        std::memcpy(at, keys[i].data(), keys[i].size());
        m_slots[i].key = std::string_view(at, keys[i].size());
        at += keys[i].size();
    }
}

}  // namespace engine
