// The HUD's tick: the auto-pause, the skill freeze, the cool-downs of both sides, the time
// skill, the reward boxes, the next button, the end phases, the casting and move-on, the clock.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleNodesAhead.h"
#include "battle/SkillButtonPopup.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTutorialDone = 999;
constexpr int kTutorialNextStep = 3;
constexpr int kTutorialSkillStep = 4;
constexpr int kMaxBoxes = 5;
const engine::Color3B kWhite(255, 255, 255);

}  // namespace

// One frame of the HUD, in a fixed order. The freeze is settled first because the cool-downs
// depend on it. The steps inside the stop test halt during a pause, while the end hand-off runs
// after them on every tick, so a request or its reply is still handled when the battle is stopped.
// The clock is also outside, but clockCounts tests the stop itself.
void SkillButtonPopup::scheduleFunction(float dt) {
    GameManager* gm = GameManager::getInstance();
    if (savedata.gettutorialcnt() == kTutorialDone && endsent == 0 && ticketsent == 0 && gm->backAutoPause) {
        // Back from the background: the same pause as the button's, without its click.
        removeChildByTag(kPausePopupTag);
        openPausePopup();
        gm->backAutoPause = 0;
    }
    // While boxes wait or are being collected, a pending cast is dropped.
    if (nextstate != 0 && savedata.getskilluseonoff() != 0) savedata.setskilluseonoff(0);
    if (savedata.gettutorialcnt() != kTutorialDone) tutorialStep();
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    if (startcoveropacity >= 1) {
        // From 255 the cover loses 20 a tick: 12 ticks bring it to 15 and the 13th to 0. Stopping
        // at 0 matters because a negative value would wrap round to a nearly opaque one in the
        // cast to uint8_t.
        startcoveropacity = startcoveropacity > 20 ? startcoveropacity - 20 : 0;
        startcover->setOpacity(static_cast<uint8_t>(startcoveropacity));
    }
    freezeStep();

    if (savedata.getstopcnt() == 0) {
        tickcount += 1;
        if (savedata.gettutorialcnt() == kTutorialSkillStep && tickcount == 100 && tutorialhand) {
            tutorialhand->setVisible(true);
            tutorialpicture->setVisible(true);
        }
        if (savedata.getskillmovestoponoff() == 0) {
            // Sweeps halted by a pause resume here, inside the freeze test, so that ending a pause
            // in the middle of a skill does not set them running early.
            if (autopaused == 1) {
                pauseSweeps(false);
                autopaused = 0;
            }
            countCooldowns(dt);
        }
        timeSkillStep();
        boxCounterPop();
        // The drop comes before the animation, so new boxes already have their steps and take
        // their first move in the same tick.
        boxDropStep();
        boxaniFunction();
        if (savedata.gettutorialcnt() != kTutorialNextStep) nextbuttonFunction();
        endPhaseStep();
        autoCastStep();
        autoMoveOnStep();
    }

    clockStep(dt);
    // The pop shrinks from 1.3 back to 1 in about ten ticks, well before the next second sets it
    // again.
    if (timerscale > 1.f) {
        timerscale = std::max(1.f, timerscale - 0.03f);
        if (timerlabel) timerlabel->setScale(timerscale);
    }

    endRequestStep();
    reloadStep();
    endReplyStep();
}

void SkillButtonPopup::tutorialStep() {
    // The hand stands for both tutorial nodes: wherever it exists, the picture must exist too, as
    // it is used below without a test.
    if (!tutorialhand) return;
    if (tutorialphase == 0) {
        // The scale swings between 0.8 and 1, taking about 29 ticks each way, and the hand drifts
        // one unit per tick on both axes in step with it.
        tutorialscale += 0.007f;
        handdx += 1;
        handdy -= 1;
        if (tutorialscale >= 1.f) tutorialphase = 1;
    } else {
        tutorialscale -= 0.007f;
        handdx -= 1;
        handdy += 1;
        if (tutorialscale <= 0.8f) tutorialphase = 0;
    }
    tutorialpicture->setScale(tutorialscale);
    const int step = savedata.gettutorialcnt();
    if (step == kTutorialNextStep) {
        tutorialhand->setPosition(1171.f + static_cast<float>(handdx), 350.f + static_cast<float>(handdy));
        tutorialpicture->setPosition(1151.f, 375.f);
    } else if (step == kTutorialSkillStep) {
        tutorialhand->setPosition(359.f + static_cast<float>(handdx), 53.f + static_cast<float>(handdy));
        tutorialpicture->setPosition(339.f, 78.f);
    }
}

