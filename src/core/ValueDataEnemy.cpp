/*
 * Answers enemy, raid and tower numbers from constant tables. Grades, chapters, stages and stats
 * count from 1 and are checked before 1 is subtracted for the array index, while steps count from
 * 0 and are clamped or given a later value.
 */
#include "core/ValueData.h"
#include "core/ValueDataEnemyTables.h"
#include "core/ValueDataSupport.h"

using namespace valuedata;

namespace {

// Row of a raid grade in the dragon tables, or -1.
int dragonRow(int grade) {
    // Grades 1 to kDragonGrades use rows 0 to kDragonGrades - 1; the top grade is numbered apart
    // and takes the row after them.
    if (inTable(grade, kDragonGrades)) return grade - 1;
    if (grade == kDragonTopGrade) return kDragonGrades;
    return -1;
}

int towerDefence(const int (&steps)[10], int later, int step) {
    if (step < 0) step = 0;  // a tower never holds more than its full HP
    // The table covers steps 0 to 9; from step 10 on, the answer is `later`.
    return step < static_cast<int>(rows(steps)) ? steps[step] : later;
}

}  // namespace

float ValueData::trainingvalue(int chapter, int stage, int stat, int difficulty) const {
    if (!inTable(difficulty, rows(kStageMonster)) || !inTable(chapter, rows(kStageMonster[0])) ||
        !inTable(stage, rows(kStageMonster[0][0])) || !inTable(stat, kEnemyStats)) {
        return 0.0f;
    }
    // Difficulty 1, chapter 2, stage 3, stat 1 reads [0][1][2][0].
    const int v = kStageMonster[difficulty - 1][chapter - 1][stage - 1][stat - 1];
    // A speed of 0 in the table means the normal speed; a 0 in another stat is returned as it is.
    if (v == 0 && stat == kSpeedStat) return static_cast<float>(kNormalSpeed);
    return static_cast<float>(v);
}

float ValueData::normalTranining(int chapter, int stage, int stat) const { return trainingvalue(chapter, stage, stat, 1); }
float ValueData::hardTranining(int chapter, int stage, int stat) const { return trainingvalue(chapter, stage, stat, 2); }
float ValueData::petTranining(int chapter, int stage, int stat) const { return trainingvalue(chapter, stage, stat, 3); }

float ValueData::cavehostilevalue(int grade, int stat) const {
    if (!inTable(grade, rows(kCaveBoss)) || !inTable(stat, kEnemyStats)) return 0.0f;
    return kCaveBoss[grade - 1][stat - 1];
}

double ValueData::dragonHpvalue(int grade) const {
    const int row = dragonRow(grade);
    return row < 0 ? 0.0 : kDragonHp[row];
}

int ValueData::dragonattackpowervalue(int grade, int step) const {
    const int row = dragonRow(grade);
    // An unknown grade still attacks with a fixed power, although its HP reads as 0.
    if (row < 0) return kDragonAttackOther;
    // The raid's time limit keeps the step inside the table; past it the dragon stays at its peak.
    const int last = static_cast<int>(rows(kDragonAttack[0])) - 1;
    if (step < 0) step = 0;
    if (step > last) step = last;
    return kDragonAttack[row][step];
}

int ValueData::guildtowerDefendvalue(int step) const {
    return towerDefence(kGuildTowerDefence, kGuildTowerDefenceLater, step);
}

int ValueData::worldtowerDefendvalue(int step) const {
    return towerDefence(kWorldTowerDefence, kWorldTowerDefenceLater, step);
}

std::string ValueData::getIndexMonster(int n) const {
    // An index outside the table gets the first entry, so the name is never missing.
    return inTable(n, rows(kDollSheet)) ? kDollSheet[n - 1] : kDollSheet[0];
}
