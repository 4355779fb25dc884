// What the higher tiers of the active skills add to a cast of either side: the time magic, the
// attack buff, the defence cut and the delayed blast, the stun, the heals and the skill-5 buff,
// each through the effect records and icon rows that outlive the cast.
#include <string>

#include "SkillTestFixture.h"
#include "battle/BattleCombat.h"
#include "engine/render/Texture2D.h"
#include "testing/Harness.h"

using namespace battle_test;

namespace {

// Each test gives one side this loadout or a changed copy, casts, and steps the battle frame by
// frame, with the other side as the target. Side 0 is the own hero and side 1 the enemy, and 1 -
// side is the target.
class SkillTier : public SkillTest {
protected:
    // Grade 5 everywhere. Skill 1: 200 %, extra 50 %, attack buff 20 %, time magic never; skill
    // 2: 300 %, second strike 100 %, defence cut 20 %, blast never; skill 3: 100 %, blast 400 %,
    // stun never, heal 10 % of the maximum HP; skill 4 heals 1234.5; skill 5: 10 %, 5, 20 %.
    static constexpr SkillSet kTop = {
        {5, 5, 5, 5, 5}, {200, 300, 100}, {{50, 20, 0}, {100, 20, 0}, {400, 0, 10}}, 1234.5f, {10.f, 5.f, 20.f}};

    const Events kEvents = {{"skill2", {0.3f, 0.9f}}, {"skill1", {0.4f}}, {"skill4", {0.7f}}, {"skill5", {0.5f}}};

    // The record lies with the caster, even when the effect sits on the target. The tests read 19
    // for the skill-5 buff, 20 for the attack buff, 21 for the defence cut, 22 for the delayed
    // blast and 23 for the stun.
    static int* records(BattleScene* b, int side) { return side == 0 ? b->mypassiveon : b->sangdepassiveon; }
    // Remaining seconds under the same indices as records().
    static int* seconds(BattleScene* b, int side) { return side == 0 ? b->mypassivetime : b->sangdepassivetime; }
    // Looks through the three title slots of a side, so a test need not know which slot the title
    // took.
    static bool titleShown(BattleScene* b, int side) {
        for (int i = 0; i < 3; ++i) {
            if (b->bufftitleon[side][i] == 1) return true;
        }
        return false;
    }
};

// ---- Skill 1

TEST_F(SkillTier, TimeMagicAsksForSkillOneAgainAndNeverTwiceInARow) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "own" : "enemy");
        sharedState();
        gm()->language = 4;  // names as texts
        text("globalstr1193", "Time magic", "Zeitmagie");
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        SkillSet set = kTop;
        // At 100 the magic comes on the first cast without a seeded draw, so on the second cast
        // the chance alone would bring it again.
        set.tier[0][2] = 100;
        equip(b, side, set);
        // Each side raises its own flag, and the lambda reads the one of the side under test.
        auto magicAsked = [&] {
            return side == 0 ? savedata.gettimemagiconoff() == 1 : savedata.gettimemagiconoff2() == 1;
        };
        cast(side, 1);
        // Stage 4 is the magic's own stage, which is why the second cast is checked for not ending
        // in it.
        stepTo([&] { return b->skillstage[side] == 4; });
        engine::Sprite* effect = side == 0 ? b->myskilleffect : b->sangdeskilleffect;
        EXPECT_EQ(pictureOf(effect), "Effect/31-2.png");
        EXPECT_EQ(effect->getPosition(), side == 0 ? engine::Vec2(518, 400) : engine::Vec2(762, 400));
        EXPECT_EQ(animationOf(skillFigure(b, side)), "idle");
        EXPECT_TRUE(played("Sound/active31d2.mp3"));
        stepTo(magicAsked);
        engine::Label* name = (side == 0 ? b->myskillbufflabel : b->sangdeskillbufflabel)[0];
        EXPECT_TRUE(name->isVisible());
        // Language 4 takes the last of the texts registered above, not the English one.
        EXPECT_EQ(name->getString(), "Zeitmagie");
        EXPECT_FLOAT_EQ(name->getPositionX(), side == 0 ? 520.f : 770.f);
        // Counts the frames from the raised flag to the end of the cast. The bound of 200 turns a
        // cast that never ends into a failed check instead of a hanging test.
        int closing = 0;
        while (savedata.getskilluseonoff() != 0 && closing < 200) {
            harness->step();
            ++closing;
        }
        // The 10 frames between 59 and 49 are the distance between the two starting values.
        EXPECT_EQ(closing, side == 0 ? 59 : 49) << "the closing wait starts from -50 (own) or -40 (enemy)";

        // The HUD has reset skill 1's cool-down: the next cast plays without the magic.
        if (side == 0) {
            // Does the HUD's part by hand: the request is taken back and the second flag marks the
            // coming cast as the repeat. Without that mark the chance of 100 would bring the magic
            // again.
            savedata.settimemagiconoff(0);
            savedata.settimemagicrealonoff(1);
        } else {
            savedata.settimemagiconoff2(0);
            savedata.settimemagicrealonoff2(1);
        }
        cast(side, 1);
        playOut(b, side, kEvents);
        EXPECT_NE(b->skillstage[side], 4);
        // The repeat has used up its mark, so the block holds for one cast only.
        EXPECT_EQ(side == 0 ? savedata.gettimemagicrealonoff() : savedata.gettimemagicrealonoff2(), 0);
        EXPECT_FALSE(magicAsked());
    }
}

