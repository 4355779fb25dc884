// The stage detail's drop entry.
#include "battle/LabelFit.h"
#include "battle/StageDrop.h"
#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"

void StageTouchPopup::itemnameFunction() {
    StageDrop::Row row;
    // The row is found by difficulty, chapter and stage, in that order; when the lookup fails
    // nothing is written, so dropGrade and the name label keep what they had.
    if (!StageDrop::lookup(savedata.getnormalstrongcnt(), savedata.getrealtempvalue8(), savedata.getrealtempvalue9(),
                           row)) {
        return;
    }
    dropGrade = row.grade;
    GameManager* manager = GameManager::getInstance();
    LabelFit::fitToWidth(dropNameLabel, manager->getLanguageString(row.key), manager->getLanguageString3(), 24.f,
                         285.f);
}
