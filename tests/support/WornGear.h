#pragma once

#include <cstddef>

#include "core/SaveData.h"

// Puts the gear code on a slot of the player's gear (1 to 11).
inline void wearOn(SaveData& data, int slot, int code) {
    switch (slot) {
        case 1: data.setwhatitemgearing1(code); break;
        case 2: data.setwhatitemgearing2(code); break;
        case 3: data.setwhatitemgearing3(code); break;
        case 4: data.setwhatitemgearing4(code); break;
        case 5: data.setwhatitemgearing5(code); break;
        case 6: data.setwhatitemgearing6(code); break;
        case 7: data.setwhatitemgearing7(code); break;
        case 8: data.setwhatitemgearing8(code); break;
        case 9: data.setwhatitemgearing9(code); break;
        case 10: data.setwhatitemgearing10(code); break;
        case 11: data.setwhatitemgearing11(code); break;
        default: break;
    }
}

// Puts the gear codes on the player's first slots, slot 1 first.
template <std::size_t N>
void wearGear(SaveData& data, const int (&codes)[N]) {
    static_assert(N <= 11, "the player wears eleven pieces at the most");
    for (std::size_t i = 0; i < N; ++i) wearOn(data, static_cast<int>(i) + 1, codes[i]);
}
