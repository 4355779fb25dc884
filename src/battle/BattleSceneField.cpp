// The battlefield: backgrounds, the HP bars with their numbers and white trails, the tower bar,
// the illusion step pictures and the pools of hidden sprites and labels that the combat rules
// show and hide in turn (nothing is created per hit).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleCombat.h"
#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/NumberedName.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// Builds what stands on the battlefield and redraws the HP bars from the numbers the fight
// changes. The set-up makes the backgrounds, bars, illusion pictures and bonus labels; growPools
// then makes the other nodes one group a tick, with a bit in poolsmade for each group done. Index
// 0 is the own side and index 1 the enemy, except in the tower battle, where the single bar in
// slot 0 shows the enemy's HP. The HP functions turn hp and maxhp into a picture width, and an HP
// of zero also ends the fight count there. The spark sizes and the effect offset must be set
// before the pools that read them are made.
engine::Sprite* hiddenSprite(const char* file = nullptr) {
    engine::Sprite* sprite = file ? BattleNodesAhead::sprite(file) : engine::Sprite::create();
    sprite->setVisible(false);
    return sprite;
}

// Where the damage numbers start; each number shown stands one above the one before.
constexpr int kDamageDepth = 1000;

// The HP bar pictures are cut to a width; a width that is not a number draws nothing.
engine::Rect barRect(float width) {
    // Written as a negated test because a comparison with a not-a-number value is false: such a
    // width lands here together with zero and negative ones.
    if (!(width > 0.f)) width = 0.f;
    return engine::Rect(0.f, 0.f, width, 37.f);
}

}  // namespace

// Chooses one picture by battle kind, and for some kinds by the lobby mode as well, and hangs it
// bottom centre behind everything at depth -3. The stage battle leaves early because it has three
// pictures of its own, and a kind that is not listed gets no background.
void BattleScene::InitBackground() {
    GameManager* gm = GameManager::getInstance();
    const bool world = gm->lobbyMode == 1;
    const char* picture = nullptr;
    bool kept = false;
    switch (battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
            picture = world ? "MainScene/world/background/vsscene_world.png" : "MainScene/vsscene.png";
            kept = true;
            break;
        case BATTLE_TYPE_DRAGONRAID:
            picture = world ? "MainScene/worlddragonscene.png" : "MainScene/dragonscene.png";
            break;
        case BATTLE_TYPE_MIRROR: picture = "MainScene/mirrorscene.png"; break;
        case BATTLE_TYPE_HELL: picture = "MainScene/hellscene.png"; break;
        case BATTLE_TYPE_PUREARENA:
            picture = world ? "MainScene/world/background/purescene_world.png" : "MainScene/purescene.png";
            break;
        case BATTLE_TYPE_TOWERDEFENCE:
            picture = world ? "MainScene/world/background/towerbackground_world.png" : "GuildScene/towerbackground.png";
            break;
        case BATTLE_TYPE_ILLUSION: picture = "MainScene/illusionScene.png"; break;
        case BATTLE_TYPE_GUILDDOLL:
            picture = "GuildScene/towerbackground.png";
            kept = true;
            break;
        case BATTLE_TYPE_INFINITETOWER:
            picture = "MainScene/infinityScene.png";
            kept = true;
            break;
        case BATTLE_TYPE_CAVE:
            picture = "MainScene/cavescene.png";
            kept = true;
            break;
        case BATTLE_TYPE_STAGE: {
            // Gives 2 to 5, so the picture chosen here can't be story1.png, which
            // storybackgroundFunction puts on the middle sprite. A random value of 7 leaves 3,
            // plus 2 is 5, and story5.png is shown.
            storylast = std::rand() % 4 + 2;
            storycount = 0;
            const float offset = static_cast<float>(gm->winWidthOffset);
            // The whole layer was moved right by winWidthOffset in initHead. Subtracting the same
            // offset brings these two pictures back to the left edge of the window.
            const engine::Vec2 places[3] = {{640.f, 720.f}, {-offset, 0.f}, {-offset, 720.f}};
            for (int i = 0; i < 3; ++i) {
                backgroundsprite[i] = engine::Sprite::create();
                backgroundsprite[i]->setPosition(places[i]);
                // Depths -3, -2 and -1 keep the order of the three sprites fixed and all of them
                // below children added at depth 0 or more.
                addChild(backgroundsprite[i], -3 + i);
            }
            storybackgroundFunction();
            return;
        }
        default:
            return;
    }
    engine::Sprite* background = BattleNodesAhead::sprite(picture);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    background->setPosition(640.f, 0.f);
    addChild(background, -3);
    // Only slot 0 is filled for these kinds. Slots 1 and 2 belong to the stage battle, which is
    // why storybackgroundFunction asks for all three before it draws.
    if (kept) backgroundsprite[0] = background;
}

