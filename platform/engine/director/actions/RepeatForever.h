#pragma once

#include "engine/director/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an action again and again until stopped; the time past the end of one run counts for the
// next, so the period stays exact.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    bool freesPlainly() const override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return m_inner; }
    ~RepeatForever() override;

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* m_inner;  // retained
};

}  // namespace engine
