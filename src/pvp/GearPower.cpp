/*
 * Adds the power of six items in 64 bits and narrows the total once at the end, so no partial sum
 * is clamped; the player's power takes the same path with codes and +levels from the save.
 */
#include "pvp/GearPower.h"

#include <cstdint>

#include "core/SaveData.h"
#include "core/Saturate.h"
#include "core/ValueData.h"

int GearPower::of(const Codes& codes, const Codes& plus) {
    const ValueData values;
    int64_t sum = 0;
    for (int s = 0; s < kSlots; ++s) {
        // s counts from 0, so 3 and 4 are slots 4 and 5.
        const bool auxiliary = s == 3 || s == 4;
        sum += auxiliary ? values.bojoitempower(codes[s], plus[s]) : values.itempower(codes[s], plus[s]);
    }
    return Saturate::into(sum);
}

int GearPower::ofPlayer() {
    const SaveData data;
    const Codes codes = {data.getwhatitemgearing1(), data.getwhatitemgearing2(), data.getwhatitemgearing3(),
                         data.getwhatitemgearing4(), data.getwhatitemgearing5(), data.getwhatitemgearing6()};
    Codes plus{};
    for (int s = 0; s < kSlots; ++s) plus[s] = data.getserverganghwa(s);
    return of(codes, plus);
}
