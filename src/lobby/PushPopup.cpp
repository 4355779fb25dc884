/*
 * Shows eight push switches and changes one only after the server has accepted it. A touch
 * released on its switch stores that switch's number, counted from 1, in senduservaluecnt and
 * starts a request. scheduleFunction waits for the answer; if it was accepted, buttonFunction
 * flips the stored value and redraws, and setChannels then hands the values to the host.
 * buttonFunction also does the first drawing, so the number must be kNoSwitch whenever no change
 * is pending.
 */
#include "lobby/PushPopup.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupDimmer.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

constexpr int kAccepted = 1;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kCaption(235, 235, 235);

// The switch point is the picture's lower left corner, the row point the middle of the text's left
// edge, which is why they differ by 21 in height.
struct SwitchPlace {
    const char* rowKey;
    float switchX, switchY;  // on the frame
    float rowX, rowY;
};

// Left and right column, four rows from the top.
constexpr SwitchPlace kPlaces[PushPopup::kSwitches] = {
    {"globalstr1330", 241.f, 214.f, 35.f, 235.f},  {"globalstr1331", 563.f, 214.f, 359.f, 235.f},
    {"globalstr1332", 241.f, 153.f, 35.f, 174.f},  {"globalstr1333", 563.f, 153.f, 359.f, 174.f},
    {"globalstr1334", 241.f, 92.f, 35.f, 113.f},   {"globalstr1335", 563.f, 92.f, 359.f, 113.f},
    {"globalstr1336", 241.f, 31.f, 35.f, 52.f},    {"globalstr1337", 563.f, 31.f, 359.f, 52.f},
};

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

}  // namespace

PushPopup* PushPopup::create() { return engine::createNode<PushPopup>(); }

PushPopup::PushPopup() = default;
PushPopup::~PushPopup() = default;

// The touch area in design coordinates, without the wide-screen offset. Even indexes are the left
// column, and index / 2 is the row from the top: index 5 gives x 864 and y 182 + 87 = 269. The
// area starts 10 left of the drawn switch and 5 below it (switch 0 is drawn at 552, 396 and tested
// from 542, 391), so a switch moved in kPlaces has to be moved here too.
engine::Rect PushPopup::switchRect(int index) {
    if (index < 0 || index >= kSwitches) return engine::Rect();
    const float x = index % 2 == 0 ? 542.f : 864.f;
    const float rowBottoms[4] = {209.f, 148.f, 87.f, 26.f};
    return engine::Rect(x, 182.f + rowBottoms[index / 2], 94.f, 56.f);
}

engine::Rect PushPopup::closeRect() { return engine::Rect(881.f, 182.f + 278.f, 130.f, 150.f); }

