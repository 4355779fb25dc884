#pragma once

#include "engine/base/CreateNode.h"
#include "net/GearResultHandoff.h"
#include "shop/GachaRevealScene.h"

// The single-draw result: the drawn gear of the box (sendenhance 0) on one card, dealt at the
// 10th frame and landing 11 frames later, turned by a touch or the reveal button. New gear is
// marked in the book and 100 VIP points are added as the scene opens. Close and the back key
// (once the card is turned) go to a new hall; rebuy opens the confirmation for the same box,
// or shows message 65 while the tutorial runs, whose hand then points at the close button.
// Replaces the running scene.
class GachaOneScene : public GachaRevealScene {
public:
    ENGINE_CREATE_FUNC(GachaOneScene)
    static GachaOneScene* createScene() { return create(); }

    const char* getTypeName() const override { return "GachaOneScene"; }

    bool init() override;
    void initFunction();
    void scheduleFunction(float dt);

    int star() const { return shown.star; }
    int item() const { return shown.item; }
    engine::Sprite* tutorialHand() const { return hand; }

protected:
    // What the card shows, read from the hand-off as the scene opens (the book and the VIP
    // points follow from it).
    virtual GearResultHandoff::Card serverFunction();
    // Whether the scene has the reveals' own dark button under it (else the popups' cover).
    virtual bool darkButtonCover() const { return false; }

private:
    void touchCards(const engine::Vec2& designPoint) override;
    bool buttonLive(int id) const override;
    void act(int id) override;
    void backKey() override;
    void turnCard();

    GearResultHandoff::Card shown;
};