// A handshake over one value: 1 asks for the freeze and is answered with 2, which holds it; 3 asks
// for the release and is answered with 0. Because this runs before the cool-downs are counted,
// they resume in the very tick that sees the 3.
void SkillButtonPopup::freezeStep() {
    const int freeze = savedata.getskillmovestoponoff();
    if (freeze == 1) {
        for (engine::Label* label : cooldownlabel) label->setColor(engine::Color3B(110, 110, 110));
        pauseSweeps(true);
        savedata.setskillmovestoponoff(2);
    } else if (freeze == 3) {
        for (engine::Label* label : cooldownlabel) label->setColor(kWhite);
        pauseSweeps(false);
        savedata.setskillmovestoponoff(0);
    }
}

// Counts both sides down by at most one second a call. A closed slot holds -99 and a ready one -1,
// so neither passes the tests for 1 or more or for 0, and both stay as they are.
void SkillButtonPopup::countCooldowns(float dt) {
    for (int slot = 0; slot < 5; ++slot) {
        // The opponent's count ticks, 60 to the second.
        if (sangdecooldown[slot] >= 1) {
            // A value of 8 therefore takes 480 counted ticks, and the call that brings it to 0
            // also makes it ready.
            sangdecooltick[slot] += 1;
            if (sangdecooltick[slot] >= 60) {
                sangdecooldown[slot] -= 1;
                sangdecooltick[slot] = 0;
            }
        }
        if (sangdecooldown[slot] == 0) {
            sangdecooldown[slot] = kReady;
            sangdecooltick[slot] = 0;
        }

        // The own count time; the remainder of a second is dropped.
        if (cooldown[slot] >= 1) {
            cooldowntime[slot] += dt;
            // With steps of 0.4 s, three ticks add up to 1.2 and count as one second, so a
            // cool-down of 10 would last 12 s.
            if (cooldowntime[slot] >= 1.f) {
                cooldowntime[slot] = 0.f;
                cooldown[slot] -= 1;
                setCooldownLabel(slot);
            }
        }
        if (cooldown[slot] == 0) readySlot(slot);
    }
}

// The cool-down is over: the sweep stops and hides, the covers and the count go.
void SkillButtonPopup::readySlot(int slot) {
    // Also called by the time skill while seconds are still left, so it must undo everything a
    // running cool-down shows. The part of a second already counted is cleared too, or it would
    // shorten the slot's next cool-down.
    cooldownsweep[slot]->stopAllActions();
    cooldownsweep[slot]->setVisible(false);
    cooldownaction[slot] = nullptr;
    cooldowntime[slot] = 0.f;
    cooldown[slot] = kReady;
    skillcover[slot]->setVisible(false);
    skillcover2[slot]->setVisible(false);
    cooldownlabel[slot]->setVisible(false);
}

void SkillButtonPopup::timeSkillStep() {
    // The request waits until slot 0 is really cooling down; a ready or closed slot leaves it
    // pending. It is then exchanged for the second flag, so one request clears one cool-down.
    if (savedata.gettimemagiconoff() == 1 && cooldown[0] >= 1) {
        savedata.settimemagicrealonoff(1);
        savedata.settimemagiconoff(0);
        readySlot(0);
    }
    // The opponent's side has no covers or sweep to reset here, so changing its numbers is enough.
    if (savedata.gettimemagiconoff2() == 1 && sangdecooldown[0] >= 1 && savedata.getvsautocnt() == 1) {
        savedata.settimemagicrealonoff2(1);
        savedata.settimemagiconoff2(0);
        sangdecooltick[0] = 0;
        sangdecooldown[0] = kReady;
    }
}

void SkillButtonPopup::boxCounterPop() {
    if (boxcountpop != 1) return;
    if (boxcountpopphase == 0) {
        // The counter grows for seven ticks, the last cut off at 1.5, and shrinks for seven more
        // to exactly 1.
        boxcountscale += 0.08f;
        if (boxcountscale >= 1.5f) {
            boxcountscale = 1.5f;
            boxcountpopphase = 1;
        }
    } else {
        boxcountscale -= 0.08f;
        if (boxcountscale <= 1.f) {
            boxcountscale = 1.f;
            boxcountpop = 0;
            boxcountpopphase = 0;
        }
    }
    boxcountlabel->setScale(boxcountscale);
}