struct RollCase {
    const char* what;
    int side;
    BATTLE_TYPE type;
    int roll;  // the draw of the attack buff's chance
    bool raised;
};

// The chance is 30, or 70 in the cave, and a draw must lie below it: 29 passes and 30 fails, 69
// passes and 70 fails. The tier's 20 is the size of the buff, not its chance.
TEST_F(SkillTier, SkillOneRaisesTheAttackBuffOnItsRoll) {
    const RollCase rows[] = {
        {"own, 29 of 30", 0, BATTLE_TYPE_ARENA, 29, true},
        {"own, 30 of 30", 0, BATTLE_TYPE_ARENA, 30, false},
        {"own in the cave, 69 of 70", 0, BATTLE_TYPE_CAVE, 69, true},
        {"own in the cave, 70 of 70", 0, BATTLE_TYPE_CAVE, 70, false},
        {"enemy, 29 of 30", 1, BATTLE_TYPE_ARENA, 29, true},
        {"enemy, 30 of 30", 1, BATTLE_TYPE_ARENA, 30, false},
    };
    for (const RollCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(r.type);
        equip(b, r.side, kTop);
        cast(r.side, 1);
        // Stops one frame before the closing tick, in which the buff is drawn. Seeding any earlier
        // would let other draws of the battle use up the prepared number.
        stepTo([&] { return b->skillstage[r.side] == 3 && b->skilltick[r.side] == 9; });
        EXPECT_TRUE((r.side == 0 ? b->heroskillshade : b->sangdeskillshade)->isVisible()) << "the after-image plays";
        seedDraws({[&](int d) { return d == r.roll; }});
        harness->step();
        EXPECT_EQ(savedata.getskilluseonoff(), 0);
        EXPECT_FALSE((r.side == 0 ? b->heroskillshade : b->sangdeskillshade)->isVisible());
        EXPECT_EQ(records(b, r.side)[20], r.raised ? 1 : 0);
        // 20 % of 1005 is 201, so a raised attack reads 1206.
        EXPECT_EQ(b->attack[r.side], r.raised ? 1005 + 201 : 1005);
        // The rows without the buff end here, as there is no icon, title or picture to look at.
        if (!r.raised) continue;
        EXPECT_EQ(seconds(b, r.side)[20], 5);
        // The icon's code names the caster: 310 for the own side, and 1000 more for the enemy.
        EXPECT_EQ(b->bufficonslot[r.side][0], r.side == 0 ? 310 : 1310);
        EXPECT_TRUE(titleShown(b, r.side));
        EXPECT_TRUE(played("Sound/active31d1.mp3"));
        engine::Sprite* picture = (r.side == 0 ? b->mypassivesprite : b->sangdepassivesprite)[20];
        EXPECT_EQ(pictureOf(picture), "Effect/31-1.png");
        EXPECT_EQ(picture->isFlippedX(), r.side == 1);
        // The buff goes with its seconds, and the attack with it.
        stepUntil([&] { return records(b, r.side)[20] == 0; }, 400);
        // The attack must come back to exactly 1005, and the icon must leave its slot in the same
        // frame as the record.
        EXPECT_EQ(b->attack[r.side], 1005);
        EXPECT_EQ(b->bufficonslot[r.side][0], 0);
    }
}

