#pragma once

#include <vector>

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs actions together; its duration is the longest of theirs. Null entries are skipped.
class Spawn final : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    bool freesPlainly() const override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // Each action reversed, the shorter ones delayed so that all end together.
    Spawn* reverse() const override;

    ~Spawn() override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_done;
};

}  // namespace engine
