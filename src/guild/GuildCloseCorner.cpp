/*
 * Draws a popup's frame and close highlight, and turns world touch points into a decision to
 * close; build comes first, then began, moved and ended take each touch through one shared hit
 * test.
 */
#include "guild/GuildCloseCorner.h"

#include "engine/scene/Sprite.h"

void GuildCloseCorner::build(engine::Node* popup, float x, float y) {
    engine::Sprite* frame = engine::Sprite::create("Popup/rankingpopup.png");
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    frame->setPosition(engine::Vec2(x, y));
    popup->addChild(frame, 1);
    m_cover = engine::Sprite::create("ButtonCover/xcover.png");
    m_cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_cover->setPosition(engine::Vec2(x + 742.f, y + 604.f));
    m_cover->setVisible(false);
    popup->addChild(m_cover, 100);
}

bool GuildCloseCorner::inside(const engine::Vec2& world) const {
    if (!m_cover || !m_cover->getParent()) return false;
    const engine::Vec2 point = m_cover->getParent()->convertToNodeSpace(world);
    const engine::Rect box = m_cover->getBoundingBox();
    // Width and height count from the shifted origin: the area begins 90 left of the cover and 10
    // below it, and ends 90 past its right edge and 170 above its top.
    const engine::Rect area(box.origin.x - 90.f, box.origin.y - 10.f, box.size.width + 180.f, box.size.height + 180.f);
    return area.containsPoint(point);
}

void GuildCloseCorner::began(const engine::Vec2& world) {
    m_armed = inside(world);
    if (m_armed) m_cover->setVisible(true);
}

void GuildCloseCorner::moved(const engine::Vec2& world) {
    if (m_cover) m_cover->setVisible(inside(world));
}

bool GuildCloseCorner::ended(const engine::Vec2& world, bool armedOnly) {
    if ((armedOnly && !m_armed) || !inside(world)) return false;
    m_cover->setVisible(false);
    m_sound.normalbuttonsound();
    return true;
}
