#pragma once

#include <string>

namespace gameserver {

class GameTables;
class PageTable;
struct Player;

// What the +level screen and the de-enhance confirmation send: a gear's and a crystal's +level
// step, the lowering of a +level for diamonds, and the split of a 6- or 7-star gear in two.
class GanghwaPages final {
public:
    static void add(PageTable& table);

    // Why the crystal `uid` cannot take one +level step with the crystal `material` (100 no such
    // crystal or material or no row of its step in the crystal table, 2 at its step's top +level;
    // `why` says which), or 0 when it can.
    static int cristalStepRefusal(const GameTables& tables, Player& player, int uid, int material, std::string& why);
    // That step, once cristalStepRefusal allowed it: the crystal one +level up, the material gone.
    static void stepCristal(Player& player, int uid, int material);
};

}  // namespace gameserver
