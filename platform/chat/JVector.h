#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "chat/Base.h"
#include "chat/JString.h"

namespace ExitGames::Common {

namespace detail {
template <typename T>
JString describe(const T& value) {
    if constexpr (std::is_base_of_v<Base, T>) {
        return value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        return JString(value ? "true" : "false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return JString(std::to_string(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? describe(*value) : JString("null");
    } else {
        return JString("?");
    }
}
}  // namespace detail

// The chat layer's list. Element access is checked: an index past the end throws
// std::out_of_range rather than reading beyond the list.
template <typename T>
class JVector final : public Base {
public:
    JVector() = default;
    JVector(std::initializer_list<T> items) : m_items(items) {}
    JVector(const T* items, std::size_t count) : m_items(items, items + count) {}
    explicit JVector(std::vector<T> items) : m_items(std::move(items)) {}

    std::size_t getSize() const { return m_items.size(); }
    bool isEmpty() const { return m_items.empty(); }

    const T& getElementAt(std::size_t index) const { return m_items.at(index); }
    T& getElementAt(std::size_t index) { return m_items.at(index); }
    const T& operator[](std::size_t index) const { return m_items.at(index); }
    T& operator[](std::size_t index) { return m_items.at(index); }
    const T& getFirstElement() const { return m_items.at(0); }
    const T& getLastElement() const {
        if (m_items.empty()) throw std::out_of_range("JVector is empty");
        return m_items.back();
    }

    void addElement(const T& item) { m_items.push_back(item); }
    void insertElementAt(const T& item, std::size_t index) {
        if (index > m_items.size()) throw std::out_of_range("JVector insert position");
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void removeElementAt(std::size_t index) {
        if (index >= m_items.size()) throw std::out_of_range("JVector remove position");
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool removeElement(const T& item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        return true;
    }
    void removeAllElements() { m_items.clear(); }
    bool contains(const T& item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    // Position of the first equal element, or -1.
    int getIndexOf(const T& item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }

    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }
    const std::vector<T>& items() const { return m_items; }

    bool operator==(const JVector& o) const { return m_items == o.m_items; }

    // "[a, b]" with every element printed as it prints itself.
    JString toString(bool = false) const override {
        JString out("[");
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i) out += JString(", ");
            out += detail::describe(m_items[i]);
        }
        out += L']';
        return out;
    }

private:
    std::vector<T> m_items;
};

}  // namespace ExitGames::Common
