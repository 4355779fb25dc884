#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Moves the target by a distance over the duration.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : m_delta(delta) { initWithDuration(duration); }
    Vec2 m_delta;
    Vec2 m_start;
};

}  // namespace engine
