#pragma once

#include <array>

// The twenty items whose +level lowering waits behind a switch on the device, in the order the
// lock popup shows them. A switch is SaveData ganghwaLockvalue(category, code): 0 locked (also
// when never written), 1 unlocked.
class GanghwaLockList final {
public:
    struct Item {
        int category;
        int code;
    };
    static constexpr int kCount = 20;
    static const std::array<Item, kCount>& items();

    // The item is one of the twenty.
    static bool lists(int category, int code);
    // The item is listed and its switch is locked.
    static bool locked(int category, int code);
    // Every switch locked again (a new game).
    static void lockAll();

    GanghwaLockList() = delete;
};
