/*
 * Keeps a guess at the director's scene stack by comparing its depth with the depth last recorded,
 * once a frame, so a scene replaced below the top goes unnoticed.
 */
#include "SceneStackTrail.h"

#include <algorithm>

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void SceneStackTrail::afterFrame(const engine::Director& director) {
    const std::size_t depth = director.getSceneCount();
    const engine::Scene* top = director.getRunningScene();
    // During a transition the trail keeps its last settled state.
    if (director.getTransition() != nullptr) return;  // the stack is read once the change is made
    if (depth == 0 || top == nullptr) {
        m_scenes.clear();
        m_classes.clear();
        return;
    }
    if (depth < m_scenes.size()) {
        m_scenes.resize(depth);
        m_classes.resize(depth);
    }
    // Depth grew by more than one since the last look: from one recorded scene to depth 3, one "?"
    // goes in here and the scene in front is added below.
    while (m_scenes.size() + 1 < depth) {
        m_scenes.push_back(nullptr);
        m_classes.push_back("?");
    }
    if (m_scenes.size() < depth) {
        m_scenes.push_back(top);
        m_classes.push_back(sceneClassName(top));
    } else {
        // A bare scene that wraps a screen names it once the screen is in it.
        m_scenes.back() = top;
        m_classes.back() = sceneClassName(top);
    }
}

std::string SceneStackTrail::text() const {
    std::string out;
    for (const std::string& name : m_classes) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::size_t SceneStackTrail::count(const std::string& name) const {
    return static_cast<std::size_t>(std::count(m_classes.begin(), m_classes.end(), name));
}
