#pragma once

#include <string>
#include <vector>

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

// The result of a campaign stage (BATTLE_TYPE 77, the tutorial's stages too) and of an infinite
// tower battle or sweep (55). The battle's end controller, the tower scene and this scene itself
// (after a tower sweep) make it over frames and replace the running scene with it.
//
// At its start it brings the local state up to what the server granted (rewards, progress, book
// flags), then shows the outcome: after a win a title and up to ten reward cards that the player
// turns, with the buttons repeat, retry, next stage and lobby (a tower result has its own three
// controls instead); after a defeat three tips that lead to the gear screen, the skill screen or
// the gacha hall. Its tick drives the cards, the automatic continuation (the way out after the
// player asked to leave, and the repeated stage battle) and the tower's automatic repeat.
//
// Every way out is a request whose completion the tick turns into the next scene (36 the lobby,
// 49 the gear screen, 22 the next tower floor, 115 the next tower sweep), the stage popup over
// this scene (repeat, retry, next), or a direct change of scene.
//
// The four stage buttons, the all-check button and the tower's controls are pictures that the
// scene's own touch handler hit-tests, so a press acts once.
class GameOverScene final : public engine::Scene {
public:
    static constexpr int kSlots = 10;
    // Tags of the tower's controls; the check mark is the check box's child with kCheckMarkTag.
    static constexpr int kTowerCloseTag = 1111;
    static constexpr int kTowerAgainTag = 2222;
    static constexpr int kTowerRepeatTag = 3333;
    static constexpr int kCheckMarkTag = 100;

    // Made at once.
    static GameOverScene* createScene();
    ENGINE_CREATE_FUNC(GameOverScene)
    // Made over frames: beginBuild makes the first part (the outcome booked from the stored
    // values, null when the scene cannot be made) and buildPart one more, answering whether more
    // follow; init makes them back to back.
    static GameOverScene* beginBuild();
    bool buildPart();
    // In place of the running scene once made over frames, the first part in this frame; false
    // (nothing changes) when it cannot be made.
    static bool replaceWhenBuilt();
    // The pictures every won stage result (or won tower floor) shows, whatever its cards, in the
    // game's language: what a battle may load before the first result of its kind has been seen.
    static std::vector<std::string> picturesOfAWin(bool tower);

    GameOverScene() = default;
    ~GameOverScene() override;
    GameOverScene(const GameOverScene&) = delete;
    GameOverScene& operator=(const GameOverScene&) = delete;

