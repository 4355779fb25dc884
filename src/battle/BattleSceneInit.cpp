// The battle's life: creation, the fixed order of its set-up, the start values of each battle
// kind, the daily quests, the reward-box draw, the per-frame tick and the clean-up.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/ResultPicturesAhead.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/ObjBattleMonsterInfo.h"
#include "core/RewardManager.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/RemoveSelf.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Creates a battle, sets it up in a fixed order and then drives it once per frame. create runs the
// whole set-up in one call, while replaceWhenBuilt spreads it over frames behind the old screen;
// both go through initHead and then initNextPart until it returns false, so the order is the same.
// Between beginBuild and endBuild the nodes made ahead are used up. Afterwards scheduleFunction
// runs the fight, steered by the battle kind and by the stop and skill values in the save data,
// through which other code asks for a pause or a skill phase.
void seedFromClock() { std::srand(static_cast<unsigned>(engine::Clock::wallSeconds())); }

}  // namespace

// The first frame draws the opening cover alone.
BattleScene::BattleScene() { keepNoDraws(); }

BattleScene::~BattleScene() {
    goneAtOnce.go();
    mygearlist.clear();
}

void BattleScene::goneFunction() {
    GameManager* gm = GameManager::getInstance();
    // A new battle may already have registered itself in InitData while this one was still on
    // screen. Clearing the pointer without the test would make the new battle unreachable through
    // it.
    if (gm->liveBattleScene == this) gm->liveBattleScene = nullptr;
    ResultPicturesAhead::letGo();
    if (monsterinfo) monsterinfo->release();
    // Cleared after the release so that a second run of this function doesn't release the row
    // again.
    monsterinfo = nullptr;
}

// Returns a scene even when the battle could not be built; the scene is then empty.
engine::Scene* BattleScene::createScene(BATTLE_TYPE type) {
    engine::Scene* scene = engine::Scene::create();
    if (BattleScene* battle = create(type)) scene->addChild(battle);
    return scene;
}

BattleScene* BattleScene::create(BATTLE_TYPE type) {
    auto* battle = new (std::nothrow) BattleScene();
    if (!battle) return nullptr;
    // What the loading overlay made ahead is taken while the battle builds.
    BattleNodesAhead::beginBuild();
    const bool built = battle->init(type);
    // Runs before the result is looked at, so a failed build is closed as well as a successful
    // one.
    BattleNodesAhead::endBuild();
    if (!built) {
        battle->release();
        return nullptr;
    }
    battle->autorelease();
    return battle;
}

// False means the battle could not be started and the screen is unchanged. True means only that
// the build is under way: show is called later, when the last part is done. Without a show
// function the finished scene replaces the running one.
bool BattleScene::replaceWhenBuilt(BATTLE_TYPE type, std::function<void(engine::Scene*)> show) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<BattleScene> battle = new (std::nothrow) BattleScene();
    if (!battle) return false;
    battle->release();  // the pointer above holds it
    BattleNodesAhead::beginBuild();
    // Runs at once and not over frames, so that a failure can still be reported through the return
    // value.
    if (!battle->initHead(type)) {
        BattleNodesAhead::endBuild();
        return false;
    }
    if (!show) show = [](engine::Scene* built) { engine::Director::getInstance()->replaceScene(built); };
    engine::Director::getInstance()->buildOverFrames(
        [scene, battle] {
            // True asks for another call in a later frame. The captured pointers keep scene and
            // battle alive in between, and the battle joins the scene only when complete, so it is
            // never drawn half built.
            if (battle->initNextPart()) return true;
            BattleNodesAhead::endBuild();
            scene->addChild(battle.get());
            return false;
        },
        [scene, show = std::move(show)] { show(scene.get()); });
    return true;
}

bool BattleScene::init(BATTLE_TYPE type) {
    if (!initHead(type)) return false;
    while (initNextPart()) {
    }
    return true;
}

// Settles all the numbers before any figure is made. The battle kind is stored first because the
// steps below branch on it, and the save data is reset before InitData and the value functions
// run, so that what they write stays.
bool BattleScene::initHead(BATTLE_TYPE type) {
    if (!engine::Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    gm->illusionStepReached = 0;
    gm->raidGold = 0;
    battletype = type;
    seedFromClock();
    // Centres a field 720 high: a window height of 800 moves it up by 40.
    setPosition(static_cast<float>(gm->winWidthOffset), static_cast<float>(gm->winHeight / 2 - 360));

    LayerListeners::touches(this, true);

    InitSaveData();
    InitData();
    servervalueFunction();
    characterinformationFunction();
    sangdeservervalueFunction();
    // Four kinds always take this step; any other kind takes it only if a monster row is present
    // by now.
    if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS || battletype == BATTLE_TYPE_PUREARENA ||
        battletype == BATTLE_TYPE_ILLUSION || monsterinfo) {
        characterinformationFunction2();
    }
    return true;
}

