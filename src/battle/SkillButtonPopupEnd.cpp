// The hand-off of a battle's end: the FIGHT_END code the battle leaves becomes the content's
// end request (or requests) through the request runner, and the reply opens the result scene.
// Each end goes through once: ticketsent and endsent never return to 0.
#include "battle/BATTLE_TYPE.h"
#include "battle/BattleResultScenes.h"
#include "battle/FIGHT_END.h"
#include "battle/ResultLinks.h"
#include "battle/SkillButtonPopup.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "ui/AlarmPopup.h"

namespace {

// Request codes of a battle's end.
constexpr int kTicketUse = 98;
constexpr int kStageEnd = 12;
constexpr int kCaveEnd = 3;
constexpr int kVsHellPureEnd = 9;
constexpr int kRaidEnd = 101;
constexpr int kMirrorEnd = 18;
constexpr int kWorldEnd = 134;
constexpr int kGuildVsEnd = 120;
constexpr int kIllusionEnd = 105;
constexpr int kGuildTowerEnd = 88;
constexpr int kGuildState = 90;
constexpr int kTowerEnd = 109;
constexpr int kWorldGuildEnd = 163;

// A reply of 10000 has the same meaning for the ticket, World, guild tower, guild state, raid,
// hell and infinite tower requests: endReplyStep shows alarm 191 instead of opening a result
// scene.
constexpr int kRefused = 10000;
constexpr int kRefusedAlarm = 191;
constexpr int kWorldTown = 1;
constexpr int kWorldGuildTown = 3;

// The runner lies one step above the alarms and the reload popup, which are added at 99999.
constexpr int kRunnerZ = 100000;
constexpr int kReplyAlarmZ = 99999;

void placeAtOrigin(engine::Node* node) {
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(0.f, 0.f);
}

}  // namespace

// Puts the wait back to idle. With both counts at 0 the count test in endReplyStep passes on each
// tick, so it is the code 0, which falls to that switch's default, that keeps a handled reply from
// being handled twice.
void SkillButtonPopup::clearWait() {
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setnowloadingcnt(0);
    data.setfullloadingcnt(0);
    data.setwhatserverloading(0);
}

void SkillButtonPopup::addRunner() {
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        placeAtOrigin(runner);
        addChild(runner, kRunnerZ);
    }
}

// Starts one request. The counts 0 of 1 hold endReplyStep back until the loading count reaches 1,
// and the code later selects the case that handles the reply. The runner is added last, when the
// values describing the request are already in place. With resetReload false the current reload
// code is kept.
void SkillButtonPopup::putRequest(int code, bool resetReload) {
    if (resetReload) savedata.setreloadonoff(RELOAD_NORMAL);
    savedata.setwhatserverloading(code);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    addRunner();
}

