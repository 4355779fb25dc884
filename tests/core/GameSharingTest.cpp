/*
 * Checks that GameSharing passes ad calls on to the host activity and keeps GameManager's ad state
 * in step. showVideoAds stores the calling screen in videoAdContext, and raises purchaseInProgress
 * when the activity has the method. A RecordingActivity plays the host side: a method exists there
 * once a test has registered an answer for it.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/HostActivity.h"
#include "testing/RecordingActivity.h"

namespace {

class GameSharingTest : public CoreTestFixture {
protected:
    engine::testkit::RecordingActivity activity{HostActivity::kClassName};
    GameManager* manager() { return GameManager::getInstance(); }
};

TEST_F(GameSharingTest, AVideoRecordsItsScreenAndRaisesThePurchaseFlag) {
    activity.answer("showVideoAds", "()V");
    GameSharing::showVideoAds(3);
    EXPECT_EQ(manager()->videoAdContext, 3);
    EXPECT_EQ(manager()->purchaseInProgress, 1);
    EXPECT_EQ(activity.count("showVideoAds"), 1u);
}

// A later result goes to the screen that started the last video.
TEST_F(GameSharingTest, TheSecondVideoOwnsTheContext) {
    activity.answer("showVideoAds", "()V");
    GameSharing::showVideoAds(1);
    GameSharing::showVideoAds(4);
    EXPECT_EQ(manager()->videoAdContext, 4);
    EXPECT_EQ(activity.count("showVideoAds"), 2u);
}

// Without the activity's method no video starts and no reply would ever clear the flag.
TEST_F(GameSharingTest, AMissingVideoMethodLeavesThePurchaseFlagAsItWas) {
    // Both starting values are tried, so a flag wrongly raised and a flag wrongly cleared would
    // each show.
    for (uint8_t before : {uint8_t{0}, uint8_t{1}}) {
        manager()->purchaseInProgress = before;
        GameSharing::showVideoAds(2);
        // The context changes even though no video starts; it is the flag that depends on the
        // method being there.
        EXPECT_EQ(manager()->videoAdContext, 2);
        EXPECT_EQ(manager()->purchaseInProgress, before);
    }
    EXPECT_TRUE(activity.calls().empty());
}

TEST_F(GameSharingTest, AvailabilityAndAdClientAnswerFalseWithoutTheActivity) {
    EXPECT_FALSE(GameSharing::isVideoAvailable());
    EXPECT_FALSE(GameSharing::admobCreate());
    GameSharing::showAdmob();
    EXPECT_TRUE(activity.calls().empty());

    // The same three calls are repeated with the methods registered, so the earlier false answers
    // are known to come from their absence.
    activity.answer("isVideoAvailable", "()Z", true);
    activity.answer("admobCreate", "()Z", true);
    activity.answer("showAdmob", "()V");
    EXPECT_TRUE(GameSharing::isVideoAvailable());
    EXPECT_TRUE(GameSharing::admobCreate());
    GameSharing::showAdmob();
    EXPECT_EQ(activity.callLines(), (std::vector<std::string>{"isVideoAvailable()", "admobCreate()", "showAdmob()"}));
}

}  // namespace