bool PushPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("PushPopup");
    // switchRect and closeRect have the same 182 written in, so the frame and the touch areas must
    // be moved together.
    baseHeight = 182;
    // 0 is no target, 1 the close button, and i + 2 the switch with index i.
    pressedTarget = 0;
    // Cleared before buttonFunction runs below; a number left over from 1 to 8 would flip that
    // switch just by opening the popup.
    savedata.setsenduservaluecnt(kNoSwitch);

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    PopupDimmer::addTo(this, 180);

    // Added only to what lies directly on this layer. Switches and row texts are children of the
    // frame and shift with it.
    const float w = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    frame = engine::Sprite::create("Popup/pushpopup.png");
    frame->setAnchorPoint(Vec2(0.f, 0.f));
    frame->setPosition(Vec2(w + 311.f, static_cast<float>(baseHeight)));
    addChild(frame, 1);
    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setPosition(Vec2(w + 919.f, 471.f));
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    titleLabel = engine::Label::createWithTTF(textOf("globalstr833"), font(), 28.f);
    titleLabel->setPosition(Vec2(w + 640.f, 486.f));
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    ScreenWidgets::shadow(titleLabel);
    addChild(titleLabel, 3);

    for (int i = 0; i < kSwitches; ++i) {
        const SwitchPlace& place = kPlaces[i];
        // Created without a picture; buttonFunction loads the on or off one.
        switches[i] = engine::Sprite::create();
        switches[i]->setAnchorPoint(Vec2(0.f, 0.f));
        switches[i]->setPosition(Vec2(place.switchX, place.switchY));
        frame->addChild(switches[i], 10);

        stateLabels[i] = engine::Label::createWithTTF("", font(), 22.f);
        stateLabels[i]->setColor(kCaption);
        ScreenWidgets::shadow(stateLabels[i]);
        stateLabels[i]->setPosition(Vec2(37.f, 22.f));
        switches[i]->addChild(stateLabels[i], 3);

        engine::Label* row = engine::Label::createWithTTF(textOf(place.rowKey), font(), 23.f);
        row->setColor(kCaption);
        ScreenWidgets::shadow(row);
        row->setAnchorPoint(Vec2(0.f, 0.5f));
        row->setPosition(Vec2(place.rowX, place.rowY));
        // At most 195 wide from x 35, a text ends at 230, short of the switch at 241. In the right
        // column it ends at 554, short of 563.
        ScreenWidgets::shrinkToWidth(row, 23.f, 195.f);
        frame->addChild(row, 3);
    }

    buttonFunction();
    schedule(&PushPopup::scheduleFunction);
    return true;
}

void PushPopup::buttonFunction() {
    // The stored number counts from 1 and the switches from 0: 3 stands for switch 2. Anything
    // outside 1 to 8 flips nothing, and the call only redraws.
    const int pending = savedata.getsenduservaluecnt() - 1;
    if (pending >= 0 && pending < kSwitches) {
        // A stored value other than 0 or 1 (the server's record) is left as it is.
        const int value = savedata.getpushonoff(pending);
        // Both tests use the value read before the change, so a switch just set to 0 isn't set
        // back to 1 by the next line.
        if (value == 1) savedata.setpushonoff(pending, 0);
        if (value == 0) savedata.setpushonoff(pending, 1);
    }
    for (int i = 0; i < kSwitches; ++i) {
        const int value = savedata.getpushonoff(i);
        // The switch keeps the picture and text it had, which is none if this is the first
        // drawing.
        if (value != 0 && value != 1) continue;
        switches[i]->setTexture(value == 1 ? "Button/pushonbutton.png" : "Button/pushoffbutton.png");
        stateLabels[i]->setString(textOf(value == 1 ? "globalstr1148" : "globalstr1147"));
        ScreenWidgets::shrinkToWidth(stateLabels[i], 22.f, 70.f);
        // Loading a picture puts the anchor back in the middle.
        switches[i]->setAnchorPoint(Vec2(0.f, 0.f));
    }
}

// Every channel follows its switch, not only the one that changed.
void PushPopup::setChannels() {
    // Channels 1 to 6 belong to switches 2 to 7; switches 0 and 1 have no channel here. Channels
    // to turn on are handled before those to turn off, and a value other than 0 or 1 leaves its
    // channel as it was.
    for (int channel = 1; channel <= 6; ++channel) {
        if (savedata.getpushonoff(channel + 1) == 1) HostActivity::setPushChannel(channel, true);
    }
    for (int channel = 1; channel <= 6; ++channel) {
        if (savedata.getpushonoff(channel + 1) == 0) HostActivity::setPushChannel(channel, false);
    }
}

