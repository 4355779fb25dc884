// Where the figures stand and which way they face in each battle kind: the walking duel, the
// monsters that wait, the boss layouts of the dragon and the tower, and the companions built.
#include "BattleTestFixture.h"

using namespace battle_test;

namespace {

// One row for each battle kind. enemyAt is compared only when the enemy is shown, so the {0, 0} of
// the dragon and tower rows is a filler; the shadow's place is compared in every row.
struct LayoutCase {
    BATTLE_TYPE type;
    bool enemyMirrored;
    bool enemyShown;
    engine::Vec2 enemyAt;
    engine::Vec2 enemyShadowAt;
    engine::Vec2 heroAt;
    // Companions: own, enemy, own skill double's, enemy skill double's, stand-alone.
    bool pets[5];
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "battle type " << static_cast<int>(c.type); }

// The walking duel begins out of sight, 100 beyond each edge: -100 on the left and 1280 + 100 =
// 1380 on the right. The shadow of a mirrored enemy lies 6 to the left and 27 above its feet, so
// 1380, 220 gives 1374, 247 and 800, 220 gives 794, 247.
const LayoutCase kLayouts[] = {
    {BATTLE_TYPE_ARENA, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, true, true, true, false}},
    {BATTLE_TYPE_GUILDVS, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, true, true, true, false}},
    {BATTLE_TYPE_DRAGONRAID, false, false, {0, 0}, {794, 247}, {515, 170}, {true, false, true, false, false}},
    {BATTLE_TYPE_MIRROR, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, true, true, false, false}},
    {BATTLE_TYPE_HELL, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, false, true, false, false}},
    {BATTLE_TYPE_PUREARENA, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, true, false, false, false}},
    {BATTLE_TYPE_TOWERDEFENCE, false, false, {0, 0}, {794, 247}, {465, 170}, {true, false, true, false, false}},
    {BATTLE_TYPE_ILLUSION, true, true, {1380, 220}, {1374, 247}, {-100, 220}, {true, true, true, true, false}},
    // A named doll at its fixed place, unmirrored.
    {BATTLE_TYPE_GUILDDOLL, false, true, {775, 227}, {772, 241}, {-100, 220}, {true, true, true, true, true}},
    // A dressed tower record stands mirrored at 800.
    {BATTLE_TYPE_INFINITETOWER, true, true, {800, 220}, {794, 247}, {-100, 220}, {true, true, true, true, true}},
    // Chapter 2 monster (scale 0.91) and cave 3 boss (scale 0.95, 40 px further right).
    {BATTLE_TYPE_STAGE, false, true, {775, 230}, {775, 243}, {-100, 220}, {true, true, true, false, true}},
    {BATTLE_TYPE_CAVE, false, true, {815, 230}, {815, 243}, {-100, 220}, {true, false, true, false, false}},
};

// Joins the battle fixture with the parameter, so the body below runs once for each row in a scene
// of its own.
class BattleLayout : public BattleTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BattleLayout, FiguresFaceEachOtherAndCompanionsRideTheirOwners) {
    const LayoutCase& c = GetParam();
    BattleScene* b = start(c.type);
    ASSERT_NE(b, nullptr);

    EXPECT_EQ(mirrored(b->sangdeskeleton), c.enemyMirrored);
    EXPECT_EQ(b->sangdeskeleton->isVisible(), c.enemyShown);
    if (c.enemyShown) {
        EXPECT_EQ(b->sangdeskeleton->getPosition(), c.enemyAt);
    }
    EXPECT_EQ(b->sangdeshadow->getPosition(), c.enemyShadowAt);
    EXPECT_EQ(b->heroskeleton->getPosition(), c.heroAt);
    EXPECT_FALSE(mirrored(b->heroskeleton));
    // These three are mirrored in every kind, even where the enemy's body is not. Turning the body
    // for a waiting monster must therefore leave its overlay, double and shade alone.
    EXPECT_TRUE(mirrored(b->sangdeoverlay));
    EXPECT_TRUE(mirrored(b->sangdeskilldouble));
    EXPECT_TRUE(mirrored(b->sangdeskillshade));
    EXPECT_FALSE(mirrored(b->herooverlay));
    EXPECT_FALSE(b->herooverlay->isVisible());
    EXPECT_FALSE(b->heroskilldouble->isVisible());
    EXPECT_FALSE(b->sangdeskillshade->isVisible());
    // 170 of 255 is two thirds, so what lies behind the shade shows through.
    EXPECT_EQ(b->heroskillshade->getOpacity(), 170);
    EXPECT_EQ(b->sangdeskillshade->getOpacity(), 170);
    EXPECT_EQ(b->heroskilldouble->getLocalZOrder(), 1000003);
    EXPECT_EQ(b->sangdeskillshade->getLocalZOrder(), 1000002);

