#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
}  // namespace engine

// The full scene that shows what a grade-up or a refine gave: the gear one star higher with the
// same item number (code + 5), or the crystal's next step at +0, in a frame over a pulsing
// light. It derives the item from the selection that was upgraded (geartouchcnt,
// gardeptouchcnt), marks a gear found for the first time in the collection book, and goes back
// to the equipment screen: closing reads the category's gear list again (request 32) and then
// replaces this scene with a new GearScene on that category that leaves to the town
// (gearbackbuttononoff 1).
class EquipUpgradeResultPopup final : public engine::Scene {
public:
    static constexpr int kListCode = 32;

    // Null when it cannot be built.
    static EquipUpgradeResultPopup* createScene();

    EquipUpgradeResultPopup() = default;
    ~EquipUpgradeResultPopup() override;
    EquipUpgradeResultPopup(const EquipUpgradeResultPopup&) = delete;
    EquipUpgradeResultPopup& operator=(const EquipUpgradeResultPopup&) = delete;

    const char* getTypeName() const override { return "EquipUpgradeResultPopup"; }

    bool init() override;
    void firstFunction();
    void firstFunction2();
    void whatnameFunction(int category, int star, int item);
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);

    engine::Sprite* panel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* light = nullptr;
    float pulseScale = 1.f;
    std::string nameText;
    int pulsePhase = 0;

private:
    void startRefresh();

    SaveData savedata;
    Sound sound;
};
