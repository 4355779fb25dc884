/*
 * Keeps an object alive by pairing one retain() with one release() for each pointer held.
 * Assignments build a temporary and swap it in, so the new object is retained before the old one
 * is let go, and assigning a pointer to itself is harmless.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning pointer over an intrusive reference count: retains on copy, releases on reset.
template <typename T>
class RefPtr final {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference and leaves the creator's own alone: a new object goes from 1 to 2, and its
    // creator still has to release or autorelease it.
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void reset() {
        if (m_ptr) {
            T* p = m_ptr;
            // Cleared before release(), whose delete may run code that comes back to this pointer.
            m_ptr = nullptr;
            p->release();
        }
    }
    void swap(RefPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }

private:
    T* m_ptr = nullptr;
};

}  // namespace engine
