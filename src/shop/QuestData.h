#pragma once

#include "engine/base/Ref.h"

// One quest of the daily list: its index (0 to 24), whether its target is reached (or its
// reward was taken today) and whether the list shows it.
class QuestData final : public engine::Ref {
public:
    QuestData(int quest, bool complete, bool listed) : quest(quest), complete(complete), listed(listed) {}
    ~QuestData() override;

    int quest = 0;
    bool complete = false;
    bool listed = false;
};
