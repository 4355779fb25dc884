// The texts of every gear passive: the item-number text, the name and the description of each
// code, its numbers and, in Korean, the letters picked out in two colours.
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "lobby/SpecialInformationPopup.h"

namespace {

constexpr int kKorean = 8;
// Sizes the table and bounds the code check, so a new code needs both a new row and a higher
// number here. A row too many does not compile; a row too few leaves a zeroed entry with key 0.
constexpr int kLastCode = 35;
const engine::Color3B kRed(255, 50, 50);
const engine::Color3B kPurple(220, 50, 225);

// Which numbers the text takes. With both, strength is filled in first and seconds second.
enum class Values { None, Seconds, Strength, StrengthSeconds };
// NoColour has to stay 0: rows written with {} get zeroed ranges, and the colouring loop skips
// those by this value.
enum Colour { NoColour, Red, Purple };

// Letter positions in the filled text, not in the template, so they depend on how many digits the
// numbers have. Codes 9 and 24 share text 1026, yet code 24's purple range is one letter longer
// and its red one starts one later.
struct Range {
    Colour colour;
    int first;
    int last;  // inclusive
};

struct Passive {
    // Several codes may share one text: 1, 6 and 11 all use 1021.
    int key;  // "globalstr<key>"
    Values values;
    Range ranges[2];
};

// Codes 1 to 35.
constexpr Passive kPassives[kLastCode] = {
    {1021, Values::None, {}},
    {1022, Values::None, {}},
    {1023, Values::None, {}},
    {1024, Values::None, {}},
    {1025, Values::Seconds, {{Red, 24, 30}}},
    {1021, Values::None, {}},
    {1022, Values::None, {}},
    {1023, Values::None, {}},
    {1026, Values::StrengthSeconds, {{Red, 25, 43}, {Purple, 4, 6}}},
    {1027, Values::StrengthSeconds, {{Purple, 12, 14}, {Red, 36, 42}}},
    {1021, Values::None, {}},
    {1022, Values::None, {}},
    {1023, Values::None, {}},
    {1028, Values::Strength, {{Purple, 5, 6}}},
    {1029, Values::None, {}},
    {1030, Values::Strength, {{Purple, 5, 8}}},
    {1031, Values::StrengthSeconds, {{Purple, 8, 10}, {Red, 32, 38}}},
    {1023, Values::None, {}},
    {1024, Values::None, {}},
    {1027, Values::StrengthSeconds, {{Purple, 12, 14}, {Red, 36, 42}}},
    {1030, Values::Strength, {{Purple, 5, 8}}},
    {1031, Values::StrengthSeconds, {{Purple, 8, 10}, {Red, 32, 38}}},
    {1023, Values::None, {}},
    {1026, Values::StrengthSeconds, {{Red, 26, 44}, {Purple, 4, 7}}},
    {1032, Values::StrengthSeconds, {{Red, 27, 33}, {Purple, 15, 17}}},
    {1030, Values::Strength, {{Purple, 5, 8}}},
    {1031, Values::StrengthSeconds, {{Purple, 8, 10}, {Red, 32, 38}}},
    {1023, Values::None, {}},
    {1033, Values::None, {{Red, 18, 24}}},
    {1027, Values::StrengthSeconds, {{Purple, 12, 14}, {Red, 36, 42}}},
    {1030, Values::Strength, {{Purple, 5, 8}}},
    {1031, Values::StrengthSeconds, {{Purple, 8, 10}, {Red, 32, 38}}},
    {1023, Values::None, {}},
    {1033, Values::None, {{Red, 18, 24}}},
    {1027, Values::StrengthSeconds, {{Purple, 12, 14}, {Red, 36, 42}}},
};

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

}  // namespace

// Fills the popup's item-number text, name and description for one gear code, taking the numbers
// from valuedata and the wording from the table.
void SpecialInformationPopup::specialFunction(int code) {
    // The remainder keeps the code's sign: a negative code has no item-number text.
    const int remainder = code % 5;
    // Picks one of globalstr736 to globalstr740: code 7 leaves 2 and reads globalstr738.
    if (remainder >= 0) specialKind = textOf("globalstr" + std::to_string(736 + remainder));
    // Outside 1 to 35 the name and the label keep what they held. Code 0 has had its item-number
    // text set by then.
    if (code < 1 || code > kLastCode) return;

    const Passive& passive = kPassives[code - 1];
    specialName = textOf("gearpassive" + std::to_string(code));
    const std::string text = textOf("globalstr" + std::to_string(passive.key));
    const int strength = valuedata.specialpersentvalue(code);
    const int seconds = valuedata.specialsecond(code);
    // Translated texts: their numbers are filled in by checked substitution, never by printf.
    std::string description;
    switch (passive.values) {
        case Values::None: description = text; break;
        case Values::Seconds: description = TextFormat::fill(text, {seconds}); break;
        case Values::Strength: description = TextFormat::fill(text, {strength}); break;
        case Values::StrengthSeconds: description = TextFormat::fill(text, {strength, seconds}); break;
    }
    specialLabel->initWithTTF(description, GameManager::getInstance()->getLanguageString3(), 16.f);

    // The ranges count letters of the Korean text, so in another language they would colour the
    // wrong ones.
    if (GameManager::getInstance()->language != kKorean) return;
    for (const Range& range : passive.ranges) {
        if (range.colour == NoColour) continue;
        // The table's last letter is inclusive and the call gets the position after it: code 5's
        // 24 to 30 goes out as 24 and 31.
        labelColorFunction(specialLabel, range.first, range.last + 1, range.colour == Red ? kRed : kPurple);
    }
}
