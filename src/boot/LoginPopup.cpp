/*
 * Builds the account link popup and carries a Google sign-in from the host activity to the server
 * and back. A button starts the sign-in; when it finishes, the host calls the native function,
 * which sets googlelogincnt to 1 and stores the id and e-mail. The popup's tick sees the 1, sends
 * the lookup request and hands the finished answer to handleSignInResult. The native function and
 * the popup meet only through SaveData and the settings store, so neither needs a pointer to the
 * other. The sign-in code set by the button handlers is read again when the answer arrives.
 */
#include "boot/LoginPopup.h"

#include "boot/GoogleGuestPopup.h"
#include "boot/GoogleLoginResult.h"
#include "boot/GoogleSignIn.h"
#include "boot/LogoScene.h"
#include "boot/ServerChangePopup.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "host/NativeCallbacks.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
constexpr int kPopupZ = 99999;
const engine::Color4B kInfoColour(169, 196, 239, 255);
// The JNI signature of a method that takes nothing and returns a Java string; it must match the
// activity's method or the lookup fails.
constexpr const char* kString = "()Ljava/lang/String;";

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// One of the two pulls of a finished sign-in. The value is a credential: only its length is logged.
std::string pullSignIn(const char* method, const char* logLine, const char* key) {
    host::JavaBridge& bridge = host::JavaBridge::getInstance();
    // Without the method nothing is written, so the stored value stays as it was. A method that
    // exists but answers with an empty string does overwrite it.
    if (!bridge.hasStatic(HostActivity::kClassName, method, kString)) return {};
    const std::string value = bridge.callStaticString(HostActivity::kClassName, method, kString);
    // The log line is a format with one %s, filled with a marker in place of the value.
    engine::log(logLine, value.empty() ? "(empty)" : "(hidden)");
    store().setString(key, value);
    return value;
}

engine::Label* caption(const std::string& key) {
    engine::Label* label = ScreenWidgets::makeLabel(GameManager::getInstance()->getLanguageString(key), 25.f);
    label->setTextColor(ScreenWidgets::kCaption);
    ScreenWidgets::shadow(label);
    // Starts at size 25 and shrinks the text to a width of 200, so that longer translations still
    // fit on the button.
    ScreenWidgets::shrinkToWidth(label, 25.f, 200.f);
    return label;
}
}  // namespace

extern "C" void Java_org_lumenkit_cpp_AppActivity_googleloginJNIFunction() {
    engine::log("eeuuuuuu");
    // A temporary object is enough, because SaveData objects share their values: the popup's own
    // member reads this 1 in its next tick.
    SaveData().setgooglelogincnt(1);
    LoginPopup::googleloginJNIFunction1();
    LoginPopup::googleloginJNIFunction2();
}

void LoginPopup::defineNatives() {
    // The class and method name registered here must be the ones the host calls. The lambda wraps
    // the exported function, so both ways in run the same code.
    host::NativeCallbacks::getInstance().define(HostActivity::kClassName, "googleloginJNIFunction",
                                                [] { Java_org_lumenkit_cpp_AppActivity_googleloginJNIFunction(); });
}

std::string LoginPopup::googleloginJNIFunction1() {
    return pullSignIn("googleloginJNIFunction1", "!!!! login userId : %s", "savgoogleuid2");
}

std::string LoginPopup::googleloginJNIFunction2() {
    return pullSignIn("googleloginJNIFunction2", "!!!! login getEMail : %s", "savemail2");
}

void LoginPopup::googleloginhandle(int value) { GoogleSignIn::googleloginhandle(value); }

LoginPopup* LoginPopup::create() { return engine::createNode<LoginPopup>(); }

LoginPopup::LoginPopup() = default;
LoginPopup::~LoginPopup() = default;