// ---- Skill 2

struct StrikeCase {
    const char* what;
    int side;
    BATTLE_TYPE type;
    // Replaces the loadout's 0, under which the blast would never be armed.
    int blastChance;
    std::vector<int> draws;  // what the closing draws come out as, in order
    bool cut;
    bool blast;
};

// The closing tick draws first for the cut, with a chance of 30, and then for the blast, with the
// row's chance. With 50, a draw of 49 arms the blast and 50 does not, and the two results are
// independent.
TEST_F(SkillTier, SkillTwoCutsTheDefenceAndArmsTheDelayedBlast) {
    const StrikeCase rows[] = {
        {"own: both", 0, BATTLE_TYPE_ARENA, 50, {29, 49}, true, true},
        {"own: neither", 0, BATTLE_TYPE_ARENA, 50, {30, 50}, false, false},
        {"enemy: both", 1, BATTLE_TYPE_ARENA, 50, {0, 0}, true, true},
        {"enemy: the blast only", 1, BATTLE_TYPE_ARENA, 50, {99, 10}, false, true},
        // In the dragon layout the cut draws nothing: the first draw is the blast's.
        {"raid: no cut, blast on the first draw", 0, BATTLE_TYPE_DRAGONRAID, 50, {10, 99}, false, true},
        {"raid: the second draw does not count", 0, BATTLE_TYPE_DRAGONRAID, 50, {99, 10}, false, false},
    };
    for (const StrikeCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(r.type);
        SkillSet set = kTop;
        set.tier[1][2] = r.blastChance;
        equip(b, r.side, set);
        // The effect's record is read on the caster's side, but its icon and the lowered defence
        // on this one.
        const int t = 1 - r.side;
        cast(r.side, 2);
        // Tick 19 is the last one before the cast closes, so the seeded draws go to the cut and
        // the blast.
        stepTo([&] { return b->skillstage[r.side] == 3 && b->skilltick[r.side] == 19; });
        std::vector<std::function<bool(int)>> tests;
        // The number is captured by value because the test outlives the loop variable it comes
        // from.
        for (int d : r.draws) tests.push_back([d](int drawn) { return drawn == d; });
        // Two conditions are set in the raid rows as well, which shows there that the second
        // number has no influence: {10, 99} arms the blast and {99, 10} does not.
        seedDraws({tests[0], tests[1]});
        harness->step();
        EXPECT_EQ(savedata.getskilluseonoff(), 0);
        EXPECT_EQ(records(b, r.side)[21], r.cut ? 1 : 0);
        EXPECT_EQ(records(b, r.side)[22], r.blast ? 1 : 0);
        // The cut takes 20 % of the target's 1000, which leaves 800.
        EXPECT_EQ(b->defence[t], r.cut ? 1000 - 200 : 1000);
        const int offset = r.side == 0 ? 0 : 1000;
        std::vector<int> icons;
        // The row is filled from the front, so the first 0 ends it; the limit of 9 keeps a full
        // row from being read past its end.
        for (int j = 0; j < 9 && b->bufficonslot[t][j] != 0; ++j) icons.push_back(b->bufficonslot[t][j]);
        std::vector<int> expected;
        // The blast is armed after the cut and therefore stands before it: both together give 330,
        // 320 for the own caster and 1330, 1320 for the enemy.
        if (r.blast) expected.push_back(offset + 330);
        if (r.cut) expected.push_back(offset + 320);
        EXPECT_EQ(icons, expected) << "the debuffs go on the target's row, newest first";
        if (r.blast) {
            EXPECT_EQ(seconds(b, r.side)[22], 3);
            engine::Sprite* bomb = (r.side == 0 ? b->mypassivesprite : b->sangdepassivesprite)[22];
            EXPECT_EQ(pictureOf(bomb), "Effect/32-5.png");
            const bool raid = r.type == BATTLE_TYPE_DRAGONRAID;
            // In the dragon layout the bomb is raised by another 900 above the usual top order.
            EXPECT_EQ(bomb->getLocalZOrder(), b->topz + (raid ? 900 : 0));
            // The bomb lies at the target, so an enemy cast puts it on the left, and the raid has
            // a place of its own.
            EXPECT_EQ(bomb->getPosition(), r.side == 1 ? engine::Vec2(505, 242)
                                           : raid      ? engine::Vec2(810, 192)
                                                       : engine::Vec2(775, 242));
        }
        if (r.cut) {
            engine::Sprite* cut = (r.side == 0 ? b->mypassivesprite : b->sangdepassivesprite)[21];
            EXPECT_EQ(cut->getPosition(), r.side == 0 ? engine::Vec2(770, 530) : engine::Vec2(510, 530));
        }
        // One of the two effects is enough for the sound, as the row with only the blast shows.
        if (r.cut || r.blast) {
            EXPECT_TRUE(played("Sound/active32d4.mp3"));
        }
    }
}

