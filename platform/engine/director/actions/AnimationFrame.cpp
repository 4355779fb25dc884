/*
 * Builds autoreleased frames, so a caller that keeps one must hold its own reference.
 */
#include "engine/director/actions/AnimationFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    auto* f = new AnimationFrame(frame, delayUnits, userInfo);
    f->autorelease();
    return f;
}

}  // namespace engine
