#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "host/CafeSdk.h"
#include "host/NativeCallbacks.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"
#include "testing/RecordingActivity.h"

using host::JavaArgs;
using host::JavaValue;
using host::NativeCallbacks;

namespace {

constexpr const char* kActivity = "org/example/app/Activity";

struct NativesTest : ::testing::Test {
    std::vector<std::string> logLines;
    void SetUp() override {
        engine::MainThreadQueue::instance().adoptCurrentThreadAsMain();
        engine::MainThreadQueue::instance().drain();
        NativeCallbacks::getInstance().clear();
        engine::Log::setSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::setSink({});
        NativeCallbacks::getInstance().clear();
        engine::MainThreadQueue::instance().drain();
    }
    // What the director does at the start of a frame.
    void nextFrame() { engine::MainThreadQueue::instance().drain(); }
};

TEST_F(NativesTest, ACallFromAnotherThreadRunsOnlyOnTheMainThreadAtTheNextFrame) {
    std::vector<int> codes;
    bool onMain = false;
    NativeCallbacks::getInstance().define(kActivity, "givediaFunction", [&](int code) {
        onMain = engine::MainThreadQueue::instance().isMainThread();
        codes.push_back(code);
    });
    engine::testkit::RecordingActivity activity(kActivity);
    std::thread store([&] { EXPECT_TRUE(activity.callNative("givediaFunction", "(I)V", {JavaValue(99)})); });
    store.join();
    EXPECT_TRUE(codes.empty());
    nextFrame();
    EXPECT_EQ(codes, (std::vector<int>{99}));
    EXPECT_TRUE(onMain);
    nextFrame();
    EXPECT_EQ(codes.size(), 1u);
}

TEST(NativesOnTheFrameLoop, AVideoResultFromTheVideoThreadReachesTheGameInTheNextFrame) {
    engine::testkit::Harness h;
    h.run(engine::Scene::create());
    int framesAtDelivery = -1;
    bool onMain = false;
    NativeCallbacks::getInstance().define(kActivity, "onVideoDone", [&]() {
        framesAtDelivery = h.frames();
        onMain = engine::MainThreadQueue::instance().isMainThread();
    });
    engine::testkit::RecordingActivity activity(kActivity);
    int before = h.frames();
    std::thread video([&] { activity.callNative("onVideoDone", "()V"); });
    video.join();
    h.step(0);
    EXPECT_EQ(framesAtDelivery, -1);
    h.step();
    EXPECT_EQ(framesAtDelivery, before);  // during the frame that followed, before the count moved on
    EXPECT_TRUE(onMain);
    NativeCallbacks::getInstance().clear();
}

TEST_F(NativesTest, CallsFromManyThreadsAllArriveOnTheMainThread) {
    std::atomic<int> offMain{0};
    int seen = 0;
    NativeCallbacks::getInstance().define(kActivity, "promCheck", [&]() {
        if (!engine::MainThreadQueue::instance().isMainThread()) ++offMain;
        ++seen;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) NativeCallbacks::getInstance().post(kActivity, "promCheck", "()V", {});
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen, 0);
    nextFrame();
    EXPECT_EQ(seen, 200);
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(NativesTest, ANativeWithAResultAnswersThroughTheHandlerAfterItRan) {
    bool purchaseInProgress = true;
    NativeCallbacks::getInstance().define(kActivity, "getPromLock", [&]() { return purchaseInProgress; });
    ASSERT_TRUE(NativeCallbacks::getInstance().isDefined(kActivity, "getPromLock", "()Z"));
    std::vector<bool> answers;
    NativeCallbacks::getInstance().post(kActivity, "getPromLock", "()Z", {},
                                        [&](const JavaValue& v) { answers.push_back(v.asBool()); });
    nextFrame();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(NativesTest, TextArgumentsArriveInOrder) {
    std::string product, token;
    NativeCallbacks::getInstance().define(kActivity, "givediaForStartOneStoreConsumeFunction",
                                          [&](const std::string& a, const std::string& b) {
                                              product = a;
                                              token = b;
                                          });
    NativeCallbacks::getInstance().post(kActivity, "givediaForStartOneStoreConsumeFunction",
                                        "(Ljava/lang/String;Ljava/lang/String;)V", {JavaValue("gem_120"), JavaValue("tok")});
    nextFrame();
    EXPECT_EQ(product, "gem_120");
    EXPECT_EQ(token, "tok");
}

TEST_F(NativesTest, CallsThatDoNotFitOrReachNoNativeAreDroppedWithALogLine) {
    int ran = 0;
    NativeCallbacks::getInstance().define(kActivity, "givediaFunction", [&](int) { ++ran; });
    EXPECT_FALSE(NativeCallbacks::getInstance().post(kActivity, "givediaFunction", "(I)V", {JavaValue("1")}));
    EXPECT_FALSE(NativeCallbacks::getInstance().post(kActivity, "givediaFunction", "(I)V", {}));
    EXPECT_FALSE(NativeCallbacks::getInstance().post(kActivity, "givediaFunction", "(I", {JavaValue(1)}));
    EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 0u);

    JavaValue answered(true);
    EXPECT_TRUE(NativeCallbacks::getInstance().post(kActivity, "getPromLock", "()Z", {},
                                                    [&](const JavaValue& v) { answered = v; }));
    nextFrame();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(answered, JavaValue(false));
    EXPECT_GE(logLines.size(), 4u);
}

TEST_F(NativesTest, ANativeDefinedAfterThePostButBeforeTheFrameStillRuns) {
    NativeCallbacks::getInstance().post(kActivity, "setAutoPause", "()V", {});
    bool paused = false;
    NativeCallbacks::getInstance().define(kActivity, "setAutoPause", [&]() { paused = true; });
    nextFrame();
    EXPECT_TRUE(paused);
}

TEST(NativeNames, FollowTheActivityClassPath) {
    EXPECT_EQ(NativeCallbacks::exportedName("org/example/cpp/AppActivity", "onVideoDone"),
              "Java_org_example_cpp_AppActivity_onVideoDone");
}

struct CountingCafe final : cafe::CafeListener, cafe::NaverIdLoginListener, cafe::NaverIdLoginGetProfileListener {
    std::vector<std::string> seen;
    void onCafeSdkStarted() override { seen.push_back("started"); }
    void onCafeSdkStopped() override { seen.push_back("stopped"); }
    void onCafeSdkClickAppSchemeBanner(const std::string& s) override { seen.push_back("banner " + s); }
    void onCafeSdkJoined() override { seen.push_back("joined"); }
    void onCafeSdkPostedArticle(int a, int b, int c) override {
        seen.push_back("article " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }
    void onCafeSdkPostedComment(int a) override { seen.push_back("comment " + std::to_string(a)); }
    void onCafeSdkDidVote(int a) override { seen.push_back("vote " + std::to_string(a)); }
    void onCafeSdkWidgetScreenshotClick() override { seen.push_back("screenshot"); }
    void onCafeSdkOnRecordFinished(const std::string& s) override { seen.push_back("record " + s); }
    void onNaverIdLoggedIn(bool ok) override { seen.push_back(ok ? "login ok" : "login failed"); }
    void onNaverIdProfileResult(const std::string& p) override { seen.push_back("profile " + p); }
};

TEST_F(NativesTest, CommunityReportsReachOnlyARegisteredListenerOnTheNextFrame) {
    CountingCafe listener;
    cafe::CafeSdk::postToCafeListener([](cafe::CafeListener& l) { l.onCafeSdkStarted(); });
    nextFrame();  // nobody registered yet
    cafe::CafeSdk::setCafeListener(&listener);
    cafe::CafeSdk::setNaverIdLoginListener(&listener);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(&listener);
    std::thread sdk([] {
        cafe::CafeSdk::postToCafeListener([](cafe::CafeListener& l) { l.onCafeSdkPostedArticle(1, 2, 3); });
        cafe::CafeSdk::postNaverIdLoggedIn(true);
        cafe::CafeSdk::postNaverIdProfileResult("{}");
    });
    sdk.join();
    EXPECT_TRUE(listener.seen.empty());
    nextFrame();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"article 123", "login ok", "profile {}"}));
    cafe::CafeSdk::postNaverIdLoggedIn(false);
    cafe::CafeSdk::setNaverIdLoginListener(nullptr);
    nextFrame();
    EXPECT_EQ(listener.seen.size(), 3u);
    cafe::CafeSdk::setCafeListener(nullptr);
    cafe::CafeSdk::setNaverIdLoginGetProfileListener(nullptr);
}

}  // namespace
