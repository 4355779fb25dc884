#pragma once

#include <array>

class ValueData;

// What the illusion trial's six-slot set is worth: the three main stats (slot 1 with slot 6,
// slot 2, slot 3) raised by their bonus percentages, the two auxiliary gear's values and kinds,
// the set bonus of equal codes in slots 1, 2, 3 and 6, and the combat power (the +levels count,
// the bonuses do not). Every kind-indexed figure is stored by kind and bounded to its kinds.
class IllusionSetValues final {
public:
    static constexpr int kSlots = 6;
    static constexpr int kAuxKinds = 5;     // auxiliary bonus kinds 1 to 5
    static constexpr int kSpecialKinds = 4;  // set bonus kinds 1, 2, 3 and 5
    static constexpr int kStats = 3;

    struct Input {
        std::array<int, kSlots> codes{1, 1, 1, 1, 1, 1};
        std::array<int, kSlots> levels{};
        std::array<int, 5> skillBonus{};          // skill bonus values 1 to 5
        std::array<int, kStats> crystal{};        // crystal increases of kinds 1 to 3
        int playerLevel = 1;
        std::array<int, kStats> guildBuff{};      // percent of stats 1 to 3
    };

    void compute(const ValueData& values, const Input& in);

    // The auxiliary kind of a code (code mod 5, 0 read as 5); 0 for code 0.
    static int auxKindOf(int code);

    int aux(int kind) const;       // auxPercent of kind 1 to 5, 0 for any other
    int special(int kind) const;   // specialPercent of kind 1, 2, 3 or 5, 0 for any other
    float bonus(int stat) const;   // bonusPercent of stat 1 to 3, 0 for any other

    // [0] to [2] the raised stats, [3] and [4] the auxiliary slots' values.
    std::array<int, 5> setStat{};
    std::array<int, 2> auxKind{};  // of slots 4 and 5; 0 for an empty code
    int setPower = 0;

private:
    void addSpecial(int kind, int value);
    void specialFunction(const ValueData& values, const Input& in);

    std::array<int, kAuxKinds> auxPercent{};
    std::array<int, kSpecialKinds> specialPercent{};
    std::array<float, kStats> bonusPercent{};
};
