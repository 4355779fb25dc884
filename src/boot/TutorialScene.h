#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The short wordless story right after the tutorial's dragon battle: a black screen clears to the
// hero's eyes, which open, blink and widen, then four character pictures follow over the story
// background (the third with a hit and a shaking background). At its end the first part of the
// tutorial is done (tutorialcnt 1) and the title scene takes over. Touches are taken and ignored.
class TutorialScene final : public engine::Scene {
public:
    static TutorialScene* createScene();
    // The title scene the story hands over to.
    static engine::Scene* createTitleScene();

    TutorialScene();
    ~TutorialScene() override;

    bool init() override;
    const char* getTypeName() const override { return "TutorialScene"; }
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void scheduleFunction(float dt);

    SaveData savedata;
    Sound sound;
    engine::Sprite* storyCover = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* charSprite = nullptr;
    engine::Sprite* storyBackground = nullptr;
    int storyPhase = 0;
    int storyTick = 0;
    int eyeTick = 0;
    int eyeStep = 0;
    int coverAlpha = 255;
    int backgroundX = 640;
    int shakeOn = 0;
    int shakePhase = 0;

private:
    void eyeStepFunction();
    void characterStep();
    void showEye(const char* file);
    void showCharacter(const std::string& file);
    void requestWaitStep();
};
