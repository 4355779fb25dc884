#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // A second attachment of the same slot and name takes the first one's place (and address).
    void add(int slot, Attachment attachment);
    const Attachment* find(int slot, std::string_view name) const;
    // The attachment names the skin has for a slot, in name order.
    std::vector<std::string> namesFor(int slot) const;
    std::size_t size() const { return m_attachments.size(); }

private:
    // Dressing a character and every attachment key of a running animation look names up, often
    // on a skeleton not drawn for a while: a look-up reads one line of this table and the
    // attachment it finds, where a map's buckets and nodes cost a chain of lines not in the cache.
    struct Probe {
        uint32_t hash = 0;  // the low bits of the slot's and name's hash, which also place it
        int32_t slot = 0;
        Attachment* attachment = nullptr;  // none: an empty place
    };
    static uint32_t hashOf(int slot, std::string_view name);
    const Probe* probeFor(int slot, std::string_view name, uint32_t hash) const;
    void place(const Probe& probe);

    std::string m_name;
    // Each on its own, so that what find hands out stays where it is while the skin grows or
    // moves (a skeleton's data keeps its skins in a list).
    std::vector<std::unique_ptr<Attachment>> m_attachments;
    std::vector<Probe> m_table;  // a power of two long, at most half full
};

}  // namespace skeleton
