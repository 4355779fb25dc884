// The dragon battle's set-up, its HP bars and dressing, and the frame that drives the script.
#include "boot/TutorialDragonScene.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "battle/NumberedName.h"
#include "battle/OpeningCover.h"
#include "boot/TutorialNodesAhead.h"
#include "boot/TutorialScene.h"
#include "boot/TutorialSkillButton.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr const char* kCover = "Popup/popupblackcover.png";
constexpr const char* kHpFont = "fonts/nanum.otf";
constexpr float kBarWidth = 546.f;
constexpr float kBarHeight = 37.f;
constexpr int kDressCode = 29;

// The prompts of the script: battle tick, the step it waits at, the text and the left edge of
// the skill button pointed at.
struct Prompt {
    int tick;
    int waitsAt;
    const char* key;
    int handX;
};

// Steps go in pairs: a row fires at its even step and raises it to the odd one, so the row at tick
// 380 needs the step to have moved on from 1 to 2 by then. scriptStep never makes that move from
// odd to even itself.
constexpr Prompt kPrompts[5] = {
    {260, 0, "globalstr1096", 873},
    {380, 2, "globalstr1097", 273},
    {550, 4, "globalstr1098", 723},
    {630, 6, "globalstr1099", 423},
    {730, 8, "globalstr1100", 573},
};
constexpr int kFadeTick = 830;
constexpr int kFadeStep = 11;

// The fixed dressing: slot, and the attachment's name before the item code (null for "alpha").
struct Dress {
    const char* slot;
    const char* name;
};

// Slot and attachment names need not agree: L_leg9 wears an L_leg3_ attachment and L_wing an
// L_shoulder2_ one, so neither can be derived from the other. The length 41 is repeated in
// DressNames, dressNames and dress. A table with fewer rows but the same length would leave null
// slot names, which must not be assigned to a string.
constexpr Dress kDressing[41] = {
    {"helmet1", "helmet1_"},         {"helmet2", "helmet2_"},         {"w", "w_"},
    {"L_hand_copy", "L_hand_"},      {"L_arm2_copy", "L_arm2_"},      {"R_hand_copy", "R_hand_"},
    {"R_arm2_copy", "R_arm2_"},      {"L_hand", "L_hand_"},           {"L_arm2", "L_arm2_"},
    {"R_shoulder1", "R_shoulder1_"}, {"R_hand", "R_hand_"},           {"R_arm2", "R_arm2_"},
    {"R_arm1", "R_arm1_"},           {"R_shoulder2", nullptr},        {"L_shoulder1", "L_shoulder1_"},
    {"L_arm1", "L_arm1_"},           {"R_deco1", "R_deco1_"},         {"L_deco1", "L_deco1_"},
    {"L_leg9", "L_leg3_"},           {"L_deco2", "L_deco2_"},         {"R_deco2", "R_deco2_"},
    {"body1", "body1_"},             {"C_deco", "C_deco_"},           {"body2", nullptr},
    {"B_deco1", "B_deco1_"},         {"L_leg7", "L_leg1_"},           {"L_leg3", "L_leg3_"},
    {"L_leg1", "L_leg1_"},           {"L_leg8", "L_leg2_"},           {"L_leg2", "L_leg2_"},
    {"L_foot4", "L_foot_"},          {"L_foot", "L_foot_"},           {"R_leg3", "R_leg3_"},
    {"R_leg1", "R_leg1_"},           {"R_leg2", "R_leg2_"},           {"R_foot", "R_foot_"},
    {"body3", "body3_"},             {"L_shoulder2", nullptr},        {"cloak", nullptr},
    {"L_wing", "L_shoulder2_"},      {"R_wing", "R_shoulder2_"},
};

// Slot and attachment names of the dressing, put together once: three bodies wear it.
struct DressNames {
    std::string slot[41];
    std::string attachment[41];
};

const DressNames& dressNames() {
    // The lambda fills the static on the first call, so the returned reference stays valid until
    // the program ends.
    static const DressNames names = [] {
        DressNames built;
        for (int i = 0; i < 41; ++i) {
            built.slot[i] = kDressing[i].slot;
            built.attachment[i] =
                kDressing[i].name ? NumberedName::of(kDressing[i].name, kDressCode) : std::string("alpha");
        }
        return built;
    }();
    return names;
}

// Effect sprites placed apart from the common spot (535, 350).
struct Place {
    int slot;
    float x;
    float y;
};

// Rows may stand in any order because each names its slot, which must lie inside effectSprite.
// Slots without a row, such as 13 and 19, keep the common spot.
constexpr Place kEffectPlaces[17] = {
    {0, 805, 470}, {1, 445, 320}, {2, 815, 350},  {3, 535, 320},  {4, 645, 350},  {5, 805, 310},
    {6, 535, 350}, {8, 815, 370}, {9, 535, 350},  {10, 445, 320}, {11, 815, 220}, {12, 815, 325},
    {14, 585, 370}, {15, 810, 300}, {20, 545, 430}, {23, 805, 480}, {7, 820, 250},
};

// Indexed like healLabel: numbers 0, 1 and 5 carry a plus, while 2, 3, 4 and 6 carry a minus
// although they share the pool.
constexpr const char* kHealSigns[7] = {
    "Ingame/healplus.png",           "Ingame/healplus.png",           "Ingame/passivedamageminus.png",
    "Ingame/passivedamageminus.png", "Ingame/passivedamageminus.png", "Ingame/healplus.png",
    "Ingame/passivedamageminus.png",
};

// Pool nodes join the scene hidden, so the fight can show one later without creating it in the
// middle of a frame.
engine::Sprite* hiddenSprite(const std::string& file = std::string()) {
    engine::Sprite* sprite = TutorialNodesAhead::sprite(file);
    sprite->setVisible(false);
    return sprite;
}

