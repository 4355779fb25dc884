// The settings popup's buttons: touches, the sound switches, the attendance, the account link,
// the terms page and the back key.
#include <string>

#include "boot/IdChangePopup.h"
#include "boot/LoginPopup.h"
#include "boot/OutsidePages.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "lobby/SettingPopup.h"
#include "shop/ChulsucPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

constexpr int kAlreadyTaken = 59;

// White is the neutral tint: it gives the dot its own colours back after a press.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPressed(130, 130, 130);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

// One row ties a button to its touch rectangle (x and y are the lower left corner) and to the
// picture shown while it is pressed. The cover has a position of its own, also above the panel's
// lower edge, so baseY is added to both y values on use.
struct ButtonPlace {
    int button;
    float x, y, width, height;  // y above the panel's lower edge
    const char* cover;
    float coverX, coverY;
};

constexpr const char* kButtonCover = "ButtonCover/settingbuttoncover.png";

// The rectangles do not overlap: the left column spans x 426 to 636, the right one starts at 644,
// and the close button begins at y 478, far above the top row's end at 333. The order of the rows
// therefore does not decide a touch. A new button needs a row here and a case in act.
constexpr ButtonPlace kButtons[] = {
    {SettingPopup::CLOSE, 775.f, 478.f, 140.f, 140.f, "ButtonCover/xcover.png", 825.f, 489.f},
    {SettingPopup::NICKNAME, 426.f, 261.f, 210.f, 72.f, kButtonCover, 426.f, 261.f},
    {SettingPopup::ACCOUNT_LINK, 644.f, 261.f, 210.f, 72.f, kButtonCover, 644.f, 261.f},
    {SettingPopup::MUSIC, 426.f, 181.f, 210.f, 72.f, kButtonCover, 426.f, 181.f},
    {SettingPopup::EFFECTS, 644.f, 181.f, 210.f, 72.f, kButtonCover, 644.f, 181.f},
    {SettingPopup::ATTENDANCE, 426.f, 101.f, 210.f, 72.f, kButtonCover, 426.f, 101.f},
    {SettingPopup::SERVER_MOVE, 644.f, 101.f, 210.f, 72.f, kButtonCover, 644.f, 101.f},
    {SettingPopup::TERMS, 426.f, 22.f, 210.f, 71.f, kButtonCover, 426.f, 22.f},
    {SettingPopup::DELETE_ACCOUNT, 644.f, 22.f, 210.f, 71.f, kButtonCover, 644.f, 22.f},
};

// A popup whose creation failed arrives as null and is dropped, so callers can pass the result of
// create() straight in.
void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    if (child) ScreenWidgets::addPopup(parent, child, z);
}

}  // namespace

// An empty rectangle means that the button cannot be pressed: the deletion button outside a test
// server, or a number without a row. All three touch handlers ask here, so the condition holds for
// the whole press. With baseY 100, MUSIC covers y 281 to 353.
engine::Rect SettingPopup::buttonRect(int button) const {
    if (button == DELETE_ACCOUNT && !GameManager::getInstance()->testServer) return engine::Rect();
    for (const ButtonPlace& place : kButtons) {
        if (place.button == button) {
            return engine::Rect(place.x, static_cast<float>(baseY) + place.y, place.width, place.height);
        }
    }
    return engine::Rect();
}

// Returns true even when no button was hit, which claims the touch for this popup.
bool SettingPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = PressCover::designPoint(touch);
    for (const ButtonPlace& place : kButtons) {
        const engine::Rect rect = buttonRect(place.button);
        if (rect.size.width <= 0.f || !rect.containsPoint(at)) continue;
        pressCover.press(place.cover, place.coverX, static_cast<float>(baseY) + place.coverY, place.button);
        // The dot is a sprite of its own, so it is darkened along with the button's cover.
        if (place.button == ATTENDANCE) attendanceDot->setColor(kPressed);
        break;
    }
    return true;
}

// Follows only the button the touch began on; sliding onto another one never presses that. Leaving
// the rectangle lifts the look of the press and coming back restores it.
void SettingPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const int pressed = pressCover.pressed();
    if (pressed == NONE) return;
    const bool in = buttonRect(pressed).containsPoint(PressCover::designPoint(touch));
    pressCover.follow(pressed, in);
    if (pressed == ATTENDANCE) attendanceDot->setColor(in ? kPressed : kWhite);
}

// The press is released before the action runs, since act may take this popup off the screen. A
// button acts only when the finger lifts inside the rectangle it went down on.
void SettingPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = PressCover::designPoint(touch);
    attendanceDot->setColor(kWhite);
    const int pressed = pressCover.release();
    if (pressed != NONE && buttonRect(pressed).containsPoint(at)) act(pressed);
}

