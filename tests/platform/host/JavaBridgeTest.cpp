#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/JavaBridge.h"
#include "host/JavaSignature.h"
#include "testing/RecordingActivity.h"

using host::JavaArgs;
using host::JavaBridge;
using host::JavaSignature;
using host::JavaValue;

namespace {

constexpr const char* kActivity = "org/example/app/Activity";

struct SignatureCase {
    const char* descriptor;
    bool valid;
    const char* arguments;
    char result;
};

void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.descriptor; }

class Descriptors : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(Descriptors, ParseIntoArgumentAndResultLetters) {
    auto sig = JavaSignature::parse(GetParam().descriptor);
    ASSERT_EQ(sig.has_value(), GetParam().valid);
    if (!sig) return;
    EXPECT_EQ(std::string(sig->arguments().begin(), sig->arguments().end()), GetParam().arguments);
    EXPECT_EQ(sig->result(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Host, Descriptors,
    ::testing::Values(SignatureCase{"()V", true, "", 'V'}, SignatureCase{"(I)Ljava/lang/String;", true, "I", 'S'},
                      SignatureCase{"(Ljava/lang/String;Ljava/lang/String;)V", true, "SS", 'V'},
                      SignatureCase{"()Ljava/lang/Object;", true, "", 'L'}, SignatureCase{"(IZJFD)Z", true, "IZJFD", 'Z'},
                      SignatureCase{"", false, "", 0}, SignatureCase{"()", false, "", 0},
                      SignatureCase{"(V)V", false, "", 0}, SignatureCase{"(Ljava/lang/String)V", false, "", 0},
                      SignatureCase{"([I)V", false, "", 0}, SignatureCase{"()VV", false, "", 0},
                      SignatureCase{"I)V", false, "", 0}, SignatureCase{"(L;)V", false, "", 0}));

struct BridgeTest : ::testing::Test {
    std::vector<std::string> logLines;
    void SetUp() override {
        JavaBridge::getInstance().clear();
        engine::Log::setSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::setSink({});
        JavaBridge::getInstance().clear();
    }
    int linesMentioning(const std::string& what) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(what) != std::string::npos;
        return n;
    }
};

TEST_F(BridgeTest, AMissingStaticMethodIsSkippedAnswersTheDefaultAndIsLoggedOnce) {
    auto& bridge = JavaBridge::getInstance();
    EXPECT_FALSE(bridge.hasStatic(kActivity, "getPriceList", "(I)Ljava/lang/String;"));
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", 3), "");
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", 4), "");
    EXPECT_FALSE(bridge.callStaticBool(kActivity, "isVideoAvailable", "()Z"));
    EXPECT_EQ(bridge.callStaticInt(kActivity, "count", "()I"), 0);
    EXPECT_EQ(bridge.callStaticObject(kActivity, "Get_Activity", "()Ljava/lang/Object;"), nullptr);
    bridge.callStaticVoid(kActivity, "showVideoAds", "()V");
    EXPECT_EQ(linesMentioning("getPriceList"), 1);
    EXPECT_EQ(linesMentioning("isVideoAvailable"), 1);
    EXPECT_EQ(linesMentioning("showVideoAds"), 1);
}

TEST_F(BridgeTest, TheSameNameWithAnotherDescriptorIsAnotherMethod) {
    engine::testkit::RecordingActivity activity(kActivity);
    activity.answer("googleloginhandle", "(I)V");
    auto& bridge = JavaBridge::getInstance();
    EXPECT_TRUE(bridge.hasStatic(kActivity, "googleloginhandle", "(I)V"));
    EXPECT_FALSE(bridge.hasStatic(kActivity, "googleloginhandle", "()V"));
    EXPECT_FALSE(bridge.hasStatic("org/example/Other", "googleloginhandle", "(I)V"));
    bridge.callStaticVoid(kActivity, "googleloginhandle", "()V");
    bridge.callStaticVoid(kActivity, "googleloginhandle", "(I)V", 99);
    bridge.callStaticVoid(kActivity, "googleloginhandle", "(I)V", 88);
    EXPECT_EQ(activity.callLines(), (std::vector<std::string>{"googleloginhandle(99)", "googleloginhandle(88)"}));
}

TEST_F(BridgeTest, TypedMethodsReceiveTheirArgumentsAndAnswer) {
    auto& bridge = JavaBridge::getInstance();
    ASSERT_TRUE(bridge.defineStatic(kActivity, "getPriceList", [](int slot) { return "$" + std::to_string(slot); }));
    ASSERT_TRUE(bridge.defineStatic(kActivity, "pair", [](const std::string& a, const std::string& b) { return a + b; }));
    ASSERT_TRUE(bridge.hasStatic(kActivity, "getPriceList", "(I)Ljava/lang/String;"));
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", 7), "$7");
    EXPECT_EQ(bridge.callStaticString(kActivity, "pair", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                      std::string("a"), "b"),
              "ab");
}

TEST_F(BridgeTest, CallsThatDoNotFitTheDescriptorAreSkipped) {
    engine::testkit::RecordingActivity activity(kActivity);
    activity.answer("getPriceList", "(I)Ljava/lang/String;", JavaValue("$1"));
    activity.answer("isVideoAvailable", "()Z", JavaValue("yes"));  // the wrong kind of answer
    auto& bridge = JavaBridge::getInstance();

    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", "three"), "");
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;"), "");
    EXPECT_EQ(bridge.callStaticInt(kActivity, "getPriceList", "(I)Ljava/lang/String;", 1), 0);
    EXPECT_EQ(activity.count("getPriceList"), 0u);
    EXPECT_FALSE(bridge.callStaticBool(kActivity, "isVideoAvailable", "()Z"));
    EXPECT_EQ(activity.count("isVideoAvailable"), 1u);
    EXPECT_EQ(bridge.callStaticString(kActivity, "getPriceList", "(I)Ljava/lang/String;", 1), "$1");
}

TEST_F(BridgeTest, AMethodThatThrowsAnswersTheDefault) {
    engine::testkit::RecordingActivity activity(kActivity);
    activity.answerWith("getIAP_Buy", "()Ljava/lang/String;",
                        [](const JavaArgs&) -> JavaValue { throw std::runtime_error("store gone"); });
    EXPECT_EQ(JavaBridge::getInstance().callStaticString(kActivity, "getIAP_Buy", "()Ljava/lang/String;"), "");
    EXPECT_EQ(linesMentioning("store gone"), 1);
}

TEST_F(BridgeTest, AReturnedNullTextReadsAsEmpty) {
    engine::testkit::RecordingActivity activity(kActivity);
    activity.answer("getFcmTokenJNIFunction", "()Ljava/lang/String;", JavaValue());
    EXPECT_EQ(JavaBridge::getInstance().callStaticString(kActivity, "getFcmTokenJNIFunction", "()Ljava/lang/String;"), "");
    EXPECT_EQ(activity.count("getFcmTokenJNIFunction"), 1u);
}

TEST_F(BridgeTest, InstanceMethodsRunOnTheObjectAStaticHandedOut) {
    auto& bridge = JavaBridge::getInstance();
    engine::testkit::RecordingActivity activity(kActivity);
    auto self = std::make_shared<host::JavaObject>(kActivity);
    activity.answer("Get_Activity", "()Ljava/lang/Object;", JavaValue(self));
    activity.answerInstance("Encode_data", "(Ljava/lang/String;)Ljava/lang/String;",
                            [](const JavaArgs& a) { return JavaValue("<" + a[0].asString() + ">"); });

    auto obj = bridge.callStaticObject(kActivity, "Get_Activity", "()Ljava/lang/Object;");
    ASSERT_EQ(obj, self);
    EXPECT_TRUE(bridge.hasInstance(kActivity, "Encode_data", "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_EQ(bridge.callStringMethod(obj, "Encode_data", "(Ljava/lang/String;)Ljava/lang/String;", "mail"), "<mail>");
    EXPECT_EQ(bridge.callStringMethod(obj, "Decode_data", "(Ljava/lang/String;)Ljava/lang/String;", "mail"), "");
    EXPECT_EQ(bridge.callStringMethod(nullptr, "Encode_data", "(Ljava/lang/String;)Ljava/lang/String;", "mail"), "");
    EXPECT_EQ(activity.callLines(), (std::vector<std::string>{"Get_Activity()", "Encode_data(\"mail\")"}));
}

TEST_F(BridgeTest, ARecordingActivityLeavesTheBridgeWhenItGoes) {
    {
        engine::testkit::RecordingActivity activity(kActivity);
        activity.answer("showAdmob", "()V");
        ASSERT_TRUE(JavaBridge::getInstance().hasStatic(kActivity, "showAdmob", "()V"));
        activity.forget("showAdmob", "()V");
        EXPECT_FALSE(JavaBridge::getInstance().hasStatic(kActivity, "showAdmob", "()V"));
        activity.answer("showAdmob", "()V");
    }
    EXPECT_FALSE(JavaBridge::getInstance().hasStatic(kActivity, "showAdmob", "()V"));
}

TEST_F(BridgeTest, ABadDescriptorCannotBeRegistered) {
    EXPECT_FALSE(JavaBridge::getInstance().defineStatic(kActivity, "x", "(I", [](const JavaArgs&) { return JavaValue(); }));
    EXPECT_FALSE(JavaBridge::getInstance().hasStatic(kActivity, "x", "(I"));
    EXPECT_EQ(linesMentioning("cannot register"), 1);
}

}  // namespace
