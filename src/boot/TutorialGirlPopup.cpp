/*
 * Runs the guide's dialogue from two drivers: touches, which speak the lines and end the step, and
 * a tick, which animates, opens the nickname entry and watches for the reward reply. The saved
 * tutorialcnt picks a row that indexes both tables below. A tap is accepted while lineFinished is
 * 1; speaking a line sets it to 0, and the typing callback hands the taps back through
 * readyMarker. Three taps speak the three lines and a fourth calls endStep.
 */
#include "boot/TutorialGirlPopup.h"

#include "audio/AudioEngine.h"
#include "boot/TutorialJoinPopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/LabelTypingEffect.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kTutorialDone = 999;
// Used both to start the claim in endStep and to recognise its reply in scheduleFunction, so the
// two must stay the same code.
constexpr int kRewardCode = 46;
constexpr int kRewardGranted = 1;
constexpr int kRewardNotice = 80;
constexpr int kLastRewardStage = 3;
constexpr int kKorean = 8;

// What a step shows when it is prepared.
struct StepLook {
    int step;
    const char* portrait;
    const char* expression;  // null: unchanged
    const char* keys[3];
};

constexpr StepLook kSteps[5] = {
    {1, "Tutorial/tutorialgirl3.png", "Tutorial/tutorialgirlmouse3.png", {"globalstr1101", "globalstr1102", "globalstr1103"}},
    {2, "Tutorial/tutorialgirl1.png", nullptr, {"globalstr1104", "globalstr1105", "globalstr1106"}},
    {5, "Tutorial/tutorialgirl1.png", nullptr, {"globalstr1107", "globalstr1108", "globalstr1109"}},
    {13, "Tutorial/tutorialgirl1.png", "Tutorial/tutorialgirlmouse2.png", {"globalstr1110", "globalstr1111", "globalstr1112"}},
    {15, "Tutorial/tutorialgirl3.png", nullptr, {"globalstr1113", "globalstr1114", "globalstr1115"}},
};

// How each line is spoken. `expression` changes once the typing has started: a file is shown,
// an empty text hides the expression, null leaves it.
struct Line {
    int step;
    bool stopEffects;
    int voice;
    bool mouth;
    const char* portrait;
    const char* expression;
    // In ticks. The mouth flaps only for values above 10; step 1's first line has 10, so its mouth
    // just stays open until the typing ends.
    int talkLength;
};

// Rows are found through rowOf, which searches kSteps, so both tables must keep the same order:
// step 13 is row 3 in each.
constexpr Line kLines[5][3] = {
    {{1, false, 1, true, "Tutorial/tutorialgirl1.png", nullptr, 10},
     {1, true, 2, true, nullptr, nullptr, 43},
     {1, true, 3, true, nullptr, nullptr, 70}},
    {{2, false, 4, true, nullptr, nullptr, 88},
     {2, true, 5, true, nullptr, "Tutorial/tutorialgirlmouse2.png", 70},
     {2, true, 6, true, nullptr, nullptr, 80}},
    {{5, false, 7, false, "Tutorial/tutorialgirl2.png", "Tutorial/tutorialgirlmouse3.png", 50},
     {5, true, 8, true, "Tutorial/tutorialgirl1.png", "Tutorial/tutorialgirlmouse2.png", 46},
     {5, true, 9, true, nullptr, nullptr, 190}},
    {{13, false, 10, true, nullptr, nullptr, 60},
     {13, true, 11, true, nullptr, nullptr, 110},
     {13, true, 12, true, nullptr, nullptr, 80}},
    {{15, true, 13, true, nullptr, "", 60},
     {15, true, 14, true, nullptr, "", 140},
     {15, true, 15, true, nullptr, nullptr, 55}},
};

// Answers the table row of a step, or -1 when the guide has nothing to say there: 5 gives 2, 3
// gives -1. Callers must check for -1 before indexing.
int rowOf(int step) {
    for (int i = 0; i < 5; ++i) {
        if (kSteps[i].step == step) return i;
    }
    return -1;
}

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(0.f, 0.f);
    parent->addChild(child, z);
}

}  // namespace

TutorialGirlPopup* TutorialGirlPopup::create() { return engine::createNode<TutorialGirlPopup>(); }

TutorialGirlPopup::TutorialGirlPopup() = default;

TutorialGirlPopup::~TutorialGirlPopup() = default;

