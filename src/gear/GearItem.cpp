/*
 * Turns an item's category and code into its text key, its name and the paths of its pictures. For
 * gear and materials the code is first split into a star and an item, five items to a star, and
 * the keys and paths are put together from those two. Crystals take another way: their names,
 * pictures and frames come from CristalManager. No state is kept, so the same numbers give the
 * same path as long as the language stays the same.
 */
#include "gear/GearItem.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "gear/GearSlot.h"

int GearItem::starOf(int code) {
    // Code 12 gives (12 - 1) / 5 + 1 = star 3, and itemOf() gives 2; codeOf(3, 2) leads back to
    // 12.
    if (code < 1 || code > 35) return 0;
    return (code - 1) / 5 + 1;
}

// There is no range check: code 0 gives item 5, so "no item" has to be told from the code or the
// star.
int GearItem::itemOf(int code) {
    const int item = code % 5;
    return item == 0 ? 5 : item;
}

std::string GearItem::textKey(int category, int star, int item) {
    if (category >= 1 && category <= 5) {
        // Each category takes 35 numbers: category 2, star 3, item 2 is 35 + 10 + 2 =
        // "itemname47".
        return "itemname" + std::to_string(35 * (category - 1) + 5 * (star - 1) + item);
    }
    if (isMaterial(category)) {
        const int bag = category == GEAR_CATEGORY_MATERIAL1 ? 1 : 2;
        return "material" + std::to_string(35 * (bag - 1) + 5 * (star - 1) + item);
    }
    return {};
}

std::string GearItem::name(int category, int code) {
    if (isCristal(category)) {
        return CristalManager::getInstance()->getItemString(static_cast<CRISTAL_KIND>(category - 5));
    }
    const std::string key = textKey(category, starOf(code), itemOf(code));
    return key.empty() ? std::string() : GameManager::getInstance()->getLanguageString(key);
}

std::string GearItem::imagePath(int category, int code) {
    if (isCristal(category)) {
        return CristalManager::getInstance()->getImagePath(static_cast<CRISTAL_KIND>(category - 5), code);
    }
    if (isMaterial(category)) {
        // Bag pictures name the star before the item.
        return std::string("Item/") + (category == GEAR_CATEGORY_MATERIAL1 ? "5/" : "7/") + std::to_string(starOf(code)) +
               "-" + std::to_string(itemOf(code)) + ".png";
    }
    if (category < 1 || category > 5) return {};
    // Folders 5 and 7 hold the material pictures, so the sixth gear category has folder 8.
    const int folder = category == GEAR_CATEGORY_SIXTH ? 8 : category;
    const int star = starOf(code);
    const int item = itemOf(code);
    // Only these two six-star pictures have a Chinese version.
    const bool chinese = (folder == 1 || folder == 8) && (item == 3 || item == 5) && star == 6 &&
                         GameManager::getInstance()->language == 1;
    return "Item/" + std::to_string(folder) + "/" + std::to_string(item) + "-" + std::to_string(star) +
           (chinese ? "_cn.png" : ".png");
}

std::string GearItem::starPath(int code) { return "Gear/star" + std::to_string(starOf(code)) + ".png"; }

std::string GearItem::ganghwaBadgePath(int ganghwa) { return "Popup/ganghwa" + std::to_string(ganghwa) + ".png"; }

// An empty slot gets frame 0 in both kinds of slot, and code 0 is never looked up as a crystal.
std::string GearItem::slotFramePath(int slot, int code) {
    if (GearSlot::isCristalSlot(slot)) {
        CristalManager* cristals = CristalManager::getInstance();
        return cristals->getFrameName(code == 0 ? 0 : cristals->getStarData(code));
    }
    return "Gear/gearingframe" + std::to_string(code == 0 ? 0 : starOf(code)) + ".png";
}
