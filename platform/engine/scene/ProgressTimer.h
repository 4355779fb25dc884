#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage (0 to 100, clamped), the target of ProgressTo and
// ProgressFromTo.
//
// Bar: on each axis the shown share is 1 - rate + rate x percentage / 100 (a change rate of 0
// keeps that axis whole); the shown part starts at the midpoint and grows towards both ends in
// proportion to the room on either side, so a midpoint of 0 grows from the left (or bottom), 1
// from the right (or top) and 0.5 from the centre out.
// Radial: a sweep about the midpoint, clockwise from twelve o'clock (counter-clockwise when
// reversed); the draw list records the whole sprite while anything shows.
//
// The sprite is held, not a child; its picture, colour and opacity are used, mixed with this
// node's.
class ProgressTimer : public Node, public ProgressTarget {
public:
    // It draws part of a picture held apart from the tree.
    ProgressTimer() { keepNoDraws(); }
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override { return init(nullptr); }
    bool init(Sprite* sprite);
    const char* getTypeName() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }

    float getPercentage() const override { return m_percentage; }
    void setPercentage(float percentage) override;

    // Each coordinate clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    // The part of the content shown by a bar, in this node's space (empty at 0 %).
    Rect getBarRect() const;
    // The swept angle of a radial timer in degrees, 0 to 360.
    float getSweepDegrees() const { return m_percentage * 3.6f; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;
};

}  // namespace engine
