#pragma once

#include <cstdint>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

// A yes or no about a node's class, found the first time the class is asked and kept in a small
// table by the class's type: asked of nearly every node a screen builds or drops, and a screen
// has a few dozen classes.
class ClassAnswers final {
public:
    template <typename Find>
    bool of(Node* node, Find find) {
        const std::type_info* type = &typeid(*node);
        Entry& entry = m_entries[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (entry.type != type) entry = Entry{type, find(node)};
        return entry.answer;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        bool answer = false;
    };
    Entry m_entries[64];
};

}  // namespace engine