bool LoginPopup::init() {
    if (!Layer::init()) return false;
    restartFlag = 0;
    // Drops the mark of an earlier sign-in; a leftover 1 would make the first tick send a lookup
    // nobody asked for.
    data.setgooglelogincnt(0);
    data.setwhatserverloading(0);

    LayerListeners::keys(this);
    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);

    // The second rectangle is the stretchable middle of the picture, so resizing from 635 by 483
    // to 640 by 500 leaves the corners undistorted.
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                                             engine::Rect(50.f, 50.f, 550.f, 380.f));
    box->setContentSize(engine::Size(640.f, 500.f));
    manager->addChild_WindowCenterOffset(this, box, 1, 0, 5);
    frame = box;
    const engine::Size size = box->getContentSize();

    engine::ui::Button* close = ScreenWidgets::makeButton(
        "Button/xBtn2.png", 0, [this](engine::Ref* s, Widget::TouchEventType t) { onClickClosebtn(s, t); });
    // The vertical offset is counted from the middle: half of 500 less 15 gives 235, close under
    // the top edge.
    manager->addChild_LayerRightOffset(box, close, 106, 15, static_cast<int>(size.height / 2.f) - 15, 1.f, 0.5f);

    engine::Label* title = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1302"), 28.f);
    title->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(title);
    title->setPosition(size.width / 2.f, size.height - 30.f);
    box->addChild(title, 6);

    // A linked account changes only the picture and caption of the button. It still takes presses,
    // and googleloginFunction answers them with an alarm.
    const bool googleLinked = data.getgoogleloginonoff() == 1;
    linkButton = ScreenWidgets::makeButton(googleLinked ? "Button/disablebutton.png" : "Button/okbutton.png", 1,
                                         [this](engine::Ref* s, Widget::TouchEventType t) { onClickGoogleLoginbtn(s, t); });
    manager->addChild_LayerCenterOffset(linkButton, caption(googleLinked ? "globalstr1174" : "globalstr1326"), 1, 0, 0);
    manager->addChild_LayerCenterOffset(box, linkButton, 5, 0, -90);
    engine::Sprite* icon = engine::Sprite::create("MainScene/googleIcon.png");
    icon->setScale(0.5f);
    // An x of 0 puts the icon's centre on the button's left edge, so half of it stands out.
    icon->setPosition(0.f, linkButton->getContentSize().height / 2.f);
    linkButton->addChild(icon, 2);

    loadButton = ScreenWidgets::makeButton("Button/closebutton.png", 2,
                                         [this](engine::Ref* s, Widget::TouchEventType t) { onClickGoogleLoadbtn(s, t); });
    manager->addChild_LayerCenterOffset(loadButton, caption("globalstr1324"), 1, 0, 0);
    manager->addChild_LayerCenterOffset(box, loadButton, 5, 0, -180);

    // Each provider has its own value for linked: 1 for Google, 3 for Game Center, 5 for Apple ID.
    // One of them is enough for the shorter linked text.
    const bool anyLinked = googleLinked || data.getgamecenterloginonoff() == 3 || data.getappleIDloginonoff() == 5;
    if (!anyLinked) {
        infoLabel = ScreenWidgets::makeLabel(
            manager->getLanguageString("globalstr770") + "\n" + manager->getLanguageString("globalstr771"), 22.f);
        // Extra line spacing is given only while the text is at most 80 high; a longer translation
        // that wraps further keeps the normal spacing to stay inside the box.
        if (infoLabel->getContentSize().height <= 80.f) infoLabel->setLineSpacing(8.f);
        manager->addChild_LayerCenterOffset(box, infoLabel, 3, 0, 116);
    } else {
        infoLabel = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr773"), 24.f);
        infoLabel->setDimensions(400.f, 250.f);
        infoLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        manager->addChild_LayerCenterOffset(box, infoLabel, 3, 0, 110);
    }
    infoLabel->setTextColor(kInfoColour);

    // Kept as a member because handleSignInResult passes it on when a found account is adopted.
    darkCover = ScreenWidgets::addWaitCover(this);

    schedule(&LoginPopup::scheduleFunction);
    return true;
}

void LoginPopup::onClickClosebtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void LoginPopup::onClickGoogleLoginbtn(engine::Ref* sender, Widget::TouchEventType type) {
    // The handler goes on only when followPress returns true; the other touch events end here.
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    googleloginFunction();
}

void LoginPopup::onClickGoogleLoadbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    googleloginLoadFunction();
}

void LoginPopup::onClickGameCenterbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (ScreenWidgets::followPress(sender, type)) sound.normalbuttonsound();
}
void LoginPopup::onClickGameCenterLoadbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (ScreenWidgets::followPress(sender, type)) sound.normalbuttonsound();
}
void LoginPopup::onClickAppleIDbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (ScreenWidgets::followPress(sender, type)) sound.normalbuttonsound();
}
void LoginPopup::onClickAppleIDLoadbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (ScreenWidgets::followPress(sender, type)) sound.normalbuttonsound();
}

