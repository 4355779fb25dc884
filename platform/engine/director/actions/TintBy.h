#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Adds to each colour channel of the target over the duration (results kept within 0..255).
class TintBy final : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    TintBy(float duration, int16_t r, int16_t g, int16_t b) : m_dr(r), m_dg(g), m_db(b) { initWithDuration(duration); }
    int16_t m_dr, m_dg, m_db;
    Color3B m_start;
};

}  // namespace engine
