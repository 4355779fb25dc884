// Active skills of both sides played out frame by frame: the phases of a cast, the stilled field
// under its dark cover, the blows timed by the skill figure's events, the effect sheets, the hit
// values, and the field given back at the end.
#include <memory>
#include <set>
#include <string>

#include "SkillTestFixture.h"
#include "battle/BattleCombat.h"

using namespace battle_test;

namespace {

// The shared skill set and event times for the cast tests. The expected numbers below hang on
// both: changing a percentage in kPlain changes hit texts and HP losses, and changing an event
// time in kEvents moves the blows that expectTimedByEvents and the silent-figure tests look at.
class ActiveSkill : public SkillTest {
protected:
    // Grades 3 (skills 1 to 4) and 5 (skill 5): skill 1 slashes at 200 % with a 50 % extra,
    // skill 2 strikes at 300 % and again at 100 %, skill 3 strikes nine times at 100 % and
    // blasts at 400 %, skill 4 heals 1234.5, skill 5 raises 10 % attack, 5 critical points and
    // 20 % speed. No tier-4 or tier-5 chance comes up.
    static constexpr SkillSet kPlain = {
        {3, 3, 3, 3, 5}, {200, 300, 100}, {{50, 0, 0}, {100, 0, 0}, {400, 0, 0}}, 1234.5f, {10.f, 5.f, 20.f}};

