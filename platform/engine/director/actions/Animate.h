#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/actions/ActionInterval.h"
#include "engine/director/actions/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Shows the frames of an animation on a sprite target, each at the moment its delay units say.
class Animate final : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool freesPlainly() const override { return false; }
    void stop() override;
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return m_animation.get(); }
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_currentFrame; }

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> m_animation;
    std::vector<float> m_splitTimes;  // start of each frame within one loop, 0..1
    RefPtr<SpriteFrame> m_originalFrame;
    std::size_t m_nextFrame = 0;
    unsigned m_executedLoops = 0;
    int m_currentFrame = -1;
};

}  // namespace engine
