#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "FuzzStep.h"

namespace requestfuzz {

// The ways a careless or hostile device spoils a request: a named value shifted by one, set to
// 0, -1 or its type's ends, a list's entry doubled or dropped, a text emptied or stretched, a
// value dropped or named twice, the framing of another account or server; and the clock moved
// on to another day, across a reset hour or past the age of a kept answer.
class RequestMutator final {
public:
    explicit RequestMutator(std::mt19937_64& random) : m_random(random) {}

    // One value changed; `how` says how ("shifted by +1", "set to 2147483647", ...).
    std::string value(const std::string& value, std::string& how);
    // One of the step's values changed, dropped or doubled; the note says which and how.
    void values(FuzzStep& step);
    // The step framed for another account or server, or with a stale login stamp.
    void frame(FuzzStep& step);
    // How far the clock moves on before a step, at server time `now`; `how` says why.
    std::int64_t advance(std::int64_t now, std::string& how);

private:
    int roll(int low, int high);

    std::mt19937_64& m_random;
};

}  // namespace requestfuzz
