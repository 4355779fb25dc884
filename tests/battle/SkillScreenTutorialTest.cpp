// The tutorial's rune: at step 14 the hand points at the first rune slot, the only rune slot that
// acts; the screen cannot be closed, while the tabs and the upgrade keep their own checks; the
// rune's popup is free and cannot be left; the filled rune moves the step to 15, and the end of
// the rune's zoom brings the guide's last dialogue.
#include <gtest/gtest.h>

#include <utility>

#include "SkillScreenFixture.h"
#include "boot/TutorialGirlPopup.h"

using namespace skill_test;

namespace {

class SkillTutorial : public SkillScreenTest {
protected:
    void SetUp() override {
        SkillScreenTest::SetUp();
        savedata.settutorialcnt(14);
        savedata.setmygoldvalue(0.0);
        savedata.setnowstage(3);
        // Skill 1 rune 1 at grade 1 needs one of material 1.
        savedata.setbagvalue(0, 1);
    }
};

TEST_F(SkillTutorial, OnlyTheFirstRuneSlotActsAndItsRuneLeadsToTheGuide) {
    openScreen();
    ASSERT_TRUE(shown("tutorialHand"));
    ASSERT_TRUE(shown("tutorialRing"));
    const engine::Vec2 handAt = named("tutorialHand")->getPosition();
    h().step(10);
    EXPECT_NE(named("tutorialHand")->getPosition().x, handAt.x) << "the hand drifts";

    // Close and the other rune slots show message 65; a tab shows its stage's message (at stage
    // 3: skill 2 opens after stage 3, skill 3 after 5, skill 4 after 7) and the upgrade its own
    // (no rune yet: 8).
    const std::pair<engine::Vec2, int> others[] = {{closeButton(), 65}, {rune(2), 65}, {rune(6), 65},
                                                   {tab(2), 54},        {tab(3), 50},  {tab(4), 51},
                                                   {upgrade(), 8}};
    for (const auto& [at, kind] : others) {
        SCOPED_TRACE(kind);
        tap(at);
        EXPECT_TRUE(showsAlarm(kind));
        EXPECT_FALSE(kind != 65 && showsAlarm(65));
        dismissBanners();
    }
    h().backKey();
    h().step();
    EXPECT_TRUE(showsAlarm(65));
    dismissBanners();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getSelectedskill(), 1);
    EXPECT_EQ(runePopup(), nullptr);

    tap(rune(1));
    GaginPopup* popup = runePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(h().isShown(screen()->getChildByName("tutorialHand"))) << "the screen's hand is put away";
    EXPECT_FALSE(h().isShown(screen()->getChildByName("tutorialRing")));
    EXPECT_EQ(popup->getUpgradeprice(), 0);
    EXPECT_EQ(labelText("price", popup), "0");
    EXPECT_TRUE(h().isShown(popup->getChildByName("tutorialHand")));
    EXPECT_FALSE(anyAlarm()) << "no material hint during the tutorial";

    // The popup cannot be left.
    h().backKey();
    h().step();
    EXPECT_TRUE(showsAlarm(65));
    EXPECT_EQ(runePopup(), popup);
    dismissBanners();

    answer("skilllunupgrade", R"([{"return":1}])");
    const engine::Vec2 up{361.f + offset() + 280.f, static_cast<float>(popup->getBasey()) + 60.f};
    tap(up);
    ASSERT_TRUE(h().stepUntil([this] { return runePopup() == nullptr; }, 240));
    EXPECT_EQ(savedata.gettutorialcnt(), 15);
    EXPECT_EQ(savedata.getbagvalue(0), 0);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 0.0);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<TutorialGirlPopup>() != nullptr; }, 60));
    TutorialGirlPopup* guide = h().find<TutorialGirlPopup>();
    EXPECT_EQ(guide->getParent(), screen());
    EXPECT_EQ(savedata.getskilllunonoff(1, 0), 1);
    EXPECT_EQ(savedata.getrealtempvalue(), 0);
    EXPECT_EQ(played("Sound/gagin.mp3"), 1u);
}

}  // namespace
