// The result of a grade step: the icons before and after with their edges and badges, what the
// new grade brings, the light's pulse and the flash, and its OK button and back key on both
// window widths.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"

using namespace skill_test;

namespace {

// Puts a skill, its new grade and its tier into the shared save data, opens the result popup from
// them and checks its pictures, its frame-by-frame animation and the ways to close it. openResult
// has to write the three values before create(), which takes no arguments. SetUp opens the window
// at the parameter's width first, so positions that move with the width are compared through
// offset(). Each test runs once per width.
class SkillResult : public SkillScreenTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        SkillScreenTest::SetUp();
        openWindow(GetParam());
    }
    UpgradeSkillPopup* openResult(int skill, int newGrade, int tier) {
        savedata.setrealtempvalue2(skill);
        savedata.settouchwhatskillLv(newGrade);
        // Tiers are stored from index 0 while skills count from 1: skill 3 writes slot 2.
        savedata.setserverskillupcnt(skill - 1, tier);
        return addAtOrigin(UpgradeSkillPopup::create());
    }
    engine::Node* icon(int i) const { return named("skillIcon" + std::to_string(i)); }
    engine::Vec2 ok() const { return {offset() + 640.f, 180.f}; }
};

// Index 0 of edges and badges is the old grade, index 1 the new one. A step to grade 6 expects
// skillEdge5 and then skillEdge6.
struct ResultCase {
    const char* what;
    int skill, grade, tier;
    const char* edges[2];
    const char* badges[2];  // nullptr: no badge
    const char* text;
    bool centred;
};

TEST_P(SkillResult, ItShowsTheStepFromTheOldGradeToTheNew) {
    const ResultCase cases[] = {
        {"skill 3 to grade 2 at tier 1", 3, 2, 1, {"Ingame/skillEdge1.png", "Ingame/skillEdge2.png"},
         {nullptr, nullptr}, "[globalstr970]", false},
        {"skill 1 to grade 6 at tier 3", 1, 6, 3, {"Ingame/skillEdge5.png", "Ingame/skillEdge6.png"},
         {"Popup/skillup2-5.png", "Popup/skillup2-6.png"}, "d70", true},
        {"skill 2 to grade 6 at tier 2", 2, 6, 2, {"Ingame/skillEdge5.png", "Ingame/skillEdge6.png"},
         {"Popup/skillup5.png", "Popup/skillup6.png"}, "d15", true},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradeSkillPopup* popup = openResult(c.skill, c.grade, c.tier);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(picture("skillIcon" + std::to_string(i)), "Ingame/skillButton" + std::to_string(c.skill) + ".png");
            EXPECT_EQ(picture("skillEdge", icon(i)), c.edges[i]);
            EXPECT_EQ(picture("gradeBadge", icon(i)), c.badges[i] ? c.badges[i] : "<none>");
            EXPECT_FLOAT_EQ(icon(i)->getScale(), 0.7f);
        }
        EXPECT_EQ(labelText("result"), c.text);
        engine::Node* result = named("result");
        if (c.centred) {
            // This x is the same at both widths, unlike the panel's, which moves with offset().
            EXPECT_FLOAT_EQ(result->getPosition().x, 461.f);
            EXPECT_FLOAT_EQ(result->getAnchorPoint().x, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(result->getAnchorPoint().x, 0.f);
        }
        EXPECT_FLOAT_EQ(result->getPosition().y, 438.f);
        EXPECT_FLOAT_EQ(named("panel")->getPosition().x, offset() + 658.f);
        // The next case looks its nodes up by the same names, so this popup has to be gone first.
        popup->removeFromParent();
    }
}

TEST_P(SkillResult, TheLightPulsesAndTheFlashFades) {
    UpgradeSkillPopup* popup = openResult(3, 2, 1);
    // One frame ran: 1.0 less 0.005, the flash 255 less 10.
    EXPECT_NEAR(popup->getLightScale(), 0.995f, 1e-4);
    EXPECT_EQ(named("flash")->getOpacity(), 245);
    std::vector<float> scales{popup->getLightScale()};
    for (int frame = 2; frame <= 60; ++frame) {
        h().step();
        scales.push_back(popup->getLightScale());
        if (frame == 25) {
            // 255 less 25 times 10 is 5; one more step would pass below zero, and frame 26 must
            // show 0.
            EXPECT_EQ(named("flash")->getOpacity(), 5);
        }
        if (frame == 26) {
            EXPECT_EQ(named("flash")->getOpacity(), 0);
        }
    }
    // Down by 0.005 a frame; where it reaches 0.9 the same frame turns and shows 0.905.
    std::size_t turn = 0;
    while (turn + 1 < scales.size() && scales[turn + 1] < scales[turn]) ++turn;
    // A light that kept shrinking would leave turn on the last index, and the read of turn + 1
    // below would run past the end.
    ASSERT_LT(turn + 1, scales.size());
    // After 19 steps the light shows 0.905, and frame 20 turns, so the tolerance is a little over
    // one step.
    EXPECT_NEAR(scales[turn], 0.9f, 0.006f);
    EXPECT_NEAR(scales[turn + 1], 0.905f, 1e-4);
    for (float scale : scales) {
        EXPECT_GE(scale, 0.9f - 1e-5f);
        EXPECT_LE(scale, 1.f + 1e-5f);
    }
    EXPECT_EQ(named("flash")->getOpacity(), 0);
}

TEST_P(SkillResult, OkAndTheBackKeyCloseIt) {
    openResult(3, 2, 1);
    h().touchDown(ok().x, ok().y);
    EXPECT_TRUE(shown("pressCover"));
    // Sliding off the button lifts the cover, and letting go out there must not count as a press.
    h().touchMove(ok().x + 200.f, ok().y);
    EXPECT_FALSE(shown("pressCover"));
    h().touchUp(ok().x + 200.f, ok().y);
    h().step();
    ASSERT_NE(h().find<UpgradeSkillPopup>(), nullptr);
    tap(ok());
    EXPECT_EQ(h().find<UpgradeSkillPopup>(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);

    openResult(3, 2, 1);
    // With the count at 1 the first key is refused; after one frame the same key gets through and
    // leaves the count at 3.
    savedata.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(h().find<UpgradeSkillPopup>(), nullptr) << "the guard was up";
    h().step();
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<UpgradeSkillPopup>(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, SkillResult, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names can't hold a decimal point, so the width is cut to an
                             // int: Wide1280 and Wide1520.
                             return "Wide" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