    // The fixture's skill motions and the times of their events.
    const Events kEvents = {{"skill2", {0.3f, 0.9f}}, {"skill1", {0.4f}}, {"skill4", {0.7f}}, {"skill5", {0.5f}}};
};

// One cast and what it must leave behind. The side is 0 for the own hero and 1 for the enemy, and
// it indexes the battle's per-side arrays, so the target is always 1 - side. The motion names do
// not follow the skill numbers: skill 1 plays "skill2" and skill 2 plays "skill1".
struct Scenario {
    const char* what;
    int side;
    int skill;
    const char* motion;
    int hits;
    // Smaller than hits when a later hit follows without an event of its own, as skill 2's second
    // strike does (2 hits, 1 blow).
    int blows;      // the first hits, which the figure's events time
    double damage;  // HP the target loses
    std::vector<std::string> pictures;
    const char* sound;  // an effect the cast plays, or null
};

// Runs one full cast per row in three stages: a single step to check the stilled field, playOut to
// collect the hits and pictures up to the end, then checks that visibility, pausing and z orders
// are back. Both sides go through the same checks, because caster, target and skill figure are
// picked from the row's side.
TEST_F(ActiveSkill, EachSkillOfEachSidePlaysItsPhasesBlowsAndSheetsAndGivesTheFieldBack) {
    // The damage follows from a base of 5 a hit. Skill 1 lands 200 % (10) plus half of that (5)
    // twice, 30 in all; skill 2 lands 15 and then 5, 20 in all; skill 3 lands nine times 5 and a
    // blast of 20, 65 in all. Skills 4 and 5 touch no enemy HP.
    const Scenario rows[] = {
        {"own skill 1", 0, 1, "skill2", 2, 2, 30, {"Effect/31-4.png"}, "Sound/active31d4.mp3"},
        {"own skill 2", 0, 2, "skill1", 2, 1, 20, {"Effect/32-2.png", "Effect/32-3.png"}, "Sound/active32.mp3"},
        {"own skill 3", 0, 3, "skill4", 10, 10, 65, {"Effect/33-2.png", "Effect/33-3.png"}, "Sound/active33d3.mp3"},
        {"own skill 4", 0, 4, "healing", 0, 0, 0, {"Effect/34-3.png"}, "Sound/active34.mp3"},
        {"own skill 5", 0, 5, "buff", 0, 0, 0, {"Effect/35-1.png"}, "Sound/active35.mp3"},
        {"enemy skill 1", 1, 1, "skill2", 2, 2, 30, {"Effect/31-4.png"}, "Sound/active31d4.mp3"},
        {"enemy skill 2", 1, 2, "skill1", 2, 1, 20, {"Effect/32-2.png", "Effect/32-3.png"}, "Sound/active32d3.mp3"},
        {"enemy skill 3", 1, 3, "skill4", 10, 10, 65, {"Effect/33-2.png", "Effect/33-3.png"}, "Sound/active33d2.mp3"},
        {"enemy skill 4", 1, 4, "healing", 0, 0, 0, {"Effect/34-3.png"}, "Sound/active34.mp3"},
        {"enemy skill 5", 1, 5, "buff", 0, 0, 0, {"Effect/35-1.png"}, "Sound/active35.mp3"},
    };
    for (const Scenario& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        audio::AudioEngine::end();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        equip(b, r.side, kPlain);
        const bool own = r.side == 0;
        skeleton::SkeletonAnimation* caster = own ? b->heroskeleton : b->sangdeskeleton;
        skeleton::SkeletonAnimation* other = own ? b->sangdeskeleton : b->heroskeleton;
        // Read after equip and before the cast, so the heal and the buff are measured against the
        // equipped fighter.
        const double ownHp = b->hp[r.side];
        const int attack = b->attack[r.side];

        cast(r.side, r.skill);
        harness->step();
        // The set-up tick hands over to the effect at once.
        EXPECT_EQ(savedata.getskilluseonoff(), own ? 2 : 4);
        // The caster's own skeleton is hidden for the cast and the separate skill figure plays the
        // motion in its place.
        EXPECT_FALSE(caster->isVisible());
        EXPECT_TRUE(skillFigure(b, r.side)->isVisible());
        EXPECT_EQ(animationOf(skillFigure(b, r.side)), r.motion);
        EXPECT_TRUE(b->blackcover->isVisible());
        EXPECT_TRUE(b->heroskeleton->isPaused());
        EXPECT_TRUE(b->sangdeskeleton->isPaused());
        EXPECT_TRUE(b->mypetskeleton->isPaused());
        // Raised only for the cast; the checks after playOut expect the normal orders again, 4 for
        // the enemy and 5 for the hero.
        EXPECT_EQ(other->getLocalZOrder(), 1000001) << "the other fighter stands above the cover";
        EXPECT_EQ(b->motionstate, MOTION_SWINGING) << "the fight waits for the cast";

        const Played p = playOut(b, r.side, kEvents);
        EXPECT_EQ(static_cast<int>(p.hits.size()), r.hits);
        expectTimedByEvents(p, r.blows);
        // Both sides start at 100000 HP, so the target's remaining HP gives the summed damage
        // exactly.
        EXPECT_DOUBLE_EQ(b->hp[1 - r.side], 100000 - r.damage);
        for (const std::string& picture : r.pictures) EXPECT_EQ(p.pictures.count(picture), 1u) << picture;
        if (r.sound) {
            EXPECT_TRUE(played(r.sound)) << r.sound;
        }

        // The field is given back.
        EXPECT_EQ(savedata.getskilluseonoff(), 0);
        EXPECT_EQ(savedata.getskillusecnt(), 0);
        EXPECT_FALSE(b->blackcover->isVisible());
        EXPECT_FALSE(b->heroskilldouble->isVisible());
        EXPECT_FALSE(b->sangdeskilldouble->isVisible());
        EXPECT_TRUE(b->heroskeleton->isVisible());
        EXPECT_TRUE(b->sangdeskeleton->isVisible());
        EXPECT_FALSE(b->heroskeleton->isPaused());
        EXPECT_FALSE(b->sangdeskeleton->isPaused());
        EXPECT_EQ(b->sangdeskeleton->getLocalZOrder(), 4);
        EXPECT_EQ(b->heroskeleton->getLocalZOrder(), 5);
        if (r.skill == 4) {
            // The heal goes on top of the starting HP and keeps its fraction: 100000 becomes
            // 101234.5.
            EXPECT_DOUBLE_EQ(b->hp[r.side], ownHp + 1234.5);
        }
        if (r.skill == 5) {
            // 10 % of an attack of 1000. The icon checked below is the table's 340 for the own
            // side, and the same number plus 1000 for the enemy.
            EXPECT_EQ(b->attack[r.side], attack + 100);
            EXPECT_EQ(b->critical[r.side], 5);
            EXPECT_EQ(b->bufficonslot[r.side][0], own ? 340 : 1340);
        }
    }
}

// Checks each number twice: right after the set-up, when its text and place are fixed but it is
// still hidden at scale 0, and on the frame it first shows, when its scale must be 2. The wait has
// to stop on that very frame, since the scale is read straight after it.
TEST_F(ActiveSkill, TheNumbersShowTheHitValuesOverTheTarget) {
    struct NumberCase {
        int side;
        int skill;
        // Index into the side's nine number labels. For skill 1, label 0 carries a hit (10) and
        // label 2 an extra (5), set 20 points further right; for skill 3, label 8 is the ninth
        // strike.
        int number;
        const char* text;
        float x;  // where the number stands
    };
    const NumberCase rows[] = {
        {0, 1, 0, "10", 770.f}, {0, 1, 2, "5", 790.f},  {0, 2, 0, "15", 770.f}, {0, 3, 8, "5", 770.f},
        {1, 1, 0, "10", 510.f}, {1, 1, 2, "5", 530.f},  {1, 2, 0, "15", 510.f}, {1, 3, 8, "5", 510.f},
    };
    for (const NumberCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "side " << r.side << " skill " << r.skill << " number " << r.number);
        sharedState();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        equip(b, r.side, kPlain);
        cast(r.side, r.skill);
        harness->step();
        engine::Label* label = (r.side == 0 ? b->myskillnumber : b->sangdeskillnumber)[r.number];
        EXPECT_EQ(label->getString(), r.text);
        EXPECT_FALSE(label->isVisible()) << "numbers wait for their blow";
        EXPECT_FLOAT_EQ(b->numberscale[r.side][r.number], 0.f);
        const int jitter = b->numberjitter[r.side][r.number];
        EXPECT_GE(jitter, 0);
        EXPECT_LT(jitter, 20);
        // Skill 2's number stands exactly on its x, while the others are moved right by their
        // stored jitter of 0 to 19 points; a jitter of 7 puts skill 1's first own number at 777.
        EXPECT_FLOAT_EQ(label->getPositionX(), r.x + (r.skill == 2 ? 0.f : static_cast<float>(jitter)));
        stepUntil([&] { return label->isVisible(); }, 900);
        EXPECT_TRUE(label->isVisible());
        EXPECT_FLOAT_EQ(b->numberscale[r.side][r.number], 2.f) << "a number pops out at twice its size";
        playOut(b, r.side, kEvents);
    }
}

