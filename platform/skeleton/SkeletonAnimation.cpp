/*
 * Ties a skeleton, its animation state and its atlas textures to a scene node. Loading builds all
 * of them from one set of files; each update advances the state and then applies it to the
 * skeleton, and draw turns the visible slots into quad items for the renderer. Most calls pass
 * straight to the skeleton or the state, so they need init to have run. Listeners and the time
 * scale are also kept in the node, which hands them to the new state when other files are loaded.
 */
#include "skeleton/SkeletonAnimation.h"

#include <array>
#include <algorithm>
#include <limits>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"
#include "skeleton/SkeletonLoader.h"

namespace skeleton {

namespace {

// The slash stays on the result so that a page name can be appended directly: "hero/a.atlas" gives
// "hero/", and a path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    return engine::createNode<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

bool SkeletonAnimation::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    setAnchorPoint(engine::Vec2(0.f, 0.f));
    initWithJsonFile(jsonFile, atlasFile, scale);
    // Scheduled here and not in initWithJsonFile, so loading other files into a living node does
    // not schedule it a second time.
    scheduleUpdate();
    return true;  // an empty skeleton is still a node
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonLoader::Result loaded = SkeletonLoader::load(jsonFile, atlasFile, scale);
    // An error is logged but does not end the load; the members below are replaced all the same.
    // The result's data has to be non-null even then, since the last line reads it.
    if (!loaded.error.empty()) engine::log("skeleton: %s", loaded.error.c_str());

    // The old state may be telling a listener right now; it keeps itself alive for that
    // (see update) but says nothing more.
    if (m_state) m_state->dispose();
    m_jsonFile = jsonFile;
    m_data = std::move(loaded.data);
    m_atlas = std::move(loaded.atlas);
    // Skeleton and state are built on the same data object, so the state's animations address the
    // bones and slots this skeleton has.
    m_skeleton = std::make_unique<Skeleton>(m_data);
    m_state = std::make_shared<AnimationState>(m_data);
    m_state->setTimeScale(m_timeScale);
    installListeners();
    // Other files may lack the same names, so each may be logged once more.
    m_complaints.clear();

    // Pages are added in the atlas's own order because a region's page number indexes this list.
    // Their names are taken as relative to the atlas file's folder.
    m_pages.clear();
    if (m_atlas) {
        std::string folder = folderOf(atlasFile);
        for (const auto& page : m_atlas->pages()) m_pages.emplace_back(engine::ResourceHooks::loadTexture(folder + page.name));
    }
    return !m_data->isEmpty();
}

void SkeletonAnimation::installListeners() {
    m_state->setStartListener(m_onStart);
    m_state->setEndListener(m_onEnd);
    m_state->setCompleteListener(m_onComplete);
    m_state->setEventListener(m_onEvent);
}

// The insert reports whether the text is new, so asking for the same missing name again and again
// logs it once per load. An empty skeleton stays silent, as it would lack every name asked for.
void SkeletonAnimation::complainOnce(const std::string& what) {
    if (isEmpty() || !m_complaints.insert(what).second) return;
    engine::log("skeleton: %s has %s", m_jsonFile.c_str(), what.c_str());
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    TrackEntry* entry = m_state->setAnimation(trackIndex, name, loop);
    if (!entry) complainOnce("no animation \"" + name + "\"");
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    TrackEntry* entry = m_state->addAnimation(trackIndex, name, loop, delay);
    if (!entry) complainOnce("no animation \"" + name + "\"");
    return entry;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return m_state->getCurrent(trackIndex); }
void SkeletonAnimation::clearTracks() { m_state->clearTracks(); }
void SkeletonAnimation::clearTrack(int trackIndex) { m_state->clearTrack(trackIndex); }

// Kept in both places: the node's copy goes to the next state after a load, while the mixes below
// are given to the current state alone and end with it.
void SkeletonAnimation::setTimeScale(float scale) {
    m_timeScale = scale;
    m_state->setTimeScale(scale);
}

bool SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    return m_state->setMix(fromAnimation, toAnimation, duration);
}

