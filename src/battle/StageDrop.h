#pragma once

#include <string>

#include "engine/base/Color.h"

// The one drop every campaign stage names in its detail popup: a text key and a grade 1..7 that
// picks a grade word and its colour. Display data only: it depends on the difficulty, chapter
// and stage alone, never on progress.
//
// On its item stages chapter c drops item k of star c (k the stage's slot): from material bag 1
// on difficulty 1, from bag 2 on difficulty 2 and a gear of category 5 on difficulty 3.
class StageDrop final {
public:
    struct Row {
        std::string key;
        int grade = 0;
    };

    // The row of difficulty 1..3, chapter 1..7, stage 1..10; false (and `out` untouched) for
    // every other combination.
    static bool lookup(int difficulty, int chapter, int stage, Row& out);
    // The word key of grade 1..7 ("globalstr1043".."globalstr1049"); empty otherwise.
    static std::string gradeWordKey(int grade);
    // The colour of grade 1..7; white otherwise.
    static engine::Color3B gradeColour(int grade);

    StageDrop() = delete;
};
