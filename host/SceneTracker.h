#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class Director;
class Scene;
}  // namespace engine

// Notes each scene the game enters, by class, as the road goes on. A scene that enters through
// a transition counts from the frame the transition starts.
class SceneTracker final {
public:
    explicit SceneTracker(std::FILE* out) : m_out(out) {}

    // After each frame: prints "scene <Class> at frame <n>" when another scene runs now.
    void afterFrame(const engine::Director& director, long frame);

    // The classes entered so far, in order.
    const std::vector<std::string>& entered() const { return m_entered; }

private:
    std::FILE* m_out;
    const engine::Scene* m_current = nullptr;
    std::vector<std::string> m_entered;
};
