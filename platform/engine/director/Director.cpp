#include "engine/director/Director.h"

#include <algorithm>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/HeapTidy.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/ActionManager.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
Director* g_director = nullptr;
// Pictures the cache dropped, given back a frame (memory only, about a hundred instructions each).
constexpr std::size_t kTextureFreesPerFrame = 32;
// Actions a leaving screen's nodes dropped, given back a frame (memory only, a few hundred
// instructions each).
constexpr std::size_t kActionFreesPerFrame = 16;

// Lets go of the director's reference to a scene it dropped; the queue frees the scene's tree
// over the next frames.
template <typename T>
void dropLater(RefPtr<T>& holder) {
    T* node = holder.get();
    if (!node) return;
    node->retain();
    holder = nullptr;
    NodeReleaseQueue::instance().release(node);
}
}

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit may call back into it from their destructors.
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::getInstanceIfCreated() { return g_director; }

Director::Director()
    : m_view(std::make_unique<View>()),
      m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_renderer(std::make_unique<Renderer>()) {
    m_renderer->setView(m_view.get());
    m_view->setEventDispatcher(m_eventDispatcher.get());
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                                [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log("Director: frame interval %f ignored", seconds);
        return;
    }
    m_animationInterval = seconds;
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (!m_stack.empty()) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // A covered scene in the top's place (the one a pop in this frame uncovered) leaves at the
    // change as a popped scene does; the scene on screen leaves there as a replaced top.
    if (m_stack.back() != m_runningScene) m_dropped.push_back(m_stack.back());
    m_stack.back() = transition ? transition->getInScene() : scene;
    setNextScene(scene, true);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene");
        return;
    }
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    m_stack.emplace_back(transition ? transition->getInScene() : scene);
    setNextScene(scene, false);
}

void Director::popScene() {
    if (m_stack.empty()) return;
    m_stack.pop_back();
    if (m_stack.empty()) {
        log("Director::popScene: the last scene is popped; the director ends");
        end();
        return;
    }
    setNextScene(m_stack.back().get(), true);
}

void Director::popToRootScene() {
    if (m_stack.size() <= 1) return;
    m_stack.resize(1);
    setNextScene(m_stack.back().get(), true);
}

void Director::replaceSceneAt(std::size_t level, Scene* scene) {
    if (!scene) {
        log("Director::replaceSceneAt: null scene");
        return;
    }
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    const std::size_t keep = std::clamp<std::size_t>(level, 1, m_stack.size());
    // The scene on screen leaves at the change as a replaced top does; the covered ones are
    // cleaned up there too, top-down, so that nothing of theirs (a request's wait) outlives them.
    for (std::size_t i = m_stack.size(); i > keep; --i)
        if (m_stack[i - 1] != m_runningScene) m_dropped.push_back(m_stack[i - 1]);
    m_stack.resize(keep);
    replaceScene(scene);
}

void Director::end() { m_purgePending = true; }

void Director::buildOverFrames(std::function<bool()> makePart, std::function<void()> show) {
    if (!makePart || !show) {
        log("Director::buildOverFrames: a build needs its parts and its show");
        return;
    }
    if (m_inBuildPart) {
        log("Director::buildOverFrames: asked for by a part of the build under way; ignored");
        return;
    }
    if (isBuildingOverFrames()) finishBuildAtOnce();
    m_build = Build{std::move(makePart), std::move(show)};
    holdInputWhileChanging();
}

void Director::finishBuildAtOnce() {
    Build build = std::exchange(m_build, Build{});
    if (build.makePart)
        while (build.makePart()) {
        }
    holdInputWhileChanging();
    if (build.show) build.show();
}

Scene* Director::getRunningScene() const { return m_runningScene.get(); }

void Director::setNextScene(Scene* scene, bool cleanupCurrent) {
    m_nextScene = scene;
    m_sendCleanupToScene = cleanupCurrent;
    holdInputWhileChanging();
}

// The scene on screen takes no input once a change is asked for, until the change: a second
// input of the same frame (the back key after the back button) would act on a scene already
// leaving, and pop the one under it too.
void Director::holdInputWhileChanging() {
    m_eventDispatcher->setInputBlocked(m_nextScene || m_transition || isBuildingOverFrames());
}

