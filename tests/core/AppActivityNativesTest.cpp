/*
 * Checks that the native setAutoPause, called from a second thread, only queues its work, and that
 * draining the main-thread queue then sets the manager's flag and logs a line.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CoreTestFixture.h"
#include "core/AppActivityNatives.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/base/MainThreadQueue.h"
#include "testing/LogCapture.h"
#include "testing/RecordingActivity.h"

namespace {

class AppActivityNativesTest : public CoreTestFixture {};

TEST_F(AppActivityNativesTest, AutoPauseFromAnotherThreadRaisesTheFlagOnTheMainThread) {
    engine::MainThreadQueue::instance();  // this thread is the main thread
    AppActivityNatives::define();
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    engine::testkit::LogCapture log;
    // Joining first means the call has returned before the next check, so an absent manager shows
    // deferred work and not a slow thread.
    std::thread([&] { EXPECT_TRUE(activity.callNative("setAutoPause", "()V")); }).join();
    EXPECT_FALSE(GameManager::hasInstance()) << "nothing runs before the main thread drains its queue";
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(GameManager::getInstance()->backAutoPause, 1);
    EXPECT_TRUE(log.contains("!!!! setAutoPause ssssssssss  backAutoPause = true"));
}

}  // namespace
