/*
 * Declares an instant action without fields, so a clone is simply a new one.
 */
#pragma once

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide final : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    // Typed as ActionInstant because the opposite is a Show.
    ActionInstant* reverse() const override;

private:
    Hide() = default;
};

}  // namespace engine
