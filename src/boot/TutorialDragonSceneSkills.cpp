// The dragon battle's active skills: the five casts the skill buttons start, the timed buff of
// the fifth, the fourth skill's revival of a downed fighter and the centre captions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "boot/TutorialDragonScene.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// These three values are compared with or stored in fighterState. endBuff looks for kFighting,
// while hitDragon writes kDragonDown unless the state is already kOver.
constexpr int kFighting = 999;
constexpr int kDragonDown = 2;
constexpr int kOver = 888;
// activepassiveFunction plays the revival while fighterState holds this value, and puts kReady
// there when the fighter is back up.
constexpr int kSkillRevival = 6;
constexpr int kReady = 1;
// Index of the fifth skill's entry in the parallel effect arrays: effectState, effectElapsed,
// effectDuration, effectSprite and the frame counters.
constexpr int kBuffSlot = 19;
// Marks the buff's icon in buffIconKind[0]. endBuff finds the icon by this value and not by
// position, because startBuff puts it in front and later icons may push it along.
constexpr int kBuffKind = 340;

// Cast stages.
constexpr int kClosing = 3;
// This and kAwaitFinisher must stay above kClosing. The branches that accept new hits or turn
// first-part frames test activeStage < kClosing, so a larger value shuts them out while the second
// part waits or runs.
constexpr int kSecondPart = 4;
constexpr int kAwaitFinisher = 99;
// slashFrame stores this in activeFrame when the last slash has run out, and skills 1 and 3 read
// it as the end of their slashes. Neither counts activeFrame up during the slashes, so it can't be
// met by counting.
constexpr int kLastSlash = 13;

// The animation goes on track 0 and loops, so a body keeps repeating it until another one is
// played. A null body is skipped.
void play(skeleton::SkeletonAnimation* body, const char* animation) {
    if (body) body->setAnimation(0, animation, true);
}

// Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
// terminator.
std::string digits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// A frame of an effect sheet whose frames lie side by side in rows.
engine::Rect frameOf(float width, float height, int column, int row) {
    // Column and row count from 0. With 312 by 83 frames, column 2 of row 1 gives the rectangle
    // that starts at x 624, y 83.
    return engine::Rect(width * static_cast<float>(column), height * static_cast<float>(row), width, height);
}

// Reloads the sprite with one frame and then sets its scale, so a caller that wants to keep the
// present scale has to read it and pass it in.
void showSheet(engine::Sprite* sprite, const char* file, float width, float height, int column, int row,
               float scale) {
    sprite->initWithFile(file, frameOf(width, height, column, row));
    sprite->setScale(scale);
}

}  // namespace

// ----- Starting a cast -------------------------------------------------------------------------

int TutorialDragonScene::rollBase() {
    // Negative defence counts as 0, so it can't raise the damage. For example, attack 120 against
    // defence 20 gives 100, a tenth is 10, and the roll moves the result by 0 to 9 either way, to
    // between 91 and 109.
    int base = attack[0] - std::max(defence[1], 0);
    const int coin = std::rand() % 2;
    // Below 10 the tenth would be 0 and the modulo would divide by zero, so small values get no
    // spread.
    if (base >= 10) {
        const int tenth = base / 10;
        if (coin == 0) base += std::rand() % tenth;
        else base -= std::rand() % tenth;
    }
    // A hit takes at least 1, even when defence exceeds attack.
    if (base < 2) base = 1;
    return base;
}

// Fills in the damage of the skill about to be cast. It has to run before the cast functions,
// since they print these values on the labels and the running cast later takes the same values off
// the dragon, so that number and loss agree. Skills 4 and 5 deal no damage and fall to the
// default.
void TutorialDragonScene::activeskillvalueFuction() {
    // Percentage of a base, cut down to a whole number: 150 percent of 101 is 151.5 and becomes
    // 151.
    auto share = [](int percent, int base) {
        return static_cast<int>(static_cast<float>(percent) / 100.f * static_cast<float>(base));
    };
    switch (savedata.getskillusecnt()) {
        case 1:
            for (int k = 0; k < 2; ++k) {
                const int b = rollBase();
                activeDamage[k] = share(skill1Value, b);
                // The extra is a percentage of the damage already scaled by skill1Value, not of
                // the roll. With a roll of 100, skill1Value 150 and a step value of 30, the hit is
                // 150 and the extra 45.
                skill1Extra[k] = skill1StepValue[0] * activeDamage[k] / 100;
            }
            break;
        case 2: {
            // One roll serves both parts, so the second blow keeps a fixed ratio to the first.
            const int b = rollBase();
            activeDamage[0] = share(skill2Value, b);
            if (skill2Step[0] == 1) activeDamage[1] = share(skill2StepValue[0], b);
            break;
        }
        case 3: {
            int first = 0;
            for (int k = 0; k < 9; ++k) {
                const int b = rollBase();
                // The nine slashes roll separately; the finisher is scaled from the first slash's
                // roll, which is why that one is kept.
                if (k == 0) first = b;
                activeDamage[k] = share(skill3Value, b);
            }
            if (skill3Step[0] == 1) skill3Finish = share(skill3StepValue[0], first);
            break;
        }
        default: break;
    }
}

// Prepares damage number k and its minus sign, both hidden and opaque. Scale 0 means "not landed
// yet": the running cast sets the scale to 2 on the hit, and until then the fade loops skip the
// number.
void TutorialDragonScene::makeSkillNumber(int k, int value, float x, float y, float signX) {
    engine::Label* label = activeDamageLabel[k];
    label->initWithCharMap("Ingame/passivedamage.png", 26, 35, '0');
    label->setString(digits(value));
    label->setAdditionalKerning(-3.f);
    label->setVisible(false);
    label->setScale(0.f);
    label->setOpacity(255);
    label->setPosition(x, y);
    engine::Sprite* sign = activeEffectB[k];
    sign->initWithFile("Ingame/passivedamageminus.png");
    // The sign stands left of the number by half the label's width, so the string must be set
    // before the width is read. A label 60 wide with signX 797 puts the sign at x 767.
    sign->setPosition(signX - label->getContentSize().width / 2.f, y);
    sign->setVisible(false);
    sign->setOpacity(255);
}

