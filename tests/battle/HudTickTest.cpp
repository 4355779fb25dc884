// The HUD's tick at 1/59 s: cool-downs by the frame time, the clock of each battle kind, the end
// phases' pacing, the reward boxes and the next button, the skill freeze, the time skill and the
// pause after the app comes back.
#include "HudTestFixture.h"
#include "battle/IngameStopPopup.h"

using namespace hud_test;

namespace {

// The tests play the battle's part by writing shared savedata values, stepping the HUD frame by
// frame, then reading back what it shows or wrote. A step is one frame of 1/59 s, so 59 steps make
// one counted second.
class HudTick : public HudTest {
protected:
    // The own skill of a slot, cast by touch while both sides fight; the battle plays it at once.
    void cast(int slot) {
        // The fight counter is raised just for the touch. The HUD answers by setting skilluseonoff
        // to 1 and skillusecnt to the slot plus one, so slot 0 reads 1. Clearing skilluseonoff
        // stands in for the battle playing the skill. A failed ASSERT here leaves this helper but
        // not the calling test.
        savedata.setfightcnt(1);
        tapSlot(slot);
        ASSERT_EQ(savedata.getskilluseonoff(), 1);
        ASSERT_EQ(savedata.getskillusecnt(), slot + 1);
        savedata.setskilluseonoff(0);
        savedata.setfightcnt(0);
    }
    // True when the cover, the number and the sweep all show. A false result therefore proves just
    // that at least one of them is hidden.
    static bool cooling(SkillButtonPopup* hud, int slot) {
        return hud->skillcover[slot]->isVisible() && hud->cooldownlabel[slot]->isVisible() &&
               hud->cooldownsweep[slot]->isVisible();
    }
    static std::string count(SkillButtonPopup* hud, int slot) { return hud->cooldownlabel[slot]->getString(); }
    // Some battle kinds start without a clock, so a missing label gives a text that can't equal a
    // time instead of a null access.
    static std::string clock(SkillButtonPopup* hud) { return hud->timerlabel ? hud->timerlabel->getString() : "(none)"; }
};

// ---- Own cool-downs

struct CooldownCase {
    // Counted from 0, as tapSlot() and the HUD's arrays do.
    int slot;
    int seconds;
};

TEST_F(HudTick, EachOwnCooldownLastsItsSecondsOfFrameTime) {
    const CooldownCase cases[] = {{0, 15}, {1, 25}, {2, 25}, {3, 30}, {4, 50}};
    for (const CooldownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        // Each case gets a fresh HUD, and hudAlone() clears the skilluseonoff that the last touch
        // of the case before left at 1.
        SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
        cast(c.slot);
        EXPECT_TRUE(cooling(hud, c.slot));
        EXPECT_EQ(count(hud, c.slot), std::to_string(c.seconds));
        harness->step(59);
        EXPECT_EQ(count(hud, c.slot), std::to_string(c.seconds - 1)) << "59 frames make a second";
        // Stops one frame short of the end. For 15 seconds: 59 frames above plus 59 * 14 - 1 = 825
        // here make 884 of 885, so the count still reads 1.
        harness->step(59 * (c.seconds - 1) - 1);
        EXPECT_TRUE(cooling(hud, c.slot));
        EXPECT_EQ(count(hud, c.slot), "1");
        harness->step();
        EXPECT_FALSE(cooling(hud, c.slot)) << "ready on the frame its last second is counted";
        EXPECT_FALSE(hud->skillcover2[c.slot]->isVisible());
        // Ready again (and the fifth skill's buff over): the next touch casts.
        savedata.setactiveskillbuffonoff(0);
        // cast() put the fight counter back to 0, so it must be raised again before the touch can
        // cast.
        savedata.setfightcnt(1);
        tapSlot(c.slot);
        EXPECT_EQ(savedata.getskilluseonoff(), 1);
    }
}

TEST_F(HudTick, CooldownsCountTimeNotFrames) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    cast(0);
    // Calls the tick directly with a chosen frame time. Three quarters of a second are not yet a
    // count, and 0.25 adds up exactly in binary, so the fourth call lands on 1.0 without rounding.
    for (int i = 0; i < 3; ++i) hud->scheduleFunction(0.25f);
    EXPECT_EQ(count(hud, 0), "15");
    hud->scheduleFunction(0.25f);
    EXPECT_EQ(count(hud, 0), "14") << "four quarter seconds";
    // The part of a second past the full one is dropped.
    hud->scheduleFunction(0.9f);
    // The two calls add up to 1.8 s, which takes one second off and drops the 0.8. Were it kept,
    // the 0.2 below would complete another second and the count would read 12.
    hud->scheduleFunction(0.9f);
    EXPECT_EQ(count(hud, 0), "13");
    hud->scheduleFunction(0.2f);
    EXPECT_EQ(count(hud, 0), "13");
}

