#pragma once

// The kind of a battle. There are no battles of 7 and 9: the value 7 of SaveData whatcontentcnt
// belongs to the gold mine.
enum BATTLE_TYPE : int {
    BATTLE_TYPE_NONE = 0,
    BATTLE_TYPE_ARENA = 1,
    BATTLE_TYPE_GUILDVS = 2,
    BATTLE_TYPE_DRAGONRAID = 3,
    BATTLE_TYPE_MIRROR = 4,
    BATTLE_TYPE_HELL = 5,
    BATTLE_TYPE_PUREARENA = 6,  // no skills on either side
    BATTLE_TYPE_TOWERDEFENCE = 8,
    BATTLE_TYPE_ILLUSION = 10,
    BATTLE_TYPE_GUILDDOLL = 11,
    BATTLE_TYPE_INFINITETOWER = 55,
    BATTLE_TYPE_STAGE = 77,
    BATTLE_TYPE_CAVE = 99,
};
