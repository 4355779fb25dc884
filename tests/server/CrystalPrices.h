#pragma once

#include <optional>

namespace gameserver {

// The crystal prices of the game's crystal table (`CristalManager`, the table the process read:
// in the in-process tests the client's own), for a crystal of a category 6..10 and a step. A
// step the table holds no row for cannot be priced here (nullopt): the price named for it is
// taken as sent.
class CrystalPrices final {
public:
    static std::optional<long long> separation(int category, int step);
    static std::optional<long long> refine(int category, int step);
    // One +level step from `level`.
    static std::optional<long long> plusStep(int category, int step, int level);
};

}  // namespace gameserver
