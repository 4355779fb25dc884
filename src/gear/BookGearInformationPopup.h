#pragma once

#include "engine/base/CreateNode.h"
#include "gear/GearCardPopup.h"

// The collection book's viewer of an entry of category 1, 2, 3 or 5 (the card of GearCardPopup),
// at the +level in tempganghwacnt (the book sets 0). It lies at world (0, 0) and carries the
// wide-screen x-offset in its own layout.
//
// First-look reward: the book opens it with realtempvalue17 at 1 right after the server accepted
// the first look at a new entry; the card's last part marks it 2 and its first frame pays
// (FirstLookReward), leaving 0; closed before that frame, it pays on leaving, without the message.
// Opened with any other value, it pays nothing.
class BookGearInformationPopup final : public GearCardPopup {
public:
    ENGINE_CREATE_FUNC(BookGearInformationPopup)

    // The book's way to open it, with geartouchcnt, gardeptouchcnt, tempganghwacnt (and
    // realtempvalue17) set: at world (0, 0) on the parent (which lies at world (0, 0)), z 99999.
    static BookGearInformationPopup* openOn(engine::Node* parent);
    // The same over the frames after (GearCardPopup::makeNextPart); the book stands still until
    // it is added.
    static void openOverFrames(engine::Node* parent);

    BookGearInformationPopup() = default;
    const char* getTypeName() const override { return "BookGearInformationPopup"; }

protected:
    int layoutOffset() const override;
    void finishInit() override;
    void tickStart() override;
    // Gone before its first frame, it still takes in the reward the server granted.
    void onExit() override;
};
