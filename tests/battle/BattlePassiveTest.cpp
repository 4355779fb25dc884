// The hero's gear passives after his swings, the buff icons and titles of both sides, the illusion
// step marker and the strike layout of active skill 33.
#include <cstdlib>

#include "CombatTestFixture.h"
#include "battle/BattleCombat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

// Writes gear passives into a battle by hand, calls the scene's functions directly and reads what
// they leave behind: state slots, sprites, icon lists, titles and figures. All tests but the last
// take their battle from stillExchange, whose scheduled tick is off, so they see the result of
// their own calls alone. Arrays with one entry a side hold the hero's at 0 and the enemy's at 1. A
// gear entry pairs an id with a chance; passiveskillFunction turns it into a running passive, kept
// under a slot number that differs from the id. Tests that loop over rows call sharedState()
// before each new battle.
class BattlePassive : public CombatTest {
protected:
    // A battle in its exchange whose tick the test runs itself.
    BattleScene* stillExchange(BATTLE_TYPE type) {
        BattleScene* b = exchange(type);
        // With the scheduled function off, passives start only when a test calls for them, and no
        // timer runs down before the checks.
        b->unschedule(&BattleScene::scheduleFunction);
        // Clears the gear the battle was built with; a passive left there could start too and add
        // icons or change the figures compared.
        for (auto& p : b->mygearpassive) p = {};
        return b;
    }
};

// One passive and the state its start must leave. The slot indexes the mypassive arrays and cannot
// be worked out from the id: 24 sits in slot 10, 30 in 15 and 31 in 24.
struct StartCase {
    int id;
    int slot;
    // What mypassivetime holds right after the start; 0 for ids such as 14, whose heal lands
    // within the same call.
    int seconds;
    const char* picture;
    int list;  // the icon's list, -1 for none
};

TEST_F(BattlePassive, ACertainPassiveStartsItsEffectIconAndTitle) {
    const StartCase rows[] = {
        {5, 0, 1, "Effect/5.png", 1},     {9, 1, 5, "Effect/9.png", -1},    {10, 2, 5, "Effect/10.png", 1},
        {14, 3, 0, "Effect/14.png", -1},  {15, 4, 0, "Effect/15.png", -1},  {16, 5, 0, "Effect/16.png", -1},
        {17, 6, 5, "Effect/17.png", 0},   {20, 7, 5, "Effect/20.png", 1},   {21, 8, 0, "Effect/21.png", -1},
        {22, 9, 5, "Effect/22.png", 0},   {24, 10, 5, "Effect/9.png", -1},  {25, 11, 5, "Effect/25.png", 1},
        {26, 12, 0, "Effect/26.png", -1}, {27, 13, 5, "Effect/27.png", 0},  {30, 15, 5, "Effect/30.png", 1},
        {31, 24, 0, "Effect/31.png", -1}, {32, 25, 5, "Effect/32.png", 0},  {35, 27, 5, "Effect/35.png", 1},
    };
    for (const StartCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "passive " << r.id);
        sharedState();
        BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
        // A chance of 100 makes the start certain. The index 2 is a place in the gear and is
        // unrelated to r.slot, where the state appears.
        b->mygearpassive[2] = {r.id, 100};
        // Read before the call, since the start raises topz by one and the effect must stand at
        // the new value.
        const int topz = b->topz;
        b->passiveskillFunction();
        EXPECT_EQ(b->mypassiveon[r.slot], 1);
        EXPECT_EQ(b->mypassivetime[r.slot], r.seconds);
        EXPECT_EQ(b->mypassiveframe[r.slot], 0);
        engine::Sprite* effect = b->mypassivesprite[r.slot];
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(pictureOf(effect), r.picture);
        EXPECT_FLOAT_EQ(effect->getTextureRect().origin.x, 0.f);
        EXPECT_EQ(b->topz, topz + 1);
        EXPECT_EQ(effect->getLocalZOrder(), b->topz);
        for (int side = 0; side < 2; ++side) {
            // With list -1 neither side matches, so both first places must stay 0. For passive 17
            // with list 0, the hero's place holds 17 and the enemy's 0.
            EXPECT_EQ(b->bufficonslot[side][0], side == r.list ? r.id : 0);
        }
        // Keeps a list of -1 from being used as an array index.
        if (r.list >= 0) {
            EXPECT_EQ(pictureOf(b->bufficonsprite[r.list][0]), "Item/6/" + std::to_string(r.id) + ".png");
        }
    }
}