// Loads the stage pictures into sprites that already exist, so it can be called again when the
// chapter or difficulty value changes. Each anchor is set after its picture because loading resets
// it.
void BattleScene::storybackgroundFunction() {
    if (!backgroundsprite[0] || !backgroundsprite[1] || !backgroundsprite[2]) return;
    char file[64];
    // Difficulty value 2 has its own picture set; every other value, 3 included, uses the first
    // set.
    const char* set = savedata.getnormalstrongcnt() == 2 ? "MainScene/storybackground2_%i.png"
                                                         : "MainScene/storybackground1_%i.png";
    std::snprintf(file, sizeof file, set, savedata.getrealtempvalue8());
    backgroundsprite[0]->initWithFile(file);
    backgroundsprite[0]->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    backgroundsprite[1]->initWithFile("MainScene/story1.png");
    backgroundsprite[1]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    std::snprintf(file, sizeof file, "MainScene/story%i.png", storylast);
    backgroundsprite[2]->initWithFile(file);
    backgroundsprite[2]->setAnchorPoint(engine::Vec2(0.f, 1.f));
}

// Makes either two mirrored bars, one per side, or the single long bar of the tower battle. The
// bar sprites stay empty until myhpFunction and sangdehpFunction cut a picture into them, so those
// must run after this. Raid and dragon battles lift every part by 900 in depth, from 50 to 950 for
// the frames.
void BattleScene::InitBars() {
    GameManager* gm = GameManager::getInstance();
    const bool bossBars = battletype == BATTLE_TYPE_DRAGONRAID || getCheckDragonType();
    const engine::Color4B black(0, 0, 0, 255);

    if (battletype != BATTLE_TYPE_TOWERDEFENCE) {
        const std::string font = (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS)
                                     ? std::string("fonts/nanum.otf")
                                     : gm->getLanguageString3();
        for (int s = 0; s < 2; ++s) {
            hpbarframe[s] = BattleNodesAhead::sprite("Ingame/hpbarframe.png");
            hpbarframe[s]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            hpbarframe[s]->setPosition(static_cast<float>(10 + 690 * s), 660.f);
            if (s == 1) hpbarframe[s]->setFlippedX(true);
            addChild(hpbarframe[s], bossBars ? 950 : 50);

            hpbar[s] = engine::Sprite::create();
            // These are the ends nearest the screen centre. A full own bar of 546 reaches from 554
            // back to 8, the enemy's from 16 on to 562, and both shrink toward the centre as HP
            // falls.
            hpbar[s]->setPosition(static_cast<float>(554 - 538 * s), 7.f);
            hpbarframe[s]->addChild(hpbar[s], bossBars ? 952 : 52);

            hpwhitebar[s] = BattleNodesAhead::sprite("Ingame/hpwhitebar.png");
            hpwhitebar[s]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            hpwhitebar[s]->setPosition(hpbar[s]->getPosition());
            // One depth below the HP bar, so the white trail shows only where it is longer than
            // the bar.
            hpbarframe[s]->addChild(hpwhitebar[s], bossBars ? 951 : 51);

            hplabel[s] = makeTtfLabel("", font, 0.f);
            hplabel[s]->enableShadow(black, engine::Size(2.f, -2.f), 0);
            // The own number is right-aligned and the enemy's left-aligned, so longer numbers grow
            // outward and never toward each other.
            hplabel[s]->setAnchorPoint(engine::Vec2(static_cast<float>(1 - s), 0.5f));
            hplabel[s]->setPosition(static_cast<float>(530 + 220 * s), 683.f);
            addChild(hplabel[s], bossBars ? 953 : 53);
        }
    } else {
        const bool world = gm->lobbyMode == 1;
        towerhpface = BattleNodesAhead::sprite(world ? "MainScene/world/towerhpface_02.png" : "GuildScene/towerhpface.png");
        towerhpface->setAnchorPoint(engine::Vec2(0.f, 1.f));
        towerhpface->setPosition(8.f, 715.f);
        addChild(towerhpface, 960);

        // The tower battle fills only slot 0 of the bar arrays. Code that indexes them by side
        // must therefore redirect side 1 to slot 0, as sangdehpFunction and hpwhiteFunction do.
        hpbarframe[0] = BattleNodesAhead::sprite("GuildScene/towerhpframe.png");
        hpbarframe[0]->setAnchorPoint(engine::Vec2(0.f, 1.f));
        hpbarframe[0]->setPosition(45.f, 715.f);
        addChild(hpbarframe[0], 950);

        hpbar[0] = engine::Sprite::create();
        // The right end of the bar. With the full width of 1212 that sangdehpFunction uses, the
        // bar covers 8 to 1220 inside the frame.
        hpbar[0]->setPosition(1220.f, 10.f);
        hpbar[0]->setFlippedX(true);
        hpbarframe[0]->addChild(hpbar[0], 952);

        hpwhitebar[0] = BattleNodesAhead::sprite("GuildScene/towerwhitehpbar.png");
        hpwhitebar[0]->setAnchorPoint(engine::Vec2(1.f, 0.f));
        hpwhitebar[0]->setPosition(1220.f, 10.f);
        hpwhitebar[0]->setFlippedX(true);
        hpbarframe[0]->addChild(hpwhitebar[0], 951);

        hplabel[0] = makeTtfLabel("", "fonts/nanum.otf", 0.f);
        hplabel[0]->enableShadow(black, engine::Size(2.f, -2.f), 0);
        hplabel[0]->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        hplabel[0]->setPosition(1258.f, 690.f);
        addChild(hplabel[0], 953);
    }

}

