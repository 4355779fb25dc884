// The contents of the town by the player's level: unlocking, colours and plates; the opacity
// animations over contents 1, 7 and 10; the tutorial pointers.
#include <cstdlib>

#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "lobby/TownContent.h"
#include "skeleton/SkeletonAnimation.h"

namespace {
// Keeps the look of the town's contents in step with the player's level and drives its small
// animations. contentsonoffFunction opens contents and records them in contentOpen, which
// restoreContent reads to choose between white and grey; both colour through tintContent. The
// animation, tutorial and double-touch methods are steppers: each call moves counters held in the
// scene forward by one step, so their speed depends on how often they are called. Contents are
// numbered from 1, while the arrays behind them start at 0.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(105, 105, 105);
}  // namespace

// The nodes a content's unlock whitens and a press tints (sixSpine aside, see restoreContent).
void MainScene::tintContent(int content, const engine::Color3B& color) {
    switch (content) {
        case 1:
            street.contentSprites[0]->setColor(color);
            for (engine::Sprite* frame : street.ani1Frames) frame->setColor(color);
            break;
        case 2: street.sixSpine->setColor(color); break;
        case 3: street.trainingSpine->setColor(color); break;
        case 4: street.treasureSpine->setColor(color); break;
        case 5: street.mirrorSpine->setColor(color); break;
        case 7:
            street.contentSprites[6]->setColor(color);
            for (engine::Sprite* frame : street.ani7Frames) frame->setColor(color);
            break;
        case 8:
            street.contentSprites[7]->setColor(color);
            street.light8->setColor(color);
            break;
        case 9: street.caveSpine->setColor(color); break;
        case 10:
            street.contentSprites[9]->setColor(color);
            street.ani10->setColor(color);
            break;
        case 11:
            street.contentSprites[10]->setColor(color);
            street.light11->setColor(color);
            street.light11b->setColor(color);
            break;
        // A number without a case, such as 6, changes no colour, so callers may pass it.
        default: break;
    }
}

void MainScene::restoreContent(int content) {
    // Content 2 counts as open whatever contentOpen says, so it goes back to white. The others
    // look up their own slot: content 5 reads contentOpen[4].
    const bool open = content == 2 || contentOpen[content - 1] != 0;
    tintContent(content, open ? kWhite : kGrey);
}

// Contents are only ever opened here, not closed, so the method can run again after each level-up
// without losing anything. The guild is judged afresh each time: level 14 leaves it grey with its
// plate hidden, level 15 whitens it and shows the plate.
void MainScene::contentsonoffFunction() {
    const int level = savedata.getmainlv();
    if (street.guildSpine) {
        const bool guildOpen = level > 14;
        street.guildSpine->setColor(guildOpen ? kWhite : engine::Color3B(111, 111, 111));
        if (street.guildPlate) street.guildPlate->setVisible(guildOpen);
    }
    for (int n = 1; n <= kContents; ++n) {
        engine::Sprite* plate = street.contentPlates[n - 1];
        // A missing plate ends the whole method, not just this round. The last loop relies on
        // that: it uses every plate without a test of its own.
        if (!plate) return;
        // The picture comes with it (see TownPicture).
        if (!plate->getTexture()) plate->setTexture("MainScene/contentsname.png");
        if (level >= valuedata.contentsbonginlv(n)) {
            contentOpen[n - 1] = 1;
            plate->setVisible(true);
            tintContent(n, kWhite);
        }
    }
    if (level >= 80 && street.worldGate) street.worldGate->setColor(kWhite);
    for (int n = 1; n <= kContents; ++n) {
        const TownContent& content = TownContent::of(n);
        street.contentPlates[n - 1]->setPosition(static_cast<float>(contentRects[n - 1].x + content.plateDx),
                                          static_cast<float>(contentRects[n - 1].y + content.plateDy));
    }
}

void MainScene::checkLevelUp() {
    if (savedata.getrealtempvalue14() != 1) return;
    contentsonoffFunction();
    // Cleared only after the refresh, so one level-up leads to one pass.
    savedata.setrealtempvalue14(0);
}

