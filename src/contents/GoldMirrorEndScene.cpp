/*
 * Shows the result of a gold collect. While it is being built, the scene counts the collect
 * towards a daily quest, works out the gain by comparing the saved balance with the one noted
 * before the collect, and lays out the title, amount and OK button. A per-frame callback then
 * turns the light and fades the opening flash, until OK or the back key pops the scene.
 * goldBeforeCollect must therefore hold the old balance before the scene is created.
 */
#include "contents/GoldMirrorEndScene.h"

#include <cmath>
#include <cstdio>

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"

namespace {

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kLight(235, 235, 235);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// x and y are in the parent's own space, so pictures put on gearFrame move with it. The parent
// holds the sprite; the returned pointer is only for later changes.
engine::Sprite* picture(engine::Node* parent, const std::string& file, float x, float y, const engine::Vec2& anchor,
                        int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

GoldMirrorEndScene* GoldMirrorEndScene::createScene() { return create(); }

GoldMirrorEndScene::~GoldMirrorEndScene() = default;

// Each successful run counts one collect and saves it, so create the scene once per collect.
bool GoldMirrorEndScene::init() {
    if (!engine::Scene::init()) return false;
    setName("GoldMirrorEndScene");
    GameManager* manager = GameManager::getInstance();
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    okPressed = 0;
    lightTurn = 0;
    titleSettled = 0;
    flashOpacity = 255;

    // Daily quest 15: one more collect; the red dot only while its reward is still to take.
    const int quest = Saturate::add(savedata.getquestvalue(kQuest), 1);
    savedata.setquestvalue(kQuest, quest);
    // A stored count of 0 becomes 1 above, so the first collect already passes the first test.
    if (quest >= 1 && savedata.getquesttodayonoff(kQuest) == 0) {
        savedata.setnewredonoff(3, 1);
        savedata.setmainvaluenew(7);
    }
    // Must run before the amount label is built, because the label's text comes from goldGain.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    manager->blackSpriteCreate(this, 150);
    picture(this, "MainScene/tempbackground.png", 640.f, 0.f, at(0.5f, 0.f), -1);
    const int language = manager->language;
    // Made even when a text title replaces it, because effectFunction scales it on every frame; in
    // that case it is only hidden.
    titleImage = engine::Sprite::create();
    if (ResultCardRules::textTitleLanguage(language)) {
        titleLabel = engine::Label::createWithTTF(textOf("globalstr1223"), font(), 45.f);
        titleLabel->setColor(engine::Color3B(255, 234, 0));
        titleLabel->enableOutline(engine::Color4B::BLACK, 2);
        titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        titleLabel->enableGlow(engine::Color4B::BLACK);
        titleLabel->setPosition(at(640.f, 645.f));
        addChild(titleLabel, 100);
        titleImage->setVisible(false);
    } else {
        titleImage->setTexture(manager->getLanguageString2("Popup", "chargoldmake.png"));
    }
    titleImage->setPosition(at(640.f, 635.f));
    addChild(titleImage, 100);
    light = picture(this, "Popup/winlight.png", 640.f, 635.f, at(0.5f, 0.5f), 1);
    // Stays hidden until the first scheduled frame, when effectFunction shows it.
    light->setVisible(false);

    gearFrame = picture(this, "Gear/gearframe.png", 562.f, 277.f, at(0.f, 0.f), 2);
    numberCover = picture(gearFrame, "Gear/gearnumbercover.png", 0.f, 0.f, at(0.f, 0.f), 3);
    char whole[48];
    // Sixteen digits, a sign and the terminator fit easily in the buffer at these limits. A gain
    // of 1234567 ends up as +1,234,567.
    std::snprintf(whole, sizeof whole, "%.0f", Saturate::intoReal(goldGain, -1e15, 1e15));
    textBuffer = manager->insert_separator(whole, ',', 3);
    amountLabel = engine::Label::createWithTTF("+" + textBuffer, "fonts/nanum.otf", 18.f);
    amountLabel->setColor(engine::Color3B(0, 255, 0));
    // Anchored at its right edge, so a longer amount grows to the left.
    amountLabel->setAnchorPoint(at(1.f, 0.5f));
    amountLabel->setPosition(at(147.f, 157.f));
    gearFrame->addChild(amountLabel, 3);
    itemName = engine::Label::createWithTTF(textOf("globalstr460"), font(), 18.f);
    itemName->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    itemName->setPosition(at(77.f, 18.f));
    gearFrame->addChild(itemName, 2);
    goldIcon = picture(gearFrame, "Popup/gamegold.png", 0.f, 0.f, at(0.f, 0.f), 2);
    sound.pauseBackground();
    sound.goldgiftsound();

    okButton = picture(this, "Button/okbutton.png", 539.f, 18.f, at(0.f, 0.f), 1);
    okLabel = engine::Label::createWithTTF(textOf("globalstr464"), font(), 26.f);
    okLabel->setColor(kLight);
    okLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    okLabel->setPosition(at(101.f, 37.f));
    okButton->addChild(okLabel, 3);
    picture(this, "Popup/gachasun.png", 640.f, 114.f, at(0.5f, 0.5f), 1);
    // z-order 999 puts the flash above the title and the button until it has faded.
    flash = picture(this, "MainScene/light.png", -300.f, 0.f, at(0.f, 0.f), 999);
    flash->setScale(2.f);

    schedule(&GoldMirrorEndScene::scheduleFunction);
    return true;
}

// Makes no request itself: with 15000 noted before the collect and 19000 saved now, the gain is
// 4000.
void GoldMirrorEndScene::serverFunction() {
    goldGain = savedata.getmygoldvalue() - GameManager::getInstance()->goldBeforeCollect;
    savedata.settempvalue(0);
}

void GoldMirrorEndScene::numbercommaFunction(int value) {
    textBuffer = GameManager::getInstance()->insert_separator(std::to_string(value), ',', 3);
}

void GoldMirrorEndScene::effectFunction() {
    if (titleSettled == 0) {
        light->setVisible(true);
        titleSettled = 1;
    }
    // One degree a frame, so a full turn takes 360 frames.
    lightTurn += 1;
    light->setRotation(static_cast<float>(lightTurn));
    titleImage->setScale(1.f);
    if (flashOpacity >= 1) {
        // From 255 the opacity reaches 5 after 25 frames and 0 on the 26th. Stopping at 0 keeps
        // the cast below in range.
        flashOpacity = flashOpacity >= 10 ? flashOpacity - 10 : 0;
        flash->setOpacity(static_cast<uint8_t>(flashOpacity));
    }
}

void GoldMirrorEndScene::scheduleFunction(float) {
    // Advances the same guard that onKeyReleased asks before it leaves.
    BackKeyGuard::countDown();
    effectFunction();
}

// The OK rectangle: 519 to 761 across (less the x-offset), up to 100.
bool GoldMirrorEndScene::onOk(const engine::Vec2& point) const {
    // With an x-offset of 40, a touch at 560 is tested as 520 and hits.
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    return x >= 519.f && x <= 761.f && point.y <= 100.f;
}

// The label is tinted separately because its resting colour is kLight, not white.
void GoldMirrorEndScene::tintOk(bool pressed) {
    okButton->setColor(pressed ? kPressTint : engine::Color3B::WHITE);
    okLabel->setColor(pressed ? kPressTint : kLight);
}

bool GoldMirrorEndScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (onOk(touch->getLocation())) {
        tintOk(true);
        okPressed = 1;
    }
    // Touches that begin off the button are claimed too, but okPressed stays 0, so sliding onto OK
    // does nothing.
    return true;
}

void GoldMirrorEndScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Sliding off removes only the tint; okPressed stays 1, so sliding back and releasing still
    // counts.
    if (okPressed == 1) tintOk(onOk(touch->getLocation()));
}

void GoldMirrorEndScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    tintOk(false);
    // Worked out before okPressed is cleared, since it depends on that flag.
    const bool act = okPressed == 1 && onOk(touch->getLocation());
    okPressed = 0;
    if (!act) return;
    sound.normalbuttonsound();
    leave();
}

void GoldMirrorEndScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    leave();
}

void GoldMirrorEndScene::leave() {
    // Pairs with the pause in init; both ways out come through here, so the music resumes either
    // way.
    sound.resumeBackground();
    engine::Director::getInstance()->popScene();
}
