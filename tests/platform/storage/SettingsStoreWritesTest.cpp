#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsStore;
using storage_test::loggedFrames;

namespace {

// Two frames' commits as the change log holds them, byte by byte.
// Version 1; a = -3 (Int, zigzag 5); b removed.
const std::string kFirstFrame("\x01" "\x01\x01" "a" "\x05" "\x00\x01" "b", 8);
// c = "hi" (Text); d = 2.5 (Double, little-endian bits); e = 2^41 (Int64, zigzag 2^42).
const std::string kSecondFrame(
    "\x01" "\x05\x01" "c" "\x02" "hi" "\x04\x01" "d" "\x00\x00\x00\x00\x00\x00\x04\x40"
    "\x06\x01" "e" "\x80\x80\x80\x80\x80\x80\x01",
    1 + 6 + 11 + 10);

class SettingsStoreWrites : public ::testing::Test {
protected:
    std::string dbPath() const { return dir.file("settings.db"); }
    // As a new process would: nothing kept in memory, every read from the file.
    void reopen() {
        store.reset();
        ASSERT_TRUE(store.open(dbPath()));
    }

    // Every commit of these tests succeeds; a failed one would only show here, since the
    // values then stay pending in memory.
    void TearDown() override { EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{}); }

    engine::testkit::LogCapture log;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

const std::string kLongKey = "savsetlong" + std::string(5000, 'k');
const std::string kNulKey("sav\0set", 7);

// What a frame writes over what was committed before it: how many writes the frame leaves
// pending, and what reads back after a flush and a restart.
struct WriteCase {
    const char* name;
    std::function<void(SettingsStore&)> before;  // committed in an earlier frame
    std::function<void(SettingsStore&)> write;
    std::size_t pending;
    std::function<void(SettingsStore&)> check;
};

const WriteCase kWriteCases[] = {
    {"newInt", [](SettingsStore&) {}, [](SettingsStore& s) { s.setInt("savsetmainlv", 12); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getInt("savsetmainlv", -1), 12); }},
    {"changedInt", [](SettingsStore& s) { s.setInt("savsetmainlv", 12); },
     [](SettingsStore& s) { s.setInt("savsetmainlv", 13); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getInt("savsetmainlv", -1), 13); }},
    {"unchangedInt", [](SettingsStore& s) { s.setInt("savsetmainlv", 12); },
     [](SettingsStore& s) { s.setInt("savsetmainlv", 12); }, 0,
     [](SettingsStore& s) { EXPECT_EQ(s.getInt("savsetmainlv", -1), 12); }},
    {"sameNumberAsAnotherType", [](SettingsStore& s) { s.setInt("flag", 1); },
     [](SettingsStore& s) { s.setBool("flag", true); }, 1,
     [](SettingsStore& s) {
         EXPECT_TRUE(s.getBool("flag"));
         EXPECT_EQ(s.getString("flag"), "1");
     }},
    {"intOverInt64OfTheSameValue", [](SettingsStore& s) { s.setInt64("gold", 5); },
     [](SettingsStore& s) { s.setInt("gold", 5); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getInt64("gold", -1), 5); }},
    {"unchangedNaN",
     [](SettingsStore& s) { s.setDouble("rate", std::numeric_limits<double>::quiet_NaN()); },
     [](SettingsStore& s) { s.setDouble("rate", std::numeric_limits<double>::quiet_NaN()); }, 0,
     [](SettingsStore& s) { EXPECT_TRUE(std::isnan(s.getDouble("rate"))); }},
    {"changedText", [](SettingsStore& s) { s.setString("userallvaluestr1", "20261228"); },
     [](SettingsStore& s) { s.setString("userallvaluestr1", "20261229"); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getString("userallvaluestr1"), "20261229"); }},
    {"unchangedText", [](SettingsStore& s) { s.setString("userallvaluestr1", "20261228"); },
     [](SettingsStore& s) { s.setString("userallvaluestr1", "20261228"); }, 0,
     [](SettingsStore& s) { EXPECT_EQ(s.getString("userallvaluestr1"), "20261228"); }},
    {"textOverTheNumberItHolds", [](SettingsStore& s) { s.setInt("n", 7); },
     [](SettingsStore& s) { s.setString("n", "7"); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getString("n"), "7"); }},
    {"removedThenWrittenAgain",
     [](SettingsStore& s) {
         s.setInt("back", 4);
         s.commitFrame();
         s.removeKey("back");
     },
     [](SettingsStore& s) { s.setInt("back", 4); }, 1,
     [](SettingsStore& s) { EXPECT_EQ(s.getInt("back", -1), 4); }},
    {"writtenThenRemovedInOneFrame", [](SettingsStore& s) { s.setInt("gone", 1); },
     [](SettingsStore& s) {
         s.setInt("gone", 2);
         s.removeKey("gone");
     },
     1, [](SettingsStore& s) { EXPECT_FALSE(s.hasKey("gone")); }},
    {"longKey", [](SettingsStore&) {},
     [](SettingsStore& s) {
         s.setString(kLongKey, "v");
         s.setInt("short", 1);
     },
     2,
     [](SettingsStore& s) {
         EXPECT_EQ(s.getString(kLongKey), "v");
         EXPECT_EQ(s.getInt("short"), 1);
         EXPECT_FALSE(s.hasKey(std::string_view(kLongKey).substr(0, 4999)));
     }},
    {"emptyAndNulKeys", [](SettingsStore&) {},
     [](SettingsStore& s) {
         s.setInt("", 1);
         s.setInt(kNulKey, 2);
         s.setInt("sav", 3);
     },
     3,
     [](SettingsStore& s) {
         EXPECT_EQ(s.getInt("", -1), 1);
         EXPECT_EQ(s.getInt(kNulKey, -1), 2);
         EXPECT_EQ(s.getInt("sav", -1), 3);
     }},
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreWriteCases : public SettingsStoreWrites,
                                public ::testing::WithParamInterface<WriteCase> {};

}  // namespace