TEST_F(HudTick, TheFreezeHoldsTheCooldownsAndGreysTheirCounts) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    cast(1);
    // The freeze is a handshake over one value: the battle writes 1 and the HUD answers 2 once it
    // has frozen; the battle writes 3 and the HUD answers 0 once it has let go.
    savedata.setskillmovestoponoff(1);  // a side fell
    harness->step();
    EXPECT_EQ(savedata.getskillmovestoponoff(), 2);
    EXPECT_EQ(hud->cooldownlabel[1]->getColor(), engine::Color3B(110, 110, 110));
    // More than five seconds of frames, so a cool-down that kept running would show at once.
    harness->step(300);
    EXPECT_EQ(count(hud, 1), "25");
    savedata.setskillmovestoponoff(3);  // the hero walks off
    harness->step();
    EXPECT_EQ(savedata.getskillmovestoponoff(), 0);
    EXPECT_EQ(hud->cooldownlabel[1]->getColor(), engine::Color3B(255, 255, 255));
    // 58 frames and not 59 complete the second, because a frame that switched the freeze was
    // already counted towards it.
    harness->step(58);
    EXPECT_EQ(count(hud, 1), "24");
}

TEST_F(HudTick, ThePausedGameCountsNoCooldown) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    cast(0);
    // Value 2 is the settled pause. The 300 frames leave no part of a second behind either, since
    // a full 59 are needed after it for the first count.
    savedata.setstopcnt(2);
    harness->step(300);
    EXPECT_EQ(count(hud, 0), "15");
    savedata.setstopcnt(0);
    harness->step(59);
    EXPECT_EQ(count(hud, 0), "14");
}

TEST_F(HudTick, TheTimeSkillReadiesTheFirstSkillAtOnce) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    cast(0);
    cast(1);
    // A request from the battle: the HUD takes it on its next tick, sets the value back to 0 and
    // raises timemagicrealonoff instead.
    savedata.settimemagiconoff(1);
    harness->step();
    EXPECT_FALSE(cooling(hud, 0));
    EXPECT_TRUE(cooling(hud, 1)) << "only the first skill";
    EXPECT_EQ(savedata.gettimemagiconoff(), 0);
    EXPECT_EQ(savedata.gettimemagicrealonoff(), 1);
    // The asserts inside cast() prove that slot 0 really casts again, not just that its cover is
    // gone.
    cast(0);
}

// ---- The clock

struct ClockCase {
    BATTLE_TYPE type;
    int chapter;
    const char* start;
    const char* afterOneSecond;
    // Height of the clock's frame; its x is 51 in all these cases.
    float frameY;
};

