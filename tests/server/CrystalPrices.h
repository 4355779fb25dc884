#pragma once

#include <optional>

class CristalManager;

namespace gameserver {

class GameTables;

// The crystal prices of the game's crystal table (the server's copy, GameTables) for a crystal of
// a category 6..10 and a step, and whether it can be raised from its +level. A crystal whose step
// the table holds no row for is priced at nothing (nullopt): no page takes it at any price.
class CrystalPrices final {
public:
    explicit CrystalPrices(const GameTables& tables);

    std::optional<long long> separation(int category, int step) const;
    std::optional<long long> refine(int category, int step) const;
    // One +level step from `level`.
    std::optional<long long> plusStep(int category, int step, int level) const;
    // Whether one more +level step is open from `level` (the table's increase of the next level).
    std::optional<bool> raisable(int category, int step, int level) const;

private:
    const CristalManager& m_table;
};

}  // namespace gameserver
