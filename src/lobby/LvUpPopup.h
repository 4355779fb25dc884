#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// "Level up": where a level-up takes effect. Its init raises the stored level by one and grants
// 20 diamonds, 3,000 gold and 5 tickets, shows the new level with the reward rows and, when the
// new level unlocks a content, opens the new-content notice on itself. The screens that award
// experience subtract the level's need and create it; its origin stands at the window's origin
// (content at x + X, touches at x - X, X the wide-screen offset). It takes every touch; the OK
// button and the back key close it.
class LvUpPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LvUpPopup)

    LvUpPopup() { setName("LvUpPopup"); }
    ~LvUpPopup() override;
    LvUpPopup(const LvUpPopup&) = delete;
    LvUpPopup& operator=(const LvUpPopup&) = delete;

    const char* getTypeName() const override { return "LvUpPopup"; }

    bool init() override;
    void newcontentsonoffFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // n with thousands groups (negative numbers as they are).
    static std::string numbercommaFunction(int n);

    engine::Label* getLevelLabel() const { return levellabel; }
    engine::Label* getRowValue(int row) const { return rowvalues[row]; }
    engine::Sprite* getPressCover() const { return okcover; }
    engine::Sprite* getLight() const { return light; }
    engine::Sprite* getFlash() const { return flash; }

private:
    bool insideOk(const engine::Touch* touch) const;
    void closePopup();

    SaveData savedata;
    Sound sound;
    ValueData valuedata;
    engine::Sprite* panel = nullptr;
    engine::Sprite* okcover = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Label* levellabel = nullptr;
    engine::Label* rownames[5] = {};
    engine::Label* rowvalues[5] = {};
    int panelx = 658;
    int panely = 364;
    int pressed = 0;
    int pulsestep = 0;
    int flashopacity = 255;
    float pulsescale = 1.0f;
};
