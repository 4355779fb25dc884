/*
 * Asks the player to confirm the server picked earlier, and offers a sign-in to an existing
 * account instead. The buttons only store values in SaveData or start work; scheduleFunction then
 * runs every frame, shows alarms, drives the account lookup and hands its answer to
 * handleSignInResult. A found account starts restartCountdown, which ends in restartGame. OK skips
 * this path and goes to the boot scene at once.
 */
#include "boot/RealServerChoosePopup.h"

#include "boot/GoogleLoginResult.h"
#include "boot/GoogleSignIn.h"
#include "boot/LogoScene.h"
#include "boot/ServerSlots.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
constexpr int kAlarmZ = 99999;
}  // namespace

RealServerChoosePopup* RealServerChoosePopup::create() { return engine::createNode<RealServerChoosePopup>(); }

RealServerChoosePopup::RealServerChoosePopup() = default;
RealServerChoosePopup::~RealServerChoosePopup() = default;

bool RealServerChoosePopup::init() {
    if (!Layer::init()) return false;
    restartCountdown = 0;
    // Zero means no alarm is pending: scheduleFunction shows one as soon as this value differs
    // from 0.
    data.setalarmcnt(0);

    LayerListeners::touches(this, true);
    LayerListeners::keys(this);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/okpopup2.png");
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, 0);
    const engine::Size size = panel->getContentSize();
    const auto handler = [this](engine::Ref* s, Widget::TouchEventType t) { onClickbtn(s, t); };

    okButton = ScreenWidgets::addPanelButton(panel, "Button/okbutton.png", kOkTag, handler, "globalstr464", 1);
    ScreenWidgets::addPanelButton(panel, "Button/closebutton.png", kCloseTag, handler, "globalstr463", -1);

    engine::ui::Button* signIn = ScreenWidgets::makeButton("Button/loginokpopupbutton.png", kSignInTag, handler);
    engine::Label* signInText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr615"), 21.f);
    ScreenWidgets::shadow(signInText);
    signInText->setTextColor(ScreenWidgets::kCaption);
    // Translations differ in length, so the caption starts at size 21 and is shrunk to fit a width
    // of 152.
    ScreenWidgets::shrinkToWidth(signInText, 21.f, 152.f);
    manager->addChild_LayerCenterOffset(signIn, signInText, 1, 0, 0);
    signIn->setAnchorPoint(Vec2(0.5f, 1.f));
    signIn->setPosition(size.width / 2.f - 228.f, size.height - 6.f);
    panel->addChild(signIn, 101);

    const int slot = data.gettempserverchoose();
    const std::string nameKey = ServerSlots::chosenNameKey(slot);
    // A slot without a name key still gets a label, with empty text, so nameLabel is never null
    // after init.
    nameLabel = ScreenWidgets::makeLabel(nameKey.empty() ? std::string() : manager->getLanguageString(nameKey), 28.f);
    nameLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(nameLabel);
    nameLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    nameLabel->setPosition(size.width / 2.f, size.height - 15.f);
    panel->addChild(nameLabel, 3);

    // One status decides both the message and the OK button, so the text and what the player can
    // press agree. Sign-in and close stay enabled for a closed server.
    const bool open = ServerSlots::isOpen(ServerSlots::slotStatus(slot));
    const std::string message = open ? manager->getLanguageString("globalstr872") + "\n" + manager->getLanguageString("globalstr873")
                                     : manager->getLanguageString("globalstr874") + "\n" + manager->getLanguageString("globalstr875");
    if (!open) okButton->setEnabled(false);
    messageLabel = ScreenWidgets::makeLabel(message, 24.f);
    messageLabel->setDimensions(600.f, 380.f);
    messageLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    ScreenWidgets::shadow(messageLabel);
    messageLabel->enableOutline(ScreenWidgets::kBlack, 1);
    messageLabel->setLineSpacing(8.f);
    messageLabel->setPosition(size.width / 2.f, size.height / 2.f + 50.f);
    panel->addChild(messageLabel, 3);

    // Made before the ticks are scheduled, because scheduleFunction passes the cover on and
    // handleSignInResult calls it without a null test.
    waitCover = ScreenWidgets::addWaitCover(this);

    schedule(&RealServerChoosePopup::scheduleFunction);
    return true;
}

