#pragma once

// The end codes of a battle in SaveData whatfightcnt. 1004 and 1009 are not used.
enum FIGHT_END : int {
    FIGHT_END_NONE = 0,        // the battle runs
    FIGHT_END_MOVEON = 1,      // the hero walks off to the next section
    FIGHT_END_STAGE = 999,
    FIGHT_END_CAVE = 1000,
    FIGHT_END_VSHELLPURE = 1001,  // arena, hell training and pure arena
    FIGHT_END_MIRROR = 1002,
    FIGHT_END_ILLUSION = 1003,
    FIGHT_END_TOWERDEFENCE = 1005,
    FIGHT_END_DRAGONRAID = 1006,
    FIGHT_END_INFINITETOWER = 1007,
    FIGHT_END_GUILDVS = 1008,
    FIGHT_END_GUILDDOLL = 1010,
};
