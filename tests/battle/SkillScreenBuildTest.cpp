// The skill screen is made hidden over the four frames after it opens, so that no frame carries
// all of it: the player sees it only whole, and a touch or the back key on one of those frames
// finds it whole, as if it had been made at once.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"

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
        {"open frame", false, "", false, false, "", nullptr, nullptr},
        {"+1: tab texts and runes", false, "globalstr1358", true, false, "", nullptr, ""},
        {"+2: rows", false, "globalstr1358", true, true, "", "1", ""},
        {"+3: the skill's panel", false, "globalstr1358", true, true, "globalstr1353", "1", "0/1"},
        {"+4: its rows' texts, whole", true, "globalstr1358", true, true, "globalstr1353", "globalstr937", "0/1"},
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
