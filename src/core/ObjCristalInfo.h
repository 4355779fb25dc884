#pragma once

#include "engine/base/Ref.h"

// One row of the crystal table: a crystal kind and step with its increases and prices.
class ObjCristalInfo final : public engine::Ref {
public:
    ObjCristalInfo() = default;
    ~ObjCristalInfo() override;
    virtual bool init() { return true; }

    int nAb = 0;    // CRISTAL_KIND
    int nStep = 0;  // 1..25
    int nGang0 = 0;  // stat increase at +0
    int nGang1 = 0;  // at +1; above 0 when +1 exists
    int nGang2 = 0;
    int nGang3 = 0;
    int nGang4 = 0;
    int nGang5 = 0;
    int nPrice1 = 0;  // enhancing +0 to +1
    int nPrice2 = 0;
    int nPrice3 = 0;
    int nPrice4 = 0;
    int nPrice5 = 0;
    int nSegong = 0;  // refining into the next step
    int nSep = 0;     // taking the crystal out
};
