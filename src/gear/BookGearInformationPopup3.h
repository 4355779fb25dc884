#pragma once

#include "engine/base/CreateNode.h"
#include "gear/GearCardPopup.h"

// The viewer of a worn gear of category 1, 2, 3 or 5 (the card of GearCardPopup): the player's
// own on the equipment screen, another player's on the arenas, the ranking and guild member
// sheets, or a slot of the illusion trial. It adds the +level badge to the picture and shows in
// green the set step that the shown character's worn pieces reach (how many of setitemgearing1,
// 2, 3 and 5 hold the shown code).
//
// Input besides the card's: setitemgearing1, 2, 3, 5 (the shown character's codes of slots 1,
// 2, 3 and 6) and tempvalue 1, which its set button's SetPopup reads.
class BookGearInformationPopup3 final : public GearCardPopup {
public:
    ENGINE_CREATE_FUNC(BookGearInformationPopup3)

    // How every screen opens it, with the hand-off values set: on the parent at `at`, z 99999,
    // so that its origin lies at world (x-offset, 0): (0, 0) inside a screen that stands at the
    // offset, (x-offset, 0) on one that stands at 0.
    static BookGearInformationPopup3* openOn(engine::Node* parent, const engine::Vec2& at);

    BookGearInformationPopup3() = default;
    const char* getTypeName() const override { return "BookGearInformationPopup3"; }

    // How many of the shown character's pieces of slots 1, 2, 3 and 6 hold the shown code.
    int setStepCount() const;

protected:
    int layoutOffset() const override { return 0; }
    void finishInit() override;
    void colourSetLines() override;
};
