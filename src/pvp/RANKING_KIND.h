#pragma once

// The number of a ranked content, kept in SaveData whatrankcnt. The local rank request sends the
// kind's rank code (RankingKind), the cross-server one the kind itself.
enum RANKING_KIND : int {
    RANKING_NONE = 0,
    RANKING_ARENA = 1,
    RANKING_PURE_ARENA = 2,
    RANKING_TOWER_DEFENCE = 3,
    RANKING_DRAGON = 4,
    RANKING_HELL = 5,
    RANKING_SIXTH = 6,
    RANKING_SEVENTH = 7,
    RANKING_TOWER_FIRST = 8,
    RANKING_TOWER_SECOND = 9,
};
