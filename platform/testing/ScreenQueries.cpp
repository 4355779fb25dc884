/*
 * Answers what is on screen from two sources. The label searches walk the node tree through
 * Harness::findAll and test type and text alone, so they give nodes to act on, whether or not a
 * player could see them. The text queries read the harness's draw list instead and keep label
 * items that pass the visibility tests, so they give plain strings. finishTextureLoads steps the
 * harness until the texture cache has no async load pending.
 */
#include "testing/ScreenQueries.h"

#include <chrono>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "testing/Harness.h"

namespace engine::testkit {

namespace {
// Sharing an area, not just an edge.
bool overlaps(const Rect& a, const Rect& b) {
    // The strict comparisons leave out rectangles that merely touch: on a screen 960 wide, an item
    // spanning 960 to 1000 fails at 960 < 960.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}
}  // namespace

Label* findLabel(const Harness& harness, std::string_view text, const Node* root) {
    auto all = harness.findAll(
        [text](const Node* n) {
            // The cast drops nodes that are not labels, which is also what makes the static_cast
            // on the results valid.
            auto* label = dynamic_cast<const Label*>(n);
            return label && label->getString() == text;
        },
        root);
    return all.empty() ? nullptr : static_cast<Label*>(all.front());
}

std::vector<Label*> findLabelsContaining(const Harness& harness, std::string_view piece, const Node* root) {
    std::vector<Label*> out;
    for (Node* n : harness.findAll(
             [piece](const Node* node) {
                 auto* label = dynamic_cast<const Label*>(node);
                 return label && label->getString().find(piece) != std::string::npos;
             },
             root))
        out.push_back(static_cast<Label*>(n));
    return out;
}

std::vector<std::string> visibleTexts(const Harness& harness) {
    std::vector<std::string> out;
    const Size win = harness.director().getWinSize();
    const Rect screen(Vec2(), win);
    for (const DrawItem& item : harness.drawList()) {
        // Opacity counts as visible from 1 up; only exactly 0 hides an item.
        if (item.kind != DrawKind::LABEL || item.text.empty() || item.opacity == 0) continue;
        if (!overlaps(item.rect, screen)) continue;
        // The clip rectangle is consulted only for items marked as clipped.
        if (item.clipped && !overlaps(item.rect, item.clip)) continue;
        out.push_back(item.text);
    }
    return out;
}

bool seesText(const Harness& harness, std::string_view piece) {
    for (const std::string& text : visibleTexts(harness))
        if (text.find(piece) != std::string::npos) return true;
    return false;
}

bool finishTextureLoads(Harness& harness, int limit) {
    const TextureCache& cache = TextureCache::getInstance();
    for (int i = 0; i < limit; ++i) {
        // Checked before waiting, so a call with nothing pending returns without stepping a frame.
        if (cache.getPendingAsyncCount() == 0) return true;
        // The worker reads in real time, not in frames: give it a moment before each frame
        // while nothing has arrived.
        for (int wait = 0; wait < 200 && MainThreadQueue::instance().pending() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Stepping lets the queued completions run; the wait above ends on anything posted to the
        // queue, not just a texture.
        harness.step();
    }
    // The last step may have completed the last load, so the count is read once more.
    return cache.getPendingAsyncCount() == 0;
}

}  // namespace engine::testkit
