#pragma once

#include "engine/base/Ref.h"

// One row of the gold mine's stone table: the experience one stone adds.
class ObjGoldMakeExpSton final : public engine::Ref {
public:
    ObjGoldMakeExpSton() = default;
    ~ObjGoldMakeExpSton() override;
    virtual bool init() { return true; }

    int nId = 0;   // stone material code 1..35
    int nExp = 0;  // experience per stone
};
