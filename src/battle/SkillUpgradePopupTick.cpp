// The skill screen's frame: the tutorial hand, the refresh after a sweep, the rune zoom, the
// grade step's gather animation, the slot-alarm blink, the grade step's reply and the close
// after a tier step.
#include <algorithm>
#include <string>

#include "battle/SkillUpgradePopup.h"
#include "battle/TutorialRingPulse.h"
#include "battle/UpgradeSkillPopup.h"
#include "boot/TutorialGirlPopup.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kTutorialDone = 999;
constexpr int kTutorialGuideStep = 15;
constexpr int kMessageZ = 99999;
constexpr int kCountsReread = 8;
constexpr int kTierStepped = 99;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// The gather, clockwise from the top left: the slot of each step, its move per frame, and
// whether it arrives from the left of the centre line.
struct GatherMove {
    int slot;
    float dx, dy;
    bool fromLeft;
};
// The sign of dx has to agree with fromLeft. A rune that moved away from the centre line would
// never arrive, and the gather would wait on it for good.
constexpr GatherMove kGather[6] = {
    {1, 3.85f, -6.35f, true}, {2, -3.75f, -6.35f, false}, {4, -7.25f, 0.f, false},
    {6, -3.8f, 6.35f, false}, {5, 3.7f, 6.35f, true},     {3, 7.25f, 0.f, true},
};
// gatherstep is 0 to 5 while that entry of kGather moves and 6 when the six have arrived. From 8
// on it counts frames: the sound at 10, the result popup at 40.
constexpr int kGatherApplied = 8;
constexpr int kGatherSound = 10;
constexpr int kGatherEnd = 40;

}  // namespace

// The order of the checks sets the timing. A rune just filled is drawn and starts its zoom in the
// same frame, while a granted grade step is read near the end and starts its gather in the next.
// realtempvalue names the running animation and goes back to 0 when it ends.
void SkillUpgradePopup::scheduleFunction(float) {
    if (savedata.gettutorialcnt() != kTutorialDone) tutorialStep();
    BackKeyGuard::countDown();
    if (savedata.getrealtempvalue16() == kCountsReread) {
        // Counts not made yet are made from the values as they are then.
        if (lunCount[6]) {
            serverFunction();
            lunvalueFunction();
            lunFunction();
        }
        savedata.setrealtempvalue16(0);
    }
    upgradeaniFunction();
    if (savedata.getrealtempvalue() == kRuneFilled) {
        powerpulsephase = 0;
        powerscale = 1.f;
        floatstate = 1;
        lunzoom = 5.f;
        lunzoomstep = 0.05f;
        const int slot = savedata.getwhatluncnt();
        // Slots count from 1 in lunonoff and from 0 in the saved flags. A slot outside 1 to 6 is
        // not written to either.
        if (slot >= 1 && slot <= 6) {
            lunonoff[selectedskill][slot] = 1;
            savedata.setskilllunonoff(selectedskill, slot - 1, 1);
        }
        savedata.setrealtempvalue(kRuneZoom);
        // Redrawn after the flag is set, so that the rune picture and the raised power appear
        // before the zoom starts.
        depFunction();
    }
    if (savedata.getrealtempvalue() == kRuneZoom) runeZoomStep();
    if (savedata.getrealtempvalue() == kGradeStep) gatherStepFrame();
    if (slotalarmonoff == 1) slotAlarmStep();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kGradeStepCode)) gradeStepReply();
    if (savedata.getconformcnt2() == kTierStepped) {
        // The town shows the tier message of the skill left in conformcnt2.
        savedata.setconformcnt2(savedata.getrealtempvalue2());
        removeFromParent();
    }
}

void SkillUpgradePopup::tutorialStep() {
    TutorialRingPulse::step(ringscale, ringphase, handdx, handdy);
    if (tutorialRing) {
        tutorialRing->setScale(ringscale);
        tutorialRing->setPosition(at(static_cast<float>(basex) + 165.f, static_cast<float>(basey) + 420.f));
    }
    if (tutorialHand) {
        tutorialHand->setPosition(
            at(static_cast<float>(basex + 185 + handdx), static_cast<float>(basey + 395 + handdy)));
    }
}

