#pragma once

#include <string>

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

// The final confirmation of a de-enhance, on DeEnhancePopup at z 99999. Its right button sends
// request 6 (the gear in geartouchcnt and gardeptouchcnt) and waits behind the runner: only the
// server's 1 replaces the running scene with the reveal of the two new gears; 10000 shows 191 and
// any other answer 70, both confirmations staying open for another try or a cancel.
class LastDeEnhancePopup final : public engine::Layer {
public:
    enum Button : int { NONE = 0, LEFT = 1, RIGHT = 2 };
    static constexpr int kDeEnhanceCode = 6;

    ENGINE_CREATE_FUNC(LastDeEnhancePopup)

    LastDeEnhancePopup() = default;
    ~LastDeEnhancePopup() override;
    LastDeEnhancePopup(const LastDeEnhancePopup&) = delete;
    LastDeEnhancePopup& operator=(const LastDeEnhancePopup&) = delete;

    const char* getTypeName() const override { return "LastDeEnhancePopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void whatnameFunction(int category, int star, int item);
    void positionFunction();
    void scheduleFunction(float dt);

    int popupx = 322;
    int popupy = 120;
    int buttontouchcnt = NONE;
    std::string nametext;
    int namefontsize = 18;
    engine::Sprite* panel = nullptr;
    engine::Sprite* gearframe = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* bodylabel = nullptr;
    CoverButtons buttons;

private:
    void finishDeEnhance();

    SaveData savedata;
    Sound sound;
};
