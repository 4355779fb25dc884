#pragma once

#include <cstdint>

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value over the duration.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // null

protected:
    FadeTo(float duration, uint8_t opacity) : m_end(opacity) { initWithDuration(duration); }
    uint8_t m_end;
    uint8_t m_start = 255;
};

}  // namespace engine