// ---- Skill 3

struct StunCase {
    const char* what;
    int side;
    BATTLE_TYPE type;
    int state;  // the battle's state while the cast closes
    bool stunned;
};

// The stun's chance is set to 100, so what decides is the state at the closing and the kind of
// battle: the same cast stuns in MOTION_SWINGING and fails in MOTION_FIGHT or against the dragon.
TEST_F(SkillTier, SkillThreeStunsOnlyDuringTheExchangeAndNotABoss) {
    const StunCase rows[] = {
        {"own, in the exchange", 0, BATTLE_TYPE_ARENA, MOTION_SWINGING, true},
        {"own, between swings", 0, BATTLE_TYPE_ARENA, MOTION_FIGHT, false},
        {"own, against the dragon", 0, BATTLE_TYPE_DRAGONRAID, MOTION_SWINGING, false},
        {"enemy, in the exchange", 1, BATTLE_TYPE_ARENA, MOTION_SWINGING, true},
    };
    for (const StunCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(r.type);
        SkillSet set = kTop;
        set.tier[2][1] = 100;
        equip(b, r.side, set);
        cast(r.side, 3);
        playOut(b, r.side, kEvents, 1);
        // Written between the two playOut calls, so that the part of the cast that closes it runs
        // under the row's state.
        b->motionstate = r.state;
        playOut(b, r.side, kEvents);
        const int t = 1 - r.side;
        EXPECT_EQ(records(b, r.side)[23], r.stunned ? 1 : 0);
        if (!r.stunned) continue;
        EXPECT_EQ(seconds(b, r.side)[23], 2);
        skeleton::SkeletonAnimation* target = t == 0 ? b->heroskeleton : b->sangdeskeleton;
        EXPECT_EQ(animationOf(target), "stun");
        // The stun plays at normal speed, whatever pace the figure fought at.
        EXPECT_FLOAT_EQ(target->getTimeScale(), 1.f);
        // The icon goes on the stunned side's row, while its code still tells who cast it.
        EXPECT_EQ(b->bufficonslot[t][0], r.side == 0 ? 350 : 1350);
        EXPECT_TRUE(titleShown(b, t));
        EXPECT_TRUE(played("Sound/passive5.mp3"));
    }
}

struct HealCase {
    const char* what;
    int side;
    int skill;
    double before;
    double after;
    const char* number;
};