    const char* getTypeName() const override { return "GameOverScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // ----- Rewards and progress
    void whatstageFunction();
    void serverFunction();
    void numbercommaFunction(int value);

    // ----- Cards
    void whatitemFunction();
    void whatnameFunction(int star, int itemNumber, int category);
    void winnameFunction();
    void cardaniFunction();
    void effectFunction();

    // ----- Tick, continuation and repeats
    void scheduleFunction(float dt);
    void maingoFunction();
    void makeRepeat();
    void makeNotRepeat();
    void schReplayOnce(float dt);
    void schReplayBattleOnce(float dt);
    void onClickButton(engine::Node* sender);
    void goToTrainingScene();
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    // ----- Controls
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onRepeatClick();
    void onRetryClick();
    void onNextClick();
    void onMainClick();
    void onAllCheckClick();

    // ----- State (read by the tests through the tree; kept public like the battle's)
    int phase = 0;  // 0 title, 1 backs fading in, 2 cards face down, 3 every card open
    int cardCount = 0;
    int cardsLeft = 0;
    int openedCount = 0;
    int chapter = 0;  // the chosen chapter: the star of every stage drop
    int stageItem = 0;
    int resultChapter = 0;
    int resultStage = 0;
    int cardKind[kSlots] = {};
    int cardAmount[kSlots] = {};
    int cardCategory[kSlots] = {};
    int cardState[kSlots] = {};      // 0 not shown, 1 face down, 2 open
    int cardGearLight[kSlots] = {};  // 1 carries its star's light, 2 once opened
    int cardFlashState[kSlots] = {};
    int cardFlashHold[kSlots] = {};
    int cardFlashOpacity[kSlots] = {};
    ScrollRect cardRect[kSlots];
    ScrollRect touchRect;
    // The last slot shows the event goods.
    bool eventCard = false;

    float titleScale = 5.f;
    int winLightTurn = 0;
    int backOpacity = 0;
    int effectsOn = 0;
    int spinAngle = 0;
    int glowOpacity = 0;
    int glowPhase = 0;
    int glowHold = 0;
    int gearGlowOpacity = 255;
    int gearGlowPhase = 0;
    int gearGlowHold = 0;
    float counterScale = 1.f;
    int counterPulse = 0;
    int counterShrinking = 0;
    std::string itemName;
    int itemNameSize = 18;

    int continueFrames = 0;
    int pressedButton = 0;
    int tipShift = 0;
    int leaving = 0;
    bool fadeStarted = false;
    int exitTarget = 0;  // 3: the lobby request ends in the gacha hall
    float handScale = 0.8f;
    int handPhase = 0;
    int handDx = 0;
    int handDy = 0;
    std::string numberText;

private:
    enum Control {
        NONE = 0,
        ALL_CHECK = 1,
        REPEAT = 2,
        RETRY = 3,
        NEXT = 4,
        MAIN = 5,
        TIP1 = 6,
        TIP2 = 7,
        TIP3 = 8,
        REPEAT_RUNNING = 9,
        TOWER_CLOSE = 11,
        TOWER_AGAIN = 12,
        TOWER_REPEAT = 13,
    };

    bool towerResult() const { return battleType == 55; }
    bool won() const { return outcome == 1; }
    bool lost() const { return outcome == 2; }
    bool repeatOn() const { return savedata.getautoreonoff() == 1; }
    bool tutorialFinished() const { return savedata.gettutorialcnt() == 999; }
    int progressOf(int difficulty) const;
    void setProgressOf(int difficulty, int value);

    // init's parts.
    bool initHead();
    void countCards();
    void applyProgress(bool wasAt21, bool wasAt25);
    void winBookkeeping(bool wasAt21, bool wasAt25);
    void addBookedNotice();
    void buildCommonLayout();
    void buildVictoryLayout(bool wasAt21, bool wasAt25);
    void buildTowerControls();
    void buildCardSlots();
    void buildDefeatLayout();
    void buildBackdrop();
    void buildTips();
    void buildTutorialHand();
    void buildTicketCounter();
    void startTowerRepeat();
    // The tower repeat's next step once the tickets (and, sweeping, the sweeps) are there, or the
    // alarm that says which are missing; a sweep follows after 0.7 s, a fought floor after stageDelay.
    void towerRepeatStep(void (GameOverScene::*next)(float), float stageDelay);
    // The tower's automatic repeat due on its timers (its reveal, its next floor) is called off.
    void stopTowerRepeat();
    // The gate before the stage is fought again (retry or repeat), with its alarm when refused.
    bool mayFightAgain();
    void applyTowerRow(int kind, int amount, int code);
    void applyExperience(int amount);

    // Cards.
    void makeFace(int slot);
    void faceStageItem(int slot);
    void bookStageItem(int slot);
    void faceTowerRow(int slot);
    void showEventCard(int slot);
    void turnCard(int slot);
    void turnAllFaceDown();
    void showCounter(int value);
    void nameLabelFit(int slot);

    // Controls.
    bool inside(int control, float x, float y) const;
    bool towerControlShown(int control) const;
    void tintButtons(const engine::Color3B& color, int from);
    void setControlTint(int control, const engine::Color3B& color);
    void showTowerControls();
    void leaveRule();
    void towerAgain();
    void openStagePopup();
    void refreshTicketLabel();

    // Requests and messages.
    void startRequest(int code, int replies);
    void startTowerSweep();
    void showAlarm(int kind);
    void addPopup(engine::Node* popup, int z);

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    int battleType = 0;
    int outcome = 0;
    int difficulty = 0;
    // The normal progress stood at 21 or 25 before this result moved it.
    bool stoodAt21 = false;
    bool stoodAt25 = false;
    int partsMade = 0;
    // The z of the new-content notice a win books, made a part later than its bookkeeping (its
    // popup is one of the heaviest nodes of the result); 0 when the win books none.
    int noticeZ = 0;

    ResultCardNodes cards[kSlots];
    ResultFaceQueue faces;
    engine::Sprite* titleSprite = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* winLight = nullptr;
    engine::Sprite* tipCover = nullptr;
    engine::Sprite* buttons[4] = {};  // repeat, retry, next, lobby
    engine::Sprite* allCheckButton = nullptr;
    engine::Label* allCheckLabel = nullptr;
    engine::Label* counterLabel = nullptr;
    engine::Label* ticketLabel = nullptr;
    int shownTickets = -1;  // the counts the ticket label shows
    int shownTicketCap = -1;
    engine::Sprite* hand = nullptr;
    engine::Sprite* handHint = nullptr;
};
