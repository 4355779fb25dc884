// The skill screen's upgrade button and tabs: the gates in their order, the campaign seals, the
// grade step against the scripted server at 1/59 s with its gather animation and result popup,
// a refused grade step, and the back key while the screen is busy.
#include <gtest/gtest.h>

#include <functional>

#include "SkillScreenFixture.h"
#include "ui/ConformPopup.h"

using namespace skill_test;

namespace {

class SkillScreenUpgrade : public SkillScreenTest {
protected:
    engine::Node* slotAlarm() const { return named("slotAlarm"); }
};

// One row per gate: the skill's state and the gold go in, and the row names the one outcome
// expected from a single tap on upgrade. Outcomes left at 0 or false are checked as absent, so a
// row also fails when a second gate reacts.
struct GateCase {
    const char* what;
    int grade, tier, runes, level;
    double gold;
    int message;       // 0: none
    bool blink;        // the slot alarm starts
    bool gradeStep;    // request 21 is sent
    int conformKind;   // 0: no confirmation
};

// Skill 1 at tier 1 needs levels 1, 6, 14, 25, 33 for grades 1..5 and at tier 2 35, 41, 47, 53, 59;
// a grade step from grade 1 costs 5,000 gold, the tier steps 500,000 (tier 1) and 5,000,000.
TEST_F(SkillScreenUpgrade, TheGatesRunInTheirOrder) {
    // Most rows sit one unit from a limit. Grade 3 at tier 1 needs level 14, so 13 is refused;
    // that row also lacks runes and gold, and message 29 therefore shows that the level is asked
    // first. Five runes with ample gold give 8, and 4,999 of 5,000 gold gives 4. The grade 6 rows
    // hold no runes and still reach the gold check or the confirmation, so the rune gate does not
    // apply there.
    const GateCase cases[] = {
        {"level below the grade step's, two runes", 3, 1, 2, 13, 0.0, 29, false, false, 0},
        {"level below the tier-2 grade step's, six runes", 1, 2, 6, 34, 1e7, 29, false, false, 0},
        {"five of six runes, gold enough", 1, 1, 5, 60, 1e7, 8, true, false, 0},
        {"six runes, gold one short", 1, 1, 6, 60, 4999.0, 4, false, false, 0},
        {"six runes, gold exactly the price", 1, 1, 6, 60, 5000.0, 0, false, true, 0},
        {"grade 6 at tier 1, gold one short", 6, 1, 0, 60, 499999.0, 4, false, false, 0},
        {"grade 6 at tier 1", 6, 1, 0, 60, 500000.0, 0, false, false, 1},
        {"grade 6 at tier 2", 6, 2, 0, 60, 5000000.0, 0, false, false, 3},
        {"grade 6 at tier 3", 6, 3, 0, 60, 1e9, 13, false, false, 0},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(1280.f);
        // The request counts below are per row, so what an earlier row sent has to go first.
        http->clearRequests();
        setSkill(1, c.grade, c.tier, c.runes);
        savedata.setmainlv(c.level);
        savedata.setmygoldvalue(c.gold);
        openScreen();
        tap(upgrade());
        h().step(2);
        if (c.message) {
            EXPECT_TRUE(showsAlarm(c.message));
        } else {
            EXPECT_FALSE(anyAlarm());
        }
        // Read soon after the tap, because the blinking ends by itself and the alarm is then
        // hidden again.
        EXPECT_EQ(h().isShown(slotAlarm()), c.blink);
        if (c.gradeStep) {
            EXPECT_TRUE(settle());
            EXPECT_EQ(sent("skillupgrade"), 1u);
            const std::string body = lastBodyOf("skillupgrade");
            // Cuts out the last parameter: a body ending in "&code=1" yields "code=1". Without any
            // '&', rfind gives npos, npos + 1 wraps to 0 and the whole body is compared.
            EXPECT_EQ(body.substr(body.rfind('&') + 1), "code=1");
        } else {
            EXPECT_EQ(sent("skillupgrade"), 0u);
        }
        ConformPopup* confirm = h().find<ConformPopup>();
        if (c.conformKind) {
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(confirm->getKind(), c.conformKind);
            EXPECT_EQ(confirm->getParent(), screen());
            EXPECT_EQ(confirm->getLocalZOrder(), 99999);
        } else {
            EXPECT_EQ(confirm, nullptr);
        }
        EXPECT_EQ(savedata.getskilllv(1), c.grade) << "no gate changes the skill";
    }
}

// Five of six runes trip the rune gate. The loop samples the alarm's visibility once per frame,
// and the two totals together give the rhythm: 75 shown frames over 5 blinks are 15 each.
TEST_F(SkillScreenUpgrade, MissingRunesBlinkTheSlotAlarmFiveTimesOfFifteenFrames) {
    setSkill(1, 2, 1, 5);
    openScreen();
    // Press and release are sent directly, with no step of the test's own before the loop, so that
    // the first frames of the first blink are counted too.
    h().touchDown(upgrade().x, upgrade().y);
    h().touchUp(upgrade().x, upgrade().y);
    int shownFrames = 0;
    int blinks = 0;
    bool was = false;
    // 150 frames are twice the expected shown time, which leaves room for the dark gaps between
    // the blinks.
    for (int frame = 0; frame < 150; ++frame) {
        h().step();
        const bool now = slotAlarm()->isVisible();
        shownFrames += now ? 1 : 0;
        // A blink is counted on the change from hidden to shown; as was starts false, an alarm
        // already visible in the first frame counts as one.
        blinks += now && !was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ(blinks, 5);
    EXPECT_EQ(shownFrames, 75);
    EXPECT_TRUE(showsAlarm(8));
}

TEST_F(SkillScreenUpgrade, TheCampaignProgressSealsTheTabs) {
    struct SealCase {
        int skill, stage;
        bool opens;
        int message;
    };
    // Each skill is tried on both sides of its limit: skill n opens once the stage is past 2n - 1.
    // Skill 3 is still sealed at stage 5 and opens at 6. The message numbers do not follow the
    // skill order, so they are listed by hand.
    const SealCase cases[] = {
        {2, 3, false, 54}, {2, 4, true, 0}, {3, 5, false, 50}, {3, 6, true, 0},
        {4, 7, false, 51}, {4, 8, true, 0}, {5, 9, false, 52}, {5, 10, true, 0},
    };
    for (const SealCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.stage));
        openWindow(1280.f);
        savedata.setnowstage(c.stage);
        openScreen();
        const std::string seal = "tabSeal" + std::to_string(c.skill);
        EXPECT_EQ(shown(seal), !c.opens);
        tap(tab(c.skill));
        h().step();
        // The screen opens on skill 1, so a refused tap must leave 1 selected.
        EXPECT_EQ(screen()->getSelectedskill(), c.opens ? c.skill : 1);
        if (c.opens) {
            EXPECT_FALSE(anyAlarm());
            EXPECT_EQ(savedata.getrealtempvalue2(), c.skill);
            // The cover marks the tabs that are not selected: it leaves the tapped tab and returns
            // to tab 1.
            EXPECT_FALSE(shown("tabCover" + std::to_string(c.skill)));
            EXPECT_TRUE(shown("tabCover1"));
        } else {
            EXPECT_TRUE(showsAlarm(c.message));
        }
    }
}

