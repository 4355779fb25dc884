#pragma once

#include <memory>

#include "core/GameManager.h"
#include "testing/Harness.h"

// A new harness for a window of this design width, 720 high (the old harness goes first), with
// the window values the game keeps for it: width, height and the wide-screen x-offset.
inline void openTestWindow(std::unique_ptr<engine::testkit::Harness>& harness, float width) {
    harness.reset();
    harness = std::make_unique<engine::testkit::Harness>(engine::Size(width, 720.f));
    GameManager* manager = GameManager::getInstance();
    manager->winWidth = static_cast<int>(width);
    manager->winHeight = 720;
    manager->winWidthOffset = static_cast<int>(width) / 2 - 640;
}
