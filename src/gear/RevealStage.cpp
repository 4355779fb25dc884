/*
 * Builds the fixed surroundings of a card reveal and supplies the buttons and card looks that go
 * with it. build() adds the scenery at low z values and the flash at 999, above the cards' nodes,
 * and hands the flash back so that its opacity can be driven frame by frame. button() and lookOf()
 * need no stage and can be called on their own.
 */
#include "gear/RevealStage.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"

RevealStage RevealStage::build(engine::Node* scene, const std::string& titleKey) {
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    manager->blackSpriteCreate(scene, 150);
    engine::Sprite* background = GearPopupKit::picture("MainScene/tempbackground.png");
    // Cancels the scene's own x-offset, so the picture starts at the window's edge and not at the
    // layout's.
    background->setPosition(engine::Vec2(-offset, 0.f));
    scene->addChild(background, -1);
    engine::Sprite* plate = engine::Sprite::create("Popup/gachaname.png");
    plate->setPosition(engine::Vec2(630.f, 635.f));
    scene->addChild(plate, 1);
    engine::Label* title = GearPopupKit::fitted(GearPopupKit::text(titleKey), 37.f, 220.f);
    title->setTextColor(engine::Color4B(240, 253, 255, 255));
    title->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
    // In the plate's own coordinates, as the title is its child and moves with it.
    title->setPosition(engine::Vec2(470.f, 42.f));
    plate->addChild(title, 3);
    engine::Sprite* sun = engine::Sprite::create("Popup/gachasun.png");
    sun->setPosition(engine::Vec2(640.f, 114.f));
    scene->addChild(sun, 1);

    RevealStage stage;
    stage.flash = GearPopupKit::picture("MainScene/light.png");
    stage.flash->setName("flash");
    stage.flash->setPosition(engine::Vec2(-300.f, 0.f));
    stage.flash->setScale(2.f);
    scene->addChild(stage.flash, 999);
    return stage;
}

// The caption is a child of the button picture and follows it. Pass null for caption when the
// label is not needed later; otherwise it receives a pointer to a label the button holds.
engine::Sprite* RevealStage::button(engine::Node* scene, const std::string& picture, const engine::Vec2& at,
                                    const std::string& captionKey, float width, engine::Label** caption) {
    engine::Sprite* sprite = GearPopupKit::picture(picture);
    sprite->setPosition(at);
    scene->addChild(sprite, 1);
    const std::string text = GearPopupKit::text(captionKey);
    engine::Label* label = width > 0.f ? GearPopupKit::fitted(text, 26.f, width)
                                        : engine::Label::createWithTTF(text, GearPopupKit::font(), 26.f);
    label->setColor(engine::Color3B(235, 235, 235));
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setPosition(engine::Vec2(101.f, 37.f));
    sprite->addChild(label, 3);
    if (caption) *caption = label;
    return sprite;
}

// Star 3 gives "Effect/gearlight3.png", star 2 the plain light. The lightZ value orders the light
// among the frame's children, where name and picture are at 2 and the star at 3. The shown flag
// stays false, so the card is built hidden.
RevealCard::Look RevealStage::lookOf(int star, int lightZ) {
    RevealCard::Look look;
    look.light = star >= 3 ? "Effect/gearlight" + std::to_string(star) + ".png" : "Effect/gearlight.png";
    look.lightZ = lightZ;
    return look;
}
