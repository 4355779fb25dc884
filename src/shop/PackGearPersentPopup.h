#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

// The gear-pack shop's drop rates: two fixed tables of five rows with their percentages and a
// "100%" total each, the same for every grade. It sends nothing; its close button (no sound) or
// the back key (button sound, guard 3) remove it. The shop adds it at (0, 0), z 99999.
class PackGearPersentPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PackGearPersentPopup)

    // The rates of rows 1 to 5 (row 1 at the bottom) of the two tables; each sums to 100.
    static constexpr int kFirstRates[5] = {5, 38, 8, 17, 32};
    static constexpr int kSecondRates[5] = {17, 32, 5, 38, 8};

    PackGearPersentPopup() = default;
    ~PackGearPersentPopup() override = default;
    PackGearPersentPopup(const PackGearPersentPopup&) = delete;
    PackGearPersentPopup& operator=(const PackGearPersentPopup&) = delete;
    const char* getTypeName() const override { return "PackGearPersentPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleFunction(float dt);

    engine::Scale9Sprite* getBackground() const { return background; }

private:
    void addText(const std::string& text, float size, int dx, int dy, int z);
    void addLine(int dx, int dy, float scale, int z);

    SaveData savedata;
    Sound sound;
    engine::Scale9Sprite* background = nullptr;
};
