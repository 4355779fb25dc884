#pragma once

// Which of the player's five skills.
enum SkillType : int {
    SKILL_TYPE_1 = 1,
    SKILL_TYPE_2 = 2,
    SKILL_TYPE_3 = 3,
    SKILL_TYPE_4 = 4,
    SKILL_TYPE_5 = 5,
};