void PushPopup::scheduleFunction(float) {
    // Retry and reload are looked at only while the request under way is this popup's own.
    if (savedata.getwhatserverloading() == kRequest) {
        ScreenRequests::retryWhenAsked(this);
        ScreenRequests::reloadWhenGivenUp(this);
    }
    if (ScreenRequests::isDone(kRequest)) {
        ServerWait::clear();
        // Only an accepted change is applied; a refused one leaves the switch and the channels.
        if (savedata.getserverreturnvalue() == kAccepted) {
            // Comes before setChannels, which reads the value flipped here.
            buttonFunction();
            setChannels();
        }
        // Reset after a refusal as well, so that a later buttonFunction call doesn't flip this
        // switch.
        savedata.setsenduservaluecnt(kNoSwitch);
    }
    // Counts the back-key guard down by one per call and stops at 0.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}

void PushPopup::serverFunction() {
    for (int i = 0; i < kSwitches; ++i) savedata.getpushonoff(i);
}

void PushPopup::numbercommaFunction(int n) {
    // Numbers below 1000, negative ones included, stay plain; from 1000 on, commas go in by groups
    // of three, as in 12,345.
    numberText = n < 1000 ? std::to_string(n) : GameManager::getInstance()->insert_separator(std::to_string(n), ',', 3);
}

// Picture and text are coloured separately because their resting colours differ: white for the
// picture, kCaption for the text.
void PushPopup::tint(int index, bool pressed) {
    switches[index]->setColor(pressed ? kPressed : kWhite);
    stateLabels[index]->setColor(pressed ? kPressed : kCaption);
}

bool PushPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    pressedTarget = 0;
    if (closeRect().containsPoint(at)) {
        closeCover->setVisible(true);
        pressedTarget = 1;
        return true;
    }
    for (int i = 0; i < kSwitches; ++i) {
        if (!switchRect(i).containsPoint(at)) continue;
        tint(i, true);
        pressedTarget = i + 2;
        break;
    }
    // The touch is taken even when it hits nothing, with pressedTarget left at 0.
    return true;
}

void PushPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    // Sliding off the target only takes away the pressed look. pressedTarget stays, so sliding
    // back shows it pressed again and a release there counts.
    if (pressedTarget == 1) closeCover->setVisible(closeRect().containsPoint(at));
    if (pressedTarget >= 2) tint(pressedTarget - 2, switchRect(pressedTarget - 2).containsPoint(at));
}

void PushPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    closeCover->setVisible(false);
    for (int i = 0; i < kSwitches; ++i) tint(i, false);
    // Copied before it is cleared, so the next touch starts clean whichever branch returns.
    const int pressed = pressedTarget;
    pressedTarget = 0;
    if (pressed >= 2 && switchRect(pressed - 2).containsPoint(at)) {
        sound.normalbuttonsound();
        // Target i + 2 becomes number i + 1: switch 2 is target 4 and is stored as 3. It is set
        // before the request starts, since the answer is applied by this number.
        savedata.setsenduservaluecnt(pressed - 1);
        ScreenRequests::start(this, kRequest, 1);
        return;
    }
    if (pressed == 1 && closeRect().containsPoint(at)) {
        sound.normalbuttonsound();
        removeFromParent();
    }
}

void PushPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

// These twelve set one fixed channel each and don't touch the saved switches, so a channel can
// differ from its switch until setChannels runs again.
void PushPopup::allPushon1() { HostActivity::setPushChannel(1, true); }
void PushPopup::allPushon2() { HostActivity::setPushChannel(2, true); }
void PushPopup::allPushon3() { HostActivity::setPushChannel(3, true); }
void PushPopup::allPushon4() { HostActivity::setPushChannel(4, true); }
void PushPopup::allPushon5() { HostActivity::setPushChannel(5, true); }
void PushPopup::allPushon6() { HostActivity::setPushChannel(6, true); }
void PushPopup::allPushoff1() { HostActivity::setPushChannel(1, false); }
void PushPopup::allPushoff2() { HostActivity::setPushChannel(2, false); }
void PushPopup::allPushoff3() { HostActivity::setPushChannel(3, false); }
void PushPopup::allPushoff4() { HostActivity::setPushChannel(4, false); }
void PushPopup::allPushoff5() { HostActivity::setPushChannel(5, false); }
void PushPopup::allPushoff6() { HostActivity::setPushChannel(6, false); }
