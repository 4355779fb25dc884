// The gear detail popup's buttons, back key and frame tick: the equip request with its list
// refresh, and the popups and screens the other buttons open.
#include <string>

#include "core/GameManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "gear/EquipUpgradePopup.h"
#include "gear/GearInformationLinks.h"
#include "gear/GearInformationPopup.h"
#include "gear/GearPopupKit.h"
#include "lobby/SetPopup.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

constexpr const char* kCaller = "GearInformationPopup";
// The stage itself is still refused: enhance() shows message 108 at stage 21 and opens at 22.
constexpr int kEnhanceStage = 21;  // the +level opens above it
// Lowest +level that upgrade() accepts: +4 gets the banner, +5 goes on to the next check.
constexpr int kUpgradeLevel = 5;

// A button's touch rectangle relative to the reference point, edges included, and its press
// cover on the background (the cover's y is raised by layoutYOffset).
struct ButtonArea {
    int button;
    float x0, x1, y0, y1;
    const char* cover;
    float coverX, coverY;
};
constexpr const char* kGearCover = "ButtonCover/gearbuttoncover.png";
// Rows are found by their button id, so their order here is free. The rectangles meet only where
// CLOSE and PASSIVE share the edge y = 430 between x 490 and 590; there kPressOrder decides which
// one is pressed.
constexpr ButtonArea kAreas[] = {
    {GearInformationPopup::CLOSE, 490, 630, 430, 607, "ButtonCover/xcover.png", 541, 491},
    {GearInformationPopup::ENHANCE, 29, 194, -6, 103, kGearCover, 29, 31},
    {GearInformationPopup::COMPOSE, 212, 377, -6, 103, kGearCover, 212, 31},
    {GearInformationPopup::EQUIP, 395, 560, -6, 103, kGearCover, 395, 31},
    {GearInformationPopup::PASSIVE, 423, 590, 297, 430, "ButtonCover/passivebongincover.png", 469, 362},
    {GearInformationPopup::SET, -10, 130, 440, 587, "ButtonCover/setcover.png", 11, 487},
    {GearInformationPopup::DEENHANCE, 29, 194, -111, -2, kGearCover, 29, -44},
    {GearInformationPopup::UPGRADE, 212, 377, -111, -2, kGearCover, 212, -44},
};
// The order in which a touch start tests them: the last that holds the point wins.
constexpr int kPressOrder[] = {1, 2, 3, 7, 8, 4, 5, 6};

// Null for an id without a row, NONE included. buttonRect() and buttonLive() test for it;
// showCover() does not.
const ButtonArea* areaOf(int button) {
    for (const ButtonArea& area : kAreas) {
        if (area.button == button) return &area;
    }
    return nullptr;
}

}  // namespace

// The table's corners become an origin and a size: ENHANCE, 29 to 194 by -6 to 103, is 165 wide
// and 109 high. An id without a row gives an empty rectangle.
engine::Rect GearInformationPopup::buttonRect(int button) const {
    const ButtonArea* area = areaOf(button);
    if (!area) return {};
    return {static_cast<float>(originX) + area->x0, static_cast<float>(originY) + area->y0, area->x1 - area->x0,
            area->y1 - area->y0};
}

// The two lower buttons can be pressed only while their row is shown. Touch start, move and lift
// all ask through contains(), so a hidden row neither shows a cover nor acts.
bool GearInformationPopup::buttonLive(int button) const {
    if (button == DEENHANCE || button == UPGRADE) return gradeRowShown;
    return areaOf(button) != nullptr;
}

// Takes the window's side offset off x so that the point can be compared with the button
// rectangles; y needs no such shift.
engine::Vec2 GearInformationPopup::designPoint(engine::Touch* touch) const {
    const engine::Vec2 at = touch->getLocation();
    return {at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y};
}

bool GearInformationPopup::contains(int button, const engine::Vec2& point) const {
    return buttonLive(button) && buttonRect(button).containsPoint(point);
}

// The button must have a row in kAreas, which contains() has already proved for the caller. The
// cover is one shared sprite, so a later call replaces the picture, the place and pressedButton of
// an earlier one.
void GearInformationPopup::showCover(int button) {
    const ButtonArea* area = areaOf(button);
    pressCover->setVisible(true);
    pressCover->setPosition(engine::Vec2(area->coverX, area->coverY + static_cast<float>(layoutYOffset)));
    pressCover->setTexture(area->cover);
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressedButton = button;
}

