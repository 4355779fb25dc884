#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/scene/Scene.h"

namespace engine {
struct AffineTransform;
class Event;
class Label;
class Renderer;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

class GameManager;
class TutorialSkillButton;

// The new player's first battle: the fighter against a dragon, played on the device alone with a
// trimmed battle engine of its own. Five times the fight stops on a prompt that points at one
// skill button; only a tap on that button (TutorialSkillButton) lets it go on. After the fifth
// skill the screen fades to black and the story scene takes over.
//
// Side 0 of every pair is the fighter, side 1 the dragon. The members are public to the fight's
// own operations (set-up, combat, skill casts) and to the skill buttons; node pointers do not own.
// Counters count frames of 1/59 s. The fight reads and writes the battle's SaveData mailboxes
// (stopcnt, skilluseonoff, skillusecnt, animation events) like the general battle does.
class TutorialDragonScene final : public engine::Scene {
public:
    static TutorialDragonScene* createScene();
    // Makes the battle over frames and then replaces the running scene with it: the head (the
    // clock's seed, the fight's stored values, both sides' values) in this frame, the skill
    // buttons and covers, the bodies, the pools, and the events and the guide on the frames after
    // it, in the order createScene makes them. False, with nothing asked, when the head fails.
    static bool replaceWhenBuilt();
    static constexpr int kInitParts = 5;

    TutorialDragonScene();
    ~TutorialDragonScene() override;
    TutorialDragonScene(const TutorialDragonScene&) = delete;
    TutorialDragonScene& operator=(const TutorialDragonScene&) = delete;

    bool init() override;
    // One part of the set-up, 0 to kInitParts - 1, in order; only the head (0) can fail.
    bool initPart(int part);
    const char* getTypeName() const override { return "TutorialDragonScene"; }
    // The battle opens out of black: on its first frame the skill buttons' entry cover, fully
    // opaque over the whole screen, is all that shows, and all that frame draws.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

    // ===== Set-up and the frame
    void servervalueFunction();
    void characterinformationFunction();
    void sangdeservervalueFunction();
    void effectlocationFunction();
    void myhpFunction();
    void sangdehpFunction();
    void hpwhiteFunction();
    // Dresses the three bodies in the tutorial's item.
    void wearFunction();
    void scheduleFunction(float dt);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // ===== Ordinary combat
    void motionFunction();
    void myattackFunction();
    void sangdeattackFunction();
    void damageFunction();
    void attackeffectFunction();
    void passivedamageFunction();
    void charfirstbuffFunction(int side, int kind);
    void charbuffFunction();
    void bufficonFunction();
    void buffdelayFunction();
    int getskilltimecntFunction(int slot) const;
    void numbercommaFunction(int value);
    void bufficontouchFunction(int which, int x);
    void buffbufficontouchFunction(int row, int column);
    void passiveskillFunction();

    // ===== Active skills
    void activeFunction();
    void activeskillvalueFuction();
    void activeeffectFuction();
    void activeEndFunction();
    void effectFunction();
    void activepassiveFunction();
    void charactivebuffFunction();
    void gugdeallocationFunction();

    // ===== State
    ValueData valuedata;
    SaveData savedata;
    Sound sound;
    std::string numberText;

    // --- Nodes
    skeleton::SkeletonAnimation* fighter = nullptr;
    skeleton::SkeletonAnimation* fighterSkill = nullptr;
    skeleton::SkeletonAnimation* fighterGhost = nullptr;
    skeleton::SkeletonAnimation* dragon = nullptr;
    engine::Sprite* hpFrame[2] = {};
    engine::Sprite* hpBar[2] = {};
    engine::Sprite* hpWhiteBar[2] = {};
    engine::Label* hpLabel[2] = {};
    engine::Label* damageLabel[2][10] = {};
    engine::Sprite* damageSign[2][10] = {};
    engine::Sprite* effectSprite[28] = {};
    engine::Sprite* buffIcon[2][9] = {};
    engine::Sprite* buffIconCover[2][9] = {};
    engine::Sprite* hitEffect[2][20] = {};
    engine::Sprite* skillCover = nullptr;
    engine::Sprite* guideCover = nullptr;
    engine::Sprite* fighterShadow = nullptr;
    engine::Label* healLabel[7] = {};
    engine::Sprite* healSign[7] = {};
    engine::Sprite* activeEffect = nullptr;
    engine::Sprite* activeEffectA[9] = {};
    engine::Sprite* activeEffectB[9] = {};
    engine::Sprite* activeBurst[4] = {};
    engine::Label* activeDamageLabel[9] = {};
    engine::Sprite* regenSprite[2] = {};
    engine::Sprite* regenPlus[2] = {};
    engine::Label* regenLabel[2] = {};
    engine::Label* buffText[2][3] = {};
    engine::Sprite* buffTextImage[2][3] = {};
    engine::Label* buffTextCenter[3] = {};
    engine::Sprite* buffImageCenter[3] = {};
    engine::Sprite* guideHand = nullptr;
    engine::Sprite* guideRing = nullptr;
    engine::Scale9Sprite* guideBubble = nullptr;
    engine::Label* guideLabel = nullptr;

