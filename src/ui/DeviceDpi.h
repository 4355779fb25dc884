#pragma once

// The device's dots per inch, and design distances in inches. The touch widgets measure how far
// a finger travelled in inches so that a tap feels the same on every screen.
class DeviceDpi {
public:
    // 160 until the host reports the device's value.
    static int get();
    static void set(int dpi);
    // Design points × the mean of the engine view's horizontal and vertical scale factors ÷ the
    // device's dots per inch.
    static float pointsToInches(float points);
};
