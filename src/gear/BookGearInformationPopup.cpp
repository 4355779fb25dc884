/*
 * Opens the book's gear card, at once or built over several frames, and hooks the first-look
 * reward into the base card's build, first tick and exit through the shared realtempvalue17.
 */
#include "gear/BookGearInformationPopup.h"

#include "core/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/director/NodeBuild.h"
#include "gear/FirstLookReward.h"
#include "ui/PopupPlacement.h"

namespace {
constexpr int kFirstLookReported = 1;
constexpr int kFirstLookDue = 2;
}  // namespace

BookGearInformationPopup* BookGearInformationPopup::openOn(engine::Node* parent) {
    return PopupPlacement::addTo<BookGearInformationPopup>(parent, engine::Vec2(0.f, 0.f));
}

void BookGearInformationPopup::openOverFrames(engine::Node* parent) {
    if (!parent) return;
    // The last callback holds a counted reference to the parent, so the parent stays alive until
    // the card is placed on it.
    engine::buildNodeOverFrames<BookGearInformationPopup>(
        [](BookGearInformationPopup* card) { return card->makeFirstPart(); },
        [](BookGearInformationPopup* card) { return card->makeNextPart(); },
        [book = engine::RefPtr<engine::Node>(parent)](BookGearInformationPopup* card) {
            PopupPlacement::place(book.get(), card);
        });
}

int BookGearInformationPopup::layoutOffset() const { return GameManager::getInstance()->winWidthOffset; }

void BookGearInformationPopup::finishInit() {
    if (savedata.getrealtempvalue17() == kFirstLookReported) savedata.setrealtempvalue17(kFirstLookDue);
}

void BookGearInformationPopup::tickStart() {
    if (savedata.getrealtempvalue17() == kFirstLookDue) FirstLookReward::pay(this);
}

void BookGearInformationPopup::onExit() {
    // Still 2 here means that the first tick never paid; a paid card has left that value, so
    // nothing is paid twice.
    if (savedata.getrealtempvalue17() == kFirstLookDue) FirstLookReward::payLeaving();
    GearCardPopup::onExit();
}
