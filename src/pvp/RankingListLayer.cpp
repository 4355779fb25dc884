/*
 * Keeps pointers to the row frames and, for the length of one visit, hides those outside the view
 * window, then shows them again.
 */
#include "pvp/RankingListLayer.h"

#include "engine/base/CreateNode.h"

RankingListLayer* RankingListLayer::create(float rowHeight, float viewHeight) {
    RankingListLayer* layer = engine::createNode<RankingListLayer>();
    if (layer) {
        layer->m_rowHeight = rowHeight;
        layer->m_viewHeight = viewHeight;
    }
    return layer;
}

void RankingListLayer::setRow(int k, engine::Node* frame) {
    if (k >= 0 && k < kRows) m_rows[static_cast<std::size_t>(k)] = frame;
}

void RankingListLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // The layer is the scroll view's container: its position is the content offset.
    const float low = -getPositionY();
    const float high = low + m_viewHeight;
    std::size_t leftOut = 0;
    for (std::size_t k = 1; k < m_rows.size(); ++k) {
        engine::Node* row = m_rows[k];
        // A row already hidden by someone else is not noted, so the loop after the visit cannot
        // bring it back.
        if (!row || !row->isVisible()) continue;
        const float bottom = row->getPositionY();
        // With the offset at -6111 the window is 6111 to 6690: a 130-high row at 5989 reaches 6119
        // and stays, one at 5859 is left out.
        if (bottom + m_rowHeight > low && bottom < high) continue;
        row->setVisible(false);
        m_leftOut[leftOut++] = row;
    }
    engine::Layer::visit(renderer, parentTransform);
    for (std::size_t i = 0; i < leftOut; ++i) m_leftOut[i]->setVisible(true);
}