engine::Label* hiddenDigits(const char* charMap) {
    engine::Label* label = TutorialNodesAhead::digits(charMap);
    label->setVisible(false);
    return label;
}

// Cuts the picture to the wanted width instead of scaling it, so its pattern is not squeezed.
// Anchor and flip are set again after each initWithFile, so the result does not depend on what
// loading does to them. The anchor decides which end stays fixed: 1 pins the right edge, 0 the
// left.
void rebuildBar(engine::Sprite* bar, const char* file, float width, float anchorX, bool flipped) {
    if (!bar) return;
    bar->initWithFile(file, engine::Rect(0.f, 0.f, width, kBarHeight));
    bar->setAnchorPoint(engine::Vec2(anchorX, 0.f));
    bar->setFlippedX(flipped);
}

}  // namespace

TutorialDragonScene* TutorialDragonScene::createScene() { return engine::createNode<TutorialDragonScene>(); }

// The first frame draws the opening cover alone.
TutorialDragonScene::TutorialDragonScene() { keepNoDraws(); }

TutorialDragonScene::~TutorialDragonScene() = default;

// Chooses the caption kind in buildCaptions: true gives labels written in the game's font, false
// gives sprites for caption pictures.
bool TutorialDragonScene::textLanguage(int language) {
    switch (language) {
        case 2: case 4: case 5: case 7: case 11: case 21: case 23: case 24: return true;
        default: return false;
    }
}

// Builds the scene in parts and replaces the running one only when the last part is done. False
// means that the allocation or part 0 failed and nothing was queued; true means only that the
// remaining work has been handed over. Results of later parts are not looked at, which holds
// because parts from 1 on return true.
bool TutorialDragonScene::replaceWhenBuilt() {
    engine::RefPtr<TutorialDragonScene> scene(new (std::nothrow) TutorialDragonScene());
    if (!scene) return false;
    scene->release();  // the holder keeps the one count
    if (!scene->initPart(0)) return false;
    // The counter lives on the heap because the callback outlives this function, and copies of it
    // must share one count. It starts at 1 since part 0 has already run.
    auto next = std::make_shared<int>(1);
    engine::Director::getInstance()->buildOverFrames(
        [scene, next] {
            // The part number is taken before the increment: with the counter at 1, part 1 runs
            // and 2 is then compared with kInitParts.
            scene->initPart((*next)++);
            return *next < kInitParts;
        },
        [scene] { engine::Director::getInstance()->replaceScene(scene.get()); });
    return true;
}

// Runs the same parts in a single call, so a scene made this way ends up like one built over
// frames. The first part that fails ends it.
bool TutorialDragonScene::init() {
    for (int part = 0; part < kInitParts; ++part)
        if (!initPart(part)) return false;
    return true;
}

// Parts must run once each and in number order. Part 4 attaches listeners to the skeletons of part
// 2, draws the bars of part 3 and works out healing from the maxHp of part 0. A number without a
// part does nothing and counts as success.
bool TutorialDragonScene::initPart(int part) {
    GameManager* gm = GameManager::getInstance();
    switch (part) {
        case 0: return initHead();
        case 1: initButtonsAndCovers(gm); return true;
        case 2: initBodies(gm); return true;
        case 3: buildPools(); return true;
        case 4: initEventsAndGuide(gm); return true;
        default: return true;
    }
}

bool TutorialDragonScene::initHead() {
    GameManager* gm = GameManager::getInstance();
    // 1. Placement and the random draws of the fight.
    if (!engine::Scene::init()) return false;
    // Children are placed as on a 1280 by 720 picture with its middle at 640, 360; this shift
    // centres that picture in the real window.
    setPosition(static_cast<float>(gm->winWidthOffset), gm->getWindowCenterOffset().y - 360.f);
    std::srand(static_cast<unsigned>(engine::Clock::wallSeconds()));

    // 2. Music and the battle's shared values.
    sound.backdragonsound();
    savedata.setnowmusiccnt(2);
    savedata.setwhatcontentcnt(999);
    // Skeleton events and the frame talk through these saved values, so leftovers of an earlier
    // battle must go before the first tick. A stopcnt or skilluseonoff other than 0, for instance,
    // would keep the battle clock standing.
    savedata.setanimationcnt1(0);
    savedata.setanimationactivecnt1(0);
    savedata.setanimationcnt2(0);
    savedata.setstopcnt(0);
    savedata.setskillusecnt(0);
    savedata.setskilluseonoff(0);
    savedata.setfightcnt(0);
    savedata.setrealtempvalue11(0);
    savedata.setvsautocnt(0);
    savedata.settutorialdragoncnt(0);

    // 3.-6. Both sides' values (the script and pool state start at their member defaults).
    servervalueFunction();
    // Sits between its neighbours for a reason: it scales the raw attack and defence that
    // servervalueFunction sets, and sangdeservervalueFunction then copies the critRate[0] computed
    // here.
    characterinformationFunction();
    sangdeservervalueFunction();
    // setEffect holds pairs of gear code and value from characterinformationFunction. The first
    // pair with code 29 sets the value, and the guard ignores later ones. buildSkillValues may
    // still change special29On afterwards.
    for (const auto& pair : setEffect) {
        if (pair[0] == 29 && special29On != 1) {
            special29On = 1;
            special29Value = pair[1];
        }
    }
    // Taken after the gear and skill bonuses, so the bases hold the strength at the start of the
    // fight. Side 1 got its other bases in sangdeservervalueFunction and lacks just the attack
    // speed.
    maxHp[0] = hp[0];
    baseDefence[0] = defence[0];
    baseAttack[0] = attack[0];
    baseAttackSpeed[0] = attackSpeed[0];
    baseAttackSpeed[1] = attackSpeed[1];
    return true;
}

