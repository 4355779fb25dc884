// A finger held on a buff icon opens the buff's information panel beside its row; lifting it
// closes the panel. Touches reach the battle as the engine sends them.
#include "CombatTestFixture.h"
#include "battle/IngameSpecialInformationPopup.h"
#include "engine/input/Touch.h"

using namespace battle_test;

namespace {

class BattleTouch : public CombatTest {
protected:
    // A battle in its exchange with icons in both rows: the hero's row holds his defence buff
    // 17, a 10, the enemy's stun on him (1005) and his skill-5 buff; the enemy's row its own
    // defence buff 1022, the hero's skill-2 cut 320 and its skill-5 buff.
    BattleScene* rows(BATTLE_TYPE type = BATTLE_TYPE_ARENA) {
        BattleScene* b = exchange(type);
        const int hero[9] = {17, 10, 1005, 0, 0, 0, 0, 0, 340};
        const int enemy[9] = {1022, 320, 0, 0, 0, 0, 0, 0, 1340};
        for (int j = 0; j < 9; ++j) {
            b->bufficonslot[0][j] = hero[j];
            b->bufficonslot[1][j] = enemy[j];
        }
        b->bufficonFunction();
        b->skill5step[0] = 2;
        b->skill5step[1] = 3;
        return b;
    }
    IngameSpecialInformationPopup* panel() const { return harness->find<IngameSpecialInformationPopup>(); }
};

struct TouchCase {
    const char* what;
    float x;  // in the battle's design, before the wide-screen offset
    float y;
    int id;  // handed to the panel, 0: nothing opens
    float panelX;
    bool rightward;  // the panel opens to the right of a hero's icon, to the left of an enemy's
};

TEST_F(BattleTouch, AnIconPlaceOpensThePanelOfItsBuffBesideTheRow) {
    const TouchCase cases[] = {
        {"the hero's first icon at its left edge", 8, 570, 17, 75, true},
        {"the hero's first icon at its right edge", 72, 680, 17, 75, true},
        {"the hero's second icon one pixel further", 73, 600, 10, 140, true},
        {"the enemy's stun on the hero hands over its own id", 150, 620, 5, 205, true},
        {"the hero's ninth place", 590, 600, 340, 595, true},
        {"the enemy's first icon", 1272, 600, 22, 955, false},
        {"the enemy's second icon", 1143, 600, 320, 890, false},
        {"the enemy's ninth place", 688, 600, 340, 435, false},
        {"an empty place", 210, 600, 0, 0, true},
        {"just below the band", 40, 569, 0, 0, true},
        {"just above the band", 40, 681, 0, 0, true},
        {"between the rows", 640, 600, 0, 0, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        sharedState();
        savedata.setbufftouchcnt(0);
        BattleScene* b = rows();
        harness->touchDown(c.x, c.y);
        EXPECT_EQ(savedata.getbufftouchcnt(), c.id);
        IngameSpecialInformationPopup* shown = panel();
        if (c.id == 0) {
            EXPECT_EQ(shown, nullptr);
            harness->touchUp(c.x, c.y);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), b);
        EXPECT_EQ(shown->getLocalZOrder(), 99999);
        EXPECT_EQ(shown->getPosition(), engine::Vec2(c.panelX, 0));
        EXPECT_EQ(shown->getAnchorPoint(), c.rightward ? engine::Vec2(0, 0) : engine::Vec2(1, 0));
        harness->touchUp(c.x, c.y);
        EXPECT_EQ(savedata.getbufftouchcnt(), 0);
        harness->step();
        EXPECT_EQ(panel(), nullptr) << "the panel lives while the finger is down";
    }
}

TEST_F(BattleTouch, TheArenaHandsOverTheTouchedSidesFifthSkillStage) {
    const struct {
        BATTLE_TYPE type;
        float x;
        int stage;
    } cases[] = {{BATTLE_TYPE_ARENA, 590, 2}, {BATTLE_TYPE_ARENA, 700, 3}, {BATTLE_TYPE_GUILDVS, 700, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " at " << c.x);
        sharedState();
        rows(c.type);
        savedata.setrealbufftouchcnt(1);
        harness->touchDown(c.x, 600);
        EXPECT_EQ(savedata.getbufftouchcnt(), 340);
        EXPECT_EQ(savedata.getrealbufftouchcnt(), c.stage);
        harness->touchUp(c.x, 600);
    }
}

TEST_F(BattleTouch, OnAWideScreenThePlacesMoveWithTheBattle) {
    gm()->winWidthOffset = 120;
    BattleScene* b = rows();
    EXPECT_FLOAT_EQ(b->getPositionX(), 120.f);
    harness->touchDown(8 + 120, 600);
    EXPECT_EQ(savedata.getbufftouchcnt(), 17);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPosition(), engine::Vec2(75, 0)) << "in the battle's own space";
    harness->touchUp(8 + 120, 600);
    savedata.setbufftouchcnt(0);
    harness->touchDown(8, 600);
    EXPECT_EQ(savedata.getbufftouchcnt(), 0);
    harness->touchUp(8, 600);
}

TEST_F(BattleTouch, ThePureArenaIgnoresIconsWhileASkillPlaysButStillClaimsTheTouch) {
    BattleScene* b = rows(BATTLE_TYPE_PUREARENA);
    savedata.setskilluseonoff(1);
    engine::Touch* touch = engine::Touch::create(0, engine::Vec2(10.f, 600.f));
    EXPECT_TRUE(b->onTouchBegan(touch, nullptr));
    EXPECT_EQ(savedata.getbufftouchcnt(), 0);
    EXPECT_EQ(panel(), nullptr);
    savedata.setskilluseonoff(0);
    EXPECT_TRUE(b->onTouchBegan(touch, nullptr));
    EXPECT_EQ(savedata.getbufftouchcnt(), 17);

    // Elsewhere a skill does not hold the icons back.
    sharedState();
    savedata.setbufftouchcnt(0);
    BattleScene* arena = rows(BATTLE_TYPE_ARENA);
    savedata.setskilluseonoff(2);
    touch = engine::Touch::create(0, engine::Vec2(10.f, 600.f));  // the last frame took the first
    EXPECT_TRUE(arena->onTouchBegan(touch, nullptr));
    EXPECT_EQ(savedata.getbufftouchcnt(), 17);
}

TEST_F(BattleTouch, ARowSideOtherThanTheTwoOpensNothing) {
    BattleScene* b = rows();
    for (int side : {0, 3, -1}) b->bufficontouchFunction(side, 300);
    harness->step();
    EXPECT_EQ(panel(), nullptr);
    b->bufficontouchFunction(2, 300);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getAnchorPoint(), engine::Vec2(1, 0));
}

}  // namespace
