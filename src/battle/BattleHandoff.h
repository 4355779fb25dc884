#pragma once

#include <cstdint>

// The values a battle leaves for its end controller and the result screens. Their one home is
// SaveData (and GameManager); this is a snapshot taken at one moment, so that a reader sees
// them together.
struct BattleHandoff {
    int whatcontentcnt = 0;    // the BATTLE_TYPE
    int whatfightcnt = 0;      // a FIGHT_END code
    int gameovercnt = 0;       // 1 won, 2 lost
    int realtempvalue11 = 0;   // the end phase; 4 once the end has begun
    int timeover = 0;
    int senddrahellcode = 0;
    double drahellnowvalue = 0.0;
    uint32_t serverTowerDamage = 0;
    int illusionStep = 0;
    int boxvalue = 0;
    int caveboxcnt = 0;

    static BattleHandoff read();
};