struct ValueCase {
    int id;
    int side;
    int change;  // of that side's defence, base 1234
};

// The base of 1234 tells the two orders apart: 1234 / 10 is 123 in whole numbers, times 3 gives
// 369 for passive 10, while multiplying first would give 3702 / 10 = 370. The other rows are
// multiples of 123 too, up to 23 x 123 = 2829 for passive 32.
TEST_F(BattlePassive, DefenceBuffsAndBreaksDivideBeforeTheyMultiply) {
    const ValueCase rows[] = {{10, 1, -369},  {20, 1, -615}, {30, 1, -861}, {35, 1, -1107},
                              {17, 0, 615},   {22, 0, 738},  {27, 0, 861},  {32, 0, 2829}};
    for (const ValueCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "passive " << r.id);
        sharedState();
        BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
        // Current and base value start equal, so the expected change holds whichever of the two
        // the passive reads.
        b->defence[r.side] = b->basedefence[r.side] = 1234;
        b->mygearpassive[0] = {r.id, 100};
        b->passiveskillFunction();
        EXPECT_EQ(b->defence[r.side], 1234 + r.change);
    }
}

TEST_F(BattlePassive, TheStunAndTheSlowActOnTheEnemysFigures) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
    // 30 % of 1.5 is 0.45, which leaves 1.05. The skeleton's time scale must follow the figure, or
    // the enemy would be drawn at his old pace.
    b->baseattackspeed[1] = b->attackspeed[1] = 1.5f;
    b->mygearpassive[0] = {5, 100};
    b->mygearpassive[1] = {25, 100};
    b->passiveskillFunction();
    EXPECT_EQ(animationOf(b->sangdeskeleton), "stun");
    EXPECT_FLOAT_EQ(b->attackspeed[1], 1.05f) << "30 % of the base speed off";
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getTimeScale(), 1.05f);
    // Both passives start in one call, 5 before 25, so the icon of 25 is pushed last and stands in
    // front.
    EXPECT_EQ(b->bufficonslot[1][0], 25) << "newest first";
    EXPECT_EQ(b->bufficonslot[1][1], 5);
}

// Counts the random numbers one call uses. The arena rows expect 72 at chance 100 and at chance 0
// alike, so a number is drawn even where the passive cannot start. Adding or dropping a draw in
// passiveskillFunction changes these counts.
TEST_F(BattlePassive, ChancesDrawOnceForEveryPassiveOfEverySlot) {
    const struct {
        BATTLE_TYPE type;
        int value;
        bool starts;
        int draws;
    } rows[] = {
        {BATTLE_TYPE_ARENA, 100, true, 72},
        {BATTLE_TYPE_ARENA, 0, false, 72},
        {BATTLE_TYPE_DRAGONRAID, 100, false, 52},  // the defence breaks are not tried against a boss
        {BATTLE_TYPE_TOWERDEFENCE, 100, false, 52},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type) << ", chance " << r.value);
        sharedState();
        BattleScene* b = stillExchange(r.type);
        b->mygearpassive[1] = {10, r.value};
        // Seeded after the battle is built, so that numbers drawn during the set-up do not count.
        std::srand(11);
        b->passiveskillFunction();
        const int next = std::rand();
        std::srand(11);
        // Replays the same seed and skips the expected number of draws; the next number must then
        // equal the one read after the call. One draw more or less would shift the sequence.
        for (int i = 0; i < r.draws; ++i) std::rand();
        EXPECT_EQ(next, std::rand());
        // Slot 2 belongs to passive 10, which must stay off in the raid and the tower defence even
        // at chance 100.
        EXPECT_EQ(b->mypassiveon[2], r.starts ? 1 : 0);
    }
}