// The skill layers are made as the battle opens; a cast on its first frame, before both sides'
// layers are there, makes them then, once: 32 nodes a side (the strike, nine sparks, signs and
// numbers, four scatter pieces).
TEST_F(ActiveSkill, ACastOnTheBattlesFirstFrameFindsItsLayers) {
    // Gathers the skill nodes of both sides into a set, so a node shared by two slots would count
    // once and the total would fall short. Slots not filled yet are null and are dropped, which
    // makes the set empty before the first cast.
    auto layerNodes = [](BattleScene* b) {
        std::set<engine::Node*> nodes;
        for (int s = 0; s < 2; ++s) {
            nodes.insert(s == 0 ? b->myskilleffect : b->sangdeskilleffect);
            for (int i = 0; i < 9; ++i) {
                nodes.insert((s == 0 ? b->myskillhit : b->sangdeskillhit)[i]);
                nodes.insert((s == 0 ? b->myskillminus : b->sangdeskillminus)[i]);
                nodes.insert((s == 0 ? b->myskillnumber : b->sangdeskillnumber)[i]);
            }
            for (int i = 0; i < 4; ++i) nodes.insert((s == 0 ? b->myskill32sprite : b->sangdeskill32sprite)[i]);
        }
        nodes.erase(nullptr);
        for (engine::Node* node : nodes) EXPECT_EQ(node->getParent(), b);
        return nodes;
    };
    for (int side : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        sharedState();
        // Uses start rather than field, because the layers must still be missing when the cast is
        // asked for; the next line makes sure of that.
        BattleScene* b = start(BATTLE_TYPE_ARENA);
        EXPECT_TRUE(layerNodes(b).empty());
        equip(b, side, kPlain);
        cast(side, 1);
        harness->step();
        engine::Label* label = (side == 0 ? b->myskillnumber : b->sangdeskillnumber)[0];
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible()) << "numbers wait for their blow";
        const std::set<engine::Node*> made = layerNodes(b);
        // A side has 1 strike, 9 sparks, 9 signs, 9 numbers and 4 scatter pieces, 32 in all. One
        // side's cast must make both sides' layers, hence 64.
        EXPECT_EQ(made.size(), 64u);
        harness->step(3);
        // Comparing the pointers and not just the count also catches layers that were made a
        // second time and replaced the first.
        EXPECT_EQ(layerNodes(b), made);
    }
}

