// The arena screen's frame tick: its steps in the arena's order, the replies of its requests,
// the cool-downs and pulses, and the fade into the battle.
#include <algorithm>
#include <cstdint>

#include "battle/LoadingPopup.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/ArenaScreen.h"
#include "pvp/ArenaScreenPicture.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr int kRefused = 10000;
constexpr int kNotOpen = 11000;
constexpr int kTimedOut = 20000;
constexpr int kWorldTown = 1;
constexpr int kWorldGuildTown = 3;
constexpr int kPushedByTown = 1;

void toPlace(engine::Node* node, const engine::Vec2& at) {
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(at);
}

// A pulse from 1.0 up to its top and back by a step a frame; the frame that reaches the top
// already shrinks. Answers false on the frame it ends (its scale back at 1.0).
bool pulseStep(float& scale, int& phase, float top, float step) {
    if (phase == 0) {
        if (scale < top) scale += step;
        if (scale >= top) phase = 1;
    }
    if (phase == 1) {
        scale -= step;
        if (scale <= 1.f) {
            scale = 1.f;
            phase = 0;
            return false;
        }
    }
    return true;
}

}  // namespace

// ----- requests and messages --------------------------------------------------------------------

bool ArenaScreen::answered(int code) const {
    return saveData.getwhatserverloading() == code && saveData.getnowloadingcnt() >= saveData.getfullloadingcnt();
}

void ArenaScreen::startRequest(int code, int replies) {
    ServerWait::start(code, replies);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        toPlace(runner, windowOrigin());
        addChild(runner, 100000);
    }
}

void ArenaScreen::showMessage(int kind) {
    saveData.setalarmcnt(kind);
    if (AlarmPopup* banner = AlarmPopup::create()) {
        toPlace(banner, windowOrigin());
        addChild(banner, 99999);
    }
}

void ArenaScreen::resetMessage() {
    saveData.setalarmcnt(9999);
    saveData.setalarmnew(0);
    saveData.setalarmremove(0);
}

// A refused cross-server battle check closes the arena. A pushed one pops, its message on the
// guild hub beneath (or left in alarmcnt for the screen beneath); one that replaced the result
// scene leaves as its back does, with the message over the scene that replaces it.
void ArenaScreen::closeRefused(int kind) {
    if (saveData.getvspurebackbuttononoff() == kPushedByTown) {
        saveData.setalarmcnt(kind);
        if (engine::Node* hub = GameManager::getInstance()->liveGuildScene) {
            if (AlarmPopup* banner = AlarmPopup::create()) {
                toPlace(banner, engine::Vec2(0.f, 0.f));
                hub->addChild(banner, 99999);
            }
        }
        engine::Director::getInstance()->popScene();
        return;
    }
    leavingMessage = kind;
    startRequest(55);
}

// ----- the tick ---------------------------------------------------------------------------------

void ArenaScreen::scheduleFunction(float) {
    if (!isBuilt()) {
        buildNextOpponent();
    } else if (!nextMade && quiet.tick(*this)) {
        // The screen this one leads back to after a fight, made a part a frame while the player looks.
        nextMade = !ArenaScreenPicture::makeAheadFor(arena);
    }
    for (const ArenaTickStep step : arena.tickOrder) tickStep(step);
}