bool TutorialGirlPopup::speaksAt(int step) { return rowOf(step) >= 0; }

bool TutorialGirlPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    const float xo = static_cast<float>(gm->winWidthOffset);
    markerOffset = markerPhase = markerTick = talkFrames = talkLength = joinPopupOpened = 0;
    // Starts at 1 so that the first tap is taken although nothing has been typed yet.
    lineFinished = 1;

    LayerListeners::touches(this, true);

    engine::ui::Button* dimmer = engine::ui::Button::create("Popup/popupblackcover.png");
    dimmer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dimmer->setPosition(engine::Vec2(-300.f, 0.f));
    dimmer->setOpacity(160);
    dimmer->setScale(2.f);
    addChild(dimmer, -1);
    engine::log("!!!! GM->winWidthOffset   %d", gm->winWidthOffset);

    dialogueBox = engine::Sprite::create("Tutorial/tutorialgirlTextBackImg.png");
    dialogueBox->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dialogueBox->setPosition(xo + 20.f, 25.f);
    addChild(dialogueBox, 1);
    // Created without an image; showStep loads one. The expression and the mouth are its children
    // at the same point, so they move with the portrait, and the mouth is drawn over the
    // expression.
    portraitSprite = engine::Sprite::create();
    portraitSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    portraitSprite->setPosition(-10.f, 3.f);
    dialogueBox->addChild(portraitSprite, 2);
    expressionSprite = engine::Sprite::create();
    expressionSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    expressionSprite->setPosition(214.f, 325.f);
    portraitSprite->addChild(expressionSprite, 3);
    mouthSprite = engine::Sprite::create("Tutorial/tutorialgirlmouse.png");
    mouthSprite->setPosition(214.f, 325.f);
    mouthSprite->setVisible(false);
    portraitSprite->addChild(mouthSprite, 4);

    engine::Label* name = engine::Label::createWithTTF(gm->getLanguageString("globalstr1404"), gm->getLanguageString3(), 30.f);
    name->setAnchorPoint(engine::Vec2(0.f, 0.f));
    name->setPosition(xo + 380.f, 175.f);
    name->setTextColor(engine::Color4B(255, 150, 0, 255));
    name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    name->enableOutline(engine::Color4B::BLACK, 1);
    addChild(name, 2);

    for (int i = 0; i < 3; ++i) {
        lineLabels[i] = engine::Label::createWithTTF("", gm->getLanguageString3(), 22.f);
        lineLabels[i]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Lines go downwards in steps of 42: y is 134, 92 and 50.
        lineLabels[i]->setPosition(xo + 330.f, 134.f - 42.f * static_cast<float>(i));
        lineLabels[i]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        lineLabels[i]->setVisible(false);
        addChild(lineLabels[i], 2);
    }
    nextMarker = engine::Sprite::create("Tutorial/nextbutton.png");
    nextMarker->setPosition(xo + 1210.f, 80.f);
    addChild(nextMarker, 2);

    // The lines stay hidden until the first tap: their texts are laid out one a tick on the
    // popup's first three ticks, or all at a touch that comes sooner, and not in the frame that
    // opens the screen under it (nor all in the town's first busy frame).
    waitingLines = showStep();
    waitingLine = 0;
    schedule(&TutorialGirlPopup::scheduleFunction);
    return true;
}

// Writes all three lines at once instead of one a tick. When endStep calls it, the touch that led
// there has already emptied the waiting lines, so none of the old step can land on the new texts.
void TutorialGirlPopup::firstFunction() { writeLines(showStep()); }

int TutorialGirlPopup::showStep() {
    // Reset even when the step has no row, so that such a popup still counts its taps and closes
    // on the fourth.
    lineIndex = 0;
    lineCount = 3;
    const int row = rowOf(savedata.gettutorialcnt());
    if (row < 0) return row;
    const StepLook& look = kSteps[row];
    portraitSprite->initWithFile(look.portrait);
    portraitSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    if (look.expression) {
        expressionSprite->initWithFile(look.expression);
        expressionSprite->setVisible(true);
    }
    return row;
}

// Finishes what the ticks have not reached. After two ticks waitingLine is 2, so just the last
// line is written; once waitingLines is -1 this does nothing.
void TutorialGirlPopup::writeWaitingLines() {
    if (waitingLines < 0) return;
    const int row = waitingLines;
    waitingLines = -1;
    for (; waitingLine < 3; ++waitingLine) writeLine(row, waitingLine);
}

