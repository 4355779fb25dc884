#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The dialog over a paused battle, on the HUD at z 1199999 with tag 22222: the music switch, the
// sound-effect switch, leave (locked in the arenas, guild versus and the illusion trial) and
// resume. Resume and the back key set stopcnt 3, which the battle's tick turns back into a
// running fight, and close the dialog. Opening and resuming leave the music alone.
class IngameStopPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(IngameStopPopup)

    IngameStopPopup();
    ~IngameStopPopup() override;
    IngameStopPopup(const IngameStopPopup&) = delete;
    IngameStopPopup& operator=(const IngameStopPopup&) = delete;

    const char* getTypeName() const override { return "IngameStopPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Shows the two switches as the stored settings stand.
    void soundFunction();
    void scheduleFunction(float dt);

    engine::Sprite* buttonsprite[4] = {};  // music, effects, leave, resume
    engine::Label* buttonlabel[4] = {};
    int touchcnt = 0;  // the button the touch began on, 1..4; 0 none
    bool exitlockonoff = false;

private:
    // The index of the button whose box holds the point, or -1.
    static int buttonAt(float x, float y);
    void setCaption(int index, const char* key);
    void press(int index, bool pressed);
    void action(int index);
    // The battle's music by nowmusiccnt, for a music switch turned on in a battle whose music
    // was never started.
    void startBattleMusic();

    SaveData savedata;
    Sound sound;
};