TEST_P(SettingsStoreWriteCases, PendOnlyWhatChangedAndReadBackAfterARestart) {
    const WriteCase& c = GetParam();
    ASSERT_TRUE(store.open(dbPath()));
    c.before(store);
    store.commitFrame();
    c.write(store);
    EXPECT_EQ(store.pendingWrites(), c.pending);
    c.check(store);
    store.flush();
    EXPECT_EQ(store.pendingWrites(), 0u);
    reopen();
    c.check(store);
}

INSTANTIATE_TEST_SUITE_P(Writes, SettingsStoreWriteCases, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// A fresh player's first frames: thousands of keys new to the store in one frame (more than the
// store makes room for at open), the next frame changing, removing and adding more, so that the
// change log is folded with removals in it, and a third frame bringing removed keys back.
TEST_F(SettingsStoreWrites, FramesOfThousandsOfNewKeysKeepEveryValue) {
    ASSERT_TRUE(store.open(dbPath()));
    auto key = [](int i) { return "savsetbooknewonoff[" + std::to_string(i / 100) + "][" + std::to_string(i % 100) + "]"; };
    constexpr int kFirst = 6000;
    constexpr int kSecond = 3000;
    for (int i = 0; i < kFirst; ++i) store.setInt(key(i), i);
    EXPECT_EQ(store.pendingWrites(), static_cast<std::size_t>(kFirst));
    store.commitFrame();

    for (int i = 0; i < kFirst; i += 3) store.setInt(key(i), -i);  // changed
    for (int i = 1; i < kFirst; i += 3) store.removeKey(key(i));
    for (int i = kFirst; i < kFirst + kSecond; ++i) store.setString(key(i), "t" + std::to_string(i));
    store.commitFrame();

    for (int i = 1; i < 300; i += 3) store.setInt(key(i), 7);
    store.commitFrame();

    auto expectAll = [&](const char* when) {
        int wrong = 0;
        for (int i = 0; i < kFirst + kSecond; ++i) {
            const std::string k = key(i);
            bool ok;
            if (i >= kFirst)
                ok = store.getString(k) == "t" + std::to_string(i);
            else if (i % 3 == 0)
                ok = store.getInt(k, 1) == -i;
            else if (i % 3 == 1)
                ok = i < 300 ? store.getInt(k, -1) == 7 : !store.hasKey(k);
            else
                ok = store.getInt(k, -1) == i;
            wrong += ok ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << when;
        // Removed: every third key of the first frame, less the hundred written again.
        EXPECT_EQ(store.keys().size(), static_cast<std::size_t>(kFirst + kSecond - kFirst / 3 + 100)) << when;
    };
    expectAll("in memory");
    reopen();
    expectAll("after a restart");
}

// A database as an earlier build leaves it after a run that ended without closing: values in
// the table and two frames' commits in the change log, made here byte by byte.
TEST_F(SettingsStoreWrites, ADatabaseOfAnEarlierRunReadsTheSame) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                               "CREATE TABLE changes (seq INTEGER PRIMARY KEY, batch BLOB NOT NULL);"
                               "INSERT INTO settings VALUES ('a', 1, 7), ('b', 5, 'gone'), ('f', 2, 1), ('g', 3, 0.5);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO changes (batch) VALUES (?1)", -1, &st, nullptr), SQLITE_OK);
        for (const std::string* blob : {&kFirstFrame, &kSecondFrame}) {
            sqlite3_bind_blob(st, 1, blob->data(), static_cast<int>(blob->size()), SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    auto expectValues = [&](const char* when) {
        EXPECT_EQ(store.getInt("a", 0), -3) << when;
        EXPECT_FALSE(store.hasKey("b")) << when;
        EXPECT_EQ(store.getString("c"), "hi") << when;
        EXPECT_EQ(store.getDouble("d"), 2.5) << when;
        EXPECT_EQ(store.getInt64("e"), int64_t{1} << 41) << when;
        EXPECT_TRUE(store.getBool("f")) << when;
        EXPECT_EQ(store.getFloat("g"), 0.5f) << when;
        std::vector<std::string> keys = store.keys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "d", "e", "f", "g"})) << when;
    };
    ASSERT_TRUE(store.open(dbPath()));
    expectValues("replayed");
    reopen();
    expectValues("folded");
    store.close();

    // Folded into the table: one row a key, with the type tags of the format, and no log.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key || ':' || type || ':' || value FROM settings ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM changes", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"a:1:-3", "c:5:hi", "d:4:2.5", "e:6:2199023255552", "f:2:1", "g:3:0.5"}));
}