void TutorialDragonScene::initButtonsAndCovers(GameManager* gm) {
    // 7. The skill buttons.
    if (TutorialSkillButton* buttons = TutorialSkillButton::create()) {
        buttons->setAnchorPoint(engine::Vec2(0.f, 0.f));
        buttons->setPosition(0.f, 0.f);
        addChild(buttons, 999999);
        skillButtons = buttons;
    }

    // 8. Touches (buff icons).
    LayerListeners::touches(this, true);

    // 9. The covers and the entry fade.
    skillCover = hiddenSprite(kCover);
    skillCover->setPosition(640.f, 360.f);
    skillCover->setOpacity(120);
    skillCover->setScale(2.f);
    addChild(skillCover, 1000000);
    gm->showBlackFadeOut(this);
    guideCover = hiddenSprite(kCover);
    guideCover->setPosition(640.f, 360.f);
    guideCover->setOpacity(120);
    guideCover->setScale(2.f);
    addChild(guideCover, 99998);
}

void TutorialDragonScene::initBodies(GameManager* gm) {
    // 10. The fighter's three skeletons and the dragon.
    fighter = TutorialNodesAhead::body("MainScene/fighter.json", "MainScene/fighter.atlas");
    fighter->setPosition(515.f, 170.f);
    fighter->setAnimation(0, "idle", true);
    addChild(fighter, 3);
    // Stands on the same spot as the fighter, so a cast can show it in his place above skillCover
    // without a jump. The ghost stands 100 to the left and is half transparent.
    fighterSkill = TutorialNodesAhead::body("MainScene/fighter.json", "MainScene/fighter.atlas");
    fighterSkill->setPosition(515.f, 170.f);
    fighterSkill->setVisible(false);
    addChild(fighterSkill, 1000003);
    fighterGhost = TutorialNodesAhead::body("MainScene/fighter.json", "MainScene/fighter.atlas");
    fighterGhost->setPosition(415.f, 170.f);
    fighterGhost->setOpacity(170);
    fighterGhost->setVisible(false);
    addChild(fighterGhost, 1000002);
    gm->getWindowResolution();
    dragon = TutorialNodesAhead::body("MainScene/dragon/dragonRaid1/dragon.json",
                                      "MainScene/dragon/dragonRaid1/dragon.atlas");
    if (gm->wideScreenFlag == 0) {
        dragon->setPosition(1080.f, 30.f);
    } else {
        dragon->setScale(1.1f);
        dragon->setPosition(1200.f, 30.f);
    }
    dragon->setAnimation(0, "breath_start", true);
    addChild(dragon, 900);

    // 11. Shadow, name plate and background.
    fighterShadow = TutorialNodesAhead::sprite("Ingame/shadow.png");
    fighterShadow->setPosition(521.f, 197.f);
    addChild(fighterShadow, 0);
    engine::Sprite* moon = TutorialNodesAhead::sprite("Ingame/namemoonyang.png");
    moon->setAnchorPoint(engine::Vec2(0.f, 0.f));
    moon->setPosition(535.f, 677.f);
    addChild(moon, 1960);
    engine::Sprite* nameFrame = TutorialNodesAhead::sprite("Ingame/nameframe.png");
    nameFrame->setAnchorPoint(engine::Vec2(0.f, 1.f));
    nameFrame->setPosition(513.f, 715.f);
    addChild(nameFrame, 10);
    const std::string name = gm->getLanguageString("globalstr166");
    float nameSize = 24.f;
    engine::Label* nameLabel = engine::Label::createWithTTF(name, gm->getLanguageString3(), nameSize);
    // Lowers the size by one until the name fits into 160. The text is set again on each pass
    // because the width has to be measured anew, and the lower limit ends the loop for a name that
    // never fits. Colour and shadow come after the loop, when the label has its final size.
    while (nameLabel->getContentSize().width > 160.f && nameSize > 1.f) {
        nameSize -= 1.f;
        nameLabel->initWithTTF(name, gm->getLanguageString3(), nameSize);
    }
    nameLabel->setTextColor(engine::Color4B(235, 235, 235, 255));
    nameLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    nameLabel->setPosition(126.f, 30.f);
    nameFrame->addChild(nameLabel, 11);
    engine::Sprite* background = TutorialNodesAhead::sprite("MainScene/dragonscene.png");
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Cancels the scene's own shift, so the picture starts at the window's left edge: with an
    // offset of 100 the scene stands at 100 and the background at -100 inside it.
    background->setPosition(static_cast<float>(-gm->winWidthOffset), 0.f);
    addChild(background, -3);
}

