/*
 * Makes the nodes of a reveal card, fills them with an item and drives them until the card is
 * turned and its light has faded. build() leaves the back, star and picture without textures;
 * deal() or showFaceUp() supplies what the card shows. After that, frameStep() copies the shared
 * counters of RevealEffects onto this card's sprites and advances the card's own light. The struct
 * holds plain pointers to nodes added to the scene or the frame, so a copied card drives the same
 * nodes.
 */
#include "gear/RevealCard.h"

#include <cmath>
#include <cstdint>

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/RevealEffects.h"

namespace {

// Offset from the card's centre to the frame's lower left corner, and so also the centre's
// position inside the frame.
constexpr float kFrameLeft = 78.f;
constexpr float kFrameBelow = 87.f;

}  // namespace

RevealCard RevealCard::build(engine::Node* scene, const engine::Vec2& centre, const Look& look) {
    RevealCard card;
    card.back = engine::Sprite::create();
    card.back->setVisible(look.shown);
    scene->addChild(card.back, 5);

    card.frame = engine::Sprite::create("Gear/gearframe.png");
    card.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    card.frame->setVisible(look.shown);
    scene->addChild(card.frame, 2);

    card.name = engine::Label::createWithTTF("", GameManager::getInstance()->getLanguageString3(), 18.f);
    card.name->setPosition(engine::Vec2(77.f, 18.f));
    card.name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    card.frame->addChild(card.name, 2);

    card.star = engine::Sprite::create();
    card.star->setPosition(engine::Vec2(77.f, 52.f));
    card.frame->addChild(card.star, 3);

    card.picture = engine::Sprite::create();
    card.picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    card.picture->setPosition(engine::Vec2(4.f, 170.f));
    card.frame->addChild(card.picture, 2);

    card.light = engine::Sprite::create(look.light);
    // The frame's origin lies (78, 87) from the centre, so the same pair puts the light back on
    // the card's centre.
    card.light->setPosition(engine::Vec2(kFrameLeft, kFrameBelow));
    card.light->setOpacity(0);
    card.frame->addChild(card.light, look.lightZ);

    card.spin = engine::Sprite::create("Effect/1.png");
    card.spin->setScale(0.9f);
    card.spin->setVisible(look.shown);
    scene->addChild(card.spin, 1);

    card.pulse = engine::Sprite::create("Effect/2.png");
    card.pulse->setOpacity(0);
    card.pulse->setVisible(look.shown);
    scene->addChild(card.pulse, 1);

    card.rect.width = 160;
    card.rect.height = 178;
    // Comes last because placeAt() moves back, spin, pulse and frame without null checks.
    card.placeAt(centre);
    return card;
}

// The card's rectangle carries its centre in x and y, so the touch is shifted by half a card
// instead. For a card at x 400, touches from 320 to 480 become 400 to 560, which is x to x +
// width.
ScrollRect RevealCard::touchRect(const engine::Vec2& designPoint) {
    ScrollRect touch;
    touch.x = static_cast<int32_t>(designPoint.x + 80.f);
    touch.y = static_cast<int32_t>(designPoint.y + 89.f);
    touch.width = 1;
    touch.height = 1;
    return touch;
}

engine::Vec2 RevealCard::centre() const {
    return engine::Vec2(static_cast<float>(rect.x), static_cast<float>(rect.y));
}

// The rectangle takes rounded coordinates while the nodes keep the exact ones, so centre() may
// differ from the drawn place by up to half a point: 100.6 is kept as 101. The frame's children
// move along with it.
void RevealCard::placeAt(const engine::Vec2& at) {
    rect.x = static_cast<int32_t>(std::lround(at.x));
    rect.y = static_cast<int32_t>(std::lround(at.y));
    back->setPosition(at);
    spin->setPosition(at);
    pulse->setPosition(at);
    frame->setPosition(engine::Vec2(at.x - kFrameLeft, at.y - kFrameBelow));
}

bool RevealCard::hitBy(const ScrollRect& touch) const { return ScrollRect::collision(rect, touch); }

// Needs a built card. The highStar mark and the light counters are left as they stand.
void RevealCard::deal(int category, int starNumber, int itemNumber, bool chinesePictures) {
    item = itemNumber;
    const int code = GearItem::codeOf(starNumber, itemNumber);
    back->setTexture("Popup/card1-" + std::to_string(category) + ".png");
    GearPopupKit::refit(name, GearItem::name(category, code), 18.f, kNameWidth);
    std::string path = GearItem::imagePath(category, code);
    if (!chinesePictures) {
        const std::string cn = "_cn.png";
        // Turns "a_cn.png" into "a.png". The strict size test leaves a path that is nothing but
        // the suffix alone, and other paths pass unchanged.
        if (path.size() > cn.size() && path.compare(path.size() - cn.size(), cn.size(), cn) == 0) {
            path = path.substr(0, path.size() - cn.size()) + ".png";
        }
    }
    picture->setTexture(path);
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    star->setTexture("Gear/star" + std::to_string(starNumber) + ".png");
    star->setVisible(true);
    state = kFaceDown;
    back->setVisible(true);
    frame->setVisible(true);
    spin->setVisible(true);
    pulse->setVisible(true);
}

// Leaves state as it is, so on a card never turned frameStep() keeps spinning and pulsing the
// lights behind the face. Each call adds another cover and count label to the frame, and count
// points to the newest.
void RevealCard::showFaceUp(const std::string& picturePath, const std::string& itemName, int amount) {
    picture->setTexture(picturePath);
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    star->setVisible(false);
    const float size = GearPopupKit::refit(name, itemName, 18.f, kNameWidth);
    engine::Sprite* cover = engine::Sprite::create("Gear/gearnumbercover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(engine::Vec2(0.f, 0.f));
    frame->addChild(cover, 2);
    count = engine::Label::createWithTTF(std::to_string(amount), GameManager::getInstance()->getLanguageString3(), size);
    count->setAnchorPoint(engine::Vec2(1.f, 1.f));
    const engine::Size box = frame->getContentSize();
    count->setPosition(engine::Vec2(box.width - 10.f, box.height - 5.f));
    count->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    frame->addChild(count, 3);
    frame->setVisible(true);
    spin->setVisible(true);
    pulse->setVisible(true);
}

// Does not test the state, so the caller decides whether the card may turn. Setting lightState to
// 1 is what lets frameStep() start the flash.
void RevealCard::turn() {
    lightState = 1;
    // Set here because lightStep() reports no change during the hold, and frameStep() would leave
    // the light transparent until the fade.
    light->setOpacity(255);
    spin->setVisible(false);
    pulse->setVisible(false);
    back->setVisible(false);
    state = kTurned;
}

// Must follow turn(), which hides the pulse sprite that is reused here for the star's light.
void RevealCard::glowStar(int starNumber) {
    highStar = 2;
    pulse->setTexture("Effect/gear" + std::to_string(starNumber) + ".png");
    pulse->setVisible(true);
}

void RevealCard::frameStep(const RevealEffects& effects) {
    if (state != kTurned) {
        spin->setRotation(static_cast<float>(effects.spinAngle));
        pulse->setOpacity(static_cast<uint8_t>(effects.pulseOpacity));
    }
    // Comes after the pulse step so that the glow wins whenever highStar is 2.
    if (highStar == 2) pulse->setOpacity(static_cast<uint8_t>(effects.glowOpacity));
    if (RevealEffects::lightStep(lightState, lightWait, lightOpacity)) {
        light->setOpacity(static_cast<uint8_t>(lightOpacity));
    }
}
