/*
 * Checks a slot's stored offer number and splits it into gear codes and levels: completed falls
 * back to the slot's default when the number cannot be used, while unpack only divides and checks
 * nothing itself.
 */
#include "contents/IllusionOffer.h"

#include "engine/base/Log.h"

namespace {

constexpr int kDefaults[IllusionOffer::kSlots] = {210220250, 240230250, 230210240, 270280220, 320250270, 260310210};
constexpr int kShortest = 100000000;
constexpr int kLongest = 999999999;

bool gearCode(int code) { return code >= 1 && code <= 35; }

}  // namespace

int IllusionOffer::defaultOf(int slot) { return kDefaults[slot >= 1 && slot <= kSlots ? slot - 1 : 0]; }

int IllusionOffer::completed(int stored, int slot) {
    // An empty slot's 0 or a negative value leaves here, so neither is logged as an error.
    if (stored < kShortest) return defaultOf(slot);
    const Unpacked offers = unpack(stored);
    // A ten-digit value or a group without a gear code would offer gear that no slot can hold.
    bool usable = stored <= kLongest;
    for (int code : offers.codes) usable = usable && gearCode(code);
    if (!usable) {
        engine::log("!!!! illusion offers %d of slot %d hold no three gear: the slot's default offers", stored, slot);
        return defaultOf(slot);
    }
    return stored;
}

IllusionOffer::Unpacked IllusionOffer::unpack(int v) {
    Unpacked out;
    // For 210220251 the first group gives code 21, level 0, the middle 220 gives 22 and 0, and the
    // last 251 gives 25 and 1.
    out.codes[0] = v / 10000000;
    out.levels[0] = (v / 1000000) % 10;
    out.codes[1] = ((v / 1000) % 1000) / 10;
    out.levels[1] = ((v / 1000) % 1000) % 10;
    out.codes[2] = (v % 1000) / 10;
    out.levels[2] = v % 10;
    return out;
}
