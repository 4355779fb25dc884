#pragma once

#include <vector>

namespace engine {

class Ref;

// The pool that autoreleased objects wait in until the end of the frame.
class AutoreleasePool final {
public:
    static AutoreleasePool& current();

    // Inline: every object made goes through here.
    void addObject(Ref* object) { m_objects.push_back(object); }
    // Drops the pool's reference to every object added since the last clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;  // the batch being released
    bool m_clearing = false;
};

}  // namespace engine
