/*
 * Works out a material's picture path and a reward's top step from plain numbers, keeping no
 * state.
 */
#include "contents/IllusionRewardRules.h"

#include "core/Saturate.h"

std::string IllusionRewardRules::materialPicture(int material) {
    if (!isMaterial(material)) return {};
    // Pictures come in groups of five: material 7 gives "2-2", material 5 gives "1-5".
    return "Item/5/" + std::to_string((material - 1) / 5 + 1) + "-" + std::to_string((material - 1) % 5 + 1) + ".png";
}

int IllusionRewardRules::topStep(int base, int marker1, int marker2, int marker3) {
    // The highest marker set decides, and the markers do not add up; the sum stops at the int
    // limit.
    if (marker3 >= 1) return Saturate::add(base, 3);
    if (marker2 >= 1) return Saturate::add(base, 2);
    if (marker1 >= 1) return Saturate::add(base, 1);
    return base;
}
