#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Runs the game: the scene stack, the frame loop and the services every node uses (scheduler,
// action manager, event dispatcher, renderer, view).
//
// One frame, mainLoop(dt):
//   1. the functions queued for the main thread run, in the order they were posted;
//   2. the scheduler advances by dt (actions, then per-frame updates by priority, then timers),
//      unless the director is paused;
//   3. a scene change asked for since the last frame takes place: the old scene gets
//      onExitTransitionDidStart and onExit (and cleanup when it was replaced or popped), the new
//      one onEnter and, when no transition runs, onEnterTransitionDidFinish;
//   4. the scene is visited and rendered into the draw list; then, unless this frame or the one
//      before changed scenes, a few nodes of the trees of scenes dropped before are freed
//      (NodeReleaseQueue);
//   5. the frame-end hooks run, in the order they were added;
//   6. the autorelease pool is drained.
// While the frame loop is stopped (stopAnimation) mainLoop only does 1, 5 and 6.
//
// While a scene is built over frames (buildOverFrames), each frame instead makes one part of it
// and skips 1 and 2: the screen in front stands still (no queued function, schedule, action or
// input reaches it) and is still drawn; on the frame after the last part the build shows the
// scene, which changes at 3 as usual, and the frames go on as above.
class Director final {
public:
    static constexpr std::size_t kNodeReleasesPerFrame = 32;
    static constexpr unsigned kCalmFramesBeforeReleases = 1;
    static constexpr unsigned kMostFramesReleasesWait = 4;
    static Director* getInstance();
    // Null until getInstance() has been called once (destructors use it to stay quiet at exit).
    static Director* getInstanceIfCreated();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- window
    View* getView() const { return m_view.get(); }
    void setFrameSize(float width, float height) { m_view->setFrameSize(width, height); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
        m_view->setDesignResolutionSize(width, height, policy);
    }
    // The design size: what scenes and layers fill.
    Size getWinSize() const { return m_view->getDesignResolutionSize(); }
    Size getVisibleSize() const { return m_view->getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return m_view->getVisibleOrigin(); }
    // Frame interval the host's loop runs at, in seconds.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }

    // ---- scenes
    // The first scene (the same as pushing it onto an empty stack).
    void runWithScene(Scene* scene);
    // Replaces the scene on top of the stack; a transition scene shows the change.
    void replaceScene(Scene* scene);
    // Puts a scene over the running one, which exits (without cleanup) and comes back on pop.
    void pushScene(Scene* scene);
    // Drops the top scene; the one under it enters again. Popping the last scene ends.
    void popScene();
    // Pops every scene above the bottom one.
    void popToRootScene();
    // Replaces the scene at stack level `level` (1 the bottom one) and drops every scene above
    // it; a level beyond the top replaces the top, one below 1 the bottom. The covered scenes it
    // drops are cleaned up at the change, as a popped scene is (they exited when covered).
    void replaceSceneAt(std::size_t level, Scene* scene);
    // Exits and cleans up every scene at the next frame; the loop then has nothing to run.
    void end();
    bool isEnded() const { return m_ended; }

    // The scene on screen (during a transition: the scene being entered), or null before the first
    // frame that ran a scene.
    Scene* getRunningScene() const;
    // The running transition, or null.
    TransitionScene* getTransition() const { return m_transition.get(); }
    std::size_t getSceneCount() const { return m_stack.size(); }
    // The scene at stack level `level` (1 the bottom one), or null beyond the stack.
    Scene* getSceneAt(std::size_t level) const {
        return level >= 1 && level <= m_stack.size() ? m_stack[level - 1].get() : nullptr;
    }

    // A scene too big to make in one frame is made a part a frame, from the next frame on:
    // `makePart` runs once a frame and answers false once it has made the last part; on the frame
    // after that `show` runs (it replaces or pushes the scene) and the change takes place in that
    // frame. Until then the screen in front stands still and is drawn as it stands: the main
    // thread's queue, the scheduler and input wait, so nothing of it moves or answers, and a
    // player's touch goes nowhere. A build asked for while one is under way finishes that one
    // first, at once; a part cannot ask for one. Ending or resetting the director drops a build.
    void buildOverFrames(std::function<bool()> makePart, std::function<void()> show);
    bool isBuildingOverFrames() const { return static_cast<bool>(m_build.makePart) || static_cast<bool>(m_build.show); }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // ---- frame loop
    void mainLoop(float dt);
    // Holds the scheduler (actions and schedules stand still); drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    float getDeltaTime() const { return m_deltaTime; }
    // How many nodes of dropped scenes a frame frees at most (none on the frame of a change and
    // the frame after it).
    void setNodeReleasesPerFrame(std::size_t count) { m_nodeReleasesPerFrame = count; }
    std::size_t getNodeReleasesPerFrame() const { return m_nodeReleasesPerFrame; }
    uint64_t getTotalFrames() const { return m_totalFrames; }

    // Runs after every frame's drawing, before the autorelease pool is drained. Answers an id for
    // removeFrameEndHook. Hooks survive reset().
    int addFrameEndHook(std::function<void()> hook);
    void removeFrameEndHook(int id);
    // Every hook goes (a new process has none).
    void removeAllFrameEndHooks();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }

    // Back to a fresh director for the next test: every scene exits and is cleaned up, and all
    // schedules, actions, listeners, touches, the clip and the draw list are dropped; the frame
    // count restarts, pause and stop are lifted. The window sizes and the hooks stay.
    void reset();

private:
    Director();
    ~Director();

    void setNextScene(Scene* scene, bool cleanupCurrent);
    void applySceneChange();
    void finishTransition();
    // The covered scenes replaceSceneAt dropped leave as a popped scene does: cleaned up (their
    // exit ran when they were covered), then freed over the frames after.
    void leaveDropped();
    void purge();
    void render();
    // Runs a build to its end now: its remaining parts, then its show.
    void finishBuildAtOnce();
    // Touches and keys held back while a scene change is asked for, a transition runs or a scene
    // is made over frames.
    void holdInputWhileChanging();

    std::unique_ptr<View> m_view;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<Renderer> m_renderer;

    std::vector<RefPtr<Scene>> m_stack;
    std::vector<RefPtr<Scene>> m_dropped;  // covered scenes replaceSceneAt took off, until the change
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;  // a scene or a transition
    RefPtr<TransitionScene> m_transition;
    bool m_sendCleanupToScene = false;
    bool m_purgePending = false;
    bool m_ended = false;

    bool m_paused = false;
    bool m_animating = true;
    bool m_inMainLoop = false;
    bool m_sceneChanged = false;
    unsigned m_framesSinceChange = 0;
    unsigned m_releasesWaited = 0;  // frames in a row that handled replies and freed nothing
    std::size_t m_nodeReleasesPerFrame = kNodeReleasesPerFrame;
    double m_animationInterval = 1.0 / 59.0;
    float m_deltaTime = 0.f;
    uint64_t m_totalFrames = 0;

    struct Hook {
        int id;
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Hook> m_frameEndHooks;

    struct Build {
        std::function<bool()> makePart;  // empty once the last part is made
        std::function<void()> show;
    };
    Build m_build;
    bool m_inBuildPart = false;
    // The hooks of the frame being ended: those added meanwhile wait for the next frame, those
    // removed meanwhile still run. Kept between frames so that ending one allocates nothing.
    std::vector<std::shared_ptr<const std::function<void()>>> m_hooksRunning;
    int m_nextHookId = 1;
};

}  // namespace engine