// Skill 3 from grade 1 to 2 at tier 1 (5,000 gold) and skill 1 from grade 5 to 6 at tier 3
// (10,000,000 gold): six runes gathered one after the other, then the result.
TEST_F(SkillScreenUpgrade, AGrantedGradeStepGathersTheRunesAndShowsTheResult) {
    struct StepCase {
        int skill, grade, tier;
        double gold, left;
        const char* nextPrice;  // the price label after the step (the caption at grade 6, tier 3)
        const char* result;
    };
    // The first row keeps change, 8,000 - 5,000 = 3,000; the second has exactly the price and ends
    // at 0, at the last grade step of the last tier.
    const StepCase cases[] = {
        {3, 1, 1, 8000.0, 3000.0, "20,000", "[globalstr970]"},
        {1, 5, 3, 10000000.0, 0.0, "globalstr936", "d70"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.skill);
        openWindow(1280.f);
        http->clearRequests();
        // Drops the sounds recorded so far; otherwise the second case would add its six card
        // sounds to those of the first.
        audio::AudioEngine::end();
        setSkill(c.skill, c.grade, c.tier, 6);
        savedata.setmygoldvalue(c.gold);
        answer("skillupgrade", R"([{"return":1}])");
        openScreen();
        if (c.skill != 1) tap(tab(c.skill));
        tap(upgrade());
        // The value 80 marks the stretch between the reply and the end of the gather. The checks
        // up to the next wait belong to it: the gold is already paid while grade and runes are
        // still the old ones.
        ASSERT_TRUE(h().stepUntil([this] { return savedata.getrealtempvalue() == 80; }, 240));
        const std::string body = lastBodyOf("skillupgrade");
        EXPECT_EQ(body.substr(body.rfind('&') + 1), "code=" + std::to_string(c.skill));
        EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), c.left) << "the gold goes with the reply";
        EXPECT_EQ(savedata.getmainvaluenew(), 2);
        EXPECT_EQ(savedata.getskilllv(c.skill), c.grade) << "the grade waits for the gather";
        EXPECT_EQ(runesOf(c.skill), std::vector<int>(6, 1));

        // Busy: the back key is refused until the result is applied.
        h().backKey();
        h().step();
        ASSERT_NE(screen(), nullptr);

        // Grade, runes and price label change together at the end of the gather, so they are read
        // in the very frame in which the grade rises.
        ASSERT_TRUE(h().stepUntil([&] { return savedata.getskilllv(c.skill) == c.grade + 1; }, 200));
        EXPECT_EQ(runesOf(c.skill), std::vector<int>(6, 0));
        EXPECT_EQ(played("Sound/card1.mp3"), 6u);
        EXPECT_EQ(labelText("price"), c.nextPrice);
        for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shown("rune" + std::to_string(k)));
        // Pins the popup to the 32nd frame after the grade rises: after 31 only its sound has
        // come, and one more step brings it.
        h().step(31);
        EXPECT_EQ(h().find<UpgradeSkillPopup>(), nullptr);
        EXPECT_EQ(played("Sound/gaginupgrade.mp3"), 1u);
        h().step();
        UpgradeSkillPopup* result = h().find<UpgradeSkillPopup>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getParent(), screen());
        EXPECT_EQ(labelText("result", result), c.result);
        // Back at 0, the screen counts as idle again and the back key works.
        EXPECT_EQ(savedata.getrealtempvalue(), 0);
        EXPECT_EQ(savedata.getrealtempvalue2(), c.skill);
        EXPECT_EQ(savedata.gettouchwhatskillLv(), c.grade + 1);
        EXPECT_EQ(screen()->getGatherstep(), 0);
        EXPECT_EQ(sent("skillupgrade"), 1u);
    }
}

