#pragma once

#include <array>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "shop/GachaHallActions.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "ui/CoverButtons.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The gacha hall: five box kinds, each as a single draw (top row) and a ten draw (bottom row),
// behind the stage and VIP gates, with the gold and diamond balances and their shops, the draw
// rates, and the tutorial's three free single draws. A draw hands the box kind (realtempvalue4)
// and the size (realtempvalue3: 1 single, 2 ten) to GachaBuyOkPopup.
//
// Pushed by the town (back pops it with mainvaluenew 99) or replacing a result scene with
// gameovermovecnt 2 (back re-reads the tickets, request 55, and a new town replaces it); the
// draw result scenes replace themselves with a new hall.
class GachaBoxScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(GachaBoxScene)
    static GachaBoxScene* createScene() { return create(); }

    // The buttons of the hall, as the pressed button remembers them.
    enum Button : int {
        NONE = 0,
        BACK = 1,
        GOLD = 2,
        DIA = 3,
        RATES = 4,
        SINGLE_FIRST = 10,  // 10 + kind - 1: the single draw of a kind
        TEN_FIRST = 20,     // 20 + kind - 1: the ten draw of a kind
    };
    static constexpr int kKinds = 5;

    GachaBoxScene() = default;
    ~GachaBoxScene() override;
    GachaBoxScene(const GachaBoxScene&) = delete;
    GachaBoxScene& operator=(const GachaBoxScene&) = delete;

    const char* getTypeName() const override { return "GachaBoxScene"; }

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);
    void valueFunction();
    void numbercommaFunction(int value);

    // The lock and its cover over a draw button (row 0 single, 1 ten).
    engine::Sprite* lockOf(int kind, int row) const { return locks[row][kind - 1]; }
    engine::Sprite* lockCoverOf(int kind, int row) const { return lockCovers[row][kind - 1]; }
    engine::Sprite* vipSeal() const { return vipSealSprite; }
    engine::Label* lockTextOf(int kind, int row) const { return lockTexts[row][kind - 1]; }
    engine::Label* goldText() const { return goldLabel; }
    engine::Label* diaText() const { return diaLabel; }
    engine::Sprite* lightSprite() const { return light; }
    engine::Sprite* girlLightSprite() const { return girlLight; }
    engine::Sprite* tutorialHand() const { return hand; }
    engine::Sprite* tutorialRing() const { return ring; }
    engine::Sprite* freeMark(int kind) const { return freeMarks[kind - 1]; }
    // The left edge of the rates button (the fitted title's width + 190).
    float ratesLeft() const { return titleWidth + 190.f; }

    std::string textBuffer;

private:
    void buildView();
    void buildLocks();
    void buildTutorial();
    void buildRates();
    void buildVipSeal();
    // The seal goes, and the stage texts of the locks under it show again.
    void hideVipSeal();
    void addButtons();
    void act(int button);
    void actDraw(int kind, bool ten);
    void clearAlarm();
    bool tutorialFinished() const;
    int vipLevel() const;
    void applyTutorialStep();
    void lightPulse();
    void girlLightPulse();
    void hideTenLocks();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    CoverButtons buttons;

    engine::Label* titleLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* girlLight = nullptr;
    std::array<std::array<engine::Sprite*, kKinds>, 2> locks{};
    std::array<std::array<engine::Sprite*, kKinds>, 2> lockCovers{};
    std::array<std::array<engine::Label*, kKinds>, 2> lockTexts{};
    engine::Sprite* vipSealSprite = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* ring = nullptr;
    std::array<engine::Sprite*, 3> freeMarks{};
    float titleWidth = 0.f;

    int lightOpacity = 255;
    int lightPhase = 1;
    int lightHold = 0;
    int girlLightOpacity = 255;
    int girlLightPhase = 0;
    int girlLightCounter = 0;
    float ringScale = 0.8f;
    int ringPhase = 0;
    int handDx = 0;
    int handDy = 0;
    GachaHallActions::Pop goldPop;
    GachaHallActions::Pop diaPop;
    bool vipUnlocked = false;
    bool leavingForTown = false;
};
