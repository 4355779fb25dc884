#pragma once

#include <string>

#include "battle/ResultCardNodes.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The rewards of a stage sweep: the instant clear of a cleared campaign stage for a sweep ticket
// and a stamina ticket. The stage popup runs the first sweep's requests and pushes this scene;
// it shows a title and one face-down card per reward, which the player turns one by one or all
// at once. From the open result the player sweeps again (the scene runs the request chain
// itself and shows the new cards in place), lets it sweep by itself every 70 frames, or leaves:
// leaving pops the scene and uncovers the popup below.
//
// A sweep again asks the ticket check (22, answered 20 when granted), counts the sweep quest
// (60), spends the tickets (100) and only then reports the stage result (12), whose reward rows
// the new cards show.
class SotangScene final : public engine::Scene {
public:
    static constexpr int kSlots = 10;

    static SotangScene* createScene();
    ENGINE_CREATE_FUNC(SotangScene)

    SotangScene() = default;
    ~SotangScene() override;
    SotangScene(const SotangScene&) = delete;
    SotangScene& operator=(const SotangScene&) = delete;

    const char* getTypeName() const override { return "SotangScene"; }

    bool init() override;
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void whatstageFunction();
    void serverFunction();
    void whatitemFunction();
    void whatnameFunction(int star, int itemNumber, int category);
    void boxvalueFunction();
    void initsotangFunction();
    void winnameFunction();
    void cardaniFunction();
    void effectFunction();
    void sotangStart();
    void allRight();
    void numbercommaFunction(int value);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    // ----- State
    int cardCount = 0;
    int cardsLeft = 0;
    int openedCount = 0;
    int sweepTickets = 0;
    int tickets = 0;
    int chapter = 0;
    int stageItem = 0;
    int phase = 0;  // 0 title, 1 backs fading in, 2 face down, 3 open
    float titleScale = 5.f;
    int winLightTurn = 0;
    int backOpacity = 0;
    float counterScale = 1.f;
    int counterPulse = 0;
    int counterShrinking = 0;
    int pressedButton = 0;  // 1 open-all, 2 close, 3 sweep again, 4 auto-repeat box
    bool autoRepeat = false;
    int repeatDelay = 0;
    int openAllDelay = 0;
    int effectsOn = 0;
    int spinAngle = 0;
    int glowOpacity = 0;
    int glowPhase = 0;
    int glowHold = 0;
    int gearGlowOpacity = 255;
    int gearGlowPhase = 0;
    int gearGlowHold = 0;
    std::string itemName;
    int itemNameSize = 18;
    ScrollRect touchRect;
    std::string numberText;

    ScrollRect cardRect[kSlots];
    int cardKind[kSlots] = {};
    int cardAmount[kSlots] = {};
    int cardCategory[kSlots] = {};
    int cardState[kSlots] = {};
    int cardGearLight[kSlots] = {};
    int cardFlashState[kSlots] = {};
    int cardFlashHold[kSlots] = {};
    int cardFlashOpacity[kSlots] = {};
    // The last card shows the event goods.
    bool eventCard = false;

private:
    enum Button { NONE = 0, OPEN_ALL = 1, CLOSE = 2, SWEEP = 3, AUTO_REPEAT = 4 };

    void countCards(int boxes);
    void countQuests();
    void layoutCards();
    void openCard(int slot);
    void showOpenButtons();
    void showCounter(int value);
    void startRequest(int code);
    void showAlarm(int kind);
    void stopAutoRepeat();
    void leave();
    void setButtonTint(int button, const engine::Color3B& color);
    void restoreButtons();
    bool insideButton(int button, float x, float y) const;
    void onSweepAnswered();
    void applyExperience(int amount);
    void addAtOrigin(engine::Node* node, int z);

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    ResultCardNodes cards[kSlots];
    engine::Sprite* titleSprite = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* winLight = nullptr;
    engine::Label* counterLabel = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Sprite* sweepButton = nullptr;
    engine::Label* sweepLabel = nullptr;
    engine::Label* sweepCountLabel = nullptr;
    engine::Sprite* openAllButton = nullptr;
    engine::Label* openAllLabel = nullptr;
    engine::Sprite* repeatBox = nullptr;
    engine::Sprite* checkMark = nullptr;
};
