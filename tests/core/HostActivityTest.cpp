/*
 * Checks that each HostActivity function calls the Java method of its name and converts the
 * arguments and the result. A RecordingActivity registered under kClassName answers the calls and
 * keeps them for inspection. The other tests cover a method that is absent and one that returns
 * null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HostActivity.h"
#include "testing/RecordingActivity.h"

namespace {

TEST(HostActivityTest, CallsReachTheActivityByNameAndDescriptor) {
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    // The reply is computed from the argument, so 3 * 1100 = 3300 in the result shows that the int
    // arrived.
    activity.answerWith("getPriceList", "(I)Ljava/lang/String;", [](const host::JavaArgs& args) {
        return host::JavaValue("₩" + std::to_string(args[0].asInt() * 1100));
    });
    // The descriptor is part of the lookup: ()Z takes nothing and returns a boolean, ()V returns
    // nothing.
    activity.answer("isVideoAvailable", "()Z", true);
    activity.answer("admobCreate", "()Z", true);
    activity.answer("setClipboardText", "(Ljava/lang/String;)V");
    activity.answer("showAdmob", "()V");
    activity.answer("showVideoAds", "()V");

    EXPECT_EQ(HostActivity::getPriceList(3), "₩3300");
    EXPECT_TRUE(HostActivity::isVideoAvailable());
    EXPECT_TRUE(HostActivity::admobCreate());
    HostActivity::setClipboardText("ABC-123");
    HostActivity::showAdmob();
    HostActivity::showVideoAds();
    EXPECT_EQ(activity.count("getPriceList"), 1u);
    EXPECT_EQ(activity.callsOf("setClipboardText").at(0).args.at(0).asString(), "ABC-123");
    EXPECT_EQ(activity.count("showAdmob"), 1u);
    EXPECT_EQ(activity.count("showVideoAds"), 1u);
}

// No answer is registered, so text reads empty, booleans read false and the void calls do nothing.
TEST(HostActivityTest, MissingMethodsAnswerTheirTypesDefault) {
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    EXPECT_EQ(HostActivity::getPriceList(0), "");
    EXPECT_FALSE(HostActivity::isVideoAvailable());
    EXPECT_FALSE(HostActivity::admobCreate());
    HostActivity::setClipboardText("x");
    HostActivity::showAdmob();
    HostActivity::showVideoAds();
    EXPECT_TRUE(activity.calls().empty());
}

TEST(HostActivityTest, ANullPriceReadsAsEmptyText) {
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    // The empty pointer is a Java null. Unlike the case above, the method exists and its result
    // has to be handled.
    activity.answer("getPriceList", "(I)Ljava/lang/String;", host::JavaValue(std::shared_ptr<host::JavaObject>()));
    EXPECT_EQ(HostActivity::getPriceList(5), "");
}

}  // namespace
