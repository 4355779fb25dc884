#include "battle/ResultCardNodes.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

ResultCardNodes ResultCardNodes::build(engine::Node* scene, const engine::Vec2& centre, const Look& look) {
    ResultCardNodes card;
    GameManager* manager = GameManager::getInstance();

    card.back = engine::Sprite::create(look.back);
    card.back->setPosition(centre);
    card.back->setOpacity(0);
    scene->addChild(card.back, 5);

    card.frame = engine::Sprite::create("Gear/gearframe.png");
    card.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    card.frame->setPosition(engine::Vec2(centre.x - 78.f, centre.y - 87.f));
    card.frame->setVisible(false);
    scene->addChild(card.frame, 2);

    card.face = engine::Sprite::create();
    card.face->setPosition(engine::Vec2(0.f, 0.f));
    card.frame->addChild(card.face, 2);

    if (!look.star.empty()) {
        card.star = engine::Sprite::create(look.star);
        card.star->setPosition(engine::Vec2(77.f, 52.f));
        card.star->setVisible(false);
        card.frame->addChild(card.star, 3);
    }

    card.name = engine::Label::createWithTTF("", manager->getLanguageString3(), 18.f);
    card.name->setPosition(engine::Vec2(77.f, 18.f));
    card.name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    card.frame->addChild(card.name, look.nameZ);

    if (look.cover) {
        card.cover = engine::Sprite::create("Gear/gearnumbercover.png");
        card.cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        card.cover->setPosition(engine::Vec2(0.f, 0.f));
        card.frame->addChild(card.cover, 3);
    }

    card.amount = engine::Label::createWithTTF("", "fonts/nanum.otf", 18.f);
    card.amount->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    card.amount->setPosition(engine::Vec2(147.f, 157.f));
    card.amount->setColor(engine::Color3B(0, 255, 0));
    card.frame->addChild(card.amount, 3);

    card.flash = engine::Sprite::create(look.flash);
    card.flash->setPosition(engine::Vec2(78.f, 87.f));
    card.flash->setOpacity(0);
    card.frame->addChild(card.flash, 5);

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
