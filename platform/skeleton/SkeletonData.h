#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "skeleton/Animation.h"
#include "skeleton/BoneData.h"
#include "skeleton/EventData.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotData.h"

namespace skeleton {

// Everything read from one skeleton file. Built once by the reader, then shared read-only by
// every skeleton made from it. An empty one (no bones) stands for a file that could not be read.
class SkeletonData final {
public:
    SkeletonData() = default;
    // Setup attachments point into the data's own skins.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::string& getVersion() const { return m_version; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    bool isEmpty() const { return m_bones.empty(); }

    const std::vector<BoneData>& getBones() const { return m_bones; }
    const std::vector<SlotData>& getSlots() const { return m_slots; }
    const std::vector<Skin>& getSkins() const { return m_skins; }
    const std::vector<EventData>& getEvents() const { return m_events; }
    const std::vector<Animation>& getAnimations() const { return m_animations; }
    // The skin named "default", or null.
    const Skin* getDefaultSkin() const;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findEvent(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    // What a slot shows in the setup pose under the default skin alone; null for nothing.
    const Attachment* getSetupAttachment(int slot) const;
    // The same for every slot, by slot, once resolved (see below); empty before.
    const std::vector<const Attachment*>& getSetupAttachments() const { return m_setupAttachments; }

    // Building, for the reader.
    void setHeader(std::string version, float width, float height);
    int addBone(BoneData bone);
    int addSlot(SlotData slot);
    Skin& addSkin(const std::string& name);  // an existing skin of the name is returned
    int addEvent(EventData event);
    Animation& addAnimation(Animation animation);
    // Once every slot and skin is read: every skeleton made from the data is then posed without
    // looking a name up. Adding a slot or a skin afterwards undoes it.
    void resolveSetupAttachments();

private:
    std::string m_version;
    float m_width = 0.f;
    float m_height = 0.f;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<Skin> m_skins;
    std::vector<EventData> m_events;
    std::vector<Animation> m_animations;
    std::unordered_map<std::string, int> m_boneIndex;
    std::unordered_map<std::string, int> m_slotIndex;
    std::unordered_map<std::string, int> m_eventIndex;
    std::unordered_map<std::string, std::size_t> m_skinIndex;
    std::unordered_map<std::string, std::size_t> m_animationIndex;
    int m_defaultSkin = -1;
    std::vector<const Attachment*> m_setupAttachments;  // by slot, once resolved
};

}  // namespace skeleton
