/*
 * Plays a fixed story by counting calls of one scheduled function; touches change nothing.
 * storyPhase goes 0, 1, 2: the black cover fades, eyeStepFunction works through the eye table,
 * then characterStep acts on storyTick until it stores the tutorial step and replaces the scene.
 * The background shake and the check on server requests follow the phase code in the same call.
 * All times are counts of calls, so the pace follows the frame rate.
 */
#include "boot/TutorialScene.h"

#include "boot/IntroScene.h"
#include "ui/ScreenRequests.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"

namespace {

// Equal to TutorialStep::kFirstDialogue, a step for which guideSpeaksAt answers true.
constexpr int kTutorialStoryDone = 1;

// The eyes: after eyeTick frames at one step the next picture shows.
struct EyeStep {
    int after;
    const char* picture;
    bool sound;
};

// eyeTick restarts at 0 for each step, so the six last 130 + 3 + 25 + 5 + 50 + 5 = 218 calls. The
// 5 and the 6 that eyeStep is compared with are this table's last index and its length, and must
// change with it.
constexpr EyeStep kEyeSteps[6] = {
    {130, "Tutorial/eye2.png", false}, {3, "Tutorial/eye3.png", false},  {25, "Tutorial/eye4.png", true},
    {5, "Tutorial/eye3.png", false},   {50, "Tutorial/eye4.png", true},  {5, "Tutorial/eye3.png", false},
};

}  // namespace

TutorialScene* TutorialScene::createScene() { return engine::createNode<TutorialScene>(); }

engine::Scene* TutorialScene::createTitleScene() { return IntroScene::createScene(); }

TutorialScene::TutorialScene() = default;

TutorialScene::~TutorialScene() = default;

bool TutorialScene::init() {
    if (!engine::Scene::init()) return false;
    GameManager* gm = GameManager::getInstance();
    sound.StopBackground();
    setPosition(static_cast<float>(gm->winWidthOffset), gm->getWindowCenterOffset().y - 360.f);
    gm->getWindowResolution();

    LayerListeners::touches(this, true);

    storyCover = engine::Sprite::create("Popup/popupblackcover.png");
    storyCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    storyCover->setPosition(-300.f, 0.f);
    storyCover->setScale(2.f);
    storyCover->setOpacity(static_cast<uint8_t>(coverAlpha));
    addChild(storyCover, 1000);
    eyeSprite = engine::Sprite::create("Tutorial/eye1.png");
    eyeSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Cancels the scene's own shift by winWidthOffset, which setPosition applied above.
    eyeSprite->setPosition(static_cast<float>(-gm->winWidthOffset), 0.f);
    if (gm->wideScreenFlag == 2 || gm->wideScreenFlag == 1) eyeSprite->setScaleX(1.22f);
    addChild(eyeSprite, 0);
    charSprite = engine::Sprite::create();
    charSprite->setPosition(640.f, 637.f);
    addChild(charSprite, 3);
    storyBackground = engine::Sprite::create("MainScene/storybackground1_1.png");
    storyBackground->setPosition(640.f, 360.f);
    addChild(storyBackground, -1);

    schedule(&TutorialScene::scheduleFunction);
    return true;
}

bool TutorialScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    (void)touch->getLocation();
    return true;
}

void TutorialScene::onTouchMoved(engine::Touch* touch, engine::Event*) { (void)touch->getLocation(); }

void TutorialScene::onTouchEnded(engine::Touch* touch, engine::Event*) { (void)touch->getLocation(); }

void TutorialScene::showEye(const char* file) {
    eyeSprite->initWithFile(file);
    // Set again after each load, so the eyes stay placed by their lower left corner whatever the
    // load does to the anchor.
    eyeSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

void TutorialScene::showCharacter(const std::string& file) {
    charSprite->initWithFile(file);
}

void TutorialScene::scheduleFunction(float) {
    if (storyPhase == 0) {
        const int before = storyTick;
        storyTick += 1;
        // The cover stays black for 29 calls and the 30th takes off the first 5. 255 needs 51 such
        // steps, so phase 1 begins in call 80, and the first eye tick is counted in that same
        // call.
        if (before >= 29) {
            coverAlpha -= 5;
            if (coverAlpha <= 0) {
                coverAlpha = 0;
                storyPhase = 1;
                storyTick = 0;
            }
        }
        storyCover->setOpacity(static_cast<uint8_t>(coverAlpha));
    }
    bool characterStepSkipped = false;
    if (storyPhase == 1 && eyeStep <= 5) {
        eyeStepFunction();
        // The call that ends the eyes does not also run characterStep. The next one raises
        // storyTick from 1 to 2, so tick 60 comes 59 calls after the last eye picture.
        characterStepSkipped = storyPhase == 2;
    }
    if (storyPhase == 2 && !characterStepSkipped) characterStep();

    // Both halves can run in one call, since the first may make shakePhase odd. From 640: up to
    // 660 and back to 640, then 620, then 640, and the three calls repeat. Ticks 190 to 229 give
    // 40 calls, which end on 640; another length may leave the background at 620.
    if (shakeOn == 1) {
        if (shakePhase % 2 == 0) {
            const int before = backgroundX;
            backgroundX += 20;
            if (before > 639) shakePhase += 1;
            storyBackground->setPositionX(static_cast<float>(backgroundX));
        }
        if (shakePhase % 2 != 0) {
            const int before = backgroundX;
            backgroundX -= 20;
            if (before < 641) shakePhase += 1;
            storyBackground->setPositionX(static_cast<float>(backgroundX));
        }
    }
    requestWaitStep();
}

void TutorialScene::eyeStepFunction() {
    eyeTick += 1;
    GameManager* gm = GameManager::getInstance();
    // Tick 30 also comes round in the 50-call step, but the sprite has been hidden since tick 120
    // of the first step.
    if (eyeTick == 30) showCharacter(gm->getLanguageString2("Tutorial", "char1.png"));
    if (eyeTick == 120) charSprite->setVisible(false);
    const EyeStep& step = kEyeSteps[eyeStep];
    if (eyeTick != step.after) return;
    if (step.sound) sound.tutorialeyesound();
    showEye(step.picture);
    eyeTick = 0;
    eyeStep += 1;
    if (eyeStep == 6) {
        storyPhase = 2;
        storyTick = 1;
    }
}

void TutorialScene::characterStep() {
    GameManager* gm = GameManager::getInstance();
    storyTick += 1;
    switch (storyTick) {
        case 60:
            showCharacter(gm->getLanguageString2("Tutorial", "char2.png"));
            charSprite->setVisible(true);
            break;
        case 140: charSprite->setVisible(false); break;
        case 190:
            sound.tutorialhitsound();
            showCharacter("Tutorial/char3.png");
            charSprite->setVisible(true);
            shakeOn = 1;
            break;
        case 230:
            shakeOn = 0;
            charSprite->setVisible(false);
            charSprite->setPosition(640.f, 637.f);
            break;
        case 240:
            showCharacter(gm->getLanguageString2("Tutorial", "char4.png"));
            charSprite->setVisible(true);
            break;
        case 300:
            // Stored before createTitleScene runs, so the next scene can already read the new step
            // while it is built.
            savedata.settutorialcnt(kTutorialStoryDone);
            engine::Director::getInstance()->replaceScene(createTitleScene());
            break;
        default: break;
    }
}

void TutorialScene::requestWaitStep() {
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (savedata.getnowloadingcnt() >= savedata.getfullloadingcnt() && savedata.getwhatserverloading() == 40) {
        ServerWait::clear();
    }
}
