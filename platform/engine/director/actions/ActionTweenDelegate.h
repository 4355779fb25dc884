#pragma once

#include <string>

namespace engine {

// What an ActionTween drives: a node deriving from this receives the value under the key.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

}  // namespace engine
