// The stage detail's start and sweep: the two handlers, the automatic start of a repeated
// battle, and the tick that runs their requests and hands over to the battle or the sweep scene.
#include <cstdlib>

#include "battle/BattleScene.h"
#include "battle/CampaignStage.h"
#include "battle/LoadingPopup.h"
#include "battle/SotangScene.h"
#include "battle/StageTouchPopup.h"
#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kTutorialDone = TutorialStep::kDone;
constexpr int kTutorialNotice = TutorialStep::kRefusalKind;

constexpr int kNoSweepTicket = 42;
constexpr int kNotCleared = 43;
constexpr int kNoStaminaTicket = 44;
constexpr int kNoTicketAtAll = 45;
constexpr int kCheckRefused = 70;
constexpr int kServerRefused = 191;

// Ticket check answers.
constexpr int kStartGranted = 1;
constexpr int kSweepGranted = 20;
constexpr int kServerRefusal = 10000;

// Ticket check codes and the ticket-use kinds that follow them.
constexpr int kCheckStart = 1;
constexpr int kCheckSweep = 3;
constexpr int kUseStage = 101;
constexpr int kUseSweep = 103;

// Hand-over with the stage result scene.
constexpr int kOpenedByResult = 1;
constexpr int kStartHandedBack = 2;
constexpr int kSweepLeft = 9;

// scheduleFunction counts autoStartCounter up to this value, so from 1 the start fires on the 14th
// tick. At 0 there is no automatic start, and a counter that has reached 15 stays there and cannot
// fire again.
constexpr int kAutoStartTick = 15;
constexpr int kTicketSeconds = 600;

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(engine::Vec2(0.f, 0.f));
    parent->addChild(child, z);
}

}  // namespace

// ----- Handlers -------------------------------------------------------------------------------

void StageTouchPopup::startHandler() {
    if (savedata.getmyticketvalue() < 1) {
        showMessage(kNoStaminaTicket);
        return;
    }
    startRequest();
}

// Shared by startHandler and the automatic start. Both test for at least one stamina ticket first,
// because nothing here does; the ticket is spent only when the answer grants the start.
void StageTouchPopup::startRequest() {
    sound.normalbuttonsound();
    savedata.setsendticketcnt(kCheckStart);
    savedata.setsendvalue1(kUseStage);
    sendRequest(kTicketCheckCode);
}

void StageTouchPopup::sweepHandler() {
    if (savedata.gettutorialcnt() != kTutorialDone) {
        showMessage(kTutorialNotice);
        return;
    }
    savedata.setserversotangonoff(1);
    const int cleared = savedata.getrealtempvalue10();
    if (cleared == 0) {
        showMessage(kNotCleared);
        return;
    }
    if (cleared != 1) return;
    serverFunction();
    // Stage tickets are tested before sweep tickets: both at 0 gives message 45, a lack of stage
    // tickets alone 44, and a lack of sweep tickets alone 42.
    if (stageTicketCount < 1) {
        showMessage(sweepTicketCount < 1 ? kNoTicketAtAll : kNoStaminaTicket);
        return;
    }
    if (sweepTicketCount < 1) {
        showMessage(kNoSweepTicket);
        return;
    }
    sound.normalbuttonsound();
    savedata.setsendticketcnt(kCheckSweep);
    savedata.setsendvalue1(kUseSweep);
    sendRequest(kTicketCheckCode);
}

// The stamina-ticket clock runs while the count is below its cap: spending the ticket that left
// the cap starts it, every other spend below the cap moves the full time on by one ticket.
void StageTouchPopup::moveTicketClock(int newCount) {
    // Takes the count after the spend. With a cap of 10, going from 10 to 9 sets the stored time
    // to now + 600, and going on to 8 adds another 600; going from 12 to 11 changes nothing, since
    // the count is still at or above the cap.
    if (newCount + 1 == ticketCap) {
        clock = engine::Clock::wallSeconds();
        savedata.setticketstarttime(static_cast<int>(clock + kTicketSeconds));
    } else if (newCount < ticketCap) {
        savedata.setticketstarttime(savedata.getticketstarttime() + kTicketSeconds);
    }
}

