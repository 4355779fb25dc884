/*
 * Shows the notice page in a web view inside a popup, with a bar above it that leads to the
 * channel page while the reward is untaken. init builds the panel and starts the load; touches on
 * the bar are tested against a fixed rectangle, while the close button has its own callback. A
 * failed load only sets a timer, and scheduleFunction does the reload when it runs out. The bar,
 * the close button and the back key all end in close, and GameManager's webViewOpen tells others
 * whether the popup is up.
 */
#include "boot/WebViewPopup.h"

#include "boot/OutsidePages.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

// Compared with touches after the window's side offset is taken off: x 30 to 1260, y 540 to 640.
// It is separate from the drawn bar, so moving one means moving the other.
const engine::Rect WebViewPopup::kBarRect(30.f, 540.f, 1230.f, 100.f);

WebViewPopup* WebViewPopup::createScene() { return engine::createNode<WebViewPopup>(); }

// Turns the game's language number into the one noticePage is given: 8 becomes 3, and a number
// without a case becomes 4.
int WebViewPopup::pageLanguage(int language) {
    switch (language) {
        case 8:
            return 3;
        case 9:
            return 5;
        case 2:
            return 6;
        case 4:
            return 7;
        case 24:
            return 8;
        case 7:
            return 9;
        case 5:
            return 10;
        case 23:
            return 11;
        case 21:
            return 12;
        case 11:
            return 13;
        case 1:
            return 14;
        case 20:
            return 15;
        default:
            return 4;
    }
}

void WebViewPopup::offerChannelReward() {
    const GameManager* manager = GameManager::getInstance();
    // A null or differently typed pointer makes the cast null and the next scene is tried. With
    // neither scene live, no reward is offered.
    if (auto* town = dynamic_cast<MainScene*>(manager->liveMainScene)) {
        town->popupyoutube300dia();
    } else if (auto* hub = dynamic_cast<GuildScene*>(manager->liveGuildScene)) {
        hub->popupyoutube300dia();
    }
}

WebViewPopup::WebViewPopup() = default;

WebViewPopup::~WebViewPopup() {
    // However it goes (with its parent too), the notice is no longer up.
    GameManager::getInstance()->webViewOpen = 0;
}

bool WebViewPopup::init() {
    if (!Scene::init()) return false;
    GameManager* manager = GameManager::getInstance();
    manager->webViewOpen = 1;
    manager->blackSpriteCreate(this, 150);

    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setContentSize(engine::Size(1280.f, 680.f));
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, -5);
    const engine::Size size = panel->getContentSize();

    // Read once, so the layout and the touch tests agree for as long as the popup is open.
    rewardTaken = data.getyoutubeFlag();
    engine::Size pageSize(1262.f, 602.f);
    Vec2 pageCorner(7.f, 614.f);
    if (rewardTaken == 0) {
        pageSize = engine::Size(1263.f, 512.f);
        // The corner is the page's top left. Both layouts end at the same bottom, 614 - 602 = 12
        // and 524 - 512 = 12; the 90 taken from the top makes room for the bar.
        pageCorner = Vec2(7.f, 524.f);

        engine::Scale9Sprite* barFrame = engine::Scale9Sprite::create(
            "Button/checkbox.png", engine::Rect(0.f, 0.f, 46.f, 46.f), engine::Rect(10.f, 10.f, 26.f, 26.f));
        barFrame->setContentSize(engine::Size(1262.f, 82.f));
        manager->addChild_WindowCenterOffset(this, barFrame, 101, -1, 224);
        engine::Scale9Sprite* bar = engine::Scale9Sprite::create(
            "MainScene/dummy.png", engine::Rect(0.f, 0.f, 10.f, 10.f), engine::Rect(1.f, 1.f, 6.f, 6.f));
        bar->setContentSize(engine::Size(1262.f, 90.f));
        manager->addChild_WindowCenterOffset(this, bar, 100, -1, 220);

        manager->addChild_LayerLeftOffset(bar, engine::Sprite::create("MainScene/youtube.png"), 101, 50, 0, 0.f, 0.5f);
        engine::Label* invite = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1696"), 22.f);
        invite->setDimensions(1400.f, 150.f);
        invite->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        invite->setTextColor(engine::Color4B(0, 0, 0, 255));
        manager->addChild_LayerLeftOffset(bar, invite, 101, 140, 0, 0.f, 0.5f);

        engine::Label* buttonText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr464"), 22.f);
        buttonText->setTextColor(engine::Color4B(255, 255, 255, 255));
        // Only a picture: the press is taken by the whole bar in onTouchBegan and onTouchEnded.
        engine::Scale9Sprite* button = engine::Scale9Sprite::create(
            "Button/attackrecordbutton.png", engine::Rect(0.f, 0.f, 136.f, 57.f), engine::Rect(20.f, 20.f, 100.f, 40.f));
        button->setContentSize(
            engine::Size(static_cast<float>(static_cast<int>(buttonText->getContentSize().width + 70.f)), 54.f));
        manager->addChild_LayerRightOffset(bar, button, 10, -30, 0, 1.f, 0.5f);
        // The button is placed by its right edge, so half its width to the left is its middle. The
        // text is a child of the bar, not of the button, and therefore uses the button's position
        // in the bar.
        buttonText->setPosition(button->getPosition().x - button->getContentSize().width / 2.f, button->getPosition().y);
        bar->addChild(buttonText, 102);
    }

    engine::ui::Button* closeButton = ScreenWidgets::makeButton(
        "Button/xBtn2.png", 0, [this](engine::Ref* s, Widget::TouchEventType t) { onClickCloseBtn(s, t); });
    manager->addChild_LayerRightOffset(panel, closeButton, 106, 15, static_cast<int>(size.height / 2.f) - 15, 1.f, 0.5f);

    engine::Label* title = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1680"), 28.f);
    title->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(title);
    // Comes to the panel's height less 33, so 647 of 680.
    title->setPosition(size.width / 2.f, size.height / 2.f + (size.height / 2.f - 33.f));
    panel->addChild(title, 6);

    webView = engine::ui::WebView::create();
    webView->setContentSize(pageSize);
    webView->setAnchorPoint(Vec2(0.f, 1.f));
    webView->setPosition(pageCorner);
    webView->setOnDidFinishLoading([](engine::ui::WebView*, const std::string&) {
        engine::log("WebView OnDidFinishLoading");
    });
    webView->setOnDidFailLoading([this](engine::ui::WebView*, const std::string&) {
        engine::log("WebView setOnDidFailLoading");
        loadFailed();
    });
    panel->addChild(webView, 10);
    // Called after both callbacks are set, so that even an early failure reaches loadFailed.
    webView->loadURL(OutsidePages::noticePage(pageLanguage(manager->language)));

    LayerListeners::keys(this);
    LayerListeners::touches(this, false);

    schedule(&WebViewPopup::scheduleFunction);
    return true;
}

