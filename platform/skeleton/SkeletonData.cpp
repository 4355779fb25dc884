/*
 * Holds a skeleton's bones, slots, skins, events and animations in lists addressed by index, with
 * a map from name to index beside each. The add methods fill them, and the find methods answer -1
 * or null for an unknown name. Once the skins are filled, resolveSetupAttachments stores what each
 * slot shows at the start; adding a slot or a skin drops that list again.
 */
#include "skeleton/SkeletonData.h"

namespace skeleton {

namespace {
// The maps may store different integer types; the cast gives callers one signed index, with -1
// free to mean not found.
template <typename Map>
int lookup(const Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? -1 : static_cast<int>(it->second);
}
}  // namespace

const Skin* SkeletonData::getDefaultSkin() const {
    return m_defaultSkin < 0 ? nullptr : &m_skins[static_cast<std::size_t>(m_defaultSkin)];
}

int SkeletonData::findBone(const std::string& name) const { return lookup(m_boneIndex, name); }
int SkeletonData::findSlot(const std::string& name) const { return lookup(m_slotIndex, name); }
int SkeletonData::findEvent(const std::string& name) const { return lookup(m_eventIndex, name); }

const Skin* SkeletonData::findSkin(const std::string& name) const {
    int i = lookup(m_skinIndex, name);
    return i < 0 ? nullptr : &m_skins[static_cast<std::size_t>(i)];
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    int i = lookup(m_animationIndex, name);
    return i < 0 ? nullptr : &m_animations[static_cast<std::size_t>(i)];
}

const Attachment* SkeletonData::getSetupAttachment(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_slots.size()) return nullptr;
    // Equal sizes mean the list is resolved, and a null in it is a real answer: the slot starts
    // empty. Otherwise the default skin is searched.
    if (m_setupAttachments.size() == m_slots.size()) return m_setupAttachments[static_cast<std::size_t>(slot)];
    const std::string& name = m_slots[static_cast<std::size_t>(slot)].attachment;
    const Skin* def = name.empty() ? nullptr : getDefaultSkin();
    return def ? def->find(slot, name) : nullptr;
}

void SkeletonData::resolveSetupAttachments() {
    // Cleared first so that getSetupAttachment searches the skin and does not answer from the old
    // list. Attachments put into a skin through the reference addSkin returns do not clear it, so
    // this has to run after they are in.
    m_setupAttachments.clear();
    std::vector<const Attachment*> resolved;
    resolved.reserve(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) resolved.push_back(getSetupAttachment(static_cast<int>(i)));
    m_setupAttachments = std::move(resolved);
}

void SkeletonData::setHeader(std::string version, float width, float height) {
    m_version = std::move(version);
    m_width = width;
    m_height = height;
}

int SkeletonData::addBone(BoneData bone) {
    int index = static_cast<int>(m_bones.size());
    // The name is copied into the map before the bone is moved away. For a repeated name the map
    // keeps the first index: a second "arm" is stored and reachable by index, but findBone gives
    // the first. Slots and events work alike.
    m_boneIndex.emplace(bone.name, index);
    m_bones.push_back(std::move(bone));
    return index;
}

int SkeletonData::addSlot(SlotData slot) {
    int index = static_cast<int>(m_slots.size());
    m_setupAttachments.clear();
    m_slotIndex.emplace(slot.name, index);
    m_slots.push_back(std::move(slot));
    return index;
}

Skin& SkeletonData::addSkin(const std::string& name) {
    m_setupAttachments.clear();
    int existing = lookup(m_skinIndex, name);
    // A repeated name returns the skin already there, so its contents can be added to in several
    // steps.
    if (existing >= 0) return m_skins[static_cast<std::size_t>(existing)];
    // The size before the append is the new skin's index, here and in the map entry below.
    if (name == "default") m_defaultSkin = static_cast<int>(m_skins.size());
    m_skinIndex.emplace(name, m_skins.size());
    m_skins.emplace_back(name);
    return m_skins.back();
}

int SkeletonData::addEvent(EventData event) {
    int index = static_cast<int>(m_events.size());
    m_eventIndex.emplace(event.name, index);
    m_events.push_back(std::move(event));
    return index;
}

Animation& SkeletonData::addAnimation(Animation animation) {
    auto it = m_animationIndex.find(animation.getName());
    // A repeated name replaces the animation in its old place, so the stored indices stay right.
    if (it != m_animationIndex.end()) return m_animations[it->second] = std::move(animation);
    m_animationIndex.emplace(animation.getName(), m_animations.size());
    m_animations.push_back(std::move(animation));
    return m_animations.back();
}

}  // namespace skeleton