// Passive 10 is worn twice, and 9 and 24 are the two doubles, with slots 1 and 10. If both 10s
// took effect, the defence would fall by 600 instead of 300.
TEST_F(BattlePassive, ARunningPassiveBlocksItselfAndTheDoublesBlockEachOther) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
    b->defence[1] = b->basedefence[1] = 1000;
    b->mygearpassive[0] = {10, 100};
    b->mygearpassive[1] = {10, 100};
    b->mygearpassive[2] = {9, 100};
    b->mygearpassive[3] = {24, 100};
    b->passiveskillFunction();
    EXPECT_EQ(b->defence[1], 1000 - 300) << "the second slot's 10 waits for the first";
    EXPECT_EQ(b->mypassiveon[1], 1);
    EXPECT_EQ(b->mypassiveon[10], 0);
    // Nothing has ended since the first call, so a second one must change nothing.
    b->passiveskillFunction();
    EXPECT_EQ(b->defence[1], 700);
    EXPECT_EQ(b->mypassiveon[10], 0);

    // No tick counts the time down here, so the end is written by hand, in the flag and the time.
    b->mypassiveon[1] = 0;
    b->mypassivetime[1] = 0;  // the double of passive 9 has ended
    // Without this, passive 9 could start again ahead of 24 and block it once more.
    b->mygearpassive[2] = {};
    b->passiveskillFunction();
    EXPECT_EQ(b->mypassiveon[10], 1);
}

// The heal is 1000, 1 % of the maximum and not of the current HP: from 50000 it leads to 51000.
// From 99990 only 10 fit below the maximum, yet the label still reads 1000.
TEST_F(BattlePassive, TheHealOfPassive14ShowsItsNumberAndNeverPassesTheMaximum) {
    const struct {
        double hp;
        double expected;
    } rows[] = {{100000.0, 100000.0}, {99990.0, 100000.0}, {50000.0, 51000.0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "HP " << r.hp);
        sharedState();
        BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
        b->maxhp[0] = 100000.0;
        b->hp[0] = r.hp;
        b->mygearpassive[0] = {14, 100};
        b->passiveskillFunction();
        EXPECT_DOUBLE_EQ(b->hp[0], r.expected);
        EXPECT_EQ(b->mypassivenumberlabel[0]->getString(), "1000");
        EXPECT_TRUE(b->mypassivenumberlabel[0]->isVisible());
        EXPECT_EQ(b->mypassivenumberlabel[0]->getPosition(), engine::Vec2(500, 370));
        EXPECT_EQ(b->mypassivenumberphase[0], 1);
    }
}

TEST_F(BattlePassive, IconsStandNewestFirstAndTheTenthDropsTheOldest) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
    // Ten pushes meet nine places, so 1001 falls out and the list runs from 1010 down to 1002.
    for (int id = 1; id <= 10; ++id) battlecombat::pushIcon(*b, 1, 1000 + id);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(b->bufficonslot[1][k], 1010 - k);
    // The pushes fill only the id list; this call brings the sprites in line with it.
    b->bufficonFunction();
    engine::Sprite* newest = b->bufficonsprite[1][0];
    EXPECT_EQ(pictureOf(newest), "Item/6/10.png") << "1000 is taken off an enemy-started id";
    EXPECT_EQ(newest->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_TRUE(newest->isVisible());
    EXPECT_FALSE(b->bufficonsprite[0][0]->isVisible());
}

