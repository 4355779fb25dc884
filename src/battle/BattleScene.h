#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BATTLE_TYPE.h"
#include "battle/FIGHT_END.h"
#include "battle/MotionState.h"
#include "core/SaveData.h"
#include "core/ValueData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GoneAtOnce.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

class ObjBattleMonsterInfo;

// One battle of any kind: the layer that its scene holds alone. Every battle function, the set-up
// ones and the combat rules alike, reads and writes the members below directly; nothing is passed
// as arguments. Index 0 of every two-entry member is the own side (the hero), index 1 the enemy;
// a member of one side only carries `my` or `sangde` in its name.
//
// The members are public to the battle's own functions and to the HUD (SkillButtonPopup), which
// reads hp and maxhp of both sides through GameManager::liveBattleScene. Pointers to engine nodes
// do not own: the scene graph does. The one object whose lifetime the battle manages is the
// monster record of its enemy (see monsterinfo).
//
// Positions are points of the 1280 x 720 design, y upwards; the layer stands at the wide-screen
// x-offset. Counters count frames (59 a second); the clock and timed effects count seconds.
class BattleScene : public engine::Layer {
public:
    // A gear set passive: the item code and the set bonus (or the passive's chance).
    struct sGearPassive {
        int code = 0;
        int value = 0;
    };

    // ===== Life cycle (set-up)
    static engine::Scene* createScene(BATTLE_TYPE type);
    static BattleScene* create(BATTLE_TYPE type);
    // The battle the game's screens open: built over frames, its first part (the clock's seed
    // and the stored values' set-up) at once and one part a frame after it, while the screen in
    // front stands still. On the frame after the last part `show` gets the battle's scene; by
    // default it replaces the running one. False (and nothing shows) when it cannot be built.
    static bool replaceWhenBuilt(BATTLE_TYPE type, std::function<void(engine::Scene*)> show = {});
    // Starts reading the skeleton of the monster the coming campaign or cave battle fights (by the
    // loading overlay's background code), so that the battle's first frame does not parse it.
    static void readEnemyAhead(int loadingBackground);

    BattleScene();
    ~BattleScene() override;
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    using engine::Layer::init;
    virtual bool init(BATTLE_TYPE type);
    // init's parts: the head, then each call the next part (false after the last).
    bool initHead(BATTLE_TYPE type);
    bool initNextPart();
    // The field in parts: the backgrounds and bars, then the illusion's wave markers a few a part
    // (each a picture of its own); false after the last.
    bool initFieldPart();
    void initSkillsAndBars();
    void initEnemyAndTick();

    void InitSaveData();
    void InitData();
    void InitQuest();
    void pointvalueFunction();
    void getboxFunction();
    void scheduleFunction(float dt);

    // ===== Combat values of both sides
    void servervalueFunction();
    void characterinformationFunction();
    void sangdeservervalueFunction();
    void characterinformationFunction2();
    void InitPassive();
    void InitSkillSetting();
    void settingEnemyInfo();

    // ===== Skeletons of both sides
    void InitSpine();
    void InitPetSpine();
    void petwhatFunction();
    bool getCheckMonsterType();
    bool getCheckDragonType();
    bool getCheckPetType();
    void starthostileFunction();
    void hostilewearFunction();
    void monsterscaleFunction();

    // Animation-event listeners: each writes a small number into a SaveData animation value or
    // plays a sound; the tick acts on it.
    void heroeventFunction(int trackIndex, const char* eventName);
    void sangdeeventFunction(int trackIndex, const char* eventName);
    void bosseventFunction(int trackIndex, const char* eventName);
    void heroskilleventFunction(int trackIndex, const char* eventName);
    void sangdeskilleventFunction(int trackIndex, const char* eventName);

    // ===== Banners
    void InitTitle();

    // ===== Battlefield and HP bars
    void InitBackground();
    void storybackgroundFunction();
    // The HP bars (the tower's in tower defence), the illusion's wave markers first..last-1 and
    // the counters of the damage numbers; then the bonus numbers.
    void InitBars();
    void InitIllusionMarkers(int first, int last);
    void InitFieldCounters();
    void InitBonusLabels();
    // The hidden pools the fight shows in turn (the active-skill layers of each side, the pure
    // arena having no own ones, the damage numbers, the hit sparks, the passive numbers, the buff
    // icons) are made one a frame while the battle opens out of black, or each at once when the
    // fight shows one of its nodes sooner. None shares a draw depth with a node made after it;
    // the passive effects take the places effectlocationFunction gives them when they are made.
    enum PoolGroup {
        POOL_OWN_SKILL_LAYERS,
        POOL_ENEMY_SKILL_LAYERS,
        POOL_DAMAGE_NUMBERS,
        POOL_SPARKS,
        POOL_PASSIVE_NUMBERS,
        POOL_BUFF_ICONS,
        POOL_PASSIVE_EFFECTS,
        POOL_GROUPS
    };
    void growPools();
    void makePool(PoolGroup group);
    // Both sides' layers, the own side's first: they share their depths.
    void finishSkillLayers();
    void effectlocationFunction();
    void myhpFunction();
    void sangdehpFunction();
    void hpwhiteFunction();
    // Writes max(value, 0) with a ',' every three digits into numbertext.
    void numbercommaFunction(double value);

    // ===== Combat rules (motion, damage, passives, effects, active skills)
    void motionFunction();
    bool getCheckNextWave();
    void waveFunction();
    void storybackgroundchangeFunction();
    void myattackFunction();
    void sangdeattackFunction();
    void damageFunction();
    void attackeffectFunction();
    void passiveskillFunction();
    void hostilepassiveskillFunctionLoof(int slot);
    void hostilepassiveskillFunction();
    void bufficonFunction();
    void charfirstbuffFunction(int side, int id);
    void decoDraw();
    void gugdeallocationFunction();
    void gugdeallocationFunction2();
    void effectFunction(float dt);
    void buffdelayFunction();
    void charbuffFunction();
    void passivedamageFunction();
    void activepassiveFunction();
    void activepassiveFunction2();
    void activeFunction();
    void activeeffectFuction();
    void activeFunction2();
    void activeeffectFuction2();
    void activeskillvalueFuction();
    void activeskillvalueFuction2();
    void charactivebuffFunction();
    void charactivebuffFunction2();
    void activeEndFunction();
    // The icon id that a buff record (effect slot 0..27) shows; 0 for a record without one.
    int getskilltimecntFunction(int record);
    void TouchBeganData(engine::Vec2 location);
    void bufficontouchFunction(int side, int x);

    // ===== State
    // Each battle embeds the stateless accessors.
    ValueData valuedata;
    SaveData savedata;
    char numbertext[33] = {};

    BATTLE_TYPE battletype = BATTLE_TYPE_NONE;

    // --- Figures
    skeleton::SkeletonAnimation* heroskeleton = nullptr;      // "MainScene/fighter" at (herox, 220), z 5
    skeleton::SkeletonAnimation* sangdeskeleton = nullptr;    // a fighter or a monster, z 4
    skeleton::SkeletonAnimation* herooverlay = nullptr;       // second own fighter at (380, 220), hidden
    skeleton::SkeletonAnimation* sangdeoverlay = nullptr;     // second enemy fighter at (900, 220), mirrored
    skeleton::SkeletonAnimation* heroskilldouble = nullptr;   // (480, 220), z 1000003
    skeleton::SkeletonAnimation* heroskillshade = nullptr;    // (380, 220), opacity 170, z 1000002
    skeleton::SkeletonAnimation* titleskeleton = nullptr;     // the start banner
    skeleton::SkeletonAnimation* mypetskeleton = nullptr;     // child of the hero
    skeleton::SkeletonAnimation* sangdepetskeleton = nullptr; // child of the enemy
    skeleton::SkeletonAnimation* mypetdouble = nullptr;       // rides the own skill double
    skeleton::SkeletonAnimation* sangdepetdouble = nullptr;   // rides the enemy skill double
    skeleton::SkeletonAnimation* stagepetskeleton = nullptr;  // stand-alone companion at (795, 240)
    int stagepetopacity = 0;

