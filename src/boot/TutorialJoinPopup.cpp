/*
 * Runs the nickname popup as a per-frame poll over counters in savedata. init clears those
 * counters and builds the nodes; a touch pressed and released on the same button calls loadAccount
 * or confirmName, which open a popup or start a request and return without waiting.
 * scheduleFunction later finds the answer, the sign-in signal or the closing signal in savedata
 * and acts on it. A sign-in that finds an account starts a frame count that ends in restart.
 */
#include "boot/TutorialJoinPopup.h"

#include "boot/GoogleSignIn.h"
#include "boot/LastIdChangePopup.h"
#include "boot/LogoScene.h"
#include "boot/NicknameCheck.h"
#include "boot/ServerChangePopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenRequests.h"

namespace {

// Request codes: startRequest hands one to ServerWait, and scheduleFunction compares
// whatserverloading with the same two to tell which request an answer belongs to.
constexpr int kNameCheckCode = 43;
constexpr int kSignInCode = 51;
constexpr int kNameCheckKind = 10;
constexpr int kNameFree = 1;
constexpr int kNameRefused = 78;
constexpr int kAccountLoaded = 92;
// Counted in calls of scheduleFunction. signInReply sets the count to 1 and the same call raises
// it to 2, so 120 is reached 118 calls later, about two seconds at 60 frames a second.
constexpr int kRestartFrame = 120;
constexpr int kTutorialDone = 999;

// The sign-in replies of the load button.
constexpr int kLinkedNow = 1;
constexpr int kSignInRefused = 2;
constexpr int kAccountFound = 3;
constexpr int kSignInError = 4;

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(0.f, 0.f);
    parent->addChild(child, z);
}

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// Shrinks the font one point at a time from 25 until the text is at most 190 units wide, so a long
// translation stays on its button. The size stops at 1, which ends the loop even for a text that
// does not fit.
engine::Label* caption(const std::string& text, const std::string& font) {
    float size = 25.f;
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    while (label->getContentSize().width > 190.f && size > 1.f) {
        size -= 1.f;
        label->initWithTTF(text, font, size);
    }
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

}  // namespace

TutorialJoinPopup* TutorialJoinPopup::create() { return engine::createNode<TutorialJoinPopup>(); }

TutorialJoinPopup::TutorialJoinPopup() = default;

TutorialJoinPopup::~TutorialJoinPopup() = default;

engine::Node* TutorialJoinPopup::createServerChangePopup() { return ServerChangePopup::create(); }
engine::Node* TutorialJoinPopup::createNicknameConfirmPopup() { return LastIdChangePopup::create(); }
engine::Scene* TutorialJoinPopup::createLogoScene() { return LogoScene::createScene(); }

std::string TutorialJoinPopup::nameToSend(const std::string& typed) { return NicknameCheck::stripSpaces(typed); }

int TutorialJoinPopup::refusalOf(const std::string& name) {
    NicknameCheck::Result result = NicknameCheck::PASSED;
    if (NicknameCheck::hasSpecialCharacter(name)) {
        engine::log("!!!! TutorialJoinPopup 특수문자 발견");
        result = NicknameCheck::SPECIAL_CHARACTER;
    }
    // Runs second and overwrites the first result, so a name that fails both tests gives 75, not
    // 82.
    if (NicknameCheck::hasForbiddenWord(name, NicknameCheck::forbiddenWords())) result = NicknameCheck::FORBIDDEN_WORD;
    return NicknameCheck::alarmKind(result);
}

