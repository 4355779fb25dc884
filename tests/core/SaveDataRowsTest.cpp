#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TempSettingsStore.h"
#include "core/SaveData.h"
#include "core/SaveDataRows.h"
#include "testing/Harness.h"

namespace {

const int kCounting[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const int kLater[] = {21, 22, 23, 24, 25, 26, 27, 28, 29};

std::string gearKey(int row, int column) {
    return "savsetsendvspuregear[" + std::to_string(row) + "][" + std::to_string(column) + "]";
}

// A sendvspuregear row written in one pass holds the keys and values of the single setter.
struct GearRowCase {
    const char* name;
    std::function<void()> write;
    std::vector<std::pair<std::string, int>> stored;  // every key held afterwards, sorted
};

const GearRowCase kGearRowCases[] = {
    {"levelsOfThreeOpponents", [] { SaveDataRows::setsendvspuregearrow(3, kCounting, 3); },
     {{gearKey(3, 0), 11}, {gearKey(3, 1), 12}, {gearKey(3, 2), 13}}},
    {"writtenAgain",
     [] {
         SaveDataRows::setsendvspuregearrow(7, kCounting, 2);
         SaveDataRows::setsendvspuregearrow(7, kLater, 2);
     },
     {{gearKey(7, 0), 21}, {gearKey(7, 1), 22}}},
    // Rows the store does not keep as rows, and a row longer than one, go key by key.
    {"rowPastTheKeptRows", [] { SaveDataRows::setsendvspuregearrow(9, kCounting, 2); },
     {{gearKey(9, 0), 11}, {gearKey(9, 1), 12}}},
    {"longerThanARow", [] { SaveDataRows::setsendvspuregearrow(0, kCounting, 10); },
     {{gearKey(0, 0), 11}, {gearKey(0, 1), 12}, {gearKey(0, 2), 13}, {gearKey(0, 3), 14}, {gearKey(0, 4), 15},
      {gearKey(0, 5), 16}, {gearKey(0, 6), 17}, {gearKey(0, 7), 18}, {gearKey(0, 8), 19}, {gearKey(0, 9), 20}}},
    {"nothing", [] { SaveDataRows::setsendvspuregearrow(2, kCounting, 0); }, {}},
};

void PrintTo(const GearRowCase& c, std::ostream* os) { *os << c.name; }

class GearRows : public TempSettingsStore, public ::testing::WithParamInterface<GearRowCase> {};

TEST_P(GearRows, storeTheKeysOfTheSingleSetter) {
    GetParam().write();
    std::vector<std::pair<std::string, int>> stored;
    for (const std::string& key : sortedKeys()) stored.emplace_back(key, store().getInt(key, -1));
    EXPECT_EQ(stored, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, GearRows, ::testing::ValuesIn(kGearRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An opponent's build written as one row: the keys, values and order of the single setters, on
// a fresh store and written again over the last build.
class OpponentBuildRow : public TempSettingsStore {
protected:
    static std::vector<std::pair<std::string, int>> held() {
        std::vector<std::pair<std::string, int>> entries;
        for (const std::string& key : store().keys()) entries.emplace_back(key, store().getInt(key, -1));
        return entries;
    }
    static void fill(int (&values)[SaveDataRows::kOpponentBuildValues], int from) {
        for (int i = 0; i < SaveDataRows::kOpponentBuildValues; ++i) values[i] = from + i;
    }
    static void writeSingly(const int (&v)[SaveDataRows::kOpponentBuildValues]) {
        SaveData data;
        int n = 0;
        for (int s = 0; s < 5; ++s) {
            data.setrecskill(s, v[n++]);
            for (int slot = 0; slot < 6; ++slot) data.setrecsangdelun(s, slot, v[n++]);
            data.setserversangdeskillupcnt(s, v[n++]);
        }
        for (int i = 0; i < 11; ++i) {
            data.setrecsangdegear(i, v[n++]);
            data.setserversangdeganghwa(i, v[n++]);
        }
    }
};

TEST_F(OpponentBuildRow, holdsWhatTheSingleSettersWriteInTheirOrder) {
    int first[SaveDataRows::kOpponentBuildValues];
    int second[SaveDataRows::kOpponentBuildValues];
    fill(first, 100);
    fill(second, 500);
    writeSingly(first);
    const auto singlyFirst = held();
    writeSingly(second);
    const auto singlySecond = held();
    store().clear();
    SaveDataRows::setopponentbuild(first);
    EXPECT_EQ(held(), singlyFirst);
    SaveDataRows::setopponentbuild(second);
    EXPECT_EQ(held(), singlySecond);
    // Spot checks against the accessors, worked out from the order: skill 1's second rune is
    // value 8 + 2, gear slot 10's +level the last.
    SaveData data;
    EXPECT_EQ(data.getrecskill(0), 500);
    EXPECT_EQ(data.getrecsangdelun(1, 1), 510);
    EXPECT_EQ(data.getserversangdeskillupcnt(4), 539);
    EXPECT_EQ(data.getrecsangdegear(0), 540);
    EXPECT_EQ(data.getserversangdeganghwa(10), 561);
    EXPECT_EQ(store().keys().size(), 62u);
}

class RowsOnAFrame : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        harness = std::make_unique<engine::testkit::Harness>();
        harness->step();
    }
    void TearDown() override {
        harness.reset();
        TempSettingsStore::TearDown();
    }
    std::unique_ptr<engine::testkit::Harness> harness;
};

// The ranking rows in memory, a column at a time, are the single accessors' entries.
TEST_F(RowsOnAFrame, rankRowsAreTheEntriesOfTheSingleAccessors) {
    SaveData data;
    const double records[] = {1.5, 2.5, 3.5};
    SaveDataRows::setrecrankrow(3, records, 3);
    SaveDataRows::setrecrankrow(0, kCounting, 2);
    EXPECT_EQ(data.getrecrankvalue(3, 2), 3.5);
    EXPECT_EQ(data.getrecrankvalue(0, 1), 12.0);
    EXPECT_EQ(data.getrecrankvalue(0, 2), 0.0) << "past the count";
    data.setrecrankvalue(7, 49, 9.0);
    double row[52];
    std::fill(std::begin(row), std::end(row), -1.0);
    SaveDataRows::getrecrankrow(7, row, 52);
    EXPECT_EQ(row[0], 0.0);
    EXPECT_EQ(row[49], 9.0);
    EXPECT_EQ(row[50], 0.0) << "past the row's fifty";
    EXPECT_EQ(row[51], 0.0);
    // A row past the table writes nothing and reads as nothing.
    SaveDataRows::setrecrankrow(50, kCounting, 2);
    std::fill(std::begin(row), std::end(row), -1.0);
    SaveDataRows::getrecrankrow(50, row, 2);
    EXPECT_EQ(row[0], 0.0);
    EXPECT_EQ(row[1], 0.0);
    SaveDataRows::getrecrankrow(-1, row, 1);
    EXPECT_EQ(row[0], 0.0);
}

}  // namespace