// Starts the skill chosen in savedata. Damage is worked out first, then both fighters are paused
// and the fighter's body is swapped for fighterSkill, which plays the cast. closeCast undoes the
// pausing, swapping, cover and draw order, so a change to one usually needs its counterpart in the
// other.
void TutorialDragonScene::activeFunction() {
    activeskillvalueFuction();
    dressHiddenBodies();
    savedata.setskilluseonoff(2);
    fighter->pause();
    dragon->pause();
    fighter->setVisible(false);
    fighterSkill->setVisible(true);
    skillCover->setVisible(true);
    dragon->setLocalZOrder(1000001);
    switch (savedata.getskillusecnt()) {
        case 1: castOne(); break;
        case 2: castTwo(); break;
        case 3: castThree(); break;
        case 4: castFour(); break;
        case 5: castFive(); break;
        default: break;
    }
    // Counts the calls spent in kClosing. Some casts later set it below zero to lengthen their
    // ending.
    activeEndTimer = 0;
}

void TutorialDragonScene::castOne() {
    play(fighterSkill, "skill2");
    activeHealState = activeFrame = activeStage = 0;
    activeEffect->setLocalZOrder(1000006);
    // Clears a value left over from an earlier animation, which could otherwise be taken for this
    // cast's first hit.
    savedata.setanimationactivecnt1(0);
    for (int k = 0; k < 2; ++k) {
        activeHitTick[k] = activeHitFrameX[k] = activeHitFrameY[k] = 0;
        activeHitCount = 0;
        activeOpacity[k] = 255;
        activeAge[k] = 0;
        activeScale[k] = 0.f;
        // A random shift of 0 to 19 pixels to the right, shared by number and sign, keeps the two
        // hits from lying exactly on each other.
        activeJitter[k] = std::rand() % 20;
        const float jitter = static_cast<float>(activeJitter[k]);
        makeSkillNumber(k, activeDamage[k], 805.f + jitter, 350.f, 797.f + jitter);
        if (skill1Step[0] == 1) {
            // Each sign lies one layer under its own number, and the first hit's pair one layer
            // over the second's. The extras start two layers lower: with k = 0 the main pair is on
            // 1000017 and 1000018, the extra pair on 1000015 and 1000016.
            activeEffectB[k]->setLocalZOrder(1000017 - k);
            activeDamageLabel[k]->setLocalZOrder(1000018 - k);
            activeEffectB[k + 2]->setLocalZOrder(1000015 - k);
            activeDamageLabel[k + 2]->setLocalZOrder(1000016 - k);
            makeSkillNumber(k + 2, skill1Extra[k], 825.f + jitter, 320.f, 797.f + jitter + 20.f);
        }
    }
}

void TutorialDragonScene::castTwo() {
    sound.active32sound();
    play(fighterSkill, "skill1");
    activeHitCount = activeTick = activeFrame = activeStage = activeJitter[0] = activeAge[0] = activeHealState = 0;
    activeScale[0] = 0.f;
    activeOpacity[0] = 255;
    activeEffect->setLocalZOrder(1000006);
    activeEffect->setVisible(false);
    savedata.setanimationactivecnt1(0);
    // Only the first blow's number is prepared here; the second is made in activeeffectFuction if
    // the second part begins.
    makeSkillNumber(0, activeDamage[0], 805.f, 350.f, 797.f);
}

void TutorialDragonScene::castThree() {
    play(fighterSkill, "skill4");
    // Draws new angles and heights for the nine slashes, which the running cast reads as each one
    // lands.
    gugdeallocationFunction();
    activeHitCount = activeTick = activeFrame = activeStage = activeHealState = 0;
    activeEffect->setLocalZOrder(1000006);
    savedata.setanimationactivecnt1(0);
    for (int k = 0; k < 9; ++k) {
        activeHitOn[k] = activeHitTick[k] = activeHitFrameX[k] = activeHitFrameY[k] = 0;
        // Layers rise with k, so a later slash's number covers the earlier ones.
        activeEffectB[k]->setLocalZOrder(1000007 + k);
        activeDamageLabel[k]->setLocalZOrder(1000008 + k);
        activeOpacity[k] = 255;
        activeAge[k] = 0;
        activeJitter[k] = std::rand() % 20;
        activeScale[k] = 0.f;
        activeEffectA[k]->setVisible(false);
        const float jitter = static_cast<float>(activeJitter[k]);
        makeSkillNumber(k, activeDamage[k], 805.f + jitter, 350.f, 797.f + jitter);
    }
}

// Sets up the healing cast. Unlike the first three it waits for no animation event: the effect's
// own frame count decides when the heal is applied. The number is ready but hidden, and slot 0 of
// the damage labels is reused with the healing digits.
void TutorialDragonScene::castFour() {
    sound.active34sound();
    play(fighterSkill, "healing");
    activeTick = activeFrame = activeStage = activeHealState = activeHealAge = 0;
    activeOpacity[0] = 255;
    activeEffect->setLocalZOrder(1000006);
    showSheet(activeEffect, "Effect/34-3.png", 211.f, 408.f, 0, 0, 1.f);
    activeEffect->setVisible(true);
    activeEffect->setPosition(535.f, 340.f);
    engine::Label* label = activeDamageLabel[0];
    label->initWithCharMap("Ingame/healnumber.png", 24, 30, '0');
    label->setString(digits(static_cast<int>(skill4Heal[0])));
    label->setAdditionalKerning(-3.f);
    label->setVisible(false);
    label->setOpacity(255);
    label->setPosition(535.f, 350.f);
    engine::Sprite* plus = activeEffectB[0];
    plus->initWithFile("Ingame/healplus.png");
    plus->setPosition(525.f - label->getContentSize().width / 2.f, 350.f);
    plus->setVisible(false);
    plus->setOpacity(255);
}

// Sets up the buff cast's effect only. The stats change in startBuff, once the cast has closed.
void TutorialDragonScene::castFive() {
    sound.active35sound();
    play(fighterSkill, "buff");
    activeTick = activeFrame = activeStage = activeJitter[0] = activeAge[0] = activeHealState = activeHealAge = 0;
    activeEffect->setLocalZOrder(1000002);
    showSheet(activeEffect, "Effect/35-1.png", 399.f, 144.f, 0, 0, 1.f);
    activeEffect->setVisible(true);
    activeEffect->setPosition(520.f, 200.f);
}

// ----- The running cast ------------------------------------------------------------------------

