#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// "New content": the full-window notice that a content was just unlocked, with a pulsing light,
// a ribbon with the content's name and its picture (and a flash for the stage kinds). The opener
// hands the kind over in SaveData realtempvalue6. Opening it tells the live town to evaluate its
// content locks again. After 21 frames any touch or the back key closes it.
class NewContentsPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(NewContentsPopup)

    static constexpr int kFramesBeforeClosing = 21;

    NewContentsPopup() { setName("NewContentsPopup"); }
    ~NewContentsPopup() override;
    NewContentsPopup(const NewContentsPopup&) = delete;
    NewContentsPopup& operator=(const NewContentsPopup&) = delete;

    const char* getTypeName() const override { return "NewContentsPopup"; }

    bool init() override;
    void whatpopupFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Sprite* getPicture() const { return picture; }
    engine::Sprite* getFlash() const { return flash; }
    engine::Sprite* getLight() const { return light; }
    engine::Label* getNameLabel() const { return namelabel; }
    int getFrameCount() const { return framecount; }

private:
    SaveData savedata;
    Sound sound;
    engine::Sprite* light = nullptr;
    engine::Sprite* ribbon = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Label* namelabel = nullptr;
    int centrex = 640;
    int centrey = 346;
    int pulsestep = 0;
    float pulsescale = 0.f;
    int framecount = 0;
    int flashopacity = 0;
};
