// The battlefield: backgrounds of each kind, the HP bars, numbers and white trails of both sides
// and of the tower, the illusion step pictures, the places of the effect sprites and the pools
// that stay the same size whatever happens.
#include "BattleTestFixture.h"
#include "engine/scene/LayerColor.h"

using namespace battle_test;

namespace {

// Adds nothing to BattleTest; it exists so that the tests below are grouped and reported under
// their own name.
class BattleField : public BattleTest {};

std::string pictureOf(const engine::Sprite* s) {
    return s && s->getTexture() ? s->getTexture()->getPath() : "(none)";
}

// A null label becomes "(none)" for the same reason, a text that can never match a number.
std::string textOf(const engine::Label* l) { return l ? l->getString() : "(none)"; }

// ---- Backgrounds.

TEST_F(BattleField, EachKindHasItsBackground) {
    struct BackgroundCase {
        BATTLE_TYPE type;
        int lobbyMode;
        const char* picture;
        // True when the scene holds this node in backgroundsprite[0]. The check works both ways:
        // for a false row the slot must not point at the drawn background.
        bool kept;
    };
    const BackgroundCase cases[] = {
        {BATTLE_TYPE_ARENA, 0, "MainScene/vsscene.png", true},
        {BATTLE_TYPE_GUILDVS, 1, "MainScene/world/background/vsscene_world.png", true},
        {BATTLE_TYPE_DRAGONRAID, 0, "MainScene/dragonscene.png", false},
        {BATTLE_TYPE_DRAGONRAID, 1, "MainScene/worlddragonscene.png", false},
        {BATTLE_TYPE_MIRROR, 0, "MainScene/mirrorscene.png", false},
        {BATTLE_TYPE_HELL, 0, "MainScene/hellscene.png", false},
        {BATTLE_TYPE_PUREARENA, 1, "MainScene/world/background/purescene_world.png", false},
        {BATTLE_TYPE_TOWERDEFENCE, 0, "GuildScene/towerbackground.png", false},
        {BATTLE_TYPE_TOWERDEFENCE, 1, "MainScene/world/background/towerbackground_world.png", false},
        {BATTLE_TYPE_ILLUSION, 0, "MainScene/illusionScene.png", false},
        {BATTLE_TYPE_GUILDDOLL, 0, "GuildScene/towerbackground.png", true},
        {BATTLE_TYPE_INFINITETOWER, 0, "MainScene/infinityScene.png", true},
        {BATTLE_TYPE_CAVE, 0, "MainScene/cavescene.png", true},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " town " << c.lobbyMode);
        sharedState();
        // The town has to be chosen before start, because the background is read as soon as the
        // scene is up. Dragon raid and tower defence each appear with both towns, since their
        // picture depends on it.
        gm()->lobbyMode = c.lobbyMode;
        BattleScene* b = start(c.type);
        const auto drawn = harness->drawnWithTexture(c.picture);
        // Exactly one draw is demanded, which guards the index 0 below and also catches a
        // background added twice. An ASSERT leaves the whole test, so later rows do not run; the
        // trace names the row that stopped it.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->localZ, -3);
        const engine::Node* background = drawn[0]->node;
        EXPECT_EQ(background->getPosition(), engine::Vec2(640, 0));
        // The anchor is the middle of the lower edge, so the picture rises from y 0 and spreads
        // equally to both sides of x 640.
        EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(b->backgroundsprite[0] == background, c.kept);
    }
}