void TutorialDragonScene::hitDragon(int damage) {
    // The health from before the hit is kept in whiteHp, and whiteStep is a twentieth of the
    // damage, so twenty steps cover the loss. At 50 health and 80 damage, whiteHp is 50, whiteStep
    // 4 and the health ends at 0.
    whiteHp[1] = hp[1];
    hp[1] -= damage;
    whiteStep[1] = static_cast<float>(damage) / 20.f;
    // A cast doesn't stop when the dragon falls. Each later hit of the same cast comes through
    // here again, puts the health back to 0 and restarts fighterTimer. A fight already in kOver
    // keeps its state.
    if (hp[1] < 1 && fighterState != kOver) {
        fighterTimer = 0;
        hp[1] = 0;
        fighterState = kDragonDown;
    }
    sangdehpFunction();
}

void TutorialDragonScene::skillHit(int damage) { hitDragon(damage); }

// Ends the cast and hands the scene back to the normal fight. Clearing the skill number matters as
// well as the on/off flag, since activeeffectFuction picks its branch by that number. Damage
// numbers aren't hidden here, so each branch's closing delay has to leave them time to fade.
void TutorialDragonScene::closeCast() {
    savedata.setskilluseonoff(0);
    savedata.setskillusecnt(0);
    skillCover->setVisible(false);
    fighter->setVisible(true);
    fighter->resume();
    dragon->resume();
    dragon->setLocalZOrder(900);
    fighterSkill->setVisible(false);
}

void TutorialDragonScene::activeEndFunction() { closeCast(); }

// Advances slash k by one call. A frame lasts six calls and the sheet has two rows of three, so a
// slash takes 36 calls and then hides itself. When the slash given as last ends, activeFrame tells
// the caller that the whole series is over. firstTurnSound may be null; otherwise it plays once,
// as the slash leaves its first frame.
void TutorialDragonScene::slashFrame(int k, int last, float width, float height, void (Sound::*firstTurnSound)()) {
    if (activeHitOn[k] != 1) return;
    activeHitTick[k] += 1;
    if (activeHitTick[k] == 6) {
        activeHitTick[k] = 0;
        if (firstTurnSound && activeHitFrameX[k] == 0 && activeHitFrameY[k] == 0) (sound.*firstTurnSound)();
        activeHitFrameX[k] += 1;
        if (activeHitFrameX[k] == 3) {
            activeHitFrameX[k] = 0;
            if (activeHitFrameY[k] == 0) {
                activeHitFrameY[k] = 1;
            } else {
                // Row 2 isn't drawn: the slash is switched off in the same step, so the test at
                // the end of the method leaves the texture alone.
                activeHitFrameY[k] = 2;
                activeHitOn[k] = 0;
                activeEffectA[k]->setVisible(false);
                if (k == last) activeFrame = kLastSlash;
            }
        }
    }
    if (activeHitOn[k] == 1) activeEffectA[k]->setTextureRect(frameOf(width, height, activeHitFrameX[k], activeHitFrameY[k]));
}

