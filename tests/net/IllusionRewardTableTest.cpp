// The illusion's reward table as a reward reply stores it: [column][reward] keys, read back by the
// screens' single getters and kept across a new run of the app.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "net/IllusionRewardTable.h"

namespace {

using Rows = int[IllusionRewardTable::kRewards][IllusionRewardTable::kColumns];

class IllusionRewardTableStore : public TempSettingsStore {};

// Reward 2's gear grades and reward 4's type, by hand: the column is the key's first index.
TEST_F(IllusionRewardTableStore, PutsEachRewardsColumnsUnderTheColumnFirst) {
    Rows rows = {};
    rows[2][2] = 2101;  // "1gear2"
    rows[2][3] = 3105;  // "2gear2"
    rows[2][5] = 4102;  // "4gear2"
    rows[4][0] = 7;     // "type4"
    rows[0][1] = 500;   // "value0"
    IllusionRewardTable::store(rows);
    const std::vector<std::pair<const char*, int>> expected = {
        {"savsetrecgameover[2][2]", 2101}, {"savsetrecgameover[3][2]", 3105}, {"savsetrecgameover[5][2]", 4102},
        {"savsetrecgameover[0][4]", 7},    {"savsetrecgameover[1][0]", 500},  {"savsetrecgameover[2][3]", 0},
        {"savsetrecgameover[5][4]", 0},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(store().getInt(key, -1), value) << key;
    EXPECT_EQ(sortedKeys().size(), 30u);
}

// The keys come into the store reward by reward, each reward's columns in order, as the reply
// gives them (the order the store keeps its writes in).
TEST_F(IllusionRewardTableStore, WritesRewardByRewardEachRewardsColumnsInOrder) {
    Rows rows;
    for (int r = 0; r < IllusionRewardTable::kRewards; ++r) {
        for (int c = 0; c < IllusionRewardTable::kColumns; ++c) rows[r][c] = 10 * r + c + 1;
    }
    for (const bool afterClear : {false, true}) {
        SCOPED_TRACE(afterClear ? "after a clear" : "fresh");
        if (afterClear) store().clear();
        IllusionRewardTable::store(rows);
        const std::vector<std::string> expected = {
            "savsetrecgameover[0][0]", "savsetrecgameover[1][0]", "savsetrecgameover[2][0]", "savsetrecgameover[3][0]",
            "savsetrecgameover[4][0]", "savsetrecgameover[5][0]", "savsetrecgameover[0][1]", "savsetrecgameover[1][1]",
            "savsetrecgameover[2][1]", "savsetrecgameover[3][1]", "savsetrecgameover[4][1]", "savsetrecgameover[5][1]",
            "savsetrecgameover[0][2]", "savsetrecgameover[1][2]", "savsetrecgameover[2][2]", "savsetrecgameover[3][2]",
            "savsetrecgameover[4][2]", "savsetrecgameover[5][2]", "savsetrecgameover[0][3]", "savsetrecgameover[1][3]",
            "savsetrecgameover[2][3]", "savsetrecgameover[3][3]", "savsetrecgameover[4][3]", "savsetrecgameover[5][3]",
            "savsetrecgameover[0][4]", "savsetrecgameover[1][4]", "savsetrecgameover[2][4]", "savsetrecgameover[3][4]",
            "savsetrecgameover[4][4]", "savsetrecgameover[5][4]",
        };
        EXPECT_EQ(store().keys(), expected);
        // "value3" and "4gear4", by hand.
        EXPECT_EQ(store().getInt("savsetrecgameover[1][3]", -1), 32);
        EXPECT_EQ(store().getInt("savsetrecgameover[5][4]", -1), 46);
    }
}

// Whole tables written again, after the store let everything go and after a new run: each time
// the single getters read the last table, and nothing else is held.
TEST_F(IllusionRewardTableStore, EveryRewriteReplacesTheWholeTable) {
    SaveData data;
    Rows rows;
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 2) store().clear();
        if (pass == 3) reopen();
        for (int r = 0; r < IllusionRewardTable::kRewards; ++r) {
            for (int c = 0; c < IllusionRewardTable::kColumns; ++c) rows[r][c] = 1000 * pass + 10 * r + c;
        }
        IllusionRewardTable::store(rows);
        for (int r = 0; r < IllusionRewardTable::kRewards; ++r) {
            for (int c = 0; c < IllusionRewardTable::kColumns; ++c)
                ASSERT_EQ(data.getrecgameover(c, r), 1000 * pass + 10 * r + c) << pass << ": " << c << ", " << r;
        }
        EXPECT_EQ(sortedKeys().size(), 30u) << pass;
    }
    reopen();
    EXPECT_EQ(data.getrecgameover(5, 4), 3045);
    EXPECT_EQ(data.getrecgameover(0, 0), 3000);
}

}  // namespace
