#pragma once

#include <string>
#include <vector>

namespace engine {
class Director;
class Label;
}  // namespace engine

// The balance labels the screen in front shows (drawn, not hidden), found by what makes each a
// balance label rather than by its text: a label in the frame the town, the guild hub and the
// guild shop draw for tickets, gold or diamonds ("MainScene/valueframe_2.png" .. "_4.png"), or a
// label right-aligned at the place the equipment, compose, arena and gacha screens give gold
// (995, 684) and diamonds (1218, 684).
class BalanceLabels final {
public:
    enum class Balance { Tickets, Gold, Diamonds };
    struct Shown {
        Balance balance;
        engine::Label* label;
        std::string text;  // as drawn
    };

    static std::vector<Shown> read(engine::Director& director);
    static const char* nameOf(Balance balance);
    // The figure a balance text shows ("12,345" or the tickets' "7/9"), or -1 when it shows none.
    static double figureOf(const std::string& text);
    // What the settings store holds of the balance (whole gold).
    static double storedFigure(Balance balance);
};
