/*
 * Sets up the shared arena core as the pure arena through one constant table and offers the ways
 * to bring it on screen. The screen is built either at once or in parts over several frames, and
 * the finished one is then handed to a callback that shows it. The core gets everything particular
 * to this arena from the table, including the function that leaves for the battle.
 */
#include "pvp/PureVsPopup.h"

#include <utility>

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

// The initialisers must keep the order in which ArenaVariant declares its fields, and one left out
// would silently become 0 or null. The tick order names each of the 20 steps once; a missing entry
// would be filled with value 0, a second BackGuard. Here the battle check and both sheet replies
// come before Retry and GiveUp.
const ArenaVariant PureVsPopup::kVariant = {
    .screen = "PureVsPopup",
    .title = "globalstr164",
    .worldTitle = "globalstr1969",
    .worldCaption = "globalstr1970",
    .worldBestCaptionWidth = 140.f,
    .secondRowCaption = "globalstr831",  // no skills: a caption in the skill power's row
    .secondRowEnglishSize = 22.f,
    .levelFont = "fonts/nanum.otf",
    .cooldownStartSize = 21.f,
    .backdropCentred = true,
    .enterLog = nullptr,
    .purchaseCode = 5,
    .arena = 2,
    .helpTopic = 7,
    .goldPopupTag = 7007,
    .contents = CONTENTS_PURE_ARENA,
    .battle = BATTLE_TYPE_PUREARENA,
    .localFightCode = 2,
    .worldFightCode = 102,
    .worldSheetCode = 2,
    .resumedFightCode = 2,
    .rankCode = 5,
    .pendingRow = ArenaOpponentTable::kPendingPureRow,
    .recordRankHandoff = false,
    .pendingAfterLocalFights = true,
    .forfeitOnLocalFights = true,
    .nowRank = &SaveData::getpurenowrank,
    .bestRank = &SaveData::getpurebest,
    .newRecord = &SaveData::getpurenewonoff,
    .setNewRecord = &SaveData::setpurenewonoff,
    .setCooldownStart = &SaveData::setpurevscooltime,
    .worldTickets = &GameManager::worldPureTicket,
    .worldBuysLeft = &GameManager::worldPureTicketBuy,
    .goToBattle = &PureVsPopup::goToPureScene,
    .tickOrder = {Step::BackGuard, Step::CoverFade, Step::Cooldown, Step::LabelPulse, Step::Currency, Step::BattleCheck,
     Step::WorldSheet, Step::LocalSheet, Step::Retry, Step::GiveUp, Step::Fight, Step::WorldBuy, Step::LocalBuy,
     Step::Records, Step::WorldRefresh, Step::LocalRefresh, Step::Ranking, Step::Leave, Step::BattleStart,
     Step::RefreshWait},
};

PureVsPopup::PureVsPopup() : ArenaScreen(kVariant) {}

PureVsPopup* PureVsPopup::createScene() { return engine::createNode<PureVsPopup>(); }

// The first part is built by makeFirstPart and the rest by repeated makeNextPart calls. The
// callback is moved into the builder, so whatever it captures must still be valid some frames
// later.
bool PureVsPopup::openOverFrames(std::function<void(PureVsPopup*)> show) {
    return engine::buildNodeOverFrames<PureVsPopup>([](PureVsPopup* a) { return a->makeFirstPart(); },
                                                    [](PureVsPopup* a) { return a->makeNextPart(); }, std::move(show));
}

void PureVsPopup::pushOverFrames() {
    // The returned flag is dropped; the push happens only if the builder calls back.
    openOverFrames([](PureVsPopup* arena) { engine::Director::getInstance()->pushScene(arena); });
}

// Static and without arguments, so that its address fits the plain function pointer goToBattle.
void PureVsPopup::goToPureScene() {
    // Must stay the same battle type as the table's battle field.
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_PUREARENA);
}