    // The order has to match the pets flags of the row. Four owners answer the first four entries;
    // the fifth companion has none.
    skeleton::SkeletonAnimation* const pets[5] = {b->mypetskeleton, b->sangdepetskeleton, b->mypetdouble,
                                                  b->sangdepetdouble, b->stagepetskeleton};
    engine::Node* const owners[4] = {b->heroskeleton, b->sangdeskeleton, b->heroskilldouble, b->sangdeskilldouble};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "companion " << i);
        // Compares presence in both directions: a missing companion fails, and so does one that
        // this battle should not build.
        ASSERT_EQ(pets[i] != nullptr, c.pets[i]);
        if (!pets[i]) continue;
        EXPECT_TRUE(mirrored(pets[i]));
        if (i < 4) {
            EXPECT_EQ(pets[i]->getParent(), owners[i]);
            // Measured from the owner, which is why one value fits both sides and the doubles. The
            // stand-alone companion below is a child of the scene and uses screen coordinates.
            EXPECT_EQ(pets[i]->getPosition(), engine::Vec2(-200, 170));
        } else {
            EXPECT_EQ(pets[i]->getParent(), b);
            EXPECT_EQ(pets[i]->getPosition(), engine::Vec2(795, 240));
        }
    }
}

// The number of the battle type makes the test name. GoogleTest demands unique names, so a second
// row for the same type would need a different naming here.
INSTANTIATE_TEST_SUITE_P(EveryBattleType, BattleLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "type" + std::to_string(static_cast<int>(info.param.type));
                         });

class DragonLayout : public BattleTest {};

TEST_F(DragonLayout, TheRaidsDragonWaitsAtTheRightWithTheHeroOnTheLeft) {
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    ASSERT_NE(b->bossskeleton, nullptr);
    EXPECT_EQ(b->bossskeleton->getPosition(), engine::Vec2(1080, 30));
    EXPECT_FLOAT_EQ(b->bossskeleton->getScale(), 1.f);
    // The dragon is drawn at 900, above the 150 that the buff icons have in the arena. That is why
    // the icons and bars are lifted to 950 and beyond in this layout.
    EXPECT_EQ(b->bossskeleton->getLocalZOrder(), 900);
    ASSERT_NE(b->bossskeleton->getCurrent(0), nullptr);
    EXPECT_EQ(b->bossskeleton->getCurrent(0)->getAnimation().getName(), "breath_start");
    EXPECT_TRUE(b->bossskeleton->getCurrent(0)->getLoop());
    EXPECT_EQ(b->heroskeleton->getCurrent(0)->getAnimation().getName(), "idle");
    EXPECT_EQ(b->heroskeleton->getLocalZOrder(), 3);
    // The hero is not mirrored, so his shadow lies 6 to the right: 515 + 6 = 521 and 170 + 27 =
    // 197.
    EXPECT_EQ(b->heroshadow->getPosition(), engine::Vec2(521, 197));
    EXPECT_EQ(b->heroshadow->getLocalZOrder(), 0);
    // The overlay and the shade stand 100 left of the hero, while his skill double shares his
    // place.
    EXPECT_EQ(b->herooverlay->getPosition(), engine::Vec2(415, 170));
    EXPECT_EQ(b->heroskilldouble->getPosition(), engine::Vec2(515, 170));
    EXPECT_EQ(b->heroskillshade->getPosition(), engine::Vec2(415, 170));
    // Bars, numbers and icons come forward of the dragon.
    EXPECT_EQ(b->hpbarframe[0]->getLocalZOrder(), 950);
    EXPECT_EQ(b->hpbar[1]->getLocalZOrder(), 952);
    // The stack of a bar from back to front is frame 950, white trail 951, bar 952 and number 953.
    // With the trail above the bar, the part already lost could not be told from what is left.
    EXPECT_EQ(b->hpwhitebar[1]->getLocalZOrder(), 951);
    EXPECT_EQ(b->hplabel[0]->getLocalZOrder(), 953);
    harness->step(6);  // the buff icons come while the battle opens
    ASSERT_NE(b->bufficonsprite[1][8], nullptr);
    EXPECT_EQ(b->bufficonsprite[1][8]->getLocalZOrder(), 950);
    EXPECT_EQ(b->mypassivesprite[19]->getLocalZOrder(), 2);
}

