#pragma once

#include <string>

// What the player has at the end of a run, from the game's own state (SaveData): the line the
// host prints last.
class PlayerSummary final {
public:
    // "player: gold <g>, diamonds <d>, stages <normal>/<hard>/<hell>, tutorial <t>, account <yes|no>";
    // before the title's full load, "player: no balances on the device yet (...), tutorial <t>,
    // account <yes|no>".
    static std::string line();
};