// The loop runs on after a hit, which is what lets the last match win. The touch is claimed even
// when it hits no button, so the moves and the lift that follow still arrive here.
bool GearInformationPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = designPoint(touch);
    for (int button : kPressOrder) {
        if (contains(button, point)) showCover(button);
    }
    return true;
}

// Sliding off hides the cover but keeps pressedButton, so sliding back shows it again and the lift
// still counts.
void GearInformationPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    pressCover->setVisible(contains(pressedButton, designPoint(touch)));
}

// The press is copied and cleared before act(), because the action may take this popup off the
// screen. A lift outside the pressed button does nothing more.
void GearInformationPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const int pressed = pressedButton;
    pressedButton = NONE;
    if (pressed != NONE && contains(pressed, designPoint(touch))) act(pressed);
}

void GearInformationPopup::act(int button) {
    switch (button) {
        case CLOSE: return closePopup();
        case ENHANCE: return enhance();
        case COMPOSE: return compose();
        case EQUIP: return equip();
        case PASSIVE:
            sound.normalbuttonsound();
            return GearInformationLinks::openSpecialInformationPopup(this, kCaller);
        case SET: return openSet();
        case DEENHANCE: return deEnhanceRow();
        case UPGRADE: return upgrade();
        default: return;
    }
}

// While the tutorial runs the popup stays open and only answers with message 65.
void GearInformationPopup::closePopup() {
    if (Kit::tutorialRunning()) return Kit::message(this, 65);
    sound.normalbuttonsound();
    Kit::dismissMessages();
    Kit::leave(this);
}

// The stage is tested first, so message 108 also comes during an equip request. Once the stage is
// passed, a request under way makes the button silent, without sound or message.
void GearInformationPopup::enhance() {
    if (savedata.getnowstage() <= kEnhanceStage) return Kit::message(this, 108);
    if (GameManager::getInstance()->equipInProgress != 0) return;
    sound.normalbuttonsound();
    GearInformationLinks::pushGanghwaScene(kCaller);
}

// A worn or preset item is refused before its star and +level are looked at. Up to star 6 the
// compose screen opens, with the star handed over through savedata; above that the de-enhance
// popup opens. Both ways need +0, each with its own message.
void GearInformationPopup::compose() {
    if (Kit::tutorialRunning()) return Kit::message(this, 65);
    sound.normalbuttonsound();
    const bool held = isEquipped == 1 || inPreset;
    const int level = savedata.gettempganghwacnt();
    if (held) return Kit::banner(this, Kit::text("globalstr1695"));
    if (star <= 6) {
        if (level != 0) return Kit::message(this, 117);
        savedata.setenhancestartouchcnt(star);
        return GearInformationLinks::pushEnhanceScene(kCaller);
    }
    if (level != 0) return Kit::message(this, 116);
    GearInformationLinks::openDeEnhancePopup(this, kCaller);
}

// Starts a chain that the frame tick finishes: the equip request, then finishEquip(), then the
// list request and finishList(). Clearing equipArmed blocks a second request and also the back key
// until an answer arrives. Any nonzero isEquipped counts as worn here, while the other buttons
// test for 1.
void GearInformationPopup::equip() {
    if (isEquipped != 0) return Kit::message(this, 71, Kit::kRunnerZ);
    if (!equipArmed) return;
    GameManager::getInstance()->equipInProgress = 1;
    equipArmed = false;
    Kit::startRequest(this, kEquipCode);
}

void GearInformationPopup::openSet() {
    if (Kit::tutorialRunning()) return Kit::message(this, 65);
    sound.normalbuttonsound();
    SetPopup::handOffPlayersSet();
    GearInformationLinks::openSetPopup(this, kCaller);
}

// Takes the same checks as compose() for a high star, but without looking at the star.
void GearInformationPopup::deEnhanceRow() {
    if (Kit::tutorialRunning()) return Kit::message(this, 65);
    sound.normalbuttonsound();
    if (isEquipped == 1 || inPreset) return Kit::banner(this, Kit::text("globalstr1695"));
    if (savedata.gettempganghwacnt() != 0) return Kit::message(this, 116);
    GearInformationLinks::openDeEnhancePopup(this, kCaller);
}

