/*
 * Turns a helmet, an armour and a weapon code into one attachment name per skeleton slot. A
 * constant table drives it: each row says which of the three codes applies, which rule decides
 * visibility and which codes have a second drawing. The list overload only unpacks its codes and
 * passes them to the main one, which walks the table once in order. Nothing is kept between calls.
 */
#include "core/CharacterDresser.h"

#include <cstddef>

#include "engine/base/Log.h"

namespace {

enum class Source { Helmet, Armour, Weapon };
// Only and Except read the row's list; Every and AtLeastSix ignore it, so their rows carry kNone.
enum class Rule { Every, Only, Except, AtLeastSix };

// A view that does not own its numbers: the array behind it must outlive it, which the
// namespace-level constants do. With a count of 0 the loop never runs, so the null pointer of
// kNone is not read.
struct Codes {
    const int* values = nullptr;
    std::size_t count = 0;
    bool contains(int code) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (values[i] == code) return true;
        }
        return false;
    }
};

// Takes the length from the array type, so adding a code to a list needs no second edit.
template <std::size_t N>
constexpr Codes codes(const int (&values)[N]) {
    return Codes{values, N};
}

// Slot and piece are separate because several slots can share one drawing: L_leg3 and L_leg9 both
// show piece L_leg3.
struct Row {
    const char* slot;
    Source source;
    const char* piece;  // the attachment is piece + "_" + code
    Rule rule;
    Codes list;     // the codes of Only / Except
    Codes variant;  // codes with a "_2" drawing in language 1
};

constexpr int kHelmet2[] = {4, 10, 11, 19, 27, 31, 33, 34};
constexpr int kHelmetVariant[] = {28};
constexpr int kWeaponVariant[] = {21, 28, 30};
constexpr int kShoulderVariant[] = {16, 28};
constexpr int kRightShoulder2[] = {7, 13, 14, 15, 17, 19, 20, 24, 27, 30, 31, 32, 35};
constexpr int kNoDeco1[] = {1, 2, 5, 9, 12, 20};
constexpr int kNoLowerLeg[] = {2, 4};
constexpr int kDeco2[] = {13, 15, 16, 19, 22, 23, 27, 29};
constexpr int kNoCenterDeco[] = {1, 3, 5, 12, 15, 18, 20};
constexpr int kBody2[] = {1, 2, 3, 5, 13, 18, 20, 27};
constexpr int kBackDeco[] = {8, 9, 11, 15, 16, 22, 24, 25, 27, 29, 30, 32};
constexpr int kBody3[] = {13, 15, 19, 20, 24, 27, 29, 30};
constexpr int kLeftShoulder2[] = {7, 15, 19, 24, 30, 31, 32, 35};
constexpr int kCloak[] = {6, 9, 11, 12, 14, 17, 18, 20, 23, 25, 27, 28, 33, 34, 35};
// These codes appear in neither shoulder2 list. The wing slots reuse the shoulder2 pieces, so a
// given armour shows such a piece either on the shoulder or as a wing, not on both.
constexpr int kWings[] = {21, 26, 29};

constexpr Codes kNone{};
constexpr Source H = Source::Helmet;
constexpr Source A = Source::Armour;
constexpr Source W = Source::Weapon;

