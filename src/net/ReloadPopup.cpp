/*
 * Puts a popup over the screen when a request has failed and turns the player's answer into a
 * reloadonoff state on which other code re-sends. init notes two values of ServerWait, and the
 * tick compares them so that a popup of type 0 goes by itself once its request was answered late
 * or its screen has gone. Touches reach the two buttons through pressButton, while the tick keeps
 * the back key held. The list of standing popups decides whether cleanup may end the wait.
 */
#include "net/ReloadPopup.h"

#include <algorithm>
#include <vector>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/app/Application.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "net/ReloadCode.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"

namespace {

const engine::Color3B kPressedTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kBodyColour(169, 196, 239, 255);
constexpr int kButtonSideways = 130;
constexpr int kButtonRaise = 28;
constexpr int kCaptionSize = 25;
constexpr float kCaptionWidth = 190.f;
// The frames of backbuttoncnt the popup holds, renewed on every tick (the runner's hold).
constexpr int kBackKeyHold = 5;

// The popups made and not yet taken off: one taken off while another still stands leaves the
// wait to that one.
std::vector<const ReloadPopup*>& standing() {
    // The list holds plain pointers and owns nothing, so a popup has to leave it before its memory
    // goes.
    static std::vector<const ReloadPopup*> popups;
    return popups;
}

// Does nothing for a popup that is not in the list, so cleanup and the destructor can both call
// it.
void forget(const ReloadPopup* popup) { std::erase(standing(), popup); }

}  // namespace

ReloadPopup* ReloadPopup::create() { return engine::createNode<ReloadPopup>(); }

ReloadPopup::ReloadPopup() = default;

// Covers a popup destroyed without a cleanup, which would otherwise leave a dangling pointer in
// the list.
ReloadPopup::~ReloadPopup() { forget(this); }

void ReloadPopup::cleanup() {
    Layer::cleanup();
    // Has to come before the test below: with its own entry still in the list, the popup would
    // count as another one standing and the wait would never be ended here.
    forget(this);
    // Taken off with its screen before its retry or the late answer: no screen is left to retry
    // the request it stood for, so the wait ends with it.
    if (m_popupType != 0 || !standing().empty() || data.getreloadonoff() != RELOAD_POPUP_SHOWN ||
        data.getwhatserverloading() == 0)
        return;
    engine::log("!!!! request %d: its reload popup went before its retry; the wait ends with it",
                data.getwhatserverloading());
    ServerWait::clear();
}

engine::Label* ReloadPopup::makeText(const std::string& text, int size) {
    return engine::Label::createWithTTF(text, GameManager::getInstance()->getLanguageString3(),
                                        static_cast<float>(size));
}

engine::Label* ReloadPopup::makeCaption(const std::string& text) {
    const std::string font = GameManager::getInstance()->getLanguageString3();
    int size = kCaptionSize;
    engine::Label* caption = engine::Label::createWithTTF(text, font, static_cast<float>(size));
    caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    caption->setTextColor(engine::Color4B(235, 235, 235, 255));
    // Measured again after each step: a caption 200 wide at size 25 is tried at 24, then 23, until
    // it is at most 190 wide. The size stops at 1, so a text that never fits cannot loop for ever.
    while (caption->getContentSize().width > kCaptionWidth && size > 1) {
        --size;
        caption->setTTFConfig(engine::TTFConfig(font, static_cast<float>(size)));
    }
    return caption;
}

engine::Sprite* ReloadPopup::makeButton(const char* image) { return engine::Sprite::create(image); }

void ReloadPopup::playEffect(const char* file) {
    if (SaveData().geteffectsoundonoff() == 1) audio::AudioEngine::getInstance()->playEffect(file);
}

// Opened in the device's browser through the application, as the boot screens open it; the log
// names the page without its query.
void ReloadPopup::openCommunityPage() {
    const std::string page = ServerAddresses::communityPage();
    // Without a "?" find gives npos, and substr then keeps the whole address.
    engine::log("!!!! open url : %s", page.substr(0, page.find('?')).c_str());
    engine::Application::openURL(page);
}

