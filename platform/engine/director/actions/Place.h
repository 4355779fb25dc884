/*
 * Declares an instant action that holds just the position to apply.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Puts the target at a position.
class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(m_position); }
    // The position before the action is not recorded, so reversing gives the same placement again.
    Place* reverse() const override { return clone(); }

private:
    explicit Place(const Vec2& position) : m_position(position) {}
    Vec2 m_position;
};

}  // namespace engine