    // --- HP bars (in tower defence entry 0 is the tower's)
    engine::Sprite* hpbarframe[2] = {};
    engine::Sprite* hpbar[2] = {};
    engine::Sprite* hpwhitebar[2] = {};
    engine::Sprite* towerhpface = nullptr;
    engine::Sprite* illusionmarker[15] = {};

    // --- Damage numbers: ten pooled per receiving side
    engine::Sprite* damageminus[2][10] = {};
    engine::Label* damagelabel[2][10] = {};
    engine::Label* bonuslabel[2][10] = {};
    engine::Sprite* bonusminus[2][10] = {};

    // --- Buff icons: nine per side and their timer covers
    engine::Sprite* bufficonsprite[2][9] = {};
    engine::Sprite* bufficoncover[2][9] = {};

    engine::Sprite* blackcover = nullptr;  // shown while an active skill plays
    engine::Sprite* heroshadow = nullptr;
    engine::Sprite* sangdeshadow = nullptr;
    int sangdeshadowopacity = 0;
    int sangdeshadowfade = 0;
    engine::Sprite* backgroundsprite[3] = {};  // the third shows the story pictures between waves
    engine::Sprite* attackspark[2][20] = {};   // side 1 mirrored
    engine::Label* hplabel[2] = {};
    engine::Label* wavelabel = nullptr;

    // --- Combat values
    double hp[2] = {};
    int attack[2] = {};
    int defence[2] = {};
    float attackspeed[2] = {};  // time scale of the attack animations
    int critical[2] = {};       // percent
    int mygear[11] = {};        // item codes of GearSlot 1..11 (index slot - 1)
    int myskilllv[5] = {};
    int mylunon[5] = {};        // runes switched on
    double maxhp[2] = {};
    int basedefence[2] = {};
    int baseattack[2] = {};
    float baseattackspeed[2] = {};

    int motionstate = MOTION_APPROACH;
    int swingcount = 0;
    int revivalmark[2] = {};
    int herox = -100;

    // --- Damage number state
    int damagetick[2][10] = {};
    int damageon[2][10] = {};
    int damagex[2][10] = {};
    int damagey[2][10] = {};
    int damageopacity[2][10] = {};
    float damagescale[2][10] = {};
    int damageindex[2] = {};
    int bonuson[2][10] = {};

    int64_t whitehp[2] = {};
    float whitestep[2] = {};
    int damagez[2] = {};

    sGearPassive mygearpassive[4] = {};
    // Own-origin effect slots: slot 0 for passive 5 ...
    int mypassivetick[28] = {};
    int mypassiveon[28] = {};
    int mypassiveframe[28] = {};
    int mypassivestep[28] = {};
    int mypassivetime[28] = {};
    float mypassiveelapsed[28] = {};
    engine::Sprite* mypassivesprite[28] = {};

    int bufficonslot[2][9] = {};  // ids, newest first, 0 empty
    int lastdamage[2] = {};
    int myrevival = 0;            // 0 none, 1 gear passive, 3 skill 4 at level 5, 2 both
    static constexpr int kFirstTopZ = 30;
    int topz = kFirstTopZ;
    int myrevivalheal = 0;
    int myskill5time = 0;
    int storylast = 0;
    int storycount = 0;
    int wave = 0;
    int wavecount = 0;
    int sparktier = 0;
    int sangdetier = 0;

    // --- Hit sparks
    int sparkon[2][20] = {};
    int sparktick[2][20] = {};
    int sparkframe[2][20] = {};
    int sparkindex[2] = {};