// 12. The pools come between the bodies and their events (buildPools).
void TutorialDragonScene::initEventsAndGuide(GameManager* gm) {
    // 13. Skeleton events: each leaves a mailbox value or plays a sound.
    fighter->setEventListener([](int, const skeleton::Event& event) {
        const std::string& n = event.getName();
        if (n == "attack") SaveData().setanimationcnt1(1);
        else if (n == "diy") Sound().diysound();
        else if (n == "walk") Sound().walksound();
    });
    fighterSkill->setEventListener([](int, const skeleton::Event& event) {
        const std::string& n = event.getName();
        // The mailbox value cannot be derived from the event's number: skill1 and skill2 give 2
        // and 3, but skill4 gives 4 and skill3 gives 5.
        if (n == "skill1") SaveData().setanimationactivecnt1(2);
        else if (n == "skill2") SaveData().setanimationactivecnt1(3);
        else if (n == "skill4") SaveData().setanimationactivecnt1(4);
        else if (n == "skill3") SaveData().setanimationactivecnt1(5);
    });
    dragon->setEventListener([](int, const skeleton::Event& event) {
        const std::string& n = event.getName();
        if (n == "breathstart") SaveData().setanimationcnt2(5);
        else if (n == "damage") SaveData().setanimationcnt2(1);
        else if (n == "fire") Sound().dragonfiresound();
    });

    // 14. Skill values and the regeneration slots; 15. captions.
    buildSkillValues();
    buildCaptions();

    // 16. The guide.
    guideHand = hiddenSprite("Tutorial/tutorialhand.png");
    // Taken once: guideStep goes on scaling the ring alone, so the hand keeps this size and only
    // moves.
    guideHand->setScale(ringScale);
    addChild(guideHand, 1000001);
    guideRing = hiddenSprite("Tutorial/tutorialone3.png");
    addChild(guideRing, 1000000);
    guideBubble = engine::Scale9Sprite::create();
    guideBubble->setVisible(false);
    guideBubble->setPosition(640.f, 210.f);
    addChild(guideBubble, 1000000);
    guideLabel = TutorialNodesAhead::blankText(gm->getLanguageString3(), 26.f);
    guideLabel->setPosition(640.f, 208.f);
    addChild(guideLabel, 1000001);

    // 17. First drawing of the bars and the dress; the frame.
    myhpFunction();
    sangdehpFunction();
    hpwhiteFunction();
    // The skill and ghost bodies stay hidden until a skill is cast: their dress comes with the
    // first tick, under the entry fade.
    dress(fighter);
    // The trailing bars start level with the real HP, so hpwhiteFunction has nothing to drain
    // before the first damage.
    whiteHp[0] = hp[0];
    whiteHp[1] = hp[1];
    // Comes last because the frame uses the bodies, pools and guide nodes without testing them for
    // null.
    schedule(&TutorialDragonScene::scheduleFunction);
}

// The flag is set before the attempt, so the cover is tried on the first visit alone. Without
// skill buttons, or when drawAlone returns false, that visit draws the whole scene as usual.
void TutorialDragonScene::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    const bool opening = !openingDrawn;
    openingDrawn = true;
    if (opening && skillButtons &&
        OpeningCover::drawAlone(renderer, this, parentTransform, skillButtons, skillButtons->entryCover))
        return;
    engine::Scene::visit(renderer, parentTransform);
}

// Creates the nodes that the fight reuses. Where an array has two indexes, the first is the side,
// 0 for the fighter and 1 for the dragon, and the second the place in the pool.
void TutorialDragonScene::buildPools() {
    GameManager* gm = GameManager::getInstance();
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 20; ++k) {
            hitEffect[side][k] = hiddenSprite();
            if (side == 0) hitEffect[side][k]->setScale(0.7f);
            addChild(hitEffect[side][k]);
        }
    }
    for (int side = 0; side < 2; ++side) {
        // Gives 554 for side 0 and 16 for side 1, the fixed ends of the bars. rebuildBar pins side
        // 0 by its right edge and side 1 by its left, so full bars cover 8 to 554 and 16 to 562 of
        // their frames, and both sides lose HP from the outer end towards the middle of the
        // screen.
        const float barX = 554.f - 538.f * static_cast<float>(side);
        hpFrame[side] = TutorialNodesAhead::sprite("Ingame/hpbarframe.png");
        hpFrame[side]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        hpFrame[side]->setPosition(10.f + 690.f * static_cast<float>(side), 660.f);
        hpFrame[side]->setFlippedX(side == 1);
        addChild(hpFrame[side], 950);
        hpBar[side] = TutorialNodesAhead::sprite();
        hpBar[side]->setPosition(barX, 7.f);
        hpFrame[side]->addChild(hpBar[side], 952);
        // Lies at 951, just under the real bar at 952, so only the stretch of HP lost a moment ago
        // shows white.
        hpWhiteBar[side] = TutorialNodesAhead::sprite("Ingame/hpwhitebar.png");
        hpWhiteBar[side]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        hpWhiteBar[side]->setPosition(barX, 7.f);
        hpFrame[side]->addChild(hpWhiteBar[side], 951);
        hpLabel[side] = TutorialNodesAhead::blankText(gm->getLanguageString3(), 28.f);
        hpLabel[side]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        // Side 0 is right-aligned at 530 and side 1 left-aligned at 750, so longer numbers grow
        // away from the middle and never into each other.
        hpLabel[side]->setAnchorPoint(engine::Vec2(1.f - static_cast<float>(side), 0.5f));
        hpLabel[side]->setPosition(530.f + 220.f * static_cast<float>(side), 683.f);
        addChild(hpLabel[side], 953);
    }
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 10; ++k) {
            damageScale[side][k] = 2.5f;
            damageOpacity[side][k] = 255;
            damageAge[side][k] = damageOn[side][k] = damageX[side][k] = damageY[side][k] = 0;
            damageLabel[side][k] = hiddenDigits("Ingame/damagenumber.png");
            damageLabel[side][k]->setPosition(static_cast<float>(damageX[side][k]), static_cast<float>(damageY[side][k]));
            addChild(damageLabel[side][k], damageZ[side]);
            damageSign[side][k] = hiddenSprite();
            addChild(damageSign[side][k], damageZ[side]);
        }
        for (int k = 0; k < 9; ++k) {
            buffIcon[side][k] = hiddenSprite();
            buffIcon[side][k]->setScale(0.87f);
            // The rows mirror each other: side 0 runs from 10 to 530, side 1 from 1270 down to
            // 750.
            const float x = side == 0 ? 10.f + 65.f * static_cast<float>(k) : 1270.f - 65.f * static_cast<float>(k);
            buffIcon[side][k]->setPosition(x, 595.f);
            addChild(buffIcon[side][k], 950);
            // A child of the icon, so it hides, moves and scales together with it.
            buffIconCover[side][k] = TutorialNodesAhead::sprite();
            buffIcon[side][k]->addChild(buffIconCover[side][k], 1);
        }
    }
    for (int k = 0; k < 7; ++k) {
        healLabel[k] = hiddenDigits("Ingame/healnumber.png");
        addChild(healLabel[k], 29001);
        healSign[k] = hiddenSprite(kHealSigns[k]);
        addChild(healSign[k], 29000);
        healOpacity[k] = 255;
        healScale[k] = 2.5f;
    }
    activeEffect = hiddenSprite();
    addChild(activeEffect, 1000006);
    for (int k = 0; k < 9; ++k) {
        activeEffectA[k] = hiddenSprite();
        addChild(activeEffectA[k], 1000006);
        activeEffectB[k] = hiddenSprite();
        // Each later sprite lies above the one before, and damage label k one layer above sprite
        // k. The whole group is in front of the bodies shown for a cast.
        addChild(activeEffectB[k], 1000007 + k);
        activeDamageLabel[k] = hiddenDigits("Ingame/damagenumber.png");
        activeDamageLabel[k]->setPosition(static_cast<float>(damageX[1][0]), static_cast<float>(damageY[1][0]));
        addChild(activeDamageLabel[k], 1000008 + k);
        activeOpacity[k] = 255;
        if (k < 4) {
            activeBurst[k] = hiddenSprite("Effect/32-3.png");
            activeBurst[k]->setScale(2.f);
            addChild(activeBurst[k], 1000006);
        }
    }
    // The reference to the pointer is needed: without it the new sprites would not be stored in
    // the array, and effectlocationFunction would find nothing to place.
    for (auto*& sprite : effectSprite) {
        sprite = hiddenSprite();
        addChild(sprite, effectZ);
    }
    // Puts this one effect behind the fighter (3) but in front of his shadow (0).
    effectSprite[19]->setLocalZOrder(2);
    effectlocationFunction();
}

