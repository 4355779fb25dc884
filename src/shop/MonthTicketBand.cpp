/*
 * Puts an empty band sprite and its caption on a parent, then gives both the look of the ticket's
 * state; build must run before redraw, which uses the band with no null test.
 */
#include "shop/MonthTicketBand.h"

#include "core/SaveData.h"
#include "engine/scene/Sprite.h"
#include "shop/ShopLabel.h"
#include "ui/LabelTTFScroll.h"

void MonthTicketBand::build(engine::Node* parent, float x, float y, const char* firstText) {
    band = engine::Sprite::create();
    band->setPosition(engine::Vec2(x, y));
    parent->addChild(band, 11);
    caption = LabelTTFScroll::create(firstText, ShopLabel::font().c_str(), 17.f, 184.f, engine::Color3B::WHITE, true,
                                     true);
    if (caption) {
        caption->setPosition(engine::Vec2(10.f, 3.f));
        band->addChild(caption, 3);
    }
}

void MonthTicketBand::redraw(const char* noneKey, const char* runningKey) {
    const bool running = SaveData().getmonthticketcnt() != 0;
    band->setTexture(running ? "Popup/diaddi1.png" : "Popup/diaddi0.png");
    // Set again after each picture so that (x, y) from build is the band's lower left corner.
    band->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The caption can be null when its creation failed in build; the band's picture is already
    // right by then.
    if (!caption) return;
    if (running) {
        caption->initLabel(ShopLabel::text(runningKey), ShopLabel::font(), 18.f, engine::Color3B::WHITE,
                           engine::Color4B(16, 60, 114, 255), 2, engine::Color4B(0, 0, 0, 255));
    } else {
        caption->initLabel(ShopLabel::text(noneKey), ShopLabel::font(), 17.f, engine::Color3B::WHITE,
                           engine::Color4B(99, 86, 36, 255), 2, engine::Color4B(20, 13, 7, 255));
    }
}
