// The finer rules of both sides' values: gear sets and their passives, revival charges, the
// skill values of both sides and the objects they show.
#include "BattleTestFixture.h"

using namespace battle_test;

namespace {

class BattleValues : public BattleTest {
protected:
    void wear(int helmet, int dress, int weapon, int pet) {
        savedata.setwhatitemgearing1(helmet);
        savedata.setwhatitemgearing2(dress);
        savedata.setwhatitemgearing3(weapon);
        savedata.setwhatitemgearing6(pet);
    }
};

TEST_F(BattleValues, EqualSetCodesMakeOneGroupAtItsFirstSlot) {
    struct SetCase {
        int helmet, dress, weapon, pet;
        BattleScene::sGearPassive want[4];
    };
    const SetCase cases[] = {
        {29, 29, 29, 29, {{29, 100}, {0, 0}, {0, 0}, {0, 0}}},
        {9, 11, 9, 11, {{9, 15}, {11, 15}, {0, 0}, {0, 0}}},
        {1, 2, 3, 4, {{1, 5}, {2, 10}, {3, 7}, {4, 10}}},
        {0, 6, 6, 0, {{0, 0}, {6, 15}, {0, 0}, {0, 0}}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.helmet << "/" << c.dress << "/" << c.weapon << "/" << c.pet);
        sharedState();
        wear(c.helmet, c.dress, c.weapon, c.pet);
        BattleScene* b = start(BATTLE_TYPE_CAVE);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(b->mygearpassive[p].code, c.want[p].code) << "position " << p;
            EXPECT_EQ(b->mygearpassive[p].value, c.want[p].value) << "position " << p;
        }
    }
}

TEST_F(BattleValues, RevivalPassivesGiveChargesAndHeals) {
    struct RevivalCase {
        int helmet, dress, weapon, pet;
        int skill4grade;
        int revival, heal, mark;
    };
    const RevivalCase cases[] = {
        {29, 1, 1, 1, 2, 1, 10, 0},   // passive 29 alone (set of one: 10)
        {34, 34, 1, 1, 2, 1, 70, 1},  // passive 34 (two pieces: 70) marks the revival
        {29, 34, 1, 1, 2, 1, 50, 1},  // both: 10 + 40
        {1, 1, 1, 1, 5, 3, 0, 0},     // skill 4 at grade 5 alone
        {29, 1, 1, 1, 5, 2, 10, 0},   // skill and passive
        {1, 1, 1, 1, 4, 0, 0, 0},
    };
    for (const RevivalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.helmet << "/" << c.dress << " skill 4 grade " << c.skill4grade);
        sharedState();
        wear(c.helmet, c.dress, c.weapon, c.pet);
        savedata.setskilllv(4, c.skill4grade);
        BattleScene* b = start(BATTLE_TYPE_CAVE);
        EXPECT_EQ(b->myrevival, c.revival);
        EXPECT_EQ(b->myrevivalheal, c.heal);
        EXPECT_EQ(b->revivalmark[0], c.mark);
    }
}

TEST_F(BattleValues, AnOpponentsSetPassivesGiveItsRevivalToo) {
    savedata.setrecsangdegear(0, 34);
    savedata.setrecsangdegear(1, 29);
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    EXPECT_EQ(b->sangderevival, 1);
    EXPECT_EQ(b->sangderevivalheal, 10 + 40);
    EXPECT_EQ(b->revivalmark[1], 1);
    EXPECT_EQ(b->revivalmark[0], 0);
}

TEST_F(BattleValues, SkillValuesGrowWithTheGrade) {
    // Skill 1 of grade g with 3 runes at tier 1: effect t = 18g + 3r + 92, 30g + 5r - 40, ...
    struct GradeCase {
        int grade;
        int value;
        int up[3];
        int upvalue[3];
    };
    const GradeCase cases[] = {
        {1, 18 + 9 + 92, {0, 0, 0}, {0, 0, 0}},
        {2, (36 + 9 + 92) + (60 + 15 - 40), {0, 0, 0}, {0, 0, 0}},  // level 2 adds effect 2
        {3, (54 + 9 + 92) + (90 + 15 - 40), {1, 0, 0}, {36 + 6 + 14, 0, 0}},
        {5, (90 + 9 + 92) + (150 + 15 - 40), {1, 1, 1}, {60 + 6 + 14, 30 + 3 - 9, 60 + 6 - 50}},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade);
        sharedState();
        savedata.setskilllv(1, c.grade);
        for (int j = 0; j < 3; ++j) savedata.setskilllunonoff(1, j, 1);
        BattleScene* b = start(BATTLE_TYPE_CAVE);
        EXPECT_EQ(b->myskill1value, c.value);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b->myskill1up[i], c.up[i]) << i;
            EXPECT_EQ(b->myskill1upvalue[i], c.upvalue[i]) << i;
        }
    }
}