void RealServerChoosePopup::onClickbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    const auto* button = dynamic_cast<const engine::Node*>(sender);
    // A sender that is not a node counts as tag 0, which matches no button and falls to the
    // default.
    switch (button ? button->getTag() : 0) {
        case kOkTag:
            // The slot must be stored before the boot scene is created, since the boot works with
            // this device's server.
            data.setrealphoneservercnt(data.gettempserverchoose());
            engine::Director::getInstance()->replaceScene(LogoScene::createScene());
            break;
        case kCloseTag:
            data.setalarmcnt(9999);
            data.setalarmnew(0);
            data.setalarmremove(0);
            // Removal comes last: the parent may hold the last reference to the popup, and data is
            // one of its members.
            removeFromParent();
            break;
        case kSignInTag:
            googleloginFunction();
            break;
        default:
            break;
    }
}

void RealServerChoosePopup::googleloginFunction() {
    data.setgooglelogincode(2);
    GoogleSignIn::restart();
}

void RealServerChoosePopup::googleloginhandle(int value) { GoogleSignIn::googleloginhandle(value); }

void RealServerChoosePopup::scheduleFunction(float) {
    // The alarm is looked at before the sign-in result, so a kind set by handleSignInResult in
    // this frame is shown in the next one.
    if (data.getalarmcnt() != 0) ScreenRequests::showPendingAlarm(this, kAlarmZ);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    GoogleSignIn::lookUpWhenSignedIn(this, waitCover);
    if (ScreenRequests::isDone(GoogleSignIn::kAccountLookup)) {
        ServerWait::clear();
        handleSignInResult();
    }
    // The frame that finds the account sets the countdown to 1 and raises it to 2 here, so 120 is
    // reached 118 frames later, about two seconds at 60 frames a second. The test is for equality,
    // so the restart runs once even if further ticks follow.
    if (restartCountdown >= 1) {
        ++restartCountdown;
        if (restartCountdown == kRestartFrame) restartGame();
    }
}

// Acts on the server's answer to the account lookup, using the login code to tell which kind of
// sign-in asked.
void RealServerChoosePopup::handleSignInResult() {
    const int code = data.getgooglelogincode();
    switch (data.getserverreturnvalue()) {
        case GOOGLE_LOGIN_ACCOUNT_FOUND:
            GoogleSignIn::adoptFoundAccount(code, waitCover);
            restartCountdown = 1;
            break;
        case GOOGLE_LOGIN_ERROR:
            waitCover->setVisible(false);
            // A kind of 0 means there is no message for this login code, and the pending alarm is
            // then left as it was.
            if (const int kind = GoogleSignIn::errorKind(code)) data.setalarmcnt(kind);
            data.setgooglelogincnt(0);
            break;
        case GOOGLE_LOGIN_REFUSED:
            waitCover->setVisible(false);
            if (const int kind = GoogleSignIn::refusedKind(code)) data.setalarmcnt(kind);
            // Only a Google login code gets this extra step; other codes just hide the cover and
            // show their message.
            if (GoogleSignIn::isGoogle(code)) GoogleSignIn::googleloginhandle(99);
            break;
        default:
            break;
    }
}

void RealServerChoosePopup::restartGame() {
    // The reset runs before the boot scene is created, so the new start already meets the state of
    // the loaded account.
    GoogleSignIn::resetForLoadedAccount(data.getgooglelogincode(), "delId setuuidonoff 3", true);
    engine::Director::getInstance()->replaceScene(LogoScene::createScene());
}

// Takes a touch at any position without looking at it; moves and ends then do nothing.
bool RealServerChoosePopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void RealServerChoosePopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void RealServerChoosePopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void RealServerChoosePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key is ignored while the shared counter runs, so one press cannot close two screens
    // in a row, and also during the restart countdown, because removing the popup would stop the
    // ticks that finish it.
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0 || restartCountdown != 0) return;
    sound.normalbuttonsound();
    // Blocks the back key until scheduleFunction has counted it down, one step a frame: 3, 2, 1,
    // 0. The value lives in SaveData, so it outlasts this popup.
    data.setbackbuttoncnt(3);
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    removeFromParent();
}