    int sangdexoffset = 0;
    std::vector<int> mygearlist;
    sGearPassive sangdegearpassive[4] = {};
    // Enemy-origin effect slots.
    int sangdepassivetick[28] = {};
    int sangdepassiveon[28] = {};
    int sangdepassiveframe[28] = {};
    int sangdepassivestep[28] = {};
    int sangdepassivetime[28] = {};
    float sangdepassiveelapsed[28] = {};
    engine::Sprite* sangdepassivesprite[28] = {};
    int sangderevival = 0;

    // --- Passive numbers: seven per side
    engine::Label* mypassivenumberlabel[7] = {};
    engine::Sprite* mypassivenumbersign[7] = {};
    int mypassivenumbertick[7] = {};
    int mypassivenumberphase[7] = {};  // 0 idle, 1 shrinking, 2 fading
    int mypassivenumberopacity[7] = {};
    float mypassivenumberscale[7] = {};
    engine::Label* sangdepassivenumberlabel[7] = {};
    engine::Sprite* sangdepassivenumbersign[7] = {};
    int sangdepassivenumbertick[7] = {};
    int sangdepassivenumberphase[7] = {};
    int sangdepassivenumberopacity[7] = {};
    float sangdepassivenumberscale[7] = {};

    unsigned poolsmade = 0;     // a bit per PoolGroup
    float sparkscale[2] = {};   // the hit sparks' size, side 1 mirrored
    int effectxoffset = 0;      // the enemy's x offset when the battle was set up

    // --- Own active-skill layers
    engine::Sprite* myskilleffect = nullptr;
    engine::Sprite* myskillhit[9] = {};
    engine::Sprite* myskillminus[9] = {};
    engine::Label* myskillnumber[9] = {};
    engine::Sprite* myskill32sprite[4] = {};

    // --- Own heal effects (two slots): skill 4's periodic heal (0) and its revival (1)
    engine::Sprite* myhealsprite[2] = {};
    engine::Sprite* myhealplus[2] = {};
    engine::Label* myhealnumber[2] = {};
    int myhealtick[2] = {};
    int myhealon[2] = {};
    int myhealcolumn[2] = {};
    int myhealrow[2] = {};
    int myhealnumberopacity[2] = {};
    int myhealnumbertick[2] = {};
    int myhealnumberstate[2] = {};  // 0 shown, 999 faded out
    int myrevivaltick = 0;

    // --- Own skill values
    int myskill1value = 0;
    int myskill2value = 0;
    int myskill3value = 0;
    int myskill1up[3] = {};
    int myskill2up[3] = {};
    int myskill3up[3] = {};
    int myskill1upvalue[3] = {};
    int myskill2upvalue[3] = {};
    int myskill3upvalue[3] = {};
    float myskill4heal[3] = {};
    int myskill4up[2] = {};
    float myskill5value[3] = {};
    int myskill5up[3] = {};
    int skill5step[2] = {};

    // --- Buff titles: three places per side, used in turn
    engine::Label* bufftitlelabel[2][3] = {};
    engine::Sprite* bufftitlesprite[2][3] = {};
    int bufftitleon[2][3] = {};
    int bufftitleopacity[2][3] = {};
    int bufftitletick[2][3] = {};
    int bufftitlerise[2][3] = {};
    int bufftitlestack[2][3] = {};
    float bufftitlescale[2][3] = {};
    int bufftitleindex[2] = {};
    int bufftitlez[2] = {};

    // --- Skill-buff names: three per side
    engine::Label* myskillbufflabel[3] = {};
    engine::Sprite* myskillbuffsprite[3] = {};
    int myskillbufftick[3] = {};
    int myskillbuffon[3] = {};
    int myskillbuffopacity[3] = {};
    int myskillbuffrise[3] = {};
    float myskillbuffscale[3] = {};
    engine::Label* sangdeskillbufflabel[3] = {};
    engine::Sprite* sangdeskillbuffsprite[3] = {};
    int sangdeskillbufftick[3] = {};
    int sangdeskillbuffon[3] = {};
    int sangdeskillbuffopacity[3] = {};
    int sangdeskillbuffrise[3] = {};
    float sangdeskillbuffscale[3] = {};

