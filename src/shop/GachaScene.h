#pragma once

#include <vector>

#include "engine/base/CreateNode.h"
#include "net/GearResultHandoff.h"
#include "shop/GachaRevealScene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The ten-draw result: the ten drawn gear of the box (sendenhance 0 to 9) and the bonus card
// (sendenhance 10), dealt face down, the top row left to right, the bottom row right to left,
// the bonus 15 frames later; turned by touch or all at once. New gear is marked in the book and
// 1,000 VIP points are added as the scene opens. Close and the back key go to a new hall,
// rebuy opens the confirmation for the same box and size. Replaces the running scene.
class GachaScene final : public GachaRevealScene {
public:
    ENGINE_CREATE_FUNC(GachaScene)
    static GachaScene* createScene() { return create(); }

    static constexpr int kCards = 11;

    const char* getTypeName() const override { return "GachaScene"; }

    bool init() override;
    void serverFunction();
    void initFunction();
    void scheduleFunction(float dt);

    int starAt(int i) const { return drawn[static_cast<std::size_t>(i)].star; }
    int itemAt(int i) const { return drawn[static_cast<std::size_t>(i)].item; }
    engine::Sprite* bonusPlate() const { return plate; }

private:
    void touchCards(const engine::Vec2& designPoint) override;
    bool buttonLive(int id) const override;
    void act(int id) override;
    void backKey() override;
    void finish();

    int kind = 0;
    std::vector<GearResultHandoff::Card> drawn;
    std::vector<int> stars;
    engine::Sprite* plate = nullptr;
    engine::Label* bonusText = nullptr;
    int bonusOpacity = 0;
    int bonusFade = 0;
};