// Runes are full and the upgrade passes the gates, so the reply alone decides. Return values 0 and
// 10000 end alike, in message 70.
TEST_F(SkillScreenUpgrade, ARefusedGradeStepChangesNothing) {
    for (const char* reply : {R"([{"return":0}])", R"([{"return":10000}])"}) {
        SCOPED_TRACE(reply);
        openWindow(1280.f);
        http->clearRequests();
        setSkill(1, 2, 1, 6);
        savedata.setmygoldvalue(30000.0);
        answer("skillupgrade", reply);
        openScreen();
        tap(upgrade());
        EXPECT_TRUE(settle());
        h().step(2);
        EXPECT_TRUE(showsAlarm(70));
        EXPECT_EQ(savedata.getskilllv(1), 2);
        EXPECT_EQ(runesOf(1), std::vector<int>(6, 1));
        EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 30000.0);
        // A refusal must also release the busy state, or the screen could no longer be closed with
        // the back key.
        EXPECT_EQ(savedata.getrealtempvalue(), 0);
        EXPECT_EQ(savedata.getmainvaluenew(), 0);
    }
}

// Skill 1 at grade 6 and tier 1: the confirmation's yes sends request 57; its answer 2 is the new
// tier, the grade goes back to 1 without runes and the tier step's 500,000 gold is paid.
TEST_F(SkillScreenUpgrade, ATierStepThroughTheConfirmationClosesTheScreenForTheTownsMessage) {
    openWindow(1520.f);
    setSkill(1, 6, 1, 6);
    savedata.setmygoldvalue(600000.0);
    answer("skillup", R"([{"return":2}])");
    openScreen();
    tap(upgrade());
    ConformPopup* confirm = h().find<ConformPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getKind(), 1);
    EXPECT_FLOAT_EQ(confirm->getPosition().x, offset());
    // The popup itself lies at offset(), so its yes button is touched at 770 plus that offset.
    h().touch(770.f + offset(), 176.f);
    ASSERT_TRUE(h().stepUntil([this] { return screen() == nullptr; }, 240));
    EXPECT_EQ(sent("skillup"), 1u);
    const std::string body = lastBodyOf("skillup");
    EXPECT_EQ(body.substr(body.rfind('&') + 1), "code=1");
    EXPECT_EQ(savedata.getskilllv(1), 1);
    // This array counts skills from 0, so index 0 is skill 1, while getskilllv takes the skill's
    // number itself.
    EXPECT_EQ(savedata.getserverskillupcnt(0), 2);
    EXPECT_EQ(runesOf(1), std::vector<int>(6, 0));
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 100000.0);
    EXPECT_EQ(savedata.getmainvaluenew(), 2);
    EXPECT_EQ(savedata.getconformcnt2(), 1) << "the skill, for the town's message 103";
}

// Any busy value would do for the first half; the same key is then accepted at 0. The close sound
// is expected once for two presses, so the refused one is silent.
TEST_F(SkillScreenUpgrade, TheBackKeyClosesOnlyAnIdleScreen) {
    openScreen();
    savedata.setrealtempvalue(78);
    h().backKey();
    EXPECT_NE(screen(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 0);
    savedata.setrealtempvalue(0);
    h().backKey();
    h().step();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
}

}  // namespace