    // --- The active-skill cast of each side: hit values, its numbers and sparks, the stages of
    // its effect. A cast's values live from its set-up tick to its end; the next cast reuses them.
    int skillhitvalue[2][9] = {};
    int skillextravalue[2][2] = {};  // skill 1's extra damage of its two slashes
    int skillblastvalue[2] = {};     // skill 3's closing blast
    int skillhealafter[2] = {};      // skill 3's heal after the blast
    int numberjitter[2][9] = {};
    int numberrise[2][9] = {};
    int numberopacity[2][9] = {};
    float numberscale[2][9] = {};
    int sparkcolumn[2][9] = {};
    int sparkrow[2][9] = {};
    int sparkticks[2][9] = {};
    int sparkrunning[2][9] = {};
    int skillframeticks[2] = {};
    int skillframe[2] = {};
    int skillstage[2] = {};
    int skilltick[2] = {};
    int skilleventstep[2] = {};
    int skillhealrunning[2] = {};  // 1 while the heal number fades, 999 once it has
    int skillhealticks[2] = {};
    // Ticks the cast has waited for its skill figure's next blow: a wait longer than one play of
    // the figure's motion ends the cast.
    int skillwaitticks[2] = {};
    bool sangdehiddenbycast = false;  // the enemy's cast hid a figure that was on show

    // --- Opacity pulses of the defence-buff pictures
    int mypulseopacity[4] = {};
    int mypulsephase[4] = {};
    int mypulsehold[4] = {};
    int sangdepulseopacity[4] = {};
    int sangdepulsephase[4] = {};
    int sangdepulsehold[4] = {};

    // --- Strike layout of active skill 33
    int strikeheight[9] = {};
    int striketilt[9] = {};
    int sangdestrikeheight[9] = {};
    int sangdestriketilt[9] = {};

    // --- Kinds of battle
    int dragonragetick = 0;   // dragon raid: ticks since the last rise of the dragon's attack
    int dragonrage = 0;       // dragon raid: rises so far
    int sangdewait = 0;       // ticks the boss waited before the fight
    int dragonlevel = 0;      // dragon raid level; for a monster record its dragon type
    double dragonhp = 0.0;
    skeleton::SkeletonAnimation* bossskeleton = nullptr;  // the dragon or the tower
    int towerstep = 0;        // tower defence: 10 % steps of tower HP already answered
    double hellscore = 0.0;
    int hellreturntick = 0;
    bool dolldamagewritten = false;  // guild doll: the damage has replaced GameManager::worldGuildOpponentDollHp
    int sangdex = 1380;
    double battlepoint = 0.0;
    engine::Label* hellscorelabel = nullptr;
    float hellscorescale = 0.f;
    int sangdegear[11] = {};  // enemy item codes of GearSlot 1..11 (index slot - 1)
    int sangderevivalheal = 0;
    int illusiondifficulty = 0;
    int illusionstep = 0;     // illusion step 0..14; in the infinite tower the wave, from 1
    float illusionscale[15] = {};
    int illusionmonster[15] = {};
    skeleton::SkeletonAnimation* sangdeskilldouble = nullptr;  // (800, 220), mirrored, z 1000003
    skeleton::SkeletonAnimation* sangdeskillshade = nullptr;   // (900, 220), opacity 170, mirrored, z 1000002
    engine::Label* illusionsteplabel = nullptr;

    // --- Enemy active-skill layers
    engine::Sprite* sangdeskilleffect = nullptr;
    engine::Sprite* sangdeskillhit[9] = {};
    engine::Sprite* sangdeskillminus[9] = {};
    engine::Label* sangdeskillnumber[9] = {};
    engine::Sprite* sangdeskill32sprite[4] = {};