TEST_F(HudTick, EachBattleKindHasItsClock) {
    // Stage time depends on the chapter: 90 s in chapters 1 and 3, then 10 s more per chapter from
    // the fourth, so chapter 7 has 90 + 4 * 10 = 130 s, shown as 2:10. The other kinds are tried
    // with chapter 2.
    const ClockCase cases[] = {
        {BATTLE_TYPE_DRAGONRAID, 2, "2:00", "1:59", 54.f},  {BATTLE_TYPE_HELL, 2, "2:00", "1:59", 54.f},
        {BATTLE_TYPE_TOWERDEFENCE, 2, "1:30", "1:29", 82.f}, {BATTLE_TYPE_ARENA, 2, "2:30", "2:29", 54.f},
        {BATTLE_TYPE_GUILDVS, 2, "2:30", "2:29", 54.f},     {BATTLE_TYPE_PUREARENA, 2, "2:30", "2:29", 54.f},
        {BATTLE_TYPE_MIRROR, 2, "1:30", "1:29", 82.f},      {BATTLE_TYPE_CAVE, 2, "1:30", "1:29", 82.f},
        {BATTLE_TYPE_ILLUSION, 2, "1:50", "1:49", 82.f},    {BATTLE_TYPE_STAGE, 1, "1:30", "1:29", 82.f},
        {BATTLE_TYPE_STAGE, 3, "1:30", "1:29", 82.f},       {BATTLE_TYPE_STAGE, 4, "1:40", "1:39", 82.f},
        {BATTLE_TYPE_STAGE, 5, "1:50", "1:49", 82.f},       {BATTLE_TYPE_STAGE, 6, "2:00", "1:59", 82.f},
        {BATTLE_TYPE_STAGE, 7, "2:10", "2:09", 82.f},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " chapter " << c.chapter);
        // Has to be set before hudAlone(), because the clock is expected to show its start time as
        // soon as that returns.
        savedata.setrealtempvalue8(c.chapter);
        savedata.setrealtempvalue9(1);
        SkillButtonPopup* hud = hudAlone(c.type);
        ASSERT_NE(hud->timerframe, nullptr);
        EXPECT_EQ(hud->timerframe->getPosition(), engine::Vec2(51.f, c.frameY));
        EXPECT_EQ(clock(hud), c.start);
        harness->step(58);
        EXPECT_EQ(clock(hud), c.start);
        harness->step();
        EXPECT_EQ(clock(hud), c.afterOneSecond);
    }
}

TEST_F(HudTick, MonsterRowBattlesHaveAClockOnlyWhenTheRowSetsOne) {
    for (BATTLE_TYPE type : {BATTLE_TYPE_INFINITETOWER, BATTLE_TYPE_GUILDDOLL}) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(type));
        SkillButtonPopup* hud = hudAlone(type);
        EXPECT_EQ(hud->timerframe, nullptr);
        // Without a clock no time-over may be raised, however long the battle runs.
        harness->step(200);
        EXPECT_EQ(savedata.gettimeover(), 0);
        // Creates the clock on demand from a number of seconds: 75 reads 1:15. Sixteen seconds
        // later 59 are left, which checks the step below a full minute.
        hud->SettingTimer(75);
        ASSERT_NE(hud->timerframe, nullptr);
        EXPECT_EQ(hud->timerframe->getPosition(), engine::Vec2(55.f, 84.f));
        EXPECT_EQ(clock(hud), "1:15");
        harness->step(59 * 16);
        EXPECT_EQ(clock(hud), "0:59");
    }
}

TEST_F(HudTick, TheClockTurnsRedAtTenSecondsAndEndsTheFightAtZero) {
    savedata.setrealtempvalue8(1);
    savedata.setautoonoff(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    // The chapter 1 stage starts at 90 s. One frame before the 80th second is full, 79 have been
    // counted, which leaves 11; the next frame gives 10.
    harness->step(59 * 80 - 1);
    EXPECT_EQ(clock(hud), "0:11");
    EXPECT_EQ(hud->timerlabel->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(hud->timerlabel->getScale(), 1.f);
    harness->step();
    EXPECT_EQ(clock(hud), "0:10");
    EXPECT_EQ(hud->timerlabel->getColor(), engine::Color3B(255, 0, 0));
    // Popped to 1.3 and, in the same frame, the first 0.03 of its shrink.
    EXPECT_NEAR(hud->timerlabel->getScale(), 1.27f, 1e-4);
    // Nine more frames of 0.03 take the scale from 1.27 back to 1.
    harness->step(9);
    EXPECT_NEAR(hud->timerlabel->getScale(), 1.f, 1e-4);
    // Takes off the nine frames just stepped, so this ends exactly nine seconds after 0:10, on the
    // very frame that shows 0:01 and pops the label.
    harness->step(59 * 9 - 9);
    EXPECT_EQ(clock(hud), "0:01");
    EXPECT_NEAR(hud->timerlabel->getScale(), 1.27f, 1e-4) << "every last second pops";
    EXPECT_EQ(savedata.gettimeover(), 0);
    EXPECT_EQ(savedata.getautoonoff(), 1);
    // The last second raises the time-over value for the battle and switches auto mode off, which
    // had been on until here.
    harness->step(59);
    EXPECT_EQ(clock(hud), "0:00");
    EXPECT_EQ(savedata.gettimeover(), 1);
    EXPECT_EQ(savedata.getautoonoff(), 0);
    // The clock stays at zero and doesn't run into negative time.
    harness->step(200);
    EXPECT_EQ(clock(hud), "0:00");
}

struct ClockHoldCase {
    const char* name;
    // Pause state: 1 asked for, 2 paused, 3 resume asked for, 0 running.
    int stopcnt;
    // End phase as held in realtempvalue11; 0 while the fight goes on.
    int phase;
};

TEST_F(HudTick, TheClockStandsWhilePausedAndInTheEndPhases) {
    const ClockHoldCase cases[] = {{"pause asked", 1, 0}, {"paused", 2, 0}, {"resume asked", 3, 0},
                                   {"end phase", 0, 4},  {"results written", 0, 7}, {"over", 0, 9999}};
    for (const ClockHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_MIRROR);
        savedata.setstopcnt(c.stopcnt);
        savedata.setrealtempvalue11(c.phase);
        harness->step(300);
        EXPECT_EQ(clock(hud), "1:30");
        savedata.setstopcnt(0);
        savedata.setrealtempvalue11(0);
        // A full 59 frames are needed after the hold, so none of the held frames were saved up
        // towards the next second.
        harness->step(59);
        EXPECT_EQ(clock(hud), "1:29") << "and goes on where it stood";
    }
}

TEST_F(HudTick, OnlyTheStageClockWaitsForTheNextButton) {
    for (BATTLE_TYPE type : {BATTLE_TYPE_STAGE, BATTLE_TYPE_CAVE}) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(type));
        savedata.setrealtempvalue8(1);
        SkillButtonPopup* hud = hudAlone(type);
        savedata.setboxvalue(1);
        // The drop is seen on a tick and the box needs time to land, so the test waits for the
        // button, with 200 frames as the limit. The clock is read after that, as it may run until
        // the button is up.
        ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
        const std::string before = clock(hud);
        harness->step(59 * 3);
        if (type == BATTLE_TYPE_STAGE) {
            EXPECT_EQ(clock(hud), before);
        } else {
            EXPECT_NE(clock(hud), before);
        }
    }
}