bool ReloadPopup::init() {
    if (!Layer::init()) return false;

    standing().push_back(this);
    // Only a change after this point closes the popup: if the value is 3 now, the popup stays
    // while it reads 3, so answers from before the opening do not count.
    m_answeredAtOpening = ServerWait::answeredAfterGivingUp();
    m_endedAtOpening = ServerWait::endedWithTheirScreen();
    data.setautoonoff(0);
    data.setreloadcnt(data.getreloadcnt() + 1);
    // Clears the verdict of an earlier reply, such as the 1 that PostmanApi stores for an accepted
    // report, so it is not taken for an answer to the failed request.
    data.setserverreturnvalue(0);
    playEffect("Sound/warning.mp3");

    LayerListeners::keys(this);
    auto* touches = LayerListeners::touches(this, true);
    // A cancelled touch has to drop the pressed button and its tint just as an ended one does.
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };

    GameManager* manager = GameManager::getInstance();
    // The full-window black cover behind the frame.
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setOpacity(150);
    cover->setScale(3.f);
    manager->addChild_WindowCenterOffset(this, cover, -1, 0, 0);

    engine::Sprite* frame = engine::Sprite::create("Popup/okpopup2.png");
    manager->addChild_WindowCenterOffset(this, frame, 99999, 0, 0);
    m_frame = frame;
    const engine::Size size = frame->getContentSize();

    m_rightButton = makeButton("Button/okbutton.png");
    // Anchored at the middle of its lower edge, so the raise is counted from the bottom of the
    // frame. In a frame 600 wide the buttons stand at x 430 and 170.
    m_rightButton->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    m_rightButton->setPosition(size.width * 0.5f + kButtonSideways, kButtonRaise);
    frame->addChild(m_rightButton, 1);
    manager->addChild_LayerCenterOffset(m_rightButton, makeCaption(manager->getLanguageString("globalstr1175")), 1, 0,
                                        0);

    m_leftButton = makeButton("Button/closebutton.png");
    m_leftButton->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    m_leftButton->setPosition(size.width * 0.5f - kButtonSideways, kButtonRaise);
    frame->addChild(m_leftButton, 1);
    manager->addChild_LayerCenterOffset(m_leftButton, makeCaption(manager->getLanguageString("globalstr1159")), 1, 0,
                                        0);

    m_title = makeText(manager->getLanguageString("globalstr528"), 28);
    m_title->enableOutline(engine::Color4B::BLACK, 1);
    m_title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    manager->setPosition_LayerTopOffset(frame, m_title, 0, -13, 0.5f, 1.f);
    frame->addChild(m_title, 3);
    m_bodyFirst = makeText("", 24);
    m_bodyFirst->setTextColor(kBodyColour);
    manager->setPosition_LayerCenterOffset(frame, m_bodyFirst, 0, 50, 0.5f, 0.5f);
    frame->addChild(m_bodyFirst, 3);
    m_bodySecond = makeText("", 24);
    m_bodySecond->setTextColor(kBodyColour);
    manager->setPosition_LayerCenterOffset(frame, m_bodySecond, 0, 10, 0.5f, 0.5f);
    frame->addChild(m_bodySecond, 3);

    // Fills the two body lines created empty above and replaces the title's first text.
    positionFunction();
    // Holds the back key from the start, before the first tick renews it.
    data.setbackbuttoncnt(kBackKeyHold);
    schedule(&ReloadPopup::scheduleFunction);
    return true;
}

void ReloadPopup::positionFunction() {
    GameManager* manager = GameManager::getInstance();
    m_title->setString(manager->getLanguageString("globalstr876"));
    m_bodyFirst->setString(manager->getLanguageString("globalstr877"));
    m_bodySecond->setString(manager->getLanguageString("globalstr878"));
}

void ReloadPopup::onClickClosebtn(engine::Ref* sender, TouchEventType event) {
    auto* button = static_cast<engine::Node*>(sender);
    switch (event) {
        case TouchEventType::BEGAN:
            button->setColor(kPressedTint);
            break;
        case TouchEventType::MOVED:
            break;  // pressButton restores the colour once the touch has left the button
        case TouchEventType::ENDED:
            button->setColor(kWhite);
            playEffect("Sound/normalbutton.mp3");
            // The type decides who re-sends: 0 leaves it to the screen, 1 to the popup's opener.
            // Another type closes without touching reloadonoff.
            if (m_popupType == 0) {
                // Set before the popup is removed: a cleanup that still found RELOAD_POPUP_SHOWN
                // would end the wait and the retry would be lost.
                data.setreloadonoff(RELOAD_RETRY);
            } else if (m_popupType == 1) {
                data.setreloadonoff(RELOAD_RETRY_OWN);
            }
            removeFromParent();
            break;
        case TouchEventType::CANCELED:
            break;
    }
}

