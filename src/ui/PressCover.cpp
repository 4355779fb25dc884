/*
 * Shows one reusable picture over a pressed button and remembers the button's number until the
 * release. build has to come first, since press, follow and release use the sprite it makes;
 * button numbers must not be 0, which stands for none.
 */
#include "ui/PressCover.h"

#include "core/GameManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

engine::Vec2 PressCover::designPoint(const engine::Touch* touch) {
    engine::Vec2 at = touch->getLocation();
    at.x -= static_cast<float>(GameManager::getInstance()->winWidthOffset);
    return at;
}

void PressCover::build(engine::Node* owner) {
    m_sprite = engine::Sprite::create();
    m_sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_sprite->setVisible(false);
    owner->addChild(m_sprite, 100);
}

void PressCover::press(const char* picture, float x, float y, int button) {
    m_sprite->setTexture(picture);
    m_sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The reverse of designPoint: with an offset of 40, design x 100 is placed at 140.
    m_sprite->setPosition(x + static_cast<float>(GameManager::getInstance()->winWidthOffset), y);
    m_sprite->setVisible(true);
    m_pressed = button;
}

void PressCover::follow(int button, bool inside) const {
    if (m_pressed == button) m_sprite->setVisible(inside);
}

int PressCover::release() {
    m_sprite->setVisible(false);
    const int pressed = m_pressed;
    m_pressed = 0;
    return pressed;
}
