#pragma once

#include <array>

// The illusion trial's offers for one slot, as the enter reply packs them: nine decimal digits,
// three groups of a two-digit gear code and a one-digit +level (210220250 is codes 21, 22 and 25
// at +0). A slot without a usable value offers its default.
class IllusionOffer final {
public:
    static constexpr int kSlots = 6;
    static constexpr int kOffers = 3;

    struct Unpacked {
        std::array<int, kOffers> codes{};
        std::array<int, kOffers> levels{};
    };

    // The default packed value of slot 1 to 6 (slot 1's for any other slot).
    static int defaultOf(int slot);
    // The stored value when it is one: nine digits whose three codes are gear codes (1 to 35);
    // anything else (0, fewer digits, a code of 0 or above 35) gives the slot's default.
    static int completed(int stored, int slot);
    static Unpacked unpack(int packed);

    IllusionOffer() = delete;
};
