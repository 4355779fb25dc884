// A seeded run's device: the same seed makes the same device, a kept id stays.
#include <gtest/gtest.h>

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

}  // namespace
