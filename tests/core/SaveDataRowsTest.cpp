#include <gtest/gtest.h>

#include <cstdint>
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

// An arena that read the opponents reads them again only when the count of their writes has
// moved: every write of an entry an opponent is read from moves it, whichever way it is written;
// the open fights (rows 11 and 12) and the opponents' builds do not.
struct OpponentWriteCase {
    const char* name;
    std::function<void()> write;
    bool moves;
};

const OpponentWriteCase kOpponentWriteCases[] = {
    {"gearOfTheFirst", [] { SaveData().setsendvspuregear(0, 0, 5); }, true},
    {"levelsAsARow", [] { SaveDataRows::setsendvspuregearrow(3, kCounting, 3); }, true},
    {"plusOfTheLast", [] { SaveDataRows::setsendvspuregearrow(7, kCounting, 9); }, true},
    {"userIndexRowPastTheKeptRows", [] { SaveDataRows::setsendvspuregearrow(8, kCounting, 3); }, true},
    {"crossServerScore", [] { SaveData().setsendvspuregear(10, 2, 900); }, true},
    {"theSameValueAgain", [] { SaveData().setsendvspuregear(4, 1, SaveData().getsendvspuregear(4, 1)); }, true},
    {"openArenaFight", [] { SaveData().setsendvspuregear(11, 0, 3); }, false},
    {"openPureFight", [] { SaveDataRows::setsendvspuregearrow(12, kCounting, 2); }, false},
    {"anOpponentBuild", [] {
         int build[SaveDataRows::kOpponentBuildValues] = {};
         SaveDataRows::setopponentbuild(build);
     }, false},
};

class OpponentWrites : public TempSettingsStore, public ::testing::WithParamInterface<OpponentWriteCase> {};

TEST_P(OpponentWrites, moveTheCountOfTheEntriesAnOpponentIsReadFrom) {
    const std::uint64_t before = SaveDataRows::opponentwrites();
    GetParam().write();
    EXPECT_EQ(SaveDataRows::opponentwrites() != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpponentWrites, ::testing::ValuesIn(kOpponentWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RowsOnAFrame : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        harness = std::make_unique<engine::testkit::Harness>();
        harness->step();
    }
    void TearDown() override {
        SaveDataRows::dropheldopponents();
        harness.reset();
        TempSettingsStore::TearDown();
    }
    // What an opponent list's store writes: gear row 1 and +level row 6 counting up, levels 11
    // to 13, user indexes 21 to 23.
    static void storeList() {
        SaveDataRows::setsendvspuregearrow(1, kCounting, 9);
        SaveDataRows::setsendvspuregearrow(6, kCounting, 9);
        SaveDataRows::setsendvspuregearrow(3, kCounting, 3);
        SaveData data;
        for (int i = 0; i < 3; ++i) data.setsendvspuregear(8, i, 21 + i);
        const std::string names[3] = {"Alder", "Briar", "Cobalt"};
        SaveDataRows::holdstoredopponents(names);
    }
    // Entry `column` of a row held up to that column, else -1.
    static int held(int row, int column) {
        const int* values = SaveDataRows::heldsendvspuregearrow(row, column + 1);
        return values ? values[column] : -1;
    }
    std::unique_ptr<engine::testkit::Harness> harness;
};

// Held on the frame of the store, for what the store wrote; later writes of the frame reach it.
TEST_F(RowsOnAFrame, areTheStoredValuesForTheFrameTheyWereStoredIn) {
    storeList();
    EXPECT_EQ(held(1, 0), 11);
    EXPECT_EQ(held(1, 8), 19);
    EXPECT_EQ(held(6, 5), 16);
    EXPECT_EQ(held(3, 2), 13);
    EXPECT_EQ(held(8, 1), 22);
    std::string name;
    ASSERT_TRUE(SaveDataRows::heldopponentname(2, name));
    EXPECT_EQ(name, "Cobalt");
    EXPECT_FALSE(SaveDataRows::heldopponentname(3, name));
    // Columns and rows a list does not write whole stay with the store.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{3, 3}, {8, 3}, {9, 0}, {10, 2}, {0, 9}, {-1, 0}}) {
        EXPECT_EQ(held(row, column), -1) << row << "," << column;
    }
    EXPECT_EQ(SaveDataRows::heldsendvspuregearrow(1, 0), nullptr) << "no columns";
    SaveData().setsendvspuregear(3, 1, 77);
    EXPECT_EQ(held(3, 1), 77) << "a later write of the frame";
    EXPECT_EQ(SaveData().getsendvspuregear(3, 1), 77);

    harness->step();
    EXPECT_EQ(held(1, 0), -1) << "the next frame reads the store";
    EXPECT_FALSE(SaveDataRows::heldopponentname(0, name));

    storeList();
    EXPECT_EQ(held(1, 0), 11);
    SaveDataRows::dropheldopponents();
    EXPECT_EQ(held(1, 0), -1) << "the game's end";
}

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
