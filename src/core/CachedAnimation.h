#pragma once

#include <string>

namespace engine {
class Animate;
class Animation;
}  // namespace engine

// The frame animations of the app's animation list, by name. The engine has no animation cache
// yet: until it does, the animations are kept here (start-up adds what it reads), and this is
// the one place that changes when the engine's cache arrives.
class CachedAnimation final {
public:
    static void add(const std::string& name, engine::Animation* animation);
    static void clear();
    // A new animate action of the named animation; null (with a log line) for an unknown name.
    static engine::Animate* animate(const std::string& name);

    CachedAnimation() = delete;
};
