#pragma once

#include "engine/base/Ref.h"

// One enhancement step of the gold mine: four materials and four stones with counts, a price.
class ObjGoldMakeGangWha final : public engine::Ref {
public:
    ObjGoldMakeGangWha() = default;
    ~ObjGoldMakeGangWha() override;
    virtual bool init() { return true; }

    int nStep = 0;
    int nItem1 = 0, nItem1Count = 0, nSton1 = 0, nSton1Count = 0;
    int nItem2 = 0, nItem2Count = 0, nSton2 = 0, nSton2Count = 0;
    int nItem3 = 0, nItem3Count = 0, nSton3 = 0, nSton3Count = 0;
    int nItem4 = 0, nItem4Count = 0, nSton4 = 0, nSton4Count = 0;
    int nPrice = 0;
};