// Makes the markers from first up to, but not including, last, so that initFieldPart can spread
// the fifteen over several frames. File numbers start at 1: marker 5 uses picture 6.
void BattleScene::InitIllusionMarkers(int first, int last) {
    for (int i = first; i < last; ++i) {
        illusionmarker[i] = hiddenSprite(NumberedName::of("MainScene/illusionScenewave", i + 1, ".png").c_str());
        illusionmarker[i]->setPosition(620.f, 161.f);
        addChild(illusionmarker[i], 1);
    }
    // Waits for the last batch because the current step may belong to any of them. Step 5, for
    // example, was made in the batch from 3 to 6 and is shown only once all fifteen exist.
    if (last == 15 && illusionstep >= 0 && illusionstep < 15) illusionmarker[illusionstep]->setVisible(true);
}

// Puts each number slot back to its unused state: not shown, fully opaque and at the enlarged
// scale of 2.5. It touches plain values only, so it can run before makePool has created the labels
// and signs these slots describe.
void BattleScene::InitFieldCounters() {
    for (int s = 0; s < 2; ++s) {
        damagez[s] = kDamageDepth;
        for (int i = 0; i < 10; ++i) {
            damagescale[s][i] = 2.5f;
            damagetick[s][i] = 0;
            damageon[s][i] = 0;
            damagex[s][i] = 0;
            damagey[s][i] = 0;
            damageopacity[s][i] = 255;
        }
        for (int k = 0; k < 9; ++k) bufficonslot[s][k] = 0;
    }
    for (int i = 0; i < 7; ++i) {
        mypassivenumbertick[i] = sangdepassivenumbertick[i] = 0;
        mypassivenumberphase[i] = sangdepassivenumberphase[i] = 0;
        mypassivenumberopacity[i] = sangdepassivenumberopacity[i] = 255;
        mypassivenumberscale[i] = sangdepassivenumberscale[i] = 2.5f;
    }
}