void StageTouchPopup::spendStaminaTicket(bool syncWithServer) {
    // No floor is applied here, so the test for a ticket belongs before the request. The clock
    // step below needs the lowered count, not the old one.
    const int count = savedata.getmyticketvalue() - 1;
    savedata.setmyticketvalue(count, syncWithServer);
    moveTicketClock(count);
}

void StageTouchPopup::refreshSweepCount() {
    numbercommaFunction(sweepTicketCount);
    sweepCountLabel->initWithTTF(sweepCountText, "fonts/nanum.otf", 25.f);
}

// ----- Requests -------------------------------------------------------------------------------

void StageTouchPopup::sendRequest(int code) {
    ServerWait::start(code, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
}

bool StageTouchPopup::answered(int code) const {
    // Both tests are needed: the code picks the handler, and the counter tells that the loading
    // has reached its full mark.
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

void StageTouchPopup::ticketCheckAnswered() {
    // Cleared first, because the cases below may begin a new wait that a later clear would wipe.
    // The return value is read afterwards, so clear has to leave it in place.
    ServerWait::clear();
    switch (savedata.getserverreturnvalue()) {
        case kStartGranted: {
            spendStaminaTicket(true);
            const int handoff = savedata.getrealtempvalue16();
            // With 0 or 9 the battle is loaded from this popup; with 1 the popup hands back 2 and
            // closes.
            if (handoff == 0 || handoff == kSweepLeft) {
                if (tutorialHand) tutorialHand->setVisible(false);
                if (tutorialHighlight) tutorialHighlight->setVisible(false);
                addLoadingOverlay();
            } else if (handoff == kOpenedByResult) {
                // The result scene starts the battle itself.
                savedata.setrealtempvalue16(kStartHandedBack);
                savedata.setalarmcnt(9999);
                savedata.setalarmnew(0);
                savedata.setalarmremove(0);
                closePopup();
            }
            break;
        }
        case kSweepGranted:
            sendRequest(kQuestCode);
            break;
        case kServerRefusal:
            showMessage(kServerRefused);
            break;
        case 0:
        case 10:
            showMessage(kCheckRefused);
            break;
        default:
            // A verdict this screen does not know leaves no way on but to ask again.
            ServerWait::failAnswered(kTicketCheckCode, 1);
            break;
    }
}

int StageTouchPopup::drawBoxCount() const {
    const int stage = savedata.getrealtempvalue9();
    if (stage == 1 || stage == 3 || stage == 5 || stage == 7) {
        if (savedata.getnormalstrongcnt() == 3) return std::rand() % 5 + 1;
        // This draw spans 3 to 10, the other two 1 to 5. A rand() of 7 gives 10, lowered to 9
        // while periodicEventGoods is above 0; a rand() of 4 gives 7 either way.
        const int count = std::rand() % 8 + 3;
        // The event's goods take the tenth card.
        return count == 10 && GameManager::getInstance()->periodicEventGoods > 0 ? 9 : count;
    }
    return std::rand() % 5 + 1;
}

// The sweep spends its tickets before it reports its stage result, so that the server never
// pays out a sweep whose tickets it then refuses.
void StageTouchPopup::questAnswered() {
    ServerWait::clear();
    savedata.setboxeatcnt(drawBoxCount());
    savedata.setsendvalue1(kUseSweep);
    sendRequest(kTicketUseCode);
}

void StageTouchPopup::ticketUseAnswered() {
    ServerWait::clear();
    if (savedata.getserverreturnvalue() == kServerRefusal) {
        showMessage(kServerRefused);
        return;
    }
    // The reply has stored the server's counts of both tickets.
    serverFunction();
    // Unlike the start, nothing is subtracted locally: the clock step takes the count left after
    // the spend, which is why serverFunction comes before it.
    moveTicketClock(stageTicketCount);
    refreshSweepCount();
    sendRequest(kStageResultCode);
}

void StageTouchPopup::stageResultAnswered() {
    ServerWait::clear();
    pushSweepScene();
}

void StageTouchPopup::serverWaitStep() {
    // A retry leaves the request code alone, sets the counter back to 0 and adds a new runner, so
    // the answer reaches the same handler as the first try would.
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        savedata.setreloadonoff(RELOAD_NORMAL);
        savedata.setnowloadingcnt(0);
        if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
    }
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // The state moves on before the popup is created, so later ticks do not add another one.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            addChild(popup, 99999);
        }
    }
    // The checks for 60 and 12 stand before the handlers that send those requests, so either
    // answer is taken in a later tick than its request.
    if (answered(kQuestCode)) questAnswered();
    if (answered(kStageResultCode)) stageResultAnswered();
    if (answered(kTicketUseCode)) ticketUseAnswered();
    if (answered(kTicketCheckCode)) ticketCheckAnswered();
}

