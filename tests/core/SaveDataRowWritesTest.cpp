#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TempSettingsStore.h"
#include "core/SaveData.h"
#include "core/SaveDataResultRewards.h"

namespace {

// A book category written in one pass, checked against the keys of the single setter (the
// mailbox's rows have theirs in SaveDataOwnRuleAccessorTest).
struct RowCase {
    const char* name;
    std::function<void(SaveData&)> write;
    std::vector<std::pair<std::string, int>> stored;  // every key held afterwards, sorted
};

const int kCounting[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                         31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};

const RowCase kRowCases[] = {
    // Marks go five items a star.
    {"bookRow", [](SaveData& s) { s.setbooknewrow(2, kCounting, 7); },
     {{"savsetbooknewonoff[2][0][0]", 11},
      {"savsetbooknewonoff[2][0][1]", 12},
      {"savsetbooknewonoff[2][0][2]", 13},
      {"savsetbooknewonoff[2][0][3]", 14},
      {"savsetbooknewonoff[2][0][4]", 15},
      {"savsetbooknewonoff[2][1][0]", 16},
      {"savsetbooknewonoff[2][1][1]", 17}}},
    {"lastBookCategory", [](SaveData& s) { s.setbooknewrow(5, kCounting, 1); }, {{"savsetbooknewonoff[5][0][0]", 11}}},
    {"bookCategoryZero", [](SaveData& s) { s.setbooknewrow(0, kCounting, 2); },
     {{"savsetbooknewonoff[0][0][0]", 11}, {"savsetbooknewonoff[0][0][1]", 12}}},
    {"bookCategoryPastTheTable", [](SaveData& s) { s.setbooknewrow(6, kCounting, 1); },
     {{"savsetbooknewonoff[6][0][0]", 11}}},
    {"sendEnhanceRow", [](SaveData& s) { s.setsendenhancerow(kCounting, 3); },
     {{"savsetsendenhance[0]", 11}, {"savsetsendenhance[1]", 12}, {"savsetsendenhance[2]", 13}}},
    {"sendEnhanceRowOfNone", [](SaveData& s) { s.setsendenhancerow(kCounting, 0); }, {}},
};

// Failures name the case.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class SaveDataRowWrites : public TempSettingsStore, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SaveDataRowWrites, storeTheKeysOfTheSingleSetters) {
    SaveData data;
    GetParam().write(data);
    std::vector<std::pair<std::string, int>> stored;
    for (const std::string& key : sortedKeys()) stored.emplace_back(key, store().getInt(key, -1));
    EXPECT_EQ(stored, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDataRowWrites, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveDataFullRows : public TempSettingsStore {};

// Thirty-six marks: the last one is star 7, past the thirty-five of a book reply; none is an
// empty write.
TEST_F(SaveDataFullRows, bookRowPastSevenStarsGoesOnByStar) {
    SaveData data;
    data.setbooknewrow(1, kCounting, 36);
    data.setbooknewrow(2, kCounting, 0);
    EXPECT_EQ(store().keys().size(), 36u);
    EXPECT_EQ(data.getbooknewonoff(1, 0, 0), 11);
    EXPECT_EQ(data.getbooknewonoff(1, 6, 4), 45);
    EXPECT_EQ(data.getbooknewonoff(1, 7, 0), 46);
}

// The fifty result slots are the row; a longer run goes on slot by slot.
TEST_F(SaveDataFullRows, sendEnhanceRowOfFiftyAndPastIt) {
    SaveData data;
    int codes[51];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 51; ++i) codes[i] = 100 * pass + i;
        data.setsendenhancerow(codes, 50);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(data.getsendenhance(i), 100 * pass + i) << i;
    }
    EXPECT_EQ(store().keys().size(), 50u);
    codes[50] = 777;
    data.setsendenhancerow(codes, 51);
    EXPECT_EQ(store().keys().size(), 51u);
    EXPECT_EQ(data.getsendenhance(49), 149);
    EXPECT_EQ(data.getsendenhance(50), 777);
}

// The result rewards' six first indexes, second index by second index: ten are kept, an
// eleventh goes on by the key in the same order; none, or a count below none, writes nothing.
TEST_F(SaveDataFullRows, resultRewardSlotsOfTenAndPastThem) {
    SaveData data;
    int values[11 * 6];
    for (int slot = 0; slot < 11; ++slot) {
        for (int first = 0; first < 6; ++first) values[slot * 6 + first] = 100 * slot + first;
    }
    SaveDataResultRewards::setSlots(values, 0);
    SaveDataResultRewards::setSlots(values, -3);
    EXPECT_TRUE(store().keys().empty());
    SaveDataResultRewards::setSlots(values, 11);
    const std::vector<std::string> keys = store().keys();
    ASSERT_EQ(keys.size(), 66u);
    EXPECT_EQ(keys[0], "savsetrecgameover[0][0]");
    EXPECT_EQ(keys[1], "savsetrecgameover[1][0]");
    EXPECT_EQ(keys[6], "savsetrecgameover[0][1]");
    EXPECT_EQ(keys[59], "savsetrecgameover[5][9]");
    EXPECT_EQ(keys[60], "savsetrecgameover[0][10]");
    EXPECT_EQ(keys[65], "savsetrecgameover[5][10]");
    EXPECT_EQ(data.getrecgameover(4, 0), 4);
    EXPECT_EQ(data.getrecgameover(2, 7), 702);
    EXPECT_EQ(data.getrecgameover(5, 9), 905);
    EXPECT_EQ(data.getrecgameover(3, 10), 1003);
    EXPECT_EQ(data.getrecgameover(6, 0), 0);
}

// Whole rows, written twice as the mailbox and the book rewrite them, read back through the
// single getters.
TEST_F(SaveDataFullRows, readBackThroughTheSingleGetters) {
    SaveData data;
    int post[99];
    int book[35];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 99; ++i) post[i] = 1000 * pass + i;
        for (int i = 0; i < 35; ++i) book[i] = 100 * pass + i;
        for (int row = 0; row < 4; ++row) data.setrecpostrow(row, post, 99);
        for (int category = 1; category <= 5; ++category) data.setbooknewrow(category, book, 35);
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 99; ++i) ASSERT_EQ(data.getrecpostvalue(row, i), 1000 * pass + i) << row << " " << i;
        for (int category = 1; category <= 5; ++category)
            for (int i = 0; i < 35; ++i)
                ASSERT_EQ(data.getbooknewonoff(category, i / 5, i % 5), 100 * pass + i) << category << " " << i;
    }
    EXPECT_EQ(store().keys().size(), 4u * 99 + 5 * 35);
}

}  // namespace
