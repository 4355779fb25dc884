#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/scene/Scene.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/ArenaVariant.h"
#include "pvp/MiniGearSlot.h"
#include "ui/QuietFrames.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

class ArenaScreenPicture;

// The core of the two arena screens, VsPopup (the arena) and PureVsPopup (the pure arena,
// fought without skills): a full scene with the player's dressed fighter over the player's card,
// three stored opponents as cards, the day's entries with the refresh or the purchase of an entry,
// the fight cool-down, the gold and diamonds, and the buttons of the arena. In the cross-server
// town (GameManager::lobbyMode 1) the same screen plays against players of all servers with the
// cross-server tickets. What differs between the two arenas is their ArenaVariant.
//
// The scene stands at (x-offset, window centre y - 360), so its children take plain 1280 x 720
// design positions; overlays meant for the whole window go at (-x-offset, 0). Its requests go
// through the ServerWait values and a ServerLoadingPopup; the frame tick takes each reply. The
// screens of other areas it opens are behind one function each (ArenaScreenOpeners.cpp).
class ArenaScreen : public engine::Scene {
public:
    static constexpr int kOpponents = 3;
    static constexpr int kSlots = MiniGearSlot::kShownSlots;
    static constexpr int kSkills = 5;

    ~ArenaScreen() override;
    ArenaScreen(const ArenaScreen&) = delete;
    ArenaScreen& operator=(const ArenaScreen&) = delete;

    const ArenaVariant& variant() const { return arena; }
    // The opponents' cards are made on the frames after the screen's, one a frame under the
    // entry cover; true once all three are.
    bool isBuilt() const { return opponentsBuilt >= kOpponents; }

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The player's arena state: opponents, ranks, entry figures, worn codes, skills.
    void serverFunction();
    // The entry action area, the cool-down and the entries, after serverFunction.
    void priceFunction();
    // The opponents from ArenaOpponentTable, their faces and the covers of empty places.
    void serversangdeFunction();
    // Every number of both sides; the cross-server lines last.
    void numbervalueFunction();
    void setValueLable();
    void sangdenumbervalueFunction();
    void myminiFunction();
    void sangdeminiFunction();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void scheduleFunction(float dt);

    // Touch codes.
    enum Button : int {
        NONE = 0,
        BACK = 1,
        HELP = 2,
        GOLD = 3,
        DIAMONDS = 4,
        RANKING = 5,
        ENTRY_ACTION = 6,
        FIGHT_FIRST = 7,  // 7, 8, 9: opponent 0, 1, 2
        MINI_FIRST = 10,  // 10 + 5i + j: opponent i's slot j < 5; 10 to 14 also my slots 1 to 5
        RECORDS = 30,
        OPPONENT_SIXTH = 31,  // 31 + i
        MY_SIXTH = 40,
        SHEET_LAST = 50,  // opponent 2; 60 opponent 1; 70 opponent 0
    };

    // ---- values (one member each)
    int64_t nowTime = 0;
    std::string opponentNames[kOpponents];
    int currentRank = 0;
    int bestRank = 0;
    int skillLevels[kSkills] = {};
    int skillRuneCounts[kSkills] = {};
    int opponentLevels[kOpponents] = {};
    int opponentRanks[kOpponents] = {};
    int entriesLeft = 0;
    int entryPrice = 0;
    int buysMade = 0;
    int buyLimit = 0;
    int opponentGearCodes[kOpponents][kSlots] = {};
    int touchedButton = NONE;
    int opponentMiniX[kOpponents][kSlots] = {};
    int opponentMiniY[kOpponents][kSlots] = {};
    int cooldownLeft = 0;
    int cooldownFrames = 0;
    int cooldownTotal = 0;
    float pulseScale = 1.f;
    int pulseTarget = 0;  // 0 none, 1 cooldownLabel, 2 entriesLabel
    int pulsePhase = 0;   // 0 growing, 1 shrinking
    float goldPulseScale = 0.f;
    float diaPulseScale = 0.f;
    int goldPulseOn = 0;
    int diaPulseOn = 0;
    int goldPulsePhase = 0;
    int diaPulsePhase = 0;
    int coverAlpha = 255;
    int refreshWaitFrames = 0;
    int petSlotX = 40;
    int petSlotY = 455;
    std::vector<int> myGearCodes;
    // A refused cross-server battle check on an arena that replaced the result scene: the
    // message the scene that replaces it shows.
    int leavingMessage = 0;