void TutorialDragonScene::buildSkillValues() {
    const int g1 = skillGrade[0], g2 = skillGrade[1], g3 = skillGrade[2], g4 = skillGrade[3], g5 = skillGrade[4];
    const int l1 = skillLevel[0], l2 = skillLevel[1], l3 = skillLevel[2], l4 = skillLevel[3], l5 = skillLevel[4];
    using Percent = float (ValueData::*)(int, int, int, int) const;
    // Shared by skills 1 to 3. The grade decides what is unlocked: above 1 a second part joins the
    // value, and above 2, 3 and 4 the steps 0, 1 and 2 switch on. Grade 3 thus gives both parts
    // and step 0, while the grade 6 used here gives everything. A locked step is not written and
    // keeps its member default.
    auto steps = [this](Percent spv, int g, int l, int& value, int* step, int* stepValue) {
        value = static_cast<int>((valuedata.*spv)(g, l, 1, 0));
        // Both parts lose their fraction before they are added: 10.6 and 5.6 give 15, not 16.
        if (g > 1) value += static_cast<int>((valuedata.*spv)(g, l, 2, 0));
        for (int k = 0; k < 3; ++k) {
            if (g > 2 + k) {
                step[k] = 1;
                stepValue[k] = static_cast<int>((valuedata.*spv)(g, l, 3 + k, 0));
            }
        }
    };
    steps(&ValueData::skillpersentvalue1, g1, l1, skill1Value, skill1Step, skill1StepValue);
    steps(&ValueData::skillpersentvalue2, g2, l2, skill2Value, skill2Step, skill2StepValue);
    steps(&ValueData::skillpersentvalue3, g3, l3, skill3Value, skill3Step, skill3StepValue);

    for (int s = 0; s < 2; ++s) {
        regenSprite[s] = hiddenSprite();
        addChild(regenSprite[s], 40);
        regenPlus[s] = hiddenSprite("Ingame/healplus.png");
        addChild(regenPlus[s], 41);
        regenLabel[s] = hiddenDigits("Ingame/healnumber.png");
        addChild(regenLabel[s], 42);
        // Clears regenOn as well, so this loop must run before the grade test below that switches
        // slot 1 on.
        regenTimer[s] = regenFrameX[s] = regenFrameY[s] = regenRunning[s] = regenOn[s] = 0;
    }

    // The table gives a percentage of full HP: 10 would heal 300000 of 3000000.
    skill4Heal[0] = valuedata.skillpersentvalue4(g4, l4, 1, 0) * static_cast<float>(maxHp[0]) / 100.f;
    if (g4 > 4) {
        regenOn[1] = 1;
        skill4Heal[2] = valuedata.skillpersentvalue4(g4, l4, 5, 0) * static_cast<float>(maxHp[0]) / 100.f;
        // Records which sources are present: 0 neither, 1 the gear alone, 2 gear and skill 4, 3
        // skill 4 alone. The gear's share must therefore be settled in initHead before this runs.
        if (special29On == 0) special29On = 3;
        else if (special29On == 1) special29On = 2;
    }
    // A tier counts from its own grade on, and the loop must climb because the last tier reached
    // sets the duration. Grade 4 reaches tiers 1 and 3 and ends with 60 and a touch count of 2;
    // grade 6 ends with 80 and 3.
    const int tiers[3] = {1, 3, 5};
    const int durations[3] = {40, 60, 80};
    for (int k = 0; k < 3; ++k) {
        if (g5 > tiers[k] - 1) {
            skill5Step[k] = 1;
            skill5Value[k] = valuedata.skillpersentvalue5(g5, l5, tiers[k], 0);
            buffDuration = durations[k];
            savedata.setrealbufftouchcnt(k + 1);
        }
    }
}

