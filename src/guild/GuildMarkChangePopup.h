#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The master's choice of a new guild mark over my guild's panel: thirty marks in a 6 x 5
// grid. Another mark than the current one goes to the guild confirmation of the mark change
// (300 diamonds); the current one is refused with message 139.
class GuildMarkChangePopup : public engine::Layer {
public:
    static constexpr int kMarks = 30;
    static constexpr int kCheckZ = 200;

    static GuildMarkChangePopup* create();

    const char* getTypeName() const override { return "GuildMarkChangePopup"; }
    bool init() override;
    void onClickMark(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Where mark n (1 to 30) stands, its lower-left corner.
    static engine::Vec2 markPlace(int mark, int xOffset);
    engine::Layer* content() const { return contentLayer; }
    engine::Sprite* closeCoverSprite() const { return closeCover; }

private:
    void closePopup();

    SaveData savedata;
    Sound sound;
    engine::Sprite* frame = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Layer* contentLayer = nullptr;
    int originX = 247;
    int originY = 2;
    int lastPressed = 0;
};