// Skill 4 heals a share of the maximum HP: its first effect is 3 % a grade + 0.5 % a rune + 32 %
// (two runes: 36, 42 and 48 % at grades 1, 3 and 5), its fifth 12 % a grade + 2 % a rune - 40 %
// (24 % at grade 5). Skill 5's steps 1, 2 and 3 use its effects 1, 3 and 5 with one rune:
// 4.2 x (grade - 1) + 0.7 + 10 = 10.7 at grade 1, 3 x 3 + 0.5 - 6 = 3.5 at grade 3 and
// 9 x 5 + 1.5 - 30 = 16.5 at grade 5.
TEST_F(BattleValues, SkillFourHealsInShareOfTheMaximumAndSkillFiveBuffsInSteps) {
    struct BuffCase {
        int grade;
        double heal;   // effect 1, percent
        double revival;  // effect 5, percent (0: not owned)
        int heal4up[2];
        int step;
        int time;
        int touch;
        float buff;
    };
    const BuffCase cases[] = {
        {1, 36.0, 0.0, {0, 0}, 1, 40, 1, 10.7f},
        {3, 42.0, 0.0, {1, 0}, 2, 60, 2, 3.5f},
        {5, 48.0, 24.0, {1, 1}, 3, 80, 3, 16.5f},
    };
    for (const BuffCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade);
        sharedState();
        savedata.setskilllv(4, c.grade);
        savedata.setskilllv(5, c.grade);
        savedata.setrealbufftouchcnt(0);
        BattleScene* b = start(BATTLE_TYPE_CAVE);
        const double maxhp = b->maxhp[0];
        ASSERT_GT(maxhp, 0.0);
        EXPECT_NEAR(b->myskill4heal[0], maxhp * c.heal / 100.0, maxhp * 1e-6);
        EXPECT_EQ(b->myskill4up[0], c.heal4up[0]);
        EXPECT_EQ(b->myskill4up[1], c.heal4up[1]);
        if (c.heal4up[1]) {
            EXPECT_NEAR(b->myskill4heal[2], maxhp * c.revival / 100.0, maxhp * 1e-6);
        }
        EXPECT_EQ(b->skill5step[0], c.step);
        EXPECT_EQ(b->myskill5time, c.time);
        EXPECT_EQ(savedata.getrealbufftouchcnt(), c.touch);
        EXPECT_FLOAT_EQ(b->myskill5value[c.step - 1], c.buff);
    }
}

TEST_F(BattleValues, AnArenaOpponentHasSkillValuesAndThePlayersBuffTouchStaysHis) {
    savedata.setrealbufftouchcnt(0);
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    // Grade 6 skill 5 of the opponent: all three steps, 80 s; the player's own grade 4: step 2.
    EXPECT_EQ(b->skill5step[1], 3);
    EXPECT_EQ(b->sangdeskill5time, 80);
    EXPECT_EQ(b->skill5step[0], 2);
    EXPECT_EQ(savedata.getrealbufftouchcnt(), 2);
    // Opponent skill 4 at grade 3, tier 2, 3 runes: its third effect is 2.4 % a grade above 3 +
    // 0.4 % a rune + 3 % = 4.2 %, and tier 2 adds half of it cut to a whole number: 6.2 %.
    EXPECT_EQ(b->sangdeskill4up[0], 1);
    EXPECT_EQ(b->sangdeskill4up[1], 0);
    EXPECT_NEAR(b->sangdeskill4heal[1], b->maxhp[1] * 0.062, b->maxhp[1] * 1e-6);
    EXPECT_EQ(b->sangdelunon[4], 0) << "runes of a grade-6 skill do not count";
    EXPECT_EQ(b->sangdelunon[3], 3);
    EXPECT_NE(b->sangdehealnumber[0], nullptr) << "an enemy with skills gets heal slots";
}

TEST_F(BattleValues, ThePureArenaHasNoSkillsOnEitherSide) {
    BattleScene* b = start(BATTLE_TYPE_PUREARENA);
    EXPECT_EQ(b->myskill1value, 0);
    EXPECT_EQ(b->skill5step[0], 0);
    EXPECT_EQ(b->sangdeskill1value, 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b->sangdeskilllv[k], savedata.getskilllv(k + 1));
    EXPECT_EQ(b->sangdehealnumber[0], nullptr);
}

