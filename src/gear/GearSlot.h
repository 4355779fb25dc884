#pragma once

#include "gear/GEAR_CATEGORY.h"

// The eleven equipment slots. The equipped code of slot s is SaveData whatitemgearing<s>, its
// +level serverganghwa(s - 1); the codes in slot order dress the preview character.
namespace GearSlot {

constexpr int kFirst = 1;
constexpr int kLast = 11;
constexpr int kCount = 11;

constexpr bool isValid(int slot) { return slot >= kFirst && slot <= kLast; }
constexpr bool isCristalSlot(int slot) { return slot >= 7 && slot <= 11; }

// The first slot a category is worn in (4 for the auxiliary gear, which also takes slot 5);
// 0 for the material bags and anything else.
constexpr int firstSlotOf(int category) {
    if (category >= 1 && category <= 4) return category;
    if (category == GEAR_CATEGORY_SIXTH) return 6;
    if (category >= GEAR_CATEGORY_CRISTAL1 && category <= GEAR_CATEGORY_CRISTAL5) return category + 1;
    return 0;
}

// The category worn in a slot; 0 outside 1 to 11.
constexpr int categoryOf(int slot) {
    if (slot >= 1 && slot <= 4) return slot;
    if (slot == 5) return GEAR_CATEGORY_AUXILIARY;
    if (slot == 6) return GEAR_CATEGORY_SIXTH;
    if (isCristalSlot(slot)) return slot - 1;
    return 0;
}

}  // namespace GearSlot
