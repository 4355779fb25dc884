/*
 * Declares a tint that holds its end colour from creation and picks up its start colour when it
 * starts.
 */
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Changes the target's colour to a colour over the duration.
class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;  // null

private:
    TintTo(float duration, const Color3B& color) : m_end(color) { initWithDuration(duration); }
    Color3B m_end;
    // Read from the target at each start, so a repeated run begins from the colour it then has.
    Color3B m_start;
};

}  // namespace engine