void ArenaScreen::tickStep(ArenaTickStep step) {
    switch (step) {
        case ArenaTickStep::BackGuard: stepBackGuard(); break;
        case ArenaTickStep::CoverFade: stepCoverFade(); break;
        case ArenaTickStep::Cooldown: stepCooldown(); break;
        case ArenaTickStep::LabelPulse: stepLabelPulse(); break;
        case ArenaTickStep::Currency: stepCurrency(); break;
        case ArenaTickStep::Retry:
            if (saveData.getreloadonoff() == RELOAD_RETRY) {
                saveData.setreloadonoff(RELOAD_NORMAL);
                saveData.setnowloadingcnt(0);
                if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
                    toPlace(runner, windowOrigin());
                    addChild(runner, 100000);
                }
            }
            break;
        case ArenaTickStep::GiveUp:
            if (saveData.getreloadonoff() == RELOAD_GAVE_UP) {
                saveData.setreloadonoff(RELOAD_POPUP_SHOWN);
                if (ReloadPopup* popup = ReloadPopup::create()) {
                    popup->setPopupType(0);
                    toPlace(popup, windowOrigin());
                    addChild(popup, 99999);
                }
            }
            break;
        case ArenaTickStep::BattleCheck: stepBattleCheck(); break;
        case ArenaTickStep::WorldSheet: stepWorldSheet(); break;
        case ArenaTickStep::LocalSheet: stepLocalSheet(); break;
        case ArenaTickStep::Fight: stepFight(); break;
        case ArenaTickStep::WorldBuy: stepWorldBuy(); break;
        case ArenaTickStep::LocalBuy: stepLocalBuy(); break;
        case ArenaTickStep::Records: stepRecords(); break;
        case ArenaTickStep::WorldRefresh: stepRefresh(127); break;
        case ArenaTickStep::LocalRefresh: stepRefresh(23); break;
        case ArenaTickStep::Ranking: stepRanking(); break;
        case ArenaTickStep::Leave: stepLeave(); break;
        case ArenaTickStep::BattleStart: stepBattleStart(); break;
        case ArenaTickStep::RefreshWait: stepRefreshWait(); break;
    }
}

void ArenaScreen::stepBackGuard() {
    if (saveData.getbackbuttoncnt() > 0) saveData.setbackbuttoncnt(saveData.getbackbuttoncnt() - 1);
}

void ArenaScreen::stepCoverFade() {
    if (coverAlpha < 1) return;
    coverAlpha = std::max(coverAlpha - 20, 0);
    fadeCover->setOpacity(static_cast<uint8_t>(coverAlpha));
}

void ArenaScreen::stepCooldown() {
    if (cooldownLeft < 1) return;
    if (cooldownFrames < 59) {
        ++cooldownFrames;
        return;
    }
    --cooldownLeft;
    saveData.setrealtempvalue4(cooldownLeft);
    priceFunction();
    cooldownFrames = 0;
}

void ArenaScreen::stepLabelPulse() {
    if (pulseTarget != 1 && pulseTarget != 2) return;
    engine::Label* label = pulseTarget == 1 ? cooldownLabel : entriesLabel;
    if (!pulseStep(pulseScale, pulsePhase, 1.5f, 0.08f)) pulseTarget = 0;
    label->setScale(pulseScale);
}

void ArenaScreen::stepCurrency() {
    const int changed = saveData.getmainvaluenew();
    if (changed != 0 && changed != 99) {
        if (changed == 2) {
            goldPulsePhase = 0;
            goldPulseScale = 1.f;
            goldPulseOn = 1;
        }
        if (changed == 3) {
            diaPulsePhase = 0;
            diaPulseScale = 1.f;
            diaPulseOn = 1;
        }
        saveData.setmainvaluenew(0);
        numbervalueFunction();
    }
    if (goldPulseOn == 1) {
        if (!pulseStep(goldPulseScale, goldPulsePhase, 1.2f, 0.04f)) goldPulseOn = 0;
        goldLabel->setScale(goldPulseScale);
    }
    if (diaPulseOn == 1) {
        if (!pulseStep(diaPulseScale, diaPulsePhase, 1.2f, 0.04f)) diaPulseOn = 0;
        diaLabel->setScale(diaPulseScale);
    }
}

void ArenaScreen::stepBattleCheck() {
    if (!answered(137)) return;
    ServerWait::clear();
    const int verdict = saveData.getserverreturnvalue();
    if (verdict != 1) {
        closeRefused(verdict == kRefused ? 191 : verdict == kNotOpen ? 193 : 194);
        return;
    }
    const ArenaOpponentTable::PendingFight pending = ArenaOpponentTable::pending(arena.pendingRow);
    if (!worldMode() || !pending.open()) return;
    GameManager* manager = GameManager::getInstance();
    manager->worldPendingFight = 1;
    saveData.setLoseRecodeIndex(0);
    saveData.setsendvalue1(arena.resumedFightCode);
    saveData.setsendvalue2(pending.server);
    saveData.setsendvalue3(pending.userIndex);
    manager->worldTargetServer = pending.server;
    startRequest(129);
}

