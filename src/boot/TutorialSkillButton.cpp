/*
 * Builds the five buttons and drives the tutorial fight through values in SaveData. onTouchBegan
 * accepts a button when tutorialdragoncnt equals that button's step, moves the step on by one and
 * starts the cool-down. scheduleFunction reads the step each tick, holds or releases the fight
 * through skillmovestoponoff, and counts the cool-downs down. For each button, cooldown is -1 when
 * ready and above 0 while counting; the touch test, the sweep and the tick all rely on that.
 */
#include "boot/TutorialSkillButton.h"

#include <cstdio>

#include "boot/TutorialNodesAhead.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kButtonLeft = 273.f;
constexpr float kButtonStep = 150.f;
constexpr float kButtonBottom = 10.f;
constexpr float kButtonSize = 133.f;

// Per button: the prompt step it answers, and its cool-down in seconds.
constexpr int kWaitingSteps[5] = {3, 7, 9, 5, 1};
// Whole seconds, used twice: as the sweep's duration and as the number the label counts down from.
constexpr int kCooldowns[5] = {25, 25, 25, 30, 50};

std::string digits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// Gives the label its text and its look together, as each call initialises the label anew. The
// colour is left to scheduleFunction, which sets it every tick.
void styleCount(engine::Label* label, int value) {
    label->initWithTTF(digits(value), "fonts/nanum.otf", 40.f);
    label->enableOutline(engine::Color4B::BLACK, 2);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

// The same five steps as in kWaitingSteps. A step missing here would let the fight run on while a
// button is still being asked for.
bool promptWaiting(int step) { return step == 1 || step == 3 || step == 5 || step == 7 || step == 9; }

}  // namespace

TutorialSkillButton* TutorialSkillButton::create() { return engine::createNode<TutorialSkillButton>(); }

TutorialSkillButton::TutorialSkillButton() = default;

TutorialSkillButton::~TutorialSkillButton() = default;

int TutorialSkillButton::waitingStep(int button) { return button >= 0 && button < 5 ? kWaitingSteps[button] : -1; }

int TutorialSkillButton::cooldownOf(int button) { return button >= 0 && button < 5 ? kCooldowns[button] : 0; }

// The order of the arguments matters. With a = (0, 0, 10, 10) and b = (-5, -5, 20, 20) no corner
// of b lies in a, so the answer is false; swapped, it is true.
bool TutorialSkillButton::collision(const ScrollRect& a, const ScrollRect& b) {
    auto inside = [&a](int x, int y) { return x >= a.x && x <= a.x + a.width && y >= a.y && y <= a.y + a.height; };
    return inside(b.x, b.y) || inside(b.x + b.width, b.y) || inside(b.x, b.y + b.height) ||
           inside(b.x + b.width, b.y + b.height);
}

