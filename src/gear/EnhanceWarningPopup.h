#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The yes/no dialog that confirms a compose. Its right button leaves waringenhanceonoff 1, on
// which the compose screen's tick sends the compose; the left button and the back key only
// close it. Nothing in the game opens it: the compose screen sends without asking.
class EnhanceWarningPopup final : public engine::Layer {
public:
    static EnhanceWarningPopup* create();

    EnhanceWarningPopup() = default;
    ~EnhanceWarningPopup() override;
    EnhanceWarningPopup(const EnhanceWarningPopup&) = delete;
    EnhanceWarningPopup& operator=(const EnhanceWarningPopup&) = delete;

    const char* getTypeName() const override { return "EnhanceWarningPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::Sprite* panel = nullptr;
    engine::Sprite* touchcover = nullptr;
    engine::Label* titlelabel = nullptr;
    engine::Label* bodylabel = nullptr;
    int popupx = 322;
    int popupy = 110;
    int buttontouchcnt = 0;

private:
    // The left button takes presses 30 points higher than moves and releases.
    bool inButton(int button, float x, float y, bool press) const;

    SaveData savedata;
    Sound sound;
};