// Moves the running cast on by one call. Each skill has its own branch, which takes hits, turns
// effect frames, fades numbers and finally counts down to closeCast, in that order, and then
// returns. All delays are counted in calls, so they scale with how often this runs.
void TutorialDragonScene::activeeffectFuction() {
    const int skill = savedata.getskillusecnt();
    // The cue that a blow lands: skill 1 waits for 3, skill 2 for 2, skill 3 for 4 and then for 5
    // at its finisher. Whoever uses a cue resets it to 0, so that it counts once.
    const int event = savedata.getanimationactivecnt1();

    // Grows a number from its 2.0 start back to 1.0; the partner shares the scale.
    auto settle = [this](int k, engine::Label* partner) {
        if (activeScale[k] > 1.f) {
            // The lower limit makes the scale end on exactly 1.0 despite rounding, and the fade
            // loops depend on that because they compare it with 1.f. The steps run 1.8, 1.6, 1.4,
            // 1.2, 1.0.
            activeScale[k] = static_cast<float>(std::max(static_cast<double>(activeScale[k]) - 0.2, 1.0));
            activeDamageLabel[k]->setScale(activeScale[k]);
            if (partner) partner->setScale(activeScale[k]);
        }
    };

    if (skill == 1) {
        // The hit count picks the slash and caps the cast at two blows, even if the looping
        // animation gives the cue again.
        if (activeStage < kClosing && event == 3 && activeHitCount < 2) {
            const int k = activeHitCount;
            activeHitCount = k + 1;
            savedata.setanimationactivecnt1(0);
            activeScale[k] = 2.f;
            activeDamageLabel[k]->setVisible(true);
            activeEffectB[k]->setVisible(true);
            activeDamageLabel[k + 2]->setVisible(true);
            activeEffectB[k + 2]->setVisible(true);
            // Number and extra leave the health bar as one loss, though they are shown as two
            // numbers.
            skillHit(activeDamage[k] + (skill1Step[0] == 1 ? skill1Extra[k] : 0));
            activeHitOn[k] = 1;
            activeEffectA[k]->setPosition(k == 0 ? 755.f : 775.f, k == 0 ? 255.f : 293.f);
            activeEffectA[k]->setRotation(k == 0 ? 15.f : -15.f);
            activeEffectA[k]->setVisible(true);
            sound.active31d4sound();
            // The sprite's own scale is passed back in because showSheet would otherwise replace
            // it.
            showSheet(activeEffectA[k], "Effect/31-4.png", 312.f, 83.f, 0, 0, activeEffectA[k]->getScaleX());
        }
        for (int k = 0; k < 2; ++k) slashFrame(k, 1, 312.f, 83.f);
        if (activeFrame == kLastSlash) {
            activeStage = kClosing;
            activeEffect->setVisible(false);
        }
        for (int k = 0; k < 2; ++k) {
            const bool extra = skill1Step[0] == 1;
            settle(k, activeDamageLabel[k + 2]);
            // Passes over numbers that haven't landed (scale 0), are still shrinking (above 1) or
            // have finished fading (opacity 0).
            if (activeScale[k] != 1.f || activeOpacity[k] == 0) continue;
            const int before = activeAge[k];
            // With the extra 1 added below, age grows by 3 a call while the number is visible and
            // doubles as its height in pixels. The fade starts on the 17th call, when the age
            // before the step is 48, and takes 13 calls from 255.
            activeAge[k] += 2;
            if (before > 47) {
                activeOpacity[k] -= 20;
                if (activeOpacity[k] <= 0) {
                    // Opacity is held at 0 before the conversion to uint8_t; 255 less thirteen
                    // times 20 is -5, which would wrap to 251 and flash the number back on.
                    activeOpacity[k] = 0;
                    activeDamageLabel[k]->setVisible(false);
                    activeEffectB[k]->setVisible(false);
                    activeDamageLabel[k + 2]->setVisible(false);
                    activeEffectB[k + 2]->setVisible(false);
                }
            }
            const auto opacity = static_cast<uint8_t>(activeOpacity[k]);
            activeDamageLabel[k]->setOpacity(opacity);
            activeEffectB[k]->setOpacity(opacity);
            if (extra) {
                activeDamageLabel[k + 2]->setOpacity(opacity);
                activeEffectB[k + 2]->setOpacity(opacity);
            }
            if (activeOpacity[k] > 0) {
                const float a = static_cast<float>(activeAge[k]);
                // Only the height changes, so the random sideways shift chosen at the start of the
                // cast is kept.
                activeDamageLabel[k]->setPositionY(351.f + a);
                activeEffectB[k]->setPositionY(351.f + a);
                if (extra) {
                    activeDamageLabel[k + 2]->setPositionY(321.f + a);
                    activeEffectB[k + 2]->setPositionY(321.f + a);
                }
                activeAge[k] += 1;
            }
        }
        if (activeStage == kClosing) {
            const int before = activeEndTimer;
            activeEndTimer += 1;
            // The tenth call in kClosing ends the cast.
            if (before > 8) closeCast();
        }
        // Keeps a centre caption moving while this skill runs, if the first one is still on.
        if (centerOn[0] == 1) charactivebuffFunction();
        return;
    }

    if (skill == 2) {
        // The hit count lets the first blow land once per cast.
        if (event == 2 && activeHitCount == 0) {
            activeHitCount = 1;
            savedata.setanimationactivecnt1(0);
            activeEffect->setVisible(true);
            sound.active32d2sound();
            showSheet(activeEffect, "Effect/32-2.png", 335.f, 330.f, 0, 0, 1.f);
            activeEffect->setPosition(825.f, 335.f);
            activeStage = 1;
            activeScale[0] = 2.f;
            activeDamageLabel[0]->setVisible(true);
            activeEffectB[0]->setVisible(true);
            skillHit(activeDamage[0]);
        }
        if (activeStage == 1) {
            const int before = activeTick;
            activeTick += 1;
            // A frame lasts five calls: the tick before the step runs from 0 to 4 and then starts
            // over. Frames 1 to 5 are drawn, and step 6 ends the first part.
            if (before > 3) {
                activeTick = 0;
                const int frame = activeFrame;
                activeFrame += 1;
                if (frame < 5) showSheet(activeEffect, "Effect/32-2.png", 335.f, 330.f, activeFrame, 0, 1.f);
                if (activeFrame == 6) {
                    // With the step learned, a second explosion follows with four smaller bursts
                    // round it; otherwise the cast goes straight to closing.
                    if (skill2Step[0] == 1) {
                        sound.active32d3sound();
                        play(fighterSkill, "idle");
                        showSheet(activeEffect, "Effect/32-3.png", 129.f, 135.f, 0, 0, 2.f);
                        activeEffect->setVisible(true);
                        activeEffect->setPosition(815.f, 345.f);
                        for (engine::Sprite* burst : activeBurst) {
                            burst->setVisible(true);
                            showSheet(burst, "Effect/32-3.png", 129.f, 135.f, 0, 0, 2.f);
                            // Must follow showSheet, which has just set the scale to 2. The result
                            // lies between 0.40 and 0.69.
                            burst->setScale(static_cast<float>(std::rand() % 30) / 100.f + 0.4f);
                        }
                        // The bursts take the four corners round the main explosion: x 711 to 730
                        // or 890 to 909, y 415 to 434 or 256 to 275.
                        const float x0 = static_cast<float>(730 - std::rand() % 20);
                        activeBurst[0]->setPosition(x0, static_cast<float>(415 + std::rand() % 20));
                        const float x1 = static_cast<float>(730 - std::rand() % 20);
                        activeBurst[1]->setPosition(x1, static_cast<float>(275 - std::rand() % 20));
                        const float x2 = static_cast<float>(890 + std::rand() % 20);
                        activeBurst[2]->setPosition(x2, static_cast<float>(415 + std::rand() % 20));
                        const float x3 = static_cast<float>(890 + std::rand() % 20);
                        activeBurst[3]->setPosition(x3, static_cast<float>(275 - std::rand() % 20));
                        // Tick and frame start again for the second sheet, and number 1 is reset
                        // to "not landed", so it stays hidden until its blow.
                        activeStage = kSecondPart;
                        activeTick = 0;
                        activeFrame = 0;
                        activeJitter[1] = 0;
                        activeAge[1] = 0;
                        activeOpacity[1] = 255;
                        activeScale[1] = 0.f;
                        makeSkillNumber(1, activeDamage[1], 805.f, 350.f, 797.f);
                    } else {
                        activeEffect->setVisible(false);
                        activeStage = kClosing;
                    }
                }
            }
        } else if (activeStage == kSecondPart) {
            const int before = activeTick;
            activeTick += 1;
            if (before > 3) {
                activeTick = 0;
                const int frame = activeFrame;
                activeFrame += 1;
                if (frame < 7) {
                    showSheet(activeEffect, "Effect/32-3.png", 129.f, 135.f, activeFrame, 0, 2.f);
                    for (engine::Sprite* burst : activeBurst) {
                        // Each burst was given its own random size, so it is read back before the
                        // frame is reloaded.
                        const float scale = burst->getScaleX();
                        showSheet(burst, "Effect/32-3.png", 129.f, 135.f, activeFrame, 0, scale);
                    }
                }
                // The second blow lands as frame 2 appears, ten calls into the second part.
                if (activeFrame == 2) {
                    activeScale[1] = 2.f;
                    activeDamageLabel[1]->setVisible(true);
                    activeEffectB[1]->setVisible(true);
                    skillHit(activeDamage[1]);
                }
                if (activeFrame == 8) {
                    for (engine::Sprite* burst : activeBurst) burst->setVisible(false);
                    activeEffect->setVisible(false);
                    activeStage = kClosing;
                    // Starting at -20 doubles the closing delay from 20 to 40 calls, which gives
                    // the second number time to rise and fade.
                    activeEndTimer = -20;
                }
            }
        }
        for (int k = 0; k < 2; ++k) {
            settle(k, nullptr);
            if (activeScale[k] != 1.f || activeOpacity[k] == 0) continue;
            // Here age grows by 1 a call, so the number rises more slowly than in skill 1. It
            // starts to fade on its 31st call and is gone nine calls later, at 30 a step.
            if (activeAge[k] > 29) {
                activeOpacity[k] -= 30;
                if (activeOpacity[k] <= 0) {
                    activeOpacity[k] = 0;
                    activeDamageLabel[k]->setVisible(false);
                    activeEffectB[k]->setVisible(false);
                }
            }
            activeDamageLabel[k]->setOpacity(static_cast<uint8_t>(activeOpacity[k]));
            activeEffectB[k]->setOpacity(static_cast<uint8_t>(activeOpacity[k]));
            const float a = static_cast<float>(activeAge[k]);
            activeAge[k] += 1;
            activeDamageLabel[k]->setPosition(805.f, 351.f + a);
            activeEffectB[k]->setPosition(795.f - activeDamageLabel[k]->getContentSize().width / 2.f, 351.f + a);
        }
        if (activeStage == kClosing) {
            const int before = activeEndTimer;
            activeEndTimer += 1;
            if (before >= 19) closeCast();
        }
        return;
    }

    if (skill == 3) {
        if (activeStage < kClosing) {
            for (int k = 0; k < 9; ++k) {
                // Reads the cue afresh instead of using the copy from the top of the method. The
                // first slash that takes it resets it to 0, so the rest of the loop finds nothing
                // and one cue gives one slash.
                if (savedata.getanimationactivecnt1() != 4 || activeHitCount != k) continue;
                activeHitCount += 1;
                savedata.setanimationactivecnt1(0);
                activeScale[k] = 2.f;
                activeDamageLabel[k]->setVisible(true);
                activeEffectB[k]->setVisible(true);
                skillHit(activeDamage[k]);
                activeHitOn[k] = 1;
                // Heights are drawn between 300 and 500, which puts the slash sprites between y
                // 250 and 450.
                activeEffectA[k]->setPosition(795.f, static_cast<float>(slashY[k] - 50));
                activeEffectA[k]->setRotation(static_cast<float>(slashAngle[k]));
                activeEffectA[k]->setVisible(true);
                showSheet(activeEffectA[k], "Effect/33-2.png", 266.f, 57.f, 0, 0, activeEffectA[k]->getScaleX());
            }
        }
        for (int k = 0; k < 9; ++k) slashFrame(k, 8, 266.f, 57.f, &Sound::active33d2sound);
        if (activeFrame == kLastSlash) {
            if (skill3Step[0] == 1) {
                play(fighterSkill, "skill5");
                // Overwriting the end mark keeps this branch from running again on the next call,
                // which would restart the finisher's animation and number.
                activeFrame = 0;
                activeStage = kAwaitFinisher;
                activeJitter[0] = 0;
                activeAge[0] = 0;
                activeOpacity[0] = 255;
                activeScale[0] = 0.f;
                // The finisher takes over label 0 from the first slash, so age, opacity and scale
                // are reset before the new number is built.
                makeSkillNumber(0, skill3Finish, 805.f, 350.f, 797.f);
            } else {
                activeStage = kClosing;
                activeEffect->setVisible(false);
                activeEndTimer = 0;
            }
        }
        for (int k = 0; k < 9; ++k) {
            settle(k, nullptr);
            if (activeScale[k] != 1.f || activeOpacity[k] == 0) continue;
            const int before = activeAge[k];
            // Age grows by 4 a call in all while the number shows, faster than in the other
            // skills. The fade starts on the 13th call, at age 48.
            activeAge[k] += 3;
            if (before > 46) {
                activeOpacity[k] -= 20;
                if (activeOpacity[k] <= 0) {
                    activeOpacity[k] = 0;
                    activeDamageLabel[k]->setVisible(false);
                    activeEffectB[k]->setVisible(false);
                }
            }
            activeDamageLabel[k]->setOpacity(static_cast<uint8_t>(activeOpacity[k]));
            activeEffectB[k]->setOpacity(static_cast<uint8_t>(activeOpacity[k]));
            if (activeOpacity[k] > 0) {
                const float a = static_cast<float>(activeAge[k]);
                activeDamageLabel[k]->setPositionY(351.f + a);
                activeEffectB[k]->setPositionY(351.f + a);
                activeAge[k] += 1;
            }
        }
        if (activeStage == kClosing) {
            activeEndTimer += 1;
            if (activeEndTimer >= 30) closeCast();
        }
        // The finisher waits for its own cue, 5, so its damage lands with the animation started
        // above and not after a fixed delay.
        if (activeStage == kAwaitFinisher && savedata.getanimationactivecnt1() == 5) {
            sound.active33d3sound();
            activeStage = kSecondPart;
            savedata.setanimationactivecnt1(0);
            showSheet(activeEffect, "Effect/33-3.png", 400.f, 149.f, 0, 0, 1.f);
            activeEffect->setVisible(true);
            activeEffect->setPosition(745.f, 310.f);
            // The second-part block below runs in this same call, so -1 gives the first frame five
            // calls where the later ones get four.
            activeTick = -1;
            activeScale[0] = 2.f;
            activeDamageLabel[0]->setVisible(true);
            activeEffectB[0]->setVisible(true);
            skillHit(skill3Finish);
        }
        if (activeStage == kSecondPart) {
            const int before = activeTick;
            activeTick += 1;
            if (before > 2) {
                activeTick = 0;
                const int frame = activeFrame;
                activeFrame += 1;
                if (frame < 6) {
                    // This sheet's frames are stacked in one column, so the frame number moves the
                    // rectangle down: frame 3 starts at y 447.
                    activeEffect->initWithFile(
                        "Effect/33-3.png", engine::Rect(0.f, 149.f * static_cast<float>(activeFrame), 400.f, 149.f));
                    activeEffect->setScale(1.f);
                }
                if (activeFrame == 7) activeEffect->setVisible(false);
                // Step 7 hides the effect and step 8 begins the closing. From -10 the timer needs
                // 40 calls to reach 30.
                if (activeFrame == 8) {
                    activeStage = kClosing;
                    activeEndTimer = -10;
                }
            }
        }
        return;
    }

    if (skill == 4) {
        if (activeStage < kClosing) {
            activeTick += 1;
            if (activeTick == 6) {
                activeTick = 0;
                const int frame = activeFrame;
                activeFrame += 1;
                if (frame < 7) showSheet(activeEffect, "Effect/34-3.png", 211.f, 408.f, activeFrame, 0, 1.f);
                // The heal lands at the third frame turn, 18 calls into the cast, together with
                // its number.
                if (activeFrame == 3) {
                    activeDamageLabel[0]->setVisible(true);
                    activeEffectB[0]->setVisible(true);
                    // The heal can't pass the maximum: 900 health, a heal of 250 and a maximum of
                    // 1000 give 1000.
                    hp[0] = std::min(static_cast<int>(skill4Heal[0] + static_cast<float>(hp[0])), maxHp[0]);
                    activeHealState = 1;
                    myhpFunction();
                }
                if (activeFrame == 8) {
                    activeStage = kClosing;
                    activeEffect->setVisible(false);
                }
            }
        }
        // activeHealState is 0 before the heal, 1 while the number shows and 999 once it has
        // faded, which stops this block from running again. The number stays solid for 34 calls
        // and then fades over 13.
        if (activeHealState == 1) {
            const int before = activeHealAge;
            activeHealAge += 1;
            if (before > 33) {
                activeOpacity[0] -= 20;
                if (activeOpacity[0] <= 0) {
                    activeOpacity[0] = 0;
                    activeHealState = 999;
                    activeDamageLabel[0]->setVisible(false);
                    activeEffectB[0]->setVisible(false);
                }
            }
            activeDamageLabel[0]->setOpacity(static_cast<uint8_t>(activeOpacity[0]));
            activeEffectB[0]->setOpacity(static_cast<uint8_t>(activeOpacity[0]));
        }
        if (activeStage == kClosing) {
            const int before = activeEndTimer;
            activeEndTimer += 1;
            // The closing lasts 40 calls, long enough for the healing number to finish fading.
            if (before > 38) closeCast();
        }
        return;
    }

    if (skill == 5) {
        // Captions started further down in this call make their first move on the next one.
        charactivebuffFunction();
        if (activeStage < kClosing) {
            activeTick += 1;
            if (activeTick == 6) {
                activeTick = 0;
                // Stage 0 shows the four frames of the sheet's top row, stage 1 three frames of
                // the second. Each learned step announces itself with a caption at its own frame,
                // so the three captions follow one another.
                activeFrame += 1;
                if (activeStage == 0) {
                    if (activeFrame >= 1 && activeFrame <= 3) {
                        showSheet(activeEffect, "Effect/35-1.png", 399.f, 144.f, activeFrame, 0, 1.f);
                    }
                    if (activeFrame == 1 && skill5Step[0] == 1) startCenterCaption(0, "globalstr1196", "char36.png");
                    if (activeFrame == 3 && skill5Step[1] == 1) startCenterCaption(1, "globalstr1197", "char37.png");
                    if (activeFrame == 4) {
                        activeFrame = 0;
                        activeStage = 1;
                        showSheet(activeEffect, "Effect/35-1.png", 399.f, 144.f, 0, 1, 1.f);
                    }
                } else if (activeStage == 1) {
                    if (activeFrame == 1 || activeFrame == 2) {
                        showSheet(activeEffect, "Effect/35-1.png", 399.f, 144.f, activeFrame, 1, 1.f);
                    }
                    if (activeFrame == 1 && skill5Step[2] == 1) startCenterCaption(2, "globalstr1198", "char38.png");
                    // Nothing is drawn at step 3, so the last frame stays on screen for twelve
                    // calls.
                    if (activeFrame == 4) activeStage = kClosing;
                }
            }
        }
        if (activeStage == kClosing) {
            activeEndTimer += 1;
            if (activeEndTimer >= buffDuration) {
                // Closing comes first, so the fighter is visible and running again when startBuff
                // adds the aura and may change his speed.
                closeCast();
                startBuff();
            }
        }
        return;
    }

    // A cast of no known skill closes at once rather than holding the fight for good.
    closeCast();
}

