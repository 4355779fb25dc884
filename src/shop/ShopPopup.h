#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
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

// The daily lucky bag: a ten-card bundle the server draws (request 2, "boddary3.php"), a
// number of times a day that grows with the VIP level (ContentsType 1). A granted draw
// ("return" 1) uses one of the day's draws and pushes the lucky-bag reveal, which pops back to
// this popup; 10000 shows message 191 and any other answer message 70, using nothing. With no
// draw left the button opens the diamond shop on its VIP page.
//
// Opened by the town's lucky-bag building and quest shortcut 15 at (0, 0), z 99999.
class ShopPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ShopPopup)

    ShopPopup() = default;
    ~ShopPopup() override;
    ShopPopup(const ShopPopup&) = delete;
    ShopPopup& operator=(const ShopPopup&) = delete;

    const char* getTypeName() const override { return "ShopPopup"; }

    bool init() override;
    void whatpopupFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int drawsLeft() const { return m_drawsLeft; }
    int allowance() const { return m_allowance; }
    engine::Label* countText() const { return countLabel; }
    engine::Label* captionText() const { return captionLabel; }
    engine::Label* refusalText(int line) const { return line == 1 ? refusal1 : refusal2; }

private:
    enum Button : int { NONE = 0, CLOSE = 1, DRAW = 3, HELP = 4 };

    void drawLuckyBag();
    void close();
    void answered();
    engine::Vec2 panelPoint(const engine::Touch* touch) const;

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    CoverButtons buttons;

    engine::Sprite* panel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::Label* refusal1 = nullptr;
    engine::Label* refusal2 = nullptr;
    float originX = 0.f;
    float originY = 136.f;
    int m_drawsLeft = 0;
    int m_allowance = 0;
    bool waiting = false;
};