void WebViewPopup::loadFailed() {
    // retries counts reloads, not the first load, hence the + 1 in the log. Past the limit no
    // timer is set and the popup stays open until it is closed.
    if (retries >= kRetryLimit) {
        engine::log("!!!! WebViewPopup: the notice page did not load after %d tries", retries + 1);
        return;
    }
    // Not at once: a page that cannot load now is asked for again a little later.
    retryTimer = kRetryDelay;
}

bool WebViewPopup::onBar(const engine::Touch* touch) const {
    Vec2 at = touch->getLocation();
    at.x -= static_cast<float>(GameManager::getInstance()->winWidthOffset);
    return kBarRect.containsPoint(at);
}

bool WebViewPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (rewardTaken == 0 && onBar(touch)) pressState = 2;
    return true;
}

void WebViewPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void WebViewPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Taken and cleared before any test, so a press that ends off the bar leaves nothing for the
    // next touch. Only a touch that both starts and ends on the bar counts.
    const int pressed = pressState;
    pressState = 0;
    if (rewardTaken != 0 || !onBar(touch) || pressed != 2) return;
    sound.normalbuttonsound();
    OutsidePages::open(OutsidePages::channelPage());
    offerChannelReward();
    close();
}

void WebViewPopup::onClickCloseBtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    close();
}

void WebViewPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A count above 0 means the back key is held, and the press is ignored. It is set to 3 before
    // closing, so a screen below that makes the same test does not act on this press too.
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setbackbuttoncnt(3);
    close();
}

// Callers do this last, as removal may destroy the popup. The flag is cleared here as well as in
// the destructor, so it is right at once even if something still keeps the object alive.
void WebViewPopup::close() {
    GameManager::getInstance()->webViewOpen = 0;
    removeFromParent();
}

void WebViewPopup::scheduleFunction(float dt) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    // A negative timer means no retry is due. With a delay of 1 and a dt of 0.25, the fourth call
    // would reload.
    if (retryTimer < 0.f) return;
    retryTimer -= dt;
    if (retryTimer > 0.f) return;
    // Timer and count are settled before the reload, so a failure reported from inside it can set
    // a new delay that is not overwritten here.
    retryTimer = -1.f;
    ++retries;
    webView->reload();
}
