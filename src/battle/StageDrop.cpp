/*
 * Turns a difficulty, chapter and stage into the text key and grade of a stage's drop, and a grade
 * into its word key and colour. lookup checks the ranges first, then builds the key by arithmetic
 * or takes it from a table. The two grade functions check their own input again, so they also
 * accept a grade that did not come from lookup.
 */
#include "battle/StageDrop.h"

#include "battle/CampaignStage.h"

namespace {

constexpr int kLastGrade = 7;

// The one text of all five other stages of a chapter, [difficulty - 2][chapter - 1]. Difficulty
// 3 borrows difficulty 2's texts of chapters 5 and 6 for its chapters 4 and 5.
constexpr int kChapterTexts[2][CampaignStage::kChapters] = {
    {1080, 1081, 1082, 1083, 1084, 1085, 1693},
    {1086, 1087, 1088, 1084, 1085, 1089, 1694},
};

constexpr engine::Color3B kGradeColours[kLastGrade] = {
    {0, 255, 0}, {50, 200, 10}, {30, 170, 255}, {230, 180, 0}, {230, 100, 0}, {255, 30, 30}, {120, 50, 255},
};

// Only chapter 7 reaches the cap: its chapter + 1 gives 8, one past the last word and colour.
int capGrade(int grade) { return grade > kLastGrade ? kLastGrade : grade; }

}  // namespace

bool StageDrop::lookup(int difficulty, int chapter, int stage, Row& out) {
    if (difficulty < 1 || difficulty > CampaignStage::kDifficulties || chapter < 1 ||
        chapter > CampaignStage::kChapters || stage < 1 || stage > CampaignStage::kStages) {
        return false;
    }
    // Numbering runs on through the chapters in steps of five: chapter 2, slot 3 gives 5 * 1 + 3 =
    // 8, so an item stage there reads material8, material43 or itemname148 on difficulties 1, 2
    // and 3.
    const int slot = CampaignStage::slotOf(stage);
    const int inChapter = 5 * (chapter - 1) + slot;
    if (CampaignStage::isItemStage(stage)) {
        switch (difficulty) {
            case 1:
                out.key = "material" + std::to_string(inChapter);
                out.grade = stage == 10 ? 3 : 1;
                break;
            case 2:
                out.key = "material" + std::to_string(35 + inChapter);
                out.grade = 2;
                break;
            default:
                out.key = "itemname" + std::to_string(140 + inChapter);
                out.grade = capGrade(chapter + 1);
                break;
        }
        return true;
    }
    if (difficulty == 1) {
        out.key = "stageDropItem" + std::to_string(inChapter);
        out.grade = capGrade(chapter + 1);
    } else {
        out.key = "globalstr" + std::to_string(kChapterTexts[difficulty - 2][chapter - 1]);
        out.grade = 1;
    }
    return true;
}

std::string StageDrop::gradeWordKey(int grade) {
    if (grade < 1 || grade > kLastGrade) return {};
    return "globalstr" + std::to_string(1042 + grade);
}

engine::Color3B StageDrop::gradeColour(int grade) {
    if (grade < 1 || grade > kLastGrade) return engine::Color3B(255, 255, 255);
    return kGradeColours[grade - 1];
}
