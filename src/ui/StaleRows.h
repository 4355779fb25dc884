#pragma once

#include <algorithm>
#include <iterator>

#include "ui/ScrollRect.h"

// Which rows of a long list still have to show the list's last contents, for the lists that
// draw the rows in view at once and the others a few a frame after. Drawing a row is the
// list's; the list calls clear(k) when it has drawn row k.
template <int N>
class StaleRows final {
public:
    void markAll() { std::fill(std::begin(m_stale), std::end(m_stale), true); }
    void clear(int k) { m_stale[k] = false; }
    bool stale(int k) const { return m_stale[k]; }
    bool allDrawn() const { return std::none_of(std::begin(m_stale), std::end(m_stale), [](bool s) { return s; }); }

    // Draws each stale row whose rectangle meets the band of content from `low` to `high`.
    template <class Draw>
    void drawInView(const ScrollRect (&rects)[N], float low, float high, Draw draw) {
        for (int k = 0; k < N; ++k) {
            const auto y = static_cast<float>(rects[k].y);
            if (m_stale[k] && y < high && y + static_cast<float>(rects[k].height) > low) draw(k);
        }
    }

    // Draws stale rows from the first on until what they cost (`cost(k)`, taken before the
    // drawing) has spent `budget`.
    template <class Cost, class Draw>
    void drawNext(int budget, Cost cost, Draw draw) {
        for (int k = 0; k < N && budget > 0; ++k) {
            if (!m_stale[k]) continue;
            budget -= cost(k);
            draw(k);
        }
    }

private:
    bool m_stale[N] = {};
};
