#pragma once

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Flips a sprite target on the X axis (or unflips it); other targets are left alone.
class FlipX final : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    void update(float t) override;
    FlipX* clone() const override { return create(m_flipped); }
    FlipX* reverse() const override { return create(!m_flipped); }

private:
    explicit FlipX(bool flipped) : m_flipped(flipped) {}
    bool m_flipped;
};

}  // namespace engine
