/*
 * Lets one function serve different targets, since the node is passed at call time and need not be
 * captured.
 */
#pragma once

#include <functional>

#include "engine/director/actions/ActionInstant.h"

namespace engine {

// Calls a function once with the target.
class CallFuncN final : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;
    bool freesPlainly() const override { return false; }
    // Captured values are copied with the function, while captured pointers still lead to the same
    // objects.
    CallFuncN* clone() const override { return create(m_function); }
    CallFuncN* reverse() const override { return clone(); }

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    std::function<void(Node*)> m_function;
};

}  // namespace engine