TEST_F(BattleField, AStageShowsItsThreeLayerStoryBackdrop) {
    struct StoryCase {
        int difficulty;
        const char* set;
    };
    // Difficulty 3 expects the same set as difficulty 1; 2 alone has its own. A picture name built
    // straight from the difficulty number would fail on the third row.
    for (const StoryCase& c : {StoryCase{1, "MainScene/storybackground1_2.png"},
                               StoryCase{2, "MainScene/storybackground2_2.png"},
                               StoryCase{3, "MainScene/storybackground1_2.png"}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
        sharedState();
        savedata.setnormalstrongcnt(c.difficulty);
        BattleScene* b = start(BATTLE_TYPE_STAGE);
        EXPECT_EQ(pictureOf(b->backgroundsprite[0]), c.set);
        // Here the anchor is the upper edge at y 720, so the backdrop hangs from the top, unlike
        // the backgrounds above that stand on y 0.
        EXPECT_EQ(b->backgroundsprite[0]->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_EQ(b->backgroundsprite[0]->getPosition(), engine::Vec2(640, 720));
        EXPECT_EQ(pictureOf(b->backgroundsprite[1]), "MainScene/story1.png");
        EXPECT_EQ(b->backgroundsprite[1]->getLocalZOrder(), -2);
        // The last layer is checked as a range from 2 to 5, and the expected file name is built
        // from the value the scene holds. The test therefore passes whichever of the four numbers
        // the scene settled on.
        EXPECT_GE(b->storylast, 2);
        EXPECT_LE(b->storylast, 5);
        EXPECT_EQ(pictureOf(b->backgroundsprite[2]), "MainScene/story" + std::to_string(b->storylast) + ".png");
        EXPECT_EQ(b->backgroundsprite[2]->getLocalZOrder(), -1);
        EXPECT_EQ(b->backgroundsprite[2]->getAnchorPoint(), engine::Vec2(0, 1));
    }
}

// ---- HP bars.

struct BarCase {
    double hp;
    double maxhp;
    // Expected bar width: the full 546 times HP over maximum, held between 0 and 546. For 3000 of
    // 12000 that is 546 * 0.25 = 136.5.
    float width;
    const char* text;
    int fightcnt;  // after the redraw, with 1 before it
};

TEST_F(BattleField, TheOwnBarShortensFromItsOuterEnd) {
    // The last row divides by the whole part of the maximum: 1000.3 / 1000 * 546 would be about
    // 546.16, so the width has to be capped at 546. The negative row must give a width of 0 and
    // the text "0", not "-50".
    const BarCase cases[] = {
        {12000, 12000, 546.f, "12,000", 1},  {3000, 12000, 136.5f, "3,000", 1}, {1, 12000, 546.f / 12000.f, "1", 1},
        {0, 12000, 0.f, "0", 0},            {-50, 12000, 0.f, "0", 0},
        // An HP above the whole part of the maximum draws the full bar.
        {1000.3, 1000.5, 546.f, "1,000", 1},
    };
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " of " << c.maxhp);
        b->maxhp[0] = c.maxhp;
        b->hp[0] = c.hp;
        // Put back to 1 for each row, because a redraw at 0 HP or less leaves 0 behind. Without
        // this the row after -50 would start from 0 and its expected 1 would prove nothing about
        // the redraw.
        savedata.setfightcnt(1);
        b->myhpFunction();
        EXPECT_FLOAT_EQ(width(b->hpbar[0]), c.width);
        // With the anchor on the right edge that end stays fixed and a narrower bar loses its left
        // part. The picture is flipped to suit this direction.
        EXPECT_EQ(b->hpbar[0]->getAnchorPoint(), engine::Vec2(1, 0));
        EXPECT_TRUE(b->hpbar[0]->isFlippedX());
        EXPECT_EQ(textOf(b->hplabel[0]), c.text);
        EXPECT_EQ(savedata.getfightcnt(), c.fightcnt);
    }
    // At full HP the bar runs from x 8 to 554 of its frame, which stands at 10.
    b->hp[0] = b->maxhp[0] = 5000;
    b->myhpFunction();
    // A frame has to pass before the drawn rectangle is read, so that it shows the bar as just
    // redrawn and not the last row of the table.
    harness->step();
    const auto drawn = harness->drawnBy(b->hpbar[0]);
    ASSERT_EQ(drawn.size(), 1u);
    // Frame at 10 plus 8 inside it gives 18, and 18 + 546 = 564 is the fixed right end. At a
    // quarter of the HP the bar would run from 427.5 to 564.
    EXPECT_FLOAT_EQ(drawn[0]->rect.origin.x, 18.f);
    EXPECT_FLOAT_EQ(drawn[0]->rect.size.width, 546.f);
}

