// The per-tick animations of the buff rows: timer covers that grow with the summed frame times of
// their effects and end with them, the buff names over the fighters and the passive numbers.
#include "CombatTestFixture.h"
#include "battle/BattleCombat.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace battle_test;

namespace {

// Arms single effects by hand and checks what the buff rows, buff names and passive numbers show
// tick by tick. fighting() gives a battle without HUD or gear passives, arm() writes one effect
// record and puts its icon in a row, and coverHeight() reads the cover back. One test steps whole
// frames through the harness; the others unschedule scheduleFunction first and call the tick
// functions themselves, so that one call is exactly one tick. Origin 0 stands for the hero's
// effects and 1 for the enemy's, while list 0 is the row over the hero and 1 the row over the
// enemy.
constexpr float kTick = engine::testkit::Harness::kFrameTime;

class BuffTimer : public CombatTest {
protected:
    // The gear passives of both sides are emptied so that none of them can start an effect or a
    // number beside the one under test.
    BattleScene* fighting(BATTLE_TYPE type) {
        BattleScene* b = exchange(type);
        removeHud(b);
        for (auto& p : b->mygearpassive) p = {};
        for (auto& p : b->sangdegearpassive) p = {};
        return b;
    }

    // An effect record running as its trigger leaves it, with its icon at the head of a row.
    static void arm(BattleScene* b, int origin, int record, int seconds, int list, int icon) {
        (origin == 0 ? b->mypassiveon : b->sangdepassiveon)[record] = 1;
        (origin == 0 ? b->mypassivetick : b->sangdepassivetick)[record] = 0;
        (origin == 0 ? b->mypassiveframe : b->sangdepassiveframe)[record] = 0;
        (origin == 0 ? b->mypassivestep : b->sangdepassivestep)[record] = 0;
        (origin == 0 ? b->mypassiveelapsed : b->sangdepassiveelapsed)[record] = 0.f;
        (origin == 0 ? b->mypassivetime : b->sangdepassivetime)[record] = seconds;
        // The icon goes in at the head, which moves earlier icons one place on; bufficonFunction
        // then brings the row's sprites in line with the list. A test that pushes more icons has
        // to call it again.
        battlecombat::pushIcon(*b, list, icon);
        b->bufficonFunction();
    }

