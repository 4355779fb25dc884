// What the skill screen draws for the chosen skill: the five effect rows by grade, runes and
// tier, the description, the price line (or the required level, or the caption of a finished
// skill), the rune counts, the icon and the power, and the floating gains after a rune.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"

using namespace skill_test;

namespace {

class SkillScreenPanel : public SkillScreenTest {
protected:
    void showSkill(int skill) {
        if (skill != 1) tap(tab(skill));
    }
    std::string row(const char* part, int r) const { return scrollText(std::string(part) + std::to_string(r)); }
    engine::Node* rowNode(const char* part, int r) const { return named(std::string(part) + std::to_string(r)); }
};

struct RowCase {
    const char* what;
    int skill, grade, runes, tier;
    int rowNumber;
    const char* title;
    const char* value;  // nullptr: the row is locked and shows no value
};

// Skill 1 row 1 is 18 per grade + 3 per rune + 92: 110 at grade 1, 128 with six runes; tier 2
// adds half (165), tier 3 doubles (220). Skill 2 row 1 is 60 per grade + 10 per rune + 640:
// 1,060 at grade 6 with six runes, 2,120 at tier 3; its row 3 is 30 x 6 + 5 x 6 + 110 = 320,
// doubled 640.
TEST_F(SkillScreenPanel, TheEffectRowsFollowGradeRunesAndTier) {
    const RowCase cases[] = {
        {"grade 1, no runes", 1, 1, 0, 1, 1, "globalstr937", "v110.0"},
        {"grade 1, six runes", 1, 1, 6, 1, 1, "globalstr937", "v128.0"},
        {"grade 1 at tier 2", 1, 1, 0, 2, 1, "globalstr937", "v165.0"},
        {"grade 1 at tier 3", 1, 1, 0, 3, 1, "globalstr937", "v220.0"},
        {"grade 1, row 2 locked", 1, 1, 0, 1, 2, "globalstr1020", nullptr},
        {"grade 1, row 5 locked", 1, 1, 0, 1, 5, "globalstr1020", nullptr},
        {"grade 2 opens row 2", 1, 2, 0, 1, 2, "globalstr938", "v20.0"},
        {"skill 2 row 1, a text with commas", 2, 6, 6, 3, 1, "globalstr953", "v2,120"},
        {"skill 2 row 1 at tier 1", 2, 6, 6, 1, 1, "globalstr953", "v1,060"},
        {"skill 2 row 3, a number", 2, 6, 6, 3, 3, "globalstr955", "v640.0"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(1280.f);
        setSkill(c.skill, c.grade, c.tier, c.runes);
        openScreen();
        showSkill(c.skill);
        EXPECT_EQ(row("rowTitle", c.rowNumber), c.title);
        if (c.value) {
            EXPECT_EQ(row("rowValue", c.rowNumber), c.value);
            EXPECT_TRUE(h().isShown(rowNode("rowValue", c.rowNumber)));
            EXPECT_FALSE(shown("rowSeal" + std::to_string(c.rowNumber)));
            EXPECT_EQ(screen()->getPassivename(c.rowNumber - 1), c.title);
        } else {
            EXPECT_FALSE(h().isShown(rowNode("rowValue", c.rowNumber)));
            EXPECT_TRUE(shown("rowSeal" + std::to_string(c.rowNumber)));
        }
    }
}

TEST_F(SkillScreenPanel, GradeOneLocksRowsTwoToFiveInGreyAtTheirMiddle) {
    openScreen();
    EXPECT_EQ(row("rowText", 1), "globalstr942");
    EXPECT_FLOAT_EQ(rowNode("rowText", 1)->getPosition().y, 40.f);
    for (int r = 2; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(row("rowText", r), "globalstr" + std::to_string(1014 + r));
        engine::Node* text = rowNode("rowText", r);
        EXPECT_FLOAT_EQ(text->getPosition().x, 75.f);
        EXPECT_FLOAT_EQ(text->getPosition().y, 21.f);
        EXPECT_FLOAT_EQ(text->getAnchorPoint().y, 0.5f);
        auto* label = namedAs<LabelTTFScroll>("rowTitle" + std::to_string(r))->getLabel();
        EXPECT_EQ(label->getColor(), engine::Color3B(130, 130, 130));
    }
    // Reaching grade 3 moves rows 2 and 3 back where unlocked rows stand.
    setSkill(2, 3, 1, 0);
    tap(tab(2));
    EXPECT_FLOAT_EQ(rowNode("rowText", 2)->getPosition().y, 40.f);
    EXPECT_FLOAT_EQ(rowNode("rowText", 3)->getPosition().y, 40.f);
    EXPECT_FLOAT_EQ(rowNode("rowText", 4)->getPosition().y, 21.f);
    EXPECT_EQ(row("rowText", 3), "globalstr960");
}

TEST_F(SkillScreenPanel, AFinishedSkillShowsItsCaptionAndAnotherSkillItsPriceAgain) {
    setSkill(1, 6, 3, 0);
    openScreen();
    EXPECT_EQ(labelText("price"), "globalstr936");
    auto* price = namedAs<engine::Label>("price");
    EXPECT_FLOAT_EQ(price->getPosition().x, 322.f);
    EXPECT_FLOAT_EQ(price->getPosition().y, 52.f);
    EXPECT_FLOAT_EQ(price->getAnchorPoint().x, 0.5f);
    EXPECT_TRUE(h().isShown(price));
    EXPECT_FALSE(shown("upgradeGold"));
    EXPECT_FALSE(shown("fullRune"));
    EXPECT_FALSE(shown("runePlate1"));
    EXPECT_EQ(scrollText("description"), "d70") << "grade 6 at tier 3: 35 doubled";
    EXPECT_EQ(picture("tierBadge"), "Popup/skillup2-6.png");

    tap(tab(2));
    EXPECT_EQ(labelText("price"), "5,000");
    EXPECT_FLOAT_EQ(price->getAnchorPoint().x, 0.f);
    EXPECT_FLOAT_EQ(price->getPosition().y, 52.f);
    EXPECT_TRUE(shown("upgradeGold"));
    EXPECT_EQ(labelText("upgradeCaption"), "globalstr1367");
    EXPECT_EQ(scrollText("description"), "globalstr911");
    EXPECT_EQ(picture("tierBadge"), "Gear/star0.png");
    EXPECT_EQ(picture("skillEdge"), "Ingame/skillEdge1.png");
    EXPECT_EQ(picture("skillIcon"), "Ingame/skillButton2.png");
}

TEST_F(SkillScreenPanel, ThePriceLineTurnsRedOrGivesWayToTheRequiredLevel) {
    struct PriceCase {
        const char* what;
        int grade, level;
        double gold;
        const char* price;
        bool red;
        const char* required;  // nullptr: the price line shows
    };
    // Skill 1 at tier 1: grade 3's step costs 30,000 and needs level 14.
    const PriceCase cases[] = {
        {"gold equal to the price", 3, 14, 30000.0, "30,000", false, nullptr},
        {"gold one short", 3, 14, 29999.0, "30,000", true, nullptr},
        {"level one short, gold short too", 3, 13, 0.0, "30,000", true, "Lv.14"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(1280.f);
        setSkill(1, c.grade, 1, 0);
        savedata.setmainlv(c.level);
        savedata.setmygoldvalue(c.gold);
        openScreen();
        auto* price = namedAs<engine::Label>("price");
        EXPECT_EQ(price->getString(), c.price);
        EXPECT_EQ(price->getColor(), c.red ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
        EXPECT_EQ(h().isShown(price), c.required == nullptr);
        EXPECT_EQ(shown("upgradeGold"), c.required == nullptr);
        EXPECT_EQ(shown("requiredLevel"), c.required != nullptr);
        if (c.required) {
            EXPECT_EQ(labelText("requiredLevel"), c.required);
        }
    }
}

// Skill 1 grade 1 rune 1 needs one of material 1; rune 6 needs 2 of material 4, 5 of 3 and 5 of
// 1. Ten of material 4 do not make up for the missing 3s.
TEST_F(SkillScreenPanel, RuneCountsHoldNoSurplusOfOneMaterialForAnother) {
    savedata.setbagvalue(0, 3);
    savedata.setbagvalue(3, 10);
    setRunes(1, {2});
    openScreen();
    EXPECT_EQ(labelText("runeCount1"), "1/1");
    EXPECT_EQ(namedAs<engine::Label>("runeCount1")->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(labelText("runeCount6"), "5/12");
    EXPECT_EQ(namedAs<engine::Label>("runeCount6")->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(shown("rune2"));
    EXPECT_EQ(picture("rune2"), "Popup/lun1-2.png");
    EXPECT_FALSE(shown("runePlate2"));
    EXPECT_FALSE(shown("rune1"));
    EXPECT_EQ(labelText("power"), "110") << "grade 1: 100 and 10 for the one rune";
}

// A grade-3 skill shows three rows and, after a rune, four floating texts: three rows and the
// skill's own line, each 28 frames after the one before.
TEST_F(SkillScreenPanel, ARuneFloatsOneGainPerOpenRowAndTheSkillsOwn) {
    setSkill(1, 3, 1, 0);
    openScreen();
    savedata.setwhatluncnt(4);
    savedata.setrealtempvalue(77);
    h().step();
    EXPECT_EQ(savedata.getrealtempvalue(), 78);
    EXPECT_EQ(savedata.getskilllunonoff(1, 3), 1);
    std::vector<int> startFrames;
    for (int frame = 1; frame <= 200; ++frame) {
        for (int i = static_cast<int>(startFrames.size()); i < 6; ++i) {
            if (shown("float" + std::to_string(i))) startFrames.push_back(frame);
            break;
        }
        h().step();
    }
    ASSERT_EQ(startFrames.size(), 4u);
    EXPECT_EQ(startFrames[1] - startFrames[0], 28);
    EXPECT_EQ(startFrames[2] - startFrames[1], 28);
    EXPECT_EQ(startFrames[3] - startFrames[2], 28);
    EXPECT_EQ(labelText("float0"), "globalstr937 +3.0%") << "row 1 gains 3 a rune";
    EXPECT_EQ(labelText("float3"), "s30.0") << "the skill's own line: 10 a grade";
    EXPECT_EQ(savedata.getrealtempvalue(), 0);
    EXPECT_EQ(played("Sound/gagin.mp3"), 1u);

    // A tab change stops them at once.
    savedata.setwhatluncnt(5);
    savedata.setrealtempvalue(77);
    ASSERT_TRUE(h().stepUntil([this] { return savedata.getrealtempvalue() == 0; }, 60));
    ASSERT_TRUE(shown("float0"));
    tap(tab(2));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(shown("float" + std::to_string(i)));
}

}  // namespace

namespace {

// A rune state above 0 counts as set, whatever its number: it shows its picture, adds to the
// power and its slot answers message 6.
TEST_F(SkillScreenPanel, ARuneStateAboveZeroCountsAsSet) {
    savedata.setskilllunonoff(1, 0, 2);
    openScreen();
    EXPECT_TRUE(shown("rune1"));
    EXPECT_EQ(labelText("power"), "110");
    tap(rune(1));
    EXPECT_TRUE(showsAlarm(6));
    EXPECT_EQ(runePopup(), nullptr);
}

}  // namespace
