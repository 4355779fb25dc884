#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsKeyRow;
using engine::SettingsStore;
using storage_test::loggedFrames;

namespace {

const std::vector<std::string_view> kKeys = {"savsetrecpostvalue[0][0]", "savsetrecpostvalue[0][1]",
                                             "savsetrecpostvalue[0][2]"};

// A row's values written in one of the two ways, which must leave the store alike.
struct RowRun {
    SettingsStore& store;
    std::string path;
    std::function<void(const std::vector<int>&)> write;
};

struct RowCase {
    const char* name;
    std::function<void(RowRun&)> script;
    std::size_t pending;                 // writes the script leaves uncommitted
    std::map<std::string, int> values;   // what reads back at its end (-1: not held)
};

const RowCase kRowCases[] = {
    {"newKeys", [](RowRun& r) { r.write({1, 2, 3}); }, 3,
     {{"savsetrecpostvalue[0][0]", 1}, {"savsetrecpostvalue[0][1]", 2}, {"savsetrecpostvalue[0][2]", 3}}},
    {"onlyChangesRecorded",
     [](RowRun& r) {
         r.write({1, 2, 3});
         r.store.commitFrame();
         r.store.awaitFrameCommit();
         r.write({1, 5, 3});
     },
     1, {{"savsetrecpostvalue[0][0]", 1}, {"savsetrecpostvalue[0][1]", 5}, {"savsetrecpostvalue[0][2]", 3}}},
    // The cleared table gives the row's first entry to another key: the row must not write there.
    {"clearedBetween",
     [](RowRun& r) {
         r.write({1, 2, 3});
         r.store.commitFrame();
         r.store.clear();
         r.store.setInt("other", 9);
         r.write({4, 5, 6});
     },
     5,
     {{"other", 9},
      {"savsetrecpostvalue[0][0]", 4},
      {"savsetrecpostvalue[0][1]", 5},
      {"savsetrecpostvalue[0][2]", 6}}},
    {"newProcessBetween",
     [](RowRun& r) {
         r.write({1, 2, 3});
         r.store.flushNow();
         r.store.reset();
         r.store.setInt("other", 9);
         ASSERT_TRUE(r.store.open(r.path));
         r.write({1, 2, 7});
     },
     2,
     {{"other", 9},
      {"savsetrecpostvalue[0][0]", 1},
      {"savsetrecpostvalue[0][1]", 2},
      {"savsetrecpostvalue[0][2]", 7}}},
    {"writtenBeforeOpen",
     [](RowRun& r) {
         r.write({7, 7, 7});
         r.store.flushNow();
         r.store.reset();
         r.write({1, 2, 3});
         ASSERT_TRUE(r.store.open(r.path));
         r.write({1, 2, 4});
     },
     3, {{"savsetrecpostvalue[0][0]", 1}, {"savsetrecpostvalue[0][1]", 2}, {"savsetrecpostvalue[0][2]", 4}}},
    {"removedBetween",
     [](RowRun& r) {
         r.write({1, 2, 3});
         r.store.commitFrame();
         r.store.removeKey("savsetrecpostvalue[0][1]");
         r.write({1, 2, 3});
     },
     1, {{"savsetrecpostvalue[0][0]", 1}, {"savsetrecpostvalue[0][1]", 2}, {"savsetrecpostvalue[0][2]", 3}}},
    // A frame's commit still with the writer when the row is written again.
    {"whileTheFrameCommits",
     [](RowRun& r) {
         r.write({1, 2, 3});
         r.store.commitFrame();
         r.write({3, 2, 1});
     },
     2, {{"savsetrecpostvalue[0][0]", 3}, {"savsetrecpostvalue[0][1]", 2}, {"savsetrecpostvalue[0][2]", 1}}},
    {"fewerValuesThanKeys", [](RowRun& r) { r.write({8, 9}); }, 2,
     {{"savsetrecpostvalue[0][0]", 8}, {"savsetrecpostvalue[0][1]", 9}, {"savsetrecpostvalue[0][2]", -1}}},
    {"moreValuesThanKeys", [](RowRun& r) { r.write({1, 2, 3, 4}); }, 3,
     {{"savsetrecpostvalue[0][0]", 1}, {"savsetrecpostvalue[0][2]", 3}, {"savsetrecpostvalue[0][3]", -1}}},
};

// Failures name the case.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// What a run leaves: the keys in the order the store took them, the reads, the change log and
// the file once closed.
struct Outcome {
    std::vector<std::string> keys;
    std::size_t pending = 0;
    std::map<std::string, int> values;
    std::vector<std::string> frames;
    std::string file;
};

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store on a database of the test's own, closed and empty again at the end, with nothing
// logged about it.
template <class Case>
class RowTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        store.reset();
        EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
    }

    engine::testkit::LogCapture log;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

// The three ways of writing a row's values: key by key, the row at once, the row slot by slot.
enum class WriteWay { Keys, Row, Slots };

class SettingsKeyRowWrites : public RowTest<RowCase> {
protected:
    Outcome run(const std::string& file, WriteWay way) {
        Outcome out;
        const std::string path = dir.file(file);
        EXPECT_TRUE(store.open(path));
        SettingsKeyRow row(kKeys);
        RowRun r{store, path, [&](const std::vector<int>& values) {
                  const std::size_t n = std::min(values.size(), kKeys.size());
                  if (way == WriteWay::Row) {
                      store.setInts(row, values.data(), values.size());
                  } else if (way == WriteWay::Slots) {
                      for (std::size_t i = 0; i < n; ++i) store.setInt(row, i, values[i]);
                  } else {
                      for (std::size_t i = 0; i < n; ++i) store.setInt(kKeys[i], values[i]);
                  }
              }};
        GetParam().script(r);
        out.keys = store.keys();
        out.pending = store.pendingWrites();
        for (const auto& [key, value] : GetParam().values) out.values[key] = store.getInt(key, -1);
        store.flushNow();
        out.frames = loggedFrames(path);
        store.reset();
        out.file = bytesOf(path);
        return out;
    }
};

