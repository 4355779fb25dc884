#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CristalManager;
class DailyRewardManager;
class GoldMakeGangWhaManager;
class GoldMakeLevelManager;
class ObjRewardInfo;
class RewardManager;

namespace gameserver {

// The game's own data tables, read at start through the game's own table managers from the
// resource folder the game is given: the crystal table (prices and +levels), the reward table
// (the infinite tower's floors, the daily-reward lines), and the gold mine's levels, stones and
// enhancement steps. Its own copies: the game in the same process reads its tables apart.
class GameTables final {
public:
    // The resource folder of the source tree the build was made from.
    static std::string builtInFolder();
    // Every table as the game reads them from `resources` (its "res", then itself), the files of
    // `firstFolders` (searched in order) standing before those, deciphered with `key`; null with
    // `fault` saying which table is missing or corrupt.
    static std::shared_ptr<const GameTables> read(const std::string& resources, const std::vector<std::string>& firstFolders,
                                                  const std::string& key, std::string& fault);

    ~GameTables();
    GameTables(const GameTables&) = delete;
    GameTables& operator=(const GameTables&) = delete;

    const CristalManager& crystals() const { return *m_crystals; }
    const GoldMakeLevelManager& goldMine() const { return *m_goldMine; }
    const GoldMakeGangWhaManager& goldMineSteps() const { return *m_goldMineSteps; }
    // The reward table's rows of a content kind and stage (a tower floor, a daily-reward step
    // counted from 1), in table order.
    std::vector<const ObjRewardInfo*> rewardRows(int kind, int stage) const;
    // The last stage the reward table gives rows of for a content kind; 0 for none.
    int lastRewardStage(int kind) const;

    // The code a daily-reward step is written with once a reward of that kind and index is taken
    // (the game's own reckoning).
    int dailyStepCode(int kind, int index) const;

    // The experience of `count` stones of material `id` (0 for an unknown stone), and the mine
    // level the total experience `exp` reaches from `level` (the table's last row within it; the
    // level itself at the table's top).
    int stoneExp(int id, int count) const;
    int mineLevelAt(int level, long long exp) const;

private:
    GameTables();

    CristalManager* m_crystals;
    RewardManager* m_rewards;
    GoldMakeLevelManager* m_goldMine;
    GoldMakeGangWhaManager* m_goldMineSteps;
    DailyRewardManager* m_daily;
};

}  // namespace gameserver
