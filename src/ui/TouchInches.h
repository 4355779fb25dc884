#pragma once

// Design distances in inches of the device, so that a tap feels the same on every screen.
class TouchInches {
public:
    // Design points × the mean of the engine view's horizontal and vertical scale factors ÷ the
    // device's dots per inch.
    static float fromPoints(float points);
};
