#pragma once

// The questions of ConformPopup, as the opener writes them to SaveData conformcnt.
enum ConformKind : int {
    SKILL_UPGRADE_TIER1 = 1,  // a skill's grade upgrade at tier 1: request 57
    GEAR_PLUS = 2,            // a gear's +level: request 59
    SKILL_UPGRADE_TIER2 = 3,  // a skill's grade upgrade at tier 2: request 57
    CRISTAL_PLUS = 4,         // one crystal's +level: request 110
    SEPARATE_CRISTAL = 5,     // one crystal taken out: request 114, sent by the equipment screen
    GUILD_VERSUS = 6,         // a guild versus challenge or revenge: request 5
    ARENA_REVENGE = 7,        // an arena revenge: request 129
    ALL_CRISTAL_PLUS = 8,     // every listed crystal's +level: request 148
    LEVEL_PASS_NORMAL = 9,    // every free level-pass reward: request 142
    LEVEL_PASS_ALL = 10,      // every reward of both tracks: request 142
    DOLL_BATTLE = 11,         // a guardian doll battle: request 162
};
