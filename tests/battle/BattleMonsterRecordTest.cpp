// An infinite-tower battle keeps the monster record it fights while the monster table is loaded
// anew under it (the developer's test monsters arrive by request 112 in the middle of a battle).
// The sanitizer build sees any read of a freed record.
#include "CombatTestFixture.h"
#include "core/BattleMonsterManager.h"
#include "core/ObjBattleMonsterInfo.h"

using namespace battle_test;

namespace {

class MonsterRecord : public CombatTest {};

TEST_F(MonsterRecord, ATableLoadedAnewDuringATowerBattleLeavesTheBattlesRecordAlive) {
    BattleScene* b = exchange(BATTLE_TYPE_INFINITETOWER);
    ObjBattleMonsterInfo* fought = b->monsterinfo;
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(fought->nAtt, 1000);
    EXPECT_EQ(fought->getReferenceCount(), 2u) << "the table's reference and the battle's";

    // The test monsters replace every record of the table.
    towerFloor({towerRecord(1, "", 0, 70000), towerRecord(2, "", 0, 80000)});
    EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().front()->dHp, 70000);
    EXPECT_EQ(b->monsterinfo, fought);
    EXPECT_EQ(fought->getReferenceCount(), 1u) << "the battle alone holds what it fights";

    // The fight reads its record every tick: the swings, the passives, the layout tests.
    for (int i = 0; i < 5; ++i) {
        heroHit();
        enemyHit();
    }
    harness->step(30);
    EXPECT_EQ(b->monsterinfo->nAtt, 1000);
    EXPECT_EQ(b->monsterinfo->nStage, 12);

    // The next wave comes from the table as it is now.
    fatalHeroHit(b);
    stepUntil([&] { return b->monsterinfo != fought; }, 600);
    ASSERT_NE(b->monsterinfo, nullptr);
    EXPECT_EQ(b->monsterinfo->dHp, 80000);
    EXPECT_EQ(b->monsterinfo->nWave, 2);
    EXPECT_EQ(b->monsterinfo->getReferenceCount(), 2u);

    // Leaving the battle lets go of its record; the table keeps its own.
    ObjBattleMonsterInfo* second = b->monsterinfo;
    harness->run(engine::Scene::create());
    harness->step();
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(MonsterRecord, AReloadAtTheBattlesLastTickBeforeItGoesIsHarmless) {
    start(BATTLE_TYPE_INFINITETOWER);
    harness->step(10);
    towerFloor({towerRecord(1, "", 0, 70000)});
    harness->run(engine::Scene::create());
    harness->step(2);
    EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().size(), 1u);
}

}  // namespace
