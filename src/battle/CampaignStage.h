#pragma once

// The numbering of the campaign: seven chapters of ten stages on each of three difficulties.
// Stage s of chapter c has the index 10 * (c - 1) + s (1..70); a difficulty's progress is the
// index of the highest stage the player may play there, so every stage below it is cleared.
//
// Stages 1, 3, 5, 7 and 10 of a chapter are its item stages, 2, 4, 6, 8 and 9 its other stages;
// each kind numbers its five stages with a slot 1..5 in that order.
class CampaignStage final {
public:
    static constexpr int kDifficulties = 3;
    static constexpr int kChapters = 7;
    static constexpr int kStages = 10;
    static constexpr int kLastIndex = kChapters * kStages;

    static constexpr int indexOf(int chapter, int stage) { return 10 * (chapter - 1) + stage; }
    static constexpr bool isItemStage(int stage) {
        return stage == 1 || stage == 3 || stage == 5 || stage == 7 || stage == 10;
    }
    static constexpr bool isOtherStage(int stage) {
        return stage == 2 || stage == 4 || stage == 6 || stage == 8 || stage == 9;
    }
    // The slot 1..5 of a stage within its kind; 0 for a stage outside 1..10.
    static constexpr int slotOf(int stage) {
        switch (stage) {
            case 1: case 2: return 1;
            case 3: case 4: return 2;
            case 5: case 6: return 3;
            case 7: case 8: return 4;
            case 9: case 10: return 5;
            default: return 0;
        }
    }
    // The item stage of slot 1..5 (1, 3, 5, 7, 10); 0 outside.
    static constexpr int itemStageOfSlot(int slot) {
        constexpr int stages[5] = {1, 3, 5, 7, 10};
        return slot >= 1 && slot <= 5 ? stages[slot - 1] : 0;
    }
    // The stored progress of difficulty 1..3 (nowstage, nowstage_2, nowstage_3); 0 otherwise.
    static int progressOf(int difficulty);

    CampaignStage() = delete;
};