// ---- End phases

struct PhaseCase {
    int from;
    int ticks;  // HUD ticks until the phase moves on
    int to;
};

TEST_F(HudTick, TheEndPhasesMoveOnAfterTheirTicks) {
    // Phase 5 leads back to 4, and 6 to 7. Each case steps to one tick before the change and then
    // over it, so a delay one tick too short or too long fails.
    const PhaseCase cases[] = {{1, 120, 2}, {3, 70, 4}, {5, 120, 4}, {6, 120, 7}, {8, 60, 9}};
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.from);
        hudAlone(BATTLE_TYPE_STAGE);
        savedata.setrealtempvalue11(c.from);
        harness->step(c.ticks - 1);
        EXPECT_EQ(savedata.getrealtempvalue11(), c.from);
        harness->step();
        EXPECT_EQ(savedata.getrealtempvalue11(), c.to);
    }
}

TEST_F(HudTick, AWonBattleRunsPhasesOneToFourAndCollectsTheBoxes) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    savedata.setrealtempvalue11(1);
    harness->step(120);
    EXPECT_EQ(savedata.getrealtempvalue11(), 2);
    // Phase 2 lasts a single tick: it starts the moving on and hands over to phase 3.
    harness->step();
    EXPECT_EQ(savedata.getrealtempvalue11(), 3);
    EXPECT_EQ(hud->nextstate, 2) << "moving on";
    harness->step();
    EXPECT_EQ(hud->nextstate, 0) << "with nothing to collect, done";
    // With the step before, 69 of phase 3's 70 ticks have passed; the next one brings phase 4.
    harness->step(68);
    EXPECT_EQ(savedata.getrealtempvalue11(), 3);
    harness->step();
    EXPECT_EQ(savedata.getrealtempvalue11(), 4);
    harness->step(100);
    EXPECT_EQ(savedata.getrealtempvalue11(), 4) << "the battle takes phase 4 over";
}