TEST_F(BattleField, TheEnemyBarShortensTowardTheCentre) {
    // HP half a point above the maximum also has to stop at the full 546.
    const BarCase cases[] = {
        {400000, 400000, 546.f, "400,000", 1},  {100000, 400000, 136.5f, "100,000", 1},
        {400000.5, 400000, 546.f, "400,000", 1}, {0, 400000, 0.f, "0", 0}, {-1, 400000, 0.f, "0", 0},
    };
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " of " << c.maxhp);
        b->maxhp[1] = c.maxhp;
        b->hp[1] = c.hp;
        savedata.setfightcnt(1);
        b->sangdehpFunction();
        EXPECT_FLOAT_EQ(width(b->hpbar[1]), c.width);
        // The mirror image of the own bar: the left edge is the fixed end, so the loss shows on
        // the right, and the picture is not flipped.
        EXPECT_EQ(b->hpbar[1]->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_FALSE(b->hpbar[1]->isFlippedX());
        EXPECT_EQ(textOf(b->hplabel[1]), c.text);
        EXPECT_EQ(savedata.getfightcnt(), c.fightcnt);
    }
    // The enemy's bar keeps its inner end at x 16 of its frame (716 on the screen).
    b->hp[1] = b->maxhp[1] / 4;
    // The table's last row left a maximum of 400,000, so this is 100,000 HP and a width of 136.5.
    // A full bar could not show which end moves; a quarter bar can.
    b->sangdehpFunction();
    harness->step();
    const auto drawn = harness->drawnBy(b->hpbar[1]);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0]->rect.origin.x, 716.f);
    EXPECT_FLOAT_EQ(drawn[0]->rect.size.width, 136.5f);
    EXPECT_TRUE(b->hpbarframe[1]->isFlippedX());
    EXPECT_EQ(b->hpbarframe[1]->getPosition(), engine::Vec2(700, 660));
    // This position is relative to the frame: 700 + 16 gives the 716 drawn above.
    EXPECT_EQ(b->hpbar[1]->getPosition(), engine::Vec2(16, 7));
    EXPECT_EQ(b->hplabel[1]->getPosition(), engine::Vec2(750, 683));
    // The enemy number is anchored at its left edge and the own one at its right, 110 to either
    // side of x 640. More digits therefore grow outward and never run into each other at the
    // centre.
    EXPECT_EQ(b->hplabel[1]->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(b->hplabel[0]->getPosition(), engine::Vec2(530, 683));
    EXPECT_EQ(b->hplabel[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
}

TEST_F(BattleField, TheTowerHasOneLongBarAndNoOwnBar) {
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    // Slot 1 stays null in tower defence. The tower's HP lives in hp[1] but is drawn through the
    // widgets of slot 0, so code that touches hpbar[1] or its frame has to allow for null here.
    EXPECT_EQ(b->hpbarframe[1], nullptr);
    EXPECT_EQ(b->hpbar[1], nullptr);
    EXPECT_EQ(pictureOf(b->towerhpface), "GuildScene/towerhpface.png");
    EXPECT_EQ(pictureOf(b->hpbarframe[0]), "GuildScene/towerhpframe.png");
    EXPECT_EQ(b->hplabel[0]->getPosition(), engine::Vec2(1258, 690));
    // 2,500,000,000 is more than a signed 32-bit integer can hold (2,147,483,647), so the label
    // text has to be made from a wider type.
    EXPECT_EQ(textOf(b->hplabel[0]), "2,500,000,000") << "numbers beyond 2^31 in full";
    EXPECT_FLOAT_EQ(width(b->hpbar[0]), 1212.f);

    // Redrawing the own side changes nothing in tower defence.
    b->hp[0] = 1;
    // Slot 0 shows the tower here, so an own redraw that went through would replace the tower's
    // number with "1".
    b->myhpFunction();
    EXPECT_EQ(textOf(b->hplabel[0]), "2,500,000,000");

    const BarCase cases[] = {
        {625000000, 2500000000.0, 303.f, "625,000,000", 1},
        {0, 2500000000.0, 0.f, "0", 0},
    };
    for (const BarCase& c : cases) {
        // Unlike the earlier tables, the row's maximum is not written to the scene; it merely
        // records the value the scene started with. The first row is 625,000,000 / 2,500,000,000 *
        // 1212 = 303.
        b->hp[1] = c.hp;
        savedata.setfightcnt(1);
        b->sangdehpFunction();
        EXPECT_FLOAT_EQ(width(b->hpbar[0]), c.width);
        EXPECT_EQ(b->hpbar[0]->getAnchorPoint(), engine::Vec2(1, 0));
        EXPECT_EQ(textOf(b->hplabel[0]), c.text);
        EXPECT_EQ(savedata.getfightcnt(), c.fightcnt);
    }
}

TEST_F(BattleField, ABossShowsItsHpInFullWithSeparators) {
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    EXPECT_EQ(textOf(b->hplabel[1]), "150,000,000");
    // The fraction is cut off, not rounded: rounding would show 1,234,568.
    b->hp[1] = 1234567.9;
    b->sangdehpFunction();
    EXPECT_EQ(textOf(b->hplabel[1]), "1,234,567");
}

TEST_F(BattleField, WhiteTrailsFollowTheBarByOneStepACall) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    b->maxhp[1] = 400000;
    b->hp[1] = 200000;  // a hit took half
    b->whitehp[1] = 400000;
    b->whitestep[1] = 10000.f;
    b->sangdehpFunction();
    // The functions are called directly with no frame in between, so the number of steps taken is
    // exactly the number of calls.
    b->hpwhiteFunction();
    EXPECT_FLOAT_EQ(width(b->hpwhitebar[1]), 546.f) << "drawn from the value before the step";
    EXPECT_EQ(b->whitehp[1], 390000);
    // Together with the first call this makes 20 steps of 10,000, which brings the trail from
    // 400,000 to 200,000, level with the HP.
    for (int i = 0; i < 19; ++i) b->hpwhiteFunction();
    EXPECT_EQ(b->whitehp[1], 200000);
    // One call more serves two checks. The trail must not sink below the HP, and as the width is
    // drawn before the step, the 20th call still drew 210,000 (286.65); this one draws 200,000 as
    // 273.
    b->hpwhiteFunction();
    EXPECT_EQ(b->whitehp[1], 200000) << "the trail stops at the bar";
    EXPECT_FLOAT_EQ(width(b->hpwhitebar[1]), 273.f);
    EXPECT_EQ(b->hpwhitebar[1]->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(b->hpwhitebar[0]->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_TRUE(b->hpwhitebar[0]->isFlippedX());

    // Without a step the trail stands.
    b->hp[0] = 1;
    // The own HP is set far below the trail, so nothing but the step of 0 can hold the trail in
    // place over the five frames.
    b->whitestep[0] = 0.f;
    const int64_t before = b->whitehp[0];
    harness->step(5);
    EXPECT_EQ(b->whitehp[0], before);

    // A trail of 0 or less draws nothing.
    b->whitehp[1] = 0;
    b->hp[1] = 0;
    // An empty trail has to come out with a width of exactly 0, not a negative one.
    b->hpwhiteFunction();
    EXPECT_FLOAT_EQ(width(b->hpwhitebar[1]), 0.f);
}

TEST_F(BattleField, TheTowersWhiteTrailRunsAlongTheTop) {
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    b->hp[1] = 1250000000.0;
    b->whitehp[1] = 2500000000LL;
    b->whitestep[1] = 62500000.f;
    // The numbers are those of side 1 but the bar drawn is that of slot 0, as with the tower's HP
    // bar.
    b->hpwhiteFunction();
    EXPECT_FLOAT_EQ(width(b->hpwhitebar[0]), 1212.f);
    // Between 2^31 and 2^32 a float can hold only multiples of 256. 2,437,500,000 / 256 is
    // 9,521,484.375, which rounds to 9,521,484, and times 256 that is 2,437,499,904. Doing the
    // subtraction in double or in integers would change this result.
    EXPECT_EQ(b->whitehp[1], 2437499904LL) << "2,437,500,000 in single precision";
    EXPECT_EQ(pictureOf(b->hpwhitebar[0]), "GuildScene/towerwhitehpbar.png");
}

// ---- Illusion steps.

TEST_F(BattleField, TheIllusionShowsThePictureOfItsStep) {
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        sharedState();
        // The difficulty reaches the scene through this field, so it has to be set before start.
        // Each difficulty skips five steps: 0, 1 and 2 open at steps 0, 5 and 10.
        gm()->guildSecondArg = difficulty;
        BattleScene* b = start(BATTLE_TYPE_ILLUSION);
        EXPECT_EQ(b->illusionstep, difficulty * 5);
        EXPECT_EQ(savedata.getillusionStep(), difficulty * 5);
        for (int i = 0; i < 15; ++i) {
            // Steps count from 0 and pictures from 1, so difficulty 1 opens at step 5 and shows
            // wave 6.
            EXPECT_EQ(pictureOf(b->illusionmarker[i]),
                      "MainScene/illusionScenewave" + std::to_string(i + 1) + ".png");
            // The fifteen markers share one place, so a second visible one would lie on top of the
            // right one.
            EXPECT_EQ(b->illusionmarker[i]->isVisible(), i == difficulty * 5);
            EXPECT_EQ(b->illusionmarker[i]->getPosition(), engine::Vec2(620, 161));
        }
        // The enemy wears the step's monster code in every set slot.
        const std::string code = std::to_string(b->illusionmonster[difficulty * 5]);
        // Attachment names are the slot name, an underscore and the code. The body is checked
        // through a helmet and the skill shade through a body part, so both figures must have been
        // dressed.
        EXPECT_EQ(b->sangdeskeleton->getAttachmentName("helmet1"), "helmet1_" + code);
        EXPECT_EQ(b->sangdeskillshade->getAttachmentName("body1"), "body1_" + code);
    }
}

// ---- Effect places.

TEST_F(BattleField, EffectSpritesStandWhereTheirSideIsHit) {
    struct PlaceCase {
        BATTLE_TYPE type;
        bool own;
        int slot;
        engine::Vec2 at;
    };
    // Where both sides have a place, they mirror each other about x 640: own slot 6 at 500 answers
    // enemy slot 6 at 780, since 1280 - 500 = 780. A place of {0, 0} means that the slot is left
    // at the origin in that battle. Own slot 7 shows the boss offset: 765 in the stage and 40
    // more, 805, in the cave.
    const PlaceCase cases[] = {
        // Dragon layout: the own effects gather around the dragon and the hero.
        {BATTLE_TYPE_DRAGONRAID, true, 0, {805, 470}},   {BATTLE_TYPE_DRAGONRAID, true, 6, {535, 350}},
        {BATTLE_TYPE_DRAGONRAID, true, 24, {745, 375}},  {BATTLE_TYPE_TOWERDEFENCE, true, 24, {830, 405}},
        {BATTLE_TYPE_TOWERDEFENCE, true, 25, {445, 350}}, {BATTLE_TYPE_DRAGONRAID, false, 2, {0, 0}},
        // Other battles; the stage's boss offset is 0 in chapter 2.
        {BATTLE_TYPE_ARENA, true, 0, {770, 520}},        {BATTLE_TYPE_ARENA, true, 6, {500, 400}},
        {BATTLE_TYPE_ARENA, false, 6, {780, 400}},       {BATTLE_TYPE_ARENA, false, 16, {0, 0}},
        {BATTLE_TYPE_STAGE, false, 16, {780, 400}},      {BATTLE_TYPE_STAGE, true, 7, {765, 300}},
        {BATTLE_TYPE_ARENA, true, 7, {785, 300}},        {BATTLE_TYPE_CAVE, true, 7, {805, 300}},
        {BATTLE_TYPE_STAGE, true, 14, {550, 420}},       {BATTLE_TYPE_CAVE, true, 14, {550, 470}},
        {BATTLE_TYPE_ARENA, true, 14, {500, 400}},       {BATTLE_TYPE_STAGE, false, 14, {730, 420}},
        {BATTLE_TYPE_CAVE, false, 14, {730, 470}},       {BATTLE_TYPE_CAVE, false, 13, {820, 400}},
        {BATTLE_TYPE_CAVE, true, 27, {815, 400}},        {BATTLE_TYPE_ARENA, false, 25, {780, 400}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << (c.own ? " own" : " enemy")
                                        << " slot " << c.slot);
        sharedState();
        // A new battle is started for each row and the sprite is read at once, so its place has to
        // be set by the time start returns.
        BattleScene* b = start(c.type);
        engine::Sprite* sprite = c.own ? b->mypassivesprite[c.slot] : b->sangdepassivesprite[c.slot];
        EXPECT_EQ(sprite->getPosition(), c.at);
    }
    sharedState();
    BattleScene* cave = start(BATTLE_TYPE_CAVE);
    EXPECT_FLOAT_EQ(cave->mypassivesprite[24]->getScale(), 0.8f);
}

// ---- Pools.

TEST_F(BattleField, PoolsAreMadeHiddenAsTheBattleOpensInTheirFixedSizes) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    // Six pools come one a frame while the battle opens out of black.
    harness->step(6);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(b->damagez[s], 1000);
        for (int i = 0; i < 10; ++i) {
            // The assertion protects the calls on this label below; a null entry would otherwise
            // end the run instead of failing the test.
            ASSERT_NE(b->damagelabel[s][i], nullptr);
            EXPECT_FALSE(b->damagelabel[s][i]->isVisible());
            EXPECT_EQ(b->damagelabel[s][i]->getLocalZOrder(), 1000);
            EXPECT_FALSE(b->damageminus[s][i]->isVisible());
            EXPECT_FLOAT_EQ(b->damagescale[s][i], 2.5f);
            EXPECT_EQ(b->damageopacity[s][i], 255);
            EXPECT_FALSE(b->bonuslabel[s][i]->isVisible());
            EXPECT_EQ(b->bonusminus[s][i]->getLocalZOrder(), 40);
        }
        for (int k = 0; k < 9; ++k) {
            EXPECT_FALSE(b->bufficonsprite[s][k]->isVisible());
            EXPECT_FLOAT_EQ(b->bufficonsprite[s][k]->getScale(), 0.87f);
            // The own icons start at x 10 and go right, the enemy's start at 1270 and go left. The
            // ninth ones (k = 8) stand at 530 and 750, so the rows do not meet.
            EXPECT_EQ(b->bufficonsprite[s][k]->getPosition(),
                      engine::Vec2(static_cast<float>(s == 0 ? 10 + 65 * k : 1270 - 65 * k), 595));
            EXPECT_EQ(b->bufficonsprite[s][k]->getLocalZOrder(), 150);
            // As a child of its icon the cover takes its place from it and needs no position of
            // its own on the screen.
            EXPECT_EQ(b->bufficoncover[s][k]->getParent(), b->bufficonsprite[s][k]);
        }
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(b->attackspark[s][i]->isVisible());
    }
    // The sign belongs to the index and is the same on both sides: plus at 0, 1 and 5, minus at 2,
    // 3, 4 and 6.
    const char* signs[7] = {"Ingame/healplus.png",          "Ingame/healplus.png",
                            "Ingame/passivedamageminus.png", "Ingame/passivedamageminus.png",
                            "Ingame/passivedamageminus.png", "Ingame/healplus.png",
                            "Ingame/passivedamageminus.png"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pictureOf(b->mypassivenumbersign[i]), signs[i]);
        EXPECT_EQ(pictureOf(b->sangdepassivenumbersign[i]), signs[i]);
        EXPECT_FALSE(b->mypassivenumberlabel[i]->isVisible());
        EXPECT_EQ(b->sangdepassivenumberlabel[i]->getLocalZOrder(), 29001);
        EXPECT_FLOAT_EQ(b->mypassivenumberscale[i], 2.5f);
    }
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(b->myskillminus[i], nullptr);
        ASSERT_NE(b->sangdeskillnumber[i], nullptr);
        // The orders climb by one per entry, so later numbers lie over earlier ones. They begin
        // above the black cover at 1000000 and stay below the opening cover at 1100000.
        EXPECT_EQ(b->myskillminus[i]->getLocalZOrder(), 1000007 + i);
        EXPECT_EQ(b->sangdeskillnumber[i]->getLocalZOrder(), 1000008 + i);
        EXPECT_FALSE(b->myskillhit[i]->isVisible());
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictureOf(b->myskill32sprite[i]), "Effect/32-3.png");
        EXPECT_FLOAT_EQ(b->sangdeskill32sprite[i]->getScale(), 2.f);
    }
    for (int k = 0; k < 28; ++k) {
        EXPECT_FALSE(b->mypassivesprite[k]->isVisible());
        EXPECT_FALSE(b->sangdepassivesprite[k]->isVisible());
    }
    EXPECT_EQ(b->mypassivesprite[19]->getLocalZOrder(), 2);
    EXPECT_EQ(b->sangdepassivesprite[19]->getLocalZOrder(), 3);
    EXPECT_EQ(b->mypassivesprite[0]->getLocalZOrder(), 30);
    EXPECT_FALSE(b->blackcover->isVisible());
    EXPECT_EQ(b->blackcover->getLocalZOrder(), 1000000);
}

