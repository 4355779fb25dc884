#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawItem.h"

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
    Renderer() { m_items.reserve(512); }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues a draw command and returns it for the caller to fill in before it queues the next.
    // Inline: every drawn node of every frame comes through here.
    DrawItem& addDraw(DrawKind kind, const Node* node, float globalZ) {
        DrawItem* item;
        if (m_queued < m_items.size()) {
            item = &m_items[m_queued];
            item->reuse();
        } else {
            item = &m_items.emplace_back();
        }
        ++m_queued;
        m_itemsHoldTextures = true;
        item->kind = kind;
        item->node = node;
        item->globalZ = globalZ;
        ++m_sequence;
        if (globalZ != 0.f) m_hasGlobalZ = true;
        return *item;
    }
    void addCustomCommand(float globalZ, std::function<void()> command);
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

    // Where the clip (scissor) state is read from when draw commands execute.
    void setView(View* view) { m_view = view; }

    // Drops what was queued (a frame that is not rendered leaves no half queue behind).
    void beginFrame();
    // Executes the queue; the draw list then holds this frame's draws.
    void render();
    const std::vector<DrawItem>& getDrawList() const { return m_drawList; }
    std::size_t getCustomCommandsRun() const { return m_customRun; }
    // Forgets the queue and the last draw list.
    void clear();

private:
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
    void stampClip(DrawItem& item) const;
    void releaseHeldTextures();

    // The queue: the first m_queued items are this frame's; the rest are kept for the next ones
    // (filled anew, not made anew) and hold no picture.
    std::vector<DrawItem> m_items;
    std::size_t m_queued = 0;
    bool m_itemsHoldTextures = false;
    std::vector<Custom> m_customs;
    std::vector<DrawItem> m_drawList;
    const AffineTransform* m_modelView = nullptr;
    std::vector<float> m_alpha;
    uint32_t m_sequence = 0;
    bool m_hasGlobalZ = false;
    std::size_t m_customRun = 0;
    View* m_view = nullptr;
};

}  // namespace engine