TEST_F(HudTick, PhaseNineGivesTheNextIllusionStepItsTimeAgain) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_ILLUSION);
    // Illusion starts with 110 s, so 100 seconds bring the clock to its red, popping range, which
    // phase 9 then has to undo.
    harness->step(59 * 100);
    EXPECT_EQ(clock(hud), "0:10");
    savedata.setrealtempvalue11(8);
    harness->step(60);
    EXPECT_EQ(savedata.getrealtempvalue11(), 9);
    harness->step(5);
    EXPECT_EQ(savedata.getrealtempvalue11(), 9) << "the battle moves phase 9 on";
    EXPECT_EQ(hud->timerlabel->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(hud->timerlabel->getScale(), 1.f);
    EXPECT_EQ(clock(hud), "0:10") << "the label shows the new time from the next second";
    savedata.setrealtempvalue11(0);
    // The time was refilled to 110 s in phase 9 while the text stayed at 0:10; the first counted
    // second writes 109 s, 1:49.
    harness->step(59);
    EXPECT_EQ(clock(hud), "1:49");
}

// ---- Reward boxes and the next button

TEST_F(HudTick, DroppedBoxesLandThenFlyToTheCounter) {
    savedata.setrealtempvalue8(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    savedata.setboxvalue(3);
    harness->step();
    // The drop is a one-time request: the HUD resets it on the tick that takes it, so the same
    // boxes don't drop again.
    EXPECT_EQ(savedata.getboxvalue(), 0);
    for (int box = 0; box < 5; ++box) EXPECT_EQ(harness->isShown(hud->rewardbox[box]), box < 3);
    EXPECT_FALSE(hud->nextbutton->isVisible());
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    // They lie side by side on the ground: the steps 1, 3 and 5 spread them.
    const float x0 = hud->rewardbox[0]->getPosition().x;
    EXPECT_FLOAT_EQ(hud->rewardbox[0]->getPosition().y, 175.f);
    // Distances from x = 715 stand as 1 : 3 : 5. If the first box lay 20 points off, the second
    // would lie 60 and the third 100 points off.
    EXPECT_FLOAT_EQ(hud->rewardbox[1]->getPosition().x - 715.f, 3.f * (x0 - 715.f));
    EXPECT_FLOAT_EQ(hud->rewardbox[2]->getPosition().x - 715.f, 5.f * (x0 - 715.f));

    // A touch picks one up.
    const engine::Vec2 at = hud->rewardbox[1]->getPosition();
    harness->touch(at.x + 40.f, at.y + 30.f);
    // The box counts when it arrives, on the fifteenth step after the touch, not when it is
    // touched.
    harness->step(14);
    EXPECT_EQ(savedata.getboxeatcnt(), 0);
    harness->step();
    EXPECT_EQ(savedata.getboxeatcnt(), 1);
    EXPECT_EQ(hud->boxcountlabel->getString(), "1");
    EXPECT_FALSE(harness->isShown(hud->rewardbox[1]));
    harness->step();
    EXPECT_GT(hud->boxcountlabel->getScale(), 1.f) << "the counter pops";

    // The next button sends the rest, one every 10 frames, and moves on.
    tapNext();
    EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_MOVEON);
    EXPECT_FALSE(hud->nextbutton->isVisible());
    // Enough for both boxes left: they start 10 frames apart and fly about 15. The total of 3
    // shows that the box picked up by hand isn't collected twice.
    harness->step(45);
    EXPECT_EQ(savedata.getboxeatcnt(), 3);
    EXPECT_EQ(hud->nextstate, 0);
    EXPECT_FLOAT_EQ(hud->boxcountlabel->getScale(), 1.f);
}

TEST_F(HudTick, AutoModeMovesOnFiftyFramesAfterTheLastBoxLands) {
    savedata.setautoonoff(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    savedata.setboxvalue(1);
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    // The landing frame is the first of the fifty.
    const int before = clicks();
    // Together with the landing frame this makes 49, so the next step is the fiftieth.
    harness->step(48);
    EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_NONE);
    harness->step();
    EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_MOVEON);
    EXPECT_FALSE(hud->nextbutton->isVisible());
    // Auto mode gives the same single click sound that a button press would.
    EXPECT_EQ(clicks(), before + 1);
    harness->step(30);
    EXPECT_EQ(savedata.getboxeatcnt(), 1);
}

TEST_F(HudTick, ADropInTheEndPhaseRaisesNoNextButton) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    savedata.setboxvalue(2);
    // The phase is set before any tick sees the drop, so the boxes come down with the fight
    // already ended.
    savedata.setrealtempvalue11(4);
    harness->step(200);
    EXPECT_FALSE(hud->nextbutton->isVisible());
    EXPECT_EQ(hud->nextstate, 0);
}

