#pragma once

#include "engine/base/Ref.h"

// One row of the reward table, or one drawn entry of the client reward list.
class ObjRewardInfo final : public engine::Ref {
public:
    ObjRewardInfo() = default;
    ~ObjRewardInfo() override;
    virtual bool init() { return true; }

    int nDungeonKind = 0;  // DUNGEON_KIND
    int nStage = 0;        // floor or step
    int nItem = 0;         // REWARD_KIND; in a row 100 and 101 stand for a drawn category
    int nItemIndex = 0;    // item code; in a row above 1000 stands for a drawn code
    int nMin = 0;          // smallest amount; in an entry the drawn amount
    int nMax = 0;          // exclusive bound of the amount; 0 in an entry
    int nPercent = 0;      // kept, never consulted
};
