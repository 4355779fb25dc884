#pragma once

#include <string>

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Moves a value from `from` to `to` over the duration and hands it, with the key, to a target
// that is an ActionTweenDelegate (other targets are left alone).
class ActionTween final : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionTween* clone() const override;
    ActionTween* reverse() const override;

private:
    ActionTween(float duration, std::string key, float from, float to)
        : m_key(std::move(key)), m_from(from), m_to(to) {
        initWithDuration(duration);
    }
    std::string m_key;
    float m_from;
    float m_to;
};

}  // namespace engine