// Makes ten bonus numbers with their minus signs per side during the set-up, not in the pools. It
// also clears the state of the 28 passive effects, whose sprites come later with
// POOL_PASSIVE_EFFECTS; that state has to be ready before the first tick reads it.
void BattleScene::InitBonusLabels() {
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 10; ++i) {
            bonuson[s][i] = 0;
            bonuslabel[s][i] = makeDigitLabel("Ingame/damagenumber.png");
            bonuslabel[s][i]->setVisible(false);
            addChild(bonuslabel[s][i]);
            bonusminus[s][i] = hiddenSprite();
            addChild(bonusminus[s][i], 40);
        }
    }

    for (int k = 0; k < 28; ++k) {
        mypassivetick[k] = mypassiveon[k] = mypassiveframe[k] = mypassivestep[k] = mypassivetime[k] = 0;
        mypassiveelapsed[k] = 0.f;
        sangdepassivetick[k] = sangdepassiveon[k] = sangdepassiveframe[k] = sangdepassivestep[k] = 0;
        sangdepassivetime[k] = 0;
        sangdepassiveelapsed[k] = 0.f;
    }
}

// Makes at most one group per call, the lowest whose bit is still clear, so the cost is spread
// over the first ticks. Groups made early through finishSkillLayers are passed over, and once
// every bit is set a call does nothing.
void BattleScene::growPools() {
    for (int group = 0; group < POOL_GROUPS; ++group) {
        if ((poolsmade & (1u << group)) == 0) {
            makePool(static_cast<PoolGroup>(group));
            return;
        }
    }
}

// For a caller that can't wait for growPools to reach the skill layers. A repeated call costs
// nothing, as makePool returns at once for a group already made.
void BattleScene::finishSkillLayers() {
    makePool(POOL_OWN_SKILL_LAYERS);
    makePool(POOL_ENEMY_SKILL_LAYERS);
}

