#pragma once

#include <functional>

#include "pvp/ArenaScreen.h"

// The arena (BATTLE_TYPE 1, ContentsType 2), a full scene despite its name: the town or the
// guild hub push it after the opponent refresh (request 23, cross-server 127) with
// vspurebackbuttononoff 1; the arena battle's result scene replaces itself with it with 0.
class VsPopup final : public ArenaScreen {
public:
    VsPopup();

    // A new arena, built; null when it cannot be built.
    static VsPopup* createScene();
    // The same arena made a part a frame while the screen in front stands still (what it reads,
    // the clock among it, in the caller's frame); `show` pushes it or replaces the running scene
    // with it on the frame after the last part. False (and nothing shown) when it cannot be built.
    static bool openOverFrames(std::function<void(VsPopup*)> show);
    static void pushOverFrames();
    // Replaces the running scene with the arena battle.
    static void goToVsScene();

    static const ArenaVariant kVariant;
};