// The battle opens out of black: the shared black cover, over everything, gone in 0.2 s.
TEST_F(BattleField, TheBattleOpensOutOfTheBlackCover) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    // Searches the children anew on each call, because the fade removes the sprite. Order and
    // texture are both compared, so another sprite at the same height is not mistaken for the
    // cover.
    auto covers = [&] {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : b->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && child->getLocalZOrder() == 1100000 && sprite->getTexture() &&
                sprite->getTexture()->getPath() == "Popup/popupblackcover.png")
                found.push_back(sprite);
        }
        return found;
    };
    // Must be an ASSERT, as taking the front of an empty vector is undefined.
    ASSERT_EQ(covers().size(), 1u);
    engine::Sprite* cover = covers().front();
    EXPECT_EQ(cover->getPosition(), engine::Vec2(640.f, 360.f));
    EXPECT_FLOAT_EQ(cover->getScale(), 2.f);
    harness->step();
    EXPECT_LT(cover->getOpacity(), 255) << "it fades";
    // The fade has to be done with the shared sprite; a colour layer anywhere in the scene fails
    // the test.
    EXPECT_TRUE(harness->findAllOf<engine::LayerColor>(b).empty());
    harness->step(11);  // 0.2 s and a frame
    EXPECT_TRUE(covers().empty());
}

