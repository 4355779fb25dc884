#pragma once

// What a gear, crystal or material belongs to. Crystals of kind k are category 5 + k.
enum GEAR_CATEGORY : int {
    GEAR_CATEGORY_WEAPON = 1,
    GEAR_CATEGORY_ARMOR = 2,
    GEAR_CATEGORY_HELMET = 3,
    GEAR_CATEGORY_AUXILIARY = 4,  // worn in slots 4 and 5
    GEAR_CATEGORY_SIXTH = 5,      // worn in slot 6; its pictures lie in folder 8
    GEAR_CATEGORY_CRISTAL1 = 6,
    GEAR_CATEGORY_CRISTAL2 = 7,
    GEAR_CATEGORY_CRISTAL3 = 8,
    GEAR_CATEGORY_CRISTAL4 = 9,
    GEAR_CATEGORY_CRISTAL5 = 10,
    GEAR_CATEGORY_MATERIAL1 = 100,  // material bag 1
    GEAR_CATEGORY_MATERIAL2 = 101,  // material bag 2
};