void TutorialGirlPopup::writeNextWaitingLine() {
    if (waitingLines < 0) return;
    writeLine(waitingLines, waitingLine++);
    if (waitingLine == 3) waitingLines = -1;
}

void TutorialGirlPopup::writeLines(int row) {
    for (int i = 0; i < 3; ++i) writeLine(row, i);
}

void TutorialGirlPopup::writeLine(int row, int i) {
    // firstFunction passes on showStep's answer unchecked, so -1 can arrive here.
    if (row < 0) return;
    GameManager* gm = GameManager::getInstance();
    const StepLook& look = kSteps[row];
    const float xo = static_cast<float>(gm->winWidthOffset);
    engine::Label* label = lineLabels[i];
    label->initWithTTF(gm->getLanguageString(look.keys[i]), gm->getLanguageString3(), 22.f);
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (look.step == 15) label->setPosition(xo + 380.f, 134.f - 42.f * static_cast<float>(i));
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->setVisible(false);
}

bool TutorialGirlPopup::onTouchBegan(engine::Touch*, engine::Event*) {
    // Must come before the tap can speak: writeLine sets the whole text and hides its label, so a
    // tick writing a line later would undo the one being typed.
    writeWaitingLines();
    if (lineFinished == 1) {
        nextMarker->setColor(engine::Color3B(130, 130, 130));
        markerPressed = 1;
    }
    return true;
}

void TutorialGirlPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void TutorialGirlPopup::onTouchEnded(engine::Touch*, engine::Event*) {
    // Set in onTouchBegan while lineFinished was 1, so a touch that began during typing ends here
    // without effect.
    if (markerPressed != 1) return;
    nextMarker->setColor(engine::Color3B::WHITE);
    nextMarker->setVisible(false);
    // Defaults for a tap that speaks nothing: 5 keeps the mouth from flapping. These resets come
    // before sayLine and endStep, since sayLine sets the real length and both can reach
    // readyMarker, which puts lineFinished back to 1.
    talkLength = 5;
    lineFinished = 0;
    talkFrames = 0;
    const int step = savedata.gettutorialcnt();
    if (lineIndex >= 0 && lineIndex <= 2) {
        lineLabels[lineIndex]->setVisible(true);
        sayLine(step, lineIndex);
    }
    // Compared before the increment: taps one to three see 0, 1 and 2 and speak, the fourth sees 3
    // and ends the step. The increment must also precede endStep, because at step 1 showStep
    // resets lineIndex to 0 and a later increment would skip the first line of step 2.
    const bool allSaid = lineIndex == lineCount;
    lineIndex += 1;
    if (allSaid) {
        sound.normalbuttonsound();
        endStep(step);
    }
    markerPressed = 0;
}

void TutorialGirlPopup::sayLine(int step, int line) {
    const int row = rowOf(step);
    if (row < 0) {
        // A step the guide has no lines for: nothing is typed, so the next tap is taken again.
        readyMarker();
        return;
    }
    GameManager* gm = GameManager::getInstance();
    const Line& spoken = kLines[row][line];
    // Comes before the new voice starts, so the stop is aimed at what is left of the previous
    // line.
    if (spoken.stopEffects) sound.Stopeffect();
    sound.voicesound(spoken.voice);
    sound.normalbuttonsound();
    if (spoken.mouth) mouthSprite->setVisible(true);
    if (spoken.portrait) {
        portraitSprite->initWithFile(spoken.portrait);
        portraitSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }
    talkLength = spoken.talkLength;

    const float delay = gm->language == 0 ? 0.03f : 0.04f;
    const std::string text = gm->getLanguageString(kSteps[row].keys[line]) + " ";
    // In language 8 no typing sound is started, so typingEffectId keeps its 0 and stopTyping has
    // nothing to stop.
    if (gm->language != kKorean) typingEffectId = sound.typingsount();
    // The callback is what gives the taps back after a line; without it lineFinished would stay 0
    // and the dialogue would halt.
    LabelTypingEffect::typeMessage(lineLabels[line], text, delay, engine::Color3B::WHITE, [this] { endChat(); });

    if (spoken.expression) {
        if (*spoken.expression) {
            expressionSprite->initWithFile(spoken.expression);
            expressionSprite->setVisible(true);
        } else {
            expressionSprite->setVisible(false);
        }
    }
}

// Steps 2, 5 and 13 store 3, 6 and 14, for which speaksAt answers false, so the guide stays silent
// until the step moves on elsewhere.
void TutorialGirlPopup::endStep(int step) {
    switch (step) {
        case 1:
            savedata.settutorialcnt(2);
            firstFunction();
            // With a nickname already made no entry opens to hand the taps back: the marker
            // comes back at once.
            if (savedata.getidmakeonoff() == 1) readyMarker();
            break;
        case 2: savedata.settutorialcnt(3); removeFromParent(); break;
        case 5: savedata.settutorialcnt(6); removeFromParent(); break;
        case 13: savedata.settutorialcnt(14); removeFromParent(); break;
        case 15:
            // The popup stays open and tutorialcnt stays 15 until rewardReply runs. Meanwhile
            // lineFinished is 0, so further taps on the popup do nothing.
            ServerWait::start(kRewardCode, 1);
            if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
            break;
        default: removeFromParent(); break;
    }
}

void TutorialGirlPopup::stopTyping() {
    if (typingEffectId != 0) audio::AudioEngine::getInstance()->stopEffect(typingEffectId);
}

void TutorialGirlPopup::readyMarker() {
    lineFinished = 1;
    nextMarker->setVisible(true);
    mouthSprite->setVisible(false);
    stopTyping();
}

void TutorialGirlPopup::endChat() { readyMarker(); }

void TutorialGirlPopup::scheduleFunction(float) {
    writeNextWaitingLine();
    const int step = savedata.gettutorialcnt();
    // Covers both ways to step 2: going on from step 1 and a popup opened at 2. joinPopupOpened
    // keeps later ticks from stacking another entry, and readyMarker restores the taps that the
    // end of step 1 left blocked.
    if (step == 2 && joinPopupOpened == 0 && savedata.getidmakeonoff() != 1) {
        if (TutorialJoinPopup* join = TutorialJoinPopup::create()) addAtOrigin(this, join, 99999);
        readyMarker();
        joinPopupOpened = 1;
    }

    // The marker bobs between y 75 and 85, one unit every two ticks; an even phase moves down, an
    // odd one up. The first descent takes ten ticks. The second block also runs in the tick that
    // turns the phase odd, so it already counts one tick of the rise.
    if (markerPhase % 2 == 0) {
        markerTick += 1;
        if (markerTick >= 2) {
            markerTick = 0;
            markerOffset -= 1;
            if (markerOffset <= -5) markerPhase += 1;
        }
    }
    if (markerPhase % 2 != 0) {
        markerTick += 1;
        if (markerTick >= 2) {
            markerTick = 0;
            markerOffset += 1;
            if (markerOffset >= 5) markerPhase += 1;
        }
    }
    nextMarker->setPositionY(80.f + static_cast<float>(markerOffset));

    talkFrames += 1;
    // Hides the mouth at ticks 25, 50 and so on and shows it three ticks later. With length 43 it
    // closes at 25, opens at 28 and stays open until readyMarker hides it.
    if (talkFrames < talkLength && talkLength > 10) {
        if (talkFrames % 25 == 0) mouthSprite->setVisible(false);
        // lineIndex was already advanced by the tap, so 1 means the first line of step 5, the one
        // line spoken with mouth false.
        if (talkFrames % 25 == 3 && !(step == 5 && lineIndex == 1)) mouthSprite->setVisible(true);
    }

    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // Full counters show that loading has finished but not for which request, so the code is
    // compared as well.
    if (savedata.getnowloadingcnt() >= savedata.getfullloadingcnt() && savedata.getwhatserverloading() == kRewardCode) {
        rewardReply();
    }
}

void TutorialGirlPopup::rewardReply() {
    ServerWait::clear();
    // The device adds the reward only when the server granted it; a refusal (a reward already
    // taken) still ends the tutorial.
    if (savedata.getserverreturnvalue() == kRewardGranted && savedata.getnowstage() <= kLastRewardStage) {
        savedata.setalarmcnt(kRewardNotice);
        savedata.setmainvaluenew(5);
        savedata.setmydiavalue(savedata.getmydiavalue() + 50);
        savedata.setmyticketvalue(savedata.getmyticketvalue() + 15, true);
        savedata.setticketstarttime(savedata.getticketstarttime() - 9000);
    }
    savedata.settutorialcnt(kTutorialDone);
    removeFromParent();
}