void SkillButtonPopup::boxDropStep() {
    const int value = savedata.getboxvalue();
    if (value == 0) return;
    int boxes = value;
    if (boxes > kMaxBoxes || boxes < 0) {
        // Five boxes fit the counter's flight; a larger drop shows five.
        engine::log("!!!!box drop of %d shown as %d", value, boxes < 0 ? 0 : kMaxBoxes);
        boxes = boxes < 0 ? 0 : kMaxBoxes;
    }
    for (int box = 0; box < boxes; ++box) {
        boxstate[box] = 1;
        rewardbox[box]->setVisible(true);
        boxlight[box]->setVisible(true);
    }
    // The states must be set first, since the steps are chosen by counting the boxes in state 1.
    boxmovespeedFunction();
    // boxaniFunction recognises the last box of the drop by this count, and setting the drop value
    // to 0 afterwards makes each drop start once.
    boxcount = boxes;
    savedata.setboxvalue(0);
}

void SkillButtonPopup::boxmovespeedFunction() {
    int flying = 0;
    for (int state : boxstate) {
        if (state == 1) ++flying;
    }
    // The row is the number of boxes less one, and each entry is the sideways move per tick. The
    // rows are symmetrical around 3, so three boxes spread with 1, 3 and 5.
    static const int kSteps[5][5] = {
        {3}, {2, 4}, {1, 3, 5}, {0, 2, 4, 6}, {-1, 1, 3, 5, 7},
    };
    // Keeps the row index within the table; with no box flying it would be -1.
    if (flying < 1 || flying > 5) return;
    for (int box = 0; box < flying; ++box) boxstep[box] = kSteps[flying - 1][box];
}

// Moves each box through its states, launches landed boxes towards the counter, then places the
// pictures. Flight and collection depend on the box's own state, so boxes already on their way
// finish even after nextstate has returned to 0.
void SkillButtonPopup::boxaniFunction() {
    const int type = savedata.getwhatcontentcnt();
    for (int box = 0; box < kMaxBoxes; ++box) {
        ScrollRect& r = boxrect[box];
        if (boxstate[box] == 1) {
            // The tick drives the vertical speed: positive up to tick 21, negative from tick 22.
            // The cap of 45 limits the fall to 15.4 a tick. From 330, the first two ticks give 343
            // and 355, as the fraction is cut off each time.
            boxflytick[box] = std::min(boxflytick[box] + 1, 45);
            r.x += boxstep[box];
            r.y = static_cast<int>(static_cast<double>(r.y) +
                                   (static_cast<double>(boxflytick[box]) * -0.6533333333333334 + 14.0));
            if (r.y <= 175) {
                boxstate[box] = 2;
                r.y = 175;
                // Whole-number division of the distance to x 150: a box landing at 800 gets a step
                // of 50.
                boxcollectstep[box] = static_cast<float>((r.x - 150) / 13);
                if (box + 1 == boxcount) {
                    nextbob = 0;
                    nextbobphase = 0;
                    // Outside the normal phase no button is shown, because endPhaseStep sets
                    // nextstate to 2 by itself.
                    if (savedata.getrealtempvalue11() == 0) {
                        nextstate = 1;
                        nextbutton->setVisible(true);
                        autonexttick = 0;
                        if (savedata.gettutorialcnt() == kTutorialNextStep && tutorialhand) {
                            tutorialhand->setVisible(true);
                            tutorialpicture->setVisible(true);
                        }
                    }
                }
            }
        } else if (boxstate[box] == 3) {
            // Tested before the move: from 175 at 10 a tick, the 15th tick starts at 35 and is the
            // arrival.
            const bool arrives = r.y < 41;
            r.x = static_cast<int>(static_cast<float>(r.x) - boxcollectstep[box]);
            r.y -= 10;
            if (arrives) {
                boxstate[box] = 4;
                int count = savedata.getboxeatcnt() + 1;
                if (type == BATTLE_TYPE_ILLUSION) {
                    const int reached = GameManager::getInstance()->illusionStepReached;
                    if (count > 5) {
                        count = 5;
                    } else if (count < 5 && reached >= 1 && count != reached) {
                        // Several boxes of one illusion step count once. With 1 collected and step
                        // 2 reached, the first box gives 2, which matches and stays; the next
                        // gives 3, which does not match and goes back to 2.
                        count -= 1;
                    }
                }
                savedata.setboxeatcnt(count);
                boxstate[box] = 5;
                boxcountlabel->initWithTTF(std::to_string(count), "fonts/nanum.otf", 26.f);
                rewardbox[box]->setVisible(false);
                boxlight[box]->setVisible(false);
                // Back to the launch position with a fresh flight tick, ready for another drop.
                r = ScrollRect{715, 330, 86, 63};
                boxflytick[box] = 0;
                boxcountscale = 1.f;
                boxcountpop = 1;
                boxcountpopphase = 0;
            }
        }
    }

    // The launcher sends one landed box to the counter every 10 ticks while moving on.
    if (nextstate == 2) {
        // The latch lets one box go at a time. Starting from a tick of 0, the first leaves at once
        // and the others on the 10th, 20th and following multiples of ten.
        boxlaunchtick += 1;
        if (boxlaunchtick >= 10) {
            boxlaunchlatch = 0;
            boxlaunchtick = 0;
        }
        for (int box = 0; box < kMaxBoxes; ++box) {
            if (boxstate[box] == 2 && boxlaunchlatch == 0) {
                sound.eatboxsound();
                boxlaunchlatch = 1;
                boxstate[box] = 3;
            }
        }
        bool landed = false;
        for (int state : boxstate) landed = landed || state == 2;
        // Once no landed box is left, collecting is over and the launcher is reset for the next
        // drop.
        if (!landed) {
            nextstate = 0;
            boxlaunchlatch = 0;
            boxlaunchtick = 0;
        }
    }

    boxlightangle -= 1;
    if (boxlightphase == 0) {
        boxlightscale -= 0.007f;
        if (boxlightscale <= 0.8f) boxlightphase = 1;
    } else {
        boxlightscale += 0.007f;
        if (boxlightscale >= 1.f) boxlightphase = 0;
    }
    for (int box = 0; box < kMaxBoxes; ++box) {
        const ScrollRect& r = boxrect[box];
        rewardbox[box]->setPosition(static_cast<float>(r.x), static_cast<float>(r.y));
        boxlight[box]->setRotation(static_cast<float>(boxlightangle));
        // The box is 86 by 63 and placed by its corner, so 43 and 32 put the light at its middle.
        boxlight[box]->setPosition(static_cast<float>(r.x + 43), static_cast<float>(r.y + 32));
        boxlight[box]->setScale(boxlightscale);
    }
}

