#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skeleton/Attachment.h"

namespace skeleton {

// A set of attachments by slot and name. Switching skins swaps the drawings of every slot that
// shows an attachment the new skin also has.
class Skin final {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const { return m_name; }
    void add(int slot, Attachment attachment);
    const Attachment* find(int slot, const std::string& name) const;
    // The attachment names the skin has for a slot.
    std::vector<std::string> namesFor(int slot) const;
    std::size_t size() const { return m_attachments.size(); }
    template <typename F>
    void forEach(F&& fn) const {
        for (const auto& [key, attachment] : m_attachments) fn(key.first, attachment);
    }

private:
    std::string m_name;
    std::map<std::pair<int, std::string>, Attachment> m_attachments;
};

}  // namespace skeleton
