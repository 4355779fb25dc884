#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/View.h"
#include "engine/render/ScissorClip.h"

namespace engine {

void Renderer::addCustomCommand(float globalZ, std::function<void()> command) {
    m_customs.push_back(Custom{globalZ, m_queued, m_sequence++, std::move(command), nullptr, nullptr, std::nullopt});
    if (globalZ != 0.f) m_hasGlobalZ = true;
    ++m_keepBreaks;
}

void Renderer::addClipCommand(float globalZ, ScissorClip* clip, View* view, std::optional<Rect> opening) {
    m_customs.push_back(Custom{globalZ, m_queued, m_sequence++, nullptr, clip, view, opening});
    if (globalZ != 0.f) m_hasGlobalZ = true;
    ++m_keepBreaks;
}

void Renderer::run(Custom& custom) {
    if (!custom.clip)
        custom.command();
    else if (custom.opening)
        custom.clip->open(custom.clipView, *custom.opening);
    else
        custom.clip->close(custom.clipView);
}

const AffineTransform& Renderer::getModelViewMatrix() const {
    static const AffineTransform kIdentity;
    return m_modelView ? *m_modelView : kIdentity;
}

void Renderer::pushAlpha(float factor) {
    m_alpha.push_back(getAlpha() * std::clamp(factor, 0.f, 1.f));
    ++m_keepBreaks;
}

void Renderer::popAlpha() {
    if (!m_alpha.empty()) m_alpha.pop_back();
}

uint8_t Renderer::applyAlphaFactor(uint8_t opacity) const {
    return static_cast<uint8_t>(std::lround(opacity * m_alpha.back()));
}

void Renderer::fadeAgain(DrawItem* items, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) items[i].opacity = applyAlpha(items[i].unfaded);
}

// Items past the list let go of their pictures when the list is made, so every picture is held
// exactly as long as the list (or a queue not rendered) shows it.
void Renderer::releaseTexturesFrom(std::size_t first) {
    const std::size_t holding = std::min(std::max(m_holding, m_queued), m_items.size());
    for (std::size_t i = first; i < holding; ++i) m_items[i].texture = nullptr;
    m_holding = std::min(first, holding);
}

void Renderer::beginFrame() {
    // A queue dropped unrendered overwrote items some nodes placed the frame before (and those of
    // a list taken back).
    const bool dropped = queueUnderWay();
    if (dropped) passRecordsApart();
    resetQueue();
    if (m_resumeRoot) [[unlikely]] {
        if (!dropped) setFreshFor(m_resumeRoot, m_resumePass, false);
        m_resumeRoot = nullptr;
    }
}

void Renderer::setAside(const Node* root) {
    dropAsideUnless([root](const Node* r) { return r != root; });
    if (queueUnderWay()) return;
    // After an in-order list the pass has moved on by one; after a list put in global-z order
    // by two, and no record holds the pass in between.
    m_aside.push_back(Aside{root, std::move(m_items), m_listSize, std::max(m_holding, m_listSize), m_pass - 1});
    m_items = std::move(m_spare);
    m_holding = std::exchange(m_spareHolding, 0);
    m_spare = std::vector<DrawItem>();
    if (m_items.capacity() < kRoom) m_items.reserve(kRoom);
    m_listSize = 0;
    passRecordsApart();
}

void Renderer::passRecordsApart() {
    // No node's records may read as placed in the frame before once what they point at is gone or
    // is another list: a queue dropped unrendered, a list put aside or taken back (a node moved
    // from the covered scene into the one over it, or from the scene that leaves into the one
    // back, tells where its items lie in the other list), a renderer cleared.
    m_pass += 2;
}

bool Renderer::takeBack(const Node* root) {
    const auto it = std::find_if(m_aside.begin(), m_aside.end(), [root](const Aside& a) { return a.root == root; });
    if (it == m_aside.end()) return false;
    if (queueUnderWay()) {
        m_aside.erase(it);
        return false;
    }
    // The list in use is the leaving scene's: it is filled anew by the next scene pushed over.
    m_spare = std::move(m_items);
    m_spareHolding = m_holding;
    m_items = std::move(it->items);
    m_listSize = it->listSize;
    m_holding = it->holding;
    m_resumeRoot = root;
    m_resumePass = it->pass;
    m_aside.erase(it);
    passRecordsApart();
    return true;
}

void Renderer::dropAsideUnless(const std::function<bool(const Node*)>& stays) {
    std::erase_if(m_aside, [&stays](const Aside& a) { return !stays(a.root); });
}