void SkillButtonPopup::nextbuttonFunction() {
    if (nextstate != 1) return;
    if (nextbobphase == 0) {
        // The button slides from 1115 to 1155 and back, 40 ticks each way.
        nextbob += 1;
        if (nextbob >= 40) nextbobphase = 1;
    } else {
        nextbob -= 1;
        if (nextbob <= 0) nextbobphase = 0;
    }
    nextbutton->setPosition(1115.f + static_cast<float>(nextbob), 333.f);
}

// Advances the timed phases, each by its own number of ticks. Phase 1 reaches 4 after 191 ticks:
// 120, one for phase 2, then 70. Phases 4 and 7 have no case, so they stay until the value is
// changed elsewhere.
void SkillButtonPopup::endPhaseStep() {
    switch (savedata.getrealtempvalue11()) {
        case 1:
            if (++endphasetick >= 120) savedata.setrealtempvalue11(2);
            break;
        case 2:
            // Starts collecting the boxes without a press of the button, and the tick count
            // restarts for phase 3.
            nextstate = 2;
            endphasetick = 0;
            savedata.setrealtempvalue11(3);
            break;
        case 3:
            if (++endphasetick >= 70) savedata.setrealtempvalue11(4);
            break;
        case 5:
            if (++endphasetick >= 120) savedata.setrealtempvalue11(4);
            break;
        case 6:
            if (++endphasetick >= 120) savedata.setrealtempvalue11(7);
            break;
        case 8:
            if (++endphasetick >= 60) savedata.setrealtempvalue11(9);
            break;
        case 9:
            // The illusion trial's next step gets its 110 seconds again.
            timeleft = 110;
            if (timerlabel) {
                timerlabel->setColor(kWhite);
                timerlabel->setScale(1.f);
            }
            timerscale = 1.f;
            endphasetick = 0;
            nextstate = 2;
            break;
        default:
            break;
    }
}

