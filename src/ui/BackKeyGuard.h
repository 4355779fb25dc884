#pragma once

#include "engine/input/KeyCode.h"

// The device back key of a popup: it acts only while SaveData backbuttoncnt is 0, and then holds
// the key off for three frames, so that one release closes only the front-most popup. The ticks
// of the screens that handle the key count the guard down.
class BackKeyGuard final {
public:
    // True for the back key while the guard is down: the guard goes up and the button sound plays.
    static bool take(engine::KeyCode key);
    // One frame of the guard.
    static void countDown();

    BackKeyGuard() = delete;
};
