/*
 * Shows a fixed notice with one OK button over a darkened screen and removes itself when it is
 * dismissed. init lays out the pictures and texts and starts the schedule; touches are passed to
 * m_buttons, whose answer on release decides about closing. The back key is gated by a counter in
 * the saved data that other popups use too, and scheduleFunction counts it down.
 */
#include "tools/pointShopOkPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kOk = 2;
const char* const kFont = "fonts/nanum.otf";

engine::Label* edged(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

}  // namespace

pointShopOkPopup::~pointShopOkPopup() = default;

bool pointShopOkPopup::init() {
    if (!engine::Layer::init()) return false;
    sound.warningsound();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager::getInstance()->blackSpriteCreate(this, 150);
    const float x = static_cast<float>(m_baseX);
    const float y = static_cast<float>(m_baseY);
    engine::Sprite* frame = engine::Sprite::create("Popup/okpopup2.png");
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    frame->setPosition(x, y);
    addChild(frame, 1);
    engine::Sprite* ok = engine::Sprite::create("Button/okbutton.png");
    ok->setAnchorPoint(engine::Vec2(0.f, 0.f));
    ok->setPosition(539.f, y + 28.f);
    addChild(ok, 2);

    m_title = edged("포인트 구매", 28.f);
    m_title->setPosition(640.f, y + 452.f);
    addChild(m_title, 3);
    m_body = edged(TextFormat::fill("보석 %d 받았습니다.", {kGems}), 24.f);
    m_body->setLineHeight(35.f);
    m_body->setPosition(640.f, y + 267.f);
    addChild(m_body, 3);

    m_buttons.build(this, 100);
    // The touch area follows the OK picture placed above: with m_baseY at 110 it runs from 140 to
    // 213 in height. Moving the picture means moving this area and the cover position as well.
    m_buttons.add({kOk, 540.f, 740.f, y + 30.f, y + 103.f, "ButtonCover/buttoncover1.png", engine::Vec2(539.f, y + 28.f)});
    schedule(&pointShopOkPopup::scheduleFunction);
    return true;
}

bool pointShopOkPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_buttons.began(touch->getLocation());
    return true;
}

void pointShopOkPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { m_buttons.moved(touch->getLocation()); }

void pointShopOkPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (m_buttons.ended(touch->getLocation()) == kOk) close();
}

void pointShopOkPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    // A non-zero counter makes handlers that test it ignore the back key, so one press does not
    // close several layers at once.
    data.setbackbuttoncnt(3);
    close();
}

void pointShopOkPopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}

// A notice ends with itself, not with the application.
void pointShopOkPopup::close() {
    // removeFromParent may release the last reference to this popup, so it has to stay the last
    // step.
    unschedule(&pointShopOkPopup::scheduleFunction);
    removeFromParent();
}
