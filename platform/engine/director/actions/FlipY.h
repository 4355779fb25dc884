#pragma once

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Flips a sprite target on the Y axis (or unflips it); other targets are left alone.
class FlipY final : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    void update(float t) override;
    FlipY* clone() const override { return create(m_flipped); }
    FlipY* reverse() const override { return create(!m_flipped); }

private:
    explicit FlipY(bool flipped) : m_flipped(flipped) {}
    bool m_flipped;
};

}  // namespace engine
