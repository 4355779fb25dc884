#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/ScissorClip.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only inside its stencil. The headless renderer clips to the rectangle that
// bounds the stencil (and its children) on screen, nested clips to the overlap of both. An
// inverted clip shows everything (the cut-out is not recorded); a clip without a visible stencil
// shows nothing unless inverted. The stencil is not drawn itself.
class ClippingNode : public Node {
public:
    // Its clip follows the stencil, a node apart from the tree.
    ClippingNode() { keepNoDraws(); }
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    const char* getTypeName() const override { return "ClippingNode"; }

    // The stencil lives in this node's space and enters and exits with it.
    Node* getStencil() const { return m_stencil.get(); }
    void setStencil(Node* stencil);
    // Pixels of the stencil with an alpha above the threshold count (1 = every pixel).
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    // The clip rectangle in world points for the given world transform of this node; false when
    // the stencil covers nothing.
    bool stencilWorldRect(const AffineTransform& worldTransform, Rect& out) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1.f;
    bool m_inverted = false;
    // Clips the children to the stencil's rectangle and restores the clip in force before.
    ScissorClip m_clip;
};

}  // namespace engine
