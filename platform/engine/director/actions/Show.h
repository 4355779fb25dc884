/*
 * Declares the visible counterpart of Hide; it keeps no data of its own.
 */
#pragma once

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show final : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    // Returns the ActionInstant base because the opposite is a Hide.
    ActionInstant* reverse() const override;

private:
    Show() = default;
};

}  // namespace engine
