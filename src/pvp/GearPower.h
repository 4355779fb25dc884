#pragma once

#include <array>

// The gear power of a fighter as the arena cards and the player sheet show it: the power of the
// six items worn in GearSlot 1 to 6 at their +levels, slots 4 and 5 by the auxiliary table and
// the others by the main one (ValueData itempower / bojoitempower). Crystals, the level, skills
// and bonuses do not count. Summed wide and saturated to the int range.
class GearPower final {
public:
    static constexpr int kSlots = 6;
    using Codes = std::array<int, kSlots>;

    static int of(const Codes& codes, const Codes& plus);
    // The player's: whatitemgearing1 to 6 at serverganghwa(0 to 5).
    static int ofPlayer();

    GearPower() = delete;
};