// The rest of the set-up in its order, cut where a part and the screen in front, which is still
// drawn, are about as much as a frame holds: the figures; the pets; the banners and the
// passives; the HUD in its parts; the field and its bars; the bonus numbers; the skills and the
// HP texts; the own figures' dressing; the enemy's dressing or the waves, and the tick.
bool BattleScene::initNextPart() {
    // The counter moves on before the part runs. A part that needs more calls steps it back: case
    // 3 raises it to 4, the HUD reports more work, and it returns to 3 for the next call.
    switch (initpart++) {
        case 0:
            InitQuest();
            InitSpine();
            return true;
        case 1:
            InitPetSpine();
            petwhatFunction();
            return true;
        case 2:
            InitTitle();
            starthostileFunction();
            InitPassive();
            // Taken after the passives, so the base values and the maximum HP include whatever the
            // steps before have changed. The bars divide by maxhp and are first drawn in part 6,
            // so this has to come earlier.
            for (int s = 0; s < 2; ++s) {
                basedefence[s] = defence[s];
                baseattack[s] = attack[s];
                baseattackspeed[s] = attackspeed[s];
                maxhp[s] = hp[s];
            }
            return true;
        case 3:
            if (buildHudPart()) --initpart;
            return true;
        case 4:
            if (initFieldPart()) --initpart;
            return true;
        case 5:
            InitBonusLabels();
            return true;
        case 6:
            initSkillsAndBars();
            return true;
        case 7:
            wearOwnFighters();
            // Starts the white trail level with the HP; otherwise it would begin to move with the
            // first tick.
            for (int s = 0; s < 2; ++s) whitehp[s] = static_cast<int64_t>(hp[s]);
            return true;
        // The final part. Callers must stop at the false it returns, since a further call would
        // land here again and run it a second time.
        default:
            initEnemyAndTick();
            return false;
    }
}

// The first part makes the cover, the background and the bars, and for most kinds it is the only
// one. The illusion battle needs five more for its markers. True means there is more to do.
bool BattleScene::initFieldPart() {
    // Three markers a part: the illusion battle is built behind the trial's screen, itself most
    // of a frame to draw.
    constexpr int kMarkersPerPart = 3;
    constexpr int kMarkers = 15;
    const int part = fieldpart++;
    if (part == 0) {
        GameManager* gm = GameManager::getInstance();
        if (battletype == BATTLE_TYPE_STAGE || battletype == BATTLE_TYPE_CAVE) savedata.setautoreokonoff(1);

        blackcover = BattleNodesAhead::sprite("Popup/popupblackcover.png");
        blackcover->setPosition(640.f, 360.f);
        // At depth 1000000 the cover lies over the field but under the skill layers, which start
        // at 1000006, so skill effects stand out against the darkened battle when it is shown.
        blackcover->setScale(2.f);
        blackcover->setOpacity(120);
        blackcover->setVisible(false);
        addChild(blackcover, 1000000);

        // The battle opens out of black.
        gm->showBlackFadeOut(this);
        InitBackground();
        InitBars();
    } else {
        InitIllusionMarkers(kMarkersPerPart * (part - 1), std::min(kMarkersPerPart * part, kMarkers));
    }
    // In the illusion battle parts 0 to 4 return true here. Part 5 makes markers 12 to 14, 3 times
    // 5 is no longer below 15, and the counters are reset once at the end.
    if (battletype == BATTLE_TYPE_ILLUSION && kMarkersPerPart * part < kMarkers) return true;
    InitFieldCounters();
    return false;
}