void BattleScene::makePool(PoolGroup group) {
    if ((poolsmade & (1u << group)) != 0) return;
    // Marked before the nodes are made, so no group can be built twice, not even through the
    // nested call in the enemy's case. Group 3, for example, owns the bit with value 8.
    poolsmade |= 1u << group;
    // Takes the pointers and arrays by reference, so the same steps fill the members of either
    // side, and the array sizes 9 and 4 are checked when compiling.
    auto skillLayers = [this](engine::Sprite*& effect, engine::Sprite* (&hit)[9], engine::Sprite* (&minus)[9],
                              engine::Label* (&number)[9], engine::Sprite* (&extra)[4]) {
        effect = hiddenSprite();
        addChild(effect, 1000006);
        for (int i = 0; i < 9; ++i) {
            hit[i] = hiddenSprite();
            addChild(hit[i], 1000006);
            minus[i] = hiddenSprite();
            // Each number stands one above its own minus sign, and each later hit one above the
            // hit before. Hit 2 has its sign at 1000009 and its number at 1000010.
            addChild(minus[i], 1000007 + i);
            number[i] = makeDigitLabel("Ingame/damagenumber.png");
            number[i]->setVisible(false);
            addChild(number[i], 1000008 + i);
        }
        for (int i = 0; i < 4; ++i) {
            extra[i] = hiddenSprite("Effect/32-3.png");
            extra[i]->setScale(2.f);
            addChild(extra[i], 1000006);
        }
    };
    switch (group) {
        case POOL_OWN_SKILL_LAYERS:
            // No own layers are made in this kind, yet the group's bit is already set. growPools
            // therefore moves on instead of stopping at this group every tick.
            if (battletype != BATTLE_TYPE_PUREARENA) {
                skillLayers(myskilleffect, myskillhit, myskillminus, myskillnumber, myskill32sprite);
            }
            break;
        case POOL_ENEMY_SKILL_LAYERS:
            // The own layers first wherever they are asked for: both stand at the same depths.
            makePool(POOL_OWN_SKILL_LAYERS);
            skillLayers(sangdeskilleffect, sangdeskillhit, sangdeskillminus, sangdeskillnumber, sangdeskill32sprite);
            break;
        case POOL_DAMAGE_NUMBERS:
            // Made before the first number raises the depth: all start at the first depth.
            for (int s = 0; s < 2; ++s) {
                for (int i = 0; i < 10; ++i) {
                    damagelabel[s][i] = makeDigitLabel("Ingame/damagenumber.png");
                    damagelabel[s][i]->setVisible(false);
                    damagelabel[s][i]->setPosition(0.f, 0.f);
                    addChild(damagelabel[s][i], kDamageDepth);
                    damageminus[s][i] = hiddenSprite();
                    addChild(damageminus[s][i], kDamageDepth);
                }
            }
            break;
        case POOL_SPARKS:
            for (int s = 0; s < 2; ++s) {
                for (int i = 0; i < 20; ++i) {
                    engine::Sprite* spark = hiddenSprite();
                    // sparkscale comes from initSkillsAndBars, which has to run before this pool
                    // is made.
                    spark->setScale(sparkscale[s]);
                    // A negative horizontal scale mirrors the enemy's sparks. It must follow
                    // setScale, which sets both axes and would undo the mirroring.
                    if (s == 1) spark->setScaleX(-sparkscale[s]);
                    addChild(spark);
                    attackspark[s][i] = spark;
                }
            }
            break;
        case POOL_PASSIVE_NUMBERS: {
            // The picture belongs to the slot and is the same for both sides: slots 0, 1 and 5 add
            // HP and carry a plus, slots 2, 3, 4 and 6 carry a minus.
            static const char* const kSign[7] = {"Ingame/healplus.png",          "Ingame/healplus.png",
                                                 "Ingame/passivedamageminus.png", "Ingame/passivedamageminus.png",
                                                 "Ingame/passivedamageminus.png", "Ingame/healplus.png",
                                                 "Ingame/passivedamageminus.png"};
            for (int i = 0; i < 7; ++i) {
                engine::Label** labels[2] = {&mypassivenumberlabel[i], &sangdepassivenumberlabel[i]};
                engine::Sprite** signs[2] = {&mypassivenumbersign[i], &sangdepassivenumbersign[i]};
                for (int s = 0; s < 2; ++s) {
                    *labels[s] = makeDigitLabel("Ingame/healnumber.png");
                    (*labels[s])->setVisible(false);
                    addChild(*labels[s], 29001);
                    *signs[s] = hiddenSprite();
                    addChild(*signs[s], 29000);
                }
            }
            for (int i = 0; i < 7; ++i) {
                mypassivenumbersign[i]->initWithFile(kSign[i]);
                sangdepassivenumbersign[i]->initWithFile(kSign[i]);
            }
            break;
        }
        case POOL_BUFF_ICONS: {
            const bool dragonLayout = battlecombat::dragonLayout(*this);
            for (int s = 0; s < 2; ++s) {
                for (int k = 0; k < 9; ++k) {
                    bufficonsprite[s][k] = hiddenSprite();
                    bufficonsprite[s][k]->setScale(0.87f);
                    // The own icons run from the left edge inward, at 10, 75 and so on to 530; the
                    // enemy's run from the right, 1270 down to 750. With nine icons a side the two
                    // rows don't meet.
                    bufficonsprite[s][k]->setPosition(static_cast<float>(s == 0 ? 10 + 65 * k : 1270 - 65 * k), 595.f);
                    addChild(bufficonsprite[s][k], dragonLayout ? 950 : 150);
                    bufficoncover[s][k] = hiddenSprite();
                    // Being a child of its icon, the cover moves, scales and hides with it.
                    bufficonsprite[s][k]->addChild(bufficoncover[s][k], 1);
                }
            }
            break;
        }
        case POOL_PASSIVE_EFFECTS: {
            for (int k = 0; k < 28; ++k) {
                mypassivesprite[k] = hiddenSprite();
                addChild(mypassivesprite[k], kFirstTopZ);
                sangdepassivesprite[k] = hiddenSprite();
                addChild(sangdepassivesprite[k], kFirstTopZ);
            }
            // The skill-5 aura stands behind the fighters it surrounds.
            const bool dragonLayout = battlecombat::dragonLayout(*this);
            if (dragonLayout) {
                reorderChild(mypassivesprite[19], 2);
            } else if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS ||
                       battletype == BATTLE_TYPE_ILLUSION) {
                reorderChild(mypassivesprite[19], 2);
                reorderChild(sangdepassivesprite[19], 3);
            } else {
                // In the remaining kinds only the own aura is moved down; the enemy's stays at
                // kFirstTopZ.
                reorderChild(mypassivesprite[19], 3);
            }
            // Has to come last, because it writes to all the own sprites and to many of the
            // enemy's through their pointers.
            effectlocationFunction();
            break;
        }
        // This value is the number of groups and not a group; growPools stops before it.
        case POOL_GROUPS: break;
    }
}

