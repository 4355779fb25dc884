#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs an action along a curve of time: the inner action sees ease(t) instead of t. Every curve
// starts at 0 and ends at 1; some overshoot in between.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    bool freesPlainly() const override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    ~ActionEase() override;

protected:
    explicit ActionEase(ActionInterval* inner);
    ActionInterval* m_inner;  // retained
};

}  // namespace engine
