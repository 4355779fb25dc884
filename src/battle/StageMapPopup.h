#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The campaign map: one chapter of one difficulty as a picture with ten stage spots, the current
// stage's blinking light, covers over the locked stages of the progress chapter, two arrows that
// slide to the neighbouring chapters and, from stage 22 on, tabs for the three difficulties.
// A playable stage opens StageTouchPopup over the map. The map sends no request: everything it
// shows follows from the stored progress of each difficulty and the map geometry.
//
// Openers build it, give it anchor and position (0, 0) and add it to the lobby scene at z-order
// 99999. It takes every touch while it is up and removes itself on its close button or the back
// key. Positions are design points of the 1280 x 720 window plus the wide-screen offset W; the
// stage spots are relative to the map origin (W + 64, 10).
//
// The map is named "StageMapPopup"; its nodes carry names for whoever reads the screen:
// "mapPicture0"/"mapPicture1" (the chapter at rest and the one sliding in), "titleLabel0"/
// "titleLabel1", "leftArrow", "rightArrow", "closeButton", "stageLight", "pressCover",
// "stageCover2".."stageCover10", "tab1".."tab3" with "tabLabel1".."tabLabel3", "tutorialHand",
// "tutorialMarker".
class StageMapPopup final : public engine::Layer {
public:
    static StageMapPopup* create();

    StageMapPopup();
    ~StageMapPopup() override;
    StageMapPopup(const StageMapPopup&) = delete;
    StageMapPopup& operator=(const StageMapPopup&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void scheduleFunction(float dt);
    // One frame of a chapter slide; nothing while the map is at rest.
    void mapmoveFunction();
    // Applies the selected difficulty: tab colours, progress, chapter, light, covers, arrows.
    void sunhubuttonFunction();
    void nowstagelightFunction();
    void firstwhatstageFunction();
    void nexttouchonoffFunction();
    void touchareaFunction();
    void locationFunction();

private:
    // Touch regions, in touch x minus the wide-screen offset.
    enum PressedCode {
        PRESSED_NONE = 0,
        PRESSED_TAB1 = 16,
        PRESSED_TAB2 = 17,
        PRESSED_TAB3 = 18,
        PRESSED_LEFT = 101,
        PRESSED_RIGHT = 102,
        PRESSED_CLOSE = 103,
    };

    int progressOf(int difficulty) const;
    void capProgress();
    bool inStageRect(int stage, const engine::Vec2& at) const;
    bool inLeftArrow(const engine::Vec2& at) const;
    bool inRightArrow(const engine::Vec2& at) const;
    bool inClose(const engine::Vec2& at) const;
    bool inTab(int tab, const engine::Vec2& at) const;
    bool tabPressable(int tab) const;
    int progressStage() const;
    bool isLightStage(int stage) const;
    // The stage the running tutorial points at (0 for none).
    int tutorialStage() const;

    void applyArrowRules();
    void showTitle(int picture, int chapter);
    void showPicture(int picture, int chapter);
    std::string coverPicture(int chapter, int stage) const;
    void placeTutorialPointer();
    void tintTab(int tab, const engine::Color3B& colour);

    void releaseStage(int stage);
    void chapterStep(int direction);
    void showMessage(int kind);
    void closeMap();

    SaveData savedata;
    Sound sound;

    engine::Sprite* mapPictures[2] = {};
    engine::Label* titleLabels[2] = {};
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* leftArrow = nullptr;
    engine::Sprite* rightArrow = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* stageCovers[9] = {};
    engine::Sprite* stageLight = nullptr;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialMarker = nullptr;
    engine::Sprite* tabButtons[3] = {};
    engine::Label* tabLabels[3] = {};

    int mapDifficulty = 1;
    int mapProgress = 0;
    int progressChapter = 0;
    int shownChapter = 0;
    int allCleared = 0;
    int leftArrowShown = 0;
    int rightArrowShown = 0;
    int pressedCode = PRESSED_NONE;
    int slideMode = 0;
    int slideX = 0;
    int mapOriginX = 0;
    int mapOriginY = 0;
    int stageRectX[10] = {};
    int stageRectY[10] = {};
    int stageRectWidth[10] = {};
    int stageRectHeight[10] = {};
    int coverX[9] = {};
    int coverY[9] = {};
    int lightX = 0;
    int lightY = 0;
    int lightOpacity = 255;
    int lightBlinkPhase = 0;
    int lightHoldCount = 0;
    float arrowBob = 0.f;
    int arrowBobPhase = 0;
    float markerScale = 0.8f;
    int markerPulsePhase = 0;
    int handOffsetX = 0;
    int handOffsetY = 0;
    bool closed = false;
};