    // ---- nodes (the scene graph owns them)
    skeleton::SkeletonAnimation* myFighter = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* currencyFrame = nullptr;
    engine::Sprite* opponentIdFrames[kOpponents] = {};
    engine::Sprite* opponentLevelFrames[kOpponents] = {};
    engine::Sprite* entryActionButton = nullptr;
    engine::Sprite* miniPressCover = nullptr;
    engine::Sprite* helpButton = nullptr;
    engine::Sprite* auxSealA = nullptr;
    engine::Sprite* auxSealB = nullptr;
    engine::Sprite* sixthSeal = nullptr;
    engine::Sprite* recordButton = nullptr;
    engine::Sprite* opponentFaces[kOpponents] = {};
    engine::Sprite* fadeCover = nullptr;
    engine::Sprite* emptyOpponentCards[kOpponents] = {};
    engine::Sprite* recordNewMark = nullptr;
    // The frames, star strips, item pictures (and on the player's card the +level badges).
    MiniGearSlot myGear[kSlots];
    MiniGearSlot opponentGear[kOpponents][kSlots];
    engine::Label* titleLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    engine::Label* myRankLabel = nullptr;
    engine::Label* myGearPowerLabel = nullptr;
    engine::Label* mySkillPowerLabel = nullptr;
    engine::Label* myBestRankLabel = nullptr;
    engine::Label* opponentNameLabels[kOpponents] = {};
    engine::Label* opponentRankLabels[kOpponents] = {};
    engine::Label* opponentPowerLabels[kOpponents] = {};
    engine::Label* opponentLevelLabels[kOpponents] = {};
    engine::Label* buyPriceLabel = nullptr;
    engine::Label* cooldownLabel = nullptr;
    engine::Label* entriesLabel = nullptr;
    engine::Label* buyCountLabel = nullptr;
    engine::Label* refreshWaitLabel = nullptr;
    engine::Label* recordCaption = nullptr;
    engine::Label* actionCaptionLabels[2] = {};
    engine::Label* emptyCardTexts[kOpponents] = {};

    // The cool-down length at a VIP level: 500 - 50 x level, never below 0.
    static int cooldownLengthAt(int vipLevel);
    // The cross-server price of the next entry by the buys still open: 30, 50, 70, 90, 110.
    static int worldEntryPrice(int buysLeft);

    // The stored cool-down start is the device time minus this.
    static constexpr int64_t kClockBase = 1512365000;

protected:
    explicit ArenaScreen(const ArenaVariant& variant);
    // init in parts, for a screen made a part a frame: the state it reads and the clock first,
    // then the next part; false once the last is made.
    bool makeFirstPart();
    bool makeNextPart();

private:
    // The entry action area, the cool-down and the entries from the state as last read.
    void showPrice();
    bool worldMode() const;
    float offset() const;
    engine::Vec2 windowOrigin() const;

    // init
    void buildEmptyPlaces();
    void showFace(int i, const std::string& face);
    void buildEmptyCards();
    void buildComposition();
    void buildOpponentCard(int i);
    void buildNextOpponent();
    void drawOpponentNumbers(int j);
    void buildSeals();

    // touches
    bool inRect(int code, float x, float y) const;
    bool opponentMiniAt(int i, int j, float x, float y) const;
    void showPress(int code);
    void hidePress(int code);
    void pressAction(int code);
    void entryAction();
    void fight(int opponent);
    void ownGear(int code);
    void viewGear(int code, int plus, int category);
    void opponentGearPress(int opponent, int slot);
    void openSheet(int opponent);
    void fetchOpponent(int opponent, bool forFight);
    void leave();
    void setOwnSet();
    void setOpponentSet(int opponent);

    // tick
    void tickStep(ArenaTickStep step);
    void stepBackGuard();
    void stepCoverFade();
    void stepCooldown();
    void stepLabelPulse();
    void stepCurrency();
    void stepBattleCheck();
    void stepWorldSheet();
    void stepLocalSheet();
    void stepFight();
    void stepWorldBuy();
    void stepLocalBuy();
    void stepRecords();
    void stepRefresh(int code);
    void stepRanking();
    void stepLeave();
    // Replaces the arena with the scene it leaves to, the leaving message over it.
    void leaveTo(engine::Scene* next);
    void stepBattleStart();
    void stepRefreshWait();
    void fightFetched(int code, int verdict);
    void redrawOpponents();
    bool goldPopupOpen() const;

    // requests and messages
    bool answered(int code) const;
    void startRequest(int code, int replies = 1);
    void showMessage(int kind);
    void resetMessage();
    void closeRefused(int kind);

    // the screens of other areas (ArenaScreenOpeners.cpp)
    void openInformationPopup();
    void openGoldBuyPopup();
    void openDiaPopup();
    void openRankingPopup();
    void openVsRecordPopup();
    void pushRankInformationScene();
    void openBookGearInformationPopup3();
    void openBookGearInformationPopup2();

    // The table as serversangdeFunction read it. A build or a redraw reads it once: the numbers
    // that follow in the same call take it from here instead of reading every key again.
    ArenaOpponentTable::Opponent readOpponents[kOpponents];
    bool opponentsJustRead = false;
    // The picture each opponent's face was made from last.
    std::string shownFaces[kOpponents];
    // While the first part is made the faces read are only noted: their pictures load with the
    // composition on the next frame, off the opener's frame.
    bool facesHeld = false;
    std::string heldFaces[kOpponents];
    int opponentsBuilt = 0;
    int entryPart = 0;
    // The parts made ahead, held until the last card is made.
    std::unique_ptr<ArenaScreenPicture> madeAhead;
    // Once made and quiet for a while, the screen makes the next screen's parts of its kind.
    QuietFrames quiet;
    bool nextMade = false;

    const ArenaVariant& arena;
    ValueData valueData;
    SaveData saveData;
    Sound sound;
};
