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

// The point-shop notice: a point purchase brought 300 gems, with one OK button. OK and the back
// key close it (the application goes on). Drawn on the 1280 design without the wide-screen
// offset. Nothing in the game opens it.
class pointShopOkPopup final : public engine::Layer {
public:
    static constexpr int kGems = 300;

    ENGINE_CREATE_FUNC(pointShopOkPopup)

    pointShopOkPopup() { setName("pointShopOkPopup"); }
    ~pointShopOkPopup() override;
    pointShopOkPopup(const pointShopOkPopup&) = delete;
    pointShopOkPopup& operator=(const pointShopOkPopup&) = delete;

    const char* getTypeName() const override { return "pointShopOkPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::Sprite* okCover() const { return m_buttons.cover(); }

private:
    void close();

    SaveData data;
    Sound sound;
    CoverButtons m_buttons;
    engine::Label* m_title = nullptr;
    engine::Label* m_body = nullptr;
    int m_baseX = 322;
    int m_baseY = 110;
};
