/*
 * Finds attachments through an open-addressed hash table: a search starts at the place the hash
 * gives and steps on, wrapping round, until it meets the entry or an empty place. m_attachments
 * owns the attachments and the table only points at them. Entries are not removed one by one, so
 * an empty place proves that a name is absent.
 */
#include "skeleton/Skin.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace skeleton {

uint32_t Skin::hashOf(int slot, std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(name) * 31u + static_cast<std::size_t>(slot));
}

// The table must not be empty, as the mask comes from its length, and needs a free place, or a
// search for an absent name would never end.
const Skin::Probe* Skin::probeFor(int slot, std::string_view name, uint32_t hash) const {
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Probe& probe = m_table[at];
        if (!probe.attachment) return &probe;
        if (probe.hash == hash && probe.slot == slot && probe.attachment->name == name) return &probe;
    }
}

void Skin::place(const Probe& probe) {
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = probe.hash & mask;
    while (m_table[at].attachment) at = (at + 1) & mask;
    m_table[at] = probe;
}

void Skin::add(int slot, Attachment attachment) {
    const uint32_t hash = hashOf(slot, attachment.name);
    if (!m_table.empty()) {
        if (const Probe* found = probeFor(slot, attachment.name, hash); found->attachment) {
            *found->attachment = std::move(attachment);
            return;
        }
    }
    m_attachments.push_back(std::make_unique<Attachment>(std::move(attachment)));
    // The new attachment is already counted: the first makes a table of 16, which serves up to
    // eight, and the ninth (18 > 16) doubles it to 32.
    if (m_attachments.size() * 2 > m_table.size()) {
        // Each entry keeps its hash: the table grows without hashing a name again.
        const std::vector<Probe> before =
            std::exchange(m_table, std::vector<Probe>(std::max<std::size_t>(16, m_table.size() * 2)));
        for (const Probe& probe : before)
            if (probe.attachment) place(probe);
    }
    place(Probe{hash, slot, m_attachments.back().get()});
}

const Attachment* Skin::find(int slot, std::string_view name) const {
    if (m_table.empty()) return nullptr;
    return probeFor(slot, name, hashOf(slot, name))->attachment;
}

std::vector<std::string> Skin::namesFor(int slot) const {
    std::vector<std::string> names;
    for (const Probe& probe : m_table)
        if (probe.attachment && probe.slot == slot) names.push_back(probe.attachment->name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace skeleton
