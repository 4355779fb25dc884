// The skill screen is made hidden over the nineteen frames after it opens, so that no frame carries
// all of it: the player sees it only whole, and a touch or the back key on one of those frames
// finds it whole, as if it had been made at once.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"
#include "support/TreeDescription.h"

using namespace skill_test;

namespace {

class SkillScreenBuild : public SkillScreenTest {
protected:
    // The screen as the town's frame that opens it leaves it: made and added, no frame of its
    // own run yet.
    SkillUpgradePopup* openHidden() {
        SkillUpgradePopup* popup = SkillUpgradePopup::create();
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        below->addChild(popup, 99999);
        return popup;
    }
    bool made(const std::string& name) const { return named(name) != nullptr; }
};

TEST_F(SkillScreenBuild, ItShowsOnlyOnTheFrameItsLastPartIsMade) {
    struct Frame {
        const char* what;
        bool visible;
        const char* tabName;    // the first tab's caption
        bool runes;             // the rune slots and their counts
        bool rows;              // the effect rows
        const char* skillName;  // the chosen skill's name
        const char* rowTitle;   // the first row's title
        const char* runeCount;  // the first slot's count: skill 1 grade 1 rune 1 needs 1, none held
    };
    const Frame frames[] = {
        {"open frame", false, "<none>", false, false, "<none>", nullptr, nullptr},
        {"+1: the tabs", false, "", false, false, "<none>", nullptr, nullptr},
        {"+2: the panel", false, "", false, false, "", nullptr, nullptr},
        {"+3: the first three tabs' texts", false, "globalstr1358", false, false, "", nullptr, nullptr},
        {"+4: the other two", false, "globalstr1358", false, false, "", nullptr, nullptr},
        {"+5: runes", false, "globalstr1358", true, false, "", nullptr, ""},
        {"+6: the first row", false, "globalstr1358", true, true, "", "1", ""},
        {"+7: the second row", false, "globalstr1358", true, true, "", "1", ""},
        {"+8: the third row", false, "globalstr1358", true, true, "", "1", ""},
        {"+9: the fourth row", false, "globalstr1358", true, true, "", "1", ""},
        {"+10: the fifth row", false, "globalstr1358", true, true, "", "1", ""},
        {"+11: the skill's runes", false, "globalstr1358", true, true, "", "1", "0/1"},
        {"+12: its description and name", false, "globalstr1358", true, true, "globalstr1353", "1", "0/1"},
        {"+13: its price", false, "globalstr1358", true, true, "globalstr1353", "1", "0/1"},
        {"+14: the first row's texts", false, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
        {"+15: the second row's", false, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
        {"+16: the third row's", false, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
        {"+17: the fourth row's", false, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
        {"+18: the fifth row's", false, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
        {"+19: whole, drawn", true, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
    };
    SkillUpgradePopup* popup = openHidden();
    ASSERT_NE(popup, nullptr);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (&f != frames) h().step();
        EXPECT_EQ(popup->isVisible(), f.visible);
        EXPECT_EQ(labelText("tabName1"), f.tabName);
        EXPECT_EQ(made("runePlate1"), f.runes);
        EXPECT_EQ(made("row1"), f.rows);
        EXPECT_EQ(labelText("skillName"), f.skillName);
        EXPECT_EQ(scrollText("rowTitle1"), f.rowTitle ? f.rowTitle : "<none>");
        EXPECT_EQ(labelText("runeCount1"), f.runeCount ? f.runeCount : "<none>");
    }
    h().step(3);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(h().findAllOf<engine::Label>(popup).size(), 42u) << "nothing is made twice";
}

// Made over frames, the screen holds node for node what the screen made at once holds after as
// many frames: with the tutorial's hand, a skill at grade 6 of tier 3 and one with some runes set.
TEST_F(SkillScreenBuild, MadeOverFramesItHoldsWhatTheScreenMadeAtOnceHolds) {
    struct Case {
        const char* what;
        int tutorial;
        int skill, grade, tier, runes;
    };
    const Case cases[] = {
        {"tutorial", 15, 1, 1, 1, 0},
        {"grade 6, tier 3", 999, 1, 6, 3, 6},
        {"three runes", 999, 1, 3, 2, 3},
    };
    const auto tree = [](const SkillUpgradePopup* popup) {
        std::string out;
        TreeDescription::describe(popup, 0, out);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savedata.settutorialcnt(c.tutorial);
        setSkill(c.skill, c.grade, c.tier, c.runes);
        SkillUpgradePopup* overFrames = openHidden();
        ASSERT_NE(overFrames, nullptr);
        h().step(kBuildFrames);
        ASSERT_TRUE(overFrames->isVisible());
        const std::string madeOverFrames = tree(overFrames);
        overFrames->removeFromParent();
        h().step();

        SkillUpgradePopup* atOnce = SkillUpgradePopup::createWhole();
        ASSERT_NE(atOnce, nullptr);
        EXPECT_TRUE(atOnce->isVisible());
        atOnce->setAnchorPoint(engine::Vec2(0.f, 0.f));
        atOnce->setPosition(engine::Vec2(0.f, 0.f));
        below->addChild(atOnce, 99999);
        // As many frames of its own as the one made over frames had (the tutorial ring pulses).
        h().step(kBuildFrames);
        EXPECT_EQ(tree(atOnce), madeOverFrames);
        atOnce->removeFromParent();
        h().step();
    }
}

TEST_F(SkillScreenBuild, ATouchOrTheBackKeyOnAHiddenFrameFindsTheScreenWhole) {
    enum class Input { RuneSlot, SecondTab, BackKey };
    struct Case {
        const char* what;
        Input input;
    };
    const Case cases[] = {
        {"the first rune slot opens the rune popup", Input::RuneSlot},
        {"the second tab shows skill 2", Input::SecondTab},
        {"the back key closes the screen", Input::BackKey},
    };
    for (const Case& c : cases) {
        for (int hiddenFrame = 0; hiddenFrame < kBuildFrames; ++hiddenFrame) {
            SCOPED_TRACE(std::string(c.what) + ", hidden frame " + std::to_string(hiddenFrame));
            openWindow(1280.f);
            savedata.setbackbuttoncnt(0);  // the last case's back key holds it for three frames
            SkillUpgradePopup* popup = openHidden();
            ASSERT_NE(popup, nullptr);
            h().step(hiddenFrame);
            ASSERT_FALSE(popup->isVisible());
            switch (c.input) {
                case Input::RuneSlot:
                    tap(rune(1));
                    EXPECT_NE(runePopup(), nullptr);
                    EXPECT_TRUE(popup->isVisible());
                    EXPECT_EQ(scrollText("rowTitle1", popup), "globalstr937");
                    EXPECT_EQ(labelText("runeCount1", popup), "0/1");
                    break;
                case Input::SecondTab:
                    tap(tab(2));
                    EXPECT_TRUE(popup->isVisible());
                    EXPECT_EQ(popup->getSelectedskill(), 2);
                    EXPECT_EQ(labelText("skillName"), "globalstr1354");
                    EXPECT_EQ(scrollText("rowTitle1"), "globalstr953");
                    EXPECT_EQ(labelText("tabName1"), "globalstr1358");
                    break;
                case Input::BackKey:
                    h().backKey();
                    h().step();
                    EXPECT_EQ(screen(), nullptr);
                    break;
            }
            // The rest of the build was dropped with the finish: no part runs again.
            h().step(kBuildFrames);
            if (c.input != Input::BackKey) {
                EXPECT_EQ(h().findAllOf<LabelTTFScroll>(popup).size(), 16u);
                EXPECT_EQ(popup->getSelectedskill(), c.input == Input::SecondTab ? 2 : 1);
            }
        }
    }
}

}  // namespace