TEST_F(BattleField, ThePureArenaHasNoOwnSkillLayers) {
    BattleScene* b = start(BATTLE_TYPE_PUREARENA);
    // The pools come over the first six frames, so the wait is what makes a null below mean "not
    // made" and not "not made yet".
    harness->step(6);
    EXPECT_EQ(b->myskilleffect, nullptr);
    EXPECT_EQ(b->myskillhit[0], nullptr);
    EXPECT_NE(b->sangdeskilleffect, nullptr);
}

TEST_F(BattleField, NothingIsCreatedWhileTheBattleRunsOrRedraws) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    harness->stepSeconds(0.5f);  // the opening fade has gone
    // The count is taken only after the fade and the pools are done; earlier, the cover leaving
    // and the pools arriving would shift it.
    const std::size_t nodes = nodeCount();
    harness->step(300);
    EXPECT_EQ(nodeCount(), nodes);
    // Hits redraw bars, numbers and trails; a new enemy renews its skill values.
    for (int hit = 0; hit < 50; ++hit) {
        b->hp[0] -= 10;
        b->hp[1] -= 100;
        b->myhpFunction();
        b->sangdehpFunction();
        b->hpwhiteFunction();
    }
    // Both calls have to reuse the nodes that exist. One that built its sprites again would raise
    // the count, even if the screen looked the same.
    b->InitSkillSetting();
    b->effectlocationFunction();
    harness->step();
    EXPECT_EQ(nodeCount(), nodes);
}

}  // namespace
