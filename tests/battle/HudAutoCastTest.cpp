// Casting without a touch, with a seeded rand(): the own side in auto mode, both sides of the
// arena, and the infinite tower's enemy; choices by health, the fifth skill's buff, missed draws.
#include <cstdlib>
#include <functional>

#include "HudTestFixture.h"

using namespace hud_test;

namespace {

// One skill start as fight() saw it. The frame counts from the first fight() call of the test, so
// expected frames read as fighting time since the HUD came up.
struct Cast {
    int frame;
    int phase;  // skilluseonoff: 1 own, 3 enemy
    int skill;  // skillusecnt
    bool operator==(const Cast& o) const { return frame == o.frame && phase == o.phase && skill == o.skill; }
};

// The test library prints a Cast through this operator, so a failed comparison names the frame,
// phase and skill instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Cast& c) {
    return out << "{frame " << c.frame << ", phase " << c.phase << ", skill " << c.skill << "}";
}

// Each test sets the health shares with sides(), then builds the HUD with hudAlone(), then lets
// fight() run frames and compares the casts it collected. The order matters because the HUD's
// start resets some of the battle's values.
class AutoCast : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Repeats the same draws on each run. Which skills a seed yields depends on the C library,
        // so tests that need a certain draw pick their own seed with seedWhere().
        std::srand(1);
    }

    // Frames of the fight; each skill that starts plays at once (the battle clears the phase).
    std::vector<Cast> fight(int frames) {
        std::vector<Cast> casts;
        for (int i = 0; i < frames; ++i) {
            // Set again before each step, so that each of these frames counts as a fighting frame.
            savedata.setfightcnt(1);
            harness->step();
            ++m_frame;
            if (savedata.getskilluseonoff() != 0) {
                casts.push_back({m_frame, savedata.getskilluseonoff(), savedata.getskillusecnt()});
                // Cleared right after recording. A phase left standing would stop the wait for the
                // next cast and would be recorded again in the next frame.
                savedata.setskilluseonoff(0);
            }
        }
        return casts;
    }
    static std::vector<int> framesOf(const std::vector<Cast>& casts, int phase) {
        std::vector<int> frames;
        for (const Cast& c : casts) {
            if (c.phase == phase) frames.push_back(c.frame);
        }
        return frames;
    }

    // A seed whose next draws make the predicate true.
    static unsigned seedWhere(const std::function<bool()>& draws) {
        // The predicate uses up the draws it tests, so the caller must pass the returned seed to
        // srand() again before the code under test draws. There is no upper limit: a predicate
        // that can never hold loops forever.
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (draws()) return seed;
        }
    }

    // Runs on across fight() calls but not through direct harness steps: after fight(119) and
    // fight(1), the next fight(1) reports frame 121.
    int m_frame = 0;
};

TEST_F(AutoCast, InAutoModeTheOwnSideCastsEvery120FightingFrames) {
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    // 700 frames reach past 600, where a fifth cast would fall. The shortest cooldown is 15 s, or
    // 900 frames at 60 a second, so a skill cast at 120 is not back before 1020.
    const std::vector<Cast> casts = fight(700);
    EXPECT_EQ(framesOf(casts, 1), (std::vector<int>{120, 240, 360, 480}))
        << "four skills, then all of those drawn above 30 % health cool down";
    // Indexed by skill number, 1 to 5; entry 0 stays unused.
    std::vector<bool> used(6, false);
    for (const Cast& c : casts) {
        EXPECT_NE(c.skill, 4) << "the fourth skill is never drawn above 30 % health";
        EXPECT_FALSE(used[c.skill]) << "a cooling skill is not cast again";
        used[c.skill] = true;
    }
}

TEST_F(AutoCast, OnlyFightingFramesCount) {
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_CAVE);
    savedata.setautoonoff(1);
    // The three stretches add up to 500 steps, each held back by a different condition. Had any of
    // them counted, the cast below would come before fighting frame 120.
    harness->step(100);  // fightcnt 0: the sides have not met
    savedata.setfightcnt(1);
    savedata.setskilluseonoff(2);  // a skill plays
    harness->step(200);
    savedata.setskilluseonoff(0);
    savedata.setstopcnt(2);  // paused
    harness->step(200);
    savedata.setstopcnt(0);
    EXPECT_EQ(framesOf(fight(120), 1), std::vector<int>{120});
}

TEST_F(AutoCast, WithAutoModeOffNothingIsCast) {
    sides(1.0, 1.0);
    hudAlone(BATTLE_TYPE_STAGE);
    EXPECT_TRUE(fight(500).empty());
}