TEST_F(BattlePassive, RemovingAnIconTakesOnlyThatIcon) {
    const struct {
        const char* what;
        int id;
        // The list expected afterwards, newest first, with 0 for an empty place. Taking out 6
        // moves 5 to 1 forward by one and leaves a 0 at the end.
        int left[9];
    } rows[] = {
        {"an absent id leaves the full list", 99, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"the ninth", 1, {9, 8, 7, 6, 5, 4, 3, 2, 0}},
        {"one inside: the gap closes", 6, {9, 8, 7, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
        for (int id = 1; id <= 9; ++id) battlecombat::pushIcon(*b, 0, id);
        battlecombat::removeIcon(*b, 0, r.id);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(b->bufficonslot[0][k], r.left[k]) << "place " << k;
    }
}

// Each side has three title places. Titles that follow at once are set 37 apart (0, 37, 74) and
// each gets a higher z. After the third the index is back at 0, so the fourth title reuses the
// first place.
TEST_F(BattlePassive, TitlesInQuickSuccessionStackAndTheFourthTakesTheOldestPlace) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
    const int z = b->bufftitlez[0];
    for (int n = 0; n < 3; ++n) b->charfirstbuffFunction(0, 17);
    EXPECT_EQ(b->bufftitlestack[0][0], 0);
    EXPECT_EQ(b->bufftitlestack[0][1], 37);
    EXPECT_EQ(b->bufftitlestack[0][2], 74);
    EXPECT_EQ(b->bufftitlez[0], z + 3);
    EXPECT_EQ(b->bufftitlesprite[0][2]->getLocalZOrder(), z + 3);
    EXPECT_EQ(pictureOf(b->bufftitlesprite[0][2]), "Ingame/en/char17.png");
    EXPECT_EQ(b->bufftitleindex[0], 0);
    b->charfirstbuffFunction(0, 9);
    EXPECT_EQ(b->bufftitleindex[0], 1);
    EXPECT_EQ(pictureOf(b->bufftitlesprite[0][0]), "Ingame/en/char9.png");
    // The reused place must start over, at scale 0 and full opacity, rather than carry on from the
    // title it held.
    EXPECT_FLOAT_EQ(b->bufftitlesprite[0][0]->getScale(), 0.f);
    EXPECT_EQ(b->bufftitleopacity[0][0], 255);
}

struct TitleCase {
    int language;
    int side;
    int id;
    // The side's revivalmark; for id 29 it decides between picture 41 (mark 1) and picture 29
    // (mark 0).
    int mark;
    const char* text;       // text languages
    engine::Color3B colour;
    const char* picture;    // picture languages
};

TEST_F(BattlePassive, ATitleIsATextOrAPictureOfTheLanguage) {
    const TitleCase rows[] = {
        {4, 0, 9, 0, "Doppelt", engine::Color3B(255, 234, 0), nullptr},
        {4, 1, 10, 0, "Rüstungsbruch", engine::Color3B(140, 100, 190), nullptr},
        {4, 0, 12, 0, "", engine::Color3B(0, 0, 0), nullptr},
        {8, 0, 9, 0, nullptr, {}, "Ingame/kr/char9.png"},
        {0, 1, 29, 1, nullptr, {}, "Ingame/en/char41.png"},
        {0, 1, 29, 0, nullptr, {}, "Ingame/en/char29.png"},
    };
    for (const TitleCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "language " << r.language << ", id " << r.id);
        sharedState();
        // Set before the battle is built, so that the set-up and the title call see the same
        // language.
        gm()->language = r.language;
        BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
        b->revivalmark[r.side] = r.mark;
        b->charfirstbuffFunction(r.side, r.id);
        // Tests the pointer, not the length: the row with an empty string still expects a visible
        // label, with no words in it.
        if (r.text) {
            engine::Label* title = b->bufftitlelabel[r.side][0];
            EXPECT_TRUE(title->isVisible());
            EXPECT_EQ(title->getString(), r.text);
            EXPECT_EQ(title->getColor(), r.colour);
        } else {
            EXPECT_TRUE(b->bufftitlesprite[r.side][0]->isVisible());
            EXPECT_EQ(pictureOf(b->bufftitlesprite[r.side][0]), r.picture);
        }
    }
}

