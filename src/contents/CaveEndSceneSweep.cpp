// The cave result's ways to the next run: the sweep again, the automatic sweep of its checkbox,
// the answers of its sweeps, and the repeat entry that opens the entry confirmation by itself.
#include "contents/CaveEndScene.h"
#include "contents/CaveOkPopup.h"
#include "contents/CavePopup.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTicketUse = 98;
constexpr int kCaveResult = 3;
constexpr int kRefused = 10000;
constexpr float kAutoSweepDelay = 0.8f;
// The counter begins at 1 and is raised before it is compared, so 45 is reached on the 44th step
// and 85 on the 84th.
constexpr int kRevealTick = 45;
constexpr int kConfirmationTick = 85;

}  // namespace

void CaveEndScene::showCheckMark() {
    // The mark exists only in a sweep result, yet stopRunningOn also comes here after a battle;
    // hence the null test.
    if (checkMark) checkMark->setVisible(autoSweep == 1);
}

void CaveEndScene::sendSweep() {
    // Written before the request starts, and also what makes the next result scene take itself for
    // a sweep.
    savedata.setsendvalue1(CaveRules::kSweepContent);
    request.start(this, kTicketUse);
}

void CaveEndScene::sweepAgain() {
    // While the automatic sweep is on, its own timers send the next one, so a press here must not
    // send a second.
    if (autoSweep == 1) return;
    // 0 means the sweep may go ahead; any other value is the kind of alarm to show.
    if (const int refusal = CaveRules::sweepRefusal(savedata.getmyticketvalue(), savedata.getmysotangvalue())) {
        showAlarm(refusal);
        return;
    }
    showCheckMark();
    savedata.setserversotangonoff(0);
    sound.normalbuttonsound();
    sendSweep();
}

void CaveEndScene::switchAutoSweep() {
    if (autoSweep == 1) {
        // Switching off cancels both pending timers, so no further sweep starts from them. A
        // request already sent is not called back.
        autoSweep = 0;
        savedata.setserversotangonoff(0);
        unschedule(&CaveEndScene::schReplayOnce);
        unschedule(&CaveEndScene::schReplaySotangOnce);
    } else if (const int refusal =
                   CaveRules::sweepRefusal(savedata.getmyticketvalue(), savedata.getmysotangvalue())) {
        showAlarm(refusal);
    } else {
        autoSweep = 1;
        // The stored switch is what the next result scene reads to carry on by itself.
        savedata.setserversotangonoff(1);
        sound.normalbuttonsound();
        sendSweep();
    }
    showCheckMark();
}

void CaveEndScene::schReplayOnce(float) {
    unschedule(&CaveEndScene::schReplaySotangOnce);
    showCheckMark();
    sound.normalbuttonsound();
    // The cards are opened before the tickets are checked, so the last result is still revealed
    // when the chain ends here.
    openAllCards(true);
    if (const int refusal = CaveRules::sweepRefusal(savedata.getmyticketvalue(), savedata.getmysotangvalue())) {
        showAlarm(refusal);
        autoSweep = 0;
        savedata.setserversotangonoff(0);
        showCheckMark();
        return;
    }
    // Together with the 0.7 second delay before the reveal, a sweep goes out about 1.5 seconds
    // after the scene was finished.
    scheduleOnce(&CaveEndScene::schReplaySotangOnce, kAutoSweepDelay);
}

void CaveEndScene::schReplaySotangOnce(float) {
    unschedule(&CaveEndScene::schReplayOnce);
    sendSweep();
}

void CaveEndScene::sweepAnswered() {
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == CaveRules::kSweepGranted) {
        CaveRules::runTicketClock(savedata, CaveRules::ticketCap(savedata.getmainlv()));
        CaveRules::countSweepQuest(savedata);
        // Drawn and stored before the result request goes out, because the next result scene takes
        // its number of boxes from this value.
        savedata.setcaveboxcnt(CaveRules::drawBoxes());
        savedata.setsendvalue1(CaveRules::kSweepContent);
        request.start(this, kCaveResult);
    } else if (verdict == kRefused) {
        showAlarm(191);
    } else {
        showAlarm(70);
        autoSweep = 0;
        if (checkMark) checkMark->setVisible(false);
    }
}

void CaveEndScene::stopRunningOn() {
    // Cleared first, since showCheckMark at the end draws the mark from it.
    autoSweep = 0;
    savedata.setserversotangonoff(0);
    unschedule(&CaveEndScene::schReplayOnce);
    unschedule(&CaveEndScene::schReplaySotangOnce);
    autoRepeatTicks = 0;
    showCheckMark();
}

void CaveEndScene::repeatEntryStep() {
    ++autoRepeatTicks;
    // Exact comparisons make each step happen once, though the counter goes on rising.
    if (autoRepeatTicks == kRevealTick) openAllCards(false);
    if (autoRepeatTicks == kConfirmationTick) {
        sound.normalbuttonsound();
        openConfirmation();
    }
}

void CaveEndScene::openHub() {
    if (CavePopup* hub = CavePopup::create())
        addPopup(hub, static_cast<float>(-GameManager::getInstance()->winWidthOffset), 99999);
}

void CaveEndScene::openConfirmation() {
    if (CaveOkPopup* confirmation = CaveOkPopup::create())
        addPopup(confirmation, static_cast<float>(-GameManager::getInstance()->winWidthOffset), 99999);
}
