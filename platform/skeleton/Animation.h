#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "skeleton/Curve.h"

namespace skeleton {

class Skeleton;

// A named animation: keyed bone motions, slot attachment and colour changes, and events.
// Its duration is the time of its last key of any kind.
class Animation final {
public:
    struct BoneKey {
        float time = 0.f;
        float a = 0.f;  // rotate: the angle; translate and scale: x
        float b = 0.f;  // translate and scale: y
        Curve curve;
    };
    struct BoneTimeline {
        enum class Kind { Rotate, Translate, Scale };
        Kind kind = Kind::Rotate;
        int bone = 0;
        std::vector<BoneKey> keys;
    };
    struct AttachmentKey {
        float time = 0.f;
        std::string name;  // empty hides the slot
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    struct ColorKey {
        float time = 0.f;
        engine::Color4F color;
        Curve curve;
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<ColorKey> keys;
    };
    struct EventKey {
        float time = 0.f;
        int event = 0;  // index into the skeleton data's events
        int intValue = 0;
        float floatValue = 0.f;
        std::string stringValue;
    };

    Animation(std::string name, float duration) : m_name(std::move(name)), m_duration(duration) {}

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

    std::vector<BoneTimeline>& boneTimelines() { return m_bones; }
    std::vector<AttachmentTimeline>& attachmentTimelines() { return m_attachments; }
    std::vector<ColorTimeline>& colorTimelines() { return m_colors; }
    std::vector<EventKey>& events() { return m_events; }
    const std::vector<BoneTimeline>& boneTimelines() const { return m_bones; }
    const std::vector<AttachmentTimeline>& attachmentTimelines() const { return m_attachments; }
    const std::vector<ColorTimeline>& colorTimelines() const { return m_colors; }
    // Sorted by time.
    const std::vector<EventKey>& events() const { return m_events; }

    // Poses the skeleton at the time, blending bones and colours by alpha from where they stand.
    // Attachment keys are applied only when asked (the animation fading in applies them; the one
    // fading out does not).
    void apply(Skeleton& skeleton, float time, float alpha, bool applyAttachments) const;

private:
    std::string m_name;
    float m_duration;
    std::vector<BoneTimeline> m_bones;
    std::vector<AttachmentTimeline> m_attachments;
    std::vector<ColorTimeline> m_colors;
    std::vector<EventKey> m_events;
};

}  // namespace skeleton
