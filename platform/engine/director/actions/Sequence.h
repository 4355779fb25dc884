#pragma once

#include <vector>

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs. Each action starts (reads
// its start values) when the one before it ends, and an instant action in the list runs in the
// step that reaches it. Null entries are skipped, so Sequence::create(a, b, c) and
// Sequence::create(a, b, c, nullptr) are the same.
class Sequence final : public ActionInterval {
public:
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    bool freesPlainly() const override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }
    ~Sequence() override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<double> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace engine
