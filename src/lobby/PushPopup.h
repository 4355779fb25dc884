#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// Eight on/off switches of the push notices the game server sends, stored on the device under
// "savsetpushonoff[%i]". A tap asks the server first (request 24, code = switch + 1); only its
// accepted answer flips the switch, and then the host's six notice channels follow switches 2
// to 7. No screen opens this popup.
class PushPopup final : public engine::Layer {
public:
    static constexpr int kRequest = 24;
    static constexpr int kSwitches = 8;
    // senduservaluecnt before any tap: a code that names no switch.
    static constexpr int kNoSwitch = 111;

    static PushPopup* create();

    PushPopup();
    ~PushPopup() override;
    PushPopup(const PushPopup&) = delete;
    PushPopup& operator=(const PushPopup&) = delete;

    bool init() override;
    void buttonFunction();
    void scheduleFunction(float dt);
    void serverFunction();
    void numbercommaFunction(int n);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The host channel calls; a static the host lacks is skipped.
    static void allPushon1();
    static void allPushon2();
    static void allPushon3();
    static void allPushon4();
    static void allPushon5();
    static void allPushon6();
    static void allPushoff1();
    static void allPushoff2();
    static void allPushoff3();
    static void allPushoff4();
    static void allPushoff5();
    static void allPushoff6();

    // Touch rectangles in design points (x before the wide-screen offset), edges included.
    static engine::Rect switchRect(int index);
    static engine::Rect closeRect();

    engine::Sprite* getFrame() const { return frame; }
    engine::Sprite* getCloseCover() const { return closeCover; }
    engine::Sprite* getSwitch(int index) const { return index >= 0 && index < kSwitches ? switches[index] : nullptr; }
    engine::Label* getStateLabel(int index) const {
        return index >= 0 && index < kSwitches ? stateLabels[index] : nullptr;
    }
    engine::Label* getTitleLabel() const { return titleLabel; }

private:
    void setChannels();
    void tint(int index, bool pressed);

    SaveData savedata;
    Sound sound;
    engine::Sprite* frame = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* switches[kSwitches] = {};
    engine::Label* titleLabel = nullptr;
    engine::Label* stateLabels[kSwitches] = {};
    int baseHeight = 182;
    // 0 none, 1 the close button, 2 to 9 the switch 0 to 7.
    int pressedTarget = 0;
    std::string numberText;
};
