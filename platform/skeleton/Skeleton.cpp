/*
 * Turns shared, read-only skeleton data into one posed figure: local bone values become world
 * matrices, and each slot's attachment is placed through those matrices into skeleton space.
 * Callers change the local values and then run updateWorldTransform; the vertex and bounds queries
 * read only the world part, so they show the pose of the last update. Bones and slots are
 * addressed by the same index here and in the data. Slots hold plain pointers to attachments, and
 * the shared data pointer is kept beside them.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skeleton {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}

// Null data is replaced by an empty SkeletonData, so the other methods use m_data without a test.
// The bone and slot lists take their sizes from m_data, which therefore has to be declared before
// them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : m_data(data ? std::move(data) : std::make_shared<SkeletonData>()),
      m_bones(m_data->getBones().size()),
      m_slots(m_data->getSlots().size()) {
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Only the local pose is reset; the matrices and world positions keep their old values until
// updateWorldTransform runs.
void Skeleton::setBonesToSetupPose() {
    const auto& bones = m_data->getBones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Bone& b = m_bones[i];
        b.x = bones[i].x;
        b.y = bones[i].y;
        b.rotation = bones[i].rotation;
        b.scaleX = bones[i].scaleX;
        b.scaleY = bones[i].scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    const auto& slots = m_data->getSlots();
    // Every skeleton starts here, a battle's dozen in one frame: with no skin and the data's setup
    // attachments resolved, a slot is posed without a call.
    const auto& setup = m_data->getSetupAttachments();
    // The sizes differ while the data's setup list is not resolved, because adding a slot or a
    // skin clears it. The loop below then looks up each slot by itself.
    if (!m_skin && setup.size() == slots.size()) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            m_slots[i].color = slots[i].color;
            m_slots[i].attachment = setup[i];
        }
        return;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        m_slots[i].color = slots[i].color;
        if (!m_skin) {
            m_slots[i].attachment = m_data->getSetupAttachment(static_cast<int>(i));
            continue;
        }
        // With a skin set, the setup name is searched in that skin and then in the default one. An
        // empty name means a slot that starts hidden, so it is not searched for.
        m_slots[i].attachment =
            slots[i].attachment.empty() ? nullptr : getAttachment(static_cast<int>(i), slots[i].attachment);
    }
}

void Skeleton::updateWorldTransform() {
    const auto& data = m_data->getBones();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& b = m_bones[i];
        float r = b.rotation * kDegToRad;
        // The pair (la, lb) is where the local x axis goes, (lc, ld) where the y axis goes. For
        // rotation 90 and scale 2 by 1 they are (0, 2) and (-1, 0), apart from rounding.
        float la = std::cos(r) * b.scaleX, lc = -std::sin(r) * b.scaleY;
        float lb = std::sin(r) * b.scaleX, ld = std::cos(r) * b.scaleY;
        int p = data[i].parent;
        // The reader orders bones so that parents come first.
        if (p < 0 || static_cast<std::size_t>(p) >= i) {
            // A parent index at or past the bone's own counts as no parent, since that bone's
            // world values are not yet computed in this pass.
            b.a = la; b.b = lb; b.c = lc; b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const Bone& pb = m_bones[static_cast<std::size_t>(p)];
        // Parent matrix times local matrix, one column at a time, so a parent's turn and scale
        // carry down the whole chain.
        b.a = pb.a * la + pb.c * lb;
        b.c = pb.a * lc + pb.c * ld;
        b.b = pb.b * la + pb.d * lb;
        b.d = pb.b * lc + pb.d * ld;
        // The child's origin is a point in the parent's space. With a parent at (10, 0) turned 90
        // degrees, a child at x 5, y 0 lands at (10, 5).
        b.worldX = pb.a * b.x + pb.c * b.y + pb.worldX;
        b.worldY = pb.b * b.x + pb.d * b.y + pb.worldY;
    }
}

const Attachment* Skeleton::getAttachment(int slot, std::string_view name) const {
    if (m_skin)
        if (const Attachment* a = m_skin->find(slot, name)) return a;
    if (const Skin* def = m_data->getDefaultSkin()) return def->find(slot, name);
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin) return false;
    // Slots take the new skin's drawing of the name they show; with no skin before, the empty
    // slots also take the new skin's drawing of their setup name.
    const auto& slots = m_data->getSlots();
    // A slot whose shown name the new skin lacks keeps its present attachment, even one that came
    // from the previous skin.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // One branch is a temporary, so the whole expression yields a string copy that lives
        // through the loop body; changing the attachment below cannot alter it.
        const std::string& shown = m_slots[i].attachment ? m_slots[i].attachment->name
                                   : m_skin                ? std::string()
                                                           : slots[i].attachment;
        if (shown.empty()) continue;
        if (const Attachment* a = skin->find(static_cast<int>(i), shown)) m_slots[i].attachment = a;
    }
    // Stored only after the loop, which needs to know whether a skin was set before this call.
    m_skin = skin;
    return true;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slot = m_data->findSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        m_slots[static_cast<std::size_t>(slot)].attachment = nullptr;
        return true;
    }
    const Attachment* a = getAttachment(slot, attachmentName);
    if (!a) return false;
    m_slots[static_cast<std::size_t>(slot)].attachment = a;
    return true;
}

std::string Skeleton::getAttachmentName(const std::string& slotName) const {
    int slot = m_data->findSlot(slotName);
    if (slot < 0) return {};
    const Attachment* a = m_slots[static_cast<std::size_t>(slot)].attachment;
    return a ? a->name : std::string();
}

// Scales the half sizes, then turns, then moves; the corners run counter-clockwise from the lower
// left when both scales are positive. A 10 by 4 region turned 90 degrees at (1, 0) has its first
// corner (-5, -2) placed at (3, -5).
std::array<float, 8> Skeleton::regionCorners(const Attachment& att) {
    float hw = att.width / 2.f * att.scaleX, hh = att.height / 2.f * att.scaleY;
    float r = att.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    std::array<float, 8> placed{};
    for (std::size_t k = 0; k < 4; ++k) {
        placed[2 * k] = corners[k][0] * cs - corners[k][1] * sn + att.x;
        placed[2 * k + 1] = corners[k][0] * sn + corners[k][1] * cs + att.y;
    }
    return placed;
}

std::vector<engine::Vec2> Skeleton::worldVertices(int slotIndex) const {
    std::vector<engine::Vec2> out;
    worldVertices(slotIndex, out);
    return out;
}

bool Skeleton::worldCorners(int slotIndex, std::array<engine::Vec2, 4>& out) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= m_slots.size()) return false;
    const Attachment* att = m_slots[static_cast<std::size_t>(slotIndex)].attachment;
    if (!att || !att->isDrawn()) return false;
    // A mesh whose vertices could not be read still covers its width and height.
    if (att->type != Attachment::Type::Region && !(att->vertices.empty() && att->bones.empty())) return false;
    const Bone& bone = m_bones[static_cast<std::size_t>(m_data->getSlots()[static_cast<std::size_t>(slotIndex)].bone)];
    // Corners marked as placed are already in the bone's space, which saves the sine and cosine on
    // each call.
    const std::array<float, 8> corners = att->cornersPlaced ? att->corners : regionCorners(*att);
    for (std::size_t k = 0; k < 4; ++k) {
        const float x = corners[2 * k], y = corners[2 * k + 1];
        out[k] = engine::Vec2(bone.a * x + bone.c * y + bone.worldX, bone.b * x + bone.d * y + bone.worldY);
    }
    return true;
}

void Skeleton::worldVertices(int slotIndex, std::vector<engine::Vec2>& out) const {
    out.clear();
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= m_slots.size()) return;
    const Attachment* att = m_slots[static_cast<std::size_t>(slotIndex)].attachment;
    if (!att || !att->isDrawn()) return;
    const Bone& bone = m_bones[static_cast<std::size_t>(m_data->getSlots()[static_cast<std::size_t>(slotIndex)].bone)];
    auto toWorld = [](const Bone& b, float x, float y) {
        return engine::Vec2(b.a * x + b.c * y + b.worldX, b.b * x + b.d * y + b.worldY);
    };
    std::array<engine::Vec2, 4> quad;
    if (worldCorners(slotIndex, quad)) {
        out.assign(quad.begin(), quad.end());
        return;
    }
    if (att->bones.empty()) {
        // Unweighted vertices are x, y pairs in the space of the slot's own bone; a single value
        // left at the end is ignored.
        for (std::size_t i = 0; i + 1 < att->vertices.size(); i += 2)
            out.push_back(toWorld(bone, att->vertices[i], att->vertices[i + 1]));
        return;
    }
    // Weighted: bones holds, per vertex, the count and then the bone indices; weights holds
    // x, y, weight per influence in the same order.
    std::size_t b = 0, w = 0;
    // With bones 2, 0, 3, 1, 0 the first vertex follows bones 0 and 3 and the second follows bone
    // 0 alone. The weights then hold nine floats, and w starts the influences at 0, 3 and 6.
    while (b < att->bones.size()) {
        int count = att->bones[b++];
        float x = 0.f, y = 0.f;
        for (int k = 0; k < count && b < att->bones.size() && w + 2 < att->weights.size(); ++k, ++b, w += 3) {
            int bi = att->bones[b];
            // The continue still runs the loop's increments, so b and w stay in step after a
            // skipped influence.
            if (bi < 0 || static_cast<std::size_t>(bi) >= m_bones.size()) continue;
            engine::Vec2 p = toWorld(m_bones[static_cast<std::size_t>(bi)], att->weights[w], att->weights[w + 1]);
            x += p.x * att->weights[w + 2];
            y += p.y * att->weights[w + 2];
        }
        // A vertex with no usable influence is still added, at (0, 0), so the output has one point
        // per count read.
        out.emplace_back(x, y);
    }
    return;
}

engine::Rect Skeleton::getBounds() const {
    // The box starts inside out, so the first vertex sets all four sides.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    std::vector<engine::Vec2> vertices;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        worldVertices(static_cast<int>(i), vertices);
        for (const auto& v : vertices) {
            any = true;
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
        }
    }
    if (!any) return engine::Rect::zero();
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace skeleton
