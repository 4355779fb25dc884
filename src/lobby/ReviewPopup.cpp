/*
 * Fills the shared two-button popup with an outlined body text and decides what its two answers
 * do. Either answer first stores the review counters and then takes the popup away.
 */
#include "lobby/ReviewPopup.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "boot/OutsidePages.h"

namespace {
constexpr int kReviewed = 999;
}  // namespace

ReviewPopup::~ReviewPopup() = default;

void ReviewPopup::buildBody() {
    const engine::Color4B black(0, 0, 0, 255);
    bodylabel = makeLabel(GameManager::getInstance()->getLanguageString("globalstr885"), 24.f);
    bodylabel->setLineHeight(35.f);
    bodylabel->enableOutline(black, 1);
    bodylabel->enableShadow(black, engine::Size(2.f, -2.f), 0);
    bodylabel->setPosition(getPanelOrigin() + engine::Vec2(318.f, 267.f));
    addChild(bodylabel, 3);
}

// Whether the page could be opened is not known here: the prompting ends either way.
void ReviewPopup::confirmAction() {
    OutsidePages::open(OutsidePages::storePage(GameManager::getInstance()->marketCode));
    savedata.setreviewcnt(kReviewed);
    // Removal comes last because it may destroy the popup, and savedata is one of its members.
    removeFromParent();
}

void ReviewPopup::declineAction() {
    // Both counters are stored before the popup closes.
    savedata.setreviewcnt(0);
    savedata.setreviewcanclecnt(savedata.getreviewcanclecnt() + 1);
    closeWithSound();
}
