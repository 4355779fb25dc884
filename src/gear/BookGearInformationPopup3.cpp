/*
 * Adds two things to the base card through its hooks: a level badge on the picture, and the colour
 * of the set lines, taken from a count over four worn slots.
 */
#include "gear/BookGearInformationPopup3.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "ui/PopupPlacement.h"

namespace {
const engine::Color3B kReached(0, 255, 0);
const engine::Color3B kOther(150, 150, 150);
}  // namespace

BookGearInformationPopup3* BookGearInformationPopup3::openOn(engine::Node* parent, const engine::Vec2& at) {
    return PopupPlacement::addTo<BookGearInformationPopup3>(parent, at);
}

int BookGearInformationPopup3::setStepCount() const {
    const int code = savedata.getgeartouchcnt();
    const int worn[4] = {savedata.getsetitemgearing1(), savedata.getsetitemgearing2(), savedata.getsetitemgearing3(),
                         savedata.getsetitemgearing5()};
    int count = 0;
    // With code 12 shown and 12, 12, 7, 12 worn, the count is 3.
    for (int piece : worn) count += piece == code ? 1 : 0;
    return count;
}

void BookGearInformationPopup3::colourSetLines() {
    const int reached = setStepCount();
    // Colours just the step that equals the count: 3 turns the third line green and leaves the
    // first two grey, and 0 leaves all four grey.
    for (int step = 1; step <= 4; ++step) setLine(step)->setColor(step == reached ? kReached : kOther);
}

void BookGearInformationPopup3::finishInit() {
    engine::Sprite* badge = engine::Sprite::create();
    badge->setName("badge");
    badge->setPosition(85.f, 89.f);
    getFrame()->addChild(badge, 130);
    const int ganghwa = savedata.gettempganghwacnt();
    if (ganghwa >= 1) {
        badge->setTexture(GearItem::ganghwaBadgePath(ganghwa));
        badge->setScale(0.8f);
    }
}
