#include "engine/director/GoneAtOnce.h"

#include <utility>

#include "engine/director/NodeReleaseQueue.h"

namespace engine {

GoneAtOnce::GoneAtOnce(const Node* owner, std::function<void()> goes) : m_owner(owner), m_goes(std::move(goes)) {
    NodeReleaseQueue::instance().registerGoneAtOnce(m_owner, this);
}

GoneAtOnce::~GoneAtOnce() {
    if (!m_gone) NodeReleaseQueue::instance().unregisterGoneAtOnce(m_owner);
}

void GoneAtOnce::go() {
    if (m_gone) return;
    m_gone = true;
    NodeReleaseQueue::instance().unregisterGoneAtOnce(m_owner);
    // Moved out first: what it runs may drop other trees, and it must never run twice.
    std::function<void()> goes = std::move(m_goes);
    m_goes = nullptr;
    if (goes) goes();
}

}  // namespace engine