TEST_P(SettingsKeyRowWrites, leavesTheStoreAsKeyByKeyWritesDo) {
    const Outcome byKey = run("by-key.db", WriteWay::Keys);
    for (const WriteWay way : {WriteWay::Row, WriteWay::Slots}) {
        SCOPED_TRACE(way == WriteWay::Row ? "row" : "slots");
        const Outcome byRow = run(way == WriteWay::Row ? "by-row.db" : "by-slot.db", way);
        EXPECT_EQ(byRow.pending, GetParam().pending);
        EXPECT_EQ(byRow.values, GetParam().values);
        EXPECT_EQ(byRow.pending, byKey.pending);
        EXPECT_EQ(byRow.values, byKey.values);
        EXPECT_EQ(byRow.keys, byKey.keys);
        EXPECT_EQ(byRow.frames, byKey.frames);
        EXPECT_FALSE(byRow.file.empty());
        EXPECT_EQ(byRow.file, byKey.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsKeyRowWrites, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row read between the steps of a script: what the row remembers of one read must not show
// in the next after the store changed.
struct ReadRun {
    SettingsStore& store;
    std::string path;
    SettingsKeyRow& row;
    std::function<void()> read;
};

struct ReadCase {
    const char* name;
    std::function<void(ReadRun&)> script;
    std::vector<int> values;  // the row read at the end, a place past its three keys included
};

const ReadCase kReadCases[] = {
    {"nothingStored", [](ReadRun&) {}, {-1, -1, -1, -1}},
    {"writtenKeyByKey",
     [](ReadRun& r) {
         for (int i = 0; i < 3; ++i) r.store.setInt(kKeys[i], i + 1);
     },
     {1, 2, 3, -1}},
    {"writtenAsTheRow",
     [](ReadRun& r) {
         const int values[] = {4, 5, 6};
         r.store.setInts(r.row, values, 3);
     },
     {4, 5, 6, -1}},
    // A key the first read did not find is looked for again.
    {"storedAfterARead",
     [](ReadRun& r) {
         r.read();
         r.store.setInt(kKeys[1], 7);
     },
     {-1, 7, -1, -1}},
    {"writtenAgainAfterARead",
     [](ReadRun& r) {
         r.store.setInt(kKeys[0], 1);
         r.read();
         r.store.setInt(kKeys[0], 2);
     },
     {2, -1, -1, -1}},
    {"clearedAfterARead",
     [](ReadRun& r) {
         for (int i = 0; i < 3; ++i) r.store.setInt(kKeys[i], i + 1);
         r.read();
         r.store.clear();
     },
     {-1, -1, -1, -1}},
    // The cleared table gives the row's first entry to another key: the row must not read it.
    {"clearedThenAnotherKeyFirst",
     [](ReadRun& r) {
         for (int i = 0; i < 3; ++i) r.store.setInt(kKeys[i], i + 1);
         r.read();
         r.store.clear();
         r.store.setInt("other", 9);
         r.store.setInt(kKeys[2], 8);
     },
     {-1, -1, 8, -1}},
    {"removedAfterARead",
     [](ReadRun& r) {
         for (int i = 0; i < 3; ++i) r.store.setInt(kKeys[i], i + 1);
         r.read();
         r.store.removeKey(kKeys[1]);
     },
     {1, -1, 3, -1}},
    {"newProcessAfterARead",
     [](ReadRun& r) {
         for (int i = 0; i < 3; ++i) r.store.setInt(kKeys[i], i + 1);
         r.read();
         r.store.flushNow();
         r.store.reset();
         r.store.setInt("other", 9);
         ASSERT_TRUE(r.store.open(r.path));
     },
     {1, 2, 3, -1}},
    {"otherTypes",
     [](ReadRun& r) {
         r.store.setString(kKeys[0], "12");
         r.store.setDouble(kKeys[1], 2.75);
         r.store.setBool(kKeys[2], true);
     },
     {12, 2, 1, -1}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsKeyRowReads : public RowTest<ReadCase> {};

TEST_P(SettingsKeyRowReads, giveWhatTheSingleReadsGiveAndAddNoKey) {
    const std::string path = dir.file("reads.db");
    ASSERT_TRUE(store.open(path));
    SettingsKeyRow row(kKeys);
    auto readRow = [&] {
        std::vector<int> values(4, 0);
        store.getInts(row, values.data(), values.size(), -1);
        return values;
    };
    ReadRun r{store, path, row, [&] { readRow(); }};
    GetParam().script(r);
    const std::vector<std::string> keys = store.keys();
    const std::size_t pending = store.pendingWrites();
    const std::vector<int> byRow = readRow();
    std::vector<int> byKey;
    std::vector<int> bySlot;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        byKey.push_back(store.getInt(kKeys[i], -1));
        bySlot.push_back(store.getInt(row, i, -1));
    }
    byKey.push_back(-1);
    bySlot.push_back(-1);
    EXPECT_EQ(byRow, GetParam().values);
    EXPECT_EQ(byRow, byKey);
    EXPECT_EQ(bySlot, byKey);
    EXPECT_EQ(store.keys(), keys);
    EXPECT_EQ(store.pendingWrites(), pending);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsKeyRowReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
