/*
 * Asks the player to confirm something, with one or two buttons, and reports the choice through
 * callbacks. init() only prepares an empty content layer, the key listener and the tick;
 * conformPopup() then builds the panel, texts and buttons. Button events pass through
 * followPress(), which tints the button and lets a handler act only on release. The handlers end
 * in closePopup(). While the popup is up, its tick also counts the back key guard down and answers
 * the stored reload state, starting a request again or offering the retry popup.
 */
#include "ui/CheckPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "ui/BackKeyGuard.h"

using engine::Vec2;
using TouchEventType = engine::ui::Widget::TouchEventType;

namespace {
constexpr const char* kPanelPicture = "Popup/okpopup2.png";
constexpr const char* kConfirmPicture = "Button/okbutton.png";
constexpr const char* kClosePicture = "Button/closebutton.png";
// The second button takes the confirm picture when it says the confirm word.
constexpr const char* kConfirmWordKey = "globalstr464";
const engine::Color3B kPressedTint(130, 130, 130);
const engine::Color4B kBlack(0, 0, 0, 255);
constexpr int kBackKeyBlockFrames = 3;

// Chinese, Korean, Japanese and traditional Chinese texts keep the larger body.
bool smallBodyText(int language) { return language != 1 && language != 8 && language != 9 && language != 20; }

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(Vec2(0.f, 0.f));
    child->setPosition(Vec2(0.f, 0.f));
    parent->addChild(child, z);
}
}  // namespace

CheckPopup::~CheckPopup() = default;

bool CheckPopup::init() {
    if (!engine::Layer::init()) return false;
    // Holds what conformPopup() builds. The request runner and the retry popup are added to the
    // popup itself at far higher orders, so they lie above this layer.
    m_content = engine::Layer::create();
    m_content->setAnchorPoint(Vec2(0.f, 0.f));
    m_content->setPosition(Vec2(0.f, 0.f));
    addChild(m_content, 210);

    LayerListeners::keys(this);
    schedule(&CheckPopup::scheduleFunction);
    return true;
}

// Needs m_panel, so conformPopup() makes the panel first. `x` is the middle of the button, because
// the anchor is at its bottom centre.
engine::ui::Button* CheckPopup::makeButton(const std::string& picture, const std::string& textKey, float x) {
    GameManager* manager = GameManager::getInstance();
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    // With the pressed action switched off, the tint on the clicked picture marks the press.
    if (button->getRendererClicked()) button->getRendererClicked()->setColor(kPressedTint);
    button->setAnchorPoint(Vec2(0.5f, 0.f));
    button->setPosition(Vec2(x, 28.f));
    m_panel->addChild(button, 1);

    engine::Label* text = engine::Label::createWithTTF(manager->getLanguageString(textKey),
                                                       manager->getLanguageString3(), 27.f);
    text->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    const engine::Size size = button->getContentSize();
    text->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    button->addChild(text);
    return button;
}

// Called after init(), whose m_content it fills. An empty second callback makes the second button
// a plain close button.
void CheckPopup::conformPopup(const std::string& title, const std::string& text, const Callback& confirmCallback,
                              bool oneButton, const std::string& confirmKey, const std::string& secondKey,
                              const Callback& secondCallback) {
    GameManager* manager = GameManager::getInstance();
    m_confirmCallback = confirmCallback;
    m_secondCallback = secondCallback;

    manager->blackSpriteCreate(m_content, 150);

    m_panel = engine::Sprite::create(kPanelPicture);
    m_panel->setAnchorPoint(Vec2(0.f, 0.f));
    m_panel->setPosition(Vec2(static_cast<float>(manager->winWidthOffset + 322), 110.f));
    m_content->addChild(m_panel, 11);
    const float middle = m_panel->getContentSize().width / 2.f;

    // On a panel 640 wide the middle is 320, which puts the confirm button at 440 and the second
    // one at 200.
    m_confirmButton = makeButton(kConfirmPicture, confirmKey, middle + 120.f);
    m_secondButton = makeButton(secondKey == kConfirmWordKey ? kConfirmPicture : kClosePicture, secondKey,
                                middle - 120.f);

    m_title = engine::Label::createWithTTF(title, manager->getLanguageString3(), 28.f);
    m_title->enableOutline(kBlack, 1);
    m_title->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    m_title->setAnchorPoint(Vec2(0.5f, 1.f));
    m_title->setPosition(Vec2(320.f, 469.f));
    m_panel->addChild(m_title, 30);

    // Language 8 gets size 26 with 8 of extra line spacing; language 2 gets size 22 with none.
    const bool small = smallBodyText(manager->language);
    m_body = engine::Label::createWithTTF(text, manager->getLanguageString3(), small ? 22.f : 26.f,
                                          engine::Size(560.f, 380.f), engine::TextHAlignment::CENTER,
                                          engine::TextVAlignment::CENTER);
    m_body->setLineSpacing(small ? 0.f : 8.f);
    m_body->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    m_body->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_body->setPosition(Vec2(320.f, 280.f));
    m_panel->addChild(m_body, 31);

    m_confirmButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onClickOkbtn(sender, type); });
    // The two handlers differ in more than the call: the plain close also clears the pending
    // message, while the callback path leaves alone whatever message the callback raises.
    if (m_secondCallback) {
        m_secondButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickCallBackbtn(sender, type); });
    } else {
        m_secondButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickClosebtn(sender, type); });
    }
    if (oneButton) {
        // The second button is hidden rather than left out, so m_secondButton is set in both
        // layouts; the confirm button takes the middle.
        m_secondButton->setVisible(false);
        m_confirmButton->setPosition(Vec2(middle, 28.f));
    }
}

