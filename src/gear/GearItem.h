#pragma once

#include <string>

#include "gear/GEAR_CATEGORY.h"

// A gear, crystal or material as three numbers. Names and pictures are never stored: every
// screen derives them from these numbers when it draws the item.
struct GearItem {
    int category = 0;
    int code = 0;     // 1-35 for gear and materials, the crystal step 1-25; 0 is no item
    int ganghwa = 0;  // +level

    // 1 for codes 1-5 ... 7 for 31-35; 0 for every other code.
    static int starOf(int code);
    // Code modulo 5 with 0 read as 5.
    static int itemOf(int code);
    static int codeOf(int star, int item) { return 5 * (star - 1) + item; }
    static bool isCristal(int category) {
        return category >= GEAR_CATEGORY_CRISTAL1 && category <= GEAR_CATEGORY_CRISTAL5;
    }
    static bool isMaterial(int category) {
        return category == GEAR_CATEGORY_MATERIAL1 || category == GEAR_CATEGORY_MATERIAL2;
    }

    // "itemname<N>" for gear categories 1-5, "material<N>" for the two bags; empty otherwise
    // (crystals are named by their kind through CristalManager).
    static std::string textKey(int category, int star, int item);
    // The resolved name of a gear or material (crystals: the kind's name).
    static std::string name(int category, int code);
    // "Item/<folder>/<item>-<star>.png" for gear categories 1-5 (and the Chinese pictures of the
    // two six-star items that have them); crystals through CristalManager; empty otherwise.
    static std::string imagePath(int category, int code);
    static std::string starPath(int code);
    static std::string ganghwaBadgePath(int ganghwa);
    // The frame of an equipment slot holding this code (gear slots 1-6 by star, crystal slots by
    // the crystal's grade).
    static std::string slotFramePath(int slot, int code);
};
