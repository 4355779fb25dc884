#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/actions/Animation.h"

namespace engine {

// Frame animations by name, filled from animation-list property lists: "animations", a
// dictionary of animation name to description, and optional "properties" with the list's
// "format" (1 or 2) and the "spritesheets" whose frames it uses (loaded into the sprite-frame
// cache first).
//
//   format 1: "frames" (frame names), "delay" (seconds per frame)
//   format 2: "frames" (dictionaries of "spriteframe", "delayUnits", "notification"),
//             "delayPerUnit", "loops", "restoreOriginalFrame"
//
// A frame the sprite-frame cache does not know is left out with a log line; an animation left
// without frames is not added. A missing or malformed list adds nothing and logs one line.
class AnimationCache final {
public:
    static AnimationCache& getInstance();

    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Answers whether the list was read (animations may still be skipped).
    bool addAnimationsWithFile(const std::string& plist);
    // Answers the animations added; `source` names the list in log lines.
    std::size_t addAnimationsWithDictionary(const ValueMap& list, const std::string& source = "animation list");

    void addAnimation(Animation* animation, const std::string& name);
    // Null when unknown.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations() { m_animations.clear(); }
    std::size_t getAnimationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    Animation* parseFormat1(const std::string& name, const ValueMap& description, const std::string& source);
    Animation* parseFormat2(const std::string& name, const ValueMap& description, const std::string& source);

    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace engine