// The maximum is 200000, so skill 3 heals 20000. From 195000 that would reach 215000 and is held
// at 200000, yet the number still shows the full 20000. Skill 4 shows 1234 without its fraction,
// while the HP keeps it: 100000 becomes 101234.5.
TEST_F(SkillTier, HealsShowTheirAmountAndStopAtTheMaximum) {
    const HealCase rows[] = {
        {"skill 3's heal after the blast", 0, 3, 100000, 120000, "20000"},
        {"skill 3's heal stops at the maximum", 0, 3, 195000, 200000, "20000"},
        {"skill 3's heal on full HP", 1, 3, 200000, 200000, "20000"},
        {"skill 4 adds its fraction", 0, 4, 100000, 101234.5, "1234"},
        {"skill 4 stops at the maximum", 1, 4, 199000, 200000, "1234"},
    };
    for (const HealCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        equip(b, r.side, kTop);
        b->hp[r.side] = r.before;
        cast(r.side, r.skill);
        // Skill 3 writes its heal into the second number label, skill 4 into the first.
        const int number = r.skill == 3 ? 1 : 0;
        engine::Label* label = (r.side == 0 ? b->myskillnumber : b->sangdeskillnumber)[number];
        bool shown = false;
        std::string text;
        // The label is visible for only part of the cast, so it is sampled in each frame and the
        // last text is kept.
        for (int frame = 0; frame < 3000 && savedata.getskilluseonoff() != 0; ++frame) {
            harness->step();
            if (label->isVisible() && b->skillhealrunning[r.side] == 1) {
                shown = true;
                text = label->getString();
            }
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(text, r.number);
        EXPECT_DOUBLE_EQ(b->hp[r.side], r.after);
        // Must stop the test on null, because the next line goes through the pointer.
        ASSERT_NE(label->getCharMapTexture(), nullptr);
        EXPECT_EQ(label->getCharMapTexture()->getPath(), "Ingame/healnumber.png");
    }
}

// ---- Skill 5

struct BuffCase {
    const char* what;
    int side;
    int grade;
    float attackPercent;
    bool stunnedByTheOther;
    int closing;  // ticks of the closing wait
    int attack;
    int critical;
    float speed;
    bool paceShown;
};

TEST_F(SkillTier, SkillFiveRaisesWhatItsTiersOwn) {
    const float base = 1.2f;
    const BuffCase rows[] = {
        {"grade 1: attack", 0, 1, 10.f, false, 40, 1105, 0, base, false},
        {"grade 3: and critical", 0, 3, 10.f, false, 60, 1105, 5, base, false},
        {"grade 5: and speed", 0, 5, 10.f, false, 80, 1105, 5, base * 1.2f, true},
        {"an attack gain below 1 adds nothing", 0, 1, 0.05f, false, 40, 1005, 0, base, false},
        {"stunned by the enemy: the pace waits", 0, 5, 10.f, true, 80, 1105, 5, base * 1.2f, false},
        {"enemy grade 5", 1, 5, 10.f, false, 80, 1105, 5, base * 1.2f, true},
        {"enemy stunned by the hero", 1, 5, 10.f, true, 80, 1105, 5, base * 1.2f, false},
    };
    for (const BuffCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        SkillSet set = kTop;
        set.grade[4] = r.grade;
        set.buff[0] = r.attackPercent;
        equip(b, r.side, set);
        b->attackspeed[r.side] = b->baseattackspeed[r.side] = base;
        skeleton::SkeletonAnimation* figure = r.side == 0 ? b->heroskeleton : b->sangdeskeleton;
        // A pace that is neither the base nor the raised speed, so an untouched figure can be told
        // from one that was set.
        figure->setTimeScale(0.5f);
        // Remaining time in the other side's record 0 marks the caster as stunned. The speed value
        // still rises, but the figure does not take it over.
        if (r.stunnedByTheOther) seconds(b, 1 - r.side)[0] = 1;
        cast(r.side, 5);
        harness->step();
        // Starts at 1 for the step just made, so grade 1 must come to 47 + 40 = 87 frames.
        int frames = 1;
        while (savedata.getskilluseonoff() != 0 && frames < 400) {
            harness->step();
            ++frames;
        }
        EXPECT_EQ(frames, 47 + r.closing);
        EXPECT_EQ(b->attack[r.side], r.attack);
        EXPECT_EQ(b->critical[r.side], r.critical);
        EXPECT_FLOAT_EQ(b->attackspeed[r.side], r.speed);
        EXPECT_FLOAT_EQ(figure->getTimeScale(), r.paceShown ? r.speed : 0.5f);
        EXPECT_EQ(records(b, r.side)[19], 1);
        EXPECT_EQ(seconds(b, r.side)[19], 15);
        EXPECT_EQ(b->bufficonslot[r.side][0], r.side == 0 ? 340 : 1340);
        engine::Sprite* aura = (r.side == 0 ? b->mypassivesprite : b->sangdepassivesprite)[19];
        EXPECT_EQ(pictureOf(aura), "Effect/35-2.png");
        EXPECT_EQ(aura->getPosition(), r.side == 0 ? engine::Vec2(487, 249) : engine::Vec2(797, 249));
        EXPECT_FALSE((r.side == 0 ? b->myskilleffect : b->sangdeskilleffect)->isVisible());
    }
}

TEST_F(SkillTier, TheSkillFiveBuffEndsAfterItsFifteenSecondsAndGivesItsGainsBack) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    SkillSet set = kTop;
    // The half point tests the return of the gain: only 5 are added to the critical of 10, and
    // taking 5.5 from 15 would leave 9.5 instead of 10.
    set.buff[1] = 5.5f;
    equip(b, 0, set);
    b->attackspeed[0] = b->baseattackspeed[0] = 1.f;
    b->critical[0] = 10;
    cast(0, 5);
    stepUntil([&] { return savedata.getskilluseonoff() == 0; }, 400);
    ASSERT_EQ(b->attack[0], 1105) << "10 % of 1005 raises 100 whole points";
    ASSERT_EQ(b->critical[0], 15);
    // This flag is up for as long as the buff runs and is checked again after its end.
    EXPECT_EQ(savedata.getactiveskillbuffonoff(), 1);
    holdFigures(b);
    const int frames = stepUntil([&] { return b->mypassiveon[19] == 0; }, 2000);
    float elapsed = 0.f;
    int expected = 0;
    // Adds the frame time in the same float steps as the battle does. A plain 15 * 59 = 885 could
    // miss by a frame through rounding.
    while (elapsed < 15.f) {
        elapsed += engine::testkit::Harness::kFrameTime;
        ++expected;
    }
    EXPECT_EQ(frames, expected) << "15 s of summed frame times";
    EXPECT_EQ(b->attack[0], 1005) << "what the buff raised goes, not a point more";
    EXPECT_EQ(b->critical[0], 10);
    EXPECT_FLOAT_EQ(b->attackspeed[0], 1.f);
    EXPECT_EQ(savedata.getactiveskillbuffonoff(), 0);
    EXPECT_EQ(b->bufficonslot[0][0], 0);
}

