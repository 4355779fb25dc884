// A seeded run's device: the same seed makes the same device, a kept id stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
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

// An id is read in either case: written in capitals it is the same device, and the file stays
// as it was written.
TEST(DeviceIdFile, AFolderThatHasAnIdKeepsIt) {
    const struct {
        const char* written;
        const char* id;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef\n", "0123456789abcdef0123456789abcdef"},
        {"5EED0A115EED0A115EED0A115EED0A11\n", "5eed0a115eed0a115eed0a115eed0a11"},
        {"5eed0A115EED0a115eed0a115EED0A11\r\n", "5eed0a115eed0a115eed0a115eed0a11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        engine::testkit::TemporaryDirectory folder;
        const std::string file = folder.file(host::DesktopActivity::kDeviceIdFile);
        std::ofstream(file) << c.written;
        seedDeviceIdFile(folder.path(), 7);
        EXPECT_EQ(idOf(folder.path()), c.id);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written);
    }
}

// What a device-id file may be: the activity reads it as a configuration is read, so that a
// link to a device or a pipe neither exhausts memory nor holds the host up. A file it refuses
// may hold another account's id in a form it does not read: it is left as it is, said in a log
// line, and the id made instead lasts the run only.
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
         "is not a regular file; it is left as it is"},
        {"a link to /dev/zero", [](const std::string& file) { ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0); },
         "is not a regular file; it is left as it is"},
        {"an oversize file",
         [&](const std::string& file) { std::ofstream(file) << goodId << std::string(1 << 20, ' ') << "\n"; },
         "is longer than 64 bytes; it is left as it is"},
        {"a short id", [](const std::string& file) { std::ofstream(file) << "xyz\n"; },
         "holds no device id (32 hexadecimal digits); it is left as it is"},
        {"an id with a letter past f",
         [](const std::string& file) { std::ofstream(file) << "0123456789abcdeg0123456789abcdef\n"; },
         "holds no device id (32 hexadecimal digits); it is left as it is"},
    };
    for (const KeptFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testkit::TemporaryDirectory folder;
        const std::string file = folder.file(host::DesktopActivity::kDeviceIdFile);
        c.make(file);
        struct stat made {};
        ASSERT_EQ(::lstat(file.c_str(), &made), 0);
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
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, made.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_size, made.st_size);
        if (c.logged == nullptr) {
            EXPECT_EQ(id, goodId);
            EXPECT_TRUE(log.linesWith("device id file").empty());
            EXPECT_EQ(idOf(folder.path()), id) << "the next run keeps the id";
        } else {
            EXPECT_NE(id, goodId);
            ASSERT_EQ(log.linesWith(c.logged).size(), 1u);
            EXPECT_NE(log.linesWith(c.logged)[0].find(file), std::string::npos);
            EXPECT_NE(idOf(folder.path()), id) << "the run's id was kept somewhere";
        }
    }
}

// A seeded run over a folder whose id file is refused writes no id over it.
TEST(DeviceIdFile, ASeededRunLeavesAFileThatIsNoIdAsItIs) {
    engine::testkit::TemporaryDirectory folder;
    const std::string file = folder.file(host::DesktopActivity::kDeviceIdFile);
    std::ofstream(file) << "xyz\n";
    seedDeviceIdFile(folder.path(), 7);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "xyz\n");
}

// The id is written once: a file that is there when it is placed, made meanwhile, stays.
TEST(DeviceIdFile, AnIdIsNeverWrittenOverAFileThatIsThere) {
    engine::testkit::TemporaryDirectory folder;
    const std::string file = folder.file(host::DesktopActivity::kDeviceIdFile);
    std::ofstream(file) << "0123456789abcdef0123456789abcdef\n";
    EXPECT_FALSE(host::DesktopActivity::keepDeviceId(folder.path(), "fedcba9876543210fedcba9876543210"));
    EXPECT_EQ(host::DesktopActivity::keptDeviceId(folder.path()), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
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

// A writable directory that names a regular file is no folder of the host's: the file's mode
// stays as it was.
TEST(DeviceIdFile, AFileNamedAsTheFolderKeepsItsMode) {
    engine::testkit::TemporaryDirectory folder;
    const std::string file = folder.file("not-a-folder");
    std::ofstream(file) << "notes\n";
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_FALSE(host::DesktopActivity::keepDeviceId(file, "0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(modeOf(file), 0644u);
}

}  // namespace
