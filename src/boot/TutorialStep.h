#pragma once

namespace engine {
class Node;
}  // namespace engine

// The tutorial's progress as the screens on its road read it: SaveData tutorialcnt, 0 to 15 while
// the tutorial runs and 999 once it is over. Each screen on the road points a hand
// (TutorialHand) at the one control the step needs and refuses every other control, the back key
// included, with the message kind 65; some screens move the value on when the step's action is
// done. These are the rules the screens share; the boot screens keep their own (the first launch
// writes 0, the user load opens the dragon battle at 0, a loaded account writes 999).
class TutorialStep final {
public:
    static constexpr int kDragonBattle = 0;  // the dragon battle and the story
    static constexpr int kFirstDialogue = 1;
    static constexpr int kNickname = 2;
    static constexpr int kFirstStage = 3;
    static constexpr int kSecondStage = 4;
    static constexpr int kThirdDialogue = 5;
    static constexpr int kFirstDraw = 6;      // 6, 7, 8: one draw from each of the first boxes
    static constexpr int kFirstEquip = 9;     // 9, 10, 11: equip the three drawn items
    static constexpr int kStageAgain = 12;
    static constexpr int kFourthDialogue = 13;
    static constexpr int kRuneUpgrade = 14;
    static constexpr int kLastDialogue = 15;
    static constexpr int kDone = 999;
    static constexpr int kRefusalKind = 65;

    // The stored step, and whether the tutorial still runs (below 999).
    static int current();
    static bool running();

    // Entering a lobby scene with the tutorial running: steps 10 to 12 and 15 follow from what the
    // player really has (the items of slots 1 to 3, the first rune of the first skill), so that a
    // restart in the middle never loses or skips a step. Writes and answers the step.
    static int resumeFromEquipment();

    // The steps at which the lobby scenes open the guide's dialogue.
    static bool guideSpeaksAt(int step);

    // Refuses a control of a screen on the road: message kind 65 over `parent` at z-order 99999.
    // The back-key form also holds the back key for 3 frames.
    static void refuse(engine::Node* parent);
    static void refuseBackKey(engine::Node* parent);
};
