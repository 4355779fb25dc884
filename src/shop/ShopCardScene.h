#pragma once

#include <vector>

#include "engine/base/CreateNode.h"
#include "net/GearResultHandoff.h"
#include "shop/GachaRevealScene.h"

// The lucky bag's reveal: the bundle's ten cards of their own categories (reccard 0 and 1, as
// the bag's reply left them), dealt in two rows and turned by touch or all at once. The bag's
// daily quest (14) is counted as the scene opens, and new gear is marked in the book on the frame
// after. Close (where
// the reveal button stood) and the back key pop it back to the bag. Pushed over the bag.
class ShopCardScene final : public GachaRevealScene {
public:
    ENGINE_CREATE_FUNC(ShopCardScene)
    static ShopCardScene* createScene() { return create(); }

    static constexpr int kCards = 10;

    const char* getTypeName() const override { return "ShopCardScene"; }

    bool init() override;
    void serverFunction();
    void initFunction();
    void scheduleFunction(float dt);

    int categoryAt(int i) const { return bundle[static_cast<std::size_t>(i)].category; }
    int starAt(int i) const { return bundle[static_cast<std::size_t>(i)].star; }

private:
    void touchCards(const engine::Vec2& designPoint) override;
    bool buttonLive(int id) const override;
    void act(int id) override;
    void backKey() override;
    void leave();
    void traceNextCard();
    void markBundleFound();

    std::vector<GearResultHandoff::Card> bundle;
    std::vector<int> stars;
    std::vector<int> tracedCodes;
    std::size_t traced = 0;
    bool foundMarked = true;
};