void SkeletonAnimation::setDefaultMix(float duration) { m_state->setDefaultMix(duration); }

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    bool ok = m_skeleton->setSkin(skinName);
    if (!ok) complainOnce("no skin \"" + skinName + "\"");
    return ok;
}

// Unlike setSkin, a failure here is not logged; the return value is the only sign of it.
bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return m_skeleton->setAttachment(slotName, attachmentName);
}

std::string SkeletonAnimation::getAttachmentName(const std::string& slotName) const {
    return m_skeleton->getAttachmentName(slotName);
}

// The matrices are redone at once, so a bounding box or a draw before the next update already
// shows the setup pose.
void SkeletonAnimation::setToSetupPose() {
    m_skeleton->setToSetupPose();
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    m_skeleton->setBonesToSetupPose();
    m_skeleton->updateWorldTransform();
}

// No transform pass is needed, because the bone matrices depend on neither a slot's colour nor its
// attachment.
void SkeletonAnimation::setSlotsToSetupPose() { m_skeleton->setSlotsToSetupPose(); }

// The member keeps the listener for states made by later loads, and the current state gets it now.
// This and the three setters below use m_state unchecked, so they belong after init.
void SkeletonAnimation::setStartListener(AnimationState::EntryListener listener) {
    m_onStart = std::move(listener);
    m_state->setStartListener(m_onStart);
}

void SkeletonAnimation::setEndListener(AnimationState::EntryListener listener) {
    m_onEnd = std::move(listener);
    m_state->setEndListener(m_onEnd);
}

void SkeletonAnimation::setCompleteListener(AnimationState::EntryListener listener) {
    m_onComplete = std::move(listener);
    m_state->setCompleteListener(m_onComplete);
}

void SkeletonAnimation::setEventListener(AnimationState::EventListener listener) {
    m_onEvent = std::move(listener);
    m_state->setEventListener(m_onEvent);
}

engine::Rect SkeletonAnimation::getBoundingBox() const {
    engine::Rect local = m_skeleton->getBounds();
    // With no extent either way, the result is a zero-size box at the node's origin as the parent
    // sees it. Both sizes are tested, so a flat box, say 10 wide and 0 high, still goes through
    // the transform.
    if (local.size.width <= 0.f && local.size.height <= 0.f) {
        engine::Vec2 at = getNodeToParentTransform().apply(engine::Vec2());
        return engine::Rect(at, engine::Size());
    }
    return getNodeToParentTransform().apply(local);
}

void SkeletonAnimation::update(float dt) {
    // A listener may re-initialise this node or take it off the scene while it is being told.
    engine::RefPtr<SkeletonAnimation> keep(this);
    // A second owner for the length of this call: a listener that loads other files replaces
    // m_state, which could otherwise destroy the state while its update is running.
    std::shared_ptr<AnimationState> state = m_state;
    state->update(dt);
    // A changed pointer means the skeleton was replaced too, and the old state's tracks belong to
    // the old data, so they must not pose the new skeleton.
    if (state != m_state) return;
    state->apply(*m_skeleton);
}

const Atlas::Region* SkeletonAnimation::regionOf(const Attachment& attachment) const {
    // Only kNoRegion ends the search here; an index that does not fit the region list falls
    // through to the search by path.
    if (!m_atlas || attachment.region == Attachment::kNoRegion) return nullptr;
    // The data was read with this node's atlas, so the region found then is the one.
    const auto& regions = m_atlas->regions();
    if (attachment.region >= 0 && static_cast<std::size_t>(attachment.region) < regions.size())
        return &regions[static_cast<std::size_t>(attachment.region)];
    return m_atlas->findRegion(attachment.path);
}

