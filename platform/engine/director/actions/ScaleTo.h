#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given scale over the duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // null

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : m_endX(scaleX), m_endY(scaleY) { initWithDuration(duration); }
    float m_endX, m_endY;
    float m_startX = 1.f, m_startY = 1.f;
};

}  // namespace engine