// The last step of a touch: CLOSE removes the popup from its parent, which may free it, so no
// member may be used afterwards. The attendance case plays no click here; attendanceReply plays it
// once the server has accepted.
void SettingPopup::act(int button) {
    switch (button) {
        case CLOSE:
            sound.normalbuttonsound();
            removeFromParent();
            return;
        case NICKNAME:
            sound.normalbuttonsound();
            addAtOrigin(this, IdChangePopup::create(), kPopupZ);
            return;
        case ACCOUNT_LINK:
            sound.normalbuttonsound();
            if (trialIdle()) {
                addAtOrigin(this, LoginPopup::create(), kPopupZ);
            } else {
                showTrialNotice();
            }
            return;
        case MUSIC: switchMusic(); return;
        case EFFECTS: switchEffects(); return;
        case ATTENDANCE: takeAttendance(); return;
        case SERVER_MOVE:
            sound.normalbuttonsound();
            if (trialIdle()) {
                commentServerMoveCheck();
            } else {
                showTrialNotice();
            }
            return;
        case TERMS:
            sound.normalbuttonsound();
            openTermsPage();
            return;
        case DELETE_ACCOUNT:
            sound.normalbuttonsound();
            openDeleteConfirm();
            return;
        default: return;
    }
}

// The setting is written before the music is started or stopped, and the buttons are redrawn from
// the new value.
void SettingPopup::switchMusic() {
    const int music = savedata.getbackgroundsoundonoff();
    if (music == 0) {
        savedata.setbackgroundsoundonoff(1);
        sound.backmainsound();
    } else if (music == 1) {
        savedata.setbackgroundsoundonoff(0);
        sound.StopBackground();
    }
    buttononoffFunction();
    sound.normalbuttonsound();
}

// The setting is read once into a local. Read afresh by the second test, a 0 just turned into 1
// would go straight back to 0.
void SettingPopup::switchEffects() {
    const int effects = savedata.geteffectsoundonoff();
    if (effects == 0) savedata.seteffectsoundonoff(1);
    if (effects == 1) savedata.seteffectsoundonoff(0);
    buttononoffFunction();
    // Heard only when the effects were just switched on.
    sound.normalbuttonsound();
}

// Sends the request only and leaves attendanceOpen at 1. attendanceReply sets it to 0 after an
// accepted answer, so a refused attempt can be repeated.
void SettingPopup::takeAttendance() {
    if (attendanceOpen == 0) {
        showAlarm(kAlreadyTaken);
        return;
    }
    if (attendanceOpen == 1) ScreenRequests::start(this, kAttendanceRequest, 1);
}

// True only when the step is below 1 and all six slots, counted from 1, are empty. The two slot
// tests differ: a negative selected item counts as empty, while a random item of any value but 0
// counts as in use. The account link and the server move are held back until this is true.
bool SettingPopup::trialIdle() const {
    if (savedata.getillusionSelectStep() >= 1) return false;
    for (int slot = 1; slot <= 6; ++slot) {
        if (savedata.getillusionSelectItem(slot) >= 1 || savedata.getillusionRandomItem(slot) != 0) return false;
    }
    return true;
}

void SettingPopup::showTrialNotice() {
    CheckPopup* notice = CheckPopup::create();
    if (!notice) return;
    notice->conformPopup(textOf("globalstr528"), textOf("globalstr1699"), [this](bool ok) { okMove(ok); }, true,
                         "globalstr464", "globalstr463", nullptr);
    addAtOrigin(this, notice, kNoticeZ);
}

void SettingPopup::openTermsPage() { OutsidePages::open(OutsidePages::termsPage(GameManager::getInstance()->language)); }

// Only asks. The yes goes through okDeleteNotice to the server, and deletionReply does the rest.
void SettingPopup::openDeleteConfirm() {
    CheckPopup* confirm = CheckPopup::create();
    if (!confirm) return;
    confirm->conformPopup(textOf("globalstr464"), textOf("globalstr2069"), [this](bool ok) { okDeleteNotice(ok); },
                          false, "globalstr464", "globalstr463", nullptr);
    addAtOrigin(this, confirm, kDeleteConfirmZ);
}

// The attendance gift, at (0, 0), z 99999: its creation grants it.
void SettingPopup::openChulsucPopup() {
    // The gift is handed over by callback, possibly after this popup has been closed. The RefPtr
    // keeps the popup alive until then, where a bare this could dangle.
    ChulsucPopup::openOverFrames([settings = engine::RefPtr<SettingPopup>(this)](ChulsucPopup* gift) {
        addAtOrigin(settings.get(), gift, kPopupZ);
    });
}

void SettingPopup::showAlarm(int kind) { ScreenRequests::showAlarm(this, kind, kPopupZ); }

// With the coupon window open, the first back key closes only that window and a second one closes
// the popup. The guard decides whether a key counts at all; scheduleFunction counts it down each
// frame.
void SettingPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    if (couponLayer) {
        closeCouponWindow();
        return;
    }
    removeFromParent();
}