    // Returns -1 for a cover that has no texture yet, which keeps a cover that was not touched
    // apart from one whose height has dropped to 0.
    static float coverHeight(BattleScene* b, int list, int place) {
        const engine::Sprite* cover = b->bufficoncover[list][place];
        return cover->getTexture() ? cover->getTextureRect().size.height : -1.f;
    }
};

struct CoverCase {
    const char* what;
    int origin;
    int record;
    int seconds;
    int list;
    int icon;
    float highest;  // the last height before the effect ends
};

TEST_F(BuffTimer, ACoverGrowsWithTheSummedFrameTimesAndGoesWithItsEffect) {
    // The same record has a different icon for each origin: record 2 is icon 10 from the hero and
    // 1010 from the enemy.
    const CoverCase rows[] = {
        {"the hero's stun on the enemy, one second", 0, 0, 1, 1, 5, 70.f},
        {"the hero's defence break, five seconds", 0, 2, 5, 1, 10, 70.f},
        {"the skill-1 buff on the hero", 0, 20, 5, 0, 310, 70.f},
        {"the enemy's blast on the hero, three seconds at 23 px each", 1, 22, 3, 0, 1330, 69.f},
        {"the enemy's defence break on the hero, five seconds at 14 px", 1, 2, 5, 0, 1010, 70.f},
    };
    for (const CoverCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = fighting(BATTLE_TYPE_ARENA);
        holdFigures(b);
        arm(b, r.origin, r.record, r.seconds, r.list, r.icon);
        int* on = r.origin == 0 ? b->mypassiveon : b->sangdepassiveon;
        float elapsed = 0.f;
        float last = 0.f;
        int frames = 0;
        // The limit of 600 frames keeps an effect that does not end from hanging the test; the
        // checks after the loop would then fail.
        while (on[r.record] == 1 && frames < 600) {
            harness->step();
            ++frames;
            elapsed += kTick;
            // On the frame that ends the effect the cover is not compared, so last keeps the
            // height of the frame before.
            if (on[r.record] != 1) break;
            // The two sides round differently. The hero's cover grows by 70 / seconds as a
            // fraction, the enemy's by the whole number of that division: for three seconds 70 / 3
            // is 23, so it reaches 69 and not 70.
            const float expected = r.origin == 0 ? elapsed * 70.f / static_cast<float>(r.seconds)
                                                 : elapsed * static_cast<float>(70 / r.seconds);
            ASSERT_NEAR(coverHeight(b, r.list, 0), std::min(expected, 70.f), 1e-3f) << "frame " << frames;
            last = coverHeight(b, r.list, 0);
        }
        EXPECT_GE(elapsed, static_cast<float>(r.seconds)) << "the effect ends on its summed frame times";
        // Together with the line above: the effect ends on the first frame whose sum reaches its
        // seconds, neither a frame early nor late.
        EXPECT_LT(elapsed - kTick, static_cast<float>(r.seconds));
        // The last height seen lies up to one frame's growth below the full one. The one-second
        // row grows fastest, by 70 * kTick a frame, and sets the tolerance.
        EXPECT_NEAR(last, r.highest, 1.5f);
        EXPECT_EQ(pictureOf(b->bufficoncover[r.list][0]), "ButtonCover/passivebongincover2.png");
        EXPECT_EQ(b->bufficoncover[r.list][0]->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_FALSE(b->bufficonsprite[r.list][0]->isVisible()) << "the icon has gone, and its cover with it";
    }
}

TEST_F(BuffTimer, EveryPlaceWithTheIdShowsTheSameCoverAndAForcedEndEmptiesIt) {
    BattleScene* b = fighting(BATTLE_TYPE_ARENA);
    // Without the schedule nothing adds frame time, so the elapsed values written below stay as
    // they are.
    b->unschedule(&BattleScene::scheduleFunction);
    arm(b, 0, 2, 5, 1, 10);
    battlecombat::pushIcon(*b, 1, 25);
    battlecombat::pushIcon(*b, 0, 10);  // the same id on the other row
    b->bufficonFunction();
    // Half of the five seconds gives half of the 70 pixels, 35. The exact match also shows that
    // buffdelayFunction reads the sum and does not add to it.
    b->mypassiveelapsed[2] = 2.5f;
    b->buffdelayFunction();
    // Icon 25 was pushed after icon 10 and took place 0, so icon 10 is now at place 1 of the
    // enemy's row and at place 0 of the hero's. Icon 25 has no running record, hence its bare
    // cover.
    EXPECT_FLOAT_EQ(coverHeight(b, 1, 1), 35.f);
    EXPECT_FLOAT_EQ(coverHeight(b, 0, 0), 35.f);
    EXPECT_FLOAT_EQ(coverHeight(b, 1, 0), -1.f) << "a place of no running effect keeps its cover";
    // A value far past any duration stands for an effect that is ended by force.
    b->mypassiveelapsed[2] = 99999.f;
    b->buffdelayFunction();
    EXPECT_FLOAT_EQ(coverHeight(b, 1, 1), 0.f) << "past its seconds the cover drops to nothing";
}

TEST_F(BuffTimer, TheEnemysCoversShowOnlyWhereItsEffectsCanRun) {
    const struct {
        BATTLE_TYPE type;
        bool shown;
    } rows[] = {{BATTLE_TYPE_ARENA, true},  {BATTLE_TYPE_ILLUSION, true}, {BATTLE_TYPE_STAGE, true},
                {BATTLE_TYPE_CAVE, true},   {BATTLE_TYPE_INFINITETOWER, true}, {BATTLE_TYPE_MIRROR, false},
                {BATTLE_TYPE_HELL, false},  {BATTLE_TYPE_DRAGONRAID, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = fighting(r.type);
        b->unschedule(&BattleScene::scheduleFunction);
        // Record 7 runs five seconds, so after one second its cover is 70 / 5 = 14 high. Where the
        // enemy's covers are not drawn it keeps no texture, which reads as -1.
        arm(b, 1, 7, 5, 0, 1020);
        b->sangdepassiveelapsed[7] = 1.f;
        b->buffdelayFunction();
        EXPECT_FLOAT_EQ(coverHeight(b, 0, 0), r.shown ? 14.f : -1.f);
    }
}

TEST_F(BuffTimer, ABuffNameClimbsGrowsStaysAndFades) {
    const struct {
        const char* what;
        BATTLE_TYPE type;
        int side;
        int stack;
        float top;  // its height once it has climbed
    } rows[] = {
        {"the hero's", BATTLE_TYPE_ARENA, 0, 0, 454.f + 76.f},
        {"the enemy's, above another", BATTLE_TYPE_ARENA, 1, 37, 454.f + 37.f + 76.f},
        {"the hero's before the dragon", BATTLE_TYPE_DRAGONRAID, 0, 0, 400.f + 80.f},
        {"the dragon's", BATTLE_TYPE_DRAGONRAID, 1, 0, 454.f + 76.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = fighting(r.type);
        b->unschedule(&BattleScene::scheduleFunction);
        // The slot is read before charfirstbuffFunction, which starts the name in the slot the
        // index points to at that moment.
        const int slot = b->bufftitleindex[r.side];
        b->charfirstbuffFunction(r.side, 10);
        // The stack is an offset in pixels on top of the base height, set before the first tick:
        // 454 + 37 + 76 = 567 for the second row.
        b->bufftitlestack[r.side][slot] = r.stack;
        engine::Sprite* name = b->bufftitlesprite[r.side][slot];
        for (int i = 0; i < 20; ++i) b->charbuffFunction();
        EXPECT_FLOAT_EQ(name->getPositionY(), r.top);
        EXPECT_NEAR(name->getScale(), 1.f, 1e-4f);
        b->charbuffFunction();
        EXPECT_FLOAT_EQ(name->getPositionY(), r.top) << "it climbs no further";
        // These 68 ticks follow the 20 of the climb and the one after it, which makes 89; the name
        // must still be opaque then.
        for (int i = 21; i < 89; ++i) b->charbuffFunction();
        EXPECT_EQ(name->getOpacity(), 255);
        b->charbuffFunction();
        EXPECT_EQ(name->getOpacity(), 235) << "its 90th tick begins the fade";
        int ticks = 0;
        while (b->bufftitleon[r.side][slot] == 1 && ticks < 50) {
            b->charbuffFunction();
            ++ticks;
        }
        // The fade takes 20 a tick: from 235 eleven more ticks leave 15, and the twelfth would
        // pass below 0, so it ends the name and hides it.
        EXPECT_EQ(ticks, 12);
        EXPECT_FALSE(name->isVisible());
    }
}

TEST_F(BuffTimer, APassiveNumberShrinksHoldsAndFades) {
    BattleScene* b = fighting(BATTLE_TYPE_ARENA);
    b->unschedule(&BattleScene::scheduleFunction);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // Both sides run the same slot 3 from scale 2.5, although their state lives in separate
        // arrays.
        battlecombat::startNumber(*b, side, 3, "Ingame/passivedamage.png", 26, 35, 77, 2.5f, 700.f, 690.f, 400.f, true);
        int* phase = side == 0 ? b->mypassivenumberphase : b->sangdepassivenumberphase;
        engine::Label* label = (side == 0 ? b->mypassivenumberlabel : b->sangdepassivenumberlabel)[3];
        engine::Sprite* sign = (side == 0 ? b->mypassivenumbersign : b->sangdepassivenumbersign)[3];
        int shrink = 0;
        while (phase[3] == 1 && shrink < 20) {
            b->passivedamageFunction();
            ++shrink;
        }
        // Eight ticks bring the scale from 2.5 down to exactly 1, and the phase moves on to 2 in
        // the eighth.
        EXPECT_EQ(shrink, 8);
        EXPECT_FLOAT_EQ(label->getScale(), 1.f);
        int shown = 0;
        while (phase[3] == 2 && shown < 100) {
            // The sign is a sprite of its own beside the digits, so its opacity has to follow the
            // label's on every tick.
            EXPECT_EQ(label->getOpacity(), sign->getOpacity());
            b->passivedamageFunction();
            ++shown;
        }
        EXPECT_EQ(shown, 34 + 13 - 1) << "the tick that ends the shrink also counts";
        EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(sign->isVisible());
    }
    // A number in its first state at scale 1 or less waits there.
    b->mypassivenumberphase[0] = 1;
    b->mypassivenumberscale[0] = 1.f;
    b->passivedamageFunction();
    EXPECT_EQ(b->mypassivenumberphase[0], 1);
}

}  // namespace
