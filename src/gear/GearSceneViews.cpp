// The gear and crystal views over the same nodes, and the three preset buttons of the gear view.
#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearScene.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

// Both captions take this colour on each change of view, whether or not their text is fitted
// again.
const engine::Color4B kStatNameColour(169, 196, 239, 255);

// A null node is passed over, because setSlotVisibility looks its nodes up by tag and a lookup may
// find nothing.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The slot frames of one view, and the title, captions and value label places that go with it.
void GearScene::setSlotVisibility(bool gearView) {
    // Every list reply asks for its view again: the one standing is left as it is.
    const int view = gearView ? 1 : 2;
    // slotView is 0 until the first call, then 1 for gear or 2 for crystals. A repeated view ends
    // here, so the texts, places and tabs below are touched only on a real change.
    if (view == slotView) return;
    // The title and the two captions were made with the gear view's texts and sizes.
    const bool asBuilt = slotView == 0 && gearView;
    // Written only after asBuilt has read the old value: set any earlier, slotView would no longer
    // be 0 and the first gear view would fit texts it already has.
    slotView = view;
    // Frames 0 to 5 belong to the gear view and the rest to the crystals, so one pass shows one
    // group and hides the other.
    for (int i = 0; i < kSlots; ++i) slotFrames[i]->setVisible(gearView ? i < 6 : i >= 6);
    slot6Cover->setVisible(gearView);
    powerLabel->setVisible(gearView);
    for (int tag : {kSwitchTag, kPowerCaptionTag, kPowerFrameTag}) setShown(getChildByTag(tag), gearView);
    const int shown = gearView ? 0 : 1;
    if (!asBuilt) fitted(titleLabel, textOf(kTitleKeys[shown]), kTitleSize, kTitleWidth);

    const struct {
        int tag;
        float y;
    } captions[] = {{kCaption1Tag, 110.f}, {kCaption2Tag, 80.f}};
    for (int c = 0; c < 2; ++c) {
        auto* caption = mainPanel->getChildByTag<engine::Label>(captions[c].tag);
        if (!caption) continue;
        if (!asBuilt) fitted(caption, textOf(kCaptionKeys[shown][c]), kCaptionSize, kCaptionWidths[shown]);
        caption->setTextColor(kStatNameColour);
        caption->setPosition(engine::Vec2(gearView ? 366.f : 398.f, captions[c].y));
    }
    // The first three values get a place only for the gear view; the crystal view leaves them
    // where they stand, while values 3 and 4 move with each change.
    if (gearView) {
        valueLabels[0]->setPosition(engine::Vec2(105.f, 110.f));
        valueLabels[1]->setPosition(engine::Vec2(105.f, 74.f));
        valueLabels[2]->setPosition(engine::Vec2(105.f, 38.f));
    }
    valueLabels[3]->setPosition(engine::Vec2(gearView ? 395.f : 460.f, 110.f));
    valueLabels[4]->setPosition(engine::Vec2(gearView ? 395.f : 460.f, 80.f));
    for (engine::Label* label : valueLabels) label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    for (int i = 0; i < 5; ++i) placeTab(i, !gearView);
}

// The preset buttons are handled outside setSlotVisibility, so their colours follow the active
// preset even when the gear view already stands and that call returns at once.
void GearScene::showEquipGearing() {
    viewMode = 1;
    createGearChangeButton();
    setSlotVisibility(true);
    gearvaluenumberFunction();
}

void GearScene::showCristalGearing() {
    enterCristalView();
    setSlotVisibility(false);
    servervalueFunction();
    geartouchFunction();
    miniitemposition();
    gearvaluenumberFunction();
}

// With the preset menu taken away here, the next createGearChangeButton finds none to recolour and
// builds a new one.
void GearScene::enterCristalView() {
    viewMode = 2;
    if (engine::Node* presets = getChildByTag(kPresetMenuTag)) removeChild(presets);
    savedata.setgeardeptouchcnt(shownCategory);
}

void GearScene::onClickCristal(engine::Ref*) {
    // Strictly greater: a stage equal to kCristalViewStage still gets the alarm.
    if (savedata.getnowstage() > kCristalViewStage) {
        GearingRest();
    } else {
        showAlarm(164);
    }
}

void GearScene::createGearChangeButton() {
    auto* old = getChildByTag<RQMenu>(kPresetMenuTag);
    // A menu that follows no finger is only recoloured: the active preset is all a new one would
    // change.
    if (old && old->getState() == RQMenu::State::WAITING) {
        colourPresetNumbers(GameManager::getInstance()->activePreset);
        return;
    }
    if (old) removeChild(old);
    RQMenu* menu = RQMenu::create();
    menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    menu->setPosition(engine::Vec2(10.f, 270.f));
    menu->setScale(1.4f);
    menu->setTag(kPresetMenuTag);
    // The screen already stands at the wide-screen offset: the menu takes no second one.
    menu->setwinWidthOffset(0);
    addChild(menu);

    const int active = GameManager::getInstance()->activePreset;
    float x = 0.f;
    // x counts in the menu's own units, before its 1.4 scale: items 50 wide would stand at 0, 60
    // and 120, and the gap of 10 shows as 14.
    for (int preset = 1; preset <= 3; ++preset) {
        RQMenuItem* item = RQMenuItem::create("MainScene/lvframe.png", "MainScene/lvframe.png",
                                              [this](engine::Ref* sender) { onClickGearChange(sender); });
        item->setAnchorPoint(engine::Vec2(0.f, 0.f));
        item->setPosition(engine::Vec2(x, 0.f));
        // The tag carries the preset number: colourPresetNumbers finds the item by it, and
        // onClickGearChange subtracts kPresetItemTag to get 1, 2 or 3 back.
        item->setTag(kPresetItemTag + preset);
        menu->addChild(item);
        x += item->getContentSize().width + 10.f;

        const engine::Size size = item->getContentSize();
        engine::Label* number = engine::Label::createWithTTF(std::to_string(preset), font(), 19.f, size,
                                                             engine::TextHAlignment::CENTER,
                                                             engine::TextVAlignment::CENTER);
        number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        number->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        number->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        number->setTextColor(preset == active ? engine::Color4B::RED : engine::Color4B::WHITE);
        item->addChild(number, 10, kPresetNumberTag);
    }
}

// Without a menu, as in the crystal view, nothing happens. A number outside 1 to 3 matches no item
// and turns all three white.
void GearScene::colourPresetNumbers(int chosen) {
    engine::Node* menu = getChildByTag(kPresetMenuTag);
    if (!menu) return;
    for (int preset = 1; preset <= 3; ++preset) {
        engine::Node* item = menu->getChildByTag(kPresetItemTag + preset);
        auto* number = item ? item->getChildByTag<engine::Label>(kPresetNumberTag) : nullptr;
        if (number) number->setTextColor(preset == chosen ? engine::Color4B::RED : engine::Color4B::WHITE);
    }
}

void GearScene::onClickGearChange(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || getChildByTag(kDetailPopupTag) || touchLocked) return;
    // Locked before the request starts, so a second tap ends at the check above. The chosen number
    // travels in worldGuildState; activePreset is not changed here, so the red number stays where
    // it was.
    touchLocked = 1;
    GameManager::getInstance()->worldGuildState = item->getTag() - kPresetItemTag;
    startRequest(146);
}
