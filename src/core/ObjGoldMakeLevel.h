#pragma once

#include "engine/base/Ref.h"

// One row of the gold mine's level table.
class ObjGoldMakeLevel final : public engine::Ref {
public:
    ObjGoldMakeLevel() = default;
    ~ObjGoldMakeLevel() override;
    virtual bool init() { return true; }

    int nLevel = 0;
    int nExp = 0;  // total experience at which the level is reached
};
