/*
 * Builds the scrolling street and the two black sprites that hide a town. Each node is added to
 * the town or to the scroll view, which then holds it, so the returned pointers are good only
 * while those nodes stay in place.
 */
#include "lobby/TownStreet.h"

#include "core/GameManager.h"

TownStreet TownStreet::makeStreet(engine::Node* town, float width, float height, engine::Layer* layer) {
    const engine::Vec2 design = GameManager::getInstance()->getWindowResolution();
    TownStreet street;
    street.scroll = engine::ui::ScrollView::create();
    street.scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    street.scroll->setContentSize(engine::Size(design.x, design.y));
    // The street scrolls by what exceeds the window: 3000 wide in a window of 1280 gives 1720.
    street.scroll->setInnerContainerSize(engine::Size(width, height));
    street.scroll->setBounceEnabled(false);
    street.scroll->setScrollBarEnabled(false);
    town->addChild(street.scroll, 0);

    street.layer = layer ? layer : engine::Layer::create();
    street.layer->setContentSize(engine::Size(width, height));
    street.scroll->addChild(street.layer, 1);
    return street;
}

engine::Sprite* TownStreet::addBlackCover(engine::Node* town) {
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setPosition(-300.f, 0.f);
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setScale(2.f);
    cover->setOpacity(255);
    town->addChild(cover, 99999);
    return cover;
}

void TownStreet::fadeOut(engine::Node* town, std::function<void()> then) {
    engine::Sprite* fade = engine::Sprite::create("Popup/popupblackcover.png");
    fade->setPosition(640.f, 360.f);
    fade->setOpacity(0);
    fade->setScale(2.f);
    // The sprite starts at opacity 0 so that the fade has its full range, and the callback runs
    // only after the fade has ended.
    fade->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::CallFunc::create(std::move(then))));
    town->addChild(fade, 1000000);
}
