#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

// The draw list of the last frame the renderer executed, read in place: the renderer fills the
// same items frame after frame, and the list is the first of them. It always shows the renderer's
// current list (as a reference to it would), and is meant to be read between frames: while a
// frame queues its draws, they take the places of the last frame's.
class DrawListView final {
public:
    using value_type = DrawItem;
    using size_type = std::size_t;
    using const_iterator = const DrawItem*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    DrawListView(const std::vector<DrawItem>& items, const std::size_t& size) : m_items(&items), m_size(&size) {}

    const DrawItem* data() const { return m_items->data(); }
    std::size_t size() const { return *m_size; }
    bool empty() const { return *m_size == 0; }
    const_iterator begin() const { return data(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator end() const { return data() + size(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const DrawItem& operator[](std::size_t i) const { return data()[i]; }
    const DrawItem& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("DrawListView::at");
        return data()[i];
    }
    const DrawItem& front() const { return data()[0]; }
    const DrawItem& back() const { return data()[size() - 1]; }

private:
    const std::vector<DrawItem>* m_items;
    const std::size_t* m_size;
};

}  // namespace engine