void LoginPopup::googleloginFunction() {
    // Noted before the sign-in starts, since handleSignInResult later picks alarm kinds and
    // storage keys by this code.
    data.setgooglelogincode(1);
    if (data.getgoogleloginonoff() == 1) {
        ScreenRequests::showAlarm(this, 83, kPopupZ);
        return;
    }
    sound.normalbuttonsound();
    // Only starts the sign-in. Its outcome comes back through the native function and the tick,
    // not through a return value.
    GoogleSignIn::restart();
}

// The way to an existing game account depends on the link: an unlinked player gets the guest
// popup, a linked one the server choice. A link value other than 0 or 1 opens neither.
void LoginPopup::googleloginLoadFunction() {
    data.setgooglelogincode(1);
    GameManager::getInstance()->guildSelectIndex = 1;
    if (data.getgoogleloginonoff() == 0) {
        ScreenWidgets::addPopup(this, GoogleGuestPopup::create(), kPopupZ);
    } else if (data.getgoogleloginonoff() == 1) {
        ScreenWidgets::addPopup(this, ServerChangePopup::create(), kPopupZ);
    }
}

void LoginPopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    if (data.getgooglelogincnt() == 1) {
        engine::log("!!!! getgooglelogincnt == 1  ssssss");
        // Moving from 1 to 2 makes the request go out once per sign-in; left at 1, each tick would
        // start another.
        data.setgooglelogincnt(2);
        ScreenRequests::start(this, kSignInRequest, 1);
    }
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kSignInRequest)) {
        // Cleared before the answer is handled, because handling it can remove this popup or
        // replace the scene. The return value is still read afterwards.
        ServerWait::clear();
        handleSignInResult();
    }
}

void LoginPopup::handleSignInResult() {
    const int code = data.getgooglelogincode();
    // The codes 1 to 6 are the ones with their own storage key, link switch and alarm kinds; the
    // refused and linked branches test this before using them.
    const bool knownKind = code >= 1 && code <= 6;
    switch (data.getserverreturnvalue()) {
        case GOOGLE_LOGIN_ACCOUNT_FOUND: {
            GoogleSignIn::adoptFoundAccount(code, darkCover);
            GoogleSignIn::resetForLoadedAccount(code, "delId setuuidonoff 2", false);
            // The popup stays on screen during the two second fade, and this flag keeps the back
            // key from removing it meanwhile.
            restartFlag = 1;
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(2.f, LogoScene::createScene(), engine::Color3B(0, 0, 0)));
            break;
        }
        case GOOGLE_LOGIN_ERROR:
            // A kind of 0 means there is no message for this code, and the alarm is left alone.
            if (const int kind = GoogleSignIn::errorKind(code)) data.setalarmcnt(kind);
            // The popup stays open after an error. Back at 0, the count is ready for the next
            // finished sign-in to set it to 1.
            data.setgooglelogincnt(0);
            break;
        case GOOGLE_LOGIN_REFUSED:
            if (!knownKind) break;
            data.setalarmcnt(GoogleSignIn::refusedKind(code));
            if (GoogleSignIn::isGoogle(code)) GoogleSignIn::googleloginhandle(99);
            removeFromParent();
            break;
        case GOOGLE_LOGIN_LINKED:
            // The pulled e-mail and id wait under their own keys and are copied to the lasting
            // ones here, once the server has confirmed the link. A refusal leaves the lasting
            // values unchanged.
            store().setString("savemail", store().getString("savemail2"));
            if (knownKind) {
                store().setString(GoogleSignIn::identityKey(code), store().getString("savgoogleuid2"));
                GoogleSignIn::setLinkedSwitch(code);
                data.setalarmcnt(GoogleSignIn::linkedKind(code));
            }
            data.setnewredonoff(3, 1);
            data.setquestvalue(18, 1);
            data.setmainvaluenew(7);
            removeFromParent();
            break;
        default:
            break;
    }
}

void LoginPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Besides the running count, a restart under way blocks the key, since the scene is already
    // being replaced.
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0 || restartFlag != 0) return;
    sound.normalbuttonsound();
    // Set before closing, so that a screen beneath that checks the same count does not react to
    // this key as well.
    data.setbackbuttoncnt(3);
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    removeFromParent();
}
