#pragma once

#include "engine/director/actions/MoveBy.h"

namespace engine {

// Moves the target to a position over the duration.
class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // A move to a place has no opposite: null.
    MoveTo* reverse() const override;

private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), m_end(position) {}
    Vec2 m_end;
};

}  // namespace engine
