#include "engine/storage/SettingsKeyRow.h"

namespace engine {

SettingsKeyRow::SettingsKeyRow(const std::vector<std::string_view>& keys)
    : m_slots(std::make_unique<Slot[]>(keys.size())), m_count(keys.size()) {
    for (std::size_t i = 0; i < m_count; ++i) m_slots[i].key = keys[i];
}

}  // namespace engine
