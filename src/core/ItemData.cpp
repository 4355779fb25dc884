/*
 * Builds one card from the gear-result values that SaveData holds.
 */
#include "core/ItemData.h"

#include "core/SaveData.h"

ItemData* ItemData::create(int slot) {
    SaveData saveData;
    auto* item = new ItemData();
    item->itemCode = saveData.getsendenhance(slot);
    item->secondValue = saveData.getsendenhance(slot + 10);
    // Adding 5 before the second remainder keeps the number in 1 to 5 for negative codes too: 7
    // gives 3, -1 gives 5.
    const int number = ((item->itemCode % 5) + 5) % 5 + 1;
    item->imagePath = std::string("Item/") + (saveData.getgardeptouchcnt() == 100 ? "5/" : "7/") +
                      std::to_string(saveData.getrealtempvalue4()) + "-" + std::to_string(number) + ".png";
    item->autorelease();
    return item;
}

ItemData::~ItemData() = default;
