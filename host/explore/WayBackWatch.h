#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Director;
}  // namespace engine

// The back key on a screen pushed over another lands on that other: the very scene beneath, not a
// new one of its class, nor one further down. Looked at for a back key pressed on a bare screen
// (no popup over it, no request under way), until the screen leaves the stack or another input
// comes. A screen that came in by replacing another (a fight's result, the equipment screen after
// a round trip that built it anew) has no scene it was pushed over: its way back may build what it
// leads to.
class WayBackWatch final {
public:
    enum class Verdict { None, Landed, Elsewhere };
    struct Seen {
        Verdict verdict = Verdict::None;
        std::string evidence;  // with Elsewhere
    };

    // The player's input, before the frame that takes it: the back key, or another.
    void noteInput(bool back);
    // After each frame: Landed or Elsewhere once the screen the back key was pressed on is gone.
    Seen afterFrame(const engine::Director& director);

private:
    struct Level {
        const void* scene = nullptr;
        std::string name;
        bool pushed = false;  // pushed over the level beneath, found as it was
    };
    struct Watch {
        const void* screen = nullptr;
        std::size_t depth = 0;
        std::string name;
        const void* beneath = nullptr;
        std::string beneathName;
    };

    std::vector<Level> m_levels;  // bottom first, as the last settled frame showed them
    bool m_bare = false;          // nothing over the top screen then, nothing under way
    std::optional<Watch> m_watch;
};
