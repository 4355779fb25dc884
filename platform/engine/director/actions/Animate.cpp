/*
 * Works out once where each frame starts within a loop, then walks those starts as time passes.
 * m_nextFrame and m_executedLoops carry the position from one update to the next, so a frame is
 * set once per loop; startWithTarget rewinds them for a new run. stop puts back the sprite's
 * earlier frame if one was remembered.
 */
#include "engine/director/actions/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate::Animate(Animation* animation) : m_animation(animation) {
    float units = animation->getTotalDelayUnits();
    float at = 0.f;
    for (const auto& frame : animation->getFrames()) {
        // The start is stored before the frame's own delay is added: delays of 1, 2 and 1 units
        // give 0, 0.25 and 0.75.
        m_splitTimes.push_back(units > 0.f ? at / units : 0.f);
        at += frame->getDelayUnits();
    }
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: null animation");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = (sprite && m_animation->getRestoreOriginalFrame()) ? sprite->getSpriteFrame() : nullptr;
    m_nextFrame = 0;
    m_executedLoops = 0;
    m_currentFrame = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned loops = m_animation->getLoops() == 0 ? 1 : m_animation->getLoops();
    // With 3 loops, t = 0.5 scales to 1.5, which is loop 1 at 0.5. At t = 1 this is skipped, so
    // the walk shows the rest of the current loop instead of opening another.
    if (t < 1.f) {
        double scaled = static_cast<double>(t) * loops;
        auto loop = static_cast<unsigned>(std::floor(scaled + Scheduler::TIME_EPSILON));
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = static_cast<float>(scaled - loop);
        // The epsilon above can round up into the next loop slightly early, which leaves a tiny
        // negative remainder.
        if (t < 0.f) t = 0.f;
    }
    // Within a loop the frame boundaries are compared in seconds so that they land on the
    // frame step the delays say.
    double loopSeconds = m_animation->getDuration();
    // A long step may pass several starts; each due frame is set in turn and the last one stays.
    for (std::size_t i = m_nextFrame; i < frames.size(); ++i) {
        if (static_cast<double>(m_splitTimes[i]) * loopSeconds > static_cast<double>(t) * loopSeconds + Scheduler::TIME_EPSILON)
            break;
        sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        m_currentFrame = static_cast<int>(i);
        m_nextFrame = i + 1;
    }
}

void Animate::stop() {
    // Must come before the base stop, which clears m_target.
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_originalFrame) sprite->setSpriteFrame(m_originalFrame.get());
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(m_animation->clone()); }

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    const auto& source = m_animation->getFrames();
    for (auto it = source.rbegin(); it != source.rend(); ++it) frames.push_back((*it)->clone());
    Animation* reversed = Animation::create(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    reversed->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
