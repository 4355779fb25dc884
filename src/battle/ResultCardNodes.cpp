/*
 * Builds the nodes of one reward card and moves them through its life: shell, filled frame, dealt
 * face down, turned over, flash fading. The node pointers belong to the card, while the counters
 * that drive it stay with the result screen and come in by reference. The shell has to exist
 * before the card is dealt, and the frame has to be filled before the card is turned, because the
 * flash light is made only then.
 */
#include "battle/ResultCardNodes.h"

#include <cstdint>

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/Sound.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

ResultCardNodes ResultCardNodes::build(engine::Node* scene, const engine::Vec2& centre, const Look& look) {
    ResultCardNodes card = buildShell(scene, centre, look);
    card.fillFrame();
    return card;
}

ResultCardNodes ResultCardNodes::buildShell(engine::Node* scene, const engine::Vec2& centre, const Look& look) {
    ResultCardNodes card;
    card.look = look;

    // At z 5 the back lies over the frame (z 2) and both lights (z 1), so the face stays covered
    // until turn() hides the back.
    card.back = engine::Sprite::create(look.back);
    card.back->setPosition(centre);
    card.back->setOpacity(0);
    scene->addChild(card.back, 5);

    card.frame = engine::Sprite::create("Gear/gearframe.png");
    card.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The frame is placed by its lower left corner, so its children count from there: the flash at
    // (78, 87) lands on the card's centre.
    card.frame->setPosition(engine::Vec2(centre.x - 78.f, centre.y - 87.f));
    card.frame->setVisible(false);
    scene->addChild(card.frame, 2);

    card.spin = engine::Sprite::create("Effect/1.png");
    card.spin->setPosition(centre);
    card.spin->setScale(0.9f);
    card.spin->setVisible(false);
    scene->addChild(card.spin, 1);

    card.glow = engine::Sprite::create("Effect/2.png");
    card.glow->setPosition(centre);
    card.glow->setVisible(false);
    card.glow->setOpacity(0);
    scene->addChild(card.glow, 1);
    return card;
}

void ResultCardNodes::fillFrame() {
    // A second call adds nothing, so a screen may ask for the frame again at any time; without a
    // shell there is no look and nothing is built.
    if (frameFilled() || !look) return;
    face = engine::Sprite::create();
    face->setPosition(engine::Vec2(0.f, 0.f));
    frame->addChild(face, 2);

    // Without a star picture `star` stays null, as `cover` does when the look has none, so users
    // of either must check.
    if (!look->star.empty()) {
        star = engine::Sprite::create(look->star);
        star->setPosition(engine::Vec2(77.f, 52.f));
        star->setVisible(false);
        frame->addChild(star, 3);
    }

    name = engine::Label::createWithTTF("", GameManager::getInstance()->getLanguageString3(), 18.f);
    name->setPosition(engine::Vec2(77.f, 18.f));
    name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    frame->addChild(name, kNameZ);

    if (look->cover) {
        cover = engine::Sprite::create("Gear/gearnumbercover.png");
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setPosition(engine::Vec2(0.f, 0.f));
        frame->addChild(cover, 3);
    }

    amount = engine::Label::createWithTTF("", "fonts/nanum.otf", 18.f);
    amount->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    amount->setPosition(engine::Vec2(147.f, 157.f));
    amount->setColor(engine::Color3B(0, 255, 0));
    frame->addChild(amount, 3);

    flash = engine::Sprite::create(look->flash);
    flash->setPosition(engine::Vec2(78.f, 87.f));
    flash->setOpacity(0);
    frame->addChild(flash, 5);
}

// The glow is shown but still has opacity 0 until faceDownFrame gives it the pulse.
void ResultCardNodes::deal() const {
    spin->setVisible(true);
    glow->setVisible(true);
    frame->setVisible(true);
}

void ResultCardNodes::faceDownFrame(int spinAngle, int glowOpacity) const {
    spin->setRotation(static_cast<float>(spinAngle));
    // The value must lie in 0..255, or the cast would wrap it.
    glow->setOpacity(static_cast<uint8_t>(glowOpacity));
}

void ResultCardNodes::turn() const {
    back->setVisible(false);
    spin->setVisible(false);
    glow->setVisible(false);
    flash->setOpacity(255);
}

void ResultCardNodes::lightGear(int star) const {
    glow->setTexture("Effect/gear" + std::to_string(star) + ".png");
    glow->setVisible(true);
}

void ResultCardNodes::turnOver(int& state, int& flashState, int& gearLight, Sound& sound, int star) const {
    // The order matters: turn() hides the glow, and lightGear() below shows it again with the
    // star's picture.
    turn();
    state = 2;
    flashState = 1;
    if (gearLight == 1) {
        sound.card3sound();
        // 2 marks the light as lit.
        gearLight = 2;
        lightGear(star);
    } else {
        sound.card2sound();
    }
}

void ResultCardNodes::flashFrame(int& state, int& hold, int& opacity) const {
    // The state is tested before the step, so the step that ends the flash (state 3) still writes
    // its final 0 to the node.
    if (state != 1 && state != 2) return;
    ResultCardRules::flashStep(state, hold, opacity);
    flash->setOpacity(static_cast<uint8_t>(opacity));
}
