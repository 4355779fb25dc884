/*
 * Turns touches, the back key and the setting button of the +level screen into popups, banners or
 * leaving the scene. A press is kept in buttontouchcnt when the finger lands, followed while it
 * moves, and on release becomes one element number that act carries out. Popups take their input
 * from savedata, so a branch writes its values there before it opens one. Refusals go through
 * showMessage or a banner built by hand; those tagged kMessageTag are removed by clearBanner on a
 * later action.
 */
#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GanghwaLockList.h"
#include "gear/GanghwaLockPopup.h"
#include "gear/GanghwaMinusPopup.h"
#include "gear/GanghwaPopup.h"
#include "gear/GanghwaScene.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "lobby/InformationPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/ConformPopup.h"
#include "ui/PopupPlacement.h"
#include "ui/PressCover.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color3B kPressTint(130, 130, 130);
constexpr int kTutorialDone = 999;
// The one unfinished tutorial step at which the on-screen back button works.
constexpr int kTutorialBackStep = 12;
// From this +level up, touching the material slot gives message 107 instead of the choice of a
// spare copy.
constexpr int kTopLevel = 9;

}  // namespace

// Each rectangle is left, right, bottom, top in design points, followed by the cover picture and
// its place. The lower group moves with basex: at 345, LOWER spans x 375 to 575 and ENHANCE 595 to
// 903. HELP is absent because its place depends on the title's width, and the stone slots are not
// added here either.
void GanghwaScene::buildButtons() {
    const float x = static_cast<float>(basex);
    buttons.add({BACK, 0.f, 160.f, 620.f, 720.f, "ButtonCover/backbuttoncover.png", Vec2(10.f, 716.f)}, Vec2(0.f, 1.f), 0.f);
    buttons.add({GOLD, 777.f, 1045.f, 660.f, 720.f, "ButtonCover/valueframecover3.png", Vec2(161.f, 607.f)});
    buttons.add({DIAMOND, 1069.f, 1270.f, 660.f, 720.f, "ButtonCover/valueframecover4.png", Vec2(161.f, 607.f)});
    buttons.add({LOWER, x + 30.f, x + 230.f, 25.f, 125.f, "ButtonCover/okcover2.png", Vec2(x + 29.f, 37.f)});
    buttons.add({ENHANCE, x + 250.f, x + 558.f, 25.f, 125.f, "ButtonCover/enhancecover.png", Vec2(x + 249.f, 37.f)});
    buttons.add({MATERIAL, x + 383.f, x + 539.f, 436.f, 610.f, "ButtonCover/gearframecover.png", Vec2(x + 383.f, 436.f)});
}

engine::Vec2 GanghwaScene::designPoint(const engine::Touch* touch) const { return PressCover::designPoint(touch); }

// The help area follows the end of the title, so it is worked out anew at each test: a title 200
// wide puts it at x 333 to 453. The edges count as inside.
bool GanghwaScene::helpHolds(const engine::Vec2& point) const {
    const float width = titlelabel->getContentSize().width;
    return point.x >= width + 133.f && point.x <= width + 253.f && point.y >= 630.f && point.y <= 720.f;
}

bool GanghwaScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = designPoint(touch);
    buttons.began(point);
    buttontouchcnt = buttons.pressed();
    // The registered buttons have precedence; HELP is tried only when none of them took the point.
    if (buttontouchcnt == NONE && helpHolds(point)) {
        buttontouchcnt = HELP;
        infobutton->setColor(kPressTint);
    }
    return true;
}

void GanghwaScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 point = designPoint(touch);
    if (buttontouchcnt == HELP) {
        infobutton->setColor(helpHolds(point) ? kPressTint : engine::Color3B::WHITE);
        return;
    }
    buttons.moved(point);
}

void GanghwaScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 point = designPoint(touch);
    const int pressed = buttontouchcnt;
    // ended is called for a HELP press too; its result is replaced by HELP only if the finger is
    // still over the help area, so sliding off cancels.
    int acting = buttons.ended(point);
    if (pressed == HELP) {
        infobutton->setColor(engine::Color3B::WHITE);
        if (helpHolds(point)) acting = HELP;
    }
    act(acting);
    buttontouchcnt = NONE;
}

void GanghwaScene::clearBanner() {
    // alarmnew is reset only when a tagged child is really there; otherwise nothing is written.
    if (engine::Node* banner = getChildByTag(kMessageTag)) {
        savedata.setalarmnew(0);
        removeChild(banner, true);
    }
}

void GanghwaScene::showMessage(int kind, bool tagged) {
    // The kind must be stored before the popup is made, since addTo is given no message number. An
    // untagged message gets tag -1, which puts it out of clearBanner's reach.
    savedata.setalarmcnt(kind);
    PopupPlacement::addTo<AlarmPopup>(this, Vec2(0.f, 0.f), PopupPlacement::kPopupZ, tagged ? kMessageTag : -1);
}

void GanghwaScene::leave() {
    // onKeyReleased ignores the back key while this counter is not 0, so one press cannot be
    // followed at once by another.
    savedata.setbackbuttoncnt(3);
    engine::Director::getInstance()->popScene();
}

