#pragma once

#include <string>

#include "engine/base/Color.h"

// How the server lists read the 30 server slots of the server-list reply (SaveData servercode,
// slot s at index s - 1): a code's band, its status digit with the status word, colour and
// order, and the name of the server in a slot.
//
// Codes: 0 empty; 1 to 9 a band-1 server whose code is its status digit; N x 100 + 10 + d a
// band-2 server and N x 100 + 20 + d a band-3 server with name number N and status digit d.
class ServerSlots final {
public:
    static constexpr int kSlots = 30;
    static constexpr int kTestSlot = 999;
    // Outside Korean band 1 starts after the twelve Korean servers.
    static constexpr int kForeignOffset = 12;
    static constexpr int kKorean = 8;

    // 1, 2 or 3; 0 for a code that is not listed.
    static int band(int code);
    // The code itself in band 1, its last digit in bands 2 and 3.
    static int statusDigit(int code);
    // The digit through which the confirmation popups judge a server: the last digit of the
    // slot's code, 1 for the test slot.
    static int slotStatus(int slot);
    // Status 1, 3 and 4 take players; every other digit is closed.
    static bool isOpen(int status) { return status == 1 || status == 3 || status == 4; }

    // Order of the list rows by status digit (4, 1, 3, 2); digits without a status word follow
    // them; the test row comes last.
    static int orderKey(int status);
    static constexpr int kTestOrderKey = 10;
    // The status word's text key, empty for a digit without one.
    static std::string statusKey(int status);
    static engine::Color3B statusColour(int status);

    // The first band-1 slot a device lists, minus one (12 outside Korean).
    static int slotOffset(int language);
    // The name key of a listed server: band 1 by slot, bands 2 and 3 by the code's name number.
    static std::string listNameKey(int slot, int code);
    // The name key the confirmation popups show for a chosen slot; empty for the test slot.
    static std::string chosenNameKey(int slot);

    // The code of a slot, 0 outside 1..30.
    static int codeOf(int slot);
};
