#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace gameserver {

// The guardian doll of a guild in the world guild war.
struct WarDoll {
    int index = 1;          // 1..14
    std::string name;       // empty: the client shows "Guardian"
    int hpLevel = 1;
    int attackLevel = 1;
    int defenceLevel = 1;
    bool renamed = false;   // the first name is free ("flag" 0), later ones are not
};

// One guild's side of the war, by guild index.
struct WarGuild {
    // The war's road: not matched yet (2) -> matched with an opponent (0) -> the opponent's doll
    // fell, the result waits to be shown once (1) -> not matched again.
    int state = 2;
    int opponent = 0;               // guild index of the matched guild
    std::string name;               // "name" of the pairing; a guild of the guild model keeps its own
    int mark = 1;
    int server = 1;
    std::int64_t score = 0;         // damage dealt in the war so far
    std::int64_t dollHpLeft = 0;    // of its doll while matched: what attackers still have to deal
    std::int64_t donationPool = 0;  // gold donated to the doll
    WarDoll doll;
    int resultWin = 0;              // the result waiting for the state check: 1 won, 2 lost
    int resultPoints = 0;
};

// One player's part in the war, by user index.
struct WarMember {
    int tickets = 3;
    int points = 0;                 // world guild points, spent in the world guild shop
    std::int64_t damage = 0;        // dealt in the war so far
    bool battleOpen = false;        // a start (162) was granted and its end not yet reported
    int lastTime = 0;
    int lastPoints = 0;
};

struct WorldWarState {
    std::map<int, WarGuild> guilds;
    std::map<int, WarMember> members;
};

}  // namespace gameserver
