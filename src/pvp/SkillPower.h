#pragma once

#include <array>

// The skill power of a fighter as the arena card and the player sheet show it: the sum over the
// five skills of ValueData skillpowerFunction(grade, runes fitted, upgrade tier). Summed wide and
// saturated to the int range.
class SkillPower final {
public:
    static constexpr int kSkills = 5;
    static constexpr int kRuneSlots = 6;
    using Values = std::array<int, kSkills>;

    static int of(const Values& grades, const Values& runes, const Values& tiers);
    // The player's: skilllv(1 to 5), the runes fitted (skilllunonoff not 0) and serverskillupcnt.
    static int ofPlayer();
    // How many of the player's six rune slots of skill 1 to 5 hold a rune.
    static int playerRunes(int skill);

    SkillPower() = delete;
};