bool TutorialJoinPopup::init() {
    if (!engine::Layer::init()) return false;
    pressedButton = NONE;
    panelBaseY = 150;
    restartFrames = 0;
    // Cleared before the first frame: a 1 left in realtempvalue19 would remove the popup at once,
    // a value left in googlelogincnt would block the buttons, and an old 43 or 51 in
    // whatserverloading could pass for a fresh answer.
    savedata.setrealtempvalue19(0);
    savedata.setgooglelogincnt(0);
    savedata.setgooglelogincode(0);
    savedata.setwhatserverloading(0);

    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();
    const float xo = static_cast<float>(gm->winWidthOffset);

    LayerListeners::touches(this, true);

    engine::ui::Button* dimmer = engine::ui::Button::create("Popup/popupblackcover.png");
    dimmer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dimmer->setPosition(engine::Vec2(-300.f, 0.f));
    dimmer->setOpacity(160);
    dimmer->setScale(2.f);
    addChild(dimmer, -1);

    panelSprite = engine::Sprite::create("Popup/idtutorialpopup.png");
    panelSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(panelSprite, 1);
    engine::Label* load = caption(gm->getLanguageString("globalstr1285"), font);
    load->setPosition(188.f, 65.f);
    panelSprite->addChild(load, 3);
    engine::Label* confirm = caption(gm->getLanguageString("globalstr1286"), font);
    confirm->setPosition(447.f, 65.f);
    panelSprite->addChild(confirm, 3);

    buttonCover = engine::Sprite::create();
    buttonCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    buttonCover->setVisible(false);
    addChild(buttonCover, 100);
    titleLabel = engine::Label::createWithTTF("", font, 28.f);
    subtitleLabel = engine::Label::createWithTTF("", font, 24.f);
    noticeLabel = engine::Label::createWithTTF("", font, 22.f);
    addChild(titleLabel, 3);
    addChild(subtitleLabel, 3);
    addChild(noticeLabel, 3);

    nicknameBox = engine::ui::EditBox::create(engine::Size(294.f, 45.f),
                                              engine::Scale9Sprite::create("MainScene/alarmpopup3.png"));
    nicknameBox->setPlaceHolder(gm->getLanguageString("globalstr698"));
    nicknameBox->setMaxLength(10);
    nicknameBox->setAnchorPoint(engine::Vec2(0.f, 0.f));
    nicknameBox->setDelegate(this);
    nicknameBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    nicknameBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    nicknameBox->setFont(font, 22.f);
    nicknameBox->setPosition(engine::Vec2(xo + 494.f, static_cast<float>(panelBaseY + 265)));
    addChild(nicknameBox, 5);

    // At 99999 it lies over the panel and the button cover but under the popups at 100000, so the
    // alarm shown with it stays in front.
    waitCover = engine::Sprite::create("Popup/popupblackcover.png");
    waitCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    waitCover->setPosition(-300.f, 0.f);
    waitCover->setOpacity(100);
    waitCover->setScale(2.f);
    waitCover->setVisible(false);
    addChild(waitCover, 99999);

    positionFunction();
    schedule(&TutorialJoinPopup::scheduleFunction);
    return true;
}

