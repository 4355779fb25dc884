#pragma once

#include <string>

// What the illusion trial's reward table and result share: the reward types, the picture of a
// material, the number of a difficulty's stage and the top step of a gear or crystal range.
class IllusionRewardRules final {
public:
    enum Type { EXPERIENCE = 1, MATERIAL = 2, GEAR = 3, CRYSTAL = 4, GOLD = 5 };
    static constexpr int kMaterials = 35;

    // Material m (1 to 35) as the stage detail and the bag picture it: "Item/5/<star>-<item>.png"
    // with star (m - 1) / 5 + 1 and item (m - 1) mod 5 + 1; empty for any other number.
    static std::string materialPicture(int material);
    static bool isMaterial(int material) { return material >= 1 && material <= kMaterials; }
    // Stage i (0 to 4) of a difficulty counted from 1: 5 x step - 4 + i.
    static int stageNumber(int shownStep, int column) { return 5 * shownStep - 4 + column; }
    // The highest step a range starting at b can give: b + 3, + 2 or + 1 by the first of the
    // markers of b + 3, b + 2, b + 1 (in that order) that is 1 or more; b when none is.
    static int topStep(int base, int marker1, int marker2, int marker3);

    IllusionRewardRules() = delete;
};
