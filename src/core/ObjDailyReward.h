#pragma once

#include <vector>

#include "engine/base/Ref.h"

// The daily-reward season as the server last sent it.
class ObjDailyReward : public engine::Ref {
public:
    ObjDailyReward() = default;
    ~ObjDailyReward() override = default;

    virtual bool init() { return true; }

    std::vector<int> normalData;   // per step of the normal line: 0 not taken, else the code taken
    std::vector<int> specialData;  // the same for the special (bought) line
    int dailyDate = 0;
    int tiketCount = 0;            // points gathered this season; 100 complete a step
    bool buySpecial = false;
    int today = 0;                 // day index of the season; 0 when sent with the full user load
    int endDay = 0;                // steps of the season; 0 when sent with the full user load
};
