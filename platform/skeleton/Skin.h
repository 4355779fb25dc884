#pragma once

#include <map>
#include <string>
#include <string_view>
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
    // Slot, then name; looked up without copying the name (dressing a character looks up every
    // slot's attachment).
    struct KeyOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const std::pair<int, A>& a, const std::pair<int, B>& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::string m_name;
    std::map<std::pair<int, std::string>, Attachment, KeyOrder> m_attachments;
};

}  // namespace skeleton
