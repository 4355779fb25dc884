#pragma once

#include <string>

#include "engine/base/Geometry.h"

// The kinds of post the game server keeps in the mailbox, as one table: what a post of a kind
// and value grants, the two lines its row shows, its icon and the reward code the reward popup
// is handed. Kinds outside the table grant 0 and show empty lines. Also the reading of a
// platform gift's item code.
class PostKinds final {
public:
    PostKinds() = delete;

    struct Texts {
        std::string title;
        std::string second;
    };
    struct Icon {
        std::string picture;  // empty: no picture
        engine::Vec2 at{9.f, 14.f};
        float scale = 1.f;
    };
    // A platform gift: diamonds ("d" first) or stamina tickets, and how many.
    struct Gift {
        bool diamonds = false;
        int count = 0;
    };

    // Kinds whose value the server's table carries (the others keep 0).
    static bool carriesValue(int kind);
    // Crystal posts (2000 to 2004) mark a value above 1000 as a bonus.
    static bool isCrystal(int kind) { return kind >= 2000 && kind <= 2004; }
    static bool isGear(int kind) { return kind >= 3000 && kind <= 3004; }
    // The event boxes, claimed at "worldpostboxget" and shown by the event card scene.
    static bool isEventBox(int kind) { return kind >= 1004 && kind <= 1008; }

    static int amountOf(int kind, int value);
    // The reward popup's kind: 1 diamonds, 2 tickets, 3 to 7 crystals, 10 to 14 gear, 15 guild
    // points.
    static int rewardCodeOf(int kind);
    // Title and second line of a row; `number` is the value with separators, `language` the
    // text table's language number (the payment post is named in Korean by a literal).
    static Texts textsOf(int kind, int value, bool bonus, const std::string& number, int language);
    static Icon iconOf(int kind, int value);
    // Days and hours above a day, else hours and minutes (a whole day is 24 h 0 min).
    static std::string expiryText(int seconds);

    static Gift giftOf(const std::string& item);
};