// Row order is the order of the result. The table must fill all kSlotCount entries: a row left out
// would be zero-filled, with a null slot and piece, and dress builds a string from the piece.
const Row kRows[CharacterDresser::kSlotCount] = {
    {"helmet1", H, "helmet1", Rule::Every, kNone, codes(kHelmetVariant)},
    {"helmet2", H, "helmet2", Rule::Only, codes(kHelmet2), kNone},
    {"w", W, "w", Rule::Every, kNone, codes(kWeaponVariant)},
    {"L_hand_copy", A, "L_hand", Rule::Every, kNone, kNone},
    {"L_arm2_copy", A, "L_arm2", Rule::Every, kNone, kNone},
    {"R_hand_copy", A, "R_hand", Rule::Every, kNone, kNone},
    {"R_arm2_copy", A, "R_arm2", Rule::Every, kNone, kNone},
    {"L_hand", A, "L_hand", Rule::Every, kNone, kNone},
    {"L_arm2", A, "L_arm2", Rule::Every, kNone, kNone},
    {"R_shoulder1", A, "R_shoulder1", Rule::Every, kNone, codes(kShoulderVariant)},
    {"R_hand", A, "R_hand", Rule::Every, kNone, kNone},
    {"R_arm2", A, "R_arm2", Rule::Every, kNone, kNone},
    {"R_arm1", A, "R_arm1", Rule::Every, kNone, kNone},
    {"R_shoulder2", A, "R_shoulder2", Rule::Only, codes(kRightShoulder2), kNone},
    {"L_shoulder1", A, "L_shoulder1", Rule::AtLeastSix, kNone, codes(kShoulderVariant)},
    {"L_arm1", A, "L_arm1", Rule::Every, kNone, kNone},
    {"R_deco1", A, "R_deco1", Rule::Except, codes(kNoDeco1), kNone},
    {"L_deco1", A, "L_deco1", Rule::Except, codes(kNoDeco1), kNone},
    {"L_leg9", A, "L_leg3", Rule::Except, codes(kNoLowerLeg), kNone},
    {"L_deco2", A, "L_deco2", Rule::Only, codes(kDeco2), kNone},
    {"R_deco2", A, "R_deco2", Rule::Only, codes(kDeco2), kNone},
    {"body1", A, "body1", Rule::Every, kNone, kNone},
    {"C_deco", A, "C_deco", Rule::Except, codes(kNoCenterDeco), kNone},
    {"body2", A, "body2", Rule::Only, codes(kBody2), kNone},
    {"B_deco1", A, "B_deco1", Rule::Only, codes(kBackDeco), kNone},
    {"L_leg7", A, "L_leg1", Rule::Every, kNone, kNone},
    {"L_leg3", A, "L_leg3", Rule::Except, codes(kNoLowerLeg), kNone},
    {"L_leg1", A, "L_leg1", Rule::Every, kNone, kNone},
    {"L_leg8", A, "L_leg2", Rule::Every, kNone, kNone},
    {"L_leg2", A, "L_leg2", Rule::Every, kNone, kNone},
    {"L_foot4", A, "L_foot", Rule::Every, kNone, kNone},
    {"L_foot", A, "L_foot", Rule::Every, kNone, kNone},
    {"R_leg3", A, "R_leg3", Rule::Except, codes(kNoLowerLeg), kNone},
    {"R_leg1", A, "R_leg1", Rule::Every, kNone, kNone},
    {"R_leg2", A, "R_leg2", Rule::Every, kNone, kNone},
    {"R_foot", A, "R_foot", Rule::Every, kNone, kNone},
    {"body3", A, "body3", Rule::Only, codes(kBody3), kNone},
    {"L_shoulder2", A, "L_shoulder2", Rule::Only, codes(kLeftShoulder2), kNone},
    {"cloak", A, "cloak", Rule::Only, codes(kCloak), kNone},
    {"L_wing", A, "L_shoulder2", Rule::Only, codes(kWings), kNone},
    {"R_wing", A, "R_shoulder2", Rule::Only, codes(kWings), kNone},
};

// Code 0 gets no special treatment: with armour 0, body1 shows "body1_0" and C_deco shows
// "C_deco_0", while cloak is hidden because 0 is not in its list.
bool shown(const Row& row, int code) {
    switch (row.rule) {
        case Rule::Every: return true;
        case Rule::Only: return row.list.contains(code);
        case Rule::Except: return !row.list.contains(code);
        case Rule::AtLeastSix: return code >= 6;
    }
    return false;
}

constexpr int kVariantLanguage = 1;

}  // namespace

// For helmet 28, armour 21 and language 1, helmet1 becomes "helmet1_28_2", helmet2 is hidden,
// L_wing becomes "L_shoulder2_21" and cloak is hidden.
CharacterDresser::Dress CharacterDresser::dress(int helmet, int armour, int weapon, int language) {
    Dress result;
    for (int i = 0; i < kSlotCount; ++i) {
        const Row& row = kRows[i];
        const int code = row.source == Source::Helmet ? helmet : row.source == Source::Armour ? armour : weapon;
        // Set before the visibility test, so hidden slots are named too and a caller applying the
        // result clears what an earlier outfit left there. The pointer refers to a string literal
        // and stays valid after the call.
        result[i].slot = row.slot;
        if (!shown(row, code)) {
            result[i].attachment = kHidden;
            continue;
        }
        std::string name = row.piece;
        name += '_';
        name += std::to_string(code);
        if (language == kVariantLanguage && row.variant.contains(code)) {
            name += "_2";
        }
        result[i].attachment = std::move(name);
    }
    return result;
}

// Entries past the third are ignored. A list of {28} dresses as helmet 28, armour 0, weapon 0.
CharacterDresser::Dress CharacterDresser::dress(const std::vector<int>& codes, int language) {
    if (codes.size() < 3) {
        engine::log("!!!! wearFunction: %d gear codes, missing ones read as 0", static_cast<int>(codes.size()));
    }
    const auto at = [&codes](std::size_t i) { return i < codes.size() ? codes[i] : 0; };
    return dress(at(0), at(1), at(2), language);
}