void Renderer::releaseSparePicturesNow() {
    for (std::size_t i = 0; i < m_spareHolding; ++i) m_spare[i].texture = nullptr;
    m_spareHolding = 0;
}

void Renderer::resetQueue() {
    m_holding = std::max(m_holding, m_queued);
    m_queued = 0;
    m_customs.clear();
    m_modelView = nullptr;
    m_alpha.clear();
    m_freshChild = nullptr;
    m_sequence = 0;
    m_hasGlobalZ = false;
    m_keptAny = false;
}

std::vector<DrawItem> Renderer::copyItems(std::size_t first, std::size_t count, bool faded) const {
    std::vector<DrawItem> copy(m_items.begin() + static_cast<std::ptrdiff_t>(first),
                               m_items.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (fadesAgain(faded)) fadeAgain(copy.data(), copy.size());
    return copy;
}

void Renderer::stampClip(DrawItem& item) const {
    if (m_view && m_view->isScissorEnabled()) {
        item.clipped = true;
        item.clip = m_view->getScissorRect();
    } else if (item.clipped) {  // a kept item clipped the frame before
        item.clipped = false;
        item.clip = Rect();
    }
}

void Renderer::render() {
    m_customRun = 0;
    releaseTexturesFrom(m_queued);
    if (!m_hasGlobalZ)
        renderInOrder();
    else
        renderByGlobalZ();
    m_holding = m_queued;
    m_listSize = m_queued;
    // Put in global-z order, the list no longer holds the items where their nodes placed them.
    m_pass += m_hasGlobalZ ? 2 : 1;
    resetQueue();
}

// Everything at global z 0: the queue already is in execution order, and it is the list. Only
// custom commands change the clip, so it is read once for each run of draws between them.
void Renderer::renderInOrder() {
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < m_queued) {
        while (next < m_customs.size() && m_customs[next].position == i) {
            run(m_customs[next++]);
            ++m_customRun;
        }
        const std::size_t runEnd = next < m_customs.size() ? m_customs[next].position : m_queued;
        if (m_view && m_view->isScissorEnabled()) {
            const Rect clip = m_view->getScissorRect();
            for (; i < runEnd; ++i) {
                m_items[i].clipped = true;
                m_items[i].clip = clip;
            }
        } else if (m_keptAny) {
            // Kept items keep the clip of the frame before.
            for (; i < runEnd; ++i) {
                if (m_items[i].clipped) {
                    m_items[i].clipped = false;
                    m_items[i].clip = Rect();
                }
            }
        } else {
            i = runEnd;
        }
    }
    while (next < m_customs.size()) {
        run(m_customs[next++]);
        ++m_customRun;
    }
}

void Renderer::renderByGlobalZ() {
    m_order.clear();
    // Draws and custom commands share one count in the order they were queued: a draw follows
    // every custom command queued before it (those are in queue order).
    std::size_t customsBefore = 0;
    for (std::size_t i = 0; i < m_queued; ++i) {
        while (customsBefore < m_customs.size() && m_customs[customsBefore].position <= i) ++customsBefore;
        m_order.push_back({m_items[i].globalZ, static_cast<uint32_t>(i + customsBefore), false, i});
    }
    for (std::size_t i = 0; i < m_customs.size(); ++i) m_order.push_back({m_customs[i].globalZ, m_customs[i].sequence, true, i});
    std::sort(m_order.begin(), m_order.end(), [](const Entry& a, const Entry& b) {
        return a.globalZ != b.globalZ ? a.globalZ < b.globalZ : a.sequence < b.sequence;
    });
    // Each queued item changes places with a kept one of the second set, in execution order;
    // the sets then change places, so the list is the first set again and the second holds no
    // picture.
    while (m_sorted.size() < m_queued) m_sorted.emplace_back();
    std::size_t placed = 0;
    for (const Entry& e : m_order) {
        if (e.custom) {
            run(m_customs[e.index]);
            ++m_customRun;
        } else {
            DrawItem& item = m_items[e.index];
            stampClip(item);
            std::swap(m_sorted[placed++], item);
        }
    }
    m_items.swap(m_sorted);
}

void Renderer::clear() {
    passRecordsApart();
    resetQueue();
    m_aside.clear();
    releaseSparePictures();
    m_resumeRoot = nullptr;
    m_keptItems = 0;
    releaseTexturesFrom(0);
    m_listSize = 0;
    m_customRun = 0;
}

}  // namespace engine
