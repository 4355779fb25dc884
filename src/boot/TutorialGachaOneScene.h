#pragma once

#include "engine/base/CreateNode.h"
#include "shop/GachaOneScene.h"

// The reveal of each of the tutorial's three free draws: the one-card reveal of the box in
// realtempvalue4, always showing its star 1, item 2, over the reveals' dark button; nothing
// was sent, so nothing is granted, recorded in the book or added to the VIP points. While the
// tutorial runs its hand points at the close button once the card is open and rebuy answers
// message 65; close and the back key lead to a new hall.
class TutorialGachaOneScene final : public GachaOneScene {
public:
    ENGINE_CREATE_FUNC(TutorialGachaOneScene)
    static TutorialGachaOneScene* createScene() { return create(); }

    static constexpr int kStar = 1;
    static constexpr int kItem = 2;

    const char* getTypeName() const override { return "TutorialGachaOneScene"; }

protected:
    GearResultHandoff::Card serverFunction() override;
    bool darkButtonCover() const override { return true; }
};
