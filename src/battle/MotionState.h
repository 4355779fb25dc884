#pragma once

// The values of BattleScene::motionstate: one state for the whole fight, seen from the hero.
enum MotionState : int {
    MOTION_APPROACH = 0,            // the hero walks in (and some enemies), or the boss waits
    MOTION_FIGHT = 1,               // both stand; swingcount counts up to the swing
    MOTION_ENEMYDOWN = 2,
    MOTION_HERODOWN = 3,            // no revival left
    MOTION_MOVEON = 4,              // the hero walks off to the right
    MOTION_HEROREVIVEGEAR = 5,
    MOTION_HEROREVIVESKILL = 6,
    MOTION_ENEMYREVIVEGEAR = 7,
    MOTION_ENEMYREVIVESKILL = 66,
    MOTION_HELLRETURN = 877,        // hell training: the enemy comes back
    MOTION_FINISHED = 888,          // the end is handed to the HUD
    MOTION_ENEMYREVIVALEFFECT = 987,
    MOTION_SWINGING = 999,          // both attack animations loop; each hit event is one swing
};
