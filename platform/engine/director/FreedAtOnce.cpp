/*
 * Lists a node with the release queue on construction and takes it off on destruction.
 */
#include "engine/director/FreedAtOnce.h"

#include "engine/director/NodeReleaseQueue.h"

namespace engine {

// A null owner is never listed.
FreedAtOnce::FreedAtOnce(const Node* owner) : m_owner(owner) { NodeReleaseQueue::instance().registerFreedAtOnce(owner); }

FreedAtOnce::~FreedAtOnce() { NodeReleaseQueue::instance().unregisterFreedAtOnce(m_owner); }

}  // namespace engine