// The own side's numbers and effects stand on the wide-screen x-offset (120 on a wide window),
// never on the large enemy's extra x; the enemy side's, over the hero, have neither.
TEST_F(ActiveSkill, OwnNumbersAndEffectsStandOnTheWideScreenOffset) {
    struct PlaceCase {
        int side;
        float number;  // skill 1's first number, before its jitter
        float minus;   // its sign, before the jitter and half the number's width
        float strike;  // skill 2's second-grade strike picture
    };
    // The own number's 890 is the usual 770 plus the offset of 120. The enemy's stays at its usual
    // 510, since its numbers stand over the hero.
    const PlaceCase rows[] = {{0, 890.f, 882.f, 910.f}, {1, 510.f, 502.f, 490.f}};
    for (const PlaceCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "side " << r.side);
        sharedState();
        gm()->winWidthOffset = 120;
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        // Nonzero so that a wrongly added enemy offset shows: the own number would then stand at
        // 945 instead of 890.
        b->sangdexoffset = 55;
        equip(b, r.side, kPlain);

        cast(r.side, 1);
        harness->step();
        engine::Label* number = (r.side == 0 ? b->myskillnumber : b->sangdeskillnumber)[0];
        engine::Sprite* minus = (r.side == 0 ? b->myskillminus : b->sangdeskillminus)[0];
        const float jitter = static_cast<float>(b->numberjitter[r.side][0]);
        EXPECT_FLOAT_EQ(number->getPositionX(), r.number + jitter);
        // The sign is placed from the number's left edge, so half the label's width comes off, and
        // it shares the number's jitter to keep the gap between them constant.
        EXPECT_FLOAT_EQ(minus->getPositionX(), r.minus + jitter - number->getContentSize().width / 2.f);
        playOut(b, r.side, kEvents);

        cast(r.side, 2);
        engine::Sprite* strike = r.side == 0 ? b->myskilleffect : b->sangdeskilleffect;
        // The assertion stops the test if the strike never shows within 900 frames, as its
        // position would then mean nothing.
        ASSERT_LT(stepUntil([&] { return strike->isVisible(); }, 900), 900);
        EXPECT_FLOAT_EQ(strike->getPositionX(), r.strike);
        EXPECT_FLOAT_EQ(strike->getPositionY(), 385.f);
        playOut(b, r.side, kEvents);
    }
}

// ---- Hit values

