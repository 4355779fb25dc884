#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace engine

// The first confirmation of splitting a 6- or 7-star gear (geartouchcnt, gardeptouchcnt) into
// two gears of the star below: the gear, an explanation and a warning. Its confirm refuses the
// gears that may not be split (each with its message) and otherwise opens LastDeEnhancePopup
// on itself, which sends the request. The gear detail popups add it to themselves at (0, 0),
// z 99999.
class DeEnhancePopup final : public engine::Layer {
public:
    enum Button : int { NONE = 0, CLOSE = 1, CONFIRM = 2 };

    ENGINE_CREATE_FUNC(DeEnhancePopup)

    DeEnhancePopup() = default;
    ~DeEnhancePopup() override;
    DeEnhancePopup(const DeEnhancePopup&) = delete;
    DeEnhancePopup& operator=(const DeEnhancePopup&) = delete;

    const char* getTypeName() const override { return "DeEnhancePopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void whatnameFunction(int category, int star, int item);
    void positionFunction();
    void scheduleFunction(float dt);

    // The selected gear in its frame (picture, star and name) on a confirmation's panel, its
    // lower-left corner at `at`. Both confirmations show it alike.
    static engine::Sprite* addGearFrame(engine::Node* panel, const engine::Vec2& at);

    int starcnt = 0;
    int popupy = 120;
    int buttontouchcnt = NONE;
    std::string nametext;
    int namefontsize = 18;
    engine::Sprite* panel = nullptr;
    engine::Sprite* gearframe = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* bodylabel = nullptr;
    engine::Label* warninglabel = nullptr;
    CoverButtons buttons;

private:
    void confirm();

    SaveData savedata;
    Sound sound;
};