// Gives each passive effect its place: first a common position for the slots, then the exceptions
// one by one. The dragon layout places only the own effects and returns. In the other kinds the
// enemy's common position is set just for stage and cave, so elsewhere enemy slots without a line
// of their own, such as 16 to 19, keep the position they had.
void BattleScene::effectlocationFunction() {
    const bool dragonLayout = battlecombat::dragonLayout(*this);
    const bool stageOrCave = battletype == BATTLE_TYPE_STAGE || battletype == BATTLE_TYPE_CAVE;
    // Moves effects that land on the enemy's side along with the enemy. With an offset of 20, own
    // slot 0 stands at 790 instead of 770, while own slot 1, beside the own fighter at 410, stays.
    const float e = static_cast<float>(effectxoffset);
    auto own = [this](int slot, float x, float y) { mypassivesprite[slot]->setPosition(x, y); };
    auto enemy = [this](int slot, float x, float y) { sangdepassivesprite[slot]->setPosition(x, y); };

    if (dragonLayout) {
        for (int k = 0; k < 28; ++k) own(k, 535.f, 350.f);
        own(0, 805, 470);
        own(1, 445, 320);
        own(2, 815, 350);
        own(3, 535, 320);
        own(4, 645, 350);
        own(5, 805, 310);
        own(7, 820, 250);
        own(8, 815, 370);
        own(10, 445, 320);
        own(11, 815, 220);
        own(12, 815, 325);
        own(14, 585, 370);
        own(15, 810, 300);
        own(20, 545, 430);
        own(23, 805, 480);
        if (battletype == BATTLE_TYPE_TOWERDEFENCE) {
            own(24, 830, 405);
            own(25, 445, 350);
        } else {
            own(24, 745, 375);
            own(25, 550, 400);
        }
        own(26, 475, 420);
        own(27, 740, 400);
        return;
    }

    for (int k = 0; k < 28; ++k) {
        own(k, 500.f, 400.f);
        if (stageOrCave) enemy(k, 780.f, 400.f);
    }
    own(0, e + 770, 520);
    enemy(0, 510, 520);
    own(1, 410, 370);
    enemy(1, 870, 370);
    own(2, e + 780, 400);
    enemy(2, 500, 400);
    own(3, 500, 370);
    enemy(3, 780, 370);
    own(4, 610, 400);
    enemy(4, 650, 400);
    own(5, e + 770, 360);
    enemy(5, 510, 360);
    enemy(6, 780, 400);
    if (battletype == BATTLE_TYPE_CAVE) {
        own(7, e + 765, 300);
    } else if (battletype == BATTLE_TYPE_STAGE) {
        // A nonzero enemy tier puts this effect 20 further right than tier zero, which shares the
        // cave's position.
        own(7, sangdetier != 0 ? e + 785 : e + 765, 300);
    } else {
        own(7, e + 785, 300);
    }
    enemy(7, 488, 300);
    own(8, e + 780, 420);
    enemy(8, 500, 420);
    enemy(9, 780, 400);
    own(10, 410, 370);
    enemy(10, 870, 370);
    own(11, e + 780, 270);
    enemy(11, 500, 270);
    own(12, e + 780, 375);
    enemy(12, 480, 375);
    enemy(13, e + 780, 400);
    if (battletype == BATTLE_TYPE_CAVE) own(14, 550, 470);
    if (battletype == BATTLE_TYPE_STAGE) own(14, 550, 420);
    enemy(14, 730, battletype == BATTLE_TYPE_STAGE ? 420.f : 470.f);
    own(15, e + 775, 350);
    enemy(15, 510, 350);
    own(20, 510, 480);
    enemy(20, 770, 480);
    own(23, e + 770, 530);
    enemy(23, 510, 530);
    own(24, e + 780, 425);
    if (battletype == BATTLE_TYPE_CAVE) mypassivesprite[24]->setScale(0.8f);
    enemy(24, 480, 425);
    own(25, 480, 400);
    enemy(25, e + 780, 400);
    own(26, 510, 470);
    enemy(26, 730, 420);
    own(27, e + 775, 400);
    enemy(27, 510, 400);
}