// Works out the spark sizes and the effect offset that the pools read later, then draws the bars
// for the first time. Kinds not listed in the switch keep the tier they already have.
void BattleScene::initSkillsAndBars() {
    switch (battletype) {
        case BATTLE_TYPE_STAGE: sparktier = savedata.getrealtempvalue8(); break;
        case BATTLE_TYPE_CAVE: sparktier = savedata.getrealtempvalue7(); break;
        case BATTLE_TYPE_DRAGONRAID: sparktier = -1; break;
        case BATTLE_TYPE_PUREARENA: sparktier = 0; break;
        default: break;
    }
    // Hit sparks: the own ones sized by the own weapon's star, the enemy's by the preset tier.
    static const float kSparkScale[8] = {0.f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.7f, 0.8f};
    const int weapon = mygear[2];
    // Weapon numbers go in fives: 1 to 5 are tier 1 and 31 to 35 tier 7. Weapon 12 gives 11 / 5 +
    // 1 = 3, a scale of 0.5. A number outside 1 to 35 gives tier 0.
    const int ownTier = (weapon >= 1 && weapon <= 35) ? (weapon - 1) / 5 + 1 : 0;
    // The preset tier therefore counts only when the own weapon has no tier.
    if (ownTier != 0) sparktier = ownTier;
    for (int side = 0; side < 2; ++side) {
        const int tier = side == 0 ? ownTier : sparktier;
        // The range test protects the table: tier 0 and the raid's -1 fall back to the plain size
        // of 1.
        sparkscale[side] = (tier >= 1 && tier <= 7) ? kSparkScale[tier] : 1.f;
        for (int i = 0; i < 20; ++i) {
            sparkon[side][i] = 0;
            sparktick[side][i] = 0;
            sparkframe[side][i] = 0;
        }
    }

    effectxoffset = sangdexoffset;
    InitSkillSetting();
    myhpFunction();
    sangdehpFunction();
    hpwhiteFunction();
}

void BattleScene::initEnemyAndTick() {
    if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS || battletype == BATTLE_TYPE_PUREARENA ||
        battletype == BATTLE_TYPE_ILLUSION) {
        hostilewearFunction();
    } else if (battletype == BATTLE_TYPE_STAGE) {
        const int stage = savedata.getrealtempvalue9();
        // Stages 1, 3, 5 and 7 have two waves in chapter 1 and three in later chapters; the other
        // listed stages, 9 included, have one. Difficulty 3 overrides this with a single wave.
        // wavecount must be final before waveFunction is called.
        if (stage == 2 || stage == 4 || stage == 6 || stage == 8 || stage == 9 || stage == 10) {
            wavecount = 1;
        } else if (stage == 1 || stage == 3 || stage == 5 || stage == 7) {
            wavecount = savedata.getrealtempvalue8() == 1 ? 2 : 3;
        }
        if (savedata.getnormalstrongcnt() == 3) wavecount = 1;
        waveFunction();
    }

    // Comes after all other set-up because the tick uses the figures, bars and skills without
    // asking whether they are ready.
    schedule(&BattleScene::scheduleFunction);

    GameManager* gm = GameManager::getInstance();
    // A request that counts for one battle only, so it is cleared as it is read. It has to be
    // handled this late because InitSaveData sets realtempvalue11 back to 0 at the start of the
    // set-up.
    if (gm->endBattleAtStart) {
        gm->endBattleAtStart = 0;
        hp[0] = 0.0;
        savedata.setrealtempvalue11(4);
        savedata.settimeover(1);
    }
}

// Clears the values through which listeners, the HUD and the tick talk to each other, so that
// nothing left from the battle before acts in this one. The common values come first, since the
// switch then replaces some of them, such as vsautocnt, which ends as 1, 2 or 0 by kind.
void BattleScene::InitSaveData() {
    savedata.setanimationcnt1(0);
    savedata.setanimationactivecnt1(0);
    savedata.setanimationcnt2(0);
    savedata.setstopcnt(0);
    // Together with the stop value, skilluseonoff has to be 0 or scheduleFunction won't run the
    // fight steps.
    savedata.setskillusecnt(0);
    savedata.setskilluseonoff(0);
    savedata.setfightcnt(0);
    savedata.setrealtempvalue11(0);
    savedata.setvsautocnt(0);
    savedata.setwhatcontentcnt(battletype);

    playBattleMusic();
    switch (battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
            savedata.setactiveskillbuffonoff(0);
            savedata.setactiveskillbuffonoff2(0);
            savedata.setvsautocnt(1);
            break;
        case BATTLE_TYPE_DRAGONRAID:
            savedata.setnowmusiccnt(2);
            savedata.setautoonoff(0);
            savedata.setdrahellnowvalue(0.0);
            break;
        case BATTLE_TYPE_MIRROR:
            savedata.setnowmusiccnt(10);
            savedata.setautoonoff(0);
            break;
        case BATTLE_TYPE_HELL:
            savedata.setnowmusiccnt(3);
            savedata.setdrahellnowvalue(0.0);
            savedata.setautoonoff(0);
            break;
        case BATTLE_TYPE_PUREARENA:
            savedata.setvsautocnt(2);
            break;
        case BATTLE_TYPE_TOWERDEFENCE:
            savedata.setautoonoff(0);
            savedata.setdrahellnowvalue(0.0);
            savedata.setrealtempvalue8(0);
            break;
        case BATTLE_TYPE_ILLUSION:
            savedata.setnowmusiccnt(10);
            savedata.setautoonoff(0);
            break;
        case BATTLE_TYPE_INFINITETOWER:
            savedata.setsendvalue1(106);
            // The tower's own repeat switch decides; the general repeat switch does not.
            savedata.setautoonoff(GameManager::getInstance()->towerAutoRepeat ? 1 : 0);
            savedata.setactiveskillbuffonoff2(0);
            break;
        case BATTLE_TYPE_STAGE: {
            const int chapter = savedata.getrealtempvalue8();
            savedata.setnowmusiccnt(chapter);
            savedata.setserversotangonoff(0);
            break;
        }
        case BATTLE_TYPE_CAVE:
            savedata.setautoonoff(0);
            if (savedata.getautoreonoff() == 1) savedata.setautoonoff(1);
            break;
        default:
            break;
    }
}

