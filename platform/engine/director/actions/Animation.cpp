/*
 * Builds and copies lists of timed sprite frames, which are held by reference. Delays are kept in
 * units and summed on demand, so a frame's delay and the delay per unit can change separately and
 * the next duration query reflects both.
 */
#include "engine/director/actions/Animation.h"

#include "engine/render/ResourceHooks.h"
#include "engine/render/Texture2D.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    // The new object belongs to the autorelease pool, so a caller that keeps it must retain it.
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* frame : frames) a->addSpriteFrame(frame);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = create();
    for (AnimationFrame* frame : frames) a->addFrame(frame);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null frame is skipped, so the list can be shorter than the input; others last one unit.
    if (frame) m_frames.emplace_back(AnimationFrame::create(frame, 1.f));
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = ResourceHooks::loadTexture(file);
    // A failed load leaves the list unchanged.
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (frame) m_frames.emplace_back(frame);
}

float Animation::getTotalDelayUnits() const {
    float units = 0.f;
    for (const auto& frame : m_frames) units += frame->getDelayUnits();
    return units;
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Frames are cloned one by one rather than adding the source's own pointers to the copy.
    for (const auto& frame : m_frames) a->m_frames.emplace_back(frame->clone());
    a->m_delayPerUnit = m_delayPerUnit;
    a->m_loops = m_loops;
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

}  // namespace engine
