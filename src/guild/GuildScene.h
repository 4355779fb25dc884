#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GoneAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCheckTarget.h"
#include "lobby/ChannelRewardOffer.h"
#include "net/LobbyPlatformTarget.h"
#include "net/ReplyGuard.h"
#include "net/ReturnpostApi.h"
#include "net/VideoRewardTarget.h"
#include "ui/QuietFrames.h"

namespace engine {
class Event;
class Label;
class Layer;
class Node;
class Ref;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

class GuildBarPicture;
class GuildStreetPicture;

// The guild hub: the second town of the game. One scene class serves three towns, chosen by
// GameManager::lobbyMode when it is built: the guild town (0), the cross-server World town (1)
// and the world-guild town (3). A street that scrolls sideways with its buildings, the top bar,
// the side buttons and, from stage 5, the chat overlay.
//
// Its frame tick is an ordered table of small steps (GuildSceneTick): each finishes a request
// the hub or one of its popups started, or does one piece of the hub's housekeeping. The guild
// screens of other areas are reached only through GuildSceneOpeners.
//
// The definitions are split by topic: GuildSceneBuild (creation, set-up per mode, the top bar,
// redraws), GuildSceneInput (touches, buttons, the back key, the building actions and the ways
// out), GuildSceneTick (the step table and the guild-town steps), GuildSceneWorld (the steps of
// the World and world-guild towns), GuildSceneShell (the lobby's shell work: bans, videos,
// promotions and purchases, the ticket clock, the tutorial hand, the minute check).
class GuildScene final : public engine::Scene,
                         public VideoRewardTarget,
                         public LobbyPlatformTarget,
                         public GuildCheckTarget {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // Building tags (the two versus buildings have a tag each, so that one release fires one).
    static constexpr int kMarkHallTag = 1;
    static constexpr int kInfoHallTag = 2;
    static constexpr int kTowerHallTag = 3;
    static constexpr int kShopHallTag = 4;
    static constexpr int kVsHallTag = 5;
    static constexpr int kVsRankHallTag = 6;
    static constexpr int kArenaHallTag = 100;
    static constexpr int kTempleHallTag = 101;
    static constexpr int kRaidGateTag = 102;
    static constexpr int kWorldGateTag = 104;
    static constexpr int kWorldTowerTag = 105;
    static constexpr int kWorldGuildGateTag = 106;
    static constexpr int kHellHallTag = 107;
    // Children other code looks up.
    static constexpr int kChatTag = 55555;
    static constexpr int kRankingPopupTag = 19900;
    static constexpr int kGuildInfoTag = 10900;
    static constexpr int kNewRecordDotTag = 12560;
    // The doll battle's end, left pending by the battle for the hub it builds.
    static constexpr int kWarEndRequest = 163;
    // Street widths of the three towns.
    static constexpr float kGuildTownWidth = 2320.f;
    static constexpr float kWorldTownWidth = 1580.f;
    static constexpr float kWorldGuildTownWidth = 2000.f;

    // What a tick step did: nothing, acted (the rest of its chain is skipped), or ended the frame.
    enum class StepResult { Idle, Acted, EndFrame };
    struct TickStep {
        const char* name;
        int chain;  // steps of one chain act at most once per frame; 0: no chain
        StepResult (GuildScene::*run)(float dt);
    };
    // The tick's steps in the order of a frame.
    static const std::vector<TickStep>& tickSteps();

    // The hub made at once.
    static GuildScene* createScene();
    // The hub made a part a frame, as the game's openers make it: the first part at once, in the
    // caller's frame, the next ones on the frames after while the screen in front stands still,
    // and the last in the frame `show` puts it on screen (show gets null if it cannot be made).
    static void createOverFrames(std::function<void(GuildScene*)> show);

    GuildScene();
    ~GuildScene() override;
    GuildScene(const GuildScene&) = delete;
    GuildScene& operator=(const GuildScene&) = delete;

    const char* getTypeName() const override { return "GuildScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // ----- set-up and redraws (GuildSceneBuild)
    void setSkeleton();
    void valueFunction();
    // The top bar after a guild was founded or the mark bought (the diamonds).
    void guildValuesChanged() override { valueFunction(); }
    void checkGuildAlarm();
    void newredFunction() override;
    void initFunction();
    void serverFunction();
    void markChange(const std::string& picture);
    void createWorldVsEndPopup();
    void createWorldGuildVsPopup();
    void refreshDollPopup();
    void closePopup();
    void functionNewLog();
    void onGuildBufPopup(engine::Ref* sender, TouchEventType event);
    void enableButtonAgain(engine::Ref* widget);

    // ----- input and ways out (GuildSceneInput)
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onClickBtn(engine::Ref* sender, TouchEventType event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onGuildRankBtn();
    void onGuildInfoBtn();
    void onGuildDefTopBtn();
    void onGuildShopBtn();
    void showTop();
    void showVs();
    void showPure();
    void showRaid();
    void showHell();
    void goToWorldGuildScene();
    void buttonMainScene(engine::Ref* sender, TouchEventType event);
    static void goToMainScene();
    static void goToVsScene();

    // ----- the tick (GuildSceneTick)
    void scheduleFunction(float dt);

    // ----- the lobby's shell work (GuildSceneShell)
    void schedule5Min(float dt);
    void dataUpdate(bool done);
    void cyclic(bool done);
    void goToLogo(float dt);
    void okExit(bool unused);
    void tickettimeFunction();
    void tutorialFunction();
    void questmoveFunction();
    void onPackagePopup(engine::Ref* sender, TouchEventType event);
    void onGuidePopup(engine::Ref* sender, TouchEventType event);
    void onVideoClick(engine::Ref* sender);
    void onVideoEquipStart(engine::Ref* sender);
    void onVideoForGuildSceneDone();
    void onVideoForEquipAdDone();
    void onVideoFailed();
    void promoRequest();
    void requestDiaFromServer() override;
    void startPurchase(const std::string& product) override;
    void startVerifyingANDROID(int index);
    void promoResultPopup(const std::string& product);
    void popupyoutube300dia();
    void okokok(bool unused);
    void youtube300dia(bool ok, const Json::Value& reply);
    void tryAgainyoutube300dia(float dt);

    // What tests and tools read of the scene.
    engine::ui::ScrollView* getTownScroll() const { return townScroll; }
    engine::Layer* getTownLayer() const { return townLayer; }
    engine::Node* building(int tag) const;
    int getPressedTag() const { return pressedTag; }
    int getTouchId() const { return touchId; }
    int getTicketMax() const { return ticketMax; }
    int getStripX(int i) const { return stripX[i]; }
    int getCoverOpacity() const { return coverOpacity; }
    bool isWorldMatchDone() const { return worldMatchDone != 0; }
    bool isWorldRankRequested() const { return worldRankRequested != 0; }
    bool isVideoOnScreen() const { return isVideoStillOnScreen != 0; }
    engine::Node* getBackButton() const { return backButton; }
    engine::Node* getTicketInfoPanel() const;
    engine::Label* getNicknameLabel() const { return nicknameLabel; }
    engine::Label* getTicketLabel() const { return ticketLabel; }
    engine::Label* getXpPercentLabel() const { return xpPercentLabel; }
    engine::Sprite* getXpBar() const { return xpBar; }
    engine::Sprite* getFirstGuildMarkSprite() const { return firstGuildMarkSprite; }
    // Whether the buildings' plates and captions are made (they come from the third frame after
    // the entry on, under the cover); finishBuild() makes the rest at once.
    bool isBuilt() const { return nextDressStep >= (worldTower ? 4 : 1); }
    void finishBuild();

private:
    // ----- building (GuildSceneBuild)
    // The making in the order init runs it: the first part (the scene, the hub's mode and the
    // live pointer), then one part a call; makeNextPart answers false once the last is made.
    static constexpr int kLastMakePart = 5;
    void goneFunction();
    bool makeFirstPart();
    bool makeNextPart();
    void buildTown();
    void buildTopBar();
    void buildTicketClock();
    void buildSideButtons();
    void applyWorldTown();
    void applyWorldGuildTown();
    void dressFirstGuildMark();
    void runDressStep();
    void dressStep(float dt);
    // Once built and quiet for a while, the streets of the towns that may come next, a part a frame.
    void streetAheadStep(float dt);
    void startChat();
    void repairTutorial();
    void startMusicAndResets();
    void battleEndHandoff();
    void questShortcut();
    void banLookupAndConsume();
    void interstitialRule();
    void setNicknameLabel(float size);

    // ----- input (GuildSceneInput)
    engine::Vec2 contentPoint(const engine::Vec2& windowPoint) const;
    bool hits(engine::Node* building, const engine::Vec2& point) const;
    // The buildings in the order the touches test them (present ones only).
    int pressOrder(engine::Node* out[13]) const;
    void fire(engine::Node* building);
    bool startsNothing() const;

    // ----- the tick's operations (GuildSceneTick)
    bool done(int code) const;
    void reset();
    void send(int code);
    void alarm(int kind, int z = 99999);
    void fadeTo(void (*then)());
    // Set by fadeTo: the hub is on its way out and starts no request it could not take.
    bool fadingOut = false;
    void addAtOrigin(engine::Node* node, int z, int tag = -1);
    void resetMessageValues();
    // The arena of vspuretouchcnt (1 the arena, 2 the pure arena) pushed behind the hub's cover.
    void pushArena();
    void refreshNickname();
    // A refusal's message: 10000 -> 191, 11000 -> the given kind, other values the last.
    void refusal(int answer, int notOpen, int other);

    // ----- the steps, in the order of the frame
    StepResult stepWorldWarReport(float dt);
    StepResult stepWorldMatching(float dt);
    StepResult stepWorldWarState(float dt);
    StepResult stepWorldWarResult(float dt);
    StepResult stepGuildVsCheck(float dt);
    StepResult stepWorldRaid(float dt);
    StepResult stepWorldTower(float dt);
    StepResult stepWorldGuildRanking(float dt);
    StepResult stepVsPointRanking(float dt);
    StepResult stepWeeklyVsPointRanking(float dt);
    StepResult stepBanned(float dt);
    StepResult stepVideoLock(float dt);
    StepResult stepPromotionGrant(float dt);
    StepResult stepDailyVideo(float dt);
    StepResult stepVideoReward(float dt);
    StepResult stepPendingPurchase(float dt);
    StepResult stepStrips(float dt);
    StepResult stepParallax(float dt);
    StepResult stepCoverFade(float dt);
    StepResult stepConfirmation(float dt);
    StepResult stepPurchasePopups(float dt);
    StepResult stepResend(float dt);
    StepResult stepReloadPopup(float dt);
    StepResult stepArenaList(float dt);
    StepResult stepGearList(float dt);
    StepResult stepWorldHell(float dt);
    StepResult stepRankingList(float dt);
    StepResult stepDragon(float dt);
    StepResult stepHell(float dt);
    StepResult stepSkills(float dt);
    StepResult stepQuestReset(float dt);
    StepResult stepGearVideo(float dt);
    StepResult stepDayQuest(float dt);
    StepResult stepGuildPointRanking(float dt);
    StepResult stepWorldGuildCard(float dt);
    StepResult stepMyGuild(float dt);
    StepResult stepRecommendedGuilds(float dt);
    StepResult stepWorldRecommended(float dt);
    StepResult stepVsOpponents(float dt);
    StepResult stepVsBattleContents(float dt);
    StepResult stepGuildTower(float dt);
    StepResult stepPendingApplication(float dt);
    StepResult stepMembership(float dt);
    StepResult stepGuildShop(float dt);
    StepResult stepAcknowledgement(float dt);
    StepResult stepVsBattle(float dt);
    StepResult stepNicknameChanged(float dt);
    StepResult stepJoinTutorial(float dt);
    StepResult stepTutorialHand(float dt);
    StepResult stepBackKeyGuard(float dt);
    StepResult stepTicketClock(float dt);
    StepResult stepPendingMessage(float dt);
    StepResult stepTopBar(float dt);
    StepResult stepValueRefresh(float dt);
    StepResult stepFace(float dt);
    StepResult stepWorldArenaList(float dt);

    ValueData valuedata;
    SaveData savedata;
    Sound sound;

    engine::ui::ScrollView* townScroll = nullptr;
    engine::Layer* townLayer = nullptr;
    engine::Layer* farLayer = nullptr;
    engine::Layer* nearLayer = nullptr;
    engine::Sprite* strips[3] = {};
    engine::Sprite* cover = nullptr;
    // Made with the street and put on the top bar, which may come a frame later: held meanwhile.
    engine::RefPtr<engine::Sprite> redDot;
    engine::Sprite* background = nullptr;
    engine::Sprite* backgroundCopies[2] = {};
    engine::Sprite* backLayerCopies[5] = {};
    engine::Label* levelLabel = nullptr;
    engine::Label* nicknameLabel = nullptr;
    engine::Label* ticketLabel = nullptr;
    bool tookFirstTick = false;  // the bar redrawn on the first tick the hub is live
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    engine::Label* xpPercentLabel = nullptr;
    engine::Sprite* xpBar = nullptr;
    engine::Sprite* faceSprite = nullptr;
    std::string nickname;
    engine::Scale9Sprite* ticketInfoPanel = nullptr;
    engine::Label* ticketInfoLabel = nullptr;
    int topButtonHeld = 0;
    int ticketMax = 0;
    int ticketFullShown = 0;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* packageButton = nullptr;
    engine::ui::Button* guideButton = nullptr;

    engine::Node* markHall = nullptr;
    engine::Node* infoHall = nullptr;
    engine::Node* towerHall = nullptr;
    engine::Node* shopHall = nullptr;
    engine::Sprite* shopLight = nullptr;
    engine::Node* vsHall = nullptr;
    engine::Node* vsRankHall = nullptr;
    engine::Sprite* firstGuildMarkSprite = nullptr;
    engine::Node* worldTower = nullptr;
    engine::Node* worldGate = nullptr;
    engine::Node* arenaHall = nullptr;
    engine::Node* templeHall = nullptr;
    engine::Node* raidGate = nullptr;
    engine::Node* hellHall = nullptr;
    engine::Node* worldGuildGate = nullptr;

    int pressedTag = -1;
    int touchId = -1;
    engine::Vec2 touchStart;
    uint8_t isVideoStillOnScreen = 0;
    uint8_t worldRankRequested = 0;
    uint8_t worldMatchDone = 0;
    int tutorialPoints[16] = {};
    float phaseTimers[3] = {0.3f, 0.6f, 0.9f};
    std::vector<engine::RefPtr<engine::Node>> popupStack;
    ReturnpostApi::Holder serverApi;
    // The callback requests through GameManager's client (the channel reward) hold its tickets.
    ReplyGuard replyGuard;
    ChannelRewardOffer channelReward{*this, replyGuard};

    float videoLockTimer = 0.f;
    int stripX[3] = {0, 1280, 2560};
    int stripFrameCount = 0;
    int coverOpacity = 255;
    int nextMakePart = 0;
    int nextDressStep = 0;
    int dressWait = 2;
    // The street taken for this hub, kept until its plates are shown.
    std::unique_ptr<GuildStreetPicture> street;
    // The top bar and side buttons taken for this hub, kept until both are on it.
    std::unique_ptr<GuildBarPicture> bar;
    QuietFrames quiet;
    float ticketClockTimer = 0.f;
    int shownFaceCode = 0;

    // The tutorial hand and its working values.
    engine::Sprite* tutorialHands[2] = {};
    engine::Sprite* tutorialMarks[2] = {};
    float tutorialScale = 0.8f;
    int tutorialPhase = 0;
    int tutorialOffset[2] = {};
    int tutorialHandHidden = 0;
    // What its going does for others (the live pointer, the lobby mark, its popups and pictures
    // let go of, its replies dropped) comes in the frame the hub goes; the rest is memory, freed
    // over the frames after.
    engine::GoneAtOnce goneAtOnce{this, [this] { goneFunction(); }};
};
