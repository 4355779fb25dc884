/*
 * Shows a modal-style notice with one text and an OK button, and keeps the reload handling running
 * while it is up. openOn makes the popup, fills it through conformPopup and only then adds it to
 * the parent. init prepares the content layer that conformPopup builds on, so it has to run first.
 * OK and the back key both end in close, which resets the shared alarm values before the popup
 * leaves its parent.
 */
#include "guild/GuildOKPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "guild/GuildButtons.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"

namespace {

const engine::Color4B kBlack(0, 0, 0, 255);

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) { PopupPlacement::place(parent, child, z); }

}  // namespace

GuildOKPopup::~GuildOKPopup() = default;

// Gives null without a parent or when creation fails. The popup is complete before it joins the
// parent, and the parent then holds it, so the returned pointer is good only while the popup stays
// there.
GuildOKPopup* GuildOKPopup::openOn(engine::Node* parent, int type, const std::string& text, int z) {
    if (!parent) return nullptr;
    GuildOKPopup* popup = create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    popup->setPosition(0.f, 0.f);
    popup->conformPopup(type, text);
    parent->addChild(popup, z);
    return popup;
}

// TYPE_TEXT and unknown numbers fall to the empty key, which conformPopup takes as having no text
// of its own.
const char* GuildOKPopup::textKey(int type) {
    switch (type) {
        case TYPE_JOINED: return "globalstr660";
        case TYPE_ENDED: return "globalstr661";
        case TYPE_ENDED_OTHER: return "globalstr662";
        case TYPE_MASTER: return "globalstr663";
        case TYPE_PENDING: return "globalstr664";
        case TYPE_PACK1: return "globalstr665";
        case TYPE_PACK3: return "globalstr666";
        case TYPE_DIA500: return "globalstr1619";
        default: return "";
    }
}

bool GuildOKPopup::init() {
    if (!engine::Layer::init()) return false;
    contentLayer = engine::Layer::create();
    contentLayer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The z of 10001 lies below the 99999 and 100000 used in scheduleFunction, so the loading and
    // reload popups cover the notice.
    addChild(contentLayer, 10001);
    LayerListeners::keys(this);
    auto* touches = LayerListeners::touchesAt(this, contentLayer, true);
    (void)touches;
    schedule(&GuildOKPopup::scheduleFunction);
    return true;
}

void GuildOKPopup::conformPopup(int type, const std::string& text) {
    GameManager* manager = GameManager::getInstance();
    popupType = type;
    const float offset = static_cast<float>(manager->winWidthOffset);
    const std::string font = manager->getLanguageString3();

    manager->blackSpriteCreate(contentLayer, 150);

    panel = engine::Sprite::create("Popup/okpopup2.png");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The window's width offset moves the panel along with the rest of the screen: an offset of
    // 100 puts its left edge at 422.
    panel->setPosition(offset + 322.f, 110.f);
    contentLayer->addChild(panel, 11);

    engine::ui::Button* ok = GuildButtons::make("Button/okbutton.png");
    ok->setName("okButton");
    ok->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // With the anchor at the bottom centre, half the panel's width centres the button whatever the
    // picture's size.
    ok->setPosition(engine::Vec2(panel->getContentSize().width / 2.f, 28.f));
    ok->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) { onClickOkbtn(sender, event); });
    panel->addChild(ok, 1);
    engine::Label* caption = engine::Label::createWithTTF(manager->getLanguageString("globalstr464"), font, 27.f);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(ok->getContentSize().width / 2.f, ok->getContentSize().height / 2.f);
    caption->enableShadow(kBlack, engine::Size(2.f, -2.f));
    ok->addChild(caption);

    engine::Label* title = engine::Label::createWithTTF(manager->getLanguageString("globalstr528"), font, 28.f);
    title->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    title->setPosition(320.f, 465.f);
    title->enableOutline(kBlack, 1);
    title->enableShadow(kBlack, engine::Size(2.f, -2.f));
    panel->addChild(title, 13);

    const std::string key = textKey(type);
    // A text from the caller wins over the type's own. Type 5 with "" shows globalstr664, type 5
    // with "abc" shows "abc", and type 0 with "" stays blank.
    const std::string body = !text.empty() ? text : (key.empty() ? std::string() : manager->getLanguageString(key));
    // The fixed area of 580 by 350 makes a long text wrap, and the centring keeps a short one in
    // the middle of it.
    bodyLabel = engine::Label::createWithTTF(body, font, 27.f, engine::Size(580.f, 350.f),
                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    bodyLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bodyLabel->setPosition(315.f, 290.f);
    bodyLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
    panel->addChild(bodyLabel, 13);
}

// The common end of OK and the back key. removeFromParent comes last because it may free the
// popup, and savedata and sound are its members.
void GuildOKPopup::close() {
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    removeFromParent();
}

void GuildOKPopup::onClickOkbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!GuildButtons::released(sender, event)) return;
    close();
}

void GuildOKPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A back key counts only while the shared counter is 0. Setting it to 3 makes other handlers
    // with the same test ignore the key for now.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    savedata.setbackbuttoncnt(3);
    close();
}

// Claims the touch wherever it lands, and the two handlers below do nothing with it, so a tap
// beside the panel does not close the notice.
bool GuildOKPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void GuildOKPopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void GuildOKPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void GuildOKPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        // The state is changed before the popup is added, so the next tick does not add a second
        // one. The branch below works the same way with RELOAD_POPUP_SHOWN.
        savedata.setreloadonoff(RELOAD_NORMAL);
        savedata.setnowloadingcnt(0);
        addAtOrigin(this, ServerLoadingPopup::create(), 100000);
    }
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // The failed request stays in the wait values, so that the retry sends it again.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            addAtOrigin(this, popup, 99999);
        }
    }
}
