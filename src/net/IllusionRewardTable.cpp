#include "net/IllusionRewardTable.h"

#include "core/SaveData.h"

void IllusionRewardTable::store(const int (&rows)[kRewards][kColumns]) {
    // Reward by reward, as the reply gives them; the stored rows of the result's rewards keep
    // where each value is.
    SaveData data;
    for (int reward = 0; reward < kRewards; ++reward) {
        for (int column = 0; column < kColumns; ++column) data.setrecgameover(column, reward, rows[reward][column]);
    }
}
