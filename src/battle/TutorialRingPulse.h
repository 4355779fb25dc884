#pragma once

// The tutorial's pointer on the skill screens: the ring grows by 0.007 a frame to 1.0 and
// shrinks back to 0.8 (an even phase grows, an odd one shrinks; the frame that turns it does
// both), while the hand drifts one unit right and down as it grows and back as it shrinks.
class TutorialRingPulse final {
public:
    TutorialRingPulse() = delete;

    static void step(float& ringscale, int& ringphase, int& handdx, int& handdy);
};