void TutorialDragonScene::buildCaptions() {
    GameManager* gm = GameManager::getInstance();
    const bool texts = textLanguage(gm->language);
    const engine::Vec2 places[2] = {engine::Vec2(555.f, 470.f), engine::Vec2(815.f, 520.f)};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) {
            if (texts) {
                buffText[side][k] = TutorialNodesAhead::blankText(gm->getLanguageString3(), 32.f);
                buffText[side][k]->enableOutline(engine::Color4B::BLACK, 2);
                buffText[side][k]->setVisible(false);
                buffText[side][k]->setPosition(places[side]);
                addChild(buffText[side][k], 30000);
            } else {
                buffTextImage[side][k] = hiddenSprite();
                buffTextImage[side][k]->setPosition(places[side]);
                addChild(buffTextImage[side][k], 30000);
            }
        }
        captionSlot[side] = 0;
        captionZ[side] = 30000;
    }
    for (int k = 0; k < 3; ++k) {
        if (texts) {
            buffTextCenter[k] = TutorialNodesAhead::blankText(gm->getLanguageString3(), 32.f);
            buffTextCenter[k]->enableOutline(engine::Color4B::BLACK, 2);
            buffTextCenter[k]->setVisible(false);
            buffTextCenter[k]->setPosition(480.f, 520.f);
            addChild(buffTextCenter[k], 1000030 + k);
        }
        // Made for every language, unlike the side pictures, whereas buffTextCenter is filled only
        // where textLanguage holds. Code that uses the centre label must keep to the same test.
        buffImageCenter[k] = hiddenSprite();
        buffImageCenter[k]->setPosition(515.f, 470.f);
        addChild(buffImageCenter[k], 1000030 + k);
    }
}

// Fixed starting values, with every skill at grade 6 and level 0. Attack and defence are still raw
// here and get their bonuses in characterinformationFunction.
void TutorialDragonScene::servervalueFunction() {
    for (int k = 0; k < 5; ++k) {
        skillGrade[k] = 6;
        skillLevel[k] = 0;
    }
    hp[0] = 3000000;
    defence[0] = valuedata.gearvaule2(26, 0);
    attack[0] = valuedata.gearvaule3(26, 0);
}

// Collects percentages in five buckets, first from the skills, then from the auxiliary gear and
// last from sets of equal gear. At the end b raises defence, c attack, d the critical rate and e
// the attack speed. It multiplies attack and defence in place, so a second call without
// servervalueFunction before it would add the bonuses twice.
void TutorialDragonScene::characterinformationFunction() {
    const int g1 = skillGrade[0], g2 = skillGrade[1], g3 = skillGrade[2], g4 = skillGrade[3], g5 = skillGrade[4];
    const int l4 = skillLevel[3], l5 = skillLevel[4];
    float a = valuedata.skillpersentvalue4(g4, l4, 2, 0) + valuedata.skillpersentvalue4(g4, l4, 4, 0) +
              valuedata.skillpersentvalue4(g4, 0, 6, 0);
    float b = valuedata.skillpersentvalue5(g5, l5, 2, 0) + valuedata.skillpersentvalue5(g5, 0, 6, 0);
    float c = valuedata.skillpersentvalue5(g5, l5, 4, 0) + valuedata.skillpersentvalue1(g1, 0, 6, 0);
    float d = valuedata.skillpersentvalue2(g2, 0, 6, 0);
    float e = valuedata.skillpersentvalue3(g3, 0, 6, 0);
    float* buckets[5] = {&e, &a, &b, &c, &d};  // by code mod 5: 0 E, 1 A, 2 B, 3 C, 4 D

    const int levels[2] = {savedata.getserverganghwa(3), savedata.getserverganghwa(4)};
    for (int k = 0; k < 2; ++k) {
        // Code 26 leaves 1 and adds to a. In C++ a negative code can leave a negative remainder,
        // -1 for -1, which must not be used as an index.
        const int remainder = auxGearCode[k] % 5;
        if (remainder < 0) continue;
        *buckets[remainder] += static_cast<float>(valuedata.gearvaule4(auxGearCode[k], levels[k]));
    }

    // Handles each group of equal codes once, at its first place. Codes 7, 7, 12 give a count of 2
    // at the first place, skip the second and give a count of 1 at the third. The row of a skipped
    // place in setEffect is not written.
    for (int i = 0; i < 3; ++i) {
        int count = 0;
        bool seenBefore = false;
        for (int j = 0; j < 3; ++j) {
            if (gearCode[j] != gearCode[i]) continue;
            if (j < i) seenBefore = true;
            ++count;
        }
        if (seenBefore || count == 0) continue;
        const int code = gearCode[i];
        const int value = valuedata.specialvalue(code, count);
        // The tests are independent of each other, and a code may match none. Code 29 is such a
        // case: it adds to no bucket and acts only through setEffect, where initHead looks for it.
        if (code <= 12 && code % 5 == 1) c += static_cast<float>(value);
        if (code <= 12 && code % 5 == 2) b += static_cast<float>(value);
        if (code == 19 || code == 4) a += static_cast<float>(value);
        if (code % 5 == 3) e += static_cast<float>(value);
        setEffect[i][0] = code;
        setEffect[i][1] = value;
    }

    // Turns the percentage into a factor: 20 gives 1.2.
    attackSpeed[0] = (e + 100.f) / 100.f;
    critRate[0] = static_cast<int>(d + 10.f);
    // The two divisions by 10 make b a percentage: with b at 20, a defence of 1000 gains 200 and
    // becomes 1200. Attack works the same way with c.
    defence[0] = static_cast<int>(b / 10.f * static_cast<float>(defence[0]) / 10.f + static_cast<float>(defence[0]));
    attack[0] = static_cast<int>(c / 10.f * static_cast<float>(attack[0]) / 10.f + static_cast<float>(attack[0]));
    (void)a;  // the healing bucket has no use in this battle
}

