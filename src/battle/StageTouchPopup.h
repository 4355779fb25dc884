#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The stage detail: one campaign stage before it is played. A board with the stage's title, its
// monster, the chapter's help text, the stage's one drop with its grade, the sweep-ticket count
// and three buttons: close, sweep and start.
//
// The opener sets the difficulty (normalstrongcnt), chapter (realtempvalue8) and stage
// (realtempvalue9), and realtempvalue16 1 when it is the stage result scene (which then starts
// the battle itself), builds the popup and adds it at z-order 99999 with anchor (0, 0), at
// (0, 0) over the map and at (-x-offset, 0) over the result scene.
//
// Start: a ticket check (request 22); granted, one stamina ticket is spent, the pre-battle
// loading overlay preloads the stage and the scene is replaced by the stage battle. Sweep of a
// cleared stage: ticket check, quest progress (60), ticket use (98) and then the stage result
// (12), after which the sweep scene is pushed and the popup waits underneath for the next sweep.
// While the repeat battle is on the popup starts by itself 14 ticks after it opens and its
// buttons take no press.
//
// The popup is named "StageTouchPopup". Node names for whoever reads the screen: "board",
// "pressCover", "monster", "title", "help", "dropName", "dropGrade", "sweepCount",
// "tutorialHand", "tutorialHighlight".
class StageTouchPopup final : public engine::Layer {
public:
    static StageTouchPopup* create();

    StageTouchPopup();
    ~StageTouchPopup() override;
    StageTouchPopup(const StageTouchPopup&) = delete;
    StageTouchPopup& operator=(const StageTouchPopup&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void monsterlocationFunction();
    // Writes n with thousands separators into sweepCountText.
    void numbercommaFunction(int n);
    void serverFunction();
    // The drop entry: looks up the stage's drop and fills dropNameLabel and dropGrade.
    void itemnameFunction();
    // Shows the board, the title and the child tagged 100 again, after the material preview
    // that hid them closes over this popup.
    void showagainFunction();
    void scheduleFunction(float dt);
    // Replaces the running scene with the stage battle.
    void goToTrainingScene();

    // Request codes of the start and the sweep.
    static constexpr int kTicketCheckCode = 22;
    static constexpr int kQuestCode = 60;
    static constexpr int kStageResultCode = 12;
    static constexpr int kTicketUseCode = 98;

private:
    enum Button { BUTTON_NONE = 0, BUTTON_CLOSE = 1, BUTTON_SWEEP = 2, BUTTON_START = 3 };

    int buttonAt(const engine::Vec2& at) const;
    bool inButton(int button, const engine::Vec2& at) const;
    void addBoardLabel(const std::string& key, float size, float width, float x, float y, const engine::Vec2& anchor);
    void buildHelpLabel(const std::string& font);

    void closeHandler();
    void startHandler();
    void startRequest();
    void sweepHandler();
    void spendStaminaTicket(bool syncWithServer);
    void moveTicketClock(int newCount);
    void refreshSweepCount();

    void sendRequest(int code);
    void showMessage(int kind);
    void serverWaitStep();
    bool answered(int code) const;
    void ticketCheckAnswered();
    void questAnswered();
    void ticketUseAnswered();
    void stageResultAnswered();
    int drawBoxCount() const;
    void tutorialHintStep();
    void addLoadingOverlay();
    void pushSweepScene();
    void closePopup();

    SaveData savedata;
    Sound sound;

    engine::Sprite* board = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* monsterSprite = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialHighlight = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* helpLabel = nullptr;
    engine::Label* dropNameLabel = nullptr;
    engine::Label* gradeLabel = nullptr;
    engine::Label* sweepCountLabel = nullptr;

    int64_t clock = 0;
    int sweepTicketCount = 0;
    int stageTicketCount = 0;
    int boardX = 0;
    int boardY = 136;
    int pressedButton = BUTTON_NONE;
    std::string sweepCountText;
    int monsterSlot = 0;
    int monsterX = 120;
    int monsterY = 245;
    float monsterScale = 1.f;
    int dropGrade = 0;
    int ticketCap = 0;
    float highlightScale = 0.8f;
    int handDx = 0;
    int handDy = 0;
    int pulsePhase = 0;
    int autoStartCounter = 0;
    bool closed = false;
};
