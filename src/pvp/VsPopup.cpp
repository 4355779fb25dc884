/*
 * Supplies the arena's settings to the shared ArenaScreen and offers the ways to open it: built at
 * once, built over frames, or pushed when finished. The constructor passes kVariant to the base
 * class, and goToVsScene, reached through that table, leads on to the battle.
 */
#include "pvp/VsPopup.h"

#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "engine/director/NodeBuild.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "pvp/ArenaOpponentTable.h"

namespace {

using Step = ArenaTickStep;

}  // namespace

// Designated initialisers must follow the order in which ArenaVariant declares its fields, so a
// new entry goes in at its declared place. The member pointers pick which SaveData accessors and
// GameManager fields serve this arena.
const ArenaVariant VsPopup::kVariant = {
    .screen = "VsPopup",
    .title = "globalstr163",
    .worldTitle = "globalstr1968",
    .worldCaption = "globalstr1966",
    .worldBestCaptionWidth = 180.f,
    .secondRowCaption = nullptr,  // the second power row is the skill power
    .secondRowEnglishSize = 24.f,
    .levelFont = nullptr,
    .cooldownStartSize = 20.f,
    .backdropCentred = false,
    .enterLog = "VsPopup::onEnterTransitionDidFinish",
    .purchaseCode = 4,
    .arena = 1,
    .helpTopic = 4,
    .goldPopupTag = 7006,
    .contents = CONTENTS_ARENA,
    .battle = BATTLE_TYPE_ARENA,
    .localFightCode = 1,
    .worldFightCode = 101,
    .worldSheetCode = 1,
    .resumedFightCode = 1,
    .rankCode = 4,
    .pendingRow = ArenaOpponentTable::kPendingVsRow,
    .recordRankHandoff = true,
    .pendingAfterLocalFights = false,
    .forfeitOnLocalFights = false,
    .nowRank = &SaveData::getvsnowrank,
    .bestRank = &SaveData::getvsbest,
    .newRecord = &SaveData::getvsnewonoff,
    .setNewRecord = &SaveData::setvsnewonoff,
    .setCooldownStart = &SaveData::setvscooltime,
    .worldTickets = &GameManager::worldVsTicket,
    .worldBuysLeft = &GameManager::worldVsTicketBuy,
    .goToBattle = &VsPopup::goToVsScene,
    .tickOrder = {Step::Retry, Step::GiveUp, Step::BattleCheck, Step::WorldSheet, Step::LocalSheet, Step::Fight, Step::WorldBuy,
     Step::LocalBuy, Step::BackGuard, Step::CoverFade, Step::Cooldown, Step::LabelPulse, Step::Currency, Step::Records,
     Step::WorldRefresh, Step::LocalRefresh, Step::Ranking, Step::Leave, Step::BattleStart, Step::RefreshWait},
};

VsPopup::VsPopup() : ArenaScreen(kVariant) {}

VsPopup* VsPopup::createScene() { return engine::createNode<VsPopup>(); }

bool VsPopup::openOverFrames(std::function<void(VsPopup*)> show) {
    return engine::buildNodeOverFrames<VsPopup>([](VsPopup* a) { return a->makeFirstPart(); },
                                                [](VsPopup* a) { return a->makeNextPart(); }, std::move(show));
}

// The push sits in the callback, so the Director gets the arena once it is built. The bool of
// openOverFrames is dropped here; a caller that has to react to a failed build calls
// openOverFrames itself.
void VsPopup::pushOverFrames() {
    openOverFrames([](VsPopup* arena) { engine::Director::getInstance()->pushScene(arena); });
}

void VsPopup::goToVsScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_ARENA);
}
