// Every battle kind set up from one shared state: the values of both sides (worked out by hand from
// the gear, skill, set, crystal, level and guild rules), the figures and banner chosen, and the
// start values handed to the HUD.
#include "BattleTestFixture.h"

using namespace battle_test;

namespace {

struct Side {
    double hp;
    int attack;
    int defence;
    int critical;
    float speed;
};

struct SetupCase {
    BATTLE_TYPE type;
    Side own;
    Side enemy;
    const char* enemyJson;   // the enemy's main skeleton after set-up
    const char* bossJson;    // the dragon or the tower, or "(none)"
    const char* bannerJson;  // English banner
    const char* bannerAnimation;
};

// Own side outside the arenas. Base: helmet 6 at +2 (7289 HP), companion 3 (500 HP), dress 6
// (81), weapon 6 (243). Bonuses in percent: HP 12 (skill 4 grade 2, 2 runes) + 20 (crystal 1);
// defence 29.5 (skill 5 grade 4, 1 rune) + 5 (accessory 7) + 10 (crystal 2); attack 6 (skill 5)
// + 35 (three pieces of set 6) + 4 (crystal 3); critical 10 + 3 (accessory 4); speed 7 (set 3).
// Level term 30 / 3 = 10, guild buffs HP 10 %, defence 20 %:
//   defence (44.5 + 10) / 10 x 1.2 x 8.1 + 81 = 133.97; HP 7789 + 4.2 x 1.1 x 778.9;
//   attack (45 + 10) / 10 x 24.3 + 243 = 376.65.
constexpr Side kOwn = {11387.518, 376, 133, 13, 1.07f};
// The arenas and guild versus count crystals 4 and 5 (defence +30, attack +40).
constexpr Side kOwnVs = {11387.518, 473, 163, 13, 1.07f};
// The pure arena has no skill bonuses: HP 20, defence 45, attack 79.
constexpr Side kOwnPure = {10359.37, 459, 134, 13, 1.07f};
// The illusion trial puts code 12 in slot 2 and its own +levels (all 0): HP 6575, defence 184;
// sets 6 x 2 (attack 15) and 12 (defence 10).
constexpr Side kOwnIllusion = {9612.65, 328, 326, 13, 1.07f};

// The fetched opponent: helmet 11 at +1 (26004) and companion 9 (3737) HP, dress 2 (12),
// weapon 16 (2480); skills 2, 1, 1, 3 (tier 2, 3 runes), 6 (its runes do not count):
// HP 28, defence 66, attack 17; accessory 1 at +2 HP 5, accessory 5 speed 5; sets 11 (attack
// 5), 2 (defence 10); crystals HP 20, defence 10 + 30, attack 4 + 40; level 45 / 3 = 15, guild
// buffs defence 10 %, attack 20 %.
constexpr Side kOpponent = {49964.88, 4890, 29, 10, 1.05f};
// Pure arena: no skill bonuses.
constexpr Side kPureOpponent = {41637.40, 4384, 20, 10, 1.05f};

const SetupCase kCases[] = {
    {BATTLE_TYPE_ARENA, kOwnVs, kOpponent, "MainScene/fighter.json", "(none)", "Ingame/en/start.json", "start_fight"},
    {BATTLE_TYPE_GUILDVS, kOwnVs, kOpponent, "MainScene/fighter.json", "(none)", "Ingame/en/start.json",
     "start_fight"},
    // Dragon of level 2: 150,000,000 HP, attack 20000 at no rise; defence 1; the own critical.
    {BATTLE_TYPE_DRAGONRAID, kOwn, {150000000.0, 20000, 1, 13, 1.f}, "MainScene/monster1_1.json",
     "MainScene/dragon/dragonRaid2/dragon.json", "Ingame/en/raid.json", "start_raid"},
    // 70 % of the own HP and attack, 120 % speed.
    {BATTLE_TYPE_MIRROR, kOwn, {7971.2626, 263, 133, 13, 1.284f}, "MainScene/fighter.json", "(none)",
     "Ingame/en/start.json", "start_mirror"},
    // 130 % of the own HP and attack.
    {BATTLE_TYPE_HELL, kOwn, {14803.773, 488, 133, 13, 1.07f}, "MainScene/fighter.json", "(none)",
     "Ingame/en/start.json", "start_hell"},
    {BATTLE_TYPE_PUREARENA, kOwnPure, kPureOpponent, "MainScene/fighter.json", "(none)", "Ingame/en/start.json",
     "start_fight"},
    // The guild tower before its first defence rise.
    {BATTLE_TYPE_TOWERDEFENCE, kOwn, {2500000000.0, 0, 1, 13, 1.f}, "MainScene/monster1_1.json",
     "GuildScene/spine/3.json", "GuildScene/spine/en/4.json", "start"},
    // Step 0: monster 23 (247860 HP, defence 1377, attack 4131) x 1.3, then a flat 10 %; grade-6
    // skills of tier 2 give critical 15 and speed 30, four pieces of set 23 speed 105.
    {BATTLE_TYPE_ILLUSION, kOwnIllusion, {354439.787, 5907, 1969, 25, 2.35f}, "MainScene/fighter.json", "(none)",
     "Ingame/en/start.json", "start_mirror"},
    // The doll's record, named "2_1": kept as it is.
    {BATTLE_TYPE_GUILDDOLL, kOwn, {4000000000.0, 5000, 300, 0, 1.f}, "MainScene/monster2_1.json", "(none)",
     "Ingame/en/start.json", "start_fight"},
    // Floor 12, wave 1: a dressed record (50000 HP, 200, 1000) completed: set 6 x 3 (attack 35),
    // accessory 4 at the fetched +2 (critical 5), level 30 / 3 = 10; its speed becomes 1.0.
    {BATTLE_TYPE_INFINITETOWER, kOwn, {55000.0, 1450, 220, 15, 1.f}, "MainScene/fighter.json", "(none)",
     "Ingame/en/start.json", "start_fight"},
    // Chapter 2, stage 5, difficulty 1, first wave.
    {BATTLE_TYPE_STAGE, kOwn, {7500.0, 370, 130, 10, 1.f}, "MainScene/monster2_1.json", "(none)",
     "Ingame/en/training.json", "2"},
    // Cave 3.
    {BATTLE_TYPE_CAVE, kOwn, {400000.0, 4000, 500, 10, 1.f}, "MainScene/monster3_2.json", "(none)",
     "Ingame/en/start.json", "start_cave"},
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << "battle type " << static_cast<int>(c.type); }

class BattleSetup : public BattleTest, public ::testing::WithParamInterface<SetupCase> {};

void expectSide(const BattleScene& b, int s, const Side& want) {
    SCOPED_TRACE(s == 0 ? "own side" : "enemy side");
    EXPECT_NEAR(b.hp[s], want.hp, 0.01);
    EXPECT_EQ(b.attack[s], want.attack);
    EXPECT_EQ(b.defence[s], want.defence);
    EXPECT_EQ(b.critical[s], want.critical);
    EXPECT_NEAR(b.attackspeed[s], want.speed, 1e-5);
    EXPECT_DOUBLE_EQ(b.maxhp[s], b.hp[s]);
    EXPECT_EQ(b.baseattack[s], b.attack[s]);
    EXPECT_EQ(b.basedefence[s], b.defence[s]);
    EXPECT_FLOAT_EQ(b.baseattackspeed[s], b.attackspeed[s]);
    EXPECT_EQ(b.whitehp[s], static_cast<int64_t>(b.hp[s]));
}

TEST_P(BattleSetup, ValuesOfBothSidesFiguresAndBanner) {
    const SetupCase& c = GetParam();
    BattleScene* b = start(c.type);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->battletype, c.type);
    EXPECT_EQ(gm()->liveBattleScene, b);
    EXPECT_EQ(savedata.getwhatcontentcnt(), c.type);
    expectSide(*b, 0, c.own);
    expectSide(*b, 1, c.enemy);

    EXPECT_EQ(jsonOf(b->heroskeleton), "MainScene/fighter.json");
    EXPECT_EQ(jsonOf(b->sangdeskeleton), c.enemyJson);
    EXPECT_EQ(jsonOf(b->bossskeleton), c.bossJson);
    ASSERT_NE(b->titleskeleton, nullptr);
    EXPECT_EQ(jsonOf(b->titleskeleton), c.bannerJson);
    ASSERT_NE(b->titleskeleton->getCurrent(0), nullptr);
    EXPECT_EQ(b->titleskeleton->getCurrent(0)->getAnimation().getName(), c.bannerAnimation);
    EXPECT_FALSE(b->titleskeleton->getCurrent(0)->getLoop());
    EXPECT_EQ(b->herox, c.type == BATTLE_TYPE_TOWERDEFENCE ? 465 : -100);
    EXPECT_EQ(b->sangdex, 1380);

    // The battle starts running, not paused, with no skill and no end.
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    EXPECT_EQ(savedata.getrealtempvalue11(), 0);
    EXPECT_EQ(savedata.getfightcnt(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryBattleType, BattleSetup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SetupCase>& info) {
                             return "type" + std::to_string(static_cast<int>(info.param.type));
                         });

}  // namespace
