/*
 * Limits what a node's children draw to the world rectangle around a stencil, a node held outside
 * the child list. Since the tree does not reach the stencil, enter, exit and cleanup calls are
 * passed on to it here by hand. Each visit gathers the stencil's bounds recursively and gives them
 * to the scissor clip, which begins before the children are visited and ends after them.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/CreateNode.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// An invisible node leaves out its whole subtree, while a node with an empty box still has its
// children counted. The first box found replaces the bounds instead of joining them, so the
// caller's starting rectangle has no part in the result.
void addBounds(const Node* node, const AffineTransform& parentWorld, Rect& bounds, bool& any) {
    if (!node->isVisible()) return;
    AffineTransform world = parentWorld.concat(node->getNodeToParentTransform());
    Rect local = node->getLocalDrawBounds();
    if (!local.size.empty()) {
        Rect r = world.apply(local);
        bounds = any ? bounds.unionWithRect(r) : r;
        any = true;
    }
    for (const Node* child : node->getChildren()) addBounds(child, world, bounds, any);
}
}  // namespace

ClippingNode* ClippingNode::create() { return createNode<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createNode<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (m_stencil.get() == stencil) return;
    // While this node runs, the old stencil must exit before it is let go and the new one must
    // enter once held, or either would miss its half of the calls.
    if (m_stencil && isRunning()) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

bool ClippingNode::stencilWorldRect(const AffineTransform& worldTransform, Rect& out) const {
    bool any = false;
    if (m_stencil) addBounds(m_stencil.get(), worldTransform, out, any);
    return any;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (m_inverted) {
        Node::visit(renderer, parentTransform);
        return;
    }
    if (!m_stencil || !m_stencil->isVisible()) return;
    Rect clip;
    if (!stencilWorldRect(parentTransform.concat(getNodeToParentTransform()), clip)) clip = Rect();

    m_clip.begin(renderer, getGlobalZOrder(), clip);
    Node::visit(renderer, parentTransform);
    m_clip.end(renderer, getGlobalZOrder());
}

}  // namespace engine