struct ValueCase {
    const char* what;
    int side;
    int skill;
    int attack;
    int defence;  // the target's
    int damage;   // percent
    int tier3;    // percent
    int hit;
    int extra;  // skill 1's extra, skill 2's second strike, skill 3's blast
};

// Calls the value functions directly, without playing a cast. The base is attack less defence,
// with a negative defence taken as 0 and a base under 1 raised to 1. Each percentage is then
// applied and the fraction dropped: 109 against 100 gives 9, at 250 % 22.5, so 22. Skill 1's extra
// is taken from that whole hit: 40 % of 22 is 8.8, so 8, where 22.5 would have given 9.
TEST_F(ActiveSkill, HitValuesComeFromTheBaseDamageAndThePercentages) {
    const ValueCase rows[] = {
        {"a base below 10 has no spread", 0, 1, 109, 100, 250, 40, 22, 8},
        {"a base of 0 or less counts as 1", 0, 1, 50, 100, 250, 40, 2, 0},
        {"a negative defence counts as 0", 0, 2, 9, -500, 100, 200, 9, 18},
        {"skill 3 blasts with hit 0's base", 0, 3, 108, 100, 150, 300, 12, 24},
        {"the own extra is never below 0", 0, 1, 105, 100, 100, -50, 5, 0},
        {"the enemy's extra keeps its sign", 1, 1, 105, 100, 100, -50, 5, -2},
        {"the enemy's extra is a whole-number product", 1, 1, 107, 100, 300, 33, 21, 6},
    };
    for (const ValueCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        // A copy of the plain set in which only the tested skill's damage and grade-3 percentage
        // change; skills count from 1 but the arrays from 0.
        SkillSet set = kPlain;
        set.damage[r.skill - 1] = r.damage;
        set.tier[r.skill - 1][0] = r.tier3;
        equip(b, r.side, set);
        // Set after equip, so that nothing equip does can replace the row's attack and defence.
        b->attack[r.side] = r.attack;
        b->defence[1 - r.side] = r.defence;
        // The value functions take no skill argument; they work on the skill number stored here.
        savedata.setskillusecnt(r.skill);
        if (r.side == 0) {
            b->activeskillvalueFuction();
        } else {
            b->activeskillvalueFuction2();
        }
        EXPECT_EQ(b->skillhitvalue[r.side][0], r.hit);
        // The extra is kept in a different place for each skill: its own array for skill 1, the
        // second hit value for skill 2 and the blast value for skill 3.
        if (r.skill == 1) {
            EXPECT_EQ(b->skillextravalue[r.side][0], r.extra);
        }
        if (r.skill == 2) {
            EXPECT_EQ(b->skillhitvalue[r.side][1], r.extra);
        }
        if (r.skill == 3) {
            EXPECT_EQ(b->skillblastvalue[r.side], r.extra);
        }
    }
}

// The spread stays strictly within a tenth of the base, so a base of 1000 may give 901 to 1099.
TEST_F(ActiveSkill, AStrongHitSpreadsByUpToATenthAndEachHitDrawsItsOwn) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    equip(b, 0, kPlain);
    b->attack[0] = 2000;  // base 1000, 100 % each strike
    b->myskill3value = 100;
    savedata.setskillusecnt(3);
    std::set<int> seen;
    for (int round = 0; round < 20; ++round) {
        b->activeskillvalueFuction();
        for (int i = 0; i < 9; ++i) {
            EXPECT_GT(b->skillhitvalue[0][i], 900);
            EXPECT_LT(b->skillhitvalue[0][i], 1100);
            seen.insert(b->skillhitvalue[0][i]);
        }
    }
    // 20 rounds with one shared draw each could give at most 20 different values, so more than 20
    // proves that hits within a round differ.
    EXPECT_GT(seen.size(), 20u) << "every hit draws its own spread";
}