void Director::applySceneChange() {
    if (m_transition && m_transition->isFinished()) finishTransition();
    if (!m_nextScene) return;
    RefPtr<Scene> next = std::move(m_nextScene);
    // A change asked for while a transition runs completes that transition first.
    if (m_transition) finishTransition();

    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    Scene* incoming = transition ? transition->getInScene() : next.get();
    RefPtr<Scene> outgoing = m_runningScene;
    if (outgoing.get() == incoming) {
        leaveDropped();
        holdInputWhileChanging();
        return;
    }

    // A scene leaving the screen is cleaned up once it is no longer on the stack.
    auto onStack = [this](const Node* s) {
        return std::any_of(m_stack.begin(), m_stack.end(), [s](const RefPtr<Scene>& e) { return e.get() == s; });
    };

    // Only the scenes still on the stack keep their lists aside.
    // (One coming in under a transition is drawn there, and keeps none.)
    m_renderer->dropAsideUnless(
        [&](const Node* root) { return onStack(root) && !(transition && root == incoming); });

    if (transition) {
        transition->start(outgoing.get(), !onStack(outgoing.get()));
        if (outgoing) NodeReleaseQueue::startExitTransition(outgoing.get());
        m_transition = transition;
        m_runningScene = incoming;
        holdInputWhileChanging();
        leaveDropped();
        transition->onEnter();
        incoming->onEnter();
        m_sceneChanged = true;
        return;
    }
    if (outgoing) {
        NodeReleaseQueue::startExitTransition(outgoing.get());
        if (onStack(outgoing.get())) {
            outgoing->onExit();
            m_renderer->setAside(outgoing.get());
        } else {
            NodeReleaseQueue::leaveForGood(outgoing.get());
        }
    }
    leaveDropped();
    // A scene back from under another draws from the list it left, so its first frame fills
    // only what changed.
    m_renderer->takeBack(incoming);
    m_runningScene = incoming;
    holdInputWhileChanging();
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
    m_sceneChanged = true;
    dropLater(outgoing);
}

void Director::leaveDropped() {
    if (m_dropped.empty()) return;
    std::vector<RefPtr<Scene>> dropped = std::move(m_dropped);
    m_dropped.clear();
    for (RefPtr<Scene>& scene : dropped) {
        const bool back = std::any_of(m_stack.begin(), m_stack.end(), [&](const RefPtr<Scene>& e) { return e == scene; });
        // One on screen still (the out scene of a transition) leaves with it.
        if (back || scene == m_runningScene || scene->isRunning()) continue;
        scene->cleanup();
        dropLater(scene);
    }
}

void Director::finishTransition() {
    RefPtr<TransitionScene> transition = std::move(m_transition);
    if (!transition) return;
    if (Scene* out = transition->getOutScene(); out && out->isRunning()) {
        bool onStack = std::any_of(m_stack.begin(), m_stack.end(),
                                   [out](const RefPtr<Scene>& e) { return e.get() == out; });
        if (onStack)
            out->onExit();
        else
            NodeReleaseQueue::leaveForGood(out);
    }
    transition->onExit();
    transition->cleanup();
    holdInputWhileChanging();
    if (m_runningScene) m_runningScene->onEnterTransitionDidFinish();
    m_sceneChanged = true;
    dropLater(transition);
}

