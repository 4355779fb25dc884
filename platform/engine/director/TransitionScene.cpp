/*
 * Keeps the clock of a scene change and picks what is drawn from it. init holds the new scene,
 * start binds the old one and rewinds the clock, and advance adds frame time until it marks the
 * end. render turns the elapsed time into a progress for the virtual drawScenes.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createNode<TransitionScene>(duration, scene);
}

bool TransitionScene::init(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    m_inScene = scene;
    m_duration = std::max(0.f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // advance may finish up to TIME_EPSILON early, so the flag must force exactly 1; a zero
    // duration must not reach the division.
    if (m_finished || m_duration <= 0.f) return 1.f;
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void TransitionScene::start(Scene* outScene, bool cleanupOutScene) {
    m_outScene = outScene;
    m_cleanupOut = cleanupOutScene;
    m_elapsed = 0.0;
    m_finished = false;
}

void TransitionScene::advance(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed + Scheduler::TIME_EPSILON >= m_duration) m_finished = true;
}

void TransitionScene::render(Renderer* renderer) { drawScenes(renderer, getProgress()); }

void TransitionScene::drawScenes(Renderer* renderer, float progress) {
    drawScene(progress < 1.f && m_outScene ? m_outScene.get() : m_inScene.get(), renderer);
}

void TransitionScene::drawScene(Scene* scene, Renderer* renderer) {
    if (scene) scene->render(renderer);
}

}  // namespace engine
