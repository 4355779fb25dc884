/*
 * Builds the popup once in init() and then changes it from two sides: a per-frame callback drives
 * the light and the flash, while the touch and key handlers lead to closePopup(). The level is
 * read from GameManager during init() and not again, so it must hold the new value before the
 * popup is created. okPressed carries a press from began to ended, so OK answers just a touch that
 * both starts and ends on it.
 */
#include "guild/GuildLvUpPopup.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/PlayData.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildEconomyKit.h"
#include "ui/PopupDimmer.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildEconomyKit;

constexpr int kLobbyRefresh = 4;
constexpr float kCaptionSmallest = 8.f;

GameManager* gm() { return GameManager::getInstance(); }

// Outline and shadow black with alpha 170.
void softEdges(engine::Label* label) {
    label->enableOutline(engine::Color4B(0, 0, 0, 170), 1);
    label->enableShadow(engine::Color4B(0, 0, 0, 170), engine::Size(2.f, -2.f));
}

engine::Label* caption(engine::Node* panel, const char* key, float size, float maxWidth, const engine::Color3B& colour,
                       const engine::Vec2& at) {
    engine::Label* label = ScreenWidgets::makeLabel(Kit::text(key), size);
    ScreenWidgets::shrinkToWidth(label, size, maxWidth, kCaptionSmallest);
    label->setColor(colour);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    label->setPosition(at);
    panel->addChild(label, 3);
    return label;
}

}  // namespace

int GuildLvUpPopup::memberIncrease(int level) {
    PlayData::Guild table;
    int limit = 0;
    if (PlayData::read(table) != PlayData::Load::Loaded || !PlayData::memberLimit(table, level, limit)) return 0;
    int previous = 0;
    if (level > 1) PlayData::memberLimit(table, level - 1, previous);
    // Widened to 64 bits before subtracting, since two ints of opposite sign can differ by more
    // than an int holds: 2147483647 less -1 is 2147483648, which the clamp brings back to
    // 2147483647.
    const int64_t increase = static_cast<int64_t>(limit) - previous;
    return static_cast<int>(std::clamp<int64_t>(increase, -2147483647 - 1, 2147483647));
}

GuildLvUpPopup::~GuildLvUpPopup() = default;

bool GuildLvUpPopup::init() {
    if (!engine::Layer::init()) return false;
    sound.lvupsound();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* manager = gm();
    const float x = static_cast<float>(manager->winWidthOffset);

    PopupDimmer::addTo(this, 150);
    light = engine::Sprite::create("Popup/lvuppopuplight.png");
    light->setPosition(x + static_cast<float>(centreX), static_cast<float>(centreY));
    light->setName("light");
    addChild(light, 0);
    panel = engine::Sprite::create("Popup/lvuppopup.png");
    panel->setPosition(x + static_cast<float>(centreX), static_cast<float>(centreY));
    panel->setName("panel");
    addChild(panel, 1);
    // Captions are children of the panel, so their places are measured from its corner and take no
    // x; the labels added to the layer further down have to add it.
    caption(panel, "globalstr1328", 18.f, 80.f, engine::Color3B(255, 245, 130), engine::Vec2(460.f, 693.f));
    caption(panel, "globalstr464", 25.f, 190.f, engine::Color3B(235, 235, 235), engine::Vec2(460.f, 324.f));

    okCover = engine::Sprite::create("ButtonCover/okcover2.png");
    okCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    okCover->setPosition(x + 538.f, 146.f);
    okCover->setVisible(false);
    okCover->setName("okCover");
    addChild(okCover, 100);

    levelLabel = engine::Label::createWithTTF(std::to_string(manager->guildLevel), "fonts/nanum.otf", 50.f);
    levelLabel->setColor(engine::Color3B(255, 238, 112));
    softEdges(levelLabel);
    levelLabel->setPosition(x + 640.f, 510.f);
    levelLabel->setName("level");
    addChild(levelLabel, 5);

    descriptionLabels[0] = ScreenWidgets::makeLabel(Kit::text("globalstr774"), 21.f);
    descriptionLabels[0]->setColor(engine::Color3B(30, 255, 30));
    softEdges(descriptionLabels[0]);
    descriptionLabels[0]->setPosition(x + 643.f, 420.f);
    addChild(descriptionLabels[0], 3);
    descriptionLabels[1] = ScreenWidgets::makeLabel(Kit::text("globalstr1502"), 21.f);
    descriptionLabels[1]->setColor(engine::Color3B(169, 196, 239));
    softEdges(descriptionLabels[1]);
    descriptionLabels[1]->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    descriptionLabels[1]->setPosition(x + 420.f, 385.f);
    addChild(descriptionLabels[1], 3);

    valueLabels[0] = engine::Label::createWithTTF("", "fonts/nanum.otf", 23.f);
    addChild(valueLabels[0], 3);
    valueLabels[1] = engine::Label::createWithTTF("+" + std::to_string(memberIncrease(manager->guildLevel)),
                                                  "fonts/nanum.otf", 23.f);
    valueLabels[1]->setColor(engine::Color3B(255, 238, 112));
    softEdges(valueLabels[1]);
    valueLabels[1]->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    valueLabels[1]->setPosition(x + 860.f, 385.f);
    valueLabels[1]->setName("memberIncrease");
    addChild(valueLabels[1], 3);

    flash = engine::Sprite::create("MainScene/lightlvup.png");
    // With the corner as anchor, the doubled picture grows right and up from x -300, and its
    // z-order puts it over everything else added here.
    flash->setAnchorPoint(engine::Vec2(0.f, 0.f));
    flash->setPosition(-300.f, 0.f);
    flash->setScale(2.f);
    flash->setOpacity(255);
    flash->setName("flash");
    addChild(flash, 99999);

    schedule(&GuildLvUpPopup::scheduleFunction);
    return true;
}