TEST_F(AutoCast, AtThirtyPercentHealthTheFourthSkillIsTakenWhenReady) {
    // Exactly 0.3 tests the edge: it already counts as low health.
    sides(0.3, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    const std::vector<Cast> casts = fight(240);
    ASSERT_EQ(casts.size(), 2u);
    EXPECT_EQ(casts[0], (Cast{120, 1, 4}));
    EXPECT_NE(casts[1].skill, 4) << "cooling now";
}

TEST_F(AutoCast, AClosedFourthSkillDoesNotHoldTheCastsAtLowHealth) {
    // The low-health choice would be skill 4, which is closed here. The casts must fall back to
    // the open skills, and 360 frames give one turn to each of the three.
    savedata.setnowstage(6);  // skills 1 to 3 open, 4 and 5 closed
    savedata.setrealtempvalue8(1);  // a cleared stage: auto mode is free
    savedata.setrealtempvalue9(1);
    sides(0.2, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    const std::vector<Cast> casts = fight(360);
    EXPECT_EQ(framesOf(casts, 1), (std::vector<int>{120, 240, 360}));
    for (const Cast& c : casts) EXPECT_LE(c.skill, 3);
}

TEST_F(AutoCast, ElevenMissedDrawsCastNothingAndTheNextFrameDrawsAgain) {
    savedata.setnowstage(2);  // only the first skill is open
    savedata.setrealtempvalue8(1);  // a cleared stage: auto mode is free
    savedata.setrealtempvalue9(1);
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    // Stops one frame short of the first cast at 120, so the next frame is the one that draws.
    EXPECT_TRUE(fight(119).empty());
    // Eleven draws that all miss the first skill, then a set that finds it.
    const unsigned seed = seedWhere([] {
        // A draw of 0 out of four stands for the first skill, the one open here. The first loop
        // wants no hit in the eleven draws of frame 120, the second at least one in those of frame
        // 121.
        for (int i = 0; i < 11; ++i) {
            if (std::rand() % 4 == 0) return false;
        }
        for (int i = 0; i < 11; ++i) {
            if (std::rand() % 4 == 0) return true;
        }
        return false;
    });
    // Seeds again because the search has used up the draws. The test holds as long as nothing else
    // calls rand() in these two frames.
    std::srand(seed);
    EXPECT_TRUE(fight(1).empty());
    // The missed frame does not restart the wait: the cast comes at 121, not at 240.
    EXPECT_EQ(fight(1), (std::vector<Cast>{{121, 1, 1}}));
}

TEST_F(AutoCast, ADrawOfThreeAboveThirtyPercentCastsTheFifthSkill) {
    sides(0.9, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    fight(119);
    // The four draws stand for skills 1, 2, 3 and 5, so a 3 means the fifth skill, not the fourth.
    std::srand(seedWhere([] { return std::rand() % 4 == 3; }));
    EXPECT_EQ(fight(1), (std::vector<Cast>{{120, 1, 5}}));
    EXPECT_EQ(savedata.getactiveskillbuffonoff(), 1);
}

TEST_F(AutoCast, TheRunningFifthBuffHoldsEveryOwnCast) {
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_STAGE);
    // Set by hand, without a cast, so the fifth skill is still ready while its buff counts as
    // running.
    savedata.setactiveskillbuffonoff(1);
    EXPECT_TRUE(fight(400).empty()) << "the fifth skill is ready and its buff still runs";
    savedata.setactiveskillbuffonoff(0);
    // The wait ran out long ago and is kept, so the first frame without the buff casts.
    EXPECT_EQ(fight(1).size(), 1u);
}

TEST_F(AutoCast, AnAutomaticCastShowsLikeATouchedOne) {
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_STAGE);
    const std::vector<Cast> casts = fight(120);
    ASSERT_EQ(casts.size(), 1u);
    // Skills count from 1, the HUD's arrays from 0.
    const int slot = casts[0].skill - 1;
    EXPECT_TRUE(harness->isShown(hud->skillcover[slot]));
    EXPECT_TRUE(harness->isShown(hud->cooldownsweep[slot]));
    static const char* kSeconds[5] = {"15", "25", "25", "30", "50"};
    EXPECT_EQ(hud->cooldownlabel[slot]->getString(), kSeconds[slot]);
}

// ---- The arena

TEST_F(AutoCast, InTheArenaBothSidesCastEvery150FramesTheOpponentEightyLater) {
    sides(1.0, 1.0);
    // Auto mode is not switched on here, yet the own side casts: in the arena it needs no switch.
    hudAlone(BATTLE_TYPE_ARENA);
    const std::vector<Cast> casts = fight(400);
    EXPECT_EQ(framesOf(casts, 1), (std::vector<int>{150, 300}));
    // The first opponent cast is at 150 + 80 = 230, the second 150 frames later at 380.
    EXPECT_EQ(framesOf(casts, 3), (std::vector<int>{230, 380}));
    for (const Cast& c : casts) EXPECT_NE(c.skill, 4);
}

TEST_F(AutoCast, TheArenaOpponentTakesItsFourthSkillWhenLow) {
    sides(1.0, 0.25);
    hudAlone(BATTLE_TYPE_GUILDVS);
    const std::vector<Cast> casts = fight(230);
    // Guards back() below, which is undefined on an empty vector.
    ASSERT_FALSE(casts.empty());
    EXPECT_EQ(casts.back(), (Cast{230, 3, 4}));
}

TEST_F(AutoCast, TheArenaStopsCastingAtTheTimeOut) {
    sides(1.0, 1.0);
    hudAlone(BATTLE_TYPE_ARENA);
    // Must follow hudAlone(), since the HUD's start sets the time-out back to 0.
    savedata.settimeover(1);
    EXPECT_TRUE(fight(500).empty());
}

TEST_F(AutoCast, NobodyCastsInThePureArena) {
    sides(1.0, 1.0);
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_PUREARENA);
    // Set again so that auto mode is on whatever the HUD's start left there.
    savedata.setautoonoff(1);
    EXPECT_TRUE(fight(600).empty());
}

