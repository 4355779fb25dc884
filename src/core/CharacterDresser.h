#pragma once

#include <array>
#include <string>
#include <vector>

// Which attachment each body slot of the fighter skeleton shows for an equipped helmet, armour
// and weapon. Only those three codes change the look; "alpha" is the empty attachment that hides
// a slot. Some pieces have a second drawing (suffix "_2") for language 1.
class CharacterDresser final {
public:
    static constexpr int kSlotCount = 41;
    static constexpr const char* kHidden = "alpha";

    struct Piece {
        const char* slot = "";
        std::string attachment;
    };
    // In the order the slots are set.
    using Dress = std::array<Piece, kSlotCount>;

    static Dress dress(int helmet, int armour, int weapon, int language);
    // Entries 0, 1 and 2 of a list in gear-slot order; a list shorter than three reads the
    // missing codes as 0 (with a log line).
    static Dress dress(const std::vector<int>& codes, int language);
};