void ArenaScreen::stepWorldSheet() {
    if (!answered(128)) return;
    ServerWait::clear();
    switch (const int verdict = saveData.getserverreturnvalue()) {
        case kRefused: showMessage(191); break;
        case kNotOpen: showMessage(193); break;
        case 0: showMessage(70); break;
        default:
            (void)verdict;
            saveData.setwhatrankcnt(arena.arena);
            pushRankInformationScene();
            break;
    }
}

void ArenaScreen::stepLocalSheet() {
    // A ranking list over the arena fetches its rows' sheets under the same code: those replies
    // are the list's.
    if (!answered(39) || getChildByName("RankingPopup")) return;
    ServerWait::clear();
    if (saveData.getserverreturnvalue() == kRefused) {
        showMessage(191);
        return;
    }
    saveData.setwhatrankcnt(arena.arena);
    pushRankInformationScene();
}

void ArenaScreen::stepFight() {
    const int code = answered(5) ? 5 : answered(129) ? 129 : 0;
    if (code == 0) return;
    ServerWait::clear();
    const int verdict = saveData.getserverreturnvalue();
    if (verdict == 1 || verdict == kTimedOut) {
        fightFetched(code, verdict);
    } else {
        showMessage(verdict == kRefused ? 191 : verdict == kNotOpen ? 193 : 70);
    }
}

void ArenaScreen::fightFetched(int code, int verdict) {
    const bool world = code == 129;
    if (world || arena.pendingAfterLocalFights) {
        ArenaOpponentTable::setPending(arena.pendingRow, saveData.getsendvalue2(), saveData.getsendvalue3());
    }
    if (verdict == kTimedOut && (world || arena.forfeitOnLocalFights)) GameManager::getInstance()->endBattleAtStart = 1;
    saveData.setloadingwhatgear1(saveData.getrecsangdegear(0));
    saveData.setloadingwhatgear2(saveData.getrecsangdegear(1));
    saveData.setloadingwhatgear3(saveData.getrecsangdegear(2));
    // The figures are drawn again on the frame the overlay is laid over the screen, which stands
    // still until then, off the frame of the reply: nothing they read changes in between.
    const bool overlaid = LoadingPopup::addOverFrames(this, windowOrigin(), [this] { priceFunction(); });
    --entriesLeft;
    // Every local fight spends a stored entry, whatever town the arena was opened from.
    if (!world) saveData.settodaycontentsuse(arena.contents, saveData.gettodaycontentsuse(arena.contents) - 1);
    if (entriesLeft >= 1) {
        nowTime = engine::Clock::wallSeconds();
        (saveData.*arena.setCooldownStart)(Saturate::into(nowTime - kClockBase));
        cooldownLeft = cooldownTotal;
        saveData.setrealtempvalue4(cooldownLeft);
    }
    if (!overlaid) priceFunction();
}

bool ArenaScreen::goldPopupOpen() const { return getChildByTag(arena.goldPopupTag) != nullptr; }

void ArenaScreen::stepWorldBuy() {
    if (goldPopupOpen() || !answered(135)) return;
    ServerWait::clear();
    switch (saveData.getserverreturnvalue()) {
        case 1: {
            const GameManager* manager = GameManager::getInstance();
            const int buysLeft = manager->*arena.worldBuysLeft;
            buyLimit = 5;
            entriesLeft = manager->*arena.worldTickets;
            buysMade = Saturate::subtract(5, buysLeft);
            entryPrice = worldEntryPrice(buysLeft);
            saveData.setmainvaluenew(3);
            showMessage(1);
            priceFunction();
            break;
        }
        case kNotOpen: showMessage(193); break;
        case kRefused: showMessage(191); break;
        default: showMessage(70); break;
    }
}