// Registers this battle as the live one and prepares what some kinds need before their values are
// worked out, such as the dragon's HP or the illusion's first step.
void BattleScene::InitData() {
    GameManager* gm = GameManager::getInstance();
    gm->liveBattleScene = this;
    if (battletype == BATTLE_TYPE_DRAGONRAID) {
        dragonlevel = gm->guildSelectIndex;
        dragonhp = valuedata.dragonHpvalue(dragonlevel);
    } else if (battletype == BATTLE_TYPE_TOWERDEFENCE) {
        herox = 465;
    } else if (battletype == BATTLE_TYPE_ILLUSION) {
        illusiondifficulty = gm->guildSecondArg;
        // Difficulties 0, 1 and 2 start at steps 0, 5 and 10; any other value leaves the step as
        // it was.
        if (illusiondifficulty >= 0 && illusiondifficulty <= 2) illusionstep = illusiondifficulty * 5;
        savedata.setillusionStep(illusionstep);
        static const float kScale[15] = {1.3f, 1.6f, 1.9f, 2.2f, 2.5f, 2.8f, 3.1f, 3.4f,
                                         3.7f, 4.0f, 4.4f, 4.8f, 5.2f, 5.6f, 6.0f};
        static const int kMonster[15] = {23, 25, 22, 21, 24, 27, 30, 29, 28, 26, 32, 35, 34, 33, 31};
        for (int i = 0; i < 15; ++i) {
            illusionscale[i] = kScale[i];
            illusionmonster[i] = kMonster[i];
        }
        // Reads the table just filled: step 0 gives monster 23, step 5 gives 27 and step 10 gives
        // 32.
        sangdetier = illusionmonster[illusionstep];
    }
}

// Counts the battle toward its daily quest when it begins, whatever its outcome. In the world
// lobby only the mirror and hell battles count.
void BattleScene::InitQuest() {
    struct QuestRow {
        BATTLE_TYPE type;
        int quest;
        int goal;
        bool inWorldToo;
    };
    static const QuestRow kQuests[] = {
        {BATTLE_TYPE_ARENA, 11, 3, false},  {BATTLE_TYPE_DRAGONRAID, 13, 1, false},
        {BATTLE_TYPE_MIRROR, 12, 1, true},  {BATTLE_TYPE_HELL, 9, 1, true},
        {BATTLE_TYPE_PUREARENA, 16, 3, false},
    };
    const bool world = GameManager::getInstance()->lobbyMode == 1;
    for (const QuestRow& row : kQuests) {
        if (row.type != battletype || (world && !row.inWorldToo)) continue;
        const int count = savedata.getquestvalue(row.quest) + 1;
        savedata.setquestvalue(row.quest, count);
        // The third arena battle brings the count to 3 and sets the red mark. Later battles set it
        // again as long as the quest's own daily value is still 0.
        if (count >= row.goal && savedata.getquesttodayonoff(row.quest) == 0) savedata.setnewredonoff(3, 1);
    }
    if (battletype == BATTLE_TYPE_HELL) pointvalueFunction();
}

