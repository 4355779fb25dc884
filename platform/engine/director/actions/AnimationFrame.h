/*
 * Holds a sprite frame, its length in delay units and a map of user data, all set at construction
 * and with no setters.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// One picture of a frame animation and how many delay units it stays.
class AnimationFrame final : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo = {});

    // The raw pointer is borrowed from m_frame, so retain the sprite frame to use it beyond this
    // object's life.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    float getDelayUnits() const { return m_delayUnits; }
    const ValueMap& getUserInfo() const { return m_userInfo; }
    // The new frame points to the same sprite frame but has its own map.
    AnimationFrame* clone() const { return create(m_frame.get(), m_delayUnits, m_userInfo); }

private:
    AnimationFrame(SpriteFrame* frame, float delayUnits, ValueMap userInfo)
        : m_frame(frame), m_delayUnits(delayUnits), m_userInfo(std::move(userInfo)) {}
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits;
    ValueMap m_userInfo;
};

}  // namespace engine