TEST_F(BattleValues, CrystalSlotsFourAndFiveCountOnlyAgainstPlayers) {
    for (BATTLE_TYPE type : {BATTLE_TYPE_ARENA, BATTLE_TYPE_GUILDVS, BATTLE_TYPE_PUREARENA, BATTLE_TYPE_MIRROR,
                             BATTLE_TYPE_CAVE, BATTLE_TYPE_ILLUSION}) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(type));
        sharedState();
        BattleScene* b = start(type);
        const bool counted = type == BATTLE_TYPE_ARENA || type == BATTLE_TYPE_GUILDVS || type == BATTLE_TYPE_PUREARENA;
        EXPECT_EQ(b->mygear[9], counted ? 5 : 0);
        EXPECT_EQ(b->mygear[10], counted ? 5 : 0);
        ASSERT_EQ(b->mygearlist.size(), 11u);
        EXPECT_EQ(b->mygearlist[9], counted ? 5 : 0);
        EXPECT_EQ(b->mygearlist[10], counted ? 5 : 0);
    }
}

// Step 10 (difficulty 2) is gear 32 at scale 4.4: its HP is 32 804 x 60 (star 7) = 1 968 240
// plus half of that, 2 952 360, times 4.4 and a tenth more: 14 289 422 (the scale is a float,
// so within one point); its defence 8 256 x 4.4 = 36 326 (cut) and a tenth more, cut: 39 958;
// four pieces of set 32 give its fourth set value, 75.
TEST_F(BattleValues, TheIllusionEnemyIsTheStepsMonsterWithGradeSixSkills) {
    gm()->guildSecondArg = 2;
    BattleScene* b = start(BATTLE_TYPE_ILLUSION);
    EXPECT_NEAR(b->hp[1], 14289422.0, 1.0);
    EXPECT_EQ(b->defence[1], 39958);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(b->sangdegear[n], 32);
    EXPECT_EQ(b->sangdegearpassive[0].code, 32);
    EXPECT_EQ(b->sangdegearpassive[0].value, 75);
    // Critical 10 + 15 from skill 2; speed 30 from skill 3; set 32 adds no speed (32 % 5 = 2).
    EXPECT_EQ(b->critical[1], 25);
    EXPECT_FLOAT_EQ(b->attackspeed[1], 1.3f);
}

TEST_F(BattleValues, TheInfiniteTowerWithoutARecordForItsFloorStillSetsUp) {
    savedata.setMuhanStage(99);
    BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->monsterinfo, nullptr);
    EXPECT_EQ(b->illusionstep, 1);
    EXPECT_DOUBLE_EQ(b->hp[1], 0.0);
    EXPECT_TRUE(harness->logContains("infinite tower: no monster for floor 99 wave 1"));
}

TEST_F(BattleValues, BuffTitlesAndSkillNamesFollowTheLanguageAndLayout) {
    struct TitleCase {
        int language;
        BATTLE_TYPE type;
        bool labels;
        engine::Vec2 own, enemy, ownName;
    };
    const TitleCase cases[] = {
        {4, BATTLE_TYPE_ARENA, true, {520, 520}, {780, 520}, {480, 520}},
        {0, BATTLE_TYPE_ARENA, false, {520, 520}, {780, 520}, {480, 520}},
        {0, BATTLE_TYPE_DRAGONRAID, false, {555, 470}, {815, 520}, {515, 470}},
        {0, BATTLE_TYPE_CAVE, false, {520, 520}, {820, 520}, {480, 520}},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " language " << c.language);
        sharedState();
        gm()->language = c.language;
        BattleScene* b = start(c.type);
        for (int i = 0; i < 3; ++i) {
            engine::Node* own = c.labels ? static_cast<engine::Node*>(b->bufftitlelabel[0][i]) : b->bufftitlesprite[0][i];
            engine::Node* enemy = c.labels ? static_cast<engine::Node*>(b->bufftitlelabel[1][i]) : b->bufftitlesprite[1][i];
            ASSERT_NE(own, nullptr);
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(own->getPosition(), c.own);
            EXPECT_EQ(enemy->getPosition(), c.enemy);
            EXPECT_FALSE(own->isVisible());
            EXPECT_EQ(own->getLocalZOrder(), 30000);
            EXPECT_EQ(c.labels ? b->bufftitlesprite[0][i] : nullptr, nullptr);
            EXPECT_EQ(b->myskillbuffsprite[i]->getPosition(), c.ownName);
            EXPECT_EQ(b->myskillbuffsprite[i]->getLocalZOrder(), 1000030 + i);
            EXPECT_EQ(b->myskillbufflabel[i] != nullptr, c.labels);
        }
        EXPECT_EQ(b->bufftitlez[0], 30000);
        EXPECT_EQ(b->bufftitleindex[1], 0);
    }
}

}  // namespace
