/*
 * Runs the dialog for typing a new name, from building its widgets to closing it. init creates the
 * widgets, positionFunction fills in texts and places labels, and from then on touches and a
 * per-frame scheduleFunction drive everything. A released change button leads to checkName, which
 * opens the confirmation at once or starts a server request whose answer the frame function polls
 * for. The signal to close comes back through the saved value realtempvalue18, not through a call,
 * so init clears it before the first frame.
 */
#include "boot/IdChangePopup.h"

#include "boot/LastIdChangePopup.h"
#include "boot/NicknameCheck.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerWait.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {
constexpr int kPopupZ = 100000;
constexpr int kWorldGuildTown = 3;
const engine::Color4B kHintColour(169, 196, 239, 255);
}  // namespace

// Touch areas, compared with the points PressCover::designPoint returns. They leave out
// winWidthOffset, which the sprites add to their x, so moving a button means changing both its
// position and its rectangle. kChangeRect spans x 540 to 740 and y 180 to 253: a touch at (600,
// 200) is on the button.
const engine::Rect IdChangePopup::kCloseRect(872.f, 520.f, 140.f, 140.f);
const engine::Rect IdChangePopup::kChangeRect(540.f, 180.f, 200.f, 73.f);
const engine::Rect IdChangePopup::kNameRect(532.f, 390.f, 215.f, 110.f);

IdChangePopup* IdChangePopup::create() { return engine::createNode<IdChangePopup>(); }

IdChangePopup::IdChangePopup() = default;
IdChangePopup::~IdChangePopup() = default;

bool IdChangePopup::init() {
    if (!Layer::init()) return false;
    // A 1 left here by an earlier change would make scheduleFunction remove the popup on its first
    // run.
    data.setrealtempvalue18(0);
    baseY = 150;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    const float x = static_cast<float>(manager->winWidthOffset);
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/idpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(322.f + x, static_cast<float>(baseY));
    addChild(panel, 1);

    pressCover.build(this);

    titleLabel = ScreenWidgets::makeLabel("", 25.f);
    addChild(titleLabel, 3);
    priceLabel = ScreenWidgets::makeLabelInFont("", "fonts/nanum.otf", 24.f);
    addChild(priceLabel, 3);
    hintLabel = ScreenWidgets::makeLabel("", 24.f);
    addChild(hintLabel, 3);

    engine::Sprite* change = engine::Sprite::create("Button/changebutton.png");
    change->setAnchorPoint(Vec2(0.f, 0.f));
    change->setPosition(539.f + x, 178.f);
    addChild(change, 2);
    engine::Label* changeText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr630"), 24.f);
    ScreenWidgets::shadow(changeText);
    changeText->setTextColor(ScreenWidgets::kCaption);
    ScreenWidgets::shrinkToWidth(changeText, 24.f, 70.f);
    changeText->setPosition(54.f, 38.f);
    change->addChild(changeText, 1);

    nameField = engine::ui::EditBox::create(engine::Size(294.f, 45.f), "MainScene/alarmpopup3.png");
    nameField->setAnchorPoint(Vec2(0.f, 0.f));
    nameField->setPosition(Vec2(494.f + x, 415.f));
    nameField->setPlaceHolder(manager->getLanguageString("globalstr698"));
    nameField->setMaxLength(10);
    nameField->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    nameField->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    nameField->setFont(manager->getLanguageString3(), 22.f);
    nameField->setDelegate(this);
    addChild(nameField, 5);

    // Comes after the widgets exist: positionFunction writes to the three labels and reads the
    // panel's size for the doll's note.
    positionFunction();
    schedule(&IdChangePopup::scheduleFunction);
    return true;
}

// Creates the warning and the doll's note as new children on each call, so it is meant to run once
// per popup, from init.
void IdChangePopup::positionFunction() {
    GameManager* manager = GameManager::getInstance();
    const float x = static_cast<float>(manager->winWidthOffset);
    const bool doll = manager->lobbyMode == kWorldGuildTown;

    titleLabel->setString(manager->getLanguageString(doll ? "globalstr2096" : "globalstr699"));
    titleLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(titleLabel);
    titleLabel->setPosition(640.f + x, 552.f);

    engine::Label* warning = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr700"), 22.f);
    warning->setDimensions(565.f, 100.f);
    warning->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    warning->setTextColor(engine::Color4B(255, 0, 0, 255));
    warning->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(warning);
    warning->setLineSpacing(-8.f);
    warning->setPosition(640.f + x, 330.f);
    addChild(warning, 3);

    hintLabel->setString(manager->getLanguageString("globalstr701"));
    hintLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(hintLabel);
    hintLabel->setTextColor(kHintColour);
    hintLabel->setPosition(640.f + x, 375.f);

    // "0" needs both the guild town and worldDollFlag 0. With lobbyMode 3 and flag 1, or in
    // another lobby mode, the label reads "300".
    priceLabel->setString(doll && manager->worldDollFlag == 0 ? "0" : "300");
    ScreenWidgets::shadow(priceLabel);
    priceLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    priceLabel->setPosition(672.f + x, 216.f);

    if (doll) {
        engine::Label* note = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr2097"), 24.f);
        note->setAnchorPoint(Vec2(0.5f, 0.f));
        note->setTextColor(engine::Color4B(91, 155, 213, 255));
        note->enableOutline(ScreenWidgets::kBlack, 1);
        ScreenWidgets::shadow(note);
        note->setPosition(panel->getContentSize().width / 2.f, 137.f);
        panel->addChild(note, 13);
    }
}

