/*
 * Assembles the common frame of a fighter screen: backdrop, animated fighter with shadow, panel,
 * title, back button picture and two covers. Both build() forms end in the one that takes an
 * adder, which hands over a part and its z, so the caller decides where parts are attached. The
 * returned Parts are plain pointers to nodes that live as long as their parent keeps them.
 */
#include "ui/FighterScreenFrame.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using engine::Vec2;

engine::Sprite* picture(const char* file, float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

}  // namespace

FighterScreenFrame::Parts FighterScreenFrame::build(engine::Node* screen, const Options& options) {
    return build([screen](engine::Node* part, int z) { screen->addChild(part, z); }, options);
}

FighterScreenFrame::Parts FighterScreenFrame::build(const Adder& add, const Options& options) {
    GameManager* manager = GameManager::getInstance();
    Parts parts;
    if (options.backdropCentred) {
        add(picture("MainScene/tempbackground.png", 640.f, 0.f, Vec2(0.5f, 0.f)), -5);
    } else {
        // Moves the backdrop left by the wide-screen offset: on a screen standing at x 140 with
        // offset 140, its left edge lands at 0.
        const float offset = static_cast<float>(manager->winWidthOffset);
        add(picture("MainScene/tempbackground.png", -offset, 0.f, Vec2(0.f, 0.f)), -5);
    }
    add(picture("Popup/scenecover.png", 0.f, 720.f, Vec2(0.f, 1.f)), 1);
    // Starts 300 left of the origin and is doubled in size from its lower-left corner, so it
    // reaches past the left edge; z 99999 puts it above the other parts.
    parts.fadeCover = picture("Popup/popupblackcover.png", -300.f, 0.f, Vec2(0.f, 0.f));
    parts.fadeCover->setScale(2.f);
    parts.fadeCover->setOpacity(static_cast<uint8_t>(options.fadeAlpha));
    add(parts.fadeCover, 99999);
    parts.fighter = skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    parts.fighter->setPosition(Vec2(365.f, 280.f));
    parts.fighter->setAnimation(0, "idle", true);
    add(parts.fighter, -1);
    add(picture("Ingame/shadow2.png", 371.f, 307.f, Vec2(0.5f, 0.5f)), -2);
    parts.panel = picture("Popup/vspopup.png", 0.f, 0.f, Vec2(0.f, 0.f));
    add(parts.panel, 1);
    // Has no picture and stays hidden until a user of Parts gives it a texture and shows it.
    parts.pressCover = engine::Sprite::create();
    parts.pressCover->setAnchorPoint(Vec2(0.f, 0.f));
    parts.pressCover->setVisible(false);
    add(parts.pressCover, 101);

    parts.title = engine::Label::createWithTTF(options.title, manager->getLanguageString3(), 28.f);
    parts.title->enableOutline(engine::Color4B::BLACK, 1);
    parts.title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    // Anchored at its left edge, so titleX is where the text begins, whatever its length.
    parts.title->setAnchorPoint(Vec2(0.f, 0.5f));
    parts.title->setPosition(Vec2(options.titleX, 683.f));
    add(parts.title, 3);
    add(picture("Button/backbutton.png", 10.f, 716.f, Vec2(0.f, 1.f)), 10);
    return parts;
}
