#include "skeleton/Skin.h"

namespace skeleton {

void Skin::add(int slot, Attachment attachment) {
    std::string key = attachment.name;
    m_attachments[{slot, std::move(key)}] = std::move(attachment);
}

const Attachment* Skin::find(int slot, const std::string& name) const {
    auto it = m_attachments.find(std::pair<int, std::string_view>(slot, name));
    return it == m_attachments.end() ? nullptr : &it->second;
}

std::vector<std::string> Skin::namesFor(int slot) const {
    std::vector<std::string> names;
    for (auto it = m_attachments.lower_bound({slot, std::string()}); it != m_attachments.end() && it->first.first == slot;
         ++it)
        names.push_back(it->first.second);
    return names;
}

}  // namespace skeleton
