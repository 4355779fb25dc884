#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class TutorialHand;

// The reveal of the one gear an equipment video won (the hand-off's code in sendenhance 0, its
// category in realtempvalue4), pushed over the town or the guild hub: the gear is marked in the
// book when the scene is built, one face-down card flies in from the 10th frame (scale 4 down to
// 1 on the 21st), the player turns it by touching it or the open button, and the close button or
// the back key (only after the turn) pop the scene. While the tutorial runs the hand and its hint
// point at the buttons from the turn on. Node names: "cardBack", "openButton", "closeButton",
// "flash", and the TutorialHand.
class AdEquipCardScene final : public engine::Scene {
public:
    // Null when it cannot be built.
    static AdEquipCardScene* createScene();
    // The openers' one call (the town's and the guild hub's tick, request 102 answered 0):
    // builds the scene and pushes it over the running one; false when it cannot be built.
    static bool pushOverRunningScene();

    AdEquipCardScene() = default;
    ~AdEquipCardScene() override;
    AdEquipCardScene(const AdEquipCardScene&) = delete;
    AdEquipCardScene& operator=(const AdEquipCardScene&) = delete;
    const char* getTypeName() const override { return "AdEquipCardScene"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void serverFunction();
    void initFunction();
    void cardaniFunction();
    void effectFunction();
    void scheduleFunction(float dt);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    int getStar() const { return star; }
    int getItem() const { return item; }
    const RevealCard& getCard() const { return card; }
    TutorialHand* getTutorialHand() const { return hint; }

    int stepcnt = 0;
    int cardstate = 0;
    float cardscale = 4.f;
    int framecnt = 0;
    int touchbuttoncnt = 0;
    int rareonoff = 0;

private:
    void turnCard();
    static bool inButtonArea(const engine::Vec2& design);
    void tint(engine::Sprite* button, engine::Label* label, bool pressed);

    SaveData savedata;
    Sound sound;
    int code = 0;
    int category = 0;
    int star = 0;
    int item = 0;
    RevealCard card;
    RevealEffects effects;
    engine::Sprite* openButton = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Label* openLabel = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Sprite* whitesprite = nullptr;
    TutorialHand* hint = nullptr;
};
