#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}
}  // namespace engine

// The draw rates of the gacha hall: the rate table picture in a vertical scroll view that opens
// at its top, with the item names of the boxes' gear (two sections of thirty, six blocks of five
// by star) laid over it. Every text comes from the text table; the picture carries the numbers.
// The hall adds it at (0, 0), z 99999; its positions are in the hall's space (which stands at
// the wide-screen x-offset) and its close rectangle is tested on the touch x less that offset.
class GachaPersentPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(GachaPersentPopup)

    GachaPersentPopup() = default;
    ~GachaPersentPopup() override;
    GachaPersentPopup(const GachaPersentPopup&) = delete;
    GachaPersentPopup& operator=(const GachaPersentPopup&) = delete;

    const char* getTypeName() const override { return "GachaPersentPopup"; }

    bool init() override;
    void whatpopupFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The y of row j (0 to 29) of a section whose first row stands at `top`.
    static float rowY(float top, int row) { return top - 23.f * static_cast<float>(row) - 6.f * static_cast<float>(row / 5); }

    engine::extension::ScrollView* scroll() const { return scrollView; }
    engine::Sprite* table() const { return tablePicture; }

private:
    void fillTable();
    bool insideClose(const engine::Touch* touch) const;

    [[maybe_unused]] SaveData savedata;  // every screen embeds one; this popup reads nothing through it
    Sound sound;

    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* container = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* tablePicture = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* closeCover = nullptr;
    float tableHeight = 0.f;
    int pressed = 0;
};
