#include "WayBackWatch.h"

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"

void WayBackWatch::noteInput(bool back) {
    m_watch.reset();
    if (!back || !m_bare || m_levels.size() < 2 || !m_levels.back().pushed) return;
    const Level& top = m_levels.back();
    const Level& beneath = m_levels[m_levels.size() - 2];
    m_watch = Watch{top.scene, m_levels.size(), top.name, beneath.scene, beneath.name};
}

WayBackWatch::Seen WayBackWatch::afterFrame(const engine::Director& director) {
    const std::size_t depth = director.getSceneCount();
    const engine::Scene* front = director.getRunningScene();
    // Read once the change is made: no transition, and no change asked for that the next frame makes.
    if (director.getTransition() != nullptr || front == nullptr || director.getSceneAt(depth) != front) {
        m_bare = false;
        return {};
    }
    std::size_t same = 0;
    while (same < depth && same < m_levels.size() && m_levels[same].scene == director.getSceneAt(same + 1)) ++same;
    // One scene more over the stack as it stood: pushed over the scene beneath it.
    const bool pushed = same == m_levels.size() && depth == same + 1;
    m_levels.resize(same);
    for (std::size_t level = same + 1; level <= depth; ++level) {
        const engine::Scene* scene = director.getSceneAt(level);
        m_levels.push_back(Level{scene, sceneClassName(scene), pushed});
    }
    const engine::HttpClient& http = engine::HttpClient::getInstance();
    m_bare = !popupOver(front) && http.pendingRequests() == 0 && http.exchangesOut() == 0;

    if (!m_watch) return {};
    const Watch watch = *m_watch;
    // Still there, or with another screen over it: the way back was not taken (yet).
    if (watch.depth <= depth && director.getSceneAt(watch.depth) == watch.screen) return {};
    m_watch.reset();
    if (front == watch.beneath) return {Verdict::Landed, {}};
    // Replaced by a screen at its level or above: a way on, not back.
    if (depth >= watch.depth) return {};
    std::string stack;
    for (const Level& level : m_levels) stack += (stack.empty() ? "" : ", ") + level.name;
    const std::string& name = m_levels.back().name;
    return {Verdict::Elsewhere, "the back key on " + watch.name + " (pushed over " + watch.beneathName + ") left " + name +
                                    (name == watch.beneathName ? " in front, a new one, not the one beneath"
                                                               : " in front, not the " + watch.beneathName + " beneath") +
                                    "; the stack: " + stack};
}