// Notes which button the touch began on: 1 for close, 2 for change. onTouchMoved and onTouchEnded
// use the same numbers. The name area has no number; touching it just plays the click sound.
bool IdChangePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    if (kCloseRect.containsPoint(at)) pressCover.press("ButtonCover/xcover.png", 908.f, 537.f, 1);
    if (kChangeRect.containsPoint(at)) pressCover.press("ButtonCover/buttoncover1.png", 539.f, 178.f, 2);
    if (kNameRect.containsPoint(at)) sound.normalbuttonsound();
    return true;
}

void IdChangePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    pressCover.follow(1, kCloseRect.containsPoint(at));
    pressCover.follow(2, kChangeRect.containsPoint(at));
}

// A button acts when the touch both began and ended on it. Press change (2) and let go over close:
// the first test fails on the place, the second on the number, and nothing happens.
void IdChangePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    const int pressed = pressCover.release();
    if (kChangeRect.containsPoint(at) && pressed == 2) {
        checkName();
    } else if (kCloseRect.containsPoint(at) && pressed == 1) {
        sound.normalbuttonsound();
        data.setalarmcnt(9999);
        data.setalarmnew(0);
        data.setalarmremove(0);
        removeFromParent();
    }
}

// A result other than PASSED shows its alarm and returns before savlastidchange is written, so a
// refused name does not replace the stored one.
void IdChangePopup::checkName() {
    engine::log("name change 0");
    sound.normalbuttonsound();
    std::string name;
    const NicknameCheck::Result result = NicknameCheck::check(nameField->getText(), data.getmydiavalue(), true, name);
    if (result != NicknameCheck::PASSED) {
        ScreenRequests::showAlarm(this, NicknameCheck::alarmKind(result), kPopupZ);
        return;
    }
    engine::SettingsStore::getInstance().setString("savlastidchange", name);
    if (GameManager::getInstance()->lobbyMode == kWorldGuildTown) {
        ScreenWidgets::addPopup(this, LastIdChangePopup::create(), kPopupZ);
        return;
    }
    data.setsenduservaluecnt(10);
    // Returns without waiting for the answer; scheduleFunction picks it up once isDone reports the
    // request finished.
    ScreenRequests::start(this, kCheckRequest, 1);
}

void IdChangePopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kCheckRequest)) {
        ServerWait::clear();
        // A return value of 1 leads on to the confirmation; any other shows alarm 78 and leaves
        // this popup open for another name.
        if (data.getserverreturnvalue() == 1) {
            ScreenWidgets::addPopup(this, LastIdChangePopup::create(), kPopupZ);
        } else {
            ScreenRequests::showAlarm(this, 78, kPopupZ);
        }
    }
    // In the guild town the 1 is turned into 2 before the popup goes; elsewhere it stays 1.
    // Removal comes last, after the final use of the popup's members.
    if (data.getrealtempvalue18() == 1) {
        if (GameManager::getInstance()->lobbyMode == kWorldGuildTown) data.setrealtempvalue18(2);
        removeFromParent();
    }
}

// Leaves with the same three alarm values as the close button, so keep the two in step. Setting
// backbuttoncnt to 3 holds off further back keys until it has been counted down to 0.
void IdChangePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setbackbuttoncnt(3);
    removeFromParent();
}

// The delegate interface asks for these four. They stay empty because checkName reads the field's
// text when the change button is released.
void IdChangePopup::editBoxEditingDidBegin(engine::ui::EditBox*) {}
void IdChangePopup::editBoxEditingDidEnd(engine::ui::EditBox*) {}
void IdChangePopup::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}
void IdChangePopup::editBoxReturn(engine::ui::EditBox*) {}