// The +level is tested before the worn state, so a worn +3 item gets the +level banner, not the
// one about being worn. If the popup can't be created, nothing opens.
void GearInformationPopup::upgrade() {
    sound.normalbuttonsound();
    if (savedata.gettempganghwacnt() < kUpgradeLevel) return Kit::banner(this, Kit::text("globalstr1646"));
    if (isEquipped == 1 || inPreset) return Kit::banner(this, Kit::text("globalstr1695"));
    if (EquipUpgradePopup* popup = EquipUpgradePopup::create()) Kit::addAtOrigin(this, popup, Kit::kPopupZ);
}

// The tutorial test stands before the key test, so during the tutorial the release of any key
// shows message 65. A nonzero back counter makes the key do nothing, and so does a pending equip,
// through equipArmed. Clearing equipArmed here also keeps a second release from leaving twice.
void GearInformationPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (Kit::tutorialRunning()) return Kit::message(this, 65);
    if (savedata.getbackbuttoncnt() != 0) return;
    if (key != engine::KeyCode::KEY_BACK || !equipArmed) return;
    equipArmed = false;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    savedata.setbackbuttoncnt(3);
    Kit::leave(this);
}

// Answers are polled once a frame. The equip answer is looked at first because the list request is
// started only from finishEquip().
void GearInformationPopup::scheduleFunction(float) {
    if (Kit::tutorialRunning()) pulseTutorial();
    BackKeyGuard::countDown();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kEquipCode)) finishEquip();
    if (ScreenRequests::isDone(kListCode)) finishList();
}

// An even phase grows the text and moves the hand right and down, an odd phase reverses both. From
// 0.8 the text passes 1 on the 29th step and is held at 1; shrinking also takes 29 steps, so the
// hand ends each cycle where it began.
void GearInformationPopup::pulseTutorial() {
    if (!tutorialHand || !tutorialText) return;
    // The scale steps are worked in double precision and kept as float.
    if (tutorialPulsePhase % 2 == 0) {
        tutorialTextScale = static_cast<float>(static_cast<double>(tutorialTextScale) + 0.007);
        if (tutorialTextScale > 1.f) {
            tutorialTextScale = 1.f;
            ++tutorialPulsePhase;
        }
        ++tutorialHandDx;
        --tutorialHandDy;
    }
    // Not an else: the tick that reaches 1 also takes the first shrinking step, so it ends at
    // 0.993 with the hand where it stood before that tick.
    if (tutorialPulsePhase % 2 == 1) {
        tutorialTextScale = static_cast<float>(static_cast<double>(tutorialTextScale) - 0.007);
        if (tutorialTextScale < 0.8f) {
            tutorialTextScale = 0.8f;
            ++tutorialPulsePhase;
        }
        --tutorialHandDx;
        ++tutorialHandDy;
    }
    tutorialText->setScale(tutorialTextScale);
    tutorialText->setPosition(engine::Vec2(static_cast<float>(originX + 477), static_cast<float>(originY + 30)));
    tutorialHand->setPosition(engine::Vec2(static_cast<float>(originX + tutorialHandDx + 497),
                                           static_cast<float>(originY + tutorialHandDy + 5)));
}

// A return value of 1 means the equip was accepted. The popup then stays disarmed while the list
// is fetched, and finishList() arms it again.
void GearInformationPopup::finishEquip() {
    ServerWait::clear();
    if (savedata.getserverreturnvalue() == 1) return Kit::startRequest(this, kListCode);
    // A refused equip frees the +level buttons and arms the equip button and the back key again.
    GameManager::getInstance()->equipInProgress = 0;
    equipArmed = true;
    Kit::message(this, 70);
}

void GearInformationPopup::finishList() {
    ServerWait::clear();
    savedata.setregearjung(1);
    if (Kit::tutorialRunning()) savedata.settutorialcnt(savedata.gettutorialcnt() + 1);
    sound.gearwearsound();
    savedata.setrealtempvalue(1);
    const int category = savedata.getgardeptouchcnt();
    // Categories 1 to 3 are their own slot and category 5 is slot 6. Every other category gives 0,
    // for which wear() writes neither a code nor a +level.
    const int slot = category >= 1 && category <= 3 ? category : category == 5 ? 6 : 0;
    Kit::wear(slot, savedata.getgeartouchcnt(), savedata.gettempganghwacnt());
    equipArmed = true;
    Kit::leave(this);
}