// The dragon's maxHp and bases repeat the numbers of its current values, so a change of strength
// has to be made in both places.
void TutorialDragonScene::sangdeservervalueFunction() {
    attack[1] = 80000;
    defence[1] = 1;
    hp[1] = 10000000;
    attackSpeed[1] = 1.f;
    maxHp[1] = 10000000;
    baseDefence[1] = 1;
    baseAttack[1] = 80000;
    critRate[1] = critRate[0];
}

// Puts everything on the common spot first and then moves the listed slots; in the other order the
// table would be overwritten.
void TutorialDragonScene::effectlocationFunction() {
    for (engine::Sprite* sprite : effectSprite) {
        if (sprite) sprite->setPosition(535.f, 350.f);
    }
    for (const Place& place : kEffectPlaces) {
        if (effectSprite[place.slot]) effectSprite[place.slot]->setPosition(place.x, place.y);
    }
}

// The number text passes through the shared member numberText, so the label must take it before
// the next numbercommaFunction call. The bar is proportional: 1500000 of 3000000 gives 273 of 546.
// HP above the maximum, or a maximum of 0, leaves a full bar, which also avoids a division by
// zero.
void TutorialDragonScene::myhpFunction() {
    numbercommaFunction(hp[0]);
    if (hpLabel[0]) hpLabel[0]->initWithTTF(numberText, kHpFont, 28.f);
    float width = kBarWidth;
    if (hp[0] <= maxHp[0] && maxHp[0] > 0) width = kBarWidth / static_cast<float>(maxHp[0]) * static_cast<float>(hp[0]);
    // The fighter cannot fall in this battle: HP below 1 is put back to 1.
    if (hp[0] < 1) hp[0] = 1;
    rebuildBar(hpBar[0], "Ingame/hpbar.png", width, 1.f, true);
}

void TutorialDragonScene::sangdehpFunction() {
    numbercommaFunction(hp[1]);
    if (hpLabel[1]) hpLabel[1]->initWithTTF(numberText, kHpFont, 28.f);
    float width = kBarWidth;
    if (hp[1] <= maxHp[1] && maxHp[1] > 0) width = kBarWidth / static_cast<float>(maxHp[1]) * static_cast<float>(hp[1]);
    // Unlike the fighter, the dragon keeps an HP below 1; its bar is emptied and fightcnt goes to
    // 0.
    if (hp[1] < 1) {
        width = 0.f;
        savedata.setfightcnt(0);
    }
    rebuildBar(hpBar[1], "Ingame/hpbar.png", width, 0.f, false);
}

// Lets the white bars follow a loss slowly. The width is worked out before the drain, so a tick
// draws the value that the previous one left.
void TutorialDragonScene::hpwhiteFunction() {
    for (int side = 0; side < 2; ++side) {
        float width = kBarWidth;
        if (whiteHp[side] <= maxHp[side] && maxHp[side] > 0) {
            width = kBarWidth / static_cast<float>(maxHp[side]) * static_cast<float>(whiteHp[side]);
        }
        if (hp[side] < whiteHp[side]) {
            // Takes one whole step, so the last one may pass below the real HP. With 3000000
            // white, 2900000 real and a step of 30000 it stops after four ticks at 2880000.
            // Healing does not raise the white value here.
            whiteHp[side] = static_cast<int>(static_cast<float>(whiteHp[side]) - whiteStep[side]);
        }
        if (whiteHp[side] < 1) width = 0.f;
        rebuildBar(hpWhiteBar[side], "Ingame/hpwhitebar.png", width, 1.f - static_cast<float>(side), false);
    }
    // Must follow the loop, because rebuildBar has just set the flip of both bars to false.
    if (hpWhiteBar[0]) hpWhiteBar[0]->setFlippedX(true);
}

// Dresses all three bodies at once and sets the flag, so that dressHiddenBodies does not repeat
// the work on the next tick.
void TutorialDragonScene::wearFunction() {
    for (skeleton::SkeletonAnimation* body : {fighter, fighterSkill, fighterGhost}) dress(body);
    hiddenBodiesDressed = true;
}

void TutorialDragonScene::dress(skeleton::SkeletonAnimation* body) {
    if (!body) return;
    const DressNames& names = dressNames();
    for (int i = 0; i < 41; ++i) body->setAttachment(names.slot[i], names.attachment[i]);
}

// Called on every tick; the flag lets it work only once. Putting this off keeps two of the three
// dressings out of the set-up.
void TutorialDragonScene::dressHiddenBodies() {
    if (hiddenBodiesDressed) return;
    hiddenBodiesDressed = true;
    dress(fighterSkill);
    dress(fighterGhost);
}

// ----- The frame ------------------------------------------------------------------------------

void TutorialDragonScene::prompt(const char* key, int step, int pointAt) {
    GameManager* gm = GameManager::getInstance();
    guideLabel->initWithTTF(gm->getLanguageString(key), gm->getLanguageString3(), 26.f);
    guideLabel->setVisible(true);
    guideBubble->initWithFile("MainScene/alarmpopup3.png", engine::Rect(0.f, 0.f, 300.f, 55.f),
                              engine::Rect(6.f, 6.f, 294.f, 48.f));
    // The text must be set before this, since the bubble takes its width from the label plus 30,
    // cut to a whole number: 200.7 gives 230.
    guideBubble->setContentSize(
        engine::Size(static_cast<float>(static_cast<int>(guideLabel->getContentSize().width + 30.f)), 55.f));
    guideBubble->setVisible(true);
    savedata.settutorialdragoncnt(step);
    savedata.setstopcnt(1);
    guideCover->setVisible(true);
    guideHand->setVisible(true);
    guideRing->setVisible(true);
    // guideStep runs later in the same tick and reads this, so the hand never shows at the
    // previous button.
    handX = pointAt;
}

