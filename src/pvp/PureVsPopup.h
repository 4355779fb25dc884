#pragma once

#include <functional>

#include "pvp/ArenaScreen.h"

// The pure arena (BATTLE_TYPE 6, ContentsType 6), whose battles are fought without skills: the
// town or the guild hub push it after the opponent refresh (request 23, cross-server 127) with
// vspurebackbuttononoff 1; the pure arena battle's result scene replaces itself with it with 0.
class PureVsPopup final : public ArenaScreen {
public:
    PureVsPopup();

    // A new pure arena, built; null when it cannot be built.
    static PureVsPopup* createScene();
    // The same made over the next frames while the screen in front stands still (what it reads
    // in this frame, then a part a frame), then pushed over it.
    static void pushOverFrames();
    // The same made over the next frames, then handed to `show` (which pushes or replaces).
    static bool openOverFrames(std::function<void(PureVsPopup*)> show);
    // Replaces the running scene with the pure arena battle.
    static void goToPureScene();

    static const ArenaVariant kVariant;
};
