#pragma once

#include <memory>

#include "engine/app/Application.h"

namespace engine {
class Scene;
}  // namespace engine

// The library's entry into the engine, the engine's application: the host's start entry creates
// the one application; the engine then asks it for the drawing-surface attributes, reports the
// end of launching (screen geometry, shared sheets, game state, first scene) and the moves to and
// from the background.
class GameApplication final : public engine::Application {
public:
    static constexpr float kDesignWidth = 1280.f;
    static constexpr float kWideDesignWidth = 1520.f;
    static constexpr float kDesignHeight = 720.f;
    static constexpr float kWideThreshold = 0.5f;
    static constexpr double kFrameInterval = 1.0 / 59.0;
    // Red, green, blue and alpha of 8 bits, depth 24, stencil 8, no multisampling.
    static constexpr engine::SurfaceAttributes kSurface{8, 8, 8, 8, 24, 8, 0};

    // The native start entry: creates the application, replacing (and deleting) an earlier one.
    static GameApplication* startEntry();
    // The application the start entry made, or null.
    static GameApplication* getInstance();

    // Hands kSurface to the engine's view.
    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The first scene: the logo scene when the device has an account, else the server choice.
    static engine::Scene* createFirstScene(bool deviceHasAccount);

    ~GameApplication() override;

private:
    GameApplication() = default;
};
