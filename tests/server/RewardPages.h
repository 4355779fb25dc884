#pragma once

#include <cstdint>

#include <json/json.h>

namespace gameserver {

class GameWorld;
class PageTable;
struct Player;

// The pages of the daily rewards and the level pass. The season runs as many days from the first
// read as the reward table gives its lines; a day's play is 100 points, so day d holds 100 d
// points and steps up to d - 1 complete. A claim sends both step lists whole, with the reward the
// device drew from the step's rows of the table, which must be one they give; the server checks
// that only open steps changed, from 0 to a code, and books every reward (or refuses the step).
// The level pass has a row per two levels on each line (row i needs level 2 i; free rows give
// 10 i diamonds, paid rows 1,000 i gold), claimed in order, the paid line only with the pass.
class RewardPages final {
public:
    static void add(PageTable& table);
    // The season's keys of the full load: the daily rewards are on, both step lists and the
    // points.
    static void addToFullLoad(const GameWorld& world, Player& player, std::int64_t now, Json::Value& element);
};

}  // namespace gameserver