void TutorialDragonScene::scriptStep() {
    const int step = savedata.gettutorialdragoncnt();
    for (const Prompt& p : kPrompts) {
        // The clock stands while a prompt waits, so this tick number comes up again frame after
        // frame. The raised step is what keeps the prompt from being started anew each time.
        if (tick == p.tick && step == p.waitsAt) prompt(p.key, p.waitsAt + 1, p.handX);
        // The clock reaches the next tick only once the wait is over, which makes it the moment to
        // take the cover away.
        if (tick == p.tick + 1) guideCover->setVisible(false);
    }
    if (tick == kFadeTick) {
        savedata.settutorialdragoncnt(kFadeStep);
        // The cover was dimmed to 120 for the prompts. It now takes the fade's own value before it
        // is shown and moves in front of the buttons and the cast, so that the fade hides them
        // too.
        guideCover->setOpacity(static_cast<uint8_t>(fadeAlpha));
        guideCover->setVisible(true);
        guideCover->setLocalZOrder(90000000);
    }
}

// Runs on every tick, even while the guide is hidden. An even ringPhase grows the ring and an odd
// one shrinks it, between 0.8 and 1 at 0.007 a tick, so one way takes about 29 ticks. The hand
// drifts one unit a tick along a diagonal in the same rhythm.
void TutorialDragonScene::guideStep() {
    if (ringPhase % 2 == 0) {
        ringScale = static_cast<float>(static_cast<double>(ringScale) + 0.007);
        if (ringScale > 1.f) {
            ringScale = 1.f;
            ringPhase += 1;
        }
        handDx += 1;
        handDy -= 1;
    }
    // A second test rather than an else: in the tick that reaches full size the phase has just
    // become odd, so the ring shrinks to 0.993 at once and the hand's step is taken back.
    if (ringPhase % 2 != 0) {
        ringScale = static_cast<float>(static_cast<double>(ringScale) - 0.007);
        if (ringScale < 0.8f) {
            ringScale = 0.8f;
            ringPhase += 1;
        }
        handDx -= 1;
        handDy += 1;
    }
    guideRing->setScale(ringScale);
    // For the first prompt, with handX at 873, the ring stands at 939 and the hand swings around
    // 959.
    guideHand->setPosition(static_cast<float>(handX + handDx + 86), static_cast<float>(handDy + 51));
    guideRing->setPosition(static_cast<float>(handX + 66), 76.f);
}

void TutorialDragonScene::scheduleFunction(float) {
    dressHiddenBodies();
    // 1. The battle clock stands while a prompt waits and while a skill is cast.
    if (savedata.getstopcnt() == 0 && savedata.getskilluseonoff() == 0) tick += 1;

    // 2. While the fight runs between prompts the guide stays hidden.
    const int step = savedata.gettutorialdragoncnt();
    // Stands before scriptStep, so a prompt raised in this tick is not hidden again; from then on
    // the step is odd. Step 0 needs no entry because the guide nodes start hidden.
    if (step == 2 || step == 4 || step == 6 || step == 8 || step == 10) {
        guideHand->setVisible(false);
        guideRing->setVisible(false);
        guideBubble->setVisible(false);
        guideLabel->setVisible(false);
    }

    // 3. The script; 4. the closing fade.
    scriptStep();
    if (savedata.gettutorialdragoncnt() == kFadeStep) {
        const int before = fadeAlpha;
        fadeAlpha += 2;
        // Judged by the value before the increase, so the sum is capped at 255 before it reaches
        // the 8-bit opacity, where 256 would wrap to 0. If the story scene cannot be created, the
        // fade stays at 255 and the next tick tries again.
        if (before > 252) {
            fadeAlpha = 255;
            if (TutorialScene* story = TutorialScene::createScene()) {
                engine::Director::getInstance()->replaceScene(story);
            }
        }
        guideCover->setOpacity(static_cast<uint8_t>(fadeAlpha));
    }

    // 5. The pointing hand; 6. the trailing HP bars.
    guideStep();
    // Outside the pause test, so the white bars go on draining while a prompt waits.
    hpwhiteFunction();

    // 7. The fight; 8. a skill cast.
    if (savedata.getstopcnt() == 0 && savedata.getskilluseonoff() == 0) {
        motionFunction();
        effectFunction();
        buffdelayFunction();
        charbuffFunction();
        damageFunction();
        passivedamageFunction();
        activepassiveFunction();
        attackeffectFunction();
    }
    // Two separate tests, so if activeFunction moves the value on to 2, the effect part starts in
    // the same tick.
    if (savedata.getskilluseonoff() == 1) activeFunction();
    if (savedata.getskilluseonoff() == 2) activeeffectFuction();

    // 9. Pause and resume of the two figures.
    if (savedata.getstopcnt() == 1) {
        savedata.setstopcnt(2);
        fighter->pause();
        dragon->pause();
    }
    if (savedata.getstopcnt() == 3) {
        savedata.setstopcnt(0);
        fighter->resume();
        dragon->resume();
    }
}

void TutorialDragonScene::onTouchMoved(engine::Touch* touch, engine::Event*) { (void)touch->getLocation(); }

void TutorialDragonScene::onTouchEnded(engine::Touch*, engine::Event*) {
    // Writes only when there is something to clear, so ordinary touches leave the saved value
    // alone.
    if (savedata.getbufftouchcnt() != 0) savedata.setbufftouchcnt(0);
}