TEST_F(ActiveSkill, SkillsFourAndFiveTakeNoHitValues) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    equip(b, 0, kPlain);
    // 77 is a marker: if the value function wrote to any of the nine slots for skill 4 or 5, the
    // marker would be gone.
    for (int i = 0; i < 9; ++i) b->skillhitvalue[0][i] = 77;
    for (int skill : {4, 5}) {
        savedata.setskillusecnt(skill);
        b->activeskillvalueFuction();
        for (int i = 0; i < 9; ++i) EXPECT_EQ(b->skillhitvalue[0][i], 77);
    }
}

// ---- Dispatch

TEST_F(ActiveSkill, ThePureArenaNeverCasts) {
    BattleScene* b = field(BATTLE_TYPE_PUREARENA);
    cast(0, 4);
    harness->step(30);
    EXPECT_EQ(savedata.getskilluseonoff(), 1);
    EXPECT_FALSE(b->blackcover->isVisible());
    EXPECT_TRUE(b->heroskeleton->isVisible());
}

// Stop count 1 asks for the pause, the battle itself moves it to 2, and 3 asks for the resume.
// While it is paused neither the ticks nor a direct call of activeEndFunction may end the cast;
// after the resume it must still finish by itself and give its heal.
TEST_F(ActiveSkill, APausedBattleHoldsTheCastAndAnEndWaitsForTheResume) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    equip(b, 0, kPlain);
    cast(0, 4);
    harness->step();
    const int frameTicks = b->skillframeticks[0];
    savedata.setstopcnt(1);
    harness->step(20);
    EXPECT_EQ(savedata.getstopcnt(), 2);
    EXPECT_EQ(b->skillframeticks[0], frameTicks) << "no cast tick runs while paused";
    b->activeEndFunction();
    EXPECT_EQ(savedata.getskilluseonoff(), 2) << "an end is refused while paused";
    savedata.setstopcnt(3);
    stepUntil([&] { return savedata.getskilluseonoff() == 0; }, 200);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    EXPECT_DOUBLE_EQ(b->hp[0], 100000 + 1234.5);
}

// The first step both sets the cast up and counts the first effect tick, so the counter is already
// 1. With 125 more steps the buff is still one tick away; the next step raises the attack and ends
// the cast together.
TEST_F(ActiveSkill, TheSetUpTickAlsoRunsTheFirstEffectTick) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    equip(b, 0, kPlain);
    cast(0, 5);
    harness->step();
    EXPECT_EQ(b->skillframeticks[0], 1);
    // Skill 5 with grade 5 raises its buff 126 ticks after the set-up tick.
    const int before = b->attack[0];
    harness->step(125);
    EXPECT_EQ(b->attack[0], before);
    harness->step();
    EXPECT_EQ(b->attack[0], before + 100);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
}

TEST_F(ActiveSkill, TheBuffRecordIconsFollowTheirTable) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    const int icons[28] = {5, 9, 10, 0, 0, 0, 17, 20, 0, 22, 24, 25, 0, 27,
                           0, 30, 0, 0, 0, 340, 310, 320, 330, 350, 31, 32, 34, 35};
    for (int record = 0; record < 28; ++record) EXPECT_EQ(b->getskilltimecntFunction(record), icons[record]) << record;
    // -1 and 28 lie just outside the table on either side. 340 is an icon number in the table, so
    // it must not be taken for a record.
    for (int outside : {-1, 28, 340, 1000}) EXPECT_EQ(b->getskilltimecntFunction(outside), 0);
}

// ---- A cast whose skill figure never sends its blow

struct SilentCase {
    const char* what;
    int side;
    int skill;
    // 0 silences the figure from the start; 4 lets skill 3 strike four times and then waits in
    // vain for the fifth.
    int blowsLetThrough;  // events that still reach the battle before the figure falls silent
    int hits;
};

