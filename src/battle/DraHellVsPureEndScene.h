#pragma once

#include <cstdint>
#include <string>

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

// The result of the arena (BATTLE_TYPE 1), guild versus (2), the dragon raid (3), hell training
// (5), the pure arena (6) and tower defence (8), each also across servers (a battle started
// while GameManager::lobbyMode is 1). The battle's end controller opens it once the content's end
// report has been answered.
//
// It reads what the report left (cards, ranks, scores), shows a title, the content's record panel
// and up to six reward cards the player turns over, and leads back to the arena, the lobby or the
// guild hub; after a lost guild-versus, raid, hell or tower-defence battle three tips lead to the
// gear screen, to the lobby with the skill screen, or to the gacha hall.
//
// Card i's nodes: back (the card back), frame (its face), face (the gear, crystal or gold
// picture), star, name, amount, flash (the light over a card just turned), spin (the turning
// flash behind a face-down card) and glow.
class DraHellVsPureEndScene final : public engine::Scene {
public:
    static constexpr int kSlots = 6;

    static DraHellVsPureEndScene* createScene();
    ENGINE_CREATE_FUNC(DraHellVsPureEndScene)
    // Made over frames: beginBuild makes the first part (the outcome booked from the stored
    // values, null when the scene cannot be made) and buildPart one more, answering whether more
    // follow; init makes them back to back.
    static DraHellVsPureEndScene* beginBuild();
    bool buildPart();

    DraHellVsPureEndScene() = default;
    ~DraHellVsPureEndScene() override;
    DraHellVsPureEndScene(const DraHellVsPureEndScene&) = delete;
    DraHellVsPureEndScene& operator=(const DraHellVsPureEndScene&) = delete;

    const char* getTypeName() const override { return "DraHellVsPureEndScene"; }

    bool init() override;
    void serverFunction();
    void scheduleFunction(float dt);
    void winnameFunction();
    void cardaniFunction();
    void effectFunction();
    void whatnameFunction(int star, int item);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    // ----- State
    ScrollRect cardRect[kSlots];
    ScrollRect touchRect;
    int cardStar[kSlots] = {};
    int cardItem[kSlots] = {};
    int cardState[kSlots] = {};  // 0 not dealt, 1 face down, 2 open
    int cardGlowMode[kSlots] = {};
    int cardLightStage[kSlots] = {};
    int cardLightHold[kSlots] = {};
    int cardLightAlpha[kSlots] = {};
    int cardCount = 0;
    int openedCardCount = 0;
    bool goldCard = false;  // the last card is the raid's gold
    int xShift = 0;
    int64_t scoreValue = 0;
    int64_t bestValue = 0;
    int64_t rankValue = 0;
    std::string towerDamageText;
    std::string itemName;
    int nameFontSize = 18;
    int pressedButton = 0;  // 1 all-check, 2 close, 6..8 the lose tips
    int phase = 0;          // 0 start, 1 fading in, 2 cards dealt, 5 all open
    int fadeAlpha = 0;
    float titleScale = 1.f;
    int titleLightAngle = 0;
    int screenFlashAlpha = 255;
    int effectOn = 0;
    int flashAngle = 0;
    int glowAlpha = 0;
    int glowStage = 0;
    int glowHold = 0;
    int pulseAlpha = 255;
    int pulseStage = 0;
    int pulseHold = 0;

private:
    enum Button { NONE = 0, ALL_CHECK = 1, CLOSE = 2, TIP1 = 6, TIP2 = 7, TIP3 = 8 };

    bool won() const { return outcome == 1; }
    bool lost() const { return outcome == 2; }
    bool crossServer() const { return lobbyMode == 1; }
    bool arena() const { return content == 1 || content == 6; }

    // init's parts.
    bool initHead();
    void raidStageNotice();
    void buildFrame();
    void buildCard(int i);
    void makeFace(int i);
    bool goldAt(int i) const;
    bool crystalAt(int i);
    void contentPanel();
    void arenaPanel();
    void recordPanel();
    // The guild duel's panel in parts: its cards (turned at once), then its lines of points from
    // `from` up to `to`, the title with the last.
    static constexpr int kGuildVersusLines = 5;
    void guildVersusCards();
    void guildVersusLines(int from, int to);
    void crossServerPoints();
    void closingSteps();
    void closingPart();
    // The title of a panel: the key's text in the text-title languages (or in every language
    // when `labelAlways`), else the localized picture.
    void showTitle(const char* key, const engine::Color3B& color, const char* folder, const char* file,
                   bool labelAlways = false);
    engine::Label* ensureTitleLabel();
    void setRow(int row, const std::string& text, const std::string& font);
    std::string numberText(int64_t value) const;
    std::string rankText(int64_t rank) const;

    // Touches and exits.
    bool inButtonArea(float x, float y) const;
    int tipAt(float x, float y) const;
    void turnCard(int i);
    void whiteButtons();
    void closeExit(bool backKey);
    void startRequest(int code, int replies);
    void leaveTo(engine::Scene* scene);

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    int content = 0;
    int outcome = 0;
    int lobbyMode = 0;
    int partsMade = 0;

    ResultCardNodes cards[kSlots];
    ResultFaceQueue faces;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* allCheckButton = nullptr;
    engine::Label* allCheckLabel = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* titleLight = nullptr;
    engine::Sprite* screenFlash = nullptr;
    engine::Sprite* tipCover = nullptr;
    engine::Label* valueLabel[3] = {};
    engine::Label* captionLabel[3] = {};
    engine::Label* rankChangeLabel = nullptr;
};
