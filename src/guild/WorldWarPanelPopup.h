#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The frame the world guild war's panel popups share: the dimmed window, one stretched panel in
// its centre with a title under its top edge, and the hidden cover over the panel's close mark.
// A touch that ends in the cover's hit area (its box grown by 90 on every side) closes the popup
// wherever it began; the back key does while backbuttoncnt is 0 (then 3). Closing leaves the
// message values reset for the screen below.
class WorldWarPanelPopup : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Scale9Sprite* getPanel() const { return panel; }
    engine::Sprite* getCloseCover() const { return closeCover; }

protected:
    WorldWarPanelPopup() = default;

    // The listeners, the dimmer, the panel of this size (its centre `dy` off the window's), the
    // close cover at `coverAt` of the panel and the title of `titleKey`. False when the layer
    // cannot be initialised.
    bool buildFrame(const engine::Size& size, int dy, const engine::Vec2& coverAt, const std::string& titleKey);
    void close();

    SaveData savedata;
    Sound sound;
    engine::Scale9Sprite* panel = nullptr;
    engine::Sprite* closeCover = nullptr;
};