// ---- The active-buff names

TEST_F(SkillTier, TheBuffNamesGrowClimbAndFadeInTheirSlots) {
    // Language 4 shows the names as labels and language 0 as pictures. Both must follow the same
    // motion, so the checks below go through the common Node.
    for (int language : {4, 0}) {
        SCOPED_TRACE(language == 4 ? "texts" : "pictures");
        sharedState();
        gm()->language = language;
        text("globalstr1196", "Attack", "Angriff");
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        equip(b, 0, kTop);
        cast(0, 5);
        harness->step(6);  // the first frame of the motion starts the first name
        engine::Node* name = language == 4 ? static_cast<engine::Node*>(b->myskillbufflabel[0])
                                           : static_cast<engine::Node*>(b->myskillbuffsprite[0]);
        ASSERT_EQ(b->myskillbuffon[0], 1);
        EXPECT_TRUE(name->isVisible());
        EXPECT_FLOAT_EQ(name->getPositionX(), 480.f);
        if (language == 4) {
            EXPECT_EQ(b->myskillbufflabel[0]->getString(), "Angriff");
        } else {
            EXPECT_EQ(pictureOf(b->myskillbuffsprite[0]), "Ingame/en/char36.png");
        }
        harness->step(10);
        EXPECT_NEAR(name->getScale(), 1.f, 1e-4f) << "full size in ten ticks";
        harness->step(10);
        // The climb is 4 px a tick, so 20 ticks make 80, and the position drawn in that frame is
        // still one step behind at 76.
        EXPECT_FLOAT_EQ(name->getPositionY(), 454.f + 76.f) << "80 px climbed, drawn from the rise before the step";
        EXPECT_EQ(name->getOpacity(), 255);
        harness->step(50);
        EXPECT_LT(name->getOpacity(), 255) << "fading from its 70th tick";
        harness->step(13);
        EXPECT_FALSE(name->isVisible());
        // Hiding the name also frees its slot.
        EXPECT_EQ(b->myskillbuffon[0], 0);
        // The third slot names tier 5 one row higher.
        EXPECT_EQ(b->myskillbuffon[2], 1);
        const engine::Node* third = language == 4 ? static_cast<engine::Node*>(b->myskillbufflabel[2])
                                                  : static_cast<engine::Node*>(b->myskillbuffsprite[2]);
        // Only a lower bound, because this slot started later than the first and is still in
        // motion.
        EXPECT_GE(third->getPositionY(), 454.f + 74.f);
    }
}

}  // namespace
