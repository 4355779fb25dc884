#include "gear/GearSlotPlacement.h"

namespace {

struct Nudge {
    int folder;
    int code;
    float x;
    float y;
};

// The pictures that stand apart from their folder's usual place.
constexpr Nudge kNudges[] = {
    {1, 1, 5.f, 98.f}, {1, 23, 5.f, 100.f}, {2, 2, 5.f, 100.f}, {3, 2, 3.f, 101.f},
    {4, 3, 5.f, 103.f}, {4, 13, 5.f, 104.f}, {4, 30, 3.f, 99.f}, {8, 11, 5.f, 101.f},
};

constexpr float kUsualX = 5.f;
constexpr float kUsualY = 100.f;
constexpr int kLastPlacedCode = 30;

}  // namespace

std::optional<engine::Vec2> GearSlotPlacement::pictureAt(int folder, int code) {
    if (folder != 1 && folder != 2 && folder != 3 && folder != 4 && folder != 8) return std::nullopt;
    if (code < 1 || code > kLastPlacedCode) return std::nullopt;
    // Folder 4 has no pictures for the first item of stars 2 to 6.
    if (folder == 4 && code > 5 && code % 5 == 1) return std::nullopt;
    for (const Nudge& n : kNudges) {
        if (n.folder == folder && n.code == code) return engine::Vec2(n.x, n.y);
    }
    return engine::Vec2(kUsualX, kUsualY);
}
