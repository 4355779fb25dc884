/*
 * Builds a panel of sign-in buttons and gives each a handler that plays the click sound, runs the
 * function of its kind and then removes the popup. What that function does hangs on
 * guildSelectIndex in GameManager: while it is kChooseKind, openServerList replaces it with the
 * chosen kind and puts the server list on the opener. The frame callback counts down the back-key
 * delay and hands request retries to ScreenRequests.
 */
#include "boot/AccountLoginPopup.h"

#include "boot/GoogleSignIn.h"
#include "boot/ServerChangePopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::ui::Widget;

namespace {
constexpr int kChinese = 1;
// One above the 99999 at which GoogleGuestPopup adds its popups; the order counts only among
// children of the same parent.
constexpr int kServerListZ = 100000;
}  // namespace

AccountLoginPopup* AccountLoginPopup::create() { return engine::createNode<AccountLoginPopup>(); }

AccountLoginPopup::AccountLoginPopup() = default;
AccountLoginPopup::~AccountLoginPopup() = default;

bool AccountLoginPopup::init() {
    if (!Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    engine::Layer* coverLayer = engine::Layer::create();
    addChild(coverLayer, 1);
    manager->blackSpriteCreate(coverLayer, 150);

    LayerListeners::keys(this);

    engine::Scale9Sprite* frame = engine::Scale9Sprite::create(
        "Popup/popup2.png", engine::Rect(0.f, 0.f, 382.f, 320.f), engine::Rect(50.f, 50.f, 300.f, 270.f));
    // The size must be set before it is read into size below, because the close button is placed
    // from it: x is 450 + 15 = 465 and y is 160 + 145 = 305.
    frame->setContentSize(engine::Size(450.f, 320.f));
    manager->addChild_WindowCenterOffset(this, frame, 1, 0, 5);
    const engine::Size size = frame->getContentSize();

    engine::Label* title = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr615"), 28.f);
    title->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(title);
    manager->addChild_LayerCenterOffset(frame, title, 6, 0, 127);

    engine::ui::Button* close = ScreenWidgets::makeButton(
        "Button/xBtn2.png", 0, [this](engine::Ref* s, Widget::TouchEventType t) { onClickClosebtn(s, t); });
    close->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    close->setPosition(size.width + 15.f, size.height / 2.f + 145.f);
    frame->addChild(close, 106);

    const auto kindButton = [&](const char* picture, int dy, const ScreenWidgets::TouchHandler& handler) {
        engine::ui::Button* button = ScreenWidgets::makeButton(picture, 0, handler);
        button->setScale(0.75f);
        manager->addChild_LayerCenterOffset(frame, button, 5, 0, dy);
        return button;
    };
    // The rows lie 75 apart in both layouts: 55, -20 and -95 with Google, 15 and -60 without. In
    // the Chinese layout googleButton stays null, so users of getGoogleButton must allow for that.
    const bool chinese = manager->language == kChinese;
    appleIdButton = kindButton("Button/appleIdBtn.png", chinese ? 15 : 55,
                               [this](engine::Ref* s, Widget::TouchEventType t) { onClickappleIDbtn(s, t); });
    gameCenterButton = kindButton("Button/gameCenterBtn.png", chinese ? -60 : -20,
                                  [this](engine::Ref* s, Widget::TouchEventType t) { onClickGameCenterbtn(s, t); });
    if (!chinese) {
        googleButton = kindButton("Button/googleLoginBtn.png", -95,
                                  [this](engine::Ref* s, Widget::TouchEventType t) { onClickGoogleLoginbtn(s, t); });
    }

    schedule(&AccountLoginPopup::scheduleFunction);
    return true;
}

// The kind's function has to run before removeFromParent, because openServerList finds the opener
// through getParent, which is null once the popup is detached. The other two kind buttons keep the
// same order.
void AccountLoginPopup::onClickappleIDbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    appleIDFunction();
    removeFromParent();
}

void AccountLoginPopup::onClickGameCenterbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    gamecenterFunction();
    removeFromParent();
}

void AccountLoginPopup::onClickGoogleLoginbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    googleloginFunction();
    removeFromParent();
}

void AccountLoginPopup::onClickClosebtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void AccountLoginPopup::openServerList(int kind) {
    GameManager* manager = GameManager::getInstance();
    // The index doubles as a guard: the first call turns 500 into 1, 2 or 3, so a second call
    // returns here and opens no second list.
    if (manager->guildSelectIndex != kChooseKind) return;
    manager->guildSelectIndex = kind;
    // On the opener, so that the list outlives this popup.
    ScreenWidgets::addPopup(getParent(), ServerChangePopup::create(), kServerListZ);
}

void AccountLoginPopup::appleIDFunction() { openServerList(3); }

void AccountLoginPopup::gamecenterFunction() { openServerList(2); }

void AccountLoginPopup::googleloginFunction() {
    // Tested here as well, since openServerList does not report whether it acted. An index of 500
    // becomes 1 and the list opens; with an index of 0, login code 2 is stored and the sign-in
    // restarts.
    if (GameManager::getInstance()->guildSelectIndex == kChooseKind) {
        openServerList(1);
        return;
    }
    // Stored before the restart, so that the code is already in place when the sign-in reports
    // back.
    data.setgooglelogincode(2);
    GoogleSignIn::restart();
}

void AccountLoginPopup::googleloginhandle(int value) { GoogleSignIn::googleloginhandle(value); }

void AccountLoginPopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    ScreenRequests::retryWhenAsked(this);
    // The request that gave up keeps its code and count, so that the retry sends it again.
    ScreenRequests::reloadWhenGivenUp(this);
}

void AccountLoginPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    // Back is ignored until this count is 0 again, so one key release does not also close a screen
    // below that checks it.
    data.setbackbuttoncnt(3);
    removeFromParent();
}
