#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Hides and shows the target `blinks` times over the duration; at the end the target has the
// visibility it had at the start.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    Blink(float duration, int blinks) : m_blinks(blinks < 1 ? 1 : blinks) { initWithDuration(duration); }
    int m_blinks;
    bool m_originalVisible = true;
};

}  // namespace engine
