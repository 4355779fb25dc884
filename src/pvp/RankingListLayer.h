#pragma once

#include <array>

#include "engine/scene/Layer.h"
#include "pvp/RankingRows.h"

// The content layer of a ranking list inside its scroll view. A visit leaves out the rows that
// lie wholly outside the view: the clip would hide them anyway, and a list of fifty rows would
// otherwise walk and queue every label of every row each frame to show five of them. Row 0 is
// always visited: the popups hang their own lines above its frame.
class RankingListLayer final : public engine::Layer {
public:
    // It hides the rows out of view while it draws.
    RankingListLayer() { keepNoDraws(); }
    static constexpr int kRows = RankingRows::kRows;

    static RankingListLayer* create(float rowHeight, float viewHeight);

    // Row k's frame, made when the row is built; its box is the frame's height from its y.
    void setRow(int k, engine::Node* frame);

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

private:
    std::array<engine::Node*, kRows> m_rows{};
    std::array<engine::Node*, kRows> m_leftOut{};
    float m_rowHeight = 0.f;
    float m_viewHeight = 0.f;
};
