/*
 * Writes settings through the process-wide store into a database in a temporary folder, ends the
 * session in one of several ways, then opens the same path again and compares what is read back. A
 * session ends by a close in this process or in a child process that stops without closing, so
 * both the settled tables and the replay of logged commits are covered. Further cases put
 * something unusable at the path first and expect it to be kept under another name beside a new,
 * empty database. Since the tests share one store instance, each leaves it reset, and SQLite is
 * called directly where a test must damage or inspect the file without the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "StoreTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsStore;
using storage_test::inChild;
namespace fs = std::filesystem;

namespace {

// Binary mode and stream-buffer iterators take the bytes as they are, zero bytes and white space
// included. A path that cannot be opened gives an empty string and no failure, so a caller that
// needs content has to check for it.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream's destructor flushes and closes it, so the bytes are
// in the file by the time the caller goes on to open the same path.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names only, without the folder. A directory iterator gives entries in no fixed order, so they
// are sorted to make comparisons and searches repeatable.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The base of the plain, crash and unusable-file tests. The store is a reference to the one
// instance of the process while the folder is new for each test, so state left in the store would
// outlive the folder it belongs to. gtest runs TearDown() before the members are destroyed, which
// means the store lets go of its file while the folder is still there.
class SettingsStorePersistence : public ::testing::Test {
protected:
    std::string dbPath() const { return dir.file("settings.db"); }
    // Stands in for a restart: after close() the values have to come from the file. The assertion
    // leaves only this helper when it fails, so the calling test carries on with its reads and may
    // report further failures that follow from the first.
    void reopen() {
        store.close();
        ASSERT_TRUE(store.open(dbPath()));
    }
    // A store that could not open keeps its values in memory, and the next test's open() would
    // write them into its own file.
    void TearDown() override { store.reset(); }

    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

}  // namespace

// Stores one value of each type, with extremes and awkward bytes among them, and reads them after
// a restart with defaults that differ from the stored value wherever a lost key could otherwise
// pass unnoticed.
TEST_F(SettingsStorePersistence, EveryTypeSurvivesARestart) {
    ASSERT_TRUE(store.open(dbPath()));
    // The length is given because the text holds a zero byte: the five bytes are a, 0, b, 0xff and
    // 0xfe, and a construction from the bare literal would stop after the a.
    const std::string binaryText("a\0b\xff\xfe", 5);
    store.setInt("int", INT_MIN);
    store.setBool("bool", true);
    store.setBool("boolFalse", false);
    store.setFloat("float", 0.1f);
    store.setDouble("double", 1e-300);
    store.setString("text", "\xed\x95\x9c\xea\xb8\x80 text");
    store.setString("binary", binaryText);
    store.setString("empty", "");
    store.setInt64("int64", INT64_MAX);
    store.commitFrame();
    reopen();
    EXPECT_EQ(store.getInt("int"), INT_MIN);
    EXPECT_TRUE(store.getBool("bool"));
    // With true as the default, a lost key would read as true; only a stored false gives false.
    // The empty text below is read with "x" for the same reason.
    EXPECT_FALSE(store.getBool("boolFalse", true));
    EXPECT_EQ(store.getFloat("float"), 0.1f);
    EXPECT_EQ(store.getDouble("double"), 1e-300);
    EXPECT_EQ(store.getString("text"), "\xed\x95\x9c\xea\xb8\x80 text");
    EXPECT_EQ(store.getString("binary"), binaryText);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "x"), "");
    EXPECT_EQ(store.getInt64("int64"), INT64_MAX);
    EXPECT_EQ(store.getInt("missing", 41), 41);
    // Nine keys were written. The read of "missing" returned its default of 41 and must not have
    // added a tenth.
    EXPECT_EQ(store.keys().size(), 9u);
}

// There is no commitFrame() between the write and the reopen, so the value can only reach the file
// through close().
TEST_F(SettingsStorePersistence, CloseCommitsWhatTheFrameLeftPending) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("late", 3);
    reopen();
    EXPECT_EQ(store.getInt("late"), 3);
}

TEST_F(SettingsStorePersistence, RemovalsAndClearReachTheDatabase) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.commitFrame();
    // The key is removed in a frame of its own, after a commit has already stored it, so the
    // removal has to undo a committed value and not just drop a pending one.
    store.removeKey("a");
    store.commitFrame();
    reopen();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 2);

    // The clear and the write of "c" share one frame, and their order matters: "c" must survive
    // the clear that came before it, while "b" from the earlier session must not.
    store.clear();
    store.setInt("c", 3);
    store.commitFrame();
    reopen();
    EXPECT_EQ(store.keys(), std::vector<std::string>{"c"});
}

// A store cleared after a frame of 600 keys takes 300: half of them names it held before (new
// values), half new names. Only the 300 are there, in memory and after a restart, and a name of
// the first frame that was not written again is gone.
TEST_F(SettingsStorePersistence, AClearedStoreHoldsOnlyWhatIsWrittenAfter) {
    ASSERT_TRUE(store.open(dbPath()));
    auto key = [](const char* family, int i) { return std::string(family) + "[" + std::to_string(i) + "]"; };
    for (int i = 0; i < 600; ++i) store.setInt(key("savsetbagvalue", i), i);
    store.commitFrame();
    store.clear();
    // Rewrites the even names 0 to 298. The new values cannot be mistaken for the old: key 20 held
    // 20 and now holds 1010, written at i = 10.
    for (int i = 0; i < 150; ++i) store.setInt(key("savsetbagvalue", 2 * i), 1000 + i);
    for (int i = 0; i < 150; ++i) store.setString(key("savsetbagname", i), "n" + std::to_string(i));
    store.commitFrame();
    auto expectOnlyTheNew = [&](const char* when) {
        EXPECT_EQ(store.keys().size(), 300u) << when;
        // Mismatches are counted and reported once, so a broken store gives one failure and not
        // hundreds. Each call checks 150 rewritten values, 150 new names, and the 450 old names
        // that must be gone: the odd ones below 300 and all from 300 to 599.
        int wrong = 0;
        for (int i = 0; i < 150; ++i) {
            wrong += store.getInt(key("savsetbagvalue", 2 * i)) == 1000 + i ? 0 : 1;
            wrong += store.hasKey(key("savsetbagvalue", 2 * i + 1)) ? 1 : 0;
            wrong += store.getString(key("savsetbagname", i)) == "n" + std::to_string(i) ? 0 : 1;
        }
        for (int i = 300; i < 600; ++i) wrong += store.hasKey(key("savsetbagvalue", i)) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << when;
    };
    expectOnlyTheNew("in memory");
    reopen();
    expectOnlyTheNew("after a restart");
}

TEST_F(SettingsStorePersistence, WritesBeforeOpenWinOverTheFileAndAreWritten) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("kept", 1);
    store.setInt("overwritten", 1);
    store.setInt("removed", 1);
    store.close();

    // The store is closed here, so these changes are held in memory until the next open() merges
    // them with the file. The removal has to be remembered as well: were it merely an absent key,
    // the row in the file would bring "removed" back.
    store.setInt("overwritten", 2);
    store.removeKey("removed");
    store.setString("new", "n");
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_EQ(store.getInt("overwritten"), 2);
    EXPECT_FALSE(store.hasKey("removed"));
    store.commitFrame();
    // The reads above could have been answered from memory. This second restart shows that the
    // merged state, removal included, was written to the file.
    reopen();
    EXPECT_EQ(store.getInt("overwritten"), 2);
    EXPECT_FALSE(store.hasKey("removed"));
    EXPECT_EQ(store.getString("new"), "n");
}

// Mixes four value types over many keys, chosen by i % 4, so that a load which confuses
// neighbouring rows or their types shows up as a wrong value.
TEST_F(SettingsStorePersistence, TenThousandKeysLoadAndRead) {
    ASSERT_TRUE(store.open(dbPath()));
    constexpr int kKeys = 10000;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "savsetbooknewonoff[" + std::to_string(i) + "]";
        switch (i % 4) {
            case 0: store.setInt(key, i); break;
            case 1: store.setDouble(key, i + 0.5); break;
            case 2: store.setString(key, "v" + std::to_string(i)); break;
            // The shift takes the values out of the range of an int: i = 3 already gives
            // 25769803776, so a value narrowed to 32 bits on its way would not match.
            case 3: store.setInt64(key, int64_t{i} << 33); break;
        }
    }
    store.commitFrame();
    reopen();
    ASSERT_EQ(store.keys().size(), static_cast<std::size_t>(kKeys));
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "savsetbooknewonoff[" + std::to_string(i) + "]";
        bool ok = false;
        switch (i % 4) {
            // No stored number is negative, so a default of -1 cannot pass for one. Key 5 was
            // written as 5.5 and key 6 as "v6", and each is read with the getter of its own type.
            case 0: ok = store.getInt(key, -1) == i; break;
            case 1: ok = store.getDouble(key, -1) == i + 0.5; break;
            case 2: ok = store.getString(key) == "v" + std::to_string(i); break;
            case 3: ok = store.getInt64(key, -1) == int64_t{i} << 33; break;
        }
        wrong += ok ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SettingsStorePersistence, DatabaseFilesAreForTheOwnerOnly) {
    // With no umask the system takes no permission bits away, so the 0600 found below is the
    // store's own doing and not a gift of the environment. The mask belongs to the whole process
    // and is put back at the end.
    mode_t old = ::umask(0);
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("a", 1);
    store.commitFrame();
    // The "-wal" file is SQLite's write-ahead log, which holds the same settings as the database.
    // It is looked at while the store is open because SQLite normally deletes it when the last
    // connection closes.
    for (const char* suffix : {"", "-wal"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dbPath() + suffix).c_str(), &st), 0) << suffix;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
    }
    store.close();
    // A file left readable by others from before is tightened.
    ::chmod(dbPath().c_str(), 0644);
    // The file exists with mode 0644 by now, so a mode applied only on creation would leave it
    // readable by others; open() has to change it.
    ASSERT_TRUE(store.open(dbPath()));
    struct stat st {};
    ASSERT_EQ(::stat(dbPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::umask(old);
}

// A store file that is a symbolic link is not followed: what it points to keeps its mode and
// its bytes, the link is moved aside like any unusable file, and the store starts in a file of
// its own, for the owner only.
TEST_F(SettingsStorePersistence, AStoreThatIsASymbolicLinkIsMovedAsideAndItsTargetLeftAlone) {
    // The target lives in a second folder, so the listing of the store's own folder further down
    // shows only what the store put there.
    engine::testkit::TemporaryDirectory elsewhere;
    const std::string target = elsewhere.file("someone-elses.txt");
    writeBytes(target, "not a store\n");
    ::chmod(target.c_str(), 0644);
    ASSERT_EQ(::symlink(target.c_str(), dbPath().c_str()), 0);
    engine::testkit::LogCapture log;
    store.open(dbPath());
    store.setInt("a", 1);
    store.commitFrame();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the link's target was changed";
    EXPECT_EQ(readBytes(target), "not a store\n");
    // lstat() describes the path itself and does not follow a link. A link still in place would
    // fail the regular-file check here, where stat() would have reported on its target.
    ASSERT_EQ(::lstat(dbPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.contains("moved aside"));
    // Several entries may carry the ".unusable-" mark, so the loop accepts a link among any of
    // them. lstat() is needed again, since stat() would see the target and never report a link.
    bool linkKept = false;
    for (const std::string& name : filesIn(fs::path(dbPath()).parent_path().string())) {
        struct stat aside {};
        const std::string path = (fs::path(dbPath()).parent_path() / name).string();
        if (name.find(".unusable-") != std::string::npos && ::lstat(path.c_str(), &aside) == 0) {
            linkKept = linkKept || S_ISLNK(aside.st_mode);
        }
    }
    EXPECT_TRUE(linkKept) << "the link was not kept aside";
    store.close();
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("a"), 1);
}

// A child process writes over several frames, commits one way or another, writes once more and
// is killed before the frame ends. What was committed is there; the frame in progress is lost.
struct CrashCase {
    // Becomes part of the test's name through the generator at the instantiation, and gtest allows
    // only letters, digits and underscores there.
    const char* name;
    // Runs inside the child, on the child's store, at each point where a frame is to be committed.
    std::function<void(SettingsStore&)> commit;
};

class SettingsStoreCrash : public SettingsStorePersistence,
                           public ::testing::WithParamInterface<CrashCase> {};

// Follows "committed" through three values: 1 in the first commit, 2 in the second, 3 never
// committed, so 2 must be read. "removedLater" is gone because its removal was in the second
// commit, while "committedText" is still there because its removal was not.
TEST_P(SettingsStoreCrash, AKilledProcessLosesOnlyTheFrameInProgress) {
    ASSERT_TRUE(inChild(
        [&] {
            SettingsStore& s = SettingsStore::getInstance();
            s.open(dbPath());
            s.setInt("committed", 1);
            s.setInt("removedLater", 1);
            s.setString("committedText", "kept");
            s.setFloat("committedFloat", 0.1f);
            GetParam().commit(s);
            s.setInt("committed", 2);
            s.removeKey("removedLater");
            GetParam().commit(s);
            s.setInt("committed", 3);
            s.setInt("uncommitted", 1);
            s.removeKey("committedText");
        },
        true));

    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("committed"), 2);
    EXPECT_FALSE(store.hasKey("removedLater"));
    EXPECT_EQ(store.getString("committedText"), "kept");
    // Read as text to show that the type was replayed too: a float 0.1 prints as "0.1", but the
    // same number taken for a double would print as 0.10000000149011612.
    EXPECT_EQ(store.getString("committedFloat"), "0.1");
    EXPECT_FALSE(store.hasKey("uncommitted"));
    // What was replayed is in the database for good.
    store.close();
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("committed"), 2);
    // The three are "committed", "committedText" and "committedFloat".
    EXPECT_EQ(store.keys().size(), 3u);
}

// "old" is put into the database by an ordinary close first, so the replayed clear has to reach
// rows from an earlier session and not only those of the log. "lost" is written after the commit
// and must not appear.
TEST_P(SettingsStoreCrash, AClearCommittedBeforeTheCrashStays) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("old", 1);
    store.close();
    ASSERT_TRUE(inChild(
        [&] {
            SettingsStore& s = SettingsStore::getInstance();
            s.open(dbPath());
            s.clear();
            s.setInt("new", 1);
            GetParam().commit(s);
            s.setInt("lost", 1);
        },
        true));
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.keys(), std::vector<std::string>{"new"});
}

// Runs each crash test twice, once with commitFrame() and once with flush(), holding both to the
// same promise about what outlives the process.
INSTANTIATE_TEST_SUITE_P(
    Commits, SettingsStoreCrash,
    ::testing::Values(CrashCase{"frameEnd", [](SettingsStore& s) { s.commitFrame(); }},
                      CrashCase{"flush", [](SettingsStore& s) { s.flush(); }}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return info.param.name; });

// Frames that change many values, with removals among them, for much longer than the log is
// kept: the values stay right and the log does not grow without end.
TEST_F(SettingsStorePersistence, ManyBusyFramesKeepValuesAndABoundedLog) {
    constexpr int kFrames = 60;
    constexpr int kKeys = 500;
    ASSERT_TRUE(inChild(
        [&] {
            SettingsStore& s = SettingsStore::getInstance();
            s.open(dbPath());
            // Every key is removed in one frame out of seven and set again in the next. The value
            // f * kKeys + i is different for each pair of frame and key, so a value left from an
            // older frame is recognised: key 5 holds 29005 after frame 58 and 29505 after frame
            // 59.
            for (int f = 0; f < kFrames; ++f) {
                for (int i = 0; i < kKeys; ++i) {
                    std::string key = "k" + std::to_string(i);
                    if ((i + f) % 7 == 0)
                        s.removeKey(key);
                    else
                        s.setInt(key, f * kKeys + i);
                }
                s.commitFrame();
            }
            // As the next frame would, before it runs.
            s.awaitFrameCommit();
        },
        false));
    // The log table is counted through SQLite itself, before the store opens, because an open
    // replays the log and could change the count.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM changes", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // One row kept for each frame would make 60; fewer than 30 means that older rows were folded
    // away while the child was still running.
    EXPECT_LT(sqlite3_column_int(st, 0), kFrames / 2);
    sqlite3_finalize(st);
    sqlite3_close(db);

    ASSERT_TRUE(store.open(dbPath()));
    const int f = kFrames - 1;
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "k" + std::to_string(i);
        bool removed = (i + f) % 7 == 0;
        // Both branches give 1 for a mistake. In the last frame f is 59 and 59 % 7 is 3, so the
        // keys with i % 7 == 4, such as k4 and k11, must be absent, and k5 must hold 29505.
        wrong += removed ? store.hasKey(key) : store.getInt(key, -1) != f * kKeys + i;
    }
    EXPECT_EQ(wrong, 0);
}

// What lies at the database's path when the store opens, and cannot be used.
struct UnusableCase {
    const char* name;
    // Called with the path before the open under test. It may use the shared store itself, as the
    // truncated case does, but has to leave it closed.
    std::function<void(const std::string& path)> make;
};

class SettingsStoreUnusable : public SettingsStorePersistence,
                              public ::testing::WithParamInterface<UnusableCase> {};

// Covers each kind of unusable content with the same expectations: the old content survives under
// a new name, one log line tells of it, and the store goes on with an empty database.
TEST_P(SettingsStoreUnusable, IsMovedAsideAndTheStoreOpensEmpty) {
    GetParam().make(dbPath());
    // A directory has no bytes to read, so for that case only its kind is compared afterwards.
    const bool wasDirectory = fs::is_directory(dbPath());
    const std::string before = wasDirectory ? std::string() : readBytes(dbPath());

    engine::testkit::LogCapture log;
    // The two results differ on purpose: open() returns false because what lay at the path was not
    // loaded, while isOpen() is true because a new database has taken its place.
    EXPECT_FALSE(store.open(dbPath()));
    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(store.keys().empty());

    // The old file is kept, byte for byte, beside the new database.
    std::vector<std::string> names = filesIn(dir.path());
    // The search wants the database itself, so names with SQLite's side-file endings are passed
    // over; these may have been moved aside too and would not match the bytes in "before".
    auto aside = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.rfind("settings.db.unusable-", 0) == 0 && n.find("-wal") == std::string::npos &&
               n.find("-shm") == std::string::npos;
    });
    ASSERT_NE(aside, names.end());
    if (wasDirectory)
        EXPECT_TRUE(fs::is_directory(dir.file(*aside)));
    else
        EXPECT_TRUE(readBytes(dir.file(*aside)) == before) << "the file kept aside was changed";
    EXPECT_EQ(log.linesWith(*aside).size(), 1u);

    // The new database works.
    store.setInt("fresh", 5);
    store.commitFrame();
    // Also checks that the replacement is an ordinary database by now, since reopen() requires
    // open() to return true.
    reopen();
    EXPECT_EQ(store.getInt("fresh"), 5);
}

namespace {

// Runs one or more SQL statements on the database at the path, which SQLite creates if it is
// absent. It therefore serves both to build a foreign database and to alter one the store has
// written.
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store database of many pages whose second half is lost.
void makeTruncated(const std::string& path) {
    {
        // This is the same instance the test uses afterwards, so it has to be closed before the
        // file is cut. The 3000 texts alone take 120000 bytes, which spreads the tables over many
        // pages.
        SettingsStore& s = SettingsStore::getInstance();
        ASSERT_TRUE(s.open(path));
        for (int i = 0; i < 3000; ++i) s.setString("key" + std::to_string(i), std::string(40, 'x'));
        s.close();
    }
    // Checkpoint the log into the file so that the cut hits the tables.
    makeDatabase(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The first half keeps SQLite's header, so the file still looks like a database and the damage
    // shows only when the missing pages are needed.
    writeBytes(path, bytes.substr(0, bytes.size() / 2));
}

}  // namespace

// A run that ended without closing left a logged commit that was damaged on disk since.
void makeMalformedLog(const std::string& path) {
    // The child waits for its commit and then ends without close(), which would have folded the
    // log into the table. That leaves a row in "changes" for the statement below to damage.
    ASSERT_TRUE(inChild(
        [&] {
            SettingsStore& s = SettingsStore::getInstance();
            s.open(path);
            s.setString("a", "some text");
            s.commitFrame();
            s.awaitFrameCommit();
        },
        false));
    // Cuts the last three bytes off each batch, so the row is valid to SQLite but its content ends
    // too early for the store. The checkpoint moves the change into the main file, the one whose
    // bytes the test compares.
    makeDatabase(path,
                 "UPDATE changes SET batch = substr(batch, 1, length(batch) - 3); "
                 "PRAGMA wal_checkpoint(TRUNCATE);");
}

// The cases fail at different depths: bytes that are no database, a database with pages missing, a
// sound one with a damaged log entry, a sound one whose "settings" table has other columns, and a
// path that is not a file at all.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreUnusable,
    ::testing::Values(
        UnusableCase{"garbage",
                     [](const std::string& p) { writeBytes(p, std::string(5000, '\x5a')); }},
        UnusableCase{"truncated", [](const std::string& p) { makeTruncated(p); }},
        UnusableCase{"malformedLog", [](const std::string& p) { makeMalformedLog(p); }},
        UnusableCase{"foreignSchema",
                     [](const std::string& p) {
                         makeDatabase(p, "CREATE TABLE settings (a, b); INSERT INTO settings "
                                         "VALUES (1, 2);");
                     }},
        UnusableCase{"directoryInItsPlace",
                     [](const std::string& p) { fs::create_directory(p); }}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

// Unlike an unusable file, a missing folder leaves nowhere to put a new database, so isOpen() is
// false too. Values must still be readable after commitFrame(), and the empty listing at the end
// shows that the store did not create the folders itself.
TEST_F(SettingsStorePersistence, AMissingFolderKeepsValuesInMemory) {
    engine::testkit::LogCapture log;
    EXPECT_FALSE(store.open(dir.file("no/such/folder/settings.db")));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(log.linesWith("settings store").size(), 1u);
    store.setInt("a", 1);
    store.commitFrame();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
}
