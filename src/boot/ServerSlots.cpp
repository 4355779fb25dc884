/*
 * Turns the numeric codes of the saved server list into what a row or a confirmation needs: band,
 * status digit, sort key, text keys and colour. Nothing is kept between calls: codeOf reads a
 * slot's code through a temporary SaveData, slotStatus builds on it, and the rest work on the
 * numbers passed in.
 */
#include "boot/ServerSlots.h"

#include "core/SaveData.h"

int ServerSlots::band(int code) {
    if (code <= 0) return 0;
    // 312 leaves 12, band 2; 325 leaves 25, band 3; 340 leaves 40 and is not listed.
    const int lastTwo = code % 100;
    if (lastTwo <= 9) return 1;
    if (lastTwo <= 19) return 2;
    if (lastTwo <= 29) return 3;
    return 0;
}

int ServerSlots::statusDigit(int code) { return band(code) == 1 ? code : code % 10; }

int ServerSlots::slotStatus(int slot) { return slot == kTestSlot ? 1 : codeOf(slot) % 10; }

int ServerSlots::orderKey(int status) {
    static constexpr int kKeys[4] = {2, 4, 3, 1};
    if (status >= 1 && status <= 4) return kKeys[status - 1];
    return 5;
}

std::string ServerSlots::statusKey(int status) {
    switch (status) {
        case 1:
            return "globalstr1346";
        case 2:
            return "globalstr1345";
        case 3:
            return "globalstr1516";
        case 4:
            return "globalstr1344";
        default:
            return {};
    }
}

engine::Color3B ServerSlots::statusColour(int status) {
    switch (status) {
        case 1:
            return engine::Color3B(5, 255, 5);
        case 2:
            return engine::Color3B(255, 5, 5);
        case 3:
            return engine::Color3B(250, 140, 35);
        case 4:
            return engine::Color3B(255, 235, 5);
        default:
            return engine::Color3B(235, 235, 235);
    }
}

int ServerSlots::slotOffset(int language) { return language == kKorean ? 0 : kForeignOffset; }

std::string ServerSlots::listNameKey(int slot, int code) {
    if (band(code) == 1) {
        // Slot 3 gives 1395, while slot 13 gives 1425.
        if (slot >= 1 && slot <= 8) return "globalstr" + std::to_string(1392 + slot);
        return "globalstr" + std::to_string(1412 + slot);
    }
    // Integer division drops the band and status: 312 gives 3 and so 1415.
    return "globalstr" + std::to_string(1412 + code / 100);
}

std::string ServerSlots::chosenNameKey(int slot) {
    if (slot >= 1 && slot <= 8) return "globalstr" + std::to_string(757 + slot);
    if (slot >= 9 && slot <= kSlots) return "globalstr" + std::to_string(1434 + slot);
    return {};
}

int ServerSlots::codeOf(int slot) {
    if (slot < 1 || slot > kSlots) return 0;
    // Slots count from 1, the saved list from 0.
    return SaveData().getservercode(slot - 1);
}
