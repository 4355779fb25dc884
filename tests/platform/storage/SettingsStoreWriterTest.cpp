#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/app/Application.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

using engine::MainThreadQueue;
using engine::SettingsStore;
using engine::testkit::Harness;
using storage_test::HeldWriteLock;
using storage_test::inChild;
using storage_test::loggedFrames;
using namespace std::chrono_literals;

namespace {

class SettingsStoreWriter : public ::testing::Test {
protected:
    std::string dbPath() const { return dir.file("settings.db"); }
    // As a new process would: nothing kept in memory, every read from the file.
    void reopen() {
        store.reset();
        ASSERT_TRUE(store.open(dbPath()));
    }
    // Runs the function as game code of the next frame.
    void inNextFrame(Harness& harness, std::function<void()> code) {
        MainThreadQueue::instance().post(std::move(code));
        harness.step();
    }

    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
};

// How the frame after two committed frames ends: killed inside it, before or after it wrote, with
// frames run by the director or the store's own commits called as the director would.
struct KillCase {
    const char* name;
    bool throughDirector;
    bool writesBeforeTheKill;
};

class SettingsStoreWriterKill : public SettingsStoreWriter, public ::testing::WithParamInterface<KillCase> {};

}  // namespace

// The second frame's commit is held up by another program's lock for a while; the process is
// killed inside the third frame. Both finished frames are in the database, the third is not.
TEST_P(SettingsStoreWriterKill, EveryFinishedFrameSurvivesAKillInTheNext) {
    const KillCase& c = GetParam();
    ASSERT_TRUE(inChild(
        [&] {
            SettingsStore& s = SettingsStore::getInstance();
            s.open(dbPath());
            auto first = [&] {
                s.setInt("first", 1);
                s.setString("removed", "soon");
            };
            auto second = [&] {
                s.setInt("first", 2);
                s.removeKey("removed");
                s.setString("second", "kept");
            };
            auto third = [&] {
                if (c.writesBeforeTheKill) {
                    s.setInt("first", 3);
                    s.setInt("third", 1);
                }
                storage_test::signalParentAndWait();
            };
            if (c.throughDirector) {
                Harness harness;
                inNextFrame(harness, first);
                harness.step();
                HeldWriteLock lock(dbPath(), 200ms);
                inNextFrame(harness, second);
                inNextFrame(harness, third);
            } else {
                first();
                s.commitFrame();
                s.awaitFrameCommit();
                HeldWriteLock lock(dbPath(), 200ms);
                second();
                s.commitFrame();
                third();
            }
        },
        true));

    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("first"), 2);
    EXPECT_FALSE(store.hasKey("removed"));
    EXPECT_EQ(store.getString("second"), "kept");
    EXPECT_FALSE(store.hasKey("third"));
    EXPECT_EQ(store.keys().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Frames, SettingsStoreWriterKill,
                         ::testing::Values(KillCase{"directorFrameThatWrote", true, true},
                                           KillCase{"directorFrameThatDidNotWriteYet", true, false},
                                           KillCase{"storeWriteAfterTheCommit", false, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

// Frames commit in the order they ran, a flush in the middle of a frame after the frame before's
// commit, each as one change blob: a = 1 (Int, zigzag 2), a = 2, a removed, b = "x" (Text), c = true
// (Bool).
TEST_F(SettingsStoreWriter, CommitsReachTheLogInTheOrderOfTheFrames) {
    ASSERT_TRUE(store.open(dbPath()));
    Harness harness;
    // Made after the harness, whose own capture it stands in front of.
    engine::testkit::LogCapture log;
    inNextFrame(harness, [&] { store.setInt("a", 1); });
    inNextFrame(harness, [&] { store.setInt("a", 2); });
    inNextFrame(harness, [&] { store.removeKey("a"); });
    inNextFrame(harness, [&] {
        store.setString("b", "x");
        store.flush();
        store.setBool("c", true);
    });
    harness.step();
    const std::vector<std::string> expected = {
        std::string("\x01" "\x01\x01" "a" "\x02", 5), std::string("\x01" "\x01\x01" "a" "\x04", 5),
        std::string("\x01" "\x00\x01" "a", 4), std::string("\x01" "\x05\x01" "b" "\x01" "x", 6),
        std::string("\x01" "\x02\x01" "c" "\x02", 5)};
    EXPECT_EQ(loggedFrames(dbPath()), expected);
    EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
}

// A frame whose commit cannot be written: the frame after learns it at its start (one log line)
// and writes on; every value stays pending, and the first commit after the lock is gone stores
// them all, whichever it is.
struct RetryCase {
    const char* name;
    std::function<void(SettingsStore&)> commit;  // in the frame after the failure
};

class SettingsStoreWriterRetry : public SettingsStoreWriter, public ::testing::WithParamInterface<RetryCase> {};

// Goes to the background and back as the device tells it.
class BackgroundingApp final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_P(SettingsStoreWriterRetry, AFailedFrameCommitIsLoggedOnceAndWrittenLater) {
    ASSERT_TRUE(store.open(dbPath()));
    BackgroundingApp app;
    ASSERT_TRUE(app.launch());
    Harness harness;
    engine::testkit::LogCapture log;
    inNextFrame(harness, [&] { store.setInt("a", 1); });
    harness.step();
    HeldWriteLock lock(dbPath());
    ASSERT_TRUE(lock.held());
    inNextFrame(harness, [&] {
        store.setInt("a", 2);
        store.setString("b", "new");
    });
    EXPECT_EQ(log.linesWith("failed"), std::vector<std::string>{}) << "learned before the next frame";
    inNextFrame(harness, [&] {
        EXPECT_EQ(log.linesWith("failed").size(), 1u);
        EXPECT_EQ(store.getInt("a"), 2);
        store.setInt("c", 3);
        EXPECT_EQ(store.pendingWrites(), 3u);
        EXPECT_EQ(loggedFrames(dbPath()).size(), 1u);
        lock.release();
        GetParam().commit(store);
    });
    harness.step();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(log.linesWith("failed").size(), 1u);
    EXPECT_TRUE(log.contains("work again"));
    reopen();
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getString("b"), "new");
    EXPECT_EQ(store.getInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Commits, SettingsStoreWriterRetry,
    ::testing::Values(RetryCase{"frameEnd", [](SettingsStore&) {}},
                      RetryCase{"flush", [](SettingsStore& s) { s.flush(); }},
                      RetryCase{"close", [](SettingsStore& s) { s.close(); }},
                      RetryCase{"background", [](SettingsStore&) { engine::Application::getInstance()->enterBackground(); }}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

// While the writer waits for another program's lock, the frame thread reads what was written
// without waiting for it.
TEST_F(SettingsStoreWriter, ReadsDoNotWaitForTheWriter) {
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("a", 1);
    store.setString("b", "text");
    HeldWriteLock lock(dbPath(), 600ms);
    store.commitFrame();
    const auto start = std::chrono::steady_clock::now();
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
        wrong += store.getInt("a") != 1;
        wrong += store.getString("b") != "text";
        wrong += !store.hasKey("a");
        wrong += store.keys().size() != 2;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(took, 300ms);
    store.awaitFrameCommit();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "the writer was not held up";
    EXPECT_EQ(loggedFrames(dbPath()).size(), 1u);
}

// A flush in the middle of a frame while another program holds the file: the frame goes on (its
// reads, the flush itself and the frame's end do not wait for the lock); the flush's commit is
// written once the lock is gone, before the next frame's game code, and nothing fails. The next
// frame's writes reach the file after it, each as one change blob (a = 1 is Int with zigzag 2,
// b = 2 zigzag 4).
TEST_F(SettingsStoreWriter, AFlushDoesNotHoldTheFrameForTheFile) {
    ASSERT_TRUE(store.open(dbPath()));
    engine::testkit::LogCapture log;
    store.setInt("a", 1);
    HeldWriteLock lock(dbPath(), 600ms);
    ASSERT_TRUE(lock.held());
    const auto start = std::chrono::steady_clock::now();
    store.flush();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms);
    store.commitFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms) << "the frame's end waited for the flush";
    store.awaitFrameCommit();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "the writer was not held up";
    EXPECT_EQ(loggedFrames(dbPath()), std::vector<std::string>{std::string("\x01" "\x01\x01" "a" "\x02", 5)});
    EXPECT_EQ(store.pendingWrites(), 0u);
    store.setInt("b", 2);
    store.commitFrame();
    store.awaitFrameCommit();
    EXPECT_EQ(loggedFrames(dbPath()), (std::vector<std::string>{std::string("\x01" "\x01\x01" "a" "\x02", 5),
                                                                std::string("\x01" "\x01\x01" "b" "\x04", 5)}));
    EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
    reopen();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getInt("b"), 2);
}

// With flushes made at the frame's end, a write after a flush in the same frame does not wait for
// the writer, though another program holds the file: the flush and the frame's later write reach
// the file together as the frame's one change blob (a = 1 and b = 2, zigzag 2 and 4) once the lock
// is gone. Without the setting, the write after the flush waited for the flush's commit.
TEST_F(SettingsStoreWriter, AFlushMadeAtTheFrameEndLetsTheFrameWriteOn) {
    ASSERT_TRUE(store.open(dbPath()));
    engine::testkit::LogCapture log;
    store.setFlushAtFrameEnd(true);
    store.setInt("a", 1);
    HeldWriteLock lock(dbPath(), 600ms);
    ASSERT_TRUE(lock.held());
    const auto start = std::chrono::steady_clock::now();
    store.flush();
    store.setInt("b", 2);
    EXPECT_EQ(store.getInt("b"), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms) << "the write after the flush waited";
    store.commitFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms);
    store.awaitFrameCommit();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "the writer was not held up";
    EXPECT_EQ(loggedFrames(dbPath()),
              std::vector<std::string>{std::string("\x01" "\x01\x01" "a" "\x02" "\x01\x01" "b" "\x04", 9)});
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(log.linesWith("settings store"), std::vector<std::string>{});
    reopen();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getInt("b"), 2);
    // reset() gave the default back: a flush is handed over at once again.
    store.setInt("c", 3);
    store.flush();
    EXPECT_EQ(store.pendingWrites(), 0u);
}

