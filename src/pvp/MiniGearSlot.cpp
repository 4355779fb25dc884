/*
 * Builds a frame sprite with a star and an item sprite as its children, then redraws all three
 * whenever a slot shows another item. The frame must be created first, as the badge and the redraw
 * both use its pointers. A shown slot is turned into a category for the picture path and into a
 * folder for the position table.
 */
#include "pvp/MiniGearSlot.h"

#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearSlot.h"
#include "pvp/MiniGearItemOffset.h"

namespace {

constexpr float kPictureScale = 0.66f;

}  // namespace

MiniGearSlot MiniGearSlot::create(const std::string& framePicture) {
    MiniGearSlot mini;
    // An empty path gives a frame without a picture until dress() loads one. The parameter hides
    // the static method of the same name here.
    mini.frame = framePicture.empty() ? engine::Sprite::create() : engine::Sprite::create(framePicture);
    mini.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    mini.star = engine::Sprite::create();
    mini.star->setAnchorPoint(engine::Vec2(0.f, 0.f));
    mini.star->setPosition(engine::Vec2(6.f, 6.f));
    // The star is drawn over the item, 3 against 2, and the badge at 130 over both.
    mini.frame->addChild(mini.star, 3);
    mini.item = engine::Sprite::create();
    mini.frame->addChild(mini.item, 2);
    return mini;
}

void MiniGearSlot::addBadge(int ganghwa) {
    badge = engine::Sprite::create(GearItem::ganghwaBadgePath(ganghwa));
    badge->setPosition(engine::Vec2(85.f, 89.f));
    badge->setScale(0.8f);
    frame->addChild(badge, 130);
}

void MiniGearSlot::dress(int slotIndex, int code, float frameScale) {
    item->setPosition(engine::Vec2(MiniGearItemOffset::kDefaultX, MiniGearItemOffset::kDefaultY));
    // Re-reading a picture puts the anchor back to the centre: each is set again after.
    frame->initWithFile(framePicture(code));
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    if (frameScale > 0.f) frame->setScale(frameScale);
    star->initWithFile(starPicture(code));
    star->setAnchorPoint(engine::Vec2(0.f, 0.f));
    star->setScale(kPictureScale);
    engine::Vec2 at;
    // Without a cell the item keeps the default position set at the top, not that of the item
    // shown before.
    if (MiniGearItemOffset::find(folderOf(slotIndex), code, at)) item->setPosition(at);
    item->initWithFile(itemPicture(slotIndex, code));
    // Anchored at its top-left corner, unlike the frame and star, because the table's positions
    // mean that corner.
    item->setAnchorPoint(engine::Vec2(0.f, 1.f));
    item->setScale(kPictureScale);
}

// Shown slots count from 0 and GearSlot from 1, so 5 asks for slot 6.
int MiniGearSlot::categoryOf(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kShownSlots) return 0;
    return GearSlot::categoryOf(slotIndex + 1);
}

// Only the sixth category has a folder number of its own, 8. An outside slot gives 0, which the
// offset table answers with its default.
int MiniGearSlot::folderOf(int slotIndex) {
    const int category = categoryOf(slotIndex);
    return category == GEAR_CATEGORY_SIXTH ? 8 : category;
}

std::string MiniGearSlot::framePicture(int code) { return GearItem::slotFramePath(1, code); }

std::string MiniGearSlot::starPicture(int code) { return GearItem::starPath(code); }

// Takes the category and not the folder; the two differ for shown slot 5.
std::string MiniGearSlot::itemPicture(int slotIndex, int code) {
    return GearItem::imagePath(categoryOf(slotIndex), code);
}
