#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// An ordered list of reference-counted objects; it keeps a reference to each.
class Array final : public Ref {
public:
    static Array* create();

    void addObject(Ref* object);
    Ref* getObjectAtIndex(std::size_t index) const;  // null past the end
    std::size_t count() const { return m_items.size(); }
    void removeAllObjects() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> m_items;
};

}  // namespace engine
