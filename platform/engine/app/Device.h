#pragma once

namespace engine {

// What the engine knows of the device: its dots per inch (160 unless the host says otherwise),
// which turns point distances into inches for touch thresholds.
class Device final {
public:
    static int getDPI();
    // Values below 1 are taken as 1.
    static void setDPI(int dpi);

    Device() = delete;
};

}  // namespace engine
