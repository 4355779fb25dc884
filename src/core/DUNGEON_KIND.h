#pragma once

// Kind of content of a reward-table row; a row's stage is the floor or the step counted from 1.
enum DUNGEON_KIND : int {
    DUNGEON_KIND_TOWER = 1,           // infinite-tower floor rewards
    DUNGEON_KIND_DAILY_NORMAL = 2,    // daily rewards, normal line
    DUNGEON_KIND_DAILY_SPECIAL = 3,   // daily rewards, special (bought) line
};
