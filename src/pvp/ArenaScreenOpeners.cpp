// The screens of other areas that the arenas open. Until a screen is part of the game its
// function only names it in the log; the hand-off values it reads are set before the call, so
// the area that builds the screen fills the function in (popups at (0, 0), anchor (0, 0),
// z-order 99999; the sheet pushed) and nothing else changes.
#include "engine/director/Director.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/InformationPopup.h"
#include "pvp/ArenaScreen.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingPopup.h"
#include "pvp/VsRecordPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "ui/PopupPlacement.h"

// The help page of whatpopupcnt; the screen itself is already placed at the wide-screen offset.
void ArenaScreen::openInformationPopup() { InformationPopup::openOn(this, saveData.getwhatpopupcnt(), true); }

// Shop and purchases: the gold purchase with the arena's tag (its diause reply is its own), and
// the diamond shop (its VIP page on popuptouchcnt 1, the level reached on realtempvalue5 1).
void ArenaScreen::openGoldBuyPopup() { GoldBuyPopup::openOn(this, arena.goldPopupTag); }
void ArenaScreen::openDiaPopup() { DiaPopup::openOn(this); }

// Rankings: the list of whatrankcnt, the defence record and the player sheet (pushed; it reads
// "savrankinfor", tempranklv, rankvalue, the fetched build and worldTargetServer), at the
// arena's origin like every popup of a scene that stands at the x-offset.
void ArenaScreen::openRankingPopup() { RankingPopup::openOverFramesOn(this); }
void ArenaScreen::openVsRecordPopup() { VsRecordPopup::openOverFramesOn(this); }
void ArenaScreen::pushRankInformationScene() {
    if (RankInformationScene* sheet = RankInformationScene::createScene()) {
        engine::Director::getInstance()->pushScene(sheet);
    }
}

// Collection book: the viewers of geartouchcnt, geardeptouchcnt, tempganghwacnt, the set
// setitemgearing1/2/3/5 and tempvalue, at (0, 0) on the screen (which stands at the x-offset).
void ArenaScreen::openBookGearInformationPopup3() { BookGearInformationPopup3::openOn(this, engine::Vec2(0.f, 0.f)); }
void ArenaScreen::openBookGearInformationPopup2() { BookGearInformationPopup2::openOn(this, engine::Vec2(0.f, 0.f)); }