void ReloadPopup::onClickOKbtn(engine::Ref* sender, TouchEventType event) {
    auto* button = static_cast<engine::Node*>(sender);
    switch (event) {
        case TouchEventType::BEGAN:
            button->setColor(kPressedTint);
            break;
        case TouchEventType::ENDED:
            playEffect("Sound/normalbutton.mp3");
            button->setColor(kWhite);
            // The popup stays open and reloadonoff is unchanged, so the player can still retry
            // after visiting the page.
            openCommunityPage();
            break;
        default:
            break;
    }
}

bool ReloadPopup::hits(engine::Node* button, engine::Touch* touch) const {
    if (!button || !button->getParent()) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted into the parent's
    // space, not the button's own.
    const engine::Vec2 local = button->getParent()->convertToNodeSpace(touch->getLocation());
    return button->getBoundingBox().containsPoint(local);
}

// Go by the members, not the handler names: the right button, drawn with okbutton.png, closes the
// popup for a retry, and the left one, drawn with closebutton.png, opens the community page.
void ReloadPopup::pressButton(engine::Node* button, TouchEventType event) {
    if (button == m_rightButton) {
        onClickClosebtn(button, event);
    } else if (button == m_leftButton) {
        onClickOKbtn(button, event);
    }
}

bool ReloadPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_pressed = nullptr;
    for (engine::Node* button : {static_cast<engine::Node*>(m_rightButton), static_cast<engine::Node*>(m_leftButton)}) {
        if (hits(button, touch)) {
            m_pressed = button;
            pressButton(button, TouchEventType::BEGAN);
            break;
        }
    }
    // The touch is claimed even when it hits no button; m_pressed is then null and the later touch
    // events do nothing.
    return true;
}

void ReloadPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_pressed) return;
    const bool inside = hits(m_pressed, touch);
    // The tint follows the finger here because neither handler acts on MOVED. Sliding off and back
    // on tints the button again, and a release there still counts as a click.
    m_pressed->setColor(inside ? kPressedTint : kWhite);
    pressButton(m_pressed, TouchEventType::MOVED);
}

void ReloadPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* button = m_pressed;
    // Cleared before the click is delivered: the close handler takes the popup off, which may
    // destroy it, so no member is used after that call.
    m_pressed = nullptr;
    if (!button) return;
    if (hits(button, touch)) {
        pressButton(button, TouchEventType::ENDED);
    } else {
        button->setColor(kWhite);
        pressButton(button, TouchEventType::CANCELED);
    }
}

void ReloadPopup::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (m_pressed) {
        m_pressed->setColor(kWhite);
        pressButton(m_pressed, TouchEventType::CANCELED);
    }
    m_pressed = nullptr;
}

// The back key neither closes the popup nor retries; the player has to use a button.
void ReloadPopup::onKeyReleased(engine::KeyCode, engine::Event*) {}

void ReloadPopup::onExit() {
    // Gives the back key free at once instead of leaving the last hold to run out.
    data.setbackbuttoncnt(0);
    engine::Layer::onExit();
}

void ReloadPopup::scheduleFunction(float) {
    // Renewed ahead of the type test, so popups of every type keep the back key held.
    data.setbackbuttoncnt(kBackKeyHold);
    // Only a popup of type 0 goes by itself; the others wait for the player.
    if (m_popupType != 0) return;
    if (ServerWait::endedWithTheirScreen() != m_endedAtOpening) {
        engine::log("!!!! the screen that sent the request behind the reload popup went: the popup goes");
    } else if (ServerWait::answeredAfterGivingUp() != m_answeredAtOpening) {
        engine::log("!!!! the request behind the reload popup was answered: the popup goes");
    } else {
        return;
    }
    // Stops the tick first, so a later one cannot log and take the popup off a second time.
    unschedule(&ReloadPopup::scheduleFunction);
    // Held by the scheduler until this tick returns.
    engine::NodeReleaseQueue::takeOffScreen(this, 1);
}
