#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawItem.h"
#include "engine/render/DrawListView.h"

namespace engine {

class Node;
class ScissorClip;
class View;

// Collects what the scene graph queues while it is visited and executes it at the end of the
// frame: draw commands become the frame's draw list (each with the clip in force when it ran),
// custom commands run their function (clip begin and end are custom commands). Commands run in
// order of their global z, and in visit order within one global z.
class Renderer final {
public:
    // Room for a busy screen's items from the start (the roads draw at most about 320 a frame):
    // growing the list moves every item, and that would fall on the frame a big popup first draws.
    // The list is the queue's own items (one set of items, filled again each frame), and draws
    // placed by global z are put in order in the second set, which then changes places with the
    // first: both have the room.
    Renderer() {
        m_items.reserve(kRoom);
        m_sorted.reserve(kRoom);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues a draw command and returns it for the caller to fill in before it queues the next.
    // Inline: every drawn node of every frame comes through here.
    DrawItem& addDraw(DrawKind kind, const Node* node, float globalZ) {
        DrawItem& item = nextItem(kind, node, globalZ);
        item.texture = nullptr;
        item.text.clear();
        item.textName = 0;
        return item;
    }
    // The same with the item's picture (and below, its text) given: the items are filled in the
    // same order frame after frame, so the item is mostly the one the node filled the frame
    // before, and holds them already; then neither is written (nor the picture's count touched).
    DrawItem& addDraw(DrawKind kind, const Node* node, float globalZ, Texture2D* texture) {
        DrawItem& item = nextItem(kind, node, globalZ);
        if (item.texture.get() != texture) item.texture = texture;
        if (!item.text.empty()) item.text.clear();
        item.textName = 0;
        return item;
    }
    DrawItem& addDraw(DrawKind kind, const Node* node, float globalZ, Texture2D* texture, std::string_view text) {
        DrawItem& item = nextItem(kind, node, globalZ);
        if (item.texture.get() != texture) item.texture = texture;
        keepText(item, text);
        item.textName = 0;
        return item;
    }
    // The same for a text the node named (DrawItem::newTextName; 0 for none): the item that holds
    // it already, as most labels find theirs frame after frame, is left as it is.
    DrawItem& addDraw(DrawKind kind, const Node* node, float globalZ, Texture2D* texture, std::string_view text,
                      uint64_t textName) {
        DrawItem& item = nextItem(kind, node, globalZ);
        if (item.texture.get() != texture) item.texture = texture;
        if (textName == 0 || item.textName != textName) {
            keepText(item, text);
            item.textName = textName;
        }
        return item;
    }
    void addCustomCommand(float globalZ, std::function<void()> command);
    // ---- keeping a subtree's items
    // A subtree that changed nothing since the frame before, under the same transform, queues the
    // same items in the same places (but for a transition's fade, which kept items take anew): its
    // node keeps them (Node::visit) instead of filling them again. A frame's items are placed
    // once, in queue order, so items a node placed in the frame before and that now start where
    // the queue stands are still its own; a frame whose list was put in global-z order, a queue
    // not rendered and a clear leave no such items.
    // The frame's number, as nodes note when they placed their items.
    uint32_t pass() const { return m_pass; }
    std::size_t queuedCount() const { return m_queued; }
    // Takes the next `count` items as they stand (they are the keeper's own of the frame before),
    // under this frame's fade when it or theirs was not none.
    void keep(std::size_t count, bool faded) {
        if (fadesAgain(faded)) fadeAgain(m_items.data() + m_queued, count);
        m_queued += count;
        m_sequence += static_cast<uint32_t>(count);
        m_keptAny = true;
        m_keptItems += count;
    }
    // Whether `count` items from the queue's end are there to keep.
    bool canKeep(std::size_t count) const { return m_queued + count <= m_items.size(); }
    // What makes a subtree's items unfit to keep: a custom command among them (a clip, a
    // function), an item placed by global z, or a node whose drawing no setter reports.
    // Counted: a subtree whose visit saw the count move may not keep.
    uint32_t keepBreaks() const { return m_keepBreaks; }
    void noteUnkept() { ++m_keepBreaks; }
    // The frame a child's record must be of to stand, as its parent found it just before
    // visiting it (a node visited from elsewhere finds another node's).
    // And whether the items may hold a fade (kept under one with a node above).
    void setFreshFor(const Node* child, uint32_t fresh, bool faded) {
        m_freshChild = child;
        m_freshPass = fresh;
        m_freshFaded = faded;
    }
    bool isFreshFor(const Node* node, uint32_t pass) const { return m_freshChild == node && m_freshPass == pass && pass != 0; }
    bool isFadedFor(const Node* node) const { return m_freshChild == node && m_freshFaded; }
    // Items kept instead of filled since the renderer was made (or cleared).
    std::size_t getKeptItems() const { return m_keptItems; }
    // Test harnesses: every subtree that would keep its items is drawn anew instead and its
    // items compared with the kept ones; a difference (a change no setter reported) is logged
    // and aborts. Off in the game.
    static void setCheckingKeptItems(bool checking) { s_checkingKept = checking; }
    static bool isCheckingKeptItems() { return s_checkingKept; }
    // The `count` items from `first`, copied as a keep with `faded` would take them (for the
    // check above).
    std::vector<DrawItem> copyItems(std::size_t first, std::size_t count, bool faded) const;
    const DrawItem& queuedItem(std::size_t i) const { return m_items[i]; }
    // The check's way of keeping: the items were drawn anew in place.
    void noteKept(std::size_t count) {
        m_keptAny = true;
        m_keptItems += count;
    }

    // ---- a covered scene's list
    // A scene that another is pushed over puts its last list aside and takes it back when it runs
    // again: its nodes' records still tell where their items lie in that list, so whatever changed
    // nothing while it was covered keeps its items on its first frame back, instead of the whole
    // scene being filled anew on a frame that also enters it. Between frames (with no queue) only.
    void setAside(const Node* root);
    // The list `root` put aside is the list again, and the next frame's visit of `root` may keep
    // from it; false when it put none aside (the list is then as it was).
    bool takeBack(const Node* root);
    // Drops the lists put aside by the roots `stays` answers false for.
    void dropAsideUnless(const std::function<bool(const Node*)>& stays);
    std::size_t asideCount() const { return m_aside.size(); }
    // The pictures a list given up by its scene still holds are let go (a calm frame's work).
    // Inline: asked on every calm frame, and mostly there is none.
    void releaseSparePictures() {
        if (m_spareHolding != 0) releaseSparePicturesNow();
    }

    // A clip's opening (with the rectangle) or closing (without one), run as a custom command.
    void addClipCommand(float globalZ, ScissorClip* clip, View* view, std::optional<Rect> opening);

    // The model-view: visit makes each node's world transform the current one while the node
    // draws, and puts the one it replaced (returned) back after. The renderer keeps where the
    // transform is, not a copy: it must stay in place while it is current (a node's own world
    // transform does). One swap instead of a stack: every node of every frame comes through here.
    const AffineTransform* swapModelView(const AffineTransform* transform) {
        return std::exchange(m_modelView, transform);
    }
    // The current model-view; the identity outside a visit.
    const AffineTransform& getModelViewMatrix() const;

    // A factor on the opacity of everything queued while it is pushed (transitions fade whole
    // scenes with it).
    void pushAlpha(float factor);
    void popAlpha();
    float getAlpha() const { return m_alpha.empty() ? 1.f : m_alpha.back(); }
    // Inline for the common case of no factor: every drawn item asks.
    uint8_t applyAlpha(uint8_t opacity) const { return m_alpha.empty() ? opacity : applyAlphaFactor(opacity); }
    // An item's opacity under the factor, and before it.
    void setOpacity(DrawItem& item, uint8_t opacity) const {
        item.unfaded = opacity;
        item.opacity = applyAlpha(opacity);
    }

    // Where the clip (scissor) state is read from when draw commands execute.
    void setView(View* view) { m_view = view; }

    // Drops what was queued (a frame that is not rendered leaves no half queue behind).
    void beginFrame();
    // Executes the queue; the draw list then holds this frame's draws.
    void render();
    // Read between frames (see DrawListView).
    DrawListView getDrawList() const { return DrawListView(m_items, m_listSize); }
    std::size_t getCustomCommandsRun() const { return m_customRun; }
    // Forgets the queue and the last draw list.
    void clear();

private:
    DrawItem& nextItem(DrawKind kind, const Node* node, float globalZ) {
        DrawItem* item;
        if (m_queued < m_items.size()) {
            item = &m_items[m_queued];
            item->reuseKeepingPictureAndText();
        } else {
            item = &m_items.emplace_back();
        }
        ++m_queued;
        item->kind = kind;
        item->node = node;
        item->globalZ = globalZ;
        ++m_sequence;
        if (globalZ != 0.f) {
            m_hasGlobalZ = true;
            ++m_keepBreaks;
        }
        return *item;
    }

    static void keepText(DrawItem& item, std::string_view text) {
        if (item.text.size() != text.size() || (!text.empty() && std::memcmp(item.text.data(), text.data(), text.size()) != 0))
            item.text.assign(text.data(), text.size());
    }

    struct Custom {
        float globalZ;
        std::size_t position;  // number of draws queued before it
        uint32_t sequence;
        std::function<void()> command;
        // Clip commands have no function: the clip and its view, and the rectangle it opens.
        ScissorClip* clip = nullptr;
        View* clipView = nullptr;
        std::optional<Rect> opening;
    };
    static void run(Custom& custom);
    uint8_t applyAlphaFactor(uint8_t opacity) const;
    bool fadesAgain(bool faded) const { return faded || !m_alpha.empty(); }
    void fadeAgain(DrawItem* items, std::size_t count) const;
    void stampClip(DrawItem& item) const;
    void releaseTexturesFrom(std::size_t first);
    void renderInOrder();
    void renderByGlobalZ();
    void resetQueue();
    void releaseSparePicturesNow();
    bool queueUnderWay() const { return m_queued != 0 || !m_customs.empty(); }
    void passRecordsApart();

    static constexpr std::size_t kRoom = 512;
    // The queue and the list: the first m_queued items are this frame's queue, the first
    // m_listSize the last frame's list; the rest are kept for the next frames (filled anew, not
    // made anew). Items from m_holding on hold no picture.
    std::vector<DrawItem> m_items;
    std::size_t m_queued = 0;
    std::size_t m_listSize = 0;
    std::size_t m_holding = 0;
    std::vector<Custom> m_customs;
    // Where draws placed by global z are put in order; its items hold no picture between frames.
    std::vector<DrawItem> m_sorted;
    struct Entry {
        float globalZ;
        uint32_t sequence;
        bool custom;
        std::size_t index;
    };
    std::vector<Entry> m_order;
    const AffineTransform* m_modelView = nullptr;
    std::vector<float> m_alpha;
    uint32_t m_sequence = 0;
    bool m_hasGlobalZ = false;
    std::size_t m_customRun = 0;
    View* m_view = nullptr;
    uint32_t m_pass = 2;
    uint32_t m_keepBreaks = 0;
    const Node* m_freshChild = nullptr;
    uint32_t m_freshPass = 0;
    bool m_freshFaded = false;
    bool m_keptAny = false;
    std::size_t m_keptItems = 0;
    static inline bool s_checkingKept = false;
    struct Aside {
        const Node* root;
        std::vector<DrawItem> items;
        std::size_t listSize;
        std::size_t holding;
        uint32_t pass;  // the pass the list was placed in, which its root's record holds
    };
    std::vector<Aside> m_aside;
    // A list its scene gave up, filled anew by the next scene pushed over another; the pictures
    // of its first m_spareHolding items are still held.
    std::vector<DrawItem> m_spare;
    std::size_t m_spareHolding = 0;
    // The root taken back, and its list's pass, for the next frame's visit.
    const Node* m_resumeRoot = nullptr;
    uint32_t m_resumePass = 0;
};

}  // namespace engine
