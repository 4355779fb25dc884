#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The areas' screens that ui's dialogs lead to. ui declares them; the library's top
// (src/ScreenOpeners.cpp) defines them, so that no dialog names a screen of an area above it.
class ScreenOpeners final {
public:
    ScreenOpeners() = delete;

    // The town to return to: the guild hub in the cross-server town, the lobby otherwise.
    static engine::Scene* createTownScene();
    // The same town in place of the running scene, made over frames.
    static void replaceWithTownScene();
    // A new equipment screen in the place of the one the round trip set out from (the scenes
    // the trip put over it go), made over frames.
    static void returnToGearScene();
};
