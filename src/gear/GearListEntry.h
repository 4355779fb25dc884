#pragma once

// One cell of the equipment screen's inventory grid: the item shown (code 0: none), its equipped
// mark (0 none; 1 or 2: the first or second equipped item of the category) and its +level.
struct GearListEntry {
    int code = 0;
    int equipMark = 0;
    int ganghwa = 0;
};
