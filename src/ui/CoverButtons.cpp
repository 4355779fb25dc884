/*
 * Tracks one press over a set of rectangles and shows a single shared sprite as its feedback.
 * build() must run before the first touch, since the touch methods use the sprite unchecked. A
 * press then runs through began, moved and ended, linked by the recorded id.
 */
#include "ui/CoverButtons.h"

#include "engine/scene/Sprite.h"

void CoverButtons::build(engine::Node* parent, int z) {
    m_cover = engine::Sprite::create();
    m_cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_cover->setVisible(false);
    parent->addChild(m_cover, z);
}

bool CoverButtons::inside(const Button& button, const engine::Vec2& point, float top) {
    return point.x >= button.left && point.x <= button.right && point.y >= button.bottom && point.y <= top;
}

const CoverButtons::Button* CoverButtons::find(int id) const {
    for (const Entry& entry : m_buttons) {
        if (entry.button.id == id) return &entry.button;
    }
    return nullptr;
}

void CoverButtons::began(const engine::Vec2& point) {
    // The search goes on after a hit, which is what lets a later button replace an earlier one.
    for (const Entry& entry : m_buttons) {
        const Button& button = entry.button;
        if (!inside(button, point, entry.pressTop)) continue;
        m_cover->setTexture(button.cover);
        m_cover->setAnchorPoint(entry.coverAnchor);
        m_cover->setPosition(button.coverAt);
        m_cover->setVisible(true);
        m_pressed = button.id;
    }
}

void CoverButtons::moved(const engine::Vec2& point) const {
    if (const Button* button = find(m_pressed)) m_cover->setVisible(inside(*button, point, button->top));
}

int CoverButtons::ended(const engine::Vec2& point) {
    m_cover->setVisible(false);
    const Button* button = find(m_pressed);
    m_pressed = 0;
    // The release is tested against top, not pressTop: with top 100 and pressTop 120, a press at
    // height 110 begins but releasing there returns 0.
    return button && inside(*button, point, button->top) ? button->id : 0;
}