// Going to the background leaves what was written in the file by the time the call returns: the
// host may kill the app right after it, with no frame to finish the commit.
// So it does where flushes wait for the frame's end, a flush asked in the frame before included.
TEST_F(SettingsStoreWriter, GoingToTheBackgroundLeavesTheWritesInTheFile) {
    for (const bool flushAtFrameEnd : {false, true}) {
        SCOPED_TRACE(flushAtFrameEnd ? "flushes at the frame's end" : "flushes at once");
        ASSERT_TRUE(store.open(dbPath()));
        store.setFlushAtFrameEnd(flushAtFrameEnd);
        BackgroundingApp app;
        ASSERT_TRUE(app.launch());
        store.setInt("a", 1);
        store.flush();
        store.setString("b", "x");
        app.enterBackground();
        const std::vector<std::string> once = {std::string("\x01" "\x01\x01" "a" "\x02", 5),
                                               std::string("\x01" "\x05\x01" "b" "\x01" "x", 6)};
        const std::vector<std::string> atEnd = {
            std::string("\x01" "\x01\x01" "a" "\x02" "\x05\x01" "b" "\x01" "x", 10)};
        EXPECT_EQ(loggedFrames(dbPath()), flushAtFrameEnd ? atEnd : once);
        app.enterForeground();
        store.reset();
        std::remove(dbPath().c_str());
    }
}

// The host's frame loop: a flush inside a frame is committed at the frame's end and sent to the
// disk when the commit is taken in; waiting for the disk between frames then returns, as it does
// with no flush asked, before the store is open and after it is closed.
TEST_F(SettingsStoreWriter, WaitingForTheDiskBetweenFramesReturnsWithTheFlushDone) {
    EXPECT_FALSE(store.diskFlushUnderWay());
    store.awaitDiskFlush();
    ASSERT_TRUE(store.open(dbPath()));
    store.setFlushAtFrameEnd(true);
    store.awaitDiskFlush();
    for (int frame = 1; frame <= 3; ++frame) {
        store.setInt("a", frame);
        if (frame != 2) store.flush();
        store.commitFrame();
        store.awaitFrameCommit();
        store.awaitDiskFlush();
        EXPECT_FALSE(store.diskFlushUnderWay());
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    EXPECT_EQ(loggedFrames(dbPath()).size(), 3u);
    store.close();
    store.awaitDiskFlush();
    reopen();
    EXPECT_EQ(store.getInt("a"), 3);
}
