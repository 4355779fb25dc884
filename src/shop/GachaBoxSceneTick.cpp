// The hall's frame: the VIP unlock, the two light pulses, the tutorial pointer, the balances
// and their pops, and the ticket re-read on the way back to a new town.
#include "battle/TutorialRingPulse.h"
#include "core/NumberComma.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaBoxScene.h"
#include "shop/GachaHallActions.h"
#include "ui/BackKeyGuard.h"

// Runs once a frame. The balances are rewritten before the pops step, so a pop moves a label that
// already shows the new number, and followWaits comes last.
void GachaBoxScene::scheduleFunction(float) {
    // vipUnlocked makes this happen once. Below stage 11 the seal goes but the ten locks stay, now
    // with their stage text.
    if (vipLevel() >= 1 && !vipUnlocked) {
        vipUnlocked = true;
        hideVipSeal();
        if (savedata.getnowstage() >= 11) hideTenLocks();
    }
    lightPulse();
    if (!tutorialFinished() && hand) {
        TutorialRingPulse::step(ringScale, ringPhase, handDx, handDy);
        applyTutorialStep();
    }
    girlLightPulse();
    BackKeyGuard::countDown();

    if (GachaHallActions::takeRefresh(goldPop, diaPop)) valueFunction();
    goldPop.step(goldLabel);
    diaPop.step(diaLabel);
    GachaHallActions::followWaits(this, leavingForTown);
}

// Odd phases fade by 2 a frame, even ones brighten by 5. From 255 the fade reaches 91, is set to
// 90 and rests there ten frames; 32 steps then lead to 250, which is set to 255.
void GachaBoxScene::lightPulse() {
    if (lightPhase % 2 == 0) {
        if (lightOpacity >= 250) {
            lightOpacity = 255;
            if (++lightHold >= 20) {
                lightHold = 0;
                ++lightPhase;
            }
        } else {
            lightOpacity += 5;
        }
    }
    // Not an else: the frame that ends the bright rest starts the fade at once and draws 253.
    if (lightPhase % 2 == 1) {
        if (lightOpacity <= 92) {
            lightOpacity = 90;
            if (++lightHold >= 10) {
                lightHold = 0;
                ++lightPhase;
            }
        } else {
            lightOpacity -= 2;
        }
    }
    light->setOpacity(static_cast<uint8_t>(lightOpacity));
}

// Even phases wait until the 30th frame and fade by 3, 255 to 102, then snap to 100; odd ones wait
// until the 20th and climb back to 253, then 255. The snaps keep the value within a byte.
void GachaBoxScene::girlLightPulse() {
    ++girlLightCounter;
    if (girlLightPhase % 2 == 0) {
        if (girlLightCounter >= 30) {
            if (girlLightOpacity <= 103) {
                girlLightOpacity = 100;
                girlLightCounter = 0;
                ++girlLightPhase;
            } else {
                girlLightOpacity -= 3;
            }
        }
    } else if (girlLightCounter >= 20) {
        if (girlLightOpacity >= 252) {
            girlLightOpacity = 255;
            girlLightCounter = 0;
            ++girlLightPhase;
        } else {
            girlLightOpacity += 3;
        }
    }
    girlLight->setOpacity(static_cast<uint8_t>(girlLightOpacity));
}

void GachaBoxScene::valueFunction() {
    // Fills textBuffer with the diamond balance, which writeBalances takes on the next line.
    numbercommaFunction(savedata.getmydiavalue());
    GachaHallActions::writeBalances(goldLabel, diaLabel, textBuffer);
}

void GachaBoxScene::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }
