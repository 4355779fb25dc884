#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The guide's dialogue: a portrait on a dialogue box, three lines typed out one per tap and a
// bobbing "next" marker. It speaks at tutorial steps 1, 2, 5, 13 and 15 (tutorialcnt); the tap
// after the third line moves the step on (1 goes on to 2 in the same popup, whose tick lays the
// nickname entry over it; 2, 5 and 13 close; 15 claims the tutorial reward and ends the
// tutorial). The whole screen is the tap area and every touch is taken.
//
// Opened by the two lobby scenes and the skill-upgrade popup at z-order 99999 (anchor and
// position (0, 0)).
class TutorialGirlPopup final : public engine::Layer {
public:
    static TutorialGirlPopup* create();

    TutorialGirlPopup();
    ~TutorialGirlPopup() override;

    bool init() override;
    void firstFunction();
    void endChat();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Whether the guide speaks at a tutorial step.
    static bool speaksAt(int step);

    SaveData savedata;
    Sound sound;
    unsigned typingEffectId = 0;
    engine::Label* lineLabels[3] = {};
    engine::Sprite* dialogueBox = nullptr;
    engine::Sprite* portraitSprite = nullptr;
    engine::Sprite* expressionSprite = nullptr;
    engine::Sprite* mouthSprite = nullptr;
    engine::Sprite* nextMarker = nullptr;
    int lineIndex = 0;
    int lineCount = 3;
    int markerOffset = 0;
    int markerPhase = 0;
    int markerTick = 0;
    int lineFinished = 1;
    int markerPressed = 0;
    int talkFrames = 0;
    int talkLength = 0;
    int joinPopupOpened = 0;

private:
    // The portrait and expression of the step (tutorialcnt); answers the step's row (-1: none).
    int showStep();
    // The row's lines into their hidden labels.
    void writeLines(int row);
    void writeLine(int row, int line);
    // The lines still to be written, all of them, or the next one.
    void writeWaitingLines();
    void writeNextWaitingLine();
    void sayLine(int step, int line);
    void endStep(int step);
    void readyMarker();
    void stopTyping();
    void rewardReply();

    // The row whose lines are still to be written (-1: none), from its line `waitingLine` on.
    int waitingLines = -1;
    int waitingLine = 0;
};
