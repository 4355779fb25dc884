#pragma once

#include "battle/ResultCardNodes.h"
#include "battle/ResultFaceQueue.h"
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

// The end of a mirror battle (BATTLE_TYPE 4), won or lost (SaveData gameovercnt 1 or 2). A win
// shows the victory title and one face-down card of 300 experience, booked when the scene opens;
// a defeat shows three ways to grow stronger (gear, skills, gacha), each leaving for its screen.
// Closing, or the back key, re-reads the tickets (request 55) and returns to the lobby.
//
// The battle's end controller opens it after the mirror-end report has been answered, or at once
// after a lost battle (createAfterBattle).
class MirrorLoseEndScene final : public engine::Scene {
public:
    static constexpr int kSlots = 5;
    // The experience a won mirror battle gives.
    static constexpr int kWinExperience = 300;

    static MirrorLoseEndScene* createScene();
    // The end controller's way in: a won battle whose mirror-end report the server refused is
    // shown, and booked, as a lost one.
    static MirrorLoseEndScene* createAfterBattle();
    ENGINE_CREATE_FUNC(MirrorLoseEndScene)
    // Made over frames: beginAfterBattle (the end controller's) and beginBuild make the first
    // part (the outcome booked from the stored values, null when the scene cannot be made) and
    // buildPart one more, answering whether more follow; init makes them back to back.
    static MirrorLoseEndScene* beginAfterBattle();
    static MirrorLoseEndScene* beginBuild();
    bool buildPart();

    MirrorLoseEndScene() = default;
    ~MirrorLoseEndScene() override;
    MirrorLoseEndScene(const MirrorLoseEndScene&) = delete;
    MirrorLoseEndScene& operator=(const MirrorLoseEndScene&) = delete;

    const char* getTypeName() const override { return "MirrorLoseEndScene"; }

    bool init() override;
    void scheduleFunction(float dt);
    void winnameFunction();
    void cardaniFunction();
    void effectFunction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void serverFunction() { cardAmount[0] = kWinExperience; }
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    int cardCount = 0;
    int cardsLeft = 0;
    int openedCount = 0;
    int phase = 0;  // 0 title, 1 back fading in, 2 card ready, 5 finished
    float titleScale = 1.f;
    int winLightTurn = 0;
    int backOpacity = 0;
    float counterScale = 1.f;
    int counterPulse = 0;
    int counterShrinking = 0;
    int screenFlashOpacity = 255;
    int pressedButton = 0;  // 1 open-all, 2 close, 6..8 the tips
    int effectsOn = 0;
    int spinAngle = 0;
    int glowOpacity = 0;
    int glowPhase = 0;
    int glowHold = 0;
    int tipShift = 0;
    ScrollRect touchRect;
    ScrollRect cardRect[kSlots];
    int cardAmount[kSlots] = {};
    int cardState[kSlots] = {};
    int cardFlashState[kSlots] = {};
    int cardFlashHold[kSlots] = {};
    int cardFlashOpacity[kSlots] = {};

private:
    enum Button { NONE = 0, OPEN_ALL = 1, CLOSE = 2, TIP1 = 6, TIP2 = 7, TIP3 = 8 };

    bool won() const { return outcome == 1; }
    bool lost() const { return outcome == 2; }
    bool inside(int button, float x, float y) const;
    void openCard(int slot);
    void dressCard(int slot);
    void openAll();
    void showCounter(int value);
    void tintButtons(const engine::Color3B& color);
    void leaveThroughTicketReread();

    bool initHead();
    void buildTitle();
    void buildCards();
    // The message over the scene that a won fight was counted as lost.
    void showRefusal();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    int outcome = 0;
    int partsMade = 0;
    bool refusedWin = false;

    ResultCardNodes cards[kSlots];
    ResultFaceQueue faces;
    engine::Sprite* titleSprite = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* screenFlash = nullptr;
    engine::Sprite* counterFrame = nullptr;
    engine::Label* counterLabel = nullptr;
    engine::Sprite* openAllButton = nullptr;
    engine::Label* openAllLabel = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Sprite* tipCover = nullptr;
};