// Adds up the power of six pieces of gear and five skills into battlepoint. The helper takes slot
// numbers from 1 and subtracts one, so mygear[2] is paired with level(3), which reads index 2.
void BattleScene::pointvalueFunction() {
    auto level = [this](int slot) { return savedata.getserverganghwa(slot - 1); };
    double point = 0.0;
    point += valuedata.itempower(mygear[0], level(1));
    point += valuedata.itempower(mygear[1], level(2));
    point += valuedata.itempower(mygear[2], level(3));
    point += valuedata.bojoitempower(mygear[3], level(4));
    point += valuedata.bojoitempower(mygear[4], level(5));
    point += valuedata.itempower(mygear[5], level(6));
    for (int k = 0; k < 5; ++k) {
        point += valuedata.skillpowerFunction(static_cast<SkillGrade>(myskilllv[k]), mylunon[k],
                                              savedata.getserverskillupcnt(k));
    }
    battlepoint = point;
}

// Decides how many reward boxes the battle gives and stores the number. The rules run from general
// to special and each may overwrite the one before, so their order matters.
void BattleScene::getboxFunction() {
    const int picked = savedata.getboxeatcnt();
    seedFromClock();
    const int r = std::rand();
    int boxes = 0;
    if (battletype == BATTLE_TYPE_INFINITETOWER) {
        boxes = RewardManager::getInstance()->getRewardItemCount(DUNGEON_KIND_TOWER, savedata.getMuhanStage());
    } else {
        const int d = r % 100;
        if (battletype == BATTLE_TYPE_CAVE) {
            boxes = CaveRules::boxesFor(d);
            savedata.setcaveboxcnt(boxes);
        } else if (battletype == BATTLE_TYPE_STAGE) {
            // Out of 100 values, 19 give one box, 30 two, 30 three, 15 four and 6 five.
            boxes = d <= 18 ? 1 : d <= 48 ? 2 : d <= 78 ? 3 : d <= 93 ? 4 : 5;
            // Keeps boxes already picked plus new ones at ten: with 8 picked, a draw of 4 becomes
            // 2.
            if (picked + boxes > 10) boxes = 10 - picked;
            // While an event runs the total stops at nine: with 6 picked, a draw of 4 becomes 3.
            if (GameManager::getInstance()->eventRunning > 0 && picked + boxes > 8) boxes = 9 - picked;
            const int progress = savedata.getnowstage();
            // Fixed numbers for three points of the story progress; they replace the draw and its
            // limits.
            if (progress == 1) boxes = 1;
            if (progress == 6) boxes = 2;
            if (progress == 8) boxes = 3;
            const int difficulty = savedata.getnormalstrongcnt();
            const int stage = savedata.getrealtempvalue9();
            if ((difficulty == 2 || difficulty == 3) &&
                (stage == 2 || stage == 4 || stage == 6 || stage == 8 || stage == 9)) {
                boxes = 1;
            }
        } else if (monsterinfo) {
            // The doll battle gives none. Otherwise 24 values in 100 give one box, 51 two and 25
            // three. A kind without a monster row stays at 0 here.
            boxes = battletype == BATTLE_TYPE_GUILDDOLL ? 0 : d <= 23 ? 1 : d <= 74 ? 2 : 3;
        }
    }
    if (battletype == BATTLE_TYPE_MIRROR || battletype == BATTLE_TYPE_ILLUSION) boxes = 1;
    savedata.setboxvalue(boxes);
}

// One frame of the battle. Pools, result pictures and the white trail go on even during a pause or
// a skill, while the fight steps need both the stop value and the skill value to be 0.
void BattleScene::scheduleFunction(float dt) {
    growPools();
    ResultPicturesAhead::loadSome(battletype);
    hpwhiteFunction();

    if (savedata.getstopcnt() == 0 && savedata.getskilluseonoff() == 0) {
        motionFunction();
        effectFunction(dt);
        buffdelayFunction();
        charbuffFunction();
        damageFunction();
        passivedamageFunction();
        if (battletype != BATTLE_TYPE_PUREARENA) activepassiveFunction();
        if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS || monsterinfo) activepassiveFunction2();
        attackeffectFunction();
        if (battletype == BATTLE_TYPE_TOWERDEFENCE) towerriseFunction();
        if (battletype == BATTLE_TYPE_DRAGONRAID) dragonriseFunction();
    }

    // Read anew, because the fight steps above may have changed it.
    const int stop = savedata.getstopcnt();
    if (battletype != BATTLE_TYPE_PUREARENA && stop != 1 && stop != 2) {
        // Each line reads the value again, so a phase that raises it can be followed by the next
        // phase in the same tick.
        if (savedata.getskilluseonoff() == 1) activeFunction();
        if (savedata.getskilluseonoff() == 2) activeeffectFuction();
        if (savedata.getskilluseonoff() == 3) activeFunction2();
        if (savedata.getskilluseonoff() == 4) activeeffectFuction2();
    }

    // The stop value is a small handshake: 1 asks for a pause and 2 means paused, 3 asks to go on
    // and 0 means running. Changing it right here makes pauseFigures run once per request.
    if (savedata.getstopcnt() == 1) {
        savedata.setstopcnt(2);
        pauseFigures(true);
    }
    if (savedata.getstopcnt() == 3) {
        savedata.setstopcnt(0);
        pauseFigures(false);
    }
}