TEST_F(AutoCast, OneSkillPlaysAtATime) {
    savedata.setnowstage(2);
    sides(1.0, 1.0);
    SkillButtonPopup* hud = hudAlone(BATTLE_TYPE_ARENA);
    hud->cooldown[0] = 20;  // the only own skill cools down
    fight(229);
    // The own skill comes ready in the frame of the opponent's cast: the opponent's plays, the
    // own one follows.
    savedata.settimemagiconoff(1);
    EXPECT_EQ(fight(1).size(), 1u);
    // The own side's wait of 150 frames is long over, so its cast is put off by one frame and not
    // lost.
    const std::vector<Cast> next = fight(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], (Cast{231, 1, 1}));
}

// ---- The infinite tower's enemy

TEST_F(AutoCast, ATowerEnemyWithoutSkillsNeverCasts) {
    BattleScene& battle = sides(1.0, 1.0);
    for (int& level : battle.sangdeskilllv) level = 0;
    // The levels are zeroed before the HUD is built; 800 frames run far past frame 200, the first
    // cast of an enemy that has skills.
    hudAlone(BATTLE_TYPE_INFINITETOWER);
    EXPECT_TRUE(fight(800).empty());
}

TEST_F(AutoCast, ATowerEnemyWithOneSkillCastsItWheneverItsCooldownEnds) {
    BattleScene& battle = sides(1.0, 1.0);
    for (int& level : battle.sangdeskilllv) level = 0;
    // Index 1 is skill 2.
    battle.sangdeskilllv[1] = 3;
    hudAlone(BATTLE_TYPE_INFINITETOWER);
    // The second cast falls at 200 + 1500 = 1700, as soon as the cooldown ends, and not on the
    // 120-frame grid, whose next point would be 1760.
    const std::vector<Cast> casts = fight(200 + 1500 + 10);
    // 120 calls and the 80 of the start; then 25 s of 60 ticks.
    EXPECT_EQ(casts, (std::vector<Cast>{{200, 3, 2}, {1700, 3, 2}}));
}

TEST_F(AutoCast, ATowerEnemyCastsOnlyTheSkillsItHas) {
    BattleScene& battle = sides(1.0, 1.0);
    for (int& level : battle.sangdeskilllv) level = 0;
    battle.sangdeskilllv[0] = 1;
    battle.sangdeskilllv[4] = 2;
    hudAlone(BATTLE_TYPE_INFINITETOWER);
    const std::vector<Cast> casts = fight(500);
    // By the next turn at 440 both skills are cooling, so 500 frames bring two casts.
    EXPECT_EQ(framesOf(casts, 3), (std::vector<int>{200, 320}));
    ASSERT_EQ(casts.size(), 2u);
    EXPECT_NE(casts[0].skill, casts[1].skill);
    for (const Cast& c : casts) EXPECT_TRUE(c.skill == 1 || c.skill == 5) << c;
    EXPECT_EQ(savedata.getactiveskillbuffonoff2(), 1) << "the fifth skill's buff runs";
}

TEST_F(AutoCast, ATowerEnemyCastsBesideTheOwnAutoMode) {
    BattleScene& battle = sides(1.0, 1.0);
    for (int& level : battle.sangdeskilllv) level = 0;
    battle.sangdeskilllv[2] = 1;
    savedata.setautoonoff(1);
    hudAlone(BATTLE_TYPE_INFINITETOWER);
    // The own wait of 120 frames and the enemy's first 200 run side by side; neither cast restarts
    // the other's count.
    const std::vector<Cast> casts = fight(200);
    EXPECT_EQ(framesOf(casts, 1), std::vector<int>{120});
    EXPECT_EQ(casts.back(), (Cast{200, 3, 3}));
}

}  // namespace
