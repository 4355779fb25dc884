#include "net/IllusionRewardTable.h"

#include "core/SaveDataResultRewards.h"

void IllusionRewardTable::store(const int (&rows)[kRewards][kColumns]) {
    // Reward by reward, as the reply gives them: a reward's columns are the six first indexes of
    // the result's rewards, so the table is one pass over their first five second indexes.
    static_assert(kColumns == 6, "a reward's columns are the six first indexes");
    SaveDataResultRewards::setSlots(&rows[0][0], kRewards);
}
