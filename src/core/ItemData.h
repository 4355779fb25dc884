#pragma once

#include <string>

#include "engine/base/Ref.h"

// One result card of a card-reveal screen, taken from slot i of the gear-result hand-off
// (SaveData sendenhance): the item code in slot i, the second value in slot i + 10.
class ItemData final : public engine::Ref {
public:
    // Autoreleased.
    static ItemData* create(int slot);
    ~ItemData() override;

    int itemCode = 0;
    int secondValue = 0;
    // "Item/" + ("5/" for the material category 100, else "7/") + the target value of the
    // hand-off + "-" + (item code mod 5 + 1) + ".png".
    std::string imagePath;

private:
    ItemData() = default;
};
