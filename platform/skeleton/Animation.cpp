/*
 * Poses a skeleton from one animation's keys at a given time. Each bone and colour timeline finds
 * the last key at or before that time, eases towards the next key, and blends the result by alpha
 * into what the bone or slot already holds. The skeleton is both input and output, so successive
 * calls layer over each other and their order decides the pose.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace skeleton {

namespace {

// The index of the last key at or before the time, or -1 when the time is before every key.
template <typename Keys>
int keyBefore(const Keys& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, time 1 gives index 1; of keys sharing a
    // time, the last is taken.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The fraction between key i and the next, eased by key i's curve.
template <typename Keys>
float fraction(const Keys& keys, int i, float time) {
    // Key i must have a successor. Keys at 1 and 3 with time 1.5 give 0.25 before the curve; a
    // zero span gives 1 instead of dividing by zero.
    const auto& k0 = keys[static_cast<std::size_t>(i)];
    const auto& k1 = keys[static_cast<std::size_t>(i) + 1];
    float span = k1.time - k0.time;
    float p = span > 0.f ? (time - k0.time) / span : 1.f;
    return k0.curve.apply(p);
}

// Turns a difference of angles into the shorter way round: from 350 to 10 is -340, which becomes
// 20.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

float mix(float from, float to, float alpha) { return from + (to - from) * alpha; }

}  // namespace

void Animation::apply(Skeleton& skeleton, float time, float alpha, bool applyAttachments) const {
    auto& bones = skeleton.getBones();
    const auto& boneData = skeleton.getData().getBones();
    for (const auto& tl : m_bones) {
        if (tl.keys.empty() || tl.bone < 0 || static_cast<std::size_t>(tl.bone) >= bones.size()) continue;
        int i = keyBefore(tl.keys, time);
        // Before its first key a timeline leaves the bone as it stands.
        if (i < 0) continue;
        float va = tl.keys[static_cast<std::size_t>(i)].a, vb = tl.keys[static_cast<std::size_t>(i)].b;
        if (static_cast<std::size_t>(i) + 1 < tl.keys.size()) {
            float p = fraction(tl.keys, i, time);
            const auto& next = tl.keys[static_cast<std::size_t>(i) + 1];
            if (tl.kind == BoneTimeline::Kind::Rotate)
                va += wrapDegrees(next.a - va) * p;
            else
                va = mix(va, next.a, p);
            vb = mix(vb, next.b, p);
        }
        Skeleton::Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = boneData[static_cast<std::size_t>(tl.bone)];
        switch (tl.kind) {
            case BoneTimeline::Kind::Rotate:
                // Rotation keys are offsets from the setup pose: setup 10, key 30 and a bone at 0
                // with alpha 0.5 give 20.
                bone.rotation += wrapDegrees(setup.rotation + va - bone.rotation) * alpha;
                break;
            case BoneTimeline::Kind::Translate:
                bone.x = mix(bone.x, setup.x + va, alpha);
                bone.y = mix(bone.y, setup.y + vb, alpha);
                break;
            case BoneTimeline::Kind::Scale:
                // Scale keys are factors on the setup scale: setup 2 with key 1.5 aims at 3.
                bone.scaleX = mix(bone.scaleX, setup.scaleX * va, alpha);
                bone.scaleY = mix(bone.scaleY, setup.scaleY * vb, alpha);
                break;
        }
    }

    auto& slots = skeleton.getSlots();
    for (const auto& tl : m_colors) {
        if (tl.keys.empty() || tl.slot < 0 || static_cast<std::size_t>(tl.slot) >= slots.size()) continue;
        int i = keyBefore(tl.keys, time);
        if (i < 0) continue;
        engine::Color4F c = tl.keys[static_cast<std::size_t>(i)].color;
        if (static_cast<std::size_t>(i) + 1 < tl.keys.size()) {
            float p = fraction(tl.keys, i, time);
            const engine::Color4F& n = tl.keys[static_cast<std::size_t>(i) + 1].color;
            c = {mix(c.r, n.r, p), mix(c.g, n.g, p), mix(c.b, n.b, p), mix(c.a, n.a, p)};
        }
        // Colour keys are absolute, not relative to a setup colour.
        engine::Color4F& sc = slots[static_cast<std::size_t>(tl.slot)].color;
        sc = {mix(sc.r, c.r, alpha), mix(sc.g, c.g, alpha), mix(sc.b, c.b, alpha), mix(sc.a, c.a, alpha)};
    }

    if (!applyAttachments) return;
    for (const auto& tl : m_attachments) {
        if (tl.keys.empty() || tl.slot < 0 || static_cast<std::size_t>(tl.slot) >= slots.size()) continue;
        int i = keyBefore(tl.keys, time);
        if (i < 0) continue;
        const std::string& name = tl.keys[static_cast<std::size_t>(i)].name;
        // A name cannot be blended, so it switches at once whatever alpha is.
        slots[static_cast<std::size_t>(tl.slot)].attachment = name.empty() ? nullptr : skeleton.getAttachment(tl.slot, name);
    }
}

}  // namespace skeleton
