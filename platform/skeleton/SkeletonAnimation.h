#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

// A skeleton on the scene graph: it animates through its own per-frame update (so it stops
// and goes on with pause() and resume()), draws every slot's attachment from the atlas, and
// its node space is skeleton space (children placed on it move with its root).
//
// A file that is missing or broken gives an empty skeleton, with one log line: every call is
// answered (null entries, false, a zero box) and nothing is drawn. initWithJsonFile on a living
// node loads other files into it: node, parent, position, z-order, children, listeners and time
// scale stay; tracks, skin, mixes and attachments start afresh. That may happen from inside one
// of its own listeners.
class SkeletonAnimation final : public engine::Node {
public:
    // Its slots move with the animation's time.
    SkeletonAnimation() { keepNoDraws(); }
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);

    using engine::Node::init;
    bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);
    // Loads other files into this node (see above). False when they gave an empty skeleton.
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.f);

    const char* getTypeName() const override { return "SkeletonAnimation"; }

    // Null, with a log line per unknown name, when the skeleton has no such animation.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setTimeScale(float scale);
    float getTimeScale() const { return m_timeScale; }
    bool setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    void setDefaultMix(float duration);

    bool setSkin(const std::string& skinName);
    // False, with nothing changed, for an unknown slot or attachment; an empty name hides.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    std::string getAttachmentName(const std::string& slotName) const;
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    void setStartListener(AnimationState::EntryListener listener);
    void setEndListener(AnimationState::EntryListener listener);
    void setCompleteListener(AnimationState::EntryListener listener);
    void setEventListener(AnimationState::EventListener listener);

    // True when the files could not be read.
    bool isEmpty() const { return m_skeleton->getData().isEmpty(); }
    const std::string& getJsonFile() const { return m_jsonFile; }
    Skeleton& getSkeleton() { return *m_skeleton; }
    const Skeleton& getSkeleton() const { return *m_skeleton; }
    AnimationState& getState() { return *m_state; }

    // The rectangle around the drawn attachments, in the parent's space (zero size when nothing
    // is drawn).
    engine::Rect getBoundingBox() const override;
    engine::Rect getLocalDrawBounds() const override { return m_skeleton->getBounds(); }

    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

private:
    void installListeners();
    void complainOnce(const std::string& what);
    const Atlas::Region* regionOf(const Attachment& attachment) const;

    std::string m_jsonFile;
    std::shared_ptr<const SkeletonData> m_data;
    std::shared_ptr<const Atlas> m_atlas;
    std::vector<engine::RefPtr<engine::Texture2D>> m_pages;
    // Made by init from the files it reads (an empty skeleton for files it cannot), never null
    // once init is done: a battle makes a dozen nodes in one frame, and stand-ins made with each
    // node only to be thrown away by its init were a good part of the node's cost.
    std::unique_ptr<Skeleton> m_skeleton;
    std::shared_ptr<AnimationState> m_state;
    float m_timeScale = 1.f;
    AnimationState::EntryListener m_onStart, m_onEnd, m_onComplete;
    AnimationState::EventListener m_onEvent;
    std::set<std::string> m_complaints;
    std::vector<engine::Vec2> m_vertices;  // one drawn slot's corners, kept between frames
};

}  // namespace skeleton