TEST_F(BattlePassive, TheIllusionMarkerShowsTheCurrentStepOnly) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ILLUSION);
    // 14 is the last of the 15 markers, so an index one too high or too low would show here.
    b->illusionstep = 14;
    b->decoDraw();
    for (int k = 0; k < 15; ++k) EXPECT_EQ(b->illusionmarker[k]->isVisible(), k == 14) << k;
}

TEST_F(BattlePassive, TheNineStrikesStandApartWithinTheirBand) {
    BattleScene* b = stillExchange(BATTLE_TYPE_ARENA);
    // The layout is random, so the limits are checked over 200 fixed seeds; a failure can be
    // repeated from its seed.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        b->gugdeallocationFunction();
        b->gugdeallocationFunction2();
        // Takes the arrays by address, so one loop can check both sides' heights without copying
        // them.
        for (const auto* layout : {&b->strikeheight, &b->sangdestrikeheight}) {
            const int* height = *layout;
            for (int i = 0; i < 9; ++i) {
                EXPECT_GE(height[i], 300);
                EXPECT_LE(height[i], 500);
                // Strike 0 has no predecessor. Only neighbours in the sequence must differ by 20;
                // strikes further apart may share a height.
                if (i > 0) {
                    EXPECT_GE(std::abs(height[i] - height[i - 1]), 20) << "seed " << seed;
                }
            }
        }
        for (int i = 0; i < 9; ++i) {
            // Tilts alternate: even strikes lean 20 to 29, odd ones -20 to -29.
            if (i % 2 == 0) {
                EXPECT_TRUE(b->striketilt[i] >= 20 && b->striketilt[i] < 30);
            } else {
                EXPECT_TRUE(b->striketilt[i] <= -20 && b->striketilt[i] > -30);
            }
        }
    }
}

// The effect sprites come while the battle opens out of black; a passive that starts before
// then makes them, once, in the places the opening would have given them.
TEST_F(BattlePassive, APassiveOnTheBattlesFirstFrameShowsItsEffectWhereTheOpeningPutsIt) {
    struct EarlyCase {
        int id;
        int slot;
        const char* picture;
    };
    const EarlyCase rows[] = {{31, 24, "Effect/31.png"}, {35, 27, "Effect/35.png"}};
    for (BATTLE_TYPE type : {BATTLE_TYPE_ARENA, BATTLE_TYPE_CAVE}) {
        for (const EarlyCase& r : rows) {
            SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(type) << " passive " << r.id);
            sharedState();
            // A first battle runs its opening undisturbed and serves as the measure for the place
            // of the sprite.
            BattleScene* opened = start(type);
            harness->step(7);
            ASSERT_NE(opened->mypassivesprite[r.slot], nullptr);
            // Kept as a copy, because another battle is started before the comparison.
            const engine::Vec2 place = opened->mypassivesprite[r.slot]->getPosition();

            sharedState();
            BattleScene* b = start(type);
            // Proves that the sprite does not exist yet, so the call below has to make it itself.
            EXPECT_EQ(b->mypassivesprite[r.slot], nullptr);
            b->mygearpassive[2] = {r.id, 100};
            b->passiveskillFunction();
            engine::Sprite* effect = b->mypassivesprite[r.slot];
            ASSERT_NE(effect, nullptr);
            EXPECT_TRUE(effect->isVisible());
            EXPECT_EQ(pictureOf(effect), r.picture);
            EXPECT_EQ(effect->getPosition(), place);
            harness->step(7);
            // The same pointer after the opening's steps shows that the opening kept the sprite
            // and did not replace it.
            EXPECT_EQ(b->mypassivesprite[r.slot], effect) << "made once";
        }
    }
}

}  // namespace