void Director::purge() {
    m_build = Build{};
    if (m_transition) {
        RefPtr<TransitionScene> transition = std::move(m_transition);
        if (Scene* out = transition->getOutScene(); out && out->isRunning()) {
            out->onExit();
            out->cleanup();
        }
        transition->onExit();
        transition->cleanup();
    }
    RefPtr<Scene> running = std::move(m_runningScene);
    if (running && running->isRunning()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    if (running) running->cleanup();
    for (const RefPtr<Scene>& scene : m_stack)
        if (scene != running) scene->cleanup();
    for (const RefPtr<Scene>& scene : m_dropped) {
        const bool stacked = std::any_of(m_stack.begin(), m_stack.end(), [&](const RefPtr<Scene>& e) { return e == scene; });
        if (!stacked && scene != running && !scene->isRunning()) scene->cleanup();
    }
    m_dropped.clear();
    m_stack.clear();
    m_renderer->dropAsideUnless([](const Node*) { return false; });
    m_nextScene = nullptr;
    m_eventDispatcher->setInputBlocked(false);
    // Ending frees every tree at once: nothing of a run outlives it.
    NodeReleaseQueue::instance().releaseAll();
    m_actionManager->freeDroppedActions(SIZE_MAX);
    TextureCache::getInstance().freeDroppedTextures(SIZE_MAX);
}

// ---- frame loop

void Director::pause() { m_paused = true; }

void Director::resume() { m_paused = false; }

void Director::mainLoop(float dt) {
    if (m_inMainLoop) {
        log("Director::mainLoop: called from inside a frame; ignored");
        return;
    }
    m_inMainLoop = true;
    // The frame before's stored values are in the database before any game code of this one runs.
    SettingsStore::getInstance().awaitFrameCommit();
    const bool building = isBuildingOverFrames() && m_animating && !m_ended;
    const std::size_t answered = building ? 0 : MainThreadQueue::instance().drain();
    if (m_animating && !m_ended) {
        m_deltaTime = dt;
        if (building) {
            if (m_build.makePart) {
                m_inBuildPart = true;
                const bool more = m_build.makePart();
                m_inBuildPart = false;
                if (!more) m_build.makePart = nullptr;
            } else {
                std::function<void()> show = std::exchange(m_build, Build{}).show;
                holdInputWhileChanging();
                show();
            }
        } else if (!m_paused) {
            if (m_transition) m_transition->advance(dt);
            m_scheduler->update(dt);
        }
        if (m_purgePending) {
            m_purgePending = false;
            purge();
            m_ended = true;
        } else {
            applySceneChange();
        }
        render();
        // The frame that shows a new scene, and the one after it, where screens go on building,
        // have enough to do: the trees dropped before are freed on the frames after them. So has
        // a frame that handled replies, which leaves its share to the next frame (for a few
        // frames at most, so that a stream of replies cannot hold the freeing back).
        if (std::exchange(m_sceneChanged, false) || building) {
            m_framesSinceChange = 0;
            m_releasesWaited = 0;
        } else if (++m_framesSinceChange > kCalmFramesBeforeReleases) {
            if (answered && m_releasesWaited < kMostFramesReleasesWait) {
                ++m_releasesWaited;
            } else {
                m_releasesWaited = 0;
                const bool freeing = NodeReleaseQueue::instance().pendingCount() != 0;
                NodeReleaseQueue::instance().releaseSome(m_nodeReleasesPerFrame);
                m_actionManager->freeDroppedActions(kActionFreesPerFrame);
                TextureCache::getInstance().freeDroppedTextures(kTextureFreesPerFrame);
                // The blocks the freeing gave back are sorted on this calm frame, not on a busy one.
                if (freeing) HeapTidy::sortFreedBlocks();
                m_renderer->releaseSparePictures();
            }
        }
        ++m_totalFrames;
    }
    // The pictures the frame asked for are read before the next one, off the frame thread.
    TextureCache::getInstance().sendCallerReads();
    for (const Hook& hook : m_frameEndHooks) m_hooksRunning.push_back(hook.fn);
    for (const auto& fn : m_hooksRunning) (*fn)();
    m_hooksRunning.clear();
    AutoreleasePool::current().clear();
    m_inMainLoop = false;
}

void Director::render() {
    m_view->setScissorEnabled(false);
    m_renderer->beginFrame();
    if (m_transition)
        m_transition->render(m_renderer.get());
    else if (m_runningScene)
        m_runningScene->render(m_renderer.get());
    m_renderer->render();
    m_view->setScissorEnabled(false);
}

int Director::addFrameEndHook(std::function<void()> hook) {
    int id = m_nextHookId++;
    if (hook) m_frameEndHooks.push_back(Hook{id, std::make_shared<const std::function<void()>>(std::move(hook))});
    return id;
}

void Director::removeAllFrameEndHooks() { m_frameEndHooks.clear(); }

void Director::removeFrameEndHook(int id) {
    std::erase_if(m_frameEndHooks, [id](const Hook& h) { return h.id == id; });
}

void Director::reset() {
    purge();
    m_view->reset();
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->setEnabled(true);
    m_eventDispatcher->setInputBlocked(false);
    m_renderer->clear();
    Camera::setVisitingCamera(nullptr);
    m_paused = false;
    m_animating = true;
    m_ended = false;
    m_purgePending = false;
    m_sendCleanupToScene = false;
    m_sceneChanged = false;
    m_framesSinceChange = 0;
    m_nodeReleasesPerFrame = kNodeReleasesPerFrame;
    m_totalFrames = 0;
    m_deltaTime = 0.f;
    m_scheduler->setTimeScale(1.f);
}

}  // namespace engine