// The number of 10 % steps the tower has lost; a step that is answered raises its defence. One hit
// can take the tower past several steps: the rise then catches up at once instead of waiting for
// a step count that has already gone by.
void BattleScene::towerriseFunction() {
    const int tenth = static_cast<int>(maxhp[1] / 10.0);
    // A maximum below 10 would leave nothing to divide by.
    if (tenth == 0) return;
    // With a maximum of 1000 and 640 HP left, 10 - 6.4 = 3.6 gives step 3, and the next rise waits
    // for 600 HP. A single hit down to 250 goes straight to step 7.
    const int lost = static_cast<int>(10.0 - hp[1] / static_cast<double>(tenth));
    if (towerstep > lost || savedata.getfightcnt() != 1 || savedata.gettimeover() != 0) return;
    // Moved on only after the checks above, so a step reached outside the fight is tried again on
    // later ticks.
    towerstep = lost + 1;
    charfirstbuffFunction(1, 17);
    const int value = GameManager::getInstance()->lobbyMode == 1 ? valuedata.worldtowerDefendvalue(lost)
                                                                   : valuedata.guildtowerDefendvalue(lost);
    defence[1] = value;
    basedefence[1] = value;
}

// The dragon's attack rises every 450 ticks of the raid; a rise that falls due outside the fight
// waits for the next fighting tick.
void BattleScene::dragonriseFunction() {
    const int before = dragonragetick;
    dragonragetick += 1;
    // The counter starts at 0 and is compared before its increase, so the 450th call is the first
    // to pass. Ticks during a pause or a skill don't count, as scheduleFunction doesn't call this
    // then.
    if (before < 449 || savedata.getfightcnt() != 1 || savedata.gettimeover() != 0) return;
    charfirstbuffFunction(1, 36);
    dragonrage += 1;
    // The new attack is looked up from the level and the number of rises and replaces the old
    // value; it is not added to it. The base value follows, so both agree after a rise.
    attack[1] = valuedata.dragonattackpowervalue(dragonlevel, dragonrage);
    baseattack[1] = attack[1];
    dragonragetick = 0;
}

// Pauses or resumes the figures of the current battle kind; figures that were never made are
// skipped. Both directions use the same list, so whatever is paused is also resumed. A new figure
// must be added for its kind here, or it gets neither call.
void BattleScene::pauseFigures(bool pause) {
    auto apply = [pause](engine::Node* node) {
        if (!node) return;
        if (pause) {
            node->pause();
        } else {
            node->resume();
        }
    };
    apply(heroskeleton);
    apply(sangdeskeleton);
    apply(herooverlay);
    apply(titleskeleton);
    switch (battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
        case BATTLE_TYPE_PUREARENA:
        case BATTLE_TYPE_ILLUSION:
        case BATTLE_TYPE_STAGE:
            apply(sangdeoverlay);
            apply(mypetskeleton);
            apply(sangdepetskeleton);
            break;
        case BATTLE_TYPE_MIRROR:
            apply(mypetskeleton);
            apply(sangdepetskeleton);
            break;
        case BATTLE_TYPE_DRAGONRAID:
        case BATTLE_TYPE_TOWERDEFENCE:
            apply(mypetskeleton);
            apply(bossskeleton);
            break;
        case BATTLE_TYPE_HELL:
        case BATTLE_TYPE_CAVE:
            apply(mypetskeleton);
            break;
        // Kinds without a list of their own, such as the doll battle and the infinite tower, try
        // every figure and rely on the null test.
        default:
            apply(sangdeoverlay);
            apply(mypetskeleton);
            apply(sangdepetskeleton);
            apply(bossskeleton);
            break;
    }
    apply(stagepetskeleton);
}