TEST_F(HudTick, ADropOfMoreThanFiveBoxesShowsFive) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_INFINITETOWER);
    savedata.setboxvalue(8);
    harness->step();
    int shown = 0;
    // isShown() gives a bool, so the sum is the number of boxes on screen.
    for (engine::Sprite* box : hud->rewardbox) shown += harness->isShown(box);
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(harness->logContains("box drop of 8"));
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    tapNext();
    // Five boxes sent 10 frames apart, plus the flight of the last, fit into 80 frames. Five are
    // collected, not the eight asked for.
    harness->step(80);
    EXPECT_EQ(savedata.getboxeatcnt(), 5);
}

struct IllusionBoxCase {
    int before;
    int stepReached;  // GameManager::illusionStepReached
    int after;
};

TEST_F(HudTick, IllusionBoxesCountWithTheStepsReached) {
    // One box is dropped and collected in each case, yet two counts stay as they were: 1 box with
    // step 3 reached, and 5 boxes with step 5. The others go up by one.
    const IllusionBoxCase cases[] = {{1, 3, 1}, {1, 2, 2}, {0, 0, 1}, {4, 3, 5}, {5, 5, 5}};
    for (const IllusionBoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " boxes, step " << c.stepReached);
        SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_ILLUSION);
        // Set after hudAlone() and before the drop, so the count is in place when the box is
        // collected.
        savedata.setboxeatcnt(c.before);
        gm()->illusionStepReached = c.stepReached;
        savedata.setboxvalue(1);
        ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
        tapNext();
        harness->step(30);
        EXPECT_EQ(savedata.getboxeatcnt(), c.after);
    }
}

TEST_F(HudTick, TheNextButtonSwaysWhileItIsUp) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    savedata.setboxvalue(1);
    ASSERT_TRUE(harness->stepUntil([&] { return hud->nextbutton->isVisible(); }, 200));
    // The landing frame already sways it by one.
    EXPECT_FLOAT_EQ(hud->nextbutton->getPosition().x, 1116.f);
    // One point per frame: 39 more frames reach 1155, 40 points from the rest position of 1115,
    // and the next 40 bring it back.
    harness->step(39);
    EXPECT_FLOAT_EQ(hud->nextbutton->getPosition().x, 1155.f);
    harness->step(40);
    EXPECT_FLOAT_EQ(hud->nextbutton->getPosition().x, 1115.f);
}

// ---- Back from the background

TEST_F(HudTick, ComingBackFromTheBackgroundPausesTheBattle) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    // Gives the HUD a running sweep, so the test can see that the pause stops its actions too.
    cast(0);
    const int before = clicks();
    // The app's return is a flag that the next tick takes and clears. It asks for a pause with
    // stopcnt 1 and opens the dialog.
    gm()->backAutoPause = 1;
    harness->step();
    EXPECT_EQ(gm()->backAutoPause, 0);
    EXPECT_EQ(savedata.getstopcnt(), 1);
    auto* popup = dynamic_cast<IngameStopPopup*>(hud->getChildByTag(SkillButtonPopup::kPausePopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1199999);
    EXPECT_EQ(clicks(), before) << "no click";
    EXPECT_TRUE(hud->cooldownsweep[0]->isPaused());
    // A second return replaces the dialog.
    gm()->backAutoPause = 1;
    harness->step();
    EXPECT_EQ(harness->findAllOf<IngameStopPopup>().size(), 1u);
}

TEST_F(HudTick, NoPauseOnceTheEndHasBeenSent) {
    hudAlone(BATTLE_TYPE_INFINITETOWER);
    savedata.setwhatfightcnt(FIGHT_END_INFINITETOWER);
    // Lets the HUD tick once with the end already sent before the return from the background is
    // raised.
    harness->step();
    gm()->backAutoPause = 1;
    harness->step();
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty());
    EXPECT_EQ(savedata.getstopcnt(), 0);
}

TEST_F(HudTick, TheStartCoverFadesOut) {
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_CAVE);
    EXPECT_EQ(hud->startcover->getOpacity(), 255);
    harness->step();
    EXPECT_EQ(hud->startcover->getOpacity(), 235);
    // The cover loses 20 a frame. After 13 frames that would be 260, more than the 255 it had, so
    // the opacity has to stop at 0 and not wrap round.
    harness->step(12);
    EXPECT_EQ(hud->startcover->getOpacity(), 0);
}

}  // namespace