// ----- Hand-over --------------------------------------------------------------------------------

void StageTouchPopup::addLoadingOverlay() {
    LoadingPopup::addOverFrames(this, engine::Vec2(0.f, 0.f));
}

void StageTouchPopup::pushSweepScene() {
    if (engine::Scene* sweep = SotangScene::createScene()) engine::Director::getInstance()->pushScene(sweep);
}

void StageTouchPopup::goToTrainingScene() {
    if (!BattleScene::replaceWhenBuilt(BATTLE_TYPE_STAGE)) engine::log("!!!! stage start: the battle could not be built");
}

void StageTouchPopup::tutorialHintStep() {
    if (pulsePhase % 2 == 0) {
        highlightScale += 0.007f;
        if (highlightScale > 1.f) {
            highlightScale = 1.f;
            ++pulsePhase;
        }
        handDx += 1;
        handDy -= 1;
    }
    // A second test, not an else. From 0.8 the climb takes 29 ticks; the 29th clamps to 1, turns
    // the phase and falls through to this block, which leaves 0.993. Another 28 ticks bring the
    // scale back to 0.8, with the hand where it began.
    if (pulsePhase % 2 == 1) {
        highlightScale -= 0.007f;
        if (highlightScale < 0.8f) {
            highlightScale = 0.8f;
            ++pulsePhase;
        }
        handDx -= 1;
        handDy += 1;
    }
    if (tutorialHighlight) {
        tutorialHighlight->setScale(highlightScale);
        tutorialHighlight->setPosition(static_cast<float>(boardX + 340), static_cast<float>(boardY + 58));
    }
    if (tutorialHand) {
        tutorialHand->setPosition(static_cast<float>(boardX + 360 + handDx), static_cast<float>(boardY + 33 + handDy));
    }
}

void StageTouchPopup::scheduleFunction(float) {
    if (savedata.gettutorialcnt() != kTutorialDone) tutorialHintStep();

    if (autoStartCounter > 0 && autoStartCounter < kAutoStartTick) {
        ++autoStartCounter;
        if (autoStartCounter == kAutoStartTick) {
            if (savedata.getmyticketvalue() < 1) {
                showMessage(kNoStaminaTicket);
            } else {
                startRequest();
            }
        }
    }

    serverWaitStep();
    // An answer may have closed the popup in serverWaitStep, so the rest of the tick must not run
    // on it.
    if (closed) return;

    BackKeyGuard::countDown();

    // A one-shot signal: clearing it makes the label be rebuilt once, not on every tick.
    if (savedata.getrealtempvalue12() == 1) {
        sweepTicketCount = savedata.getmysotangvalue();
        refreshSweepCount();
        savedata.setrealtempvalue12(0);
    }

    if (savedata.getloadingcnt() == 1) {
        // Cleared before the fade so that the fade is started once. The callback captures this, so
        // the popup has to live until it has run.
        savedata.setloadingcnt(0);
        LoadingPopup::fadeToBattle(this, [this] { goToTrainingScene(); });
    }

    if (savedata.gettrainingxxxonoff() == 1) {
        savedata.settrainingxxxonoff(0);
        closePopup();
    }
}