void GanghwaScene::act(int element) {
    const bool tutorialDone = savedata.gettutorialcnt() == kTutorialDone;
    switch (element) {
        case MATERIAL:
            clearBanner();
            if (savedata.gettempganghwacnt() >= kTopLevel) return showMessage(107, false);
            savedata.setrealtempvalue20(0);
            sound.normalbuttonsound();
            PopupPlacement::addTo<GanghwaPopup>(this, Vec2(0.f, 0.f));
            return;
        case LOWER: return lower();
        // The banner is cleared here because enhance does not do it; lower clears it itself.
        case ENHANCE:
            clearBanner();
            return enhance();
        case STONE0:
        case STONE1:
        // Elements 3, 4 and 5 become slots 0, 1 and 2.
        case STONE2: return stagecallFunction(element - STONE0);
        case GOLD:
            if (!tutorialDone) return showMessage(65, false);
            sound.normalbuttonsound();
            GoldBuyPopup::openOn(this);
            return;
        case DIAMOND:
            clearBanner();
            if (!tutorialDone) return showMessage(65);
            sound.normalbuttonsound();
            savedata.setpopuptouchcnt(0);
            DiaPopup::openOn(this);
            return;
        case HELP:
            sound.normalbuttonsound();
            InformationPopup::openOn(this, isCristal() ? 27 : 14, true);
            return;
        case BACK: {
            clearBanner();
            const int step = savedata.gettutorialcnt();
            // The on-screen button leaves at step 12 as well as after the tutorial, whereas the
            // back key leaves only at kTutorialDone.
            if (step != kTutorialBackStep && step != kTutorialDone) return showMessage(65);
            sound.normalbuttonsound();
            Kit::dismissMessages();
            engine::Director::getInstance()->popScene();
            return;
        }
        default: return;
    }
}

void GanghwaScene::lower() {
    clearBanner();
    // In the crystal view this button is the close button, so nothing below applies to a crystal.
    if (isCristal()) {
        sound.normalbuttonsound();
        Kit::dismissMessages();
        return leave();
    }
    // A gear at +0 has no level to give back.
    if (savedata.gettempganghwacnt() == 0) return showMessage(111);
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    if (GanghwaLockList::locked(category, code)) {
        if (AlarmPopup* banner = AlarmPopup::create()) {
            // This banner gets its text directly instead of through alarmcnt, but carries the same
            // tag so that clearBanner finds it.
            banner->setNameLabel(Kit::text("globalstr1701"), engine::Color3B::WHITE, 100);
            Kit::addAtOrigin(this, banner, PopupPlacement::kPopupZ, kMessageTag);
        }
        return;
    }
    sound.normalbuttonsound();
    PopupPlacement::addTo<GanghwaMinusPopup>(this, Vec2(0.f, 0.f));
}

// The checks run in the order stones, spare copy, gold, and the first that fails picks the
// message. Gold equal to the price is enough. Only a crystal writes its kind here; for a gear
// conformcnt must already hold the right one.
void GanghwaScene::enhance() {
    if (!isCristal() && stoneonoff == 0) return showMessage(109);
    if (jeryuonoff == 0) return showMessage(110);
    if (savedata.getmygoldvalue() < static_cast<double>(ganghwaprice)) return showMessage(4);
    if (isCristal()) savedata.setconformcnt(4);
    sound.normalbuttonsound();
    ConformPopup::open(this, savedata.getconformcnt(), ConformPopup::kGanghwaTag);
}

// Stone s drops in chapter (s - 1) / 5 + 1 at stage 1, 3, 5, 7 or 10 of the second difficulty.
void GanghwaScene::stagecallFunction(int slot) {
    if (slot < 0 || slot >= stonekindcnt) return;
    static constexpr int kStages[5] = {1, 3, 5, 7, 10};
    const int stone = stonecode[slot];
    // Stone 7 gives chapter 6 / 5 + 1 = 2 and index 6 % 5 = 1, hence stage 3; stone 10 gives
    // chapter 2, stage 10.
    const int chapter = (stone - 1) / 5 + 1;
    const int stage = kStages[(stone - 1) % 5];
    // A stone above beststone is not reachable yet, and the message names the stage to clear
    // first: stone 6 (chapter 2, stage 1) gives chapter 1, stage 10, and stone 7 gives chapter 2,
    // stage 2.
    if (stone > beststone) {
        // The stage just before the stone's: stage 1 follows stage 10 of the chapter before.
        savedata.setrealtempvalue8(stage == 1 ? chapter - 1 : chapter);
        savedata.setrealtempvalue9(stage == 1 ? 10 : stage - 1);
        return showMessage(17);
    }
    sound.normalbuttonsound();
    // 1 marks a stone below the best one reached, 0 the best one itself.
    savedata.setrealtempvalue10(stone < beststone ? 1 : 0);
    savedata.setrealtempvalue8(chapter);
    savedata.setrealtempvalue9(stage);
    if (stone == beststone) Kit::dismissMessages();
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    PopupPlacement::addTo<StageTouchPopup>(this, Vec2(-offset, 0.f));
}

void GanghwaScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    if (savedata.gettutorialcnt() != kTutorialDone) {
        // Starting the counter before the message keeps a repeated back key from stacking further
        // banners while it is above 0.
        savedata.setbackbuttoncnt(3);
        return showMessage(65, false);
    }
    sound.normalbuttonsound();
    Kit::dismissMessages();
    leave();
}

void GanghwaScene::onClickSetting(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!Kit::followTint(sender, event)) return;
    sound.normalbuttonsound();
    if (GanghwaLockPopup* popup = GanghwaLockPopup::create()) addChild(popup, kLockPopupZ);
}
