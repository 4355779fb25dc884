// The hall's frame: the VIP unlock, the two light pulses, the tutorial pointer, the balances
// and their pops, and the ticket re-read on the way back to a new town.
#include <cstdio>

#include "battle/TutorialRingPulse.h"
#include "boot/BootRequests.h"
#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "shop/GachaBoxScene.h"
#include "shop/ShopLabel.h"

namespace {

constexpr int kTicketReread = 55;
constexpr int kLeftForTown = 99;
constexpr float kPopTop = 1.2f;
constexpr float kPopStep = 0.04f;
constexpr float kEpsilon = 1e-4f;

void setBalance(engine::Label* label, const std::string& text) {
    label->initWithTTF(text, "fonts/nanum.otf", 27.f, engine::Size(), engine::TextHAlignment::LEFT,
                       engine::TextVAlignment::TOP);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

}  // namespace

void GachaBoxScene::scheduleFunction(float) {
    if (vipLevel() >= 1 && !vipUnlocked) {
        vipUnlocked = true;
        vipSealSprite->setVisible(false);
        if (savedata.getnowstage() >= 11) hideTenLocks();
    }
    lightPulse();
    if (!tutorialFinished() && hand) {
        TutorialRingPulse::step(ringScale, ringPhase, handDx, handDy);
        applyTutorialStep();
    }
    girlLightPulse();
    if (savedata.getbackbuttoncnt() > 0) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);

    const int refresh = savedata.getmainvaluenew();
    if (refresh != 0 && refresh != kLeftForTown) {
        if (refresh == 2) {
            goldPop = true;
            goldPopPhase = 0;
            goldPopScale = 1.f;
        } else if (refresh == 3) {
            diaPop = true;
            diaPopPhase = 0;
            diaPopScale = 1.f;
        }
        savedata.setmainvaluenew(0);
        valueFunction();
    }
    popStep(goldPop, goldPopPhase, goldPopScale, goldLabel);
    popStep(diaPop, diaPopPhase, diaPopScale, diaLabel);

    if (!BootRequests::retryWhenAsked(this)) BootRequests::reloadWhenGivenUp(this);
    if (leavingForTown && BootRequests::isDone(kTicketReread)) {
        leavingForTown = false;
        ServerWait::clear();
        if (engine::Scene* town = MainScene::createScene()) engine::Director::getInstance()->replaceScene(town);
    }
}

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

void GachaBoxScene::popStep(bool& active, int& phase, float& scale, engine::Label* label) {
    if (!active) return;
    if (phase == 0) {
        if (scale < kPopTop - kEpsilon) scale += kPopStep;
        if (scale >= kPopTop - kEpsilon) phase = 1;
    }
    if (phase == 1) {
        if (scale > 1.f + kEpsilon) scale -= kPopStep;
        if (scale <= 1.f + kEpsilon) {
            scale = 1.f;
            phase = 0;
            active = false;
        }
    }
    label->setScale(scale);
}

void GachaBoxScene::valueFunction() {
    char gold[32];
    std::snprintf(gold, sizeof gold, "%.0f", savedata.getmygoldvalue());
    setBalance(goldLabel, GameManager::getInstance()->insert_separator(gold, ',', 3));
    numbercommaFunction(savedata.getmydiavalue());
    setBalance(diaLabel, textBuffer);
}

void GachaBoxScene::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }
