#include "gear/BookGearInformationPopup.h"

#include "core/GameManager.h"
#include "gear/FirstLookReward.h"
#include "ui/PopupPlacement.h"

namespace {
constexpr int kFirstLookReported = 1;
constexpr int kFirstLookDue = 2;
}  // namespace

BookGearInformationPopup* BookGearInformationPopup::openOn(engine::Node* parent) {
    return PopupPlacement::addTo<BookGearInformationPopup>(parent, engine::Vec2(0.f, 0.f));
}

int BookGearInformationPopup::layoutOffset() const { return GameManager::getInstance()->winWidthOffset; }

void BookGearInformationPopup::finishInit() {
    if (savedata.getrealtempvalue17() == kFirstLookReported) savedata.setrealtempvalue17(kFirstLookDue);
}

void BookGearInformationPopup::tickStart() {
    if (savedata.getrealtempvalue17() == kFirstLookDue) FirstLookReward::pay(this);
}
