/*
 * Shows a blocking notice whose only way out is to end the application, by the OK button or the
 * back key. The wording is chosen by textsFor from the count stored in SaveData, read once while
 * the popup is built. Touches elsewhere are claimed and ignored.
 */
#include "boot/HackuserPopup.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
constexpr int kPermanent = 1000;
}  // namespace

HackuserPopup* HackuserPopup::create() { return engine::createNode<HackuserPopup>(); }

HackuserPopup::HackuserPopup() = default;
HackuserPopup::~HackuserPopup() = default;

// Picks title and body from one number. 1000 uses the same text for both, 9998 and 9999 share a
// title but differ in the body, and the rest is put into the sentence as days: 7 gives the title
// globalstr693 and a body with "7일".
HackuserPopup::Texts HackuserPopup::textsFor(int count) {
    const GameManager* manager = GameManager::getInstance();
    if (count == kPermanent) {
        const std::string text = manager->getLanguageString("globalstr694");
        return {text, text};
    }
    if (count == 9998) return {manager->getLanguageString("globalstr695"), manager->getLanguageString("globalstr1553")};
    if (count == 9999) return {manager->getLanguageString("globalstr695"), manager->getLanguageString("globalstr696")};
    // Every other count is a number of days (1 to 999, and 1001 to 9997 as well, which would
    // otherwise show an empty notice).
    char body[128];
    // As UTF-8 the sentence takes 53 bytes without the number, and an int adds at most 11, so 128
    // bytes hold it with the terminator.
    std::snprintf(body, sizeof body, "정책을 위반하여 접속이 %i일 차단됩니다.", count);
    return {manager->getLanguageString("globalstr693"), body};
}

bool HackuserPopup::init() {
    if (!Layer::init()) return false;
    sound.warningsound();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);

    popupImage = engine::Sprite::create("Popup/okpopup2.png");
    // The panel must be placed before its position is read below to line up the texts.
    manager->addChild_WindowCenterOffset(this, popupImage, 1, 0, 0);
    const engine::Size size = popupImage->getContentSize();

    engine::ui::Button* ok = ScreenWidgets::makeButton(
        "Button/okbutton.png", 1, [this](engine::Ref* s, Widget::TouchEventType t) { onClickOkbtn(s, t); });
    ScreenWidgets::addCaption(ok, "globalstr464");
    ok->setAnchorPoint(Vec2(0.5f, 0.f));
    ok->setPosition(size.width / 2.f, 28.f);
    popupImage->addChild(ok, 1);

    const Texts texts = textsFor(data.getrechackusercnt());
    const float centreX = 640.f + static_cast<float>(manager->winWidthOffset);
    // The texts are children of the popup, not of the panel, so the panel's lower edge is worked
    // out from its centre. With a height of 400 the title would lie 360 above that edge and the
    // body 220.
    const float bottom = popupImage->getPositionY() - size.height / 2.f;
    titleLabel = ScreenWidgets::makeLabel(texts.title, 28.f);
    titleLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(titleLabel);
    titleLabel->setPosition(centreX, bottom + size.height - 40.f);
    addChild(titleLabel, 3);
    bodyLabel = ScreenWidgets::makeLabel(texts.body, 24.f);
    bodyLabel->setLineHeight(35.f);
    bodyLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(bodyLabel);
    bodyLabel->setPosition(centreX, bottom + size.height / 2.f + 20.f);
    addChild(bodyLabel, 3);

    schedule(&HackuserPopup::scheduleFunction);
    return true;
}

void HackuserPopup::onClickOkbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    engine::Director::getInstance()->end();
}

// Returning true claims the touch, and the empty handlers below then let it pass without effect.
bool HackuserPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void HackuserPopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void HackuserPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void HackuserPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    engine::Director::getInstance()->end();
}

void HackuserPopup::scheduleFunction(float) {
    // Without this countdown, a count left above 0 by a popup closed with the back key would keep
    // that key from working here.
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}
