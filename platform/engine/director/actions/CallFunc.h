/*
 * Wraps a std::function as an instant action; clone and reverse both build a new action with a
 * copy of it.
 */
#pragma once

#include <functional>

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;
    bool freesPlainly() const override { return false; }
    CallFunc* clone() const override { return create(m_function); }
    // A call has no backward form, so the reversed action runs the same function.
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    std::function<void()> m_function;
};

}  // namespace engine
