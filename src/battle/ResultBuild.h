#pragma once

#include <functional>
#include <utility>

namespace engine {
class Scene;
}  // namespace engine

// A result scene made over frames. Its opener makes the first part in its own frame (what reads
// the stored values, the game manager and the clock, as the opener left them); the rest comes a
// part a frame from the next frame on, while the screen in front stands still, and the result
// takes its place on the frame after the last part.
class ResultBuild final {
public:
    // `scene` has made its first part; `nextPart` makes the next and answers whether more follow
    // (none: the scene shows on the next frame). `beforeShow` runs just before the replacement.
    static void replaceWhenBuilt(engine::Scene* scene, std::function<bool()> nextPart,
                                 std::function<void()> beforeShow = {});
    // The same for a result whose beginBuild() made `scene` (null: it could not be made, and
    // nothing is asked) and whose buildPart() makes the next part.
    template <typename Result>
    static bool replaceWhenPartsBuilt(Result* scene, std::function<void()> beforeShow = {}) {
        if (!scene) return false;
        replaceWhenBuilt(scene, [scene] { return scene->buildPart(); }, std::move(beforeShow));
        return true;
    }

    ResultBuild() = delete;
};
