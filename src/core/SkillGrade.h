#pragma once

// A skill's grade; 6 is the last grade of a tier.
enum SkillGrade : int {
    SKILL_GRADE_1 = 1,
    SKILL_GRADE_2 = 2,
    SKILL_GRADE_3 = 3,
    SKILL_GRADE_4 = 4,
    SKILL_GRADE_5 = 5,
    SKILL_GRADE_6 = 6,
};