void GuildLvUpPopup::scheduleFunction(float) {
    Kit::countDownBackKey();
    // An even phase shrinks the light and an odd one grows it. From 1000 the 20th frame reaches
    // 900 and moves to phase 1; the second test then runs in that same frame and adds 5, so 0.905
    // is what gets drawn. 19 frames later it is back at 1000 and the phase turns even.
    if (pulsePhase % 2 == 0) {
        lightMilli -= 5;
        if (lightMilli <= 900) {
            lightMilli = 900;
            ++pulsePhase;
        }
    }
    if (pulsePhase % 2 == 1) {
        lightMilli += 5;
        if (lightMilli >= 1000) {
            lightMilli = 1000;
            ++pulsePhase;
        }
    }
    lightScale = static_cast<float>(lightMilli) / 1000.f;
    light->setScale(lightScale);
    if (flashOpacity > 0) {
        // Held at 0 before the cast to uint8_t: from 255 the 25th frame leaves 5, and the next
        // would give -5, which wraps to 251 and lights the flash up again.
        flashOpacity = std::max(flashOpacity - 10, 0);
        flash->setOpacity(static_cast<uint8_t>(flashOpacity));
    }
}

// The rectangle is in unshifted coordinates, so the offset comes off x: with an offset of 100, a
// touch at x 700 tests as 600 and lies inside. The numbers aren't taken from okCover, so moving
// the button means changing both places.
bool GuildLvUpPopup::onOk(engine::Touch* touch) const {
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(gm()->winWidthOffset);
    return x >= 539.f && x <= 742.f && at.y >= 146.f && at.y <= 221.f;
}

bool GuildLvUpPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (onOk(touch)) {
        okCover->setVisible(true);
        okPressed = 1;
    }
    return true;
}

void GuildLvUpPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (okPressed == 1) okCover->setVisible(onOk(touch));
}

void GuildLvUpPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    okCover->setVisible(false);
    const bool close = okPressed == 1 && onOk(touch);
    // Cleared before closing, as the popup may be gone once closePopup() returns.
    okPressed = 0;
    if (close) closePopup();
}

void GuildLvUpPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Raised before closing, so a handler that makes the same zero test ignores the key until the
    // count has run down.
    savedata.setbackbuttoncnt(3);
    closePopup();
}

void GuildLvUpPopup::closePopup() {
    sound.normalbuttonsound();
    savedata.setmainvaluenew(kLobbyRefresh);
    removeFromParent();
}
