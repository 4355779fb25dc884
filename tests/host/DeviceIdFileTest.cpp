// A seeded run's device: the same seed makes the same device, a kept id stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "DeviceIdFile.h"
#include "host/DesktopActivity.h"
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
