#include <gtest/gtest.h>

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

class SettingsKeyRowWrites : public ::testing::TestWithParam<RowCase> {
protected:
    void TearDown() override {
        store.reset();
        EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
    }

    Outcome run(const std::string& file, bool asRow) {
        Outcome out;
        const std::string path = dir.file(file);
        EXPECT_TRUE(store.open(path));
        SettingsKeyRow row(kKeys);
        RowRun r{store, path, [&](const std::vector<int>& values) {
                  if (asRow) {
                      store.setInts(row, values.data(), values.size());
                  } else {
                      for (std::size_t i = 0; i < values.size() && i < kKeys.size(); ++i) store.setInt(kKeys[i], values[i]);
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

    engine::testkit::LogCapture log;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

TEST_P(SettingsKeyRowWrites, leavesTheStoreAsKeyByKeyWritesDo) {
    const Outcome byKey = run("by-key.db", false);
    const Outcome byRow = run("by-row.db", true);
    EXPECT_EQ(byRow.pending, GetParam().pending);
    EXPECT_EQ(byRow.values, GetParam().values);
    EXPECT_EQ(byRow.pending, byKey.pending);
    EXPECT_EQ(byRow.values, byKey.values);
    EXPECT_EQ(byRow.keys, byKey.keys);
    EXPECT_EQ(byRow.frames, byKey.frames);
    EXPECT_FALSE(byRow.file.empty());
    EXPECT_EQ(byRow.file, byKey.file);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsKeyRowWrites, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
