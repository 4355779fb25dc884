#pragma once

#include <memory>

namespace engine {
class Scene;
}  // namespace engine

// The library's entry into the engine: the host's start entry creates the one application; the
// engine then asks for the drawing-surface attributes, reports the end of launching (screen
// geometry, shared sheets, game state, first scene) and the moves to and from the background.
class GameApplication final {
public:
    struct SurfaceAttributes {
        int red = 8;
        int green = 8;
        int blue = 8;
        int alpha = 8;
        int depth = 24;
        int stencil = 8;
        int multisampling = 0;
    };

    static constexpr float kDesignWidth = 1280.f;
    static constexpr float kWideDesignWidth = 1520.f;
    static constexpr float kDesignHeight = 720.f;
    static constexpr float kWideThreshold = 0.5f;
    static constexpr double kFrameInterval = 1.0 / 59.0;

    // The native start entry: creates the application, replacing (and deleting) an earlier one.
    static GameApplication* startEntry();
    // The application the start entry made, or null.
    static GameApplication* getInstance();

    SurfaceAttributes initGLContextAttrs() const { return SurfaceAttributes(); }
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // The first scene: the logo scene when the device has an account, else the server choice.
    static engine::Scene* createFirstScene(bool deviceHasAccount);

    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;
    ~GameApplication();

private:
    GameApplication() = default;
};