// Without a guard such a cast would keep the field stilled for good, since the blows move it on.
// The cast must end by itself, keep the hits that did land, hide every number and spark and let
// the fight continue.
TEST_F(ActiveSkill, AMotionThatPlaysThroughWithoutItsBlowEndsTheCast) {
    const SilentCase rows[] = {
        {"skill 1 without a slash", 0, 1, 0, 0},
        {"skill 1 after one slash", 0, 1, 1, 1},
        {"skill 2 without its strike", 0, 2, 0, 0},
        {"skill 3 after four strikes", 0, 3, 4, 4},
        {"the enemy's skill 3 without a strike", 1, 3, 0, 0},
    };
    for (const SilentCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(BATTLE_TYPE_ARENA);
        equip(b, r.side, kPlain);
        skeleton::SkeletonAnimation* figure = skillFigure(b, r.side);
        // The count is shared because the listener is a copied function object: every copy has to
        // use up the same budget. The row is captured by value, so the listener does not depend on
        // the loop's reference.
        auto letThrough = std::make_shared<int>(r.blowsLetThrough);
        figure->setEventListener([b, r, letThrough](int track, const skeleton::Event& event) {
            if (*letThrough <= 0) return;
            --*letThrough;
            if (r.side == 0) {
                b->heroskilleventFunction(track, event.getName().c_str());
            } else {
                b->sangdeskilleventFunction(track, event.getName().c_str());
            }
        });
        cast(r.side, r.skill);
        const Played p = playOut(b, r.side, kEvents, 2000);
        EXPECT_LT(p.frames, 2000) << "the cast ended";
        EXPECT_EQ(static_cast<int>(p.hits.size()), r.hits);
        // It ends one motion (and two ticks) after the last blow it saw.
        const float length = figure->getCurrent(0)->getAnimation().getDuration();
        const int last = p.hits.empty() ? 0 : p.hits.back();
        // The hits hold frame numbers. With a motion of 1 second and the last hit at frame 40, the
        // cast has to be over by 40 + 59 + 4 = 103; with no hit at all the count starts from 0.
        EXPECT_LE(p.frames, last + static_cast<int>(std::ceil(length * 59.f)) + 4);
        EXPECT_FALSE(b->blackcover->isVisible());
        EXPECT_TRUE(b->heroskeleton->isVisible());
        for (int i = 0; i < 9; ++i) {
            EXPECT_FALSE((r.side == 0 ? b->myskillnumber : b->sangdeskillnumber)[i]->isVisible());
            EXPECT_FALSE((r.side == 0 ? b->myskillhit : b->sangdeskillhit)[i]->isVisible());
        }
        EXPECT_TRUE(harness->logContains("played its motion without its blow"));
        // The fight goes on.
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_SWINGING);
    }
}

TEST_F(ActiveSkill, ASkillFigureWithoutItsMotionEndsTheCastAtOnce) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    equip(b, 0, kPlain);
    // Reloads the figure so that it lacks the motion skill 2 asks for. There is then no event and
    // no motion end to wait for, so the cast must be over within three frames and leave the
    // target's HP untouched.
    b->heroskilldouble->initWithJsonFile("MainScene/none.json", "MainScene/none.atlas", 1.f);
    cast(0, 2);
    harness->step(3);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    EXPECT_DOUBLE_EQ(b->hp[1], 100000);
}

TEST_F(ActiveSkill, ALateButRealBlowStillLands) {
    // The figure slowed to half speed: its blow comes after twice the motion's plain length.
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    // The counterpart of the silent figure: a guard that measured only the motion's plain length
    // would end this cast before its blow.
    equip(b, 0, kPlain);
    b->heroskilldouble->setTimeScale(0.5f);
    cast(0, 2);
    const Played p = playOut(b, 0, kEvents);
    EXPECT_EQ(p.hits.size(), 2u);
    // The event at 0.4 seconds comes at 0.8 at half speed, near frame 48 at about 60 frames a
    // second; at full speed it would be near 24, so more than 40 shows that the blow really was
    // late.
    EXPECT_GT(p.hits.front(), 40);
}

}  // namespace
