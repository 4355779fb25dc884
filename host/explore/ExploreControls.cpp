/*
 * Reads the draw list as a stack of pictures in which later items lie over earlier ones.
 * screenOf() goes through it from the end to find what is in front; read() goes from the start,
 * drops what cannot be seen or touched, and tests the rest against the items drawn after it. The
 * screen's name is worked out before the controls because it is part of each control's key.
 */
#include "ExploreControls.h"

#include <cmath>
#include <set>
#include <utility>

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kScreenWidth = 1280.f;
constexpr float kScreenHeight = 720.f;
// Smaller drawings are specks of an effect, not something a finger aims at.
constexpr float kSmallest = 6.f;
// A drawing at least this opaque hides what lies under it from the player's eye.
constexpr std::uint8_t kCovering = 60;
// A drag area smaller than this is a clipped picture, not a list.
constexpr float kSmallestDragArea = 80.f;

// Climbs from the drawn node to the root, so a label or picture inside a disabled button is
// disabled too. A drawing without a node counts as enabled.
bool disabled(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(node); item && !item->isEnabled()) return true;
        if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node); widget && !widget->isEnabled()) return true;
    }
    return false;
}

std::string popupOf(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        const std::string& name = nodeClassName(node);
        if (name.size() >= 5 && name.compare(name.size() - 5, 5, "Popup") == 0) return name;
    }
    return {};
}

// The left and bottom edges are inside, the right and top ones are not: x = 0 passes, x = 1280
// fails.
bool insideScreen(const engine::Vec2& p) { return p.x >= 0.f && p.y >= 0.f && p.x < kScreenWidth && p.y < kScreenHeight; }

}  // namespace

std::string ExploreControls::screenOf(engine::Director& director) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    std::string screen = sceneClassName(director.getRunningScene());
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->opacity == 0 || it->kind == engine::DrawKind::PRIMITIVE) continue;
        if (!insideScreen(engine::Vec2(it->rect.getMidX(), it->rect.getMidY()))) continue;
        const std::string popup = popupOf(it->node);
        if (!popup.empty()) screen += "/" + popup;
        // Stops at the first drawing that qualifies, in a popup or not: a popup lying behind it is
        // not named.
        break;
    }
    return screen;
}

ExploreControls ExploreControls::read(engine::Director& director) {
    ExploreControls out;
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    std::vector<const engine::DrawItem*> drawn;
    for (const engine::DrawItem& item : items) {
        // Dropped here, these items can neither become controls nor cover one.
        if (item.opacity == 0 || item.kind == engine::DrawKind::PRIMITIVE) continue;
        drawn.push_back(&item);
    }
    out.m_screen = screenOf(director);

    std::set<std::string> keys;
    std::set<std::pair<int, int>> areas;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const engine::DrawItem& item = *drawn[i];
        // A quad without a texture is no control, but it stays in the list and can still cover
        // one.
        const bool picture = item.kind == engine::DrawKind::QUAD && item.texture != nullptr;
        if (item.kind != engine::DrawKind::LABEL && !picture) continue;
        if (item.kind == engine::DrawKind::LABEL && item.text.empty()) continue;
        if (item.rect.size.width < kSmallest || item.rect.size.height < kSmallest) continue;
        // This one point stands for the whole drawing: the screen, clip and cover tests all use
        // it, and it becomes the place to touch.
        const engine::Vec2 middle(item.rect.getMidX(), item.rect.getMidY());
        if (!insideScreen(middle)) continue;
        if (item.clipped && !item.clip.containsPoint(middle)) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j) {
            const engine::DrawItem& over = *drawn[j];
            if (over.opacity < kCovering || over.kind != engine::DrawKind::QUAD) continue;
            if (!over.rect.containsPoint(middle) || (over.clipped && !over.clip.containsPoint(middle))) continue;
            // What a control draws over itself (its face, its glow, a nine-part frame's parts) or a
            // sibling of its size (the label on a button) is the same control.
            if (over.node == item.node || (over.node != nullptr && over.node->getParent() == item.node)) continue;
            const bool sibling = over.node != nullptr && item.node != nullptr && over.node->getParent() == item.node->getParent();
            // A sibling covers only when its area is more than four times the item's: over a 100 x
            // 40 picture (4000) it takes more than 16000. Anything else that gets this far covers
            // at any size.
            covered = !sibling || over.rect.size.width * over.rect.size.height > 4.f * item.rect.size.width * item.rect.size.height;
        }
        if (covered || disabled(item.node)) continue;
        Control control;
        control.at = middle;
        control.name = picture ? item.texturePath() : item.text;
        // The place is rounded to steps of 8, so small movements mostly keep the key: a middle x
        // from 396 up to just below 404 gives 50.
        control.key = out.m_screen + " " + control.name + " " + std::to_string(static_cast<int>(std::lround(middle.x / 8.f))) +
                      "," + std::to_string(static_cast<int>(std::lround(middle.y / 8.f)));
        // Of drawings with the same key, the first drawn is kept.
        if (!keys.insert(control.key).second) continue;
        out.m_controls.push_back(std::move(control));
        // A clip is listed only through a control accepted inside it, and once for each
        // whole-number corner. The insertion comes last in the condition, so a clip that is too
        // small does not claim its corner.
        if (item.clipped && item.clip.size.width >= kSmallestDragArea && item.clip.size.height >= kSmallestDragArea &&
            areas.emplace(static_cast<int>(item.clip.origin.x), static_cast<int>(item.clip.origin.y)).second) {
            out.m_dragAreas.push_back(item.clip);
        }
    }
    return out;
}
