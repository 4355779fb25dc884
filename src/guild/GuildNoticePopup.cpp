/*
 * Shows one guild notice over the board. The control path has two steps: init builds the frame,
 * the close button and a count of 0, then popupType fills in the title, the scrolling body and the
 * real count. init has to come first, because popupType hangs its title on the background and
 * writes to the count label. The close button and the back key both end in closePopup, which also
 * hands control back to the board.
 */
#include "guild/GuildNoticePopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/base/Utf8.h"
#include "engine/extension/ScrollView.h"
#include "engine/ui/Button.h"
#include "guild/GuildNoticeLimits.h"
#include "guild/GuildNoticeScene.h"
#include "guild/GuildScreenKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr float kViewWidth = 660.f;
constexpr float kViewHeight = 338.f;

GameManager* gm() { return GameManager::getInstance(); }

}  // namespace

GuildNoticePopup* GuildNoticePopup::create() { return engine::createNode<GuildNoticePopup>(); }

bool GuildNoticePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildNoticePopup");
    LayerListeners::keys(this);
    bodyLimit = GuildNoticeLimits::read().bodyMax;
    gm()->blackSpriteCreate(this, 150);
    background = engine::Sprite::create("Popup/noticeViewPopup.png");
    gm()->addChild_WindowCenterOffset(this, background, 1, 0, -10);

    countLabel = Kit::label(Kit::text("globalstr1488") + " : 0/" + std::to_string(bodyLimit), 24.f);
    gm()->addChild_LayerCenterOffset(background, countLabel, 103, 250, -180);

    engine::ui::Button* close = ScreenWidgets::makeButton("Button/closebutton.png", 0,
                                                        [this](engine::Ref* s, TouchType t) { onClickCloseBtn(s, t); });
    close->setName("noticeClose");
    gm()->setPosition_LayerBottomOffset(background, close, 0, 20, 0.5f, 0.f);
    background->addChild(close, 103);
    gm()->addChild_LayerCenterOffset(close, Kit::label(Kit::text("globalstr1130"), 28.f), 1, 0, 0);

    gm()->addChild_LayerLeftOffset(background, Kit::label(Kit::text("globalstr1491"), 28.f), 3, 30, 270, 0.f, 0.5f);
    gm()->addChild_LayerLeftOffset(background, Kit::label(Kit::text("globalstr1492"), 28.f), 3, 30, 170, 0.f, 0.5f);
    schedule(&GuildNoticePopup::scheduleFunction);
    return true;
}

void GuildNoticePopup::popupType(const std::string& title, const std::string& body) {
    if (view) view->removeFromParentAndCleanup(true);
    container = engine::Layer::create();
    view = engine::extension::ScrollView::create(engine::Size(kViewWidth, kViewHeight));

    titleLabel = Kit::label(title, 24.f);
    titleLabel->setDimensions(662.f, 40.f);
    gm()->addChild_LayerLeftOffset(background, titleLabel, 55, 130, 267, 0.f, 0.5f);

    // This label is never added to a parent; it only wraps the body at 662 wide so that its lines
    // can be counted before the real label gets its height.
    engine::Label* measure = Kit::label(body, 24.f);
    measure->setDimensions(662.f, 300.f);
    const int lines = measure->getStringNumLines();
    const int lineHeight = static_cast<int>(measure->getLineHeight());
    const float textHeight = static_cast<float>(lines * lineHeight);

    engine::Label* bodyLabel = Kit::label(body, 24.f);
    bodyLabel->setName("noticeBody");
    bodyLabel->setDimensions(662.f, textHeight + 30.f);
    bodyLabel->setAnchorPoint(Vec2(0.f, 0.f));
    bodyLabel->setPosition(Vec2(0.f, 0.f));
    container->addChild(bodyLabel, 55);
    // One line taller than the text: 20 lines of 30 give a text height of 600 and a container of
    // 630.
    container->setContentSize(engine::Size(kViewWidth, textHeight + static_cast<float>(lineHeight)));

    view->setContainer(container);
    container->setAnchorPoint(Vec2(0.f, 0.f));
    view->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    view->setBounceable(true);
    view->setContentSize(container->getContentSize());
    // View height minus container height puts the top of the text at the top of the view: 338 -
    // 630 = -292. A short body gives a positive offset and so still starts at the top.
    view->setContentOffset(Vec2(0.f, kViewHeight - static_cast<float>(lineHeight) - textHeight), false);
    view->setPosition(gm()->getWindowCenterOffset() + Vec2(-302.f, -154.f));
    addChild(view, 7);

    // Counts UTF-8 characters, not bytes, so a letter of several bytes counts once against the
    // limit.
    countLabel->setString(Kit::text("globalstr1488") + " : " + std::to_string(engine::Utf8::length(body)) + "/" +
                          std::to_string(bodyLimit));
}

void GuildNoticePopup::onClickCloseBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    closePopup();
}

void GuildNoticePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A back press counts only while the shared counter is 0; setting it to 3 makes further
    // presses be ignored until it is 0 again.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    savedata.setbackbuttoncnt(3);
    closePopup();
}

void GuildNoticePopup::closePopup() {
    // The parent has to be looked up before removeFromParent detaches the popup. Removal comes
    // last, since it may release this object.
    if (auto* board = dynamic_cast<GuildNoticeScene*>(getParent())) board->popupOpen = false;
    sound.normalbuttonsound();
    Kit::resetMessage();
    removeFromParent();
}

void GuildNoticePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
