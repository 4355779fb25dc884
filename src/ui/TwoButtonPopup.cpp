/*
 * Builds the dialog's children in init, then runs it from touches, the back key and a tick every
 * frame. Positions start from panelx and panely, so init sets those before it makes anything. A
 * press stores its side in pressstate, moves only show or hide the press cover, and the release
 * compares the stored side with the rectangle under the finger before it calls confirmAction or
 * declineAction. The build hooks that subclasses may replace run inside init, before the listeners
 * are registered.
 */
#include "ui/TwoButtonPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"

using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kPanelPicture = "Popup/okpopup.png";
constexpr const char* kCoverPicture = "ButtonCover/buttoncover1.png";
// Press covers, relative to the panel's origin.
const Vec2 kLeftCover(97.f, 28.f);
const Vec2 kRightCover(337.f, 28.f);
constexpr int kBackKeyBlockFrames = 3;
const engine::Color4B kBlack(0, 0, 0, 255);
}  // namespace

const Rect TwoButtonPopup::kLeftButton(400.f, 120.f, 220.f, 113.f);
const Rect TwoButtonPopup::kRightButton(660.f, 120.f, 220.f, 113.f);

TwoButtonPopup::~TwoButtonPopup() = default;

bool TwoButtonPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    // panelShift is virtual, which works here because init runs on the finished object; called
    // from the constructor it would reach only this class's version.
    panelx = kPanelX + panelShift();
    panely = kPanelY;
    const Vec2 origin = getPanelOrigin();

    buildCover();

    panel = engine::Sprite::create(kPanelPicture);
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(origin);
    addChild(panel, 1);

    engine::Label* leftText = makeLabel(manager->getLanguageString("globalstr463"), 27.f);
    leftText->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    leftText->setPosition(Vec2(198.f, 64.f));
    panel->addChild(leftText, 3);
    engine::Label* rightText = makeLabel(manager->getLanguageString("globalstr464"), 27.f);
    rightText->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    rightText->setPosition(Vec2(438.f, 64.f));
    panel->addChild(rightText, 3);

    // Has no picture until showCover sets one. At z 100 it lies over the panel (1) and the title
    // and body (3).
    presscover = engine::Sprite::create();
    presscover->setAnchorPoint(Vec2(0.f, 0.f));
    presscover->setVisible(false);
    addChild(presscover, 100);

    buildTitle();
    buildBody();

    // The touch handlers use presscover without a null check, so the listeners come after it is
    // made.
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    pressstate = 0;
    schedule(&TwoButtonPopup::scheduleFunction);
    return true;
}

void TwoButtonPopup::buildCover() { GameManager::getInstance()->blackSpriteCreate(this, 150); }

void TwoButtonPopup::buildTitle() {
    titlelabel = makeLabel(GameManager::getInstance()->getLanguageString(titleKey()), 28.f);
    titlelabel->enableOutline(kBlack, 1);
    titlelabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    titlelabel->setPosition(getPanelOrigin() + Vec2(318.f, 452.f));
    addChild(titlelabel, 3);
}

void TwoButtonPopup::buildBody() {
    bodylabel = makeLabel(GameManager::getInstance()->getLanguageString("globalstr697"), 24.f);
    bodylabel->setLineHeight(35.f);
    bodylabel->enableOutline(kBlack, 1);
    bodylabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    bodylabel->setPosition(getPanelOrigin() + Vec2(318.f, 267.f));
    addChild(bodylabel, 3);
}

Vec2 TwoButtonPopup::getPanelOrigin() const { return Vec2(static_cast<float>(panelx), static_cast<float>(panely)); }

engine::Label* TwoButtonPopup::makeLabel(const std::string& text, float fontSize) const {
    engine::Label* label = engine::Label::createWithTTF(text, GameManager::getInstance()->getLanguageString3(), fontSize);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

// The button rectangles do not follow panelx, so the touch is moved instead: with an offset of
// 120, a touch at x 600 tests as 480, inside the left button's 400 to 620.
Vec2 TwoButtonPopup::designPoint(const engine::Touch* touch) {
    Vec2 at = touch->getLocation();
    at.x -= static_cast<float>(GameManager::getInstance()->winWidthOffset);
    return at;
}

void TwoButtonPopup::showCover(int state) {
    presscover->setTexture(kCoverPicture);
    presscover->setAnchorPoint(Vec2(0.f, 0.f));
    presscover->setPosition(getPanelOrigin() + (state == 2 ? kRightCover : kLeftCover));
    presscover->setVisible(true);
    pressstate = state;
}

bool TwoButtonPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchStarted();
    const Vec2 at = designPoint(touch);
    // The rectangles lie 40 points apart (620 to 660), so at most one of these two tests passes.
    if (kRightButton.containsPoint(at)) showCover(2);
    if (kLeftButton.containsPoint(at)) showCover(1);
    return true;
}

void TwoButtonPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = designPoint(touch);
    // pressstate stays set while the finger is outside, so sliding back shows the cover again and
    // the release still counts.
    if (pressstate == 2) presscover->setVisible(kRightButton.containsPoint(at));
    if (pressstate == 1) presscover->setVisible(kLeftButton.containsPoint(at));
}

void TwoButtonPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = designPoint(touch);
    presscover->setVisible(false);
    // Copied and cleared before the action, because closeWithSound takes the dialog off its parent
    // and may free it; no member may be touched after the action.
    const int state = pressstate;
    pressstate = 0;
    if (kRightButton.containsPoint(at) && state == 2) {
        confirmAction();
    } else if (kLeftButton.containsPoint(at) && state == 1) {
        declineAction();
    }
}

void TwoButtonPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    closeWithSound();
}

void TwoButtonPopup::closeWithSound() {
    // The sound is a member, so it plays before removeFromParent, which can destroy the dialog if
    // the parent held the last reference.
    sound.normalbuttonsound();
    removeFromParent();
}

void TwoButtonPopup::scheduleFunction(float) { frameStep(); }

void TwoButtonPopup::frameStep() {
    countDownBackKey();
    serverWaitStep();
}

void TwoButtonPopup::countDownBackKey() {
    BackKeyGuard::countDown();
}
