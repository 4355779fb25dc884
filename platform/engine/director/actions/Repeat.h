#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row; each run starts from where the last one left the
// target.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    bool freesPlainly() const override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }
    ~Repeat() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* m_inner;  // retained
    unsigned m_times;
    unsigned m_count = 0;
};

}  // namespace engine