// Shrinks the new rune from 5 to 1, faster each frame: 4.9, 4.75, 4.55 and so on. The 12th frame
// would fall to 0.5, is held at 1 and ends the zoom.
void SkillUpgradePopup::runeZoomStep() {
    lunzoomstep += 0.05f;
    lunzoom -= lunzoomstep;
    if (lunzoom < 1.f) {
        sound.gaginsound();
        lunzoom = 1.f;
        savedata.setrealtempvalue(0);
        if (savedata.gettutorialcnt() == kTutorialGuideStep) {
            if (TutorialGirlPopup* guide = TutorialGirlPopup::create()) {
                guide->setAnchorPoint(at(0.f, 0.f));
                guide->setPosition(at(0.f, 0.f));
                addChild(guide, kMessageZ);
            }
        }
    }
    const int slot = savedata.getwhatluncnt();
    if (slot >= 1 && slot <= 6) lunSprite[slot]->setScale(lunzoom);
}

void SkillUpgradePopup::gatherStepFrame() {
    if (gatherstep >= kGatherApplied) {
        ++gatherstep;
        if (gatherstep == kGatherSound) sound.gaginupgradesound();
        if (gatherstep == kGatherEnd) {
            // The skill and its new grade are stored before the result popup is made.
            savedata.setrealtempvalue2(selectedskill);
            savedata.settouchwhatskillLv(skilllv[selectedskill]);
            if (UpgradeSkillPopup* result = UpgradeSkillPopup::create()) {
                result->setAnchorPoint(at(0.f, 0.f));
                result->setPosition(at(0.f, 0.f));
                addChild(result, kMessageZ);
            }
            savedata.setrealtempvalue(0);
            gatherstep = 0;
        }
    } else {
        const float centre = static_cast<float>(basex) + 242.f;
        // Runes travel one at a time. When one arrives the loop goes straight on to the next,
        // which makes its first move in the same frame.
        while (gatherstep < 6) {
            const GatherMove& move = kGather[gatherstep];
            lunx[move.slot] += move.dx;
            luny[move.slot] += move.dy;
            const bool arrived = move.fromLeft ? lunx[move.slot] >= centre : lunx[move.slot] <= centre;
            if (!arrived) break;
            sound.card1sound();
            lunSprite[move.slot]->setVisible(false);
            ++gatherstep;
        }
        if (gatherstep == 6) applyGradeStep();
    }
    for (int k = 1; k <= 6; ++k) lunSprite[k]->setPosition(at(lunx[k], luny[k]));
}

// The server granted the grade step: the runes are spent and the grade rises.
void SkillUpgradePopup::applyGradeStep() {
    powerpulseonoff = 1;
    powerpulsephase = 0;
    powerscale = 1.f;
    // The gather left the runes at the centre line. They go back to their slots here, or the next
    // ones set would be drawn there.
    for (int k = 1; k <= 6; ++k) {
        lunx[k] = static_cast<float>(basex) + kRuneX[k];
        luny[k] = static_cast<float>(basey) + kRuneY[k];
    }
    const int s = selectedskill;
    for (int k = 0; k < 6; ++k) {
        lunonoff[s][k + 1] = 0;
        savedata.setskilllunonoff(s, k, 0);
    }
    skilllv[s] = std::min(skilllv[s] + 1, 6);
    savedata.setskilllv(s, skilllv[s]);
    // The price is replaced before depFunction, which draws it.
    lvupprice[s] = valuedata.getSkillLvUpPrice(static_cast<SkillGrade>(skilllv[s]), tierOf(s));
    depFunction();
    // Leaving 6 at once keeps the grade from being raised again in the next frame.
    gatherstep = kGatherApplied;
}

// Blinks the alarm five times, 15 frames on and 15 off, then switches itself off at frame 136 and
// clears the count for the next call.
void SkillUpgradePopup::slotAlarmStep() {
    ++slotalarmcnt;
    switch (slotalarmcnt) {
        case 1:
        case 31:
        case 61:
        case 91:
        case 121: slotAlarm->setVisible(true); break;
        case 16:
        case 46:
        case 76:
        case 106: slotAlarm->setVisible(false); break;
        case 136:
            slotAlarm->setVisible(false);
            slotalarmonoff = 0;
            slotalarmcnt = 0;
            break;
        default: break;
    }
}

void SkillUpgradePopup::gradeStepReply() {
    ServerWait::clear();
    if (savedata.getserverreturnvalue() != 1) return showMessage(70);
    // The gold is taken before the gather begins, while lvupprice still holds the price of the
    // step just granted; applyGradeStep later replaces it. A reply other than 1 takes nothing.
    savedata.setmygoldvalue(savedata.getmygoldvalue() - lvupprice[selectedskill]);
    savedata.setmainvaluenew(2);
    savedata.setrealtempvalue(kGradeStep);
}