void SkillButtonPopup::openScene(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

// Runs each tick and turns the battle's code into at most one first request per latch. The code is
// read again before each block because an earlier block may have set it to FIGHT_END_NONE; a stale
// copy could start a second request in the same tick.
void SkillButtonPopup::endRequestStep() {
    GameManager* gm = GameManager::getInstance();
    const bool world = gm->lobbyMode == kWorldTown;
    const int type = savedata.getwhatcontentcnt();
    const bool worldArena = type == BATTLE_TYPE_ARENA || type == BATTLE_TYPE_PUREARENA;

    // The ticket first, for the contents that spend one. In the World town the arenas and the
    // raid report through the World end instead; its mirror and hell battles, which have no
    // World end, spend their ticket as anywhere else.
    int fight = savedata.getwhatfightcnt();
    const bool ticketed = fight == FIGHT_END_STAGE || fight == FIGHT_END_CAVE || fight == FIGHT_END_VSHELLPURE ||
                          fight == FIGHT_END_MIRROR || fight == FIGHT_END_DRAGONRAID;
    const bool worldEnd =
        world && ((fight == FIGHT_END_VSHELLPURE && worldArena) || fight == FIGHT_END_DRAGONRAID);
    // The fight code is left as it is here, since ticketSecondStep reads it after the reply to
    // choose the content's own request. A won stage, for example, sends 98 first and 12 after the
    // ticket's reply.
    if (ticketed && ticketsent == 0 && !worldEnd) {
        ticketsent = 1;
        putRequest(kTicketUse);
    }

    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_VSHELLPURE && world && worldArena && endsent == 0) {
        endsent = 1;
        // The World ends share request 134, so this value is what tells them apart: 1 arena, 2
        // pure arena, 3 tower defence, 4 raid.
        savedata.setwhatrankcnt(type == BATTLE_TYPE_ARENA ? 1 : 2);
        putRequest(kWorldEnd);
    }
    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_DRAGONRAID && world && endsent == 0) {
        endsent = 1;
        savedata.setwhatrankcnt(4);
        savedata.setwhatfightcnt(FIGHT_END_NONE);
        putRequest(kWorldEnd);
    }
    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_GUILDVS && endsent == 0) {
        endsent = 1;
        putRequest(kGuildVsEnd);
    }
    fight = savedata.getwhatfightcnt();
    // This end is latched by ticketsent, not endsent. Its reply arrives under its own code 105, so
    // it opens the illusion result directly and never passes through ticketSecondStep.
    if (fight == FIGHT_END_ILLUSION && ticketsent == 0) {
        ticketsent = 1;
        savedata.setwhatfightcnt(FIGHT_END_NONE);
        putRequest(kIllusionEnd);
    }
    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_TOWERDEFENCE && endsent == 0) {
        endsent = 1;
        // In the World town the tower reports through the World end and keeps its fight code, with
        // endsent alone preventing a repeat. Elsewhere the code is cleared and the guild tower
        // request is sent.
        if (world) {
            savedata.setwhatrankcnt(3);
            putRequest(kWorldEnd);
        } else {
            savedata.setwhatfightcnt(FIGHT_END_NONE);
            putRequest(kGuildTowerEnd);
        }
    }
    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_INFINITETOWER && endsent == 0) {
        endsent = 1;
        putRequest(kTowerEnd, false);
    }
    fight = savedata.getwhatfightcnt();
    if (fight == FIGHT_END_GUILDDOLL && endsent == 0) {
        // The guild hub puts the world guild war's end through once it has entered.
        endsent = 1;
        // The seconds left on the battle clock travel to the hub in this field, so it must be
        // written before the scene changes.
        gm->worldGuildState = timeleft;
        gm->lobbyMode = kWorldGuildTown;
        // The request is described but no runner is added. reloadStep returns early on this code
        // and endReplyStep has no case for it, so the HUD leaves it alone while the hub is being
        // built.
        savedata.setwhatserverloading(kWorldGuildEnd);
        savedata.setfullloadingcnt(1);
        savedata.setnowloadingcnt(0);
        ResultLinks::guildHubOverFrames([](engine::Scene* hub) { engine::Director::getInstance()->replaceScene(hub); });
    }
}

// Only for the HUD's own requests (here and in the replies below): a request of a popup over the
// battle (the leave dialog) is retried by that popup, above the pause popup, where the player
// can reach its reload popup.
void SkillButtonPopup::reloadStep() {
    if (endsent == 0 && ticketsent == 0) return;
    if (savedata.getwhatserverloading() == kWorldGuildEnd) return;
    // A retry keeps the request code and the full count; resetting the loading count and adding a
    // new runner is enough to repeat the same request.
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        savedata.setreloadonoff(RELOAD_NORMAL);
        savedata.setnowloadingcnt(0);
        addRunner();
    }
    // The state moves on before the popup is made, so the next tick does not add a second one.
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            placeAtOrigin(popup);
            addChild(popup, 99999);
        }
    }
}

// Handles the reply to the HUD's own request. Code and reply are copied before the switch because
// clearWait resets the shared code and a follow-up request replaces it.
void SkillButtonPopup::endReplyStep() {
    if (endsent == 0 && ticketsent == 0) return;
    if (savedata.getnowloadingcnt() < savedata.getfullloadingcnt()) return;
    const int code = savedata.getwhatserverloading();
    const int reply = savedata.getserverreturnvalue();
    switch (code) {
        case kTowerEnd:
            clearWait();
            // Reply 1 is the one that opens the result scene; the other values stay in the battle
            // with an alarm.
            switch (reply) {
                case 1: BattleResultScenes::openGameOverScene(); break;
                case 0: showAlarm(70, kReplyAlarmZ); break;
                case 2: showAlarm(121, kReplyAlarmZ); break;
                case kRefused: showAlarm(kRefusedAlarm, kReplyAlarmZ); break;
                default: showAlarm(67, kReplyAlarmZ); break;
            }
            break;
        case kCaveEnd:
            clearWait();
            BattleResultScenes::openCaveEndScene();
            break;
        case kWorldEnd:
            clearWait();
            if (reply == kRefused) {
                showAlarm(kRefusedAlarm, kReplyAlarmZ);
            } else if (reply == 2) {
                showAlarm(44, kReplyAlarmZ);
            } else {
                BattleResultScenes::openDraHellVsPureEndScene();
            }
            break;
        case kVsHellPureEnd:
        case kRaidEnd:
        case kGuildTowerEnd:
        case kGuildState:
            // Refusal is tested before the code, so a refused tower end shows its alarm and skips
            // the guild state read.
            if (reply == kRefused) {
                clearWait();
                showAlarm(kRefusedAlarm, kReplyAlarmZ);
            } else if (code == kGuildTowerEnd) {
                // The tower's end is followed by a fresh read of the player's guild state.
                savedata.setwhatfightcnt(FIGHT_END_NONE);
                // Replaces code 88 with 90 and sets the loading count back to 0, so this function
                // waits again. The second reply comes in under kGuildState and opens the result
                // scene. The latches play no part, as endsent is already 1.
                putRequest(kGuildState);
            } else {
                clearWait();
                BattleResultScenes::openDraHellVsPureEndScene();
            }
            break;
        case kStageEnd:
            clearWait();
            BattleResultScenes::openGameOverScene();
            break;
        case kMirrorEnd:
            clearWait();
            BattleResultScenes::openMirrorLoseEndScene();
            break;
        case kIllusionEnd:
            clearWait();
            BattleResultScenes::openIllusionEndScene();
            break;
        case kGuildVsEnd:
            clearWait();
            BattleResultScenes::openDraHellVsPureEndScene();
            break;
        case kTicketUse:
            // The wait is cleared before the second step, because that step may put a new request;
            // clearing afterwards would wipe its code and counts.
            clearWait();
            if (reply == kRefused) {
                showAlarm(kRefusedAlarm, kReplyAlarmZ);
            } else {
                ticketSecondStep();
            }
            break;
        default:
            break;
    }
}

// After the ticket: the content's own end request, or its result scene at once for a lost
// stage, cave or mirror battle.
void SkillButtonPopup::ticketSecondStep() {
    if (endsent != 0) return;
    const int fight = savedata.getwhatfightcnt();
    const bool won = savedata.getgameovercnt() == 1;
    const bool lost = savedata.getgameovercnt() == 2;
    // Claims the end before a request or scene follows. The fight code has to be copied into the
    // local first, since this clears it, and with it cleared the blocks of endRequestStep find no
    // end to send.
    auto take = [this] {
        endsent = 1;
        savedata.setwhatfightcnt(FIGHT_END_NONE);
    };
    switch (fight) {
        case FIGHT_END_STAGE:
            if (won) {
                take();
                putRequest(kStageEnd);
            } else if (lost) {
                take();
                BattleResultScenes::openGameOverScene();
            }
            break;
        case FIGHT_END_CAVE:
            if (won) {
                take();
                putRequest(kCaveEnd);
            } else if (lost) {
                take();
                savedata.setautoreonoff(0);
                BattleResultScenes::openCaveEndScene();
            }
            break;
        // Hell and arena battles, like the raid below, send their request whatever the outcome,
        // whereas stage, cave and mirror battles send theirs after a win.
        case FIGHT_END_VSHELLPURE:
            take();
            putRequest(kVsHellPureEnd);
            break;
        case FIGHT_END_DRAGONRAID:
            take();
            putRequest(kRaidEnd);
            break;
        case FIGHT_END_MIRROR:
            if (won) {
                take();
                putRequest(kMirrorEnd);
            } else if (lost) {
                take();
                BattleResultScenes::openMirrorLoseEndScene();
            }
            break;
        default:
            break;
    }
}
