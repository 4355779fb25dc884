#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the frame's pool, which drops it when the frame ends.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every tree walk, child snapshot and draw holds and lets go of nodes.
    void retain() {
        assert(m_referenceCount > 0);
        ++m_referenceCount;
    }
    void release() {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Number of Ref objects alive in the process (tests use it to see that nothing leaks).
    static int64_t liveCount();

protected:
    Ref();

private:
    unsigned m_referenceCount = 1;
};

// Releases a pointer if set and clears it.
template <typename T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

}  // namespace engine
