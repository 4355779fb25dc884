#include "skeleton/Skin.h"

#include <algorithm>
#include <functional>

namespace skeleton {

std::size_t Skin::hashOf(int slot, std::string_view name) {
    return std::hash<std::string_view>()(name) * 31u + static_cast<std::size_t>(slot);
}

const Skin::Probe* Skin::probeFor(int slot, std::string_view name, std::size_t hash) const {
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Probe& probe = m_table[at];
        if (!probe.attachment) return &probe;
        if (probe.hash == static_cast<uint32_t>(hash) && probe.slot == slot && probe.attachment->name == name)
            return &probe;
    }
}

void Skin::place(int slot, Attachment* attachment, std::size_t hash) {
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = hash & mask;
    while (m_table[at].attachment) at = (at + 1) & mask;
    m_table[at] = Probe{static_cast<uint32_t>(hash), slot, attachment};
}

void Skin::add(int slot, Attachment attachment) {
    const std::size_t hash = hashOf(slot, attachment.name);
    if (!m_table.empty()) {
        if (const Probe* found = probeFor(slot, attachment.name, hash); found->attachment) {
            *found->attachment = std::move(attachment);
            return;
        }
    }
    m_attachments.push_back(std::make_unique<Attachment>(std::move(attachment)));
    m_slots.push_back(slot);
    if (m_attachments.size() * 2 > m_table.size()) {
        m_table.assign(std::max<std::size_t>(16, m_table.size() * 2), Probe{});
        for (std::size_t i = 0; i < m_attachments.size(); ++i)
            place(m_slots[i], m_attachments[i].get(), hashOf(m_slots[i], m_attachments[i]->name));
    } else {
        place(slot, m_attachments.back().get(), hash);
    }
}

const Attachment* Skin::find(int slot, std::string_view name) const {
    if (m_table.empty()) return nullptr;
    return probeFor(slot, name, hashOf(slot, name))->attachment;
}

std::vector<std::string> Skin::namesFor(int slot) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        if (m_slots[i] == slot) names.push_back(m_attachments[i]->name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace skeleton
