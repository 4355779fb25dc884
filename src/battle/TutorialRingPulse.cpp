/*
 * Steps a pulse whose state the caller holds; the shrink test reads the phase afresh, so only the
 * turn at 1.0 makes both moves in one call.
 */
#include "battle/TutorialRingPulse.h"

void TutorialRingPulse::step(float& ringscale, int& ringphase, int& handdx, int& handdy) {
    if ((ringphase & 1) == 0) {
        ringscale += 0.007f;
        if (ringscale > 1.f) {
            ringscale = 1.f;
            ++ringphase;
        }
        ++handdx;
        --handdy;
    }
    if ((ringphase & 1) == 1) {
        ringscale -= 0.007f;
        if (ringscale < 0.8f) {
            ringscale = 0.8f;
            ++ringphase;
        }
        --handdx;
        ++handdy;
    }
}