    // --- Fighting values
    int hp[2] = {};
    int maxHp[2] = {};
    int attack[2] = {};
    int defence[2] = {};
    float attackSpeed[2] = {};
    int critRate[2] = {};
    int baseAttack[2] = {};
    int baseDefence[2] = {};
    float baseAttackSpeed[2] = {};
    int whiteHp[2] = {};
    float whiteStep[2] = {};
    int gearCode[3] = {};
    int auxGearCode[2] = {};
    int setEffect[3][2] = {};
    int special29On = 0;
    int special29Value = 0;
    int skillGrade[5] = {};
    int skillLevel[5] = {};

    // --- Skill values
    int skill1Value = 0;
    int skill2Value = 0;
    int skill3Value = 0;
    int skill1Step[3] = {};
    int skill2Step[3] = {};
    int skill3Step[3] = {};
    int skill1StepValue[3] = {};
    int skill2StepValue[3] = {};
    int skill3StepValue[3] = {};
    float skill4Heal[3] = {};
    int skill5Step[3] = {};
    float skill5Value[3] = {};
    int buffDuration = 0;

    // --- Guide and script
    int tick = 0;
    int fadeAlpha = 0;
    float ringScale = 0.8f;
    int ringPhase = 0;
    int handDx = 0;
    int handDy = 0;
    int handX = 0;

    // --- Pools and effects
    int damageAge[2][10] = {};
    int damageOn[2][10] = {};
    int damageX[2][10] = {};
    int damageY[2][10] = {};
    int damageOpacity[2][10] = {};
    float damageScale[2][10] = {};
    int damageSlot[2] = {-1, -1};
    int damageZ[2] = {1000, 1000};
    int hitOn[2][20] = {};
    int hitDelay[2][20] = {};
    int hitFrame[2][20] = {};
    int hitSlot[2] = {};
    int effectTick[28] = {};
    int effectState[28] = {};
    int effectFrameX[28] = {};
    int effectFrameY[28] = {};
    int effectDuration[28] = {};
    int effectElapsed[28] = {};
    int effectZ = 30;
    int buffIconKind[2][9] = {};
    int healAge[7] = {};
    int healState[7] = {};
    int healOpacity[7] = {};
    float healScale[7] = {};
    int regenTimer[2] = {};
    int regenFrameX[2] = {};
    int regenFrameY[2] = {};
    int regenRunning[2] = {};
    int regenOn[2] = {};
    int regenOpacity[2] = {};
    int regenAge[2] = {};
    int reviveTimer = 0;
    int captionOpacity[2][3] = {};
    int captionOn[2][3] = {};
    int captionAge[2][3] = {};
    int captionRise[2][3] = {};
    float captionScale[2][3] = {};
    int captionLift[2][3] = {};
    int captionSlot[2] = {};
    int captionZ[2] = {30000, 30000};
    int centerOpacity[3] = {};
    int centerOn[3] = {};
    int centerAge[3] = {};
    int centerRise[3] = {};
    float centerScale[3] = {};
    int fighterState = 0;
    int fighterTimer = 0;
    int approachTimer = 0;
    int activeTick = 0;
    int activeFrame = 0;
    int activeStage = 0;
    int activeEndTimer = 0;
    int activeHitCount = 0;
    int activeHealState = 0;
    int activeHealAge = 0;
    int activeHitFrameX[9] = {};
    int activeHitFrameY[9] = {};
    int activeHitTick[9] = {};
    int activeHitOn[9] = {};
    int activeJitter[9] = {};
    int activeAge[9] = {};
    int activeOpacity[9] = {};
    int activeDamage[9] = {};
    float activeScale[9] = {};
    int skill1Extra[2] = {};
    int skill3Finish = 0;
    int slashY[9] = {};
    int slashAngle[9] = {};
    int auraOpacity = 0;
    int auraPhase = 0;
    int auraHold = 0;
    int shakeX = 0;

    // The languages whose captions are texts (de, fr, es, ru, id, vn, th, br); the others show
    // the captions as pictures.
    static bool textLanguage(int language);

private:
    // The skill buttons' layer, whose entry cover the first frame draws alone.
    TutorialSkillButton* skillButtons = nullptr;
    bool openingDrawn = false;
    void dress(skeleton::SkeletonAnimation* body);
    // The skill and ghost bodies, dressed once before either can show.
    void dressHiddenBodies();
    bool hiddenBodiesDressed = false;
    bool initHead();
    void initButtonsAndCovers(GameManager* gm);
    void initBodies(GameManager* gm);
    void initEventsAndGuide(GameManager* gm);
    void buildPools();
    void buildSkillValues();
    void buildCaptions();
    void prompt(const char* key, int step, int pointAt);
    void scriptStep();
    void guideStep();
    void closeCast();
    void skillHit(int damage);
    void hitDragon(int damage);
    void showDamageNumber(int row, int damage, bool critical);
    void startHitFlash();
    void endRunningBuffs();
    void startCenterCaption(int k, const char* key, const char* image);
    void startBuff();
    void endBuff();
    void makeSkillNumber(int k, int value, float x, float y, float signX);
    // One frame of slash k's sheet (three pictures by two rows, six frames each), with the sound
    // at its first turn when one is given; the slash last closes the run of slashes.
    void slashFrame(int k, int last, float width, float height, void (Sound::*firstTurnSound)() = nullptr);
    void castOne();
    void castTwo();
    void castThree();
    void castFour();
    void castFive();
    int rollBase();
};
