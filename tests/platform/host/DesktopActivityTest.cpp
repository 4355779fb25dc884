#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "host/DesktopActivity.h"
#include "engine/base/MainThreadQueue.h"
#include "host/JavaBridge.h"
#include "host/NativeCallbacks.h"

using host::DesktopActivity;
using host::JavaBridge;

namespace {

constexpr const char* kActivity = "org/example/app/Activity";

struct DesktopTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        engine::Log::setQuiet(true);
        JavaBridge::getInstance().clear();
        dir = std::filesystem::temp_directory_path() /
              ("thornveil-desktop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        JavaBridge::getInstance().clear();
        std::filesystem::remove_all(dir);
        engine::Log::setQuiet(false);
    }
};

TEST_F(DesktopTest, TheDeviceIdIsMadeOnceAndKeptAcrossRuns) {
    std::string first;
    {
        DesktopActivity a(kActivity, (dir / "w").string());
        a.answerDeviceId("getDeviceID");
        a.install();
        first = JavaBridge::getInstance().callStaticString(kActivity, "getDeviceID", "()Ljava/lang/String;");
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first, a.deviceId());
    }
    DesktopActivity again(kActivity, (dir / "w").string());
    EXPECT_EQ(again.deviceId(), first);
    DesktopActivity elsewhere(kActivity, (dir / "other").string());
    EXPECT_NE(elsewhere.deviceId(), first);
}

// A file that holds no id may hold another account's in a form not read: it stays as it is, and
// the id made instead lasts the activity's run only.
TEST_F(DesktopTest, AnUnreadableDeviceIdFileIsLeftAsItIs) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / DesktopActivity::kDeviceIdFile) << "not an id\n";
    DesktopActivity a(kActivity, dir.string());
    std::string id = a.deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(a.deviceId(), id) << "the same id all the run";
    std::ifstream in(dir / DesktopActivity::kDeviceIdFile);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "not an id");
    EXPECT_NE(DesktopActivity(kActivity, dir.string()).deviceId(), id);
}

// A device without a store lacks the store's methods: the caller sees them missing (and can
// take its no-such-method road), and a call is skipped with the empty answer.
TEST_F(DesktopTest, AnUnboundMethodIsMissingAsOnADeviceWithoutIt) {
    DesktopActivity a(kActivity, dir.string());
    a.answerText("getVersionInfo", "1.0");
    a.install();
    auto& bridge = JavaBridge::getInstance();
    EXPECT_TRUE(bridge.hasStatic(kActivity, "getVersionInfo", "()Ljava/lang/String;"));
    EXPECT_FALSE(bridge.hasStatic(kActivity, "promIAPWithGivingDiaAway", "()V"));
    EXPECT_FALSE(bridge.hasStatic(kActivity, "getPriceList", "(I)Ljava/lang/String;"));
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", 2), "");
    EXPECT_FALSE(bridge.callStaticBool(kActivity, "isVideoAvailable", "()Z"));
    a.uninstall();
    EXPECT_FALSE(bridge.hasStatic(kActivity, "getVersionInfo", "()Ljava/lang/String;"));
}

TEST_F(DesktopTest, BoundBehavioursAnswerAsBound) {
    DesktopActivity a(kActivity, dir.string());
    a.install();
    a.acceptClipboardText("setClipboardText");
    a.answerText("getVersionInfo", "1.0-desktop");
    a.answerBool("admobCreate", true);
    a.answerSelf("Get_Activity");
    a.answerInstanceText("Encode_data", [](const std::string& s) { return s; });
    auto& bridge = JavaBridge::getInstance();
    bridge.callStaticVoid(kActivity, "setClipboardText", "(Ljava/lang/String;)V", "coupon-42");
    EXPECT_EQ(a.clipboardText(), "coupon-42");
    EXPECT_EQ(bridge.callStaticString(kActivity, "getVersionInfo", "()Ljava/lang/String;"), "1.0-desktop");
    EXPECT_TRUE(bridge.callStaticBool(kActivity, "admobCreate", "()Z"));
    auto self = bridge.callStaticObject(kActivity, "Get_Activity", "()Ljava/lang/Object;");
    ASSERT_EQ(self, a.instance());
    EXPECT_EQ(bridge.callStringMethod(self, "Encode_data", "(Ljava/lang/String;)Ljava/lang/String;", "Mira"), "Mira");
}

TEST_F(DesktopTest, AStoreCallIsAnsweredByAFailureThroughTheNativeOnTheNextFrame) {
    engine::MainThreadQueue::instance().drain();
    std::vector<int> codes;
    host::NativeCallbacks::getInstance().define(kActivity, "givediaFunction", [&](int code) { codes.push_back(code); });
    DesktopActivity a(kActivity, dir.string());
    a.answerByCallingNative("purchaseItem", "(ILjava/lang/String;)Ljava/lang/String;", "givediaFunction", "(I)V",
                            {host::JavaValue(99)});
    a.install();
    EXPECT_EQ(JavaBridge::getInstance().callStaticString(kActivity, "purchaseItem",
                                                         "(ILjava/lang/String;)Ljava/lang/String;", 3, "payload"),
              "");
    EXPECT_TRUE(codes.empty());
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(codes, (std::vector<int>{99}));
    host::NativeCallbacks::getInstance().clear();
}

}  // namespace