    // --- Enemy skill values
    int sangdeskill1value = 0;
    int sangdeskill2value = 0;
    int sangdeskill3value = 0;
    int sangdeskill1up[3] = {};
    int sangdeskill2up[3] = {};
    int sangdeskill3up[3] = {};
    int sangdeskill1upvalue[3] = {};
    int sangdeskill2upvalue[3] = {};
    int sangdeskill3upvalue[3] = {};
    float sangdeskill4heal[3] = {};
    int sangdeskill4up[2] = {};
    float sangdeskill5value[3] = {};
    int sangdeskill5up[3] = {};
    int sangdeskill5time = 0;
    int sangdeskilllv[5] = {};
    int sangdelunon[5] = {};

    // --- Enemy heal effects (two slots)
    engine::Sprite* sangdehealsprite[2] = {};
    engine::Sprite* sangdehealplus[2] = {};
    engine::Label* sangdehealnumber[2] = {};
    int sangdehealtick[2] = {};
    int sangdehealon[2] = {};
    int sangdehealcolumn[2] = {};
    int sangdehealrow[2] = {};
    int sangdehealnumberopacity[2] = {};
    int sangdehealnumbertick[2] = {};
    int sangdehealnumberstate[2] = {};
    int sangderevivaltick = 0;

    // The monster record of the current enemy (infinite tower floor and wave, or the guild doll).
    // The battle holds a reference to it, whether it made the record or took it from the monster
    // table: a table loaded anew during the battle cannot free it.
    ObjBattleMonsterInfo* monsterinfo = nullptr;

    // An effect sound of the battle by its name ("walk", "sword1", "passive9", ...): the figures'
    // events and the combat rules play them.
    void playEffectSound(const char* name);

private:
    // Labels are made in one place: a TrueType text, a digit label of 24 x 30 glyphs from "0", and
    // a text made again in place with another text, font or size.
    static engine::Label* makeTtfLabel(const std::string& text, const std::string& font, float size);
    static engine::Label* makeDigitLabel(std::string_view charMapFile);
    static void setTtfText(engine::Label* label, const std::string& text, const std::string& font, float size);
    // A translated text with one integer placeholder ("%d" or "%i"): only that one is filled in.
    static std::string substituteInteger(const std::string& pattern, int value);
    // fr, de, es, ru, br, id, vn and th show names and banners as texts, the others as pictures.
    static bool isTextLanguage();

    // The battle kind's music (none in tower defence and the doll battle).
    void playBattleMusic();

    // The HUD is made over a few parts of the set-up and goes on the battle at z 11999999 once
    // whole: true while a part of it is left (none is made when it cannot be built).
    bool buildHudPart();
    // The battle opens out of black: on its first frame the HUD's start cover, fully opaque over
    // the whole screen, is all that shows, and all that frame draws.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;
    // Pauses (or resumes) the figures that the battle type pauses.
    void pauseFigures(bool pause);
    // The hero's four fighter bodies get the dressing rule of the equipped helmet, armour, weapon.
    void wearOwnFighters();
    // The tower's 10 % defence rise and the dragon's attack rise of one fighting tick.
    void towerriseFunction();
    void dragonriseFunction();
    // What others see of the battle going (the live pointer, the pictures held for its result,
    // the monster record): done in the frame the scene goes; the rest is memory, freed later.
    void goneFunction();
    engine::GoneAtOnce goneAtOnce{this, [this] { goneFunction(); }};

private:
    bool drawOpeningCover(engine::Renderer* renderer, const engine::AffineTransform& parentTransform);

    engine::Node* hudlayer = nullptr;
    // The HUD while its parts are made, and the set-up's parts made so far.
    engine::RefPtr<engine::Node> hudbuilding;
    int initpart = 0;
    int fieldpart = 0;
    bool openingDrawn = false;
};