bool TutorialSkillButton::init() {
    if (!engine::Layer::init()) return false;
    // Puts the fight's stored values back to their start, so nothing left from an earlier fight
    // carries into this one.
    entryCoverOpacity = 255;
    savedata.setgameovercnt(0);
    savedata.setboxeatcnt(0);
    savedata.setrealtempvalue11(0);
    savedata.setboxvalue(0);
    savedata.setwhatfightcnt(0);
    savedata.setskillmovestoponoff(0);
    savedata.setactiveskillbuffonoff(0);
    savedata.settimemagicrealonoff(0);
    savedata.settimemagicrealonoff2(0);
    savedata.settimemagiconoff(0);
    savedata.settimemagiconoff2(0);
    savedata.settimeover(0);
    savedata.setactiveskillbuffonoff2(0);
    savedata.setstartmusiconoff(0);
    savedata.setdrahellnowvalue(0.0);
    // Must come before firstFunction, which puts the grade into the edge picture's file name: 6
    // gives skillEdge6.png.
    serverFunction();

    // Taps go on to the battle's own listener (its buff icons).
    LayerListeners::touches(this, false);

    entryCover = TutorialNodesAhead::sprite("Popup/popupblackcover.png");
    entryCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    entryCover->setPosition(-300.f, 0.f);
    entryCover->setScale(2.f);
    entryCover->setOpacity(static_cast<uint8_t>(entryCoverOpacity));
    addChild(entryCover, 99999);

    const std::string font = GameManager::getInstance()->getLanguageString3();
    // The layers of one button, from the bottom: icon 1, cover 2, sweep 3, second cover 4, number
    // 5. The sweep is made later by showCooldown and fits into the gap at 3.
    for (int k = 0; k < 5; ++k) {
        const float x = kButtonLeft + kButtonStep * static_cast<float>(k);
        cooldown[k] = -1;
        cooldownTick[k] = 0;
        buttonIcon[k] = TutorialNodesAhead::sprite();
        buttonIcon[k]->setPosition(x, kButtonBottom);
        addChild(buttonIcon[k], 1);
        cooldownCover[k] = TutorialNodesAhead::sprite("ButtonCover/skillbuttoncover.png");
        cooldownCover[k]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cooldownCover[k]->setPosition(x, kButtonBottom);
        cooldownCover[k]->setVisible(false);
        addChild(cooldownCover[k], 2);
        cooldownCoverTop[k] = TutorialNodesAhead::sprite("ButtonCover/skillbuttoncover2.png");
        cooldownCoverTop[k]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cooldownCoverTop[k]->setPosition(x, kButtonBottom);
        cooldownCoverTop[k]->setVisible(false);
        addChild(cooldownCoverTop[k], 4);
        cooldownLabel[k] = TutorialNodesAhead::blankText(font, 40.f);
        // Near the button's middle: the left edge 273 plus half of 133 is 339.5.
        cooldownLabel[k]->setPosition(339.f + kButtonStep * static_cast<float>(k), 74.f);
        cooldownLabel[k]->setOpacity(220);
        addChild(cooldownLabel[k], 5);
    }
    firstFunction();
    schedule(&TutorialSkillButton::scheduleFunction);
    return true;
}