void TutorialJoinPopup::positionFunction() {
    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();
    const float xo = static_cast<float>(gm->winWidthOffset);
    const float base = static_cast<float>(panelBaseY);
    panelSprite->setPosition(xo + 322.f, base);

    titleLabel->initWithTTF(gm->getLanguageString("globalstr1116"), font, 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    titleLabel->setPosition(xo + 640.f, base + 402.f);

    subtitleLabel->initWithTTF(gm->getLanguageString("globalstr1117"), font, 24.f);
    subtitleLabel->enableOutline(engine::Color4B::BLACK, 1);
    subtitleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    subtitleLabel->setTextColor(engine::Color4B(169, 196, 239, 255));
    subtitleLabel->setPosition(xo + 640.f, base + 225.f);

    noticeLabel->initWithTTF(gm->getLanguageString("globalstr1118"), font, 22.f);
    // Measured before setDimensions, which fixes the label's box at 560 by 150 and so hides the
    // text's own width. With base 150 a one-line notice stands at y 266, a longer one at 286.
    const bool oneLine = noticeLabel->getContentSize().width < 558.f;
    noticeLabel->setDimensions(560.f, 150.f);
    noticeLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    noticeLabel->enableOutline(engine::Color4B::BLACK, 1);
    noticeLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    noticeLabel->setTextColor(engine::Color4B(255, 30, 30, 255));
    noticeLabel->setPosition(xo + 640.f, base + (oneLine ? 116.f : 136.f));
}

// Takes x with winWidthOffset already removed, but y as it is on the screen, since panelBaseY is
// added here. With panelBaseY at 150 the buttons span y 180 to 253, edges included: x 500 gives
// LOAD, 700 gives CONFIRM, and 640 falls in the gap and gives NONE.
int TutorialJoinPopup::buttonAt(float x, float y) const {
    const float base = static_cast<float>(panelBaseY);
    if (y < base + 30.f || y > base + 103.f) return NONE;
    if (x >= 409.f && x <= 616.f) return LOAD;
    if (x >= 668.f && x <= 870.f) return CONFIRM;
    return NONE;
}

bool TutorialJoinPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A blocked touch still returns true, so it is claimed; pressedButton stays NONE and the
    // release starts nothing.
    if (savedata.getrealtempvalue19() != 0 || restartFrames != 0 || savedata.getgooglelogincnt() != 0) return true;
    const float xo = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - xo;
    const float base = static_cast<float>(panelBaseY);
    const int button = buttonAt(x, at.y);
    if (button != NONE) {
        buttonCover->initWithFile("ButtonCover/buttoncover1.png");
        buttonCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        buttonCover->setPosition(xo + (button == LOAD ? 409.f : 668.f), base + 28.f);
        buttonCover->setVisible(true);
        pressedButton = button;
    } else if (x >= 532.f && x <= 747.f && at.y >= base + 240.f && at.y <= base + 350.f) {
        sound.normalbuttonsound();
    }
    return true;
}

// pressedButton is kept while the finger is off the button, so sliding back shows the cover again
// and the release counts.
void TutorialJoinPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    buttonCover->setVisible(buttonAt(x, at.y) == pressedButton);
}

void TutorialJoinPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    buttonCover->setVisible(false);
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // Copied and reset before anything starts, so the press is over whatever the action does. A
    // press on LOAD released on CONFIRM, x 500 then 700, starts neither.
    const int pressed = pressedButton;
    pressedButton = NONE;
    if (pressed == NONE || buttonAt(x, at.y) != pressed) return;
    if (pressed == LOAD) loadAccount();
    else confirmName();
}

void TutorialJoinPopup::onKeyReleased(engine::KeyCode, engine::Event*) {}

void TutorialJoinPopup::editBoxEditingDidBegin(engine::ui::EditBox*) {}
void TutorialJoinPopup::editBoxEditingDidEnd(engine::ui::EditBox*) {}
void TutorialJoinPopup::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}
void TutorialJoinPopup::editBoxReturn(engine::ui::EditBox*) {}

void TutorialJoinPopup::loadAccount() {
    sound.normalbuttonsound();
    // Set before the list opens, as signInReply and restart read this code later. The sign-in
    // request is not started here but in scheduleFunction, once googlelogincnt becomes 1.
    savedata.setgooglelogincode(2);
    GameManager::getInstance()->guildSelectIndex = 1;
    if (engine::Node* list = createServerChangePopup()) {
        addAtOrigin(this, list, 100000);
    } else {
        engine::log("!!!! the server list is not available: no account can be loaded");
    }
}

void TutorialJoinPopup::confirmName() {
    sound.normalbuttonsound();
    // The tests run on the name as it is sent.
    const std::string name = nameToSend(nicknameBox->getText());
    const int refusal = refusalOf(name);
    if (refusal != 0) {
        showAlarm(refusal);
        return;
    }
    // Stored only after the device tests pass, so a name refused there leaves the earlier entry
    // alone. The name and the request kind both go in before startRequest, which is given only the
    // code.
    store().setString("savlastidchange", name);
    savedata.setsenduservaluecnt(kNameCheckKind);
    startRequest(kNameCheckCode);
}

void TutorialJoinPopup::showAlarm(int kind) {
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) addAtOrigin(this, alarm, 100000);
}