// ----- The fifth skill's buff and captions -----------------------------------------------------

void TutorialDragonScene::startCenterCaption(int k, const char* key, const char* image) {
    // Shows caption k as a text label if the language uses one and the label exists, otherwise as
    // an image. charactivebuffFunction repeats the same choice to find the node, so the two
    // conditions must stay alike.
    GameManager* gm = GameManager::getInstance();
    centerAge[k] = centerRise[k] = 0;
    centerScale[k] = 0.f;
    centerOpacity[k] = 255;
    centerOn[k] = 1;
    engine::Node* node = nullptr;
    if (textLanguage(gm->language) && buffTextCenter[k]) {
        buffTextCenter[k]->setString(gm->getLanguageString(key));
        buffTextCenter[k]->setTextColor(engine::Color4B(80, 255, 255, 255));
        node = buffTextCenter[k];
    } else {
        buffImageCenter[k]->initWithFile(gm->getLanguageString2("Ingame", image));
        node = buffImageCenter[k];
    }
    // Starts at scale 0; charactivebuffFunction enlarges the caption from there.
    node->setScale(0.f);
    node->setVisible(true);
    if (k == 0) node->setPositionX(515.f);
}

// Moves each active caption on by one call: it grows to full size in about ten calls, rises for
// twenty, stays, and from the 70th call fades over thirteen. When the opacity reaches 0 the
// caption switches itself off.
void TutorialDragonScene::charactivebuffFunction() {
    const bool texts = textLanguage(GameManager::getInstance()->language);
    for (int k = 0; k < 3; ++k) {
        if (centerOn[k] != 1) continue;
        engine::Node* node = texts && buffTextCenter[k] ? static_cast<engine::Node*>(buffTextCenter[k])
                                                        : static_cast<engine::Node*>(buffImageCenter[k]);
        const int age = centerAge[k];
        centerAge[k] += 1;
        if (centerScale[k] < 1.f) centerScale[k] = static_cast<float>(static_cast<double>(centerScale[k]) + 0.1);
        if (age > 68) {
            centerOpacity[k] -= 20;
            if (centerOpacity[k] <= 0) {
                centerOpacity[k] = 0;
                centerOn[k] = 0;
                node->setVisible(false);
            }
        }
        if (centerRise[k] < 80) {
            const int rise = centerRise[k];
            centerRise[k] += 4;
            // Captions sit 37 pixels apart so that they don't overlap. The rise used here is the
            // one before the step, 0 to 76, so caption 0 ends at y 480, caption 1 at 517 and
            // caption 2 at 554.
            node->setPositionY(static_cast<float>(404 + 37 * k + rise));
        }
        node->setOpacity(static_cast<uint8_t>(centerOpacity[k]));
        node->setScale(centerScale[k]);
    }
}