// Needs the icons from init and the grades from serverFunction. The edge is a child of its icon,
// and the icon gets the lower left anchor the covers have, so that all of them line up at the same
// position.
void TutorialSkillButton::firstFunction() {
    for (int k = 0; k < 5; ++k) {
        buttonIcon[k]->initWithFile("Ingame/skillButton" + std::to_string(k + 1) + ".png");
        engine::Sprite* edge = TutorialNodesAhead::sprite("Ingame/skillEdge" + std::to_string(buttonGrade[k]) + ".png");
        edge->setAnchorPoint(engine::Vec2(0.f, 0.f));
        edge->setPosition(0.f, 0.f);
        buttonIcon[k]->addChild(edge, 15);
        buttonIcon[k]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
}

void TutorialSkillButton::serverFunction() {
    for (int& grade : buttonGrade) grade = 6;
}

void TutorialSkillButton::scheduleFunction(float) {
    if (entryCoverOpacity > 0) {
        // Goes straight to 0 from 19 or less, because a negative value would wrap in the uint8_t
        // cast. 255 falls to 15 in 12 ticks and reaches 0 on the 13th.
        entryCoverOpacity = entryCoverOpacity <= 19 ? 0 : entryCoverOpacity - 20;
        entryCover->setOpacity(static_cast<uint8_t>(entryCoverOpacity));
    }

    const bool waiting = promptWaiting(savedata.gettutorialdragoncnt());
    for (int k = 0; k < 5; ++k) {
        cooldownLabel[k]->setColor(waiting ? engine::Color3B(110, 110, 110) : engine::Color3B(255, 255, 255));
        // The sweep runs on the engine's action time, not on cooldownTick, so it has to be paused
        // separately when a prompt holds the count.
        if (cooldownSweep[k] && cooldown[k] > 0) {
            if (waiting) cooldownSweep[k]->pause();
            else cooldownSweep[k]->resume();
        }
    }
    // Written every tick, so a value set elsewhere lasts only until the next one. The test below
    // reads it back, which is how a waiting prompt stops the count.
    savedata.setskillmovestoponoff(waiting ? 2 : 0);

    if (savedata.getstopcnt() != 0 || savedata.getskillmovestoponoff() != 0) return;
    for (int k = 0; k < 5; ++k) {
        if (cooldown[k] <= 0) continue;
        const int before = cooldownTick[k];
        cooldownTick[k] += 1;
        // Sixty counted ticks make one second: a cool-down of 25 takes 1500 of them, not counting
        // the ticks held by a prompt or by stopcnt.
        if (before < 59) continue;
        cooldown[k] -= 1;
        cooldownTick[k] = 0;
        styleCount(cooldownLabel[k], cooldown[k]);
        if (cooldown[k] == 0) {
            // Finds the sweep by the tag showCooldown gave it. The pointers are cleared with it,
            // since the pause and resume above would otherwise reach a removed node. The -1 makes
            // the button ready again, and the label's 0 is hidden in the same call that writes it.
            removeChildByTag(k + 1);
            cooldownSweep[k] = nullptr;
            cooldownAction[k] = nullptr;
            cooldownTick[k] = 0;
            cooldown[k] = -1;
            cooldownCover[k]->setVisible(false);
            cooldownCoverTop[k]->setVisible(false);
            cooldownLabel[k]->setVisible(false);
        }
    }
}

void TutorialSkillButton::showCooldown(int k) {
    const float x = kButtonLeft + kButtonStep * static_cast<float>(k);
    cooldownLabel[k]->setVisible(true);
    cooldownCover[k]->setVisible(true);
    cooldownCoverTop[k]->setVisible(true);
    engine::Sprite* picture = engine::Sprite::create("Ingame/skillButton" + std::to_string(k + 1) + ".png");
    engine::ProgressTimer* sweep = engine::ProgressTimer::create(picture);
    sweep->setType(engine::ProgressTimer::Type::RADIAL);
    sweep->setMidpoint(engine::Vec2(0.5f, 0.5f));
    sweep->setBarChangeRate(engine::Vec2(0.f, 1.f));
    sweep->setPosition(x, kButtonBottom);
    sweep->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(sweep, 3);
    // One round lasts the whole cool-down. Repeating keeps the action alive if the tick count ends
    // later than the sweep; the count decides when the sweep goes.
    auto* action = engine::RepeatForever::create(
        engine::ProgressFromTo::create(static_cast<float>(kCooldowns[k]), 0.f, 100.f));
    sweep->runAction(action);
    sweep->setTag(k + 1);
    cooldownSweep[k] = sweep;
    cooldownAction[k] = action;
    cooldown[k] = kCooldowns[k];
    styleCount(cooldownLabel[k], cooldown[k]);
}

bool TutorialSkillButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A skill already in use blocks all five buttons. The touch is still claimed, as on every path
    // here.
    if (savedata.getskilluseonoff() != 0) return true;
    const engine::Vec2 at = touch->getLocation();
    // Button positions leave out the window's side offset, so it is taken off the touch first.
    // Button 1 then covers x 423 to 556, and the 17 up to the next button hit nothing.
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    for (int k = 0; k < 5; ++k) {
        const float left = kButtonLeft + kButtonStep * static_cast<float>(k);
        const bool hit = x >= left && x <= left + kButtonSize && at.y >= kButtonBottom &&
                         at.y <= kButtonBottom + kButtonSize && cooldown[k] == -1;
        if (!hit || savedata.gettutorialdragoncnt() != kWaitingSteps[k]) continue;
        savedata.setskilluseonoff(1);
        savedata.setskillusecnt(k + 1);
        savedata.setstopcnt(0);
        // The new step is even, so promptWaiting turns false and the next tick frees the fight and
        // the sweeps. The script asks for buttons 4, 0, 3, 1, 2 at steps 1, 3, 5, 7, 9.
        savedata.settutorialdragoncnt(kWaitingSteps[k] + 1);
        if (k == 4) savedata.setactiveskillbuffonoff(1);
        showCooldown(k);
        break;
    }
    return true;
}

void TutorialSkillButton::onTouchMoved(engine::Touch*, engine::Event*) {}

void TutorialSkillButton::onTouchEnded(engine::Touch*, engine::Event*) {}