// Formats a value into the member numbertext, so each call overwrites the text of the one before
// and callers must use it at once. Fractions are cut off: 1234567.9 becomes 1,234,567, and
// anything below zero becomes 0. The cap also keeps the value inside the 64-bit range it is
// converted to.
void BattleScene::numbercommaFunction(double value) {
    // The largest HP a battle can hold fits the 33-character buffer; anything beyond is capped.
    const double capped = std::min(std::max(value, 0.0), 9.0e18);
    // to_chars writes no end mark, so it is given one byte less than the array and the zero is put
    // where it stopped. The capped value has at most 19 digits.
    char digits[24];
    *std::to_chars(digits, digits + sizeof digits - 1, static_cast<int64_t>(capped)).ptr = '\0';
    const std::string text = GameManager::getInstance()->insert_separator(digits, ',', 3);
    std::snprintf(numbertext, sizeof numbertext, "%s", text.c_str());
}

// Redraws the own HP number and bar, and stops the fight count when the HP is used up. It needs
// maxhp, which initNextPart sets before the bars are first drawn.
void BattleScene::myhpFunction() {
    // In the tower battle slot 0 shows the tower's HP, so the own HP must not be drawn over it.
    if (battletype == BATTLE_TYPE_TOWERDEFENCE || !hpbar[0]) return;
    numbercommaFunction(std::max(hp[0], 0.0));
    setTtfText(hplabel[0], numbertext, "fonts/nanum.otf", 28.f);

    const int m = static_cast<int>(maxhp[0]);
    float w = 0.f;
    // HP above the maximum is drawn as a full bar instead of running out of the frame. Below that
    // the width is proportional: 300 of 1200 HP gives 136.5 of the 546.
    if (hp[0] > m) {
        w = 546.f;
    } else if (m > 0) {
        w = (546.f / static_cast<float>(m)) * static_cast<float>(hp[0]);
    }
    if (hp[0] <= 0.0) {
        // The tower's and the dragon's rises act only while this count is 1, so they end here with
        // the fight.
        savedata.setfightcnt(0);
        w = 0.f;
    }
    // Re-cutting the picture resets the anchor and the mirroring; the own bar ends at the centre.
    hpbar[0]->initWithFile("Ingame/hpbar.png", barRect(w));
    hpbar[0]->setAnchorPoint(engine::Vec2(1.f, 0.f));
    hpbar[0]->setFlippedX(true);
}

