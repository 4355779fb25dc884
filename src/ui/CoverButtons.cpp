#include "ui/CoverButtons.h"

#include "engine/scene/Sprite.h"

void CoverButtons::build(engine::Node* parent, int z) {
    m_cover = engine::Sprite::create();
    m_cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_cover->setVisible(false);
    parent->addChild(m_cover, z);
}

bool CoverButtons::inside(const Button& button, const engine::Vec2& point) {
    return point.x >= button.left && point.x <= button.right && point.y >= button.bottom && point.y <= button.top;
}

const CoverButtons::Button* CoverButtons::find(int id) const {
    for (const Button& button : m_buttons) {
        if (button.id == id) return &button;
    }
    return nullptr;
}

void CoverButtons::began(const engine::Vec2& point) {
    for (const Button& button : m_buttons) {
        if (!inside(button, point)) continue;
        m_cover->setTexture(button.cover);
        engine::Vec2 anchor(0.f, 0.f);
        for (const auto& [id, given] : m_anchors) {
            if (id == button.id) anchor = given;
        }
        m_cover->setAnchorPoint(anchor);
        m_cover->setPosition(button.coverAt);
        m_cover->setVisible(true);
        m_pressed = button.id;
    }
}

void CoverButtons::moved(const engine::Vec2& point) const {
    if (const Button* button = find(m_pressed)) m_cover->setVisible(inside(*button, point));
}

int CoverButtons::ended(const engine::Vec2& point) {
    m_cover->setVisible(false);
    const Button* button = find(m_pressed);
    m_pressed = 0;
    return button && inside(*button, point) ? button->id : 0;
}
