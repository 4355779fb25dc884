#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

// The result screens' reward cards as the tree holds them: each card's face frame, and whether it
// already holds its face, name and amount. A result makes those while the card backs fade in.
namespace result_cards {

inline std::vector<engine::Node*> frameNodes(const engine::testkit::Harness& h) {
    return h.findAll([](const engine::Node* n) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
        return sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "Gear/gearframe.png";
    });
}

struct Frames {
    std::size_t frames = 0;
    std::size_t filled = 0;
};

inline Frames frames(const engine::testkit::Harness& h) {
    Frames out;
    for (engine::Node* node : frameNodes(h)) {
        ++out.frames;
        if (node->getChildrenCount() > 0) ++out.filled;
    }
    return out;
}

inline std::size_t framesDrawn(const engine::testkit::Harness& h) {
    std::size_t n = 0;
    for (const engine::DrawItem* item : h.drawnWithTexture("Gear/gearframe.png"))
        if (item->opacity > 0) ++n;
    return n;
}

// Steps a result from its opening frame to the deal: the faces of its `cards` are made a few a
// frame, never drawn before the deal, and every card's frame holds its face on the frame the
// cards are dealt, when the `dealtCards` show.
inline void expectFacesMadeUnseenUntilTheDeal(engine::testkit::Harness& h, const std::function<bool()>& dealt,
                                              std::size_t cards, std::size_t dealtCards, std::size_t childrenPerFrame) {
    Frames before = frames(h);
    EXPECT_EQ(before.frames, cards);
    EXPECT_LE(before.filled, 1u);
    for (int frame = 0; frame < 60 && !dealt(); ++frame) {
        EXPECT_EQ(framesDrawn(h), 0u) << "frame " << frame;
        h.step();
        const Frames now = frames(h);
        EXPECT_EQ(now.frames, cards);
        EXPECT_LE(now.filled, before.filled + 1) << "frame " << frame;
        before = now;
    }
    ASSERT_TRUE(dealt());
    EXPECT_EQ(frames(h).filled, cards);
    EXPECT_EQ(framesDrawn(h), dealtCards);
    for (engine::Node* node : frameNodes(h)) EXPECT_EQ(node->getChildrenCount(), childrenPerFrame);
}

}  // namespace result_cards
