/*
 * Runs the common part of a draw-result scene: stage, bottom buttons, tutorial hint and VIP
 * points. A derived scene calls buildStage and then addButton; pictures are made at once or queued
 * in afterEntry, and buildNextStep works off the queue and then makes one caption a frame. A
 * touch, a key or showButton makes the parts it needs without waiting for that step. Touches go to
 * the cards first and then to the buttons, and pressed carries the chosen button from press to
 * release, where act receives it.
 */
#include "shop/GachaRevealScene.h"

#include <functional>

#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaPopup.h"
#include "shop/GachaCover.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"

namespace {

const engine::Color3B kHeld(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);
constexpr float kButtonTop = 100.f;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// Brings a window touch into the space of the button zones: with an offset of 100, x 500 is tested
// as 400.
engine::Vec2 designPoint(const engine::Touch* touch) {
    return touch->getLocation() - at(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
}

}  // namespace

GachaRevealScene::~GachaRevealScene() = default;

void GachaRevealScene::buildStage(bool darkButtonCover, const std::string& title, float titleFitWidth) {
    GameManager* manager = GameManager::getInstance();
    // A centre offset of 360 puts the scene at y 0, and one of 400 lifts it by 40.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    if (!stageAfterEntry) {
        makeStage(darkButtonCover, title, titleFitWidth);
        return;
    }
    startBuildSteps();
    // The title is captured by value, because the caller's string may be gone when the step runs.
    afterEntry.emplace_back([this, darkButtonCover, title, titleFitWidth] { makeStage(darkButtonCover, title, titleFitWidth); });
}

void GachaRevealScene::makeStage(bool darkButtonCover, const std::string& title, float titleFitWidth) {
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    if (darkButtonCover) {
        GachaCover::add(this, 180);
    } else {
        manager->blackSpriteCreate(this, 150);
    }
    engine::Sprite* background = engine::Sprite::create("MainScene/tempbackground.png");
    // Takes back the scene's own x-offset, so the picture starts at the window's left edge: in a
    // scene at x 100 it stands at -100.
    ShopLabel::place(this, background, -offset, 0.f, -1, 0.f, 0.f);
    engine::Sprite* plate = engine::Sprite::create("Popup/gachaname.png");
    ShopLabel::place(this, plate, 630.f, 635.f, 1);
    engine::Label* label = ShopLabel::make("", 37.f);
    label->setName("revealTitle");
    ShopLabel::fit(label, title, 37.f, titleFitWidth);
    label->setTextColor(engine::Color4B(240, 253, 255, 255));
    label->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
    ShopLabel::place(plate, label, 470.f, 42.f, 3);
    ShopLabel::place(this, engine::Sprite::create("Popup/gachasun.png"), 640.f, 114.f, 1);
}

// The returned reference holds only until the next addButton, since push_back may move the
// elements. For the same reason the queued step keeps the id and looks the button up when it runs.
GachaRevealScene::Button& GachaRevealScene::addButton(int id, const std::string& picture, float x,
                                                      const std::string& captionKey, float labelX, float left,
                                                      float right) {
    Button button;
    button.id = id;
    button.left = left;
    button.right = right;
    button.captionKey = captionKey;
    button.labelX = labelX;
    startBuildSteps();
    buttons.push_back(button);
    if (stageAfterEntry) {
        afterEntry.emplace_back([this, id, picture, x] { makeButtonPicture(*find(id), picture, x); });
    } else {
        makeButtonPicture(buttons.back(), picture, x);
    }
    return buttons.back();
}

void GachaRevealScene::makeButtonPicture(Button& button, const std::string& picture, float x) {
    button.sprite = engine::Sprite::create(picture);
    button.sprite->setVisible(false);
    ShopLabel::place(this, button.sprite, x, 18.f, 1, 0.f, 0.f);
}

// Scheduled before the reveal's own tick, so that what waits for the first frame after the entry
// stands before the cards that frame makes.
void GachaRevealScene::startBuildSteps() {
    // The flag stays set after buildNextStep has unscheduled itself, so a button added later gets
    // its caption from showButton, a touch or a key.
    if (buildStepsStarted) return;
    buildStepsStarted = true;
    schedule(&GachaRevealScene::buildNextStep);
}

void GachaRevealScene::makeWaitingParts() {
    std::vector<std::function<void()>> parts;
    // The queue is emptied before its parts run, so each runs once, and a part that queues more
    // work does not disturb the loop.
    parts.swap(afterEntry);
    for (const auto& part : parts) part();
}

// The caption is the button's only child, so the frame it is made on changes no drawing order.
void GachaRevealScene::makeCaption(Button& button) {
    // The frame step, showButton and the input handlers can each ask for the same caption; only
    // the first request makes it.
    if (button.label) return;
    button.label = ShopLabel::make("", 26.f);
    ShopLabel::fit(button.label, ShopLabel::text(button.captionKey), 26.f, button.id == REBUY ? 100.f : 100000.f);
    button.label->setColor(kCaption);
    ShopLabel::shadow(button.label);
    ShopLabel::place(button.sprite, button.label, button.labelX, 37.f, 3);
}