void SkillButtonPopup::autoCastStep() {
    const int vsauto = savedata.getvsautocnt();
    // Evaluated anew before each call, because a cast by the tower's enemy sets the skill value
    // and must keep the own side from casting in the same tick.
    auto fighting = [this] { return savedata.getfightcnt() == 1 && savedata.getskilluseonoff() == 0; };
    if (savedata.getwhatcontentcnt() == BATTLE_TYPE_INFINITETOWER && fighting() && vsauto == 0) {
        autoskillinterval = 120;
        autoSangDaeFunction();
    }
    if (savedata.getautoonoff() == 1 && fighting() && vsauto == 0) {
        autoskillinterval = 120;
        autoskillFunction();
    }
    // The arena uses a longer interval, and autoskillFunction then casts for both sides. The
    // vsauto tests exclude each other, so that function runs at most once a tick and its counters
    // are not advanced twice.
    if (fighting() && vsauto == 1 && savedata.gettimeover() == 0) {
        autoskillinterval = 150;
        autoskillFunction();
    }
}

void SkillButtonPopup::autoMoveOnStep() {
    if (savedata.getautoonoff() != 1 || nextstate != 1) return;
    autonexttick += 1;
    // The equality makes the move happen once for each time the counter is reset, which
    // boxaniFunction does when it shows the button.
    if (autonexttick == 50) {
        sound.normalbuttonsound();
        moveOn();
    }
}

bool SkillButtonPopup::clockCounts() const {
    // At 0 the clock either does not exist or has run out, so the time-over step cannot repeat.
    // Any end phase holds it as well.
    if (timeleft < 1 || savedata.getstopcnt() != 0 || savedata.getrealtempvalue11() != 0) return false;
    const int type = savedata.getwhatcontentcnt();
    // A stage's clock also waits while the next button is up.
    if (type == BATTLE_TYPE_STAGE) return nextstate != 1;
    const int vsauto = savedata.getvsautocnt();
    switch (type) {
        case BATTLE_TYPE_DRAGONRAID:
        case BATTLE_TYPE_MIRROR:
        case BATTLE_TYPE_HELL:
        case BATTLE_TYPE_TOWERDEFENCE:
        case BATTLE_TYPE_ILLUSION:
        case BATTLE_TYPE_CAVE:
        case BATTLE_TYPE_INFINITETOWER:
        case BATTLE_TYPE_GUILDDOLL:
            return true;
        default:
            return vsauto == 1 || vsauto == 2;
    }
}

void SkillButtonPopup::clockStep(float dt) {
    if (!clockCounts()) return;
    timetick += 1;
    timeaccum += dt;
    if (timeaccum < 1.f) return;
    timetick = 0;
    timeaccum = 0.f;
    timeleft -= 1;
    setClockText();
    // The colour is set once at 10 and stays red; the pop below repeats for each second from 10
    // down to 0.
    if (timerlabel && timeleft == 10) timerlabel->setColor(engine::Color3B(255, 0, 0));
    if (timeleft <= 10) {
        timerscale = 1.3f;
        if (timerlabel) timerlabel->setScale(timerscale);
    }
    if (timeleft == 0) {
        // autoCastStep checks both values: the first stops the arena's casts, the second the own
        // automatic ones.
        savedata.settimeover(1);
        savedata.setautoonoff(0);
    }
}

void SkillButtonPopup::setClockText() {
    if (!timerlabel) return;
    const int minutes = timeleft / 60;
    const int seconds = timeleft % 60;
    // The extra zero keeps two digits for the seconds: 65 gives 1:05 and 110 gives 1:50.
    std::string text = std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
    timerlabel->setString(text);
    timerlabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

void SkillButtonPopup::SettingTimer(int seconds) {
    timeleft = seconds;
    timetick = 0;
    // Frame and label are made on the first call and reused later. The frame has to come first, as
    // the label is its child and is placed relative to it.
    if (!timerframe) {
        timerframe = BattleNodesAhead::sprite("Ingame/vstimerframe.png");
        timerframe->setAnchorPoint(engine::Vec2(0.f, 0.f));
        timerframe->setPosition(55.f, 84.f);
        addChild(timerframe, 1);
    }
    if (!timerlabel) {
        const int minutes = seconds / 60;
        const int rest = seconds % 60;
        const std::string text = std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
        timerlabel = engine::Label::createWithTTF(text, "fonts/nanum.otf", 26.f);
        timerlabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        timerlabel->setPosition(99.f, 26.f);
        timerframe->addChild(timerlabel, 1);
    }
}