// The frames a store commits are logged in the same bytes as earlier builds wrote and read.
TEST_F(SettingsStoreWrites, EachFrameIsLoggedInTheFormatOfEarlierBuilds) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setString("b", "gone");
    store.commitFrame();
    store.setInt("a", -3);
    store.removeKey("b");
    store.commitFrame();
    store.setString("c", "hi");
    store.setDouble("d", 2.5);
    store.setInt64("e", int64_t{1} << 41);
    store.flush();
    // The flush's commit is the writer's until the next frame starts.
    store.awaitFrameCommit();
    const std::string setB("\x01" "\x05\x01" "b" "\x04" "gone", 9);
    EXPECT_EQ(loggedFrames(dbPath()), (std::vector<std::string>{setB, kFirstFrame, kSecondFrame}));
}

// While another program holds the database's write lock a frame's commit fails as a whole: the
// writes stay pending and read as written, and the next commit after the lock is gone stores them.
TEST_F(SettingsStoreWrites, ACommitThatCannotWriteKeepsTheFrameForTheNext) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("a", 1);
    store.commitFrame();
    // As the next frame does before it runs: the commit is in the database, the lock free.
    store.awaitFrameCommit();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("a", 2);
    store.setString("b", "new");
    store.commitFrame();
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(loggedFrames(dbPath()).size(), 1u);
    EXPECT_EQ(log.linesWith("failed").size(), 1u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store.commitFrame();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_TRUE(log.contains("work again"));
    log.clear();
    reopen();
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getString("b"), "new");
}
