#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// What a gold-mine collect earned: the gain (the balance now less GameManager::goldBeforeCollect)
// under a turning light and a fading flash. It counts daily quest 15 and pops itself on OK or
// the back key, uncovering the gold mine that pushed it. It sends nothing.
class GoldMirrorEndScene final : public engine::Scene {
public:
    static constexpr int kQuest = 15;

    static GoldMirrorEndScene* createScene();
    ENGINE_CREATE_FUNC(GoldMirrorEndScene)

    GoldMirrorEndScene() = default;
    ~GoldMirrorEndScene() override;
    GoldMirrorEndScene(const GoldMirrorEndScene&) = delete;
    GoldMirrorEndScene& operator=(const GoldMirrorEndScene&) = delete;

    const char* getTypeName() const override { return "GoldMirrorEndScene"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);
    // The gain taken and tempvalue 0, as the set-up does.
    void serverFunction();
    // The light and the flash of one tick.
    void effectFunction();
    // A whole number with a comma before every group of three digits, into textBuffer.
    void numbercommaFunction(int value);

    double goldGain = 0.0;
    int okPressed = 0;
    std::string textBuffer;
    int lightTurn = 0;
    int titleSettled = 0;
    int flashOpacity = 255;

    engine::Label* getAmountLabel() const { return amountLabel; }
    engine::Sprite* getTitleImage() const { return titleImage; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getFlash() const { return flash; }
    engine::Sprite* getLight() const { return light; }

private:
    bool onOk(const engine::Vec2& point) const;
    void tintOk(bool pressed);
    void leave();

    SaveData savedata;
    Sound sound;
    engine::Label* itemName = nullptr;
    engine::Label* amountLabel = nullptr;
    engine::Label* okLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* numberCover = nullptr;
    engine::Sprite* okButton = nullptr;
    engine::Sprite* gearFrame = nullptr;
    engine::Sprite* goldIcon = nullptr;
    engine::Sprite* titleImage = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* flash = nullptr;
};