void BattleScene::sangdehpFunction() {
    const bool tower = battletype == BATTLE_TYPE_TOWERDEFENCE;
    engine::Label* label = tower ? hplabel[0] : hplabel[1];
    engine::Sprite* bar = tower ? hpbar[0] : hpbar[1];
    if (!bar) return;
    // These kinds hand the formatted text straight to the label and leave numbertext untouched;
    // the others go through the shared buffer. Both ways cap at the same value and group the
    // digits in threes.
    if (tower || battletype == BATTLE_TYPE_DRAGONRAID || getCheckDragonType()) {
        const double left = std::min(std::max(hp[1], 0.0), 9.0e18);
        char digits[24];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(left));
        setTtfText(label, GameManager::getInstance()->insert_separator(digits, ',', 3), "fonts/nanum.otf", 28.f);
    } else {
        numbercommaFunction(std::max(hp[1], 0.0));
        setTtfText(label, numbertext, "fonts/nanum.otf", 28.f);
    }

    // The width of a full bar: a tower at a quarter of its HP is drawn 303 wide, another enemy
    // 136.5.
    const float full = tower ? 1212.f : 546.f;
    float w = 0.f;
    if (hp[1] > maxhp[1]) {
        w = full;
    } else if (maxhp[1] > 0.0) {
        w = (full / static_cast<float>(maxhp[1])) * static_cast<float>(hp[1]);
    }
    if (hp[1] <= 0.0) {
        savedata.setfightcnt(0);
        w = 0.f;
    }
    if (tower) {
        bar->initWithFile("GuildScene/towerhpbar.png", barRect(w));
        bar->setAnchorPoint(engine::Vec2(1.f, 0.f));
    } else {
        bar->initWithFile("Ingame/hpbar.png", barRect(w));
        bar->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
}

// Lets the white trail follow a loss of HP by a fixed step per call. With a maximum of 1000, HP
// 600 and a step of 150, the trail goes 1000, 850, 700, 550 and stops; the last bit below 600 is
// hidden behind the bar. Nothing here raises the trail, so after healing it stays behind the bar.
void BattleScene::hpwhiteFunction() {
    // The trail is drawn at its value before the step, so it lags its value by one call.
    auto step = [this](int s, float full) {
        const float w = maxhp[s] > 0.0 ? (full / static_cast<float>(maxhp[s])) * static_cast<float>(whitehp[s]) : 0.f;
        if (hp[s] < static_cast<double>(whitehp[s])) {
            whitehp[s] = static_cast<int64_t>(static_cast<float>(whitehp[s]) - whitestep[s]);
        }
        // Tests the value after the step, so a trail that has just run out disappears in this call
        // and not in the next.
        return whitehp[s] <= 0 ? 0.f : w;
    };
    if (battletype == BATTLE_TYPE_TOWERDEFENCE) {
        if (!hpwhitebar[0]) return;
        // Side 1 is the tower, though its trail picture sits in slot 0.
        const float w = step(1, 1212.f);
        hpwhitebar[0]->initWithFile("GuildScene/towerwhitehpbar.png", barRect(w));
        hpwhitebar[0]->setAnchorPoint(engine::Vec2(1.f, 0.f));
        return;
    }
    for (int s = 0; s < 2; ++s) {
        if (!hpwhitebar[s]) return;
        const float w = step(s, 546.f);
        hpwhitebar[s]->initWithFile("Ingame/hpwhitebar.png", barRect(w));
        hpwhitebar[s]->setAnchorPoint(engine::Vec2(static_cast<float>(1 - s), 0.f));
    }
    // Loading the picture again dropped the mirroring, so the own trail is mirrored anew on every
    // call.
    hpwhitebar[0]->setFlippedX(true);
}