// Turns on the aura, the icon and the stat bonuses. endBuff takes the same amounts away again, so
// one start needs exactly one end, and skill5Value, skill5Step and the base stats must not change
// in between.
void TutorialDragonScene::startBuff() {
    effectState[kBuffSlot] = 1;
    effectElapsed[kBuffSlot] = 0;
    // effectFunction multiplies this by 60, so the buff lasts 900 of its calls.
    effectDuration[kBuffSlot] = 15;
    effectFrameX[kBuffSlot] = effectFrameY[kBuffSlot] = effectTick[kBuffSlot] = 0;
    engine::Sprite* aura = effectSprite[kBuffSlot];
    showSheet(aura, "Effect/35-2.png", 138.f, 36.f, 0, 0, 2.f);
    aura->setPosition(522.f, 199.f);
    aura->setVisible(true);
    activeEffect->setVisible(false);
    auraPhase = auraHold = 0;
    auraOpacity = 255;
    // Runs from the back so that no entry is overwritten before it has been copied. The newest
    // icon goes in front, and whatever was in the ninth place drops out.
    for (int k = 8; k > 0; --k) buffIconKind[0][k] = buffIconKind[0][k - 1];
    buffIconKind[0][0] = kBuffKind;
    bufficonFunction();
    // The bonus is a percentage of the base attack, not of the current one, so other changes to
    // attack don't alter its size. A base of 200 and a value of 30 add 60.
    attack[0] = static_cast<int>(static_cast<float>(attack[0]) +
                                 skill5Value[0] * static_cast<float>(baseAttack[0]) / 100.f);
    // The critical bonus is added as plain points, unlike the attack and speed bonuses, which are
    // percentages of a base.
    if (skill5Step[1] == 1) critRate[0] = static_cast<int>(static_cast<float>(critRate[0]) + skill5Value[1]);
    if (skill5Step[2] == 1) {
        attackSpeed[0] += baseAttackSpeed[0] * skill5Value[2] / 100.f;
        fighter->setTimeScale(attackSpeed[0]);
    }
}

