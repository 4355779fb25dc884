// The coupon window of the settings popup and the coupon steps of its tick.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "lobby/SettingPopup.h"
#include "net/ServerHelper.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

constexpr int kCouponCodeBase = 10000;
constexpr const char* kToastName = "couponToast";
const engine::Color3B kPressedPicture(150, 150, 150);
const engine::Color4B kCaption(235, 235, 235, 255);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::ui::Button* pictureButton(const char* picture) {
    auto* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (button->getRendererClicked()) button->getRendererClicked()->setColor(kPressedPicture);
    return button;
}

}  // namespace

void SettingPopup::onCouponClick(engine::Ref*) {
    sound.normalbuttonsound();
    if (couponLayer) return;
    const float w = designSize.x;
    const float h = designSize.y;
    engine::Layer* layer = engine::Layer::create();
    layer->setName("couponPopup");

    // Covers the window and takes every touch that misses the window's own widgets.
    auto* dimmer = engine::ui::Button::create("btnCoupon.png");
    dimmer->setColor(engine::Color3B(0, 0, 0));
    dimmer->setScale(100.f);
    dimmer->setOpacity(150);
    dimmer->setPosition(Vec2(w / 2.f, h / 2.f));
    layer->addChild(dimmer);

    auto* background = engine::ui::ImageView::create("couponBackground.png");
    background->setTouchEnabled(true);
    background->setPosition(Vec2(w / 2.f, h / 2.f));
    layer->addChild(background);
    const engine::Size backgroundSize = background->getContentSize();

    engine::ui::Button* close = pictureButton("btnClose.png");
    close->setPosition(Vec2(w / 2.f + backgroundSize.width / 2.f - 30.f, h / 2.f + backgroundSize.height / 2.f - 28.f));
    close->addClickEventListener([this](engine::Ref* sender) { onCloseCoupon(sender); });
    layer->addChild(close);

    auto* field = engine::ui::TextField::create(textOf("globalstr1305"), font(), 23.f);
    field->setName("textField");
    field->setTouchAreaEnabled(true);
    field->setTouchSize(engine::Size(800.f, 200.f));
    field->setPosition(Vec2(w / 2.f, h / 2.f + 60.f));
    layer->addChild(field);

    engine::Label* hint = engine::Label::createWithTTF(textOf("globalstr1306"), font(), 27.f);
    ScreenWidgets::shadow(hint);
    hint->setPosition(Vec2(320.f, 403.f));
    background->addChild(hint, 3);

    engine::ui::Button* confirm = pictureButton("btnCouponConfirm.png");
    confirm->setPosition(Vec2(w / 2.f, h / 2.f - 150.f));
    confirm->addClickEventListener([this](engine::Ref* sender) { onCouponConfirmClick(sender); });
    layer->addChild(confirm);
    engine::Label* caption = engine::Label::createWithTTF(textOf("globalstr1287"), font(), 26.f);
    ScreenWidgets::shadow(caption);
    caption->setTextColor(kCaption);
    ScreenWidgets::shrinkToWidth(caption, 26.f, 190.f);
    caption->setPosition(Vec2(103.f, 40.f));
    confirm->addChild(caption, 3);

    addChild(layer, kCouponZ);
    couponLayer = layer;
}

void SettingPopup::onCloseCoupon(engine::Ref*) {
    sound.normalbuttonsound();
    closeCouponWindow();
}

void SettingPopup::closeCouponWindow() {
    if (!couponLayer) return;
    // It leaves the screen now and is let go of at the start of the next frame, whose release
    // queue then frees its nodes a few a frame: the frame that pays the coupon has enough to do.
    engine::NodeReleaseQueue::takeOffScreen(std::exchange(couponLayer, nullptr), 1);
}

void SettingPopup::onCouponConfirmClick(engine::Ref*) {
    sound.normalbuttonsound();
    engine::Node* window = getChildByName("couponPopup");
    auto* field = window ? dynamic_cast<engine::ui::TextField*>(window->getChildByName("textField")) : nullptr;
    if (!field) return;
    ServerHelper* platform = ServerHelper::getInstance();
    if (platform->bannedUser) {
        engine::log("confirmCoupon: banned, nothing sent");
        return;
    }
    // The code goes to the platform as it was typed, through the request runner (its check, 167);
    // the window stays for another try.
    platform->couponToConfirm = field->getString();
    ScreenRequests::start(this, kCouponCheckRequest, 1);
}

void SettingPopup::couponSteps() {
    if (isDiaForCouponReceived) {
        sound.warning2sound();
        isDiaForCouponReceived = 0;
        showToast(TextFormat::fill(textOf("globalstr678"), {couponAmount}));
        closeCouponWindow();
        savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), couponAmount));
        redrawTopBars();
    }
    // The platform's answer waits until its check's wait is over and the runner has gone.
    if (savedata.getwhatserverloading() == kCouponCheckRequest) return;
    if (couponGranted) {
        couponGranted = false;
        // The platform's amount, reported as the server expects it (server-trusted).
        savedata.setpopuptouchcnt(Saturate::add(couponAmount, kCouponCodeBase));
        ScreenRequests::start(this, kCouponRequest, 1);
    }
    if (couponRefused) {
        sound.warningsound();
        couponRefused = false;
        const char* key = couponRefusal == 1 ? "globalstr888" : couponRefusal == 2 ? "globalstr889" : "globalstr890";
        showToast(textOf(key));
    }
}

// A coupon's message takes the place of the one before it still on the screen: a refusal and a
// grant a moment apart would stand on the same point.
void SettingPopup::showToast(const std::string& text) {
    removeChildByName(kToastName, true);
    const std::vector<engine::Node*> before(getChildren().begin(), getChildren().end());
    GameManager::getInstance()->showMessage(text, this);
    for (engine::Node* child : getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) child->setName(kToastName);
    }
}

// The top bars of the lobby scenes beneath: the town's, and the guild hub's when the popup was
// opened over the hub.
void SettingPopup::redrawTopBars() {
    GameManager* manager = GameManager::getInstance();
    if (auto* town = dynamic_cast<MainScene*>(manager->liveMainScene)) town->valueFunction();
    if (auto* hub = dynamic_cast<GuildScene*>(manager->liveGuildScene)) hub->valueFunction();
}