void SkeletonAnimation::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    if (isEmpty()) return;
    const auto& slots = m_skeleton->getSlots();
    const engine::Color4F& tint = m_skeleton->getColor();
    const engine::Color3B& nodeColor = getDisplayedColor();
    // What every slot's colour starts from, multiplied in the same order as for one slot alone.
    const float red = nodeColor.r / 255.f * tint.r, green = nodeColor.g / 255.f * tint.g;
    const float blue = nodeColor.b / 255.f * tint.b, alpha = getDisplayedOpacity() / 255.f * tint.a;
    // Read once: a battle draws a few hundred slots a frame, and the item written between reads
    // would otherwise make every one of these be read again for each slot.
    const char* typeName = getTypeName();
    const float globalZ = getGlobalZOrder();
    const int tag = getTag();
    const int localZ = getLocalZOrder();
    const auto& bones = m_skeleton->getBones();
    const auto& slotData = m_skeleton->getData().getSlots();
    const std::vector<Atlas::Region>* regions = m_atlas ? &m_atlas->regions() : nullptr;
    const engine::AffineTransform toScreen = transform;
    // Items are added in slot order and share one global and one local z, so the slot order is the
    // only order among them given here.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Attachment* att = slots[i].attachment;
        if (!att || !att->isDrawn()) continue;
        // Regions, most of what skeletons show, have four corners: no list to fill for them. They
        // are placed here as Skeleton::worldCorners places them, with the same arithmetic.
        std::array<engine::Vec2, 4> quad;
        // These two bound the points to measure, whether they lie in the local quad or in
        // m_vertices. The buffer is not refilled until the next slot, so the pointers hold for
        // this one.
        const engine::Vec2* first = quad.data();
        const engine::Vec2* last = first + quad.size();
        // The same choice as in Skeleton::worldCorners; a change to one has to be made in the
        // other, or bounds and drawing will disagree.
        if (att->type == Attachment::Type::Region || (att->vertices.empty() && att->bones.empty())) {
            const Skeleton::Bone& bone = bones[static_cast<std::size_t>(slotData[i].bone)];
            const std::array<float, 8> corners = att->cornersPlaced ? att->corners : Skeleton::regionCorners(*att);
            for (std::size_t k = 0; k < 4; ++k) {
                const float x = corners[2 * k], y = corners[2 * k + 1];
                quad[k] = engine::Vec2(bone.a * x + bone.c * y + bone.worldX, bone.b * x + bone.d * y + bone.worldY);
            }
        } else {
            m_skeleton->worldVertices(static_cast<int>(i), m_vertices);
            if (m_vertices.empty()) continue;
            first = m_vertices.data();
            last = first + m_vertices.size();
        }
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
        // Points are transformed before the box is taken. Boxing first and transforming the box
        // would give a larger area for a turned node.
        for (const engine::Vec2* v = first; v != last; ++v) {
            engine::Vec2 w = toScreen.apply(*v);
            minX = std::min(minX, w.x);
            minY = std::min(minY, w.y);
            maxX = std::max(maxX, w.x);
            maxY = std::max(maxY, w.y);
        }
        const engine::Color4F& sc = slots[i].color;
        // The region the reader found in this node's atlas; one it could not place is looked up.
        const Atlas::Region* region = nullptr;
        if (regions && att->region >= 0 && static_cast<std::size_t>(att->region) < regions->size())
            region = &(*regions)[static_cast<std::size_t>(att->region)];
        else
            region = regionOf(*att);
        // A negative page number becomes a huge one in the cast and fails the same test as one
        // past the end. The item is then still added, with a null texture.
        engine::Texture2D* page = region && static_cast<std::size_t>(region->page) < m_pages.size()
                                      ? m_pages[static_cast<std::size_t>(region->page)].get()
                                      : nullptr;
        engine::DrawItem& item = renderer->addDraw(engine::DrawKind::QUAD, this, globalZ, page);
        item.typeName = typeName;
        item.tag = tag;
        if (region) {
            item.textureRect = engine::Rect(static_cast<float>(region->x), static_cast<float>(region->y),
                                            static_cast<float>(region->width), static_cast<float>(region->height));
        }
        item.rect = engine::Rect(minX, minY, maxX - minX, maxY - minY);
        // The factors stay floats until here, so rounding happens once. A node red of 128 with a
        // slot red of 0.5 and the rest at 1 gives 64. Alpha is not multiplied into the colour; it
        // goes to the renderer separately.
        item.color = engine::Color3B(toByte(red * sc.r * att->color.r), toByte(green * sc.g * att->color.g),
                                     toByte(blue * sc.b * att->color.b));
        renderer->setOpacity(item, toByte(alpha * sc.a * att->color.a));
        item.localZ = localZ;
    }
}

}  // namespace skeleton
