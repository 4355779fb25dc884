#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "skeleton/Attachment.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// One posed instance of skeleton data: where every bone stands, what every slot shows, the
// skin. Skeleton space has y up; the root bone's origin is the skeleton's origin.
class Skeleton final {
public:
    struct Bone {
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;  // local pose
        // World transform: world = (a c; b d) * local + (worldX, worldY).
        float a = 1.f, b = 0.f, c = 0.f, d = 1.f, worldX = 0.f, worldY = 0.f;
    };
    struct Slot {
        const Attachment* attachment = nullptr;
        engine::Color4F color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& getSharedData() const { return m_data; }

    std::vector<Bone>& getBones() { return m_bones; }
    const std::vector<Bone>& getBones() const { return m_bones; }
    std::vector<Slot>& getSlots() { return m_slots; }
    const std::vector<Slot>& getSlots() const { return m_slots; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // False for a skin the data does not have; nothing changes then.
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return m_skin; }
    // The slot shows the named attachment of the current skin, or else of the default skin; an
    // empty name hides the slot. False, with nothing changed, for an unknown slot or name.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // The attachment a slot would show under a name: current skin first, then the default skin.
    const Attachment* getAttachment(int slot, std::string_view name) const;
    // The name a slot shows now, empty when it shows nothing or the slot is unknown.
    std::string getAttachmentName(const std::string& slotName) const;

    engine::Color4F& getColor() { return m_color; }

    // The corners of a drawn attachment in skeleton space, four for regions, the hull for meshes.
    // A region's (or an unreadable mesh's) corners around its own centre and turn, in the bone's
    // space.
    static std::array<float, 8> regionCorners(const Attachment& attachment);
    std::vector<engine::Vec2> worldVertices(int slot) const;
    // The same into a buffer the caller keeps, so that drawing every frame allocates nothing.
    void worldVertices(int slot, std::vector<engine::Vec2>& out) const;
    // The four corners, in the same order and arithmetic as worldVertices, of a slot that shows a
    // region (or a mesh without vertices); false for any other slot, which out is left alone for.
    bool worldCorners(int slot, std::array<engine::Vec2, 4>& out) const;
    // The rectangle around every drawn attachment; zero when nothing is drawn. Needs an
    // up-to-date world transform.
    engine::Rect getBounds() const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    const Skin* m_skin = nullptr;
    engine::Color4F m_color;
};

}  // namespace skeleton