void ArenaScreen::stepLocalBuy() {
    if (!answered(8)) return;
    // The gold purchase popup's own diamond use.
    if (goldPopupOpen()) {
        saveData.setwhatsendtouchcnt(3);
        return;
    }
    saveData.setwhatsendtouchcnt(arena.purchaseCode);
    ServerWait::clear();
    if (saveData.getserverreturnvalue() != 1) {
        showMessage(70);
        return;
    }
    // The server does not send the new balance it applied: the device takes the price off
    // itself and adds the VIP points the purchase earns.
    const int levelBefore = valueData.vipcntFunction(saveData.getmyvippoint(), 1);
    saveData.setmyvippoint(Saturate::add(saveData.getmyvippoint(), entryPrice));
    const int levelAfter = valueData.vipcntFunction(saveData.getmyvippoint(), 1);
    saveData.setmydiavalue(Saturate::subtract(saveData.getmydiavalue(), entryPrice));
    saveData.setmainvaluenew(3);
    if (levelAfter == levelBefore) {
        showMessage(1);
    } else {
        saveData.setrealtempvalue5(1);
        openDiaPopup();
    }
    priceFunction();
}

void ArenaScreen::stepRecords() {
    const bool local = answered(17);
    if (!local && !answered(136)) return;
    if (local) {
        recordNewMark->setVisible(false);
        (saveData.*arena.setNewRecord)(0);
        saveData.setmainvaluenew(9);
    }
    ServerWait::clear();
    resetMessage();
    openVsRecordPopup();
}

void ArenaScreen::redrawOpponents() {
    serverFunction();
    opponentsJustRead = true;
    numbervalueFunction();
    sangdeminiFunction();
    sangdenumbervalueFunction();
    opponentsJustRead = false;
}

void ArenaScreen::stepRefresh(int code) {
    if (!answered(code)) return;
    ServerWait::clear();
    if (code == 127 && saveData.getserverreturnvalue() == kNotOpen) {
        showMessage(193);
        return;
    }
    redrawOpponents();
}

void ArenaScreen::stepRanking() {
    if (!answered(38) && !answered(132)) return;
    ServerWait::clear();
    // A refused list brought no rows: the list would open on its defaults.
    if (const int verdict = saveData.getserverreturnvalue(); verdict != 1) {
        showMessage(AlarmKind::ofRefusal(verdict));
        return;
    }
    openRankingPopup();
}

void ArenaScreen::stepLeave() {
    if (!answered(55)) return;
    ServerWait::clear();
    const int mode = GameManager::getInstance()->lobbyMode;
    if (mode == kWorldTown || mode == kWorldGuildTown) {
        // The hub is made over the next frames: the message goes over it once it is made.
        ResultLinks::guildHubOverFrames([this](engine::Scene* next) { leaveTo(next); });
        return;
    }
    // The town too, and after the town's own resets of the message values.
    MainScene::buildOverFrames([this](MainScene* town) { leaveTo(town); });
}

void ArenaScreen::leaveTo(engine::Scene* next) {
    if (!next) return;
    if (leavingMessage != 0) {
        saveData.setalarmcnt(leavingMessage);
        leavingMessage = 0;
        if (AlarmPopup* banner = AlarmPopup::create()) {
            toPlace(banner, engine::Vec2(0.f, 0.f));
            next->addChild(banner, 99999);
        }
    }
    engine::Director* director = engine::Director::getInstance();
    // Back from a battle, the arena stands in its result scene's place, and the town or hub it was
    // first opened over still lies beneath it: the round trip ends where it began, one scene
    // deep, instead of with the new town on top of the old one.
    if (saveData.getvspurebackbuttononoff() != kPushedByTown && director->getSceneCount() > 1) director->popScene();
    director->replaceScene(next);
}

void ArenaScreen::stepBattleStart() {
    if (saveData.getloadingcnt() != 1) return;
    saveData.setloadingcnt(0);
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setPosition(engine::Vec2(640.f, 360.f));
    cover->setOpacity(0);
    cover->setScale(2.f);
    addChild(cover, 1000000);
    void (*goToBattle)() = arena.goToBattle;
    cover->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                              engine::CallFunc::create([goToBattle] { goToBattle(); }), nullptr));
}

void ArenaScreen::stepRefreshWait() {
    if (refreshWaitFrames < 1) return;
    const int before = refreshWaitFrames--;
    if (before == 120 || before == 60 || before == 1) priceFunction();
}

void ArenaScreen::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (arena.enterLog) engine::log("%s", arena.enterLog);
    if (worldMode()) {
        saveData.setwhatrankcnt(arena.arena);
        startRequest(137);
    }
    if (!isScheduled(&ArenaScreen::scheduleFunction)) schedule(&ArenaScreen::scheduleFunction);
}
