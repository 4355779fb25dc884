#pragma once

#include <optional>

// What the server applied for a daily gold or ticket buy (a diamond spend of code 3 or 2): the
// diamonds it holds after the buy, the buys of its day, and for gold the gold it holds. The
// spend's reply hands them to the buy popup that waits for it: the popup's own price follows the
// day's buys it counted, which the server's day may have turned since (its reset at the hour it
// tells), and the device then takes the server's figures over its own.
class DailyBuyAnswer final {
public:
    struct Figures {
        int diamonds = 0;
        int buysToday = 0;
        std::optional<double> gold;  // a gold buy's
    };

    // Set by each reply of a granted daily buy that names them all; any other spend's reply
    // clears them.
    static void hold(const Figures& figures);
    static void clear();
    // The figures of the last reply, once.
    static std::optional<Figures> take();

    DailyBuyAnswer() = delete;
};
