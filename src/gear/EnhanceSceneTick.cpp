// The compose screen's frame tick: the replies of its requests, the warning dialog's answer,
// the flying item, the counters' pulses and the request runner's retry and reload.
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EnhanceCardScene.h"
#include "gear/EnhanceScene.h"
#include "net/GearResultHandoff.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// The replies do not share one success value: a composition succeeds with 0, while a step change
// or a separation succeeds with 1.
constexpr int kComposed = 0;
constexpr int kTooFewDiamonds = 100;
constexpr int kRefused = 10000;
constexpr int kDone = 1;

}  // namespace

// Polls once per frame, so replies, the dialog's answer and animations are handled here and not in
// callbacks. The compose reply comes last because it may replace the scene.
void EnhanceScene::scheduleFunction(float) {
    GameManager* manager = GameManager::getInstance();
    if (ScreenRequests::isDone(kStepCode)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == kDone) {
            valueFunction();
        } else {
            // The tabs go back to the step whose counts are still shown.
            starcnt = shownstep;
            // Goes back together with starcnt, because itemPicture reads the crystal step from
            // here and other code reads starcnt.
            savedata.setgeartouchcnt(shownstep);
            for (int t = 0; t < 7; ++t) {
                // Tabs count from 0 and steps from 1, so step 3 uncovers tab 2. Entries without a
                // cover are passed over.
                if (startabcover[t]) startabcover[t]->setVisible(t != starcnt - 1);
            }
            message(70);
        }
    }
    if (ScreenRequests::isDone(kGoldMakeCode)) tick117();
    if (ScreenRequests::isDone(kSeparateCode)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == kDone) {
            manager->cristalSeparated = 1;
            message(181);
            // The counts on screen are out of date after a separation. Asking for the step again
            // leads to valueFunction once that reply is seen at the top of a later tick.
            startRequest(kStepCode);
        } else {
            message(verdict == kRefused ? 191 : 70);
        }
    }
    BackKeyGuard::countDown();
    // EnhanceWarningPopup sets this to 1 when its second button is released. It is cleared before
    // the request starts, so one answer sends one request.
    if (savedata.getwaringenhanceonoff() == 1) {
        savedata.setwaringenhanceonoff(0);
        startRequest(kComposeCode);
    }
    if (moveonoff == 1) {
        movex += movestepx;
        movey -= movestepy;
        // The match is exact, so the distance must be a multiple of the step: 240 / 24 lands on
        // the tenth tick, while a step of 25 would pass the target and fly on. The counts changed
        // at the tap already; the redraw shows them on landing.
        if (movey == movetargety) {
            moveonoff = 0;
            previewframe.frame->setVisible(false);
            enhanceFunction();
        }
        previewframe.frame->setPosition(engine::Vec2(static_cast<float>(movex), static_cast<float>(movey)));
    }
    // 0 means nothing to do, and 99, which the back key sets, is left in place. Code 2 starts the
    // gold pulse and 3 the diamond pulse; other codes just refresh the numbers.
    const int refresh = savedata.getmainvaluenew();
    if (refresh != 0 && refresh != 99) {
        if (refresh == 2) {
            goldpulsephase = 0;
            goldscale = 1.f;
            goldpulseonoff = 1;
            goldvalue = static_cast<int>(savedata.getmygoldvalue());
        } else if (refresh == 3) {
            diapulsephase = 0;
            diascale = 1.f;
            diapulseonoff = 1;
            diavalue = savedata.getmydiavalue();
        }
        savedata.setmainvaluenew(0);
        // A code names the balance to pulse; a buy changes the other too (gold is bought with
        // diamonds), so both counters show what is stored.
        goldvalue = static_cast<int>(savedata.getmygoldvalue());
        diavalue = savedata.getmydiavalue();
        numbervalueFunction();
    }
    pulseStep(goldscale, goldpulsephase, goldpulseonoff, goldlabel);
    pulseStep(diascale, diapulsephase, diapulseonoff, dialabel);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kComposeCode)) {
        ServerWait::clear();
        // The refresh block above has already run in this tick, so the diamond counter is read
        // again and pulses from the next one, if the scene is still here.
        savedata.setmainvaluenew(3);
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == kComposed) {
            if (EnhanceCardScene* reveal = EnhanceCardScene::createScene()) {
                engine::Director::getInstance()->replaceScene(reveal);
            }
        } else if (verdict == kTooFewDiamonds) {
            message(3);
        } else if (verdict == kRefused) {
            message(191);
        } else if (verdict == GearResultHandoff::kNoVerdict) {
            message(70);
        }
    }
}

// Handles the gold-make reply and resets the loading state itself instead of through ServerWait.
// An unlisted value shows no message but still clears that state.
void EnhanceScene::tick117() {
    GameManager* manager = GameManager::getInstance();
    savedata.setreloadonoff(0);
    savedata.setnowloadingcnt(0);
    savedata.setfullloadingcnt(0);
    switch (savedata.getserverreturnvalue()) {
        case 1:
            valueFunction();
            manager->goldMakeRefresh = 1;
            // The top is tested first and drops the raised mark too, so reaching it shows message
            // 179 alone and no 178 later.
            if (GoldMakeLevelManager::getInstance()->bCheckMaxLevel()) {
                manager->goldMakeLevelRaised = 0;
                message(179, true);
            } else if (manager->goldMakeLevelRaised) {
                manager->goldMakeLevelRaised = 0;
                message(178, true);
            }
            break;
        case 0:
        case 2:
        case 5: message(70, true); break;
        case 3: message(11, true); break;
        case 4: message(109, true); break;
        default: break;
    }
    savedata.setwhatserverloading(0);
}

// Grows the label by 0.04 a tick to 1.2 and shrinks it back to 1, then switches itself off. The
// state is passed by reference so that gold and diamonds share the code. The call that reaches the
// top also takes the first step down, because the second block runs right after the phase changes.
void EnhanceScene::pulseStep(float& scale, int& phase, int& on, engine::Label* label) {
    if (on != 1) return;
    if (phase == 0) {
        if (scale < 1.2f) scale = static_cast<float>(static_cast<double>(scale) + 0.04);
        if (scale >= 1.2f) phase = 1;
    }
    if (phase == 1) {
        if (scale > 1.0f) scale = static_cast<float>(static_cast<double>(scale) - 0.04);
        if (scale <= 1.0f) {
            // Phase and scale are put back exactly, so rounding left by the 0.04 steps does not
            // carry into the next pulse.
            phase = 0;
            scale = 1.f;
            on = 0;
        }
    }
    label->setScale(scale);
}
