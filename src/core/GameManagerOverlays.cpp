/*
 * Puts temporary visuals on a parent node: a toast, a dark cover for a popup, the loading overlay
 * and a black fade, and also runs cached animations on sprites. The toast and the fade end their
 * action sequence by removing themselves, whereas the loading overlay stays until hideLoading
 * finds it by name under the same parent. showLoading and hideLoading share loadingOverlayShown as
 * well as that name.
 */
#include "core/GameManager.h"
#include "core/GameWiring.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/actions/Animate.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/EaseBackOut.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/RemoveSelf.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/RotateBy.h"
#include "engine/director/actions/ScaleTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

// The three z values order siblings under one parent: the fade covers a toast, and the loading
// overlay covers both.
constexpr int kToastZ = 999999;
constexpr int kFadeZ = 1100000;
constexpr int kLoadingZ = 111100000;
constexpr const char* kLoadingName = "loading";
constexpr const char* kCover = "Popup/popupblackcover.png";
constexpr const char* kSpinner = "Popup/loadingjum.png";

// The black cover: a button with only a normal picture, so it takes every touch that lands on it.
engine::ui::Button* makeCover() {
    return engine::ui::Button::create(kCover, "", "", engine::ui::TextureResType::LOCAL);
}

}  // namespace

// The toast lives for 0.3 + 2.4 + 0.3 = 3 seconds and needs no call to take it down.
void GameManager::showMessage(const std::string& text, engine::Node* parent) {
    if (!parent) {
        engine::log("!!!! showMessage without a parent: %s", text.c_str());
        return;
    }
    engine::Label* toast = engine::Label::createWithTTF(text, getLanguageString3(), 30.f);
    parent->addChild(toast, kToastZ);
    // Starting from scale 0 is what makes the first action a pop-in; at full scale it would have
    // nothing to grow.
    toast->setScale(0.f);
    toast->enableOutline(engine::Color4B(0, 0, 0, 255), 5);
    const engine::Size& size = parent->getContentSize();
    toast->setPosition(size.width * 0.5f, size.height * 0.5f);
    toast->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    toast->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                              engine::DelayTime::create(2.4f), engine::FadeOut::create(0.3f),
                                              engine::RemoveSelf::create()));
}

void GameManager::blackSpriteCreate(engine::Node* popup, int opacity) {
    if (!popup) {
        return;
    }
    engine::ui::Button* cover = makeCover();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    cover->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    cover->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The cast keeps only the low eight bits, so callers stay within 0 to 255: 256 would come out
    // as 0.
    cover->setOpacity(static_cast<uint8_t>(opacity));
    cover->setScale(3.0f);
    // The negative z draws the cover behind popup children whose z is 0 or more.
    popup->addChild(cover, -1);
}

void GameManager::showNetworkLoading(engine::Node* parent) { GameWiring::showNetworkLoading(parent); }

// Pair each call with hideLoading on the same parent. The flag goes up before the parent check, so
// a call without a parent still leaves it at 1.
void GameManager::showLoading(engine::Node* parent, bool withText) {
    loadingOverlayShown = 1;
    if (!parent) {
        engine::log("!!!! showLoading without a parent");
        return;
    }
    engine::Layer* overlay = engine::Layer::create();
    // The overlay is attached before it is filled because addChild_parentWindowCenterOffset walks
    // up from the overlay's parent to cancel the x shift of the nodes above.
    parent->addChild(overlay, kLoadingZ, std::string(kLoadingName));

    engine::ui::Button* cover = makeCover();
    cover->setPosition(-300.f, 0.f);
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setOpacity(100);
    cover->setScale(2.0f);
    overlay->addChild(cover, 0);

    engine::Sprite* spinner = engine::Sprite::create(kSpinner);
    addChild_parentWindowCenterOffset(overlay, spinner, 100000, 0, 30);
    // At 180 degrees a second the spinner makes one full turn every two seconds.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 180.f)));

    if (withText) {
        engine::Label* text = engine::Label::createWithTTF(getLanguageString("globalstr1325"), "fonts/nanum.otf", 27.f);
        text->setTextColor(engine::Color4B(235, 235, 235, 255));
        text->enableOutline(engine::Color4B(50, 120, 255, 180), 2);
        // The spinner is 30 above mid-height and the text 53 below it, so the two do not share a
        // line.
        addChild_parentWindowCenterOffset(overlay, text, 100000, 0, -53);
    }
}

// The flag is cleared even when the parent is null or holds no overlay, so a surplus call does no
// harm to it.
void GameManager::hideLoading(engine::Node* parent) {
    engine::log("!!!!iapTag hideLoading!!!!");
    loadingOverlayShown = 0;
    if (parent && parent->getChildByName(kLoadingName)) {
        parent->removeChildByName(kLoadingName, true);
        engine::log("remove child loadind");
    }
    engine::log("hide loading");
}

// The animation must already be in the cache under this name; otherwise the sprite is left as it
// was. `loop` wins over `removeWhenDone`, as a repeating action has no end after which the sprite
// could be removed.
void GameManager::runAnimation(engine::Sprite* sprite, const std::string& name, bool loop, bool removeWhenDone) {
    if (!sprite) {
        return;
    }
    engine::Animation* animation = engine::AnimationCache::getInstance().getAnimation(name);
    if (!animation) {
        engine::log("!!!! no cached animation \"%s\"", name.c_str());
        return;
    }
    engine::Animate* animate = engine::Animate::create(animation);
    if (loop) {
        sprite->runAction(engine::RepeatForever::create(animate));
    } else if (removeWhenDone) {
        sprite->runAction(engine::Sequence::create(animate, engine::RemoveSelf::create()));
    } else {
        sprite->runAction(animate);
    }
}

// The point (640, 360) is the middle of a 1280 by 720 area in the parent's coordinates and does
// not follow winWidth or winHeight.
void GameManager::showBlackFadeOut(engine::Node* parent) {
    if (!parent) {
        return;
    }
    engine::Sprite* fade = engine::Sprite::create(kCover);
    fade->setPosition(640.f, 360.f);
    fade->setOpacity(255);
    fade->setScale(2.0f);
    fade->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
    parent->addChild(fade, kFadeZ);
}

void GameManager::enableButtonAgain(engine::Node* button) {
    // The cast gives null both for a null button and for a node that is no widget, so either is
    // ignored.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(button)) widget->setEnabled(true);
}