// True only for a release inside the button, which is when a handler may act. A finger that slides
// off turns the button white again, and sliding back does not tint it anew.
bool CheckPopup::followPress(engine::Ref* sender, TouchEventType eventType) {
    auto* button = static_cast<engine::ui::Widget*>(sender);
    GameManager* manager = GameManager::getInstance();
    switch (eventType) {
        case TouchEventType::BEGAN:
            manager->FindChildNodeSetColor(button, kPressedTint);
            return false;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0))
                manager->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return false;
        case TouchEventType::CANCELED:
            return false;
        case TouchEventType::ENDED:
            return true;
    }
    return false;
}

void CheckPopup::onClickOkbtn(engine::Ref* sender, TouchEventType eventType) {
    if (!followPress(sender, eventType)) return;
    // The callback may remove this popup from its parent. The extra reference keeps the object
    // alive until closePopup() has run and the handler returns.
    engine::RefPtr<CheckPopup> keep(this);
    sound.normalbuttonsound();
    // Runs before the popup closes, so the callback still finds it in the scene unless it removes
    // it itself.
    if (m_confirmCallback) m_confirmCallback(true);
    closePopup();
}

void CheckPopup::onClickCallBackbtn(engine::Ref* sender, TouchEventType eventType) {
    if (!followPress(sender, eventType)) return;
    engine::RefPtr<CheckPopup> keep(this);
    sound.normalbuttonsound();
    // Takes the pressed tint off before the callback runs, as followPress() leaves it on at
    // release.
    GameManager::getInstance()->FindChildNodeSetColor(static_cast<engine::Node*>(sender), engine::Color3B::WHITE);
    if (m_secondCallback) m_secondCallback(true);
    closePopup();
}

void CheckPopup::onClickClosebtn(engine::Ref* sender, TouchEventType eventType) {
    if (!followPress(sender, eventType)) return;
    engine::RefPtr<CheckPopup> keep(this);
    sound.normalbuttonsound();
    clearPendingMessage();
    closePopup();
}

// Acts like the plain close button, even where the second button is hidden or has a callback: no
// callback is called. m_lock switches the key off altogether.
void CheckPopup::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    if (m_lock || keyCode != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    clearPendingMessage();
    // Set before the popup goes, so that a popup behind it ignores the key until the guard has
    // been counted down.
    savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    closePopup();
}

// No message is left pending, and a banner that is up goes away.
void CheckPopup::clearPendingMessage() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

// May drop the last reference to the popup. Callers either hold one of their own or touch no
// member afterwards.
void CheckPopup::closePopup() { removeFromParent(); }

void CheckPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        // Put back before the runner is made; left at RELOAD_RETRY, the state would add another
        // runner on every frame.
        savedata.setreloadonoff(RELOAD_NORMAL);
        // Starts the loaded count afresh, so that the repeated request is not taken for finished.
        savedata.setnowloadingcnt(0);
        if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
    }
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // The request's code and count stay: the player's retry sends the same request again,
        // and the screen that waits for it still sees it finish.
        savedata.setnowloadingcnt(0);
        // Moves on from RELOAD_GAVE_UP so that one failure raises one retry popup, not one a
        // frame.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            addAtOrigin(this, popup, 99999);
        }
    }
}