void GachaRevealScene::makeCaptions() {
    makeWaitingParts();
    for (Button& button : buttons) makeCaption(button);
}

// With three captions waiting, three frames make one each and the fourth finds none and ends the
// step. The queued pictures come first because a caption is placed on its button's sprite.
void GachaRevealScene::buildNextStep(float) {
    if (!afterEntry.empty()) makeWaitingParts();
    for (Button& button : buttons) {
        if (!button.label) {
            makeCaption(button);
            return;
        }
    }
    unschedule(&GachaRevealScene::buildNextStep);
}

GachaRevealScene::Button* GachaRevealScene::find(int id) {
    for (Button& button : buttons) {
        if (button.id == id) return &button;
    }
    return nullptr;
}

const GachaRevealScene::Button* GachaRevealScene::find(int id) const {
    for (const Button& button : buttons) {
        if (button.id == id) return &button;
    }
    return nullptr;
}

engine::Sprite* GachaRevealScene::buttonSprite(int id) const {
    const Button* button = find(id);
    return button ? button->sprite : nullptr;
}

engine::Label* GachaRevealScene::buttonLabel(int id) const {
    const Button* button = find(id);
    return button ? button->label : nullptr;
}

void GachaRevealScene::showButton(int id, bool shown) {
    // A button may be shown before the first frame step, so the queue is run here. Hiding leaves
    // the queue alone: a picture not yet made starts out invisible anyway.
    if (shown) makeWaitingParts();
    Button* button = find(id);
    if (!button || !button->sprite) return;
    if (shown) makeCaption(*button);
    button->sprite->setVisible(shown);
}

bool GachaRevealScene::inside(const Button& button, const engine::Vec2& point) {
    return point.x >= button.left && point.x <= button.right && point.y <= kButtonTop;
}

// Needs both sprite and label, which is why onTouchBegan calls makeCaptions first. Letting go
// returns the text to kCaption, the colour makeCaption gave it, and not to white.
void GachaRevealScene::tint(Button& button, bool held) {
    button.sprite->setColor(held ? kHeld : kWhite);
    button.label->setColor(held ? kHeld : kCaption);
}

bool GachaRevealScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    makeCaptions();
    const engine::Vec2 point = designPoint(touch);
    // The cards come first, so buttonLive judges the state they leave: the touch that turns the
    // last card can already find the close button live.
    touchCards(point);
    for (Button& button : buttons) {
        if (!buttonLive(button.id) || !inside(button, point)) continue;
        tint(button, true);
        // With two live zones under one point the later button would win. In GachaScene the reveal
        // zone (519 to 761) overlaps the close zone (374 to 639), but its buttonLive ties them to
        // different phases.
        pressed = button.id;
    }
    return true;
}

void GachaRevealScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // NONE matches no button, so a touch that began elsewhere tints nothing.
    Button* button = find(pressed);
    if (button) tint(*button, inside(*button, designPoint(touch)));
}

void GachaRevealScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    for (Button& button : buttons) tint(button, false);
    const Button* button = find(pressed);
    const int id = button && inside(*button, designPoint(touch)) ? pressed : NONE;
    // Cleared before act, which may replace the scene or open a popup, so no press is left over
    // for the next touch.
    pressed = NONE;
    if (id != NONE) act(id);
}

void GachaRevealScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    makeCaptions();
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    backKey();
}

void GachaRevealScene::countDownBackKey() {
    BackKeyGuard::countDown();
}

void GachaRevealScene::buildTutorialHint() {
    hand = engine::Sprite::create("Tutorial/tutorialhand.png");
    hand->setName("tutorialHand");
    hand->setVisible(false);
    ShopLabel::place(this, hand, 535.f, 30.f, 102);
    ring = engine::Sprite::create("Tutorial/tutorialone1.png");
    ring->setName("tutorialRing");
    ring->setVisible(false);
    ring->setScale(ringScale);
    ShopLabel::place(this, ring, 515.f, 55.f, 101);
}

void GachaRevealScene::stepTutorialHint() {
    // A reveal that never built the hint has no hand and skips this. Hand and ring are made
    // together, so one test covers both.
    if (!hand) return;
    TutorialRingPulse::step(ringScale, ringPhase, handDx, handDy);
    ring->setScale(ringScale);
    // Counted from the resting point and not from the last position, so the motion cannot drift: a
    // handDx of 5 gives x 540.
    hand->setPosition(at(535.f + static_cast<float>(handDx), 30.f + static_cast<float>(handDy)));
}

void GachaRevealScene::showTutorialHint() {
    if (!hand) return;
    hand->setVisible(true);
    ring->setVisible(true);
}

void GachaRevealScene::addVipPoints(int points) {
    // The level is taken before the total changes, to be compared with the level after it; points
    // that stay within a level only change the saved total.
    const int before = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    // Server-trusted: the draw's reply carries no VIP points, the server adds the same.
    savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), points));
    if (valuedata.vipcntFunction(savedata.getmyvippoint(), 1) == before) return;
    savedata.setrealtempvalue5(1);
    DiaPopup::openOn(this);
}
