#pragma once

#include <array>
#include <cstddef>

// What a part of a screen was last drawn from: drawing it again from the same values changes
// nothing, so the screen may leave that part as it stands.
template <std::size_t N>
class SameInputs {
public:
    // True when the values are those of the last call (and there was one); they are kept for the
    // next.
    bool same(const std::array<int, N>& inputs) {
        const bool unchanged = m_kept && inputs == m_last;
        m_last = inputs;
        m_kept = true;
        return unchanged;
    }

private:
    std::array<int, N> m_last{};
    bool m_kept = false;
};
