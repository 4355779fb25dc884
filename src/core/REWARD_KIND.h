#pragma once

// Kind of one reward: a row of the reward table, a rolled reward, a daily-reward step.
enum REWARD_KIND : int {
    REWARD_KIND_MATERIAL = 1,      // first material bag; the index is the material code
    REWARD_KIND_GOLD = 2,
    REWARD_KIND_DIAMOND = 3,
    REWARD_KIND_EXP = 4,
    REWARD_KIND_MATERIAL2 = 5,     // second material bag (enhancement stones)
    REWARD_KIND_TICKET = 6,
    REWARD_KIND_SWEEP_TICKET = 7,
    REWARD_KIND_GEAR1 = 8,         // gear of category 1; the index is the gear code
    REWARD_KIND_GEAR3 = 9,         // category 3 (the order of 9 and 10 is the server's)
    REWARD_KIND_GEAR2 = 10,        // category 2
    REWARD_KIND_GEAR4 = 11,
    REWARD_KIND_GEAR5 = 12,
    REWARD_KIND_CRISTAL1 = 13,     // crystals of kind 1 to 5; the index is the crystal's number
    REWARD_KIND_CRISTAL2 = 14,
    REWARD_KIND_CRISTAL3 = 15,
    REWARD_KIND_CRISTAL4 = 16,
    REWARD_KIND_CRISTAL5 = 17,
    REWARD_KIND_RANDOM_GEAR = 100,     // table rows only: one of 8 to 12 is drawn
    REWARD_KIND_RANDOM_CRISTAL = 101,  // table rows only: one of 13 to 17 is drawn
    REWARD_KIND_EVENT = 1000,          // event goods in the tower's reward list
};