// Each call advances all three animations by one step. The stages are separate ifs without else,
// so a stage that ends hands over to the next within the same call.
void MainScene::contentsaniFunction() {
    // Content 1: one of three frames fades in, stays, fades out, pauses, and another one follows.
    if (ani1State == 0) {
        const int before = ani1Opacity;
        ani1Opacity += 15;
        // From 0 the opacity reaches 240 after 16 calls; the 17th finds 240, sets 255 and counts
        // 1. The frame then stays lit until the count reaches 10.
        if (before > 239) {
            ani1Opacity = 255;
            ani1Count += 1;
        }
        if (ani1Count >= 10) ani1State = 1;
    }
    if (ani1State == 1) {
        ani1Opacity -= 20;
        if (ani1Opacity <= 0) {
            ani1Opacity = 0;
            ani1State = 2;
            // The target lies between 10 and 44, but the count is already 10 from the lit stage.
            // The pause therefore lasts target minus 10 calls, for example 20 for a target of 30,
            // and targets 10 and 11 both end it in this very call.
            ani1Target = std::rand() % 35 + 10;
        }
    }
    if (ani1State == 2) {
        ani1Count += 1;
        if (ani1Count >= ani1Target) {
            ani1Count = 0;
            ani1Opacity = 0;
            ani1State = 0;
            const int previous = ani1Index;
            // Draws again until the number differs, so the same frame is not shown twice running.
            do {
                ani1Index = std::rand() % 3;
            } while (ani1Index == previous);
            // A pause that ends in the frame its fade-out ended would leave the old frame lit.
            street.ani1Frames[previous]->setOpacity(0);
        }
    }
    street.ani1Frames[ani1Index]->setOpacity(static_cast<uint8_t>(ani1Opacity));

    // Content 7: four frames light up one after another.
    for (int k = 0; k < 4; ++k) {
        // Frame 0 rises in state 0, falls in 1 and rests in 2. The others have one state more:
        // they wait in 0, rise in 1, fall in 2 and rest in 3.
        const int rising = k == 0 ? 0 : 1;
        const int falling = rising + 1;
        if (ani7State[k] == rising) {
            const int before = ani7Opacity[k];
            ani7Opacity[k] += 10;
            if (before > 244) {
                // Starting the fall at exactly 255 matters, because only then do steps of 15 land
                // on the 30 tested below. Without the cap the rise would go on past it.
                ani7Opacity[k] = 255;
                ani7Count[k] += 1;
            }
            if (ani7Count[k] >= 15) ani7State[k] = falling;
        }
        if (ani7State[k] == falling) {
            const int before = ani7Opacity[k];
            ani7Opacity[k] -= 15;
            // Falling from 255, the 15th step gives exactly 30 and starts the next frame while
            // this one is still faintly lit. Frames 1 to 3 begin to rise in the same pass of the
            // loop; frame 0, restarted by frame 3, begins on the next call. This frame needs two
            // more steps to reach 0 and rest.
            if (ani7Opacity[k] == 30) {
                if (k < 3) {
                    ani7State[k + 1] = 1;
                } else {
                    ani7State[0] = 0;
                }
            } else if (before <= 15) {
                ani7Opacity[k] = 0;
                ani7Count[k] = 0;
                ani7State[k] = falling + 1;
            }
        }
    }
    for (int k = 0; k < 4; ++k) street.ani7Frames[k]->setOpacity(static_cast<uint8_t>(ani7Opacity[k] < 0 ? 0 : ani7Opacity[k]));

    // Content 10: pulses between 70 and 255.
    if (ani10Phase % 2 == 0) {
        // An even phase rises and an odd one falls. Rising from 70, the value reaches 253, is set
        // to 255 and drops to 252 in the same call, since the falling test comes next. At the
        // bottom, 72 becomes 70 and is shown before the rise resumes.
        const int before = ani10Opacity;
        ani10Opacity += 3;
        if (before >= 252) {
            ani10Opacity = 255;
            ani10Phase += 1;
        }
    }
    if (ani10Phase % 2 == 1) {
        const int before = ani10Opacity;
        ani10Opacity -= 3;
        if (before <= 73) {
            ani10Opacity = 70;
            ani10Phase += 1;
        }
    }
    street.ani10->setOpacity(static_cast<uint8_t>(ani10Opacity));
}

void MainScene::tutorialFunction() {
    const int step = savedata.gettutorialcnt();
    // Until the pointers exist there is nothing to move. Only these two are tested; the other hand
    // and the marks are used on the strength of them.
    if (!tutorialHands[0] || !tutorialHandTop) return;
    const bool stageMap = step == 3 || step == 4 || step == 12;
    const bool gacha = step == 6 || step == 7 || step == 8;
    tutorialHands[0]->setVisible(stageMap);
    tutorialMarks[0]->setVisible(stageMap);
    tutorialHands[1]->setVisible(gacha);
    tutorialMarks[1]->setVisible(gacha);

    TutorialRingPulse::step(tutorialScale, tutorialPhase, tutorialOffset[0], tutorialOffset[1]);
    const float dx = static_cast<float>(tutorialOffset[0]);
    const float dy = static_cast<float>(tutorialOffset[1]);
    tutorialMarks[0]->setScale(tutorialScale);
    tutorialMarks[1]->setScale(tutorialScale);
    tutorialMarkTop->setScale(tutorialScale);
    // The first two hands are placed from the rectangles of contents 3 and 4, read on each call,
    // so they follow when these change.
    const ScrollRect& stage = contentRects[2];
    const ScrollRect& gachaRect = contentRects[3];
    tutorialHands[0]->setPosition(static_cast<float>(stage.x) + dx + 107.f, static_cast<float>(stage.y) + dy + 130.f);
    tutorialHands[1]->setPosition(static_cast<float>(gachaRect.x) + dx + 150.f,
                                  static_cast<float>(gachaRect.y) + dy + 96.f);

    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    if (step == 9 || step == 10 || step == 11) {
        tutorialHandTop->setVisible(true);
        tutorialMarkTop->setVisible(true);
        tutorialMarkTop->setPosition(offset + 286.f, 97.f);
        tutorialHandTop->setPosition(offset + dx + 306.f, dy + 72.f);
    } else {
        tutorialHandTop->setVisible(false);
        tutorialMarkTop->setVisible(false);
    }
    // This must come after the block above, which hides the top pointer at step 14.
    // tutorialHandHidden is set by the press of button 10 and keeps the pointer from coming back
    // on the next call.
    if (step == 14 && tutorialHandHidden == 0) {
        tutorialHandTop->setVisible(true);
        tutorialMarkTop->setVisible(true);
        tutorialMarkTop->setPosition(offset + 853.f, 97.f);
        tutorialHandTop->setPosition(offset + dx + 873.f, dy + 72.f);
    }
}

void MainScene::checkDoubleTouch() {
    // A guard set to 1 climbs to 9 in eight calls and returns to 0 on the ninth. A guard of 0
    // stays 0.
    if (doubleTouchGuard >= 1 && doubleTouchGuard <= 8) {
        doubleTouchGuard += 1;
    } else if (doubleTouchGuard > 8) {
        doubleTouchGuard = 0;
    }
}
