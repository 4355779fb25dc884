#include "SceneTracker.h"

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void SceneTracker::afterFrame(const engine::Director& director, long frame) {
    const engine::Scene* running = director.getRunningScene();
    // A new scene is made while the one before still lives, so two running one after the other
    // never share an address.
    if (running == nullptr || running == m_current) return;
    m_current = running;
    m_entered.push_back(sceneClassName(running));
    if (m_out == nullptr) return;
    std::fprintf(m_out, "scene %s at frame %ld\n", m_entered.back().c_str(), frame);
    std::fflush(m_out);
}