// Removes what startBuff added. The aura and icon go first, then the stats are reduced by the same
// formulas.
void TutorialDragonScene::endBuff() {
    effectState[kBuffSlot] = 0;
    effectSprite[kBuffSlot]->setVisible(false);
    int kept[9] = {};
    int n = 0;
    // Closes the gap: the other icons keep their order and move forward, and the places left at
    // the end become 0. So 5, 340, 7 turns into 5, 7, 0.
    for (int k = 0; k < 9; ++k) {
        if (buffIconKind[0][k] != kBuffKind) kept[n++] = buffIconKind[0][k];
    }
    for (int k = 0; k < 9; ++k) buffIconKind[0][k] = kept[k];
    bufficonFunction();
    effectDuration[kBuffSlot] = 0;
    effectElapsed[kBuffSlot] = 0;
    savedata.setactiveskillbuffonoff(0);
    attack[0] = static_cast<int>(static_cast<float>(attack[0]) -
                                 static_cast<float>(baseAttack[0]) * skill5Value[0] / 100.f);
    if (skill5Step[1] == 1) critRate[0] = static_cast<int>(static_cast<float>(critRate[0]) - skill5Value[1]);
    if (skill5Step[2] == 1) {
        attackSpeed[0] -= baseAttackSpeed[0] * skill5Value[2] / 100.f;
        // The stored speed is corrected in every state, but the running animation is touched only
        // during the fight, so that another state's playback rate isn't overwritten.
        if (fighterState == kFighting) fighter->setTimeScale(attackSpeed[0]);
    }
}

// Runs the active buff by one call: counts its time, turns the aura's frames and makes it pulse.
// On the 900th call it ends the buff and returns before touching the aura that endBuff has just
// hidden.
void TutorialDragonScene::effectFunction() {
    if (effectState[kBuffSlot] != 1) return;
    effectElapsed[kBuffSlot] += 1;
    if (effectElapsed[kBuffSlot] >= effectDuration[kBuffSlot] * 60) {
        endBuff();
        return;
    }
    engine::Sprite* aura = effectSprite[kBuffSlot];
    effectTick[kBuffSlot] += 1;
    if (effectTick[kBuffSlot] >= 5) {
        effectTick[kBuffSlot] = 0;
        effectFrameX[kBuffSlot] += 1;
        if (effectFrameX[kBuffSlot] >= 8) {
            effectFrameX[kBuffSlot] = 0;
            // The two rows of eight frames take turns, so the animation repeats after sixteen
            // frames, or 80 calls.
            effectFrameY[kBuffSlot] = effectFrameY[kBuffSlot] == 0 ? 1 : 0;
        }
        aura->setTextureRect(frameOf(138.f, 36.f, effectFrameX[kBuffSlot], effectFrameY[kBuffSlot]));
    }
    // In even phases the aura fades by 2 a call from 255 to 170 and stays there for 35 calls; in
    // odd ones it climbs back and stays at 255 for 50. The limits are tested on the value before
    // the step, so an overshoot is set right at once.
    if (auraPhase % 2 == 0) {
        const int before = auraOpacity;
        auraOpacity -= 2;
        if (before <= 172) {
            auraOpacity = 170;
            const int hold = auraHold;
            auraHold += 1;
            if (hold >= 34) {
                auraHold = 0;
                auraPhase += 1;
            }
        }
    }
    // A separate test and not an else, so when the dim phase ends, the brightening takes its first
    // step in the same call.
    if (auraPhase % 2 != 0) {
        const int before = auraOpacity;
        auraOpacity += 2;
        if (before >= 253) {
            auraOpacity = 255;
            const int hold = auraHold;
            auraHold += 1;
            if (hold >= 49) {
                auraHold = 0;
                auraPhase += 1;
            }
        }
    }
    aura->setOpacity(static_cast<uint8_t>(auraOpacity));
}

// ----- The fourth skill's revival --------------------------------------------------------------