void TutorialJoinPopup::startRequest(int code) {
    ServerWait::start(code, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
}

void TutorialJoinPopup::scheduleFunction(float) {
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);

    // A lambda, not a stored value, because the wait can change between the two tests of one
    // frame. The counts alone are not enough, as 0 of 0 also passes; the request code tells whose
    // answer it is.
    auto answered = [this] { return savedata.getnowloadingcnt() >= savedata.getfullloadingcnt(); };
    if (answered() && savedata.getwhatserverloading() == kNameCheckCode) {
        // Ends the wait before the answer is handled: while whatserverloading still read 43, each
        // frame would open another popup.
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == kNameFree) {
            if (engine::Node* confirm = createNicknameConfirmPopup()) {
                addAtOrigin(this, confirm, 100000);
            } else {
                engine::log("!!!! the nickname confirmation is not available");
            }
        } else {
            showAlarm(kNameRefused);
        }
    }

    // A 1 asks for the sign-in request and 2 marks it as started. Moving to 2 first gives one
    // request for each signal, and any value but 0 keeps onTouchBegan closed.
    if (savedata.getgooglelogincnt() == 1) {
        savedata.setgooglelogincnt(2);
        startRequest(kSignInCode);
    }
    if (answered() && savedata.getwhatserverloading() == kSignInCode) signInReply();

    if (restartFrames >= 1) {
        restartFrames += 1;
        if (restartFrames == kRestartFrame) restart();
    }

    // Kept last, as removing the popup may destroy it and no member may be used after that. The 2
    // keeps the test from passing twice and still blocks touch-downs.
    if (savedata.getrealtempvalue19() == 1) {
        savedata.setrealtempvalue19(2);
        removeFromParent();
    }
}

void TutorialJoinPopup::signInReply() {
    ServerWait::clear();
    const int code = savedata.getgooglelogincode();
    const int reply = savedata.getserverreturnvalue();
    switch (reply) {
        case kAccountFound:
            GoogleSignIn::keepSignedInIdentity(code);
            // Starts the countdown to restart and, being no longer 0, keeps the buttons blocked
            // meanwhile.
            restartFrames = 1;
            showAlarm(kAccountLoaded);
            waitCover->setVisible(true);
            savedata.setrealphoneservercnt(savedata.gettempserverchoose());
            break;
        case kSignInError:
            // Kind 0 means no message for this code; the sign-in count is cleared either way, so
            // the player can try again.
            if (const int kind = GoogleSignIn::errorKind(code)) showAlarm(kind);
            savedata.setgooglelogincnt(0);
            break;
        default: {
            // Linked to this new account, or refused: nothing to load. Say so and hand the
            // buttons and the back key back, instead of staying blocked for good.
            const int kind = reply == kLinkedNow ? GoogleSignIn::linkedKind(code)
                             : reply == kSignInRefused ? GoogleSignIn::refusedKind(code)
                                                       : 0;
            // A reply other than these two gives kind 0: no alarm, yet the counters below are
            // still cleared.
            if (kind) showAlarm(kind);
            if (reply == kSignInRefused && GoogleSignIn::isGoogle(code)) GoogleSignIn::googleloginhandle(99);
            savedata.setgooglelogincnt(0);
            savedata.setbackbuttoncnt(0);
            break;
        }
    }
}

// Writes the state the app starts again with before the logo scene replaces this one, so that
// scene already finds it. googlelogincode is read once more here, so it has to keep its value
// through the countdown.
void TutorialJoinPopup::restart() {
    savedata.setnewredonoff(1, 0);
    savedata.setquestvalue(18, 1);
    savedata.settutorialcnt(kTutorialDone);
    savedata.setidmakeonoff(1);
    savedata.setuuidonoff(99);
    savedata.setenhancewaringonoff(1);
    savedata.setgearwaringonoff(1);
    GoogleSignIn::setLinkedSwitch(savedata.getgooglelogincode());
    if (engine::Scene* logo = createLogoScene()) engine::Director::getInstance()->replaceScene(logo);
}
