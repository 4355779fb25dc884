#include "skeleton/Skin.h"

#include <algorithm>

namespace skeleton {

void Skin::add(int slot, Attachment attachment) {
    std::string key = attachment.name;
    m_attachments.insert_or_assign(Key(slot, std::move(key)), std::move(attachment));
}

const Attachment* Skin::find(int slot, std::string_view name) const {
    auto it = m_attachments.find(std::pair<int, std::string_view>(slot, name));
    return it == m_attachments.end() ? nullptr : &it->second;
}

std::vector<std::string> Skin::namesFor(int slot) const {
    std::vector<std::string> names;
    for (const auto& [key, attachment] : m_attachments)
        if (key.first == slot) names.push_back(key.second);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace skeleton