void TutorialDragonScene::activepassiveFunction() {
    // Index 1 of the regen arrays belongs to the fourth skill's revival. While the fighter is in
    // kSkillRevival this waits 30 calls, plays the healing effect, restores health, then raises
    // him and returns him to kReady. The fading of the number is handled apart from that, at the
    // end.
    if (regenOn[1] != 1) return;
    if (fighterState == kSkillRevival) {
        const int before = regenTimer[1];
        regenTimer[1] += 1;
        if (before >= 29 && regenRunning[1] == 0) {
            regenRunning[1] = 1;
            regenTimer[1] = regenFrameX[1] = regenFrameY[1] = regenOpacity[1] = regenAge[1] = 0;
            reviveTimer = 0;
            // effectZ grows with each use, so newer effects lie over older ones. Starting from 10,
            // the effect gets layer 911 and the number and plus sign both get 912.
            regenSprite[1]->setLocalZOrder(effectZ + 901);
            effectZ += 1;
            showSheet(regenSprite[1], "Effect/34-2.png", 210.f, 230.5f, 0, 0, 2.f);
            regenSprite[1]->setVisible(true);
            regenSprite[1]->setPosition(625.f, 380.f);
            regenLabel[1]->setLocalZOrder(effectZ + 901);
            effectZ += 1;
            regenPlus[1]->setLocalZOrder(effectZ + 900);
            regenLabel[1]->initWithCharMap("Ingame/healnumber.png", 24, 30, '0');
            regenLabel[1]->setString(digits(static_cast<int>(skill4Heal[2])));
            regenLabel[1]->setAdditionalKerning(-3.f);
            regenLabel[1]->setOpacity(static_cast<uint8_t>(regenOpacity[1]));
            regenLabel[1]->setPosition(575.f, 380.f);
            regenLabel[1]->setVisible(false);
            regenPlus[1]->initWithFile("Ingame/healplus.png");
            regenPlus[1]->setPosition(565.f - regenLabel[1]->getContentSize().width / 2.f, 380.f);
            regenPlus[1]->setVisible(false);
        }
        if (regenRunning[1] == 1) {
            // A frame turns every six calls. The row limit stops this once row 3 is set, although
            // the timer goes on counting.
            if (regenTimer[1] == 6 && regenFrameY[1] <= 2) {
                regenFrameX[1] += 1;
                bool drawn = true;
                if (regenFrameX[1] == 5 && regenFrameY[1] == 0) {
                    regenLabel[1]->setVisible(true);
                    regenPlus[1]->setVisible(true);
                    regenOpacity[1] = 255;
                    // Health is set to the revival amount, not added to what was there. This
                    // happens at the fifth frame, along with the number.
                    hp[0] = static_cast<int>(skill4Heal[2]);
                    myhpFunction();
                } else if (regenFrameX[1] == 6 && regenFrameY[1] == 0) {
                    sound.active34d2sound();
                    regenFrameX[1] = 0;
                    regenFrameY[1] = 1;
                } else if (regenFrameX[1] == 7 && regenFrameY[1] == 1) {
                    regenFrameX[1] = 0;
                    // Row 3 stands for "effect finished". The block below hides the sprite in this
                    // same call and starts counting reviveTimer.
                    regenFrameY[1] = 3;
                } else if (regenFrameX[1] >= 7) {
                    drawn = false;
                }
                if (drawn) showSheet(regenSprite[1], "Effect/34-2.png", 210.f, 230.5f, regenFrameX[1], regenFrameY[1], 2.f);
                regenTimer[1] = 0;
            }
            if (regenFrameY[1] == 3) {
                regenSprite[1]->setVisible(false);
                reviveTimer += 1;
                // Counted from the end of the effect: the fighter starts to rise at 20, goes over
                // to idle at 58 and can act again at 110. The pause between 58 and 110 shows him
                // standing before the state changes.
                if (reviveTimer == 20) {
                    sound.revivalsound();
                    play(fighter, "revival");
                    charfirstbuffFunction(0, 34);
                }
                if (reviveTimer == 58) play(fighter, "idle");
                if (reviveTimer == 110) {
                    regenRunning[1] = 0;
                    fighterState = kReady;
                }
            }
        }
    }
    // Stands outside the state test so that the number can fade even after the fighter has left
    // kSkillRevival. Opacity is 0 until the heal, which keeps this block idle before then.
    if (regenOpacity[1] > 0) {
        const int before = regenAge[1];
        regenAge[1] += 1;
        if (before >= 34) {
            const int opacity = regenOpacity[1];
            regenOpacity[1] -= 20;
            // Tests the value before the subtraction: the fade goes 255, 235 and so on to 15, and
            // the next step sets 0 instead of going negative.
            if (opacity <= 20) {
                regenOpacity[1] = 0;
                regenLabel[1]->setVisible(false);
                regenPlus[1]->setVisible(false);
            }
        }
        regenLabel[1]->setOpacity(static_cast<uint8_t>(regenOpacity[1]));
        regenPlus[1]->setOpacity(static_cast<uint8_t>(regenOpacity[1]));
    }
}

// ----- Skill 3's slashes -----------------------------------------------------------------------

void TutorialDragonScene::gugdeallocationFunction() {
    // Slashes tilt by 20 to 29 degrees, with even ones one way and odd ones the other, so
    // neighbours cross.
    for (int k = 0; k < 9; ++k) {
        const int angle = 20 + std::rand() % 10;
        slashAngle[k] = k % 2 == 0 ? angle : -angle;
    }
    for (int k = 0; k < 9; ++k) {
        slashY[k] = 300 + std::rand() % 200;
        if (k == 0) continue;
        // A slash within 20 pixels of the one before is moved 40 to 59 away, which leaves at least
        // 20 between them. The comparison uses the previous slash's final height, so the order of
        // the loop matters.
        if (slashY[k] >= slashY[k - 1] - 20 && slashY[k] <= slashY[k - 1] + 20) {
            const int coin = std::rand() % 2;
            const int d = 40 + std::rand() % 20;
            const int up = slashY[k] + d;
            const int down = slashY[k] - d;
            // Takes the direction that stays between 300 and 500, and lets the coin decide if both
            // do. With 480 before it, a slash at 490 and a shift of 45 would reach 535, so it goes
            // down to 445.
            if (up > 500) slashY[k] = down;
            else if (down < 300) slashY[k] = up;
            else slashY[k] = coin == 0 ? up : down;
        }
    }
}
