#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The confirmation of one draw of the box in realtempvalue4 (1 to 6) and the size in
// realtempvalue3 (1 single at 100 diamonds, 2 ten at 1000). OK asks the server for the draw
// (request 11); on "return" 1 the price is taken off the balance (the reply carries none), the
// box's daily quest is counted and the single or ten draw result replaces the running scene.
// Any other "return" shows message 70 and the popup stays for another try. In the tutorial the
// draw is free: OK raises the step and opens the tutorial's reveal without a request.
//
// Opened over the gacha hall, the draw result scenes and the tutorial reveal (z 99999, anchor
// and position (0, 0) on a scene that stands at the wide-screen x-offset).
class GachaBuyOkPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(GachaBuyOkPopup)

    static constexpr int kSinglePrice = 100;
    static constexpr int kTenPrice = 1000;

    GachaBuyOkPopup() = default;
    ~GachaBuyOkPopup() override;
    GachaBuyOkPopup(const GachaBuyOkPopup&) = delete;
    GachaBuyOkPopup& operator=(const GachaBuyOkPopup&) = delete;

    const char* getTypeName() const override { return "GachaBuyOkPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    // The daily quest of a box kind: kind + 2 for 1 to 4, 21 for 5, 0 (none) otherwise.
    static int questOf(int kind);

    int price() const { return m_price; }
    engine::Sprite* tutorialHand() const { return hand; }
    engine::Sprite* tutorialRing() const { return ring; }

private:
    enum Button : int { NONE = 0, CANCEL = 1, OK = 2 };

    void ok();
    void close();
    void send(int size);
    void answered();
    void countQuest(int kind);
    void showAlarm(int kind);

    SaveData savedata;
    Sound sound;
    CoverButtons buttons;

    engine::Sprite* panel = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* ring = nullptr;
    int m_price = kSinglePrice;
    int sentSize = 0;
    float ringScale = 0.8f;
    int ringPhase = 0;
    int handDx = 0;
    int handDy = 0;
};