TEST_F(DragonLayout, OnTheWideScreenTheDragonIsLargerAndFurtherRight) {
    // Has to be set before start, since the place and scale are checked without another layout
    // call. The dragon moves 120 to the right and keeps its height.
    gm()->wideScreenFlag = 2;
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    EXPECT_EQ(b->bossskeleton->getPosition(), engine::Vec2(1200, 30));
    EXPECT_FLOAT_EQ(b->bossskeleton->getScale(), 1.1f);
}

TEST_F(DragonLayout, LevelHundredIsThePhoenixBelowTheGround) {
    gm()->guildSelectIndex = 100;
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    EXPECT_EQ(jsonOf(b->bossskeleton), "MainScene/dragon/dragonRaid100/phoenix.json");
    // Same x as the other dragon, but 170 lower: 30 - 170 = -140.
    EXPECT_EQ(b->bossskeleton->getPosition(), engine::Vec2(1080, -140));
}

TEST_F(DragonLayout, ADragonRecordOfTheTowerTakesTheDragonLayoutAndItsListener) {
    // The record is handed over before start, so that the scene meets it while it chooses its
    // layout.
    BattleMonsterManager::getInstance()->settingTestMonster(R"({"MonsterList":[{"monster":[
        {"nKind":1,"nStage":12,"nWave":1,"strMonster":"","nAtt":900,"nDef":80,"dHp":777000,"fSpd":1.0,"nCri":3,
         "nLevel":40,"nHelmet":0,"nDress":0,"nWepon":0,"nAcc1":0,"nAcc2":0,"nPet":0,"nCristal1":0,"nCristal2":0,
         "nCristal3":0,"nTimer":0,"nDragonType":1}]}]})");
    BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
    EXPECT_TRUE(b->getCheckDragonType());
    EXPECT_EQ(jsonOf(b->bossskeleton), "MainScene/dragon/dragonRaid1/dragon.json");
    EXPECT_FALSE(b->sangdeskeleton->isVisible());
    // The hero stands at the raid's 515 and not at the -100 from which he walks in against a
    // dressed tower record.
    EXPECT_EQ(b->heroskeleton->getPosition(), engine::Vec2(515, 170));
    EXPECT_EQ(b->dragonlevel, 1);
    EXPECT_DOUBLE_EQ(b->dragonhp, 777000.0);
    // The record keeps its own values: a dragon is not completed like a fighter.
    EXPECT_EQ(b->critical[1], 3);
    EXPECT_EQ(b->attack[1], 900);

    // The boss's events drive the fight; the hidden body's do not reach it.
    b->bosseventFunction(0, "breathstart");
    EXPECT_EQ(savedata.getanimationcnt2(), 5);
    // Follows the breath event on purpose: the count has to go from 5 to 1, so the second event
    // replaces the first one's value and does not add to it.
    b->bosseventFunction(0, "damage");
    EXPECT_EQ(savedata.getanimationcnt2(), 1);
}

TEST_F(DragonLayout, TowerDefenceFromTheWorldTownFightsTheWorldTower) {
    gm()->lobbyMode = 1;
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    EXPECT_EQ(jsonOf(b->bossskeleton), "MainScene/world/spine/world_tower.json");
    EXPECT_EQ(b->bossskeleton->getPosition(), engine::Vec2(850, 150));
    // The world tower stays at order 1, near the ground, where the raid's dragon stands at 900.
    EXPECT_EQ(b->bossskeleton->getLocalZOrder(), 1);
    EXPECT_EQ(b->bossskeleton->getCurrent(0)->getAnimation().getName(), "3");
    // Also beyond the signed 32-bit range, and a billion more than the tower that is fought from
    // the other town.
    EXPECT_DOUBLE_EQ(b->hp[1], 3500000000.0);
    EXPECT_EQ(jsonOf(b->titleskeleton), "MainScene/world/spine/en/4_world_en.json");
    // The tower layout puts the hero at 465, so the same shadow offset of 6 gives 471.
    EXPECT_EQ(b->heroshadow->getPosition(), engine::Vec2(471, 197));
}

}  // namespace
