/*
 * Declares an instant action that keeps no state of its own.
 */
#pragma once

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility.
class ToggleVisibility final : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    // A second flip undoes the first, so the reverse is the same action.
    ToggleVisibility* reverse() const override { return create(); }

private:
    ToggleVisibility() = default;
};

}  // namespace engine
