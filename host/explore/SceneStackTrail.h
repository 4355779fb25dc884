#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Director;
}  // namespace engine

// The classes of the scenes on the director's stack, bottom first, followed from what each frame
// shows of it (its depth and the scene in front): a push adds the scene in front, a pop or a drop
// to a level cuts the stack to its depth, a replacement changes the top. A scene that came and
// went within one frame is not seen: its place reads "?".
class SceneStackTrail final {
public:
    void afterFrame(const engine::Director& director);
    const std::vector<std::string>& classes() const { return m_classes; }
    // "MainScene, GuildScene" (bottom first).
    std::string text() const;
    // How many scenes of this class the stack holds.
    std::size_t count(const std::string& name) const;

private:
    std::vector<const void*> m_scenes;
    std::vector<std::string> m_classes;
};
