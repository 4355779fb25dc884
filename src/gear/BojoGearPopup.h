#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The chooser of auxiliary slot 4 or 5 for the selected auxiliary gear (geartouchcnt,
// tempganghwacnt), over the equipment screen from stage 21 on: the screen's tick adds it at
// (0, 0), z 99999, when bojogearcnt is 1. It covers the screen and makes the two slots pulse. A
// touch that starts in a slot equips into it at once (request 14 with realtempvalue3 1 or 2,
// then the list, request 32), whatever the finger does afterwards; once the list is in it
// records the gear in that slot, plays the gear-wear sound and closes. A touch that starts
// elsewhere closes it on release, the back key closes it at once.
class BojoGearPopup final : public engine::Layer {
public:
    static constexpr int kEquipCode = 14;
    static constexpr int kListCode = 32;

    ENGINE_CREATE_FUNC(BojoGearPopup)

    BojoGearPopup() = default;
    ~BojoGearPopup() override;
    BojoGearPopup(const BojoGearPopup&) = delete;
    BojoGearPopup& operator=(const BojoGearPopup&) = delete;

    const char* getTypeName() const override { return "BojoGearPopup"; }

    bool init() override;
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The slot area (1 slot 4, 2 slot 5) that holds a design point, 0 for none.
    static int slotAt(float x, float y);

    int touchedSlot = 0;  // the slot the current touch started in
    int chosenSlot = 0;   // the slot of the running equip
    int pulsePhase = 0;
    float pulseScale = 1.f;
    engine::Sprite* frameCover = nullptr;
    engine::Sprite* slotHighlight = nullptr;

private:
    void choose(int slot);
    void pulse();
    void finishEquip();
    void finishList();

    SaveData savedata;
    Sound sound;
};
