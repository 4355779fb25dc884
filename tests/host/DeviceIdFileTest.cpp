// A seeded run's device: the same seed makes the same device, a kept id stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "DeviceIdFile.h"
#include "host/DesktopActivity.h"
#include "testing/LogCapture.h"
#include "testing/TemporaryDirectory.h"

namespace {

std::string idOf(const std::string& folder) {
    host::DesktopActivity activity("org/example/Activity", folder);
    return activity.deviceId();
}

TEST(DeviceIdFile, TheSameSeedMakesTheSameDeviceAndAnotherSeedAnother) {
    engine::testkit::TemporaryDirectory a, b, c;
    seedDeviceIdFile(a.path() + "/data", 7);
    seedDeviceIdFile(b.path() + "/data", 7);
    seedDeviceIdFile(c.path() + "/data", 8);
    const std::string first = idOf(a.path() + "/data");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(idOf(b.path() + "/data"), first);
    EXPECT_NE(idOf(c.path() + "/data"), first);
}

TEST(DeviceIdFile, AFolderThatHasAnIdKeepsIt) {
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file(host::DesktopActivity::kDeviceIdFile)) << "0123456789abcdef0123456789abcdef\n";
    seedDeviceIdFile(folder.path(), 7);
    EXPECT_EQ(idOf(folder.path()), "0123456789abcdef0123456789abcdef");
}

// What a device-id file may be: the activity reads it as a configuration is read, so that a
// link to a device or a pipe neither exhausts memory nor holds the host up; a file it refuses
// is replaced by a new id, said in a log line, and the next run keeps that id.
struct KeptFileCase {
    const char* name;
    std::function<void(const std::string& file)> make;
    const char* logged;  // null: the file's id is kept, with nothing logged
};

TEST(DeviceIdFile, OnlyARegularFileOfAFewBytesIsRead) {
    const std::string goodId = "0123456789abcdef0123456789abcdef";
    const KeptFileCase cases[] = {
        {"a good file", [&](const std::string& file) { std::ofstream(file) << goodId << "\n"; }, nullptr},
        {"a pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file, making a new id"},
        {"a link to /dev/zero", [](const std::string& file) { ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0); },
         "is not a regular file, making a new id"},
        {"an oversize file",
         [&](const std::string& file) { std::ofstream(file) << goodId << std::string(1 << 20, ' ') << "\n"; },
         "is longer than 64 bytes, making a new id"},
    };
    for (const KeptFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::TemporaryDirectory folder;
        const std::string file = folder.file(host::DesktopActivity::kDeviceIdFile);
        c.make(file);
        engine::testkit::LogCapture log;
        // A read that blocks fails the case; a writer that comes and goes then lets it end.
        auto read = std::async(std::launch::async, [&] { return idOf(folder.path()); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
            read.wait();
            ADD_FAILURE() << "the read blocks";
            continue;
        }
        const std::string id = read.get();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        if (c.logged == nullptr) {
            EXPECT_EQ(id, goodId);
            EXPECT_TRUE(log.linesWith("device id file").empty());
        } else {
            EXPECT_NE(id, goodId);
            ASSERT_EQ(log.linesWith(c.logged).size(), 1u);
            EXPECT_NE(log.linesWith(c.logged)[0].find(file), std::string::npos);
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << "the refused file is replaced by the new id's";
        }
        EXPECT_EQ(idOf(folder.path()), id) << "the next run keeps the id";
    }
}

// A seeded run over a folder whose id file is refused seeds it as a folder without an id.
TEST(DeviceIdFile, ASeededRunReplacesAFileThatIsNoId) {
    engine::testkit::TemporaryDirectory seeded, piped;
    seedDeviceIdFile(seeded.path(), 7);
    ASSERT_EQ(::mkfifo(piped.file(host::DesktopActivity::kDeviceIdFile).c_str(), 0600), 0);
    engine::testkit::LogCapture log;
    seedDeviceIdFile(piped.path(), 7);
    EXPECT_EQ(log.linesWith("is not a regular file").size(), 1u);
    EXPECT_EQ(idOf(piped.path()), idOf(seeded.path()));
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The device id opens the account: the file and the folder it makes are for their owner only,
// whatever the umask, and a file made readable by others before is narrowed when it is read.
TEST(DeviceIdFile, TheIdAndItsFolderAreForTheOwnerOnly) {
    const mode_t before = ::umask(0);
    engine::testkit::TemporaryDirectory seeded, fresh, old;
    seedDeviceIdFile(seeded.path() + "/data", 7);
    EXPECT_EQ(modeOf(seeded.path() + "/data"), 0700u);
    EXPECT_EQ(modeOf(seeded.path() + "/data/" + host::DesktopActivity::kDeviceIdFile), 0600u);
    EXPECT_EQ(idOf(fresh.path() + "/data").size(), 32u);
    EXPECT_EQ(modeOf(fresh.path() + "/data/" + host::DesktopActivity::kDeviceIdFile), 0600u);

    const std::string kept = old.file(host::DesktopActivity::kDeviceIdFile);
    std::ofstream(kept) << "0123456789abcdef0123456789abcdef\n";
    ::chmod(kept.c_str(), 0644);
    EXPECT_EQ(idOf(old.path()), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(modeOf(kept), 0600u);
    ::umask(before);
}

}  // namespace
