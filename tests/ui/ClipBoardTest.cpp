/*
 * Checks that clipBoardSet passes a text to the host activity's setClipboardText and shows a
 * banner on the given parent. A recording activity plays the Java side: once a test registers the
 * method with its signature, calls are kept with their arguments. Copy and banner do not depend on
 * each other: a null parent drops only the banner, an unregistered method only the copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestFixture.h"
#include "core/HostActivity.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "testing/RecordingActivity.h"
#include "ui/AlarmPopup.h"

namespace {

class ClipBoardTest : public UiTestFixture {
protected:
    engine::testkit::RecordingActivity activity{HostActivity::kClassName};
};

TEST_F(ClipBoardTest, CopiesTheTextAndShowsAYellowBannerForSixHundredFrames) {
    activity.answer("setClipboardText", "(Ljava/lang/String;)V");
    struct Case {
        std::string text;
    };
    for (const Case& c : {Case{"AC-1234-XYZ"}, Case{""}, Case{std::string(3000, 'q')}}) {
        activity.clearCalls();
        GameManager::getInstance()->clipBoardSet(scene, c.text);
        ASSERT_EQ(activity.count("setClipboardText"), 1u);
        EXPECT_EQ(activity.callsOf("setClipboardText")[0].args.at(0).asString(), c.text);
        // The reference keeps the banner alive after it removes itself, so the loop below can
        // still ask for its parent.
        engine::RefPtr<AlarmPopup> banner = harness().find<AlarmPopup>();
        ASSERT_NE(banner.get(), nullptr);
        EXPECT_EQ(banner->getLocalZOrder(), 999999);
        engine::Label* label = harness().find<engine::Label>(banner.get());
        EXPECT_EQ(label->getString(), c.text + " 이 클립보드에 복사되었습니다.");
        EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 0));
        int frames = 0;
        // The limit of 1000 ends the loop if the banner stays, and the count of 634 then fails.
        while (banner->getParent() && frames < 1000) {
            harness().step();
            ++frames;
        }
        EXPECT_EQ(frames, 634);
    }
}

TEST_F(ClipBoardTest, WithoutAParentOnlyTheCopyIsMade) {
    activity.answer("setClipboardText", "(Ljava/lang/String;)V");
    GameManager::getInstance()->clipBoardSet(nullptr, "AC-9");
    EXPECT_EQ(activity.count("setClipboardText"), 1u);
    EXPECT_EQ(save.getalarmnew(), 0);
}

TEST_F(ClipBoardTest, WithoutTheActivityTheBannerStillShows) {
    GameManager::getInstance()->clipBoardSet(scene, "AC-1");
    EXPECT_TRUE(activity.calls().empty());
    ASSERT_NE(harness().find<AlarmPopup>(), nullptr);
    EXPECT_EQ(harness().find<engine::Label>(harness().find<AlarmPopup>())->getString(),
              "AC-1 이 클립보드에 복사되었습니다.");
}

}  // namespace
