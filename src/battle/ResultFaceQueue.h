#pragma once

#include <functional>

// The faces of a result's cards, made one a frame while the card backs fade in: a card's frame
// (its face, star, name and amount) stays hidden until the cards are dealt, so nothing the
// player sees waits for it. Whatever needs the faces sooner (the deal, a card turned) makes the
// rest at once.
class ResultFaceQueue final {
public:
    // `count` cards, made in order by `make(slot)`.
    void start(int count, std::function<void(int)> make);
    // The next card's face, if one is left.
    void step();
    // Every face left.
    void finish();
    int made() const { return m_made; }

private:
    int m_count = 0;
    int m_made = 0;
    std::function<void(int)> m_make;
};
