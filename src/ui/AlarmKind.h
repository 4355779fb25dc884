#pragma once

#include <string>

// The vocabulary of the message banner: what each numbered message kind (1 to 210, no 41 and
// no 122) shows, which sound it plays and how long it stays. apply() reads the shared state
// the kind's text is filled from, and makes the few state changes that belong to a kind (the
// reset of conformcnt2 by kind 103, the login switches of kinds 84, 153 and 156).
class AlarmKind final {
public:
    enum class Sound { None, Warning, Warning2, Passive25 };

    static constexpr int kDefaultHoldtime = 100;
    // The server-time request of kind 96.
    static constexpr int kServerTimeKind = 96;
    static constexpr int kServerTimeHoldtime = 200;

    struct Setup {
        bool known = false;              // the kind has a row
        int holdtime = kDefaultHoldtime;  // frames at full size before the fade
        Sound sound = Sound::None;
        std::string key;                 // the text key shown; empty when the kind sets no text
        bool hasText = false;
        std::string text;                // the key's text, filled where the kind is formatted
        bool yellow = false;             // kind 30
        bool serverTimeRequest = false;  // kind 96
    };

    static Setup apply(int kind);

    // The kind a refused answer shows: 191 for 10000 (too little, or none left), 193 for 11000
    // (not open, or a result waits), 70 for any other verdict.
    static int ofRefusal(int verdict);

    // The key of a kind, chosen by the stored values where the kind chooses; empty for none.
    static std::string keyOf(int kind);

    // The text kind 96 shows once its server-time reply is in: "globalstr97" filled with the
    // time left until the daily reset.
    static std::string serverTimeText();

    AlarmKind() = delete;
};
