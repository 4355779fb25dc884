/*
 * Builds the common nodes of a player sheet and hands them back through Parts, so that the sheet
 * can fill and move them later. backdrop makes the scenery and panel; build, or buildCover and
 * then buildBody on separate frames, makes the rest. The nodes are added to the sheet as children,
 * and their z values, not the order of the calls, decide what covers what. The power labels start
 * empty and wait for the sheet to write their numbers.
 */
#include "pvp/SheetFrame.h"

#include <string>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using engine::Vec2;

const engine::Color3B kCaption(235, 235, 235);

GameManager* gm() { return GameManager::getInstance(); }


engine::Label* emptyLabel(float size, float x, float y, const Vec2& anchor) {
    return SheetFrame::label("", gm()->getLanguageString3(), size, x, y, anchor);
}

// Colour and shadow are set on the still empty label; fit then writes the words for `key` and
// shrinks them until they keep within `width`.
engine::Label* caption(engine::Node* parent, const char* key, float size, float width, float x, float y,
                       const Vec2& anchor, int z) {
    engine::Label* made = emptyLabel(size, x, y, anchor);
    made->setColor(kCaption);
    made->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    parent->addChild(made, z);
    SheetFrame::fit(made, gm()->getLanguageString(key), size, width);
    return made;
}

}  // namespace

void SheetFrame::fit(engine::Label* made, const std::string& words, float size, float width) {
    // The anchor is read before the refit and written back after it, so a centred or right-aligned
    // label keeps its alignment whatever the refit does to it.
    const Vec2 anchor = made->getAnchorPoint();
    LabelFit::fitToWidth(made, words, gm()->getLanguageString3(), size, width);
    made->setAnchorPoint(anchor);
}

engine::Sprite* SheetFrame::backdrop(engine::Node* sheet, int shift) {
    // At z -5 this lies behind the shadow (-2) and the figure (-1) of buildBody, which in turn lie
    // behind the panel (1). The negative offset starts it left of the sheet's origin.
    sheet->addChild(picture("MainScene/tempbackground.png", -static_cast<float>(gm()->winWidthOffset), 0.f,
                            Vec2(0.f, 0.f)),
                    -5);
    sheet->addChild(picture("Popup/scenecover.png", 0.f, 720.f, Vec2(0.f, 1.f)), 1);
    // A shift of 100 puts the panel's left edge at 252.
    engine::Sprite* panel = picture("Popup/rankinformationpopup.png", static_cast<float>(352 - shift), 2.f,
                                    Vec2(0.f, 0.f));
    sheet->addChild(panel, 1);
    // The caller has to store this in Parts::panel itself if it needs it, since build and its two
    // halves do not set that field.
    return panel;
}

void SheetFrame::build(engine::Node* sheet, int shift, Parts& parts) {
    buildCover(sheet, parts);
    buildBody(sheet, shift, parts);
}

void SheetFrame::buildCover(engine::Node* sheet, Parts& parts) {
    // Fully opaque and above the other nodes made here, so the body can be added beneath it
    // unseen. With the anchor at the lower left, the doubled scale grows it up and to the right
    // from x -300.
    parts.blackCover = picture("Popup/popupblackcover.png", -300.f, 0.f, Vec2(0.f, 0.f));
    parts.blackCover->setOpacity(255);
    parts.blackCover->setScale(2.f);
    sheet->addChild(parts.blackCover, 99999);
    parts.backButton = picture("Button/backbutton.png", 10.f, 716.f, Vec2(0.f, 1.f));
    sheet->addChild(parts.backButton, 100);
    // Has no picture yet. SheetGearSquares::showPressCover gives such a cover its picture and
    // place, and z 101 keeps it above the back button.
    parts.pressCover = picture(nullptr, 0.f, 0.f, Vec2(0.f, 0.f));
    parts.pressCover->setVisible(false);
    sheet->addChild(parts.pressCover, 101);
}

void SheetFrame::buildBody(engine::Node* sheet, int shift, Parts& parts) {
    parts.figure =
        skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    parts.figure->setPosition(Vec2(static_cast<float>(715 - shift), 290.f));
    parts.figure->setAnimation(0, "idle", true);
    sheet->addChild(parts.figure, -1);
    sheet->addChild(picture("Ingame/shadow2.png", 721.f, 317.f, Vec2(0.5f, 0.5f)), -2);

    parts.gearPowerCaption = caption(sheet, "globalstr1178", 22.f, 120.f, 387.f, 630.f, Vec2(0.f, 0.5f), 123);
    // Anchored on its right edge, so a longer number grows leftwards from x 592. The caption
    // starts at 387 and is held to 120 wide, ending by 507.
    parts.gearPowerLabel = emptyLabel(24.f, 592.f, 629.f, Vec2(1.f, 0.5f));
    sheet->addChild(parts.gearPowerLabel, 11);
    parts.skillPowerCaption = caption(sheet, "globalstr1183", 22.f, 120.f, 387.f, 595.f, Vec2(0.f, 0.5f), 123);
    parts.skillPowerLabel = emptyLabel(24.f, 592.f, 594.f, Vec2(1.f, 0.5f));
    sheet->addChild(parts.skillPowerLabel, 11);
    // z 9 keeps the frame under the numbers (11) and the captions (123).
    parts.powerFrame = picture("Popup/powerframe2.png", 362.f, 610.f, Vec2(0.f, 0.5f));
    sheet->addChild(parts.powerFrame, 9);

    parts.infoButton = picture("Gear/persentbutton.png", static_cast<float>(672 - shift), 25.f, Vec2(0.f, 0.f));
    sheet->addChild(parts.infoButton, 12);
    // A child of the button, so (54, 17) counts from the button's corner and the caption follows
    // `shift` with it.
    parts.infoButtonCaption = caption(parts.infoButton, "globalstr805", 18.f, 110.f, 54.f, 17.f, Vec2(0.5f, 0.5f), 3);
}

engine::Sprite* SheetFrame::picture(const char* file, float x, float y, const engine::Vec2& anchor) {
    engine::Sprite* sprite = file ? engine::Sprite::create(file) : engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(engine::Vec2(x, y));
    return sprite;
}

engine::Label* SheetFrame::label(const std::string& words, const std::string& face, float size, float x, float y,
                                 const engine::Vec2& anchor) {
    engine::Label* made = engine::Label::createWithTTF(words, face, size);
    made->setAnchorPoint(anchor);
    made->setPosition(engine::Vec2(x, y));
    return made;
}
