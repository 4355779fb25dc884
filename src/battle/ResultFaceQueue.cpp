/*
 * Hands each slot from 0 up to the maker exactly once, whether one at a time or all that are left.
 */
#include "battle/ResultFaceQueue.h"

#include <utility>

void ResultFaceQueue::start(int count, std::function<void(int)> make) {
    m_count = count;
    m_made = 0;
    m_make = std::move(make);
}

void ResultFaceQueue::step() {
    if (m_made < m_count) m_make(m_made++);
}

void ResultFaceQueue::finish() {
    while (m_made < m_count) m_make(m_made++);
}
