#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    const Attachment* find(int slot, std::string_view name) const;
    // The attachment names the skin has for a slot, in name order.
    std::vector<std::string> namesFor(int slot) const;
    std::size_t size() const { return m_attachments.size(); }

private:
    // Slot and name, hashed together and looked up without copying the name: dressing a character
    // and every attachment key of a running animation look names up.
    using Key = std::pair<int, std::string>;
    struct KeyHash {
        using is_transparent = void;
        template <typename S>
        std::size_t operator()(const std::pair<int, S>& key) const {
            return std::hash<std::string_view>()(std::string_view(key.second)) * 31u + static_cast<std::size_t>(key.first);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const std::pair<int, A>& a, const std::pair<int, B>& b) const {
            return a.first == b.first && std::string_view(a.second) == std::string_view(b.second);
        }
    };
    std::string m_name;
    std::unordered_map<Key, Attachment, KeyHash, KeyEqual> m_attachments;
};

}  // namespace skeleton
