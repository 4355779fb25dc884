#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "lobby/ChannelRewardOffer.h"
#include "lobby/CountdownText.h"
#include "lobby/TownStreetParts.h"
#include "net/LobbyPlatformTarget.h"
#include "net/ReplyGuard.h"
#include "net/ReturnpostApi.h"
#include "net/VideoRewardTarget.h"
#include "ui/ScrollRect.h"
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

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

class TownPicture;

// The town: the scene the player comes back to after every battle, result and content screen.
// A town picture 2724 points wide that the finger drags, eleven content buildings and three
// special ones (guild hall, infinite tower, world gate), a drifting sky, the top bar, the bottom
// bar and the side buttons.
//
// Its frame tick is the lobby's state machine over server waits: it finishes the requests that
// the town itself started and opens the screen each reply is for. Every return to the town
// builds a new scene; the latest one is GameManager::liveMainScene, through which the host's
// callbacks and other screens reach it.
//
// The operations are split over units by topic: MainSceneBuild (the scene and its layout),
// MainSceneStartup, MainSceneTick, MainSceneChecks (minute check, back key, exits),
// MainSceneTopBar, MainSceneContents (unlocks, animations, tutorial pointers), MainSceneTouches,
// MainSceneArena, MainSceneQuest, MainSceneMenu, MainSceneVideo, MainScenePromotion,
// MainSceneChannel, MainSceneEvent and MainSceneOpeners (the screens of other areas).
class MainScene final : public engine::Scene, public VideoRewardTarget, public LobbyPlatformTarget {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kContents = 11;
    static constexpr int kChatTag = 55555;
    static constexpr int kArenaChoiceTag = 13355;
    static constexpr int kDailyRewardTag = 20011;
    static constexpr int kBagPopupTag = 10011;
    static constexpr int kDiaPopupTag = 14355;
    static constexpr int kLevelPassTag = 12355;
    static constexpr int kGuildHallTag = 2;
    static constexpr int kTowerTag = 100;
    static constexpr int kWorldGateTag = 105;
    // A promotion check the activity never answers gives up after this long.
    static constexpr float kPromoAnswerTimeout = 15.f;

    // The town made at once: its init runs its parts back to back.
    static MainScene* createScene();
    // The town made a part a frame: the first part now, in the caller's frame (it reads the clock
    // and becomes GameManager::liveMainScene), one part on each frame after (the screen in front
    // stands still meanwhile), and on the frame after the last `show` hands the town over (it
    // replaces the running scene with it, or with a transition to it).
    static void buildOverFrames(std::function<void(MainScene*)> show);
    // How the other screens leave for the town: made over frames, it then replaces the whole
    // scene stack; `present` answers what replaces it (the town in a transition, say), the town itself
    // when empty. It runs in the show's frame, so what it adds to the town comes after the build.
    static void replaceRunningScene(std::function<engine::Scene*(MainScene*)> present = {});

    MainScene();
    ~MainScene() override;
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    const char* getTypeName() const override { return "MainScene"; }

    bool init() override;
    void initFunction();
    // The town's parts beside the street are made over the first frames under the entry cover,
    // one step a frame; true once every part is there.
    bool isBuilt() const { return nextBuildStep >= kBuildSteps; }
    // Makes at once what the entry frames have not made yet.
    void finishBuild();
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ----- frame tick and minute check
    void scheduleFunction(float dt);
    void schedule5Min(float dt);
    void dataUpdate(bool done);
    void cyclic(bool done);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void checkGuildAlarm();
    void goToLogo(float dt);
    void okExit(bool unused);
    void serverFunction();

    // ----- top bar, ticket clock, red dots
    void valueFunction();
    void tickettimeFunction();
    void newredFunction() override;
    bool bCheckQuestSucess();

    // ----- contents
    void contentsonoffFunction();
    void checkLevelUp();
    void contentsaniFunction();
    void tutorialFunction();
    void checkDoubleTouch();

    // ----- town touches and buildings
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    static bool collision(const ScrollRect& a, const ScrollRect& b);
    void onGuildMove();
    void goToGuildScene();
    void onMoveMuhanTop();
    void goToWorldScene();
    void onClick(engine::Ref* sender);

    // ----- arena choice, quest shortcut, menu buttons
    void createVsPopup();
    // The same choice made again as the town comes back: what it shows read now, its parts made
    // aside on the town's next three frames while the one up stays, which it then replaces.
    void createVsPopupOverFrames();
    bool isMakingVsPopup() const;
    void onClickButton(engine::Ref* sender);
    void questmoveFunction();
    void onClickBtn(engine::Ref* sender, TouchEventType event);
    void button6starPackage(engine::Ref* sender, TouchEventType event);
    void onPackagePopup(engine::Ref* sender, TouchEventType event);
    void onGuidePopup(engine::Ref* sender, TouchEventType event);
    void onClickTestBtn(engine::Ref* sender, TouchEventType event);
    void onClickAdminBtn(engine::Ref* sender, TouchEventType event);
    void closePopup();
    void RefreshBagPopup();
    // A popup that the back key and closePopup close, newest first; the scene keeps it retained.
    void retainNode(engine::Node* node);

    // ----- rewarded videos
    void onVideoClick(engine::Ref* sender);
    void onVideoEquipStart(engine::Ref* sender);
    void onVideoForMainSceneDone();
    void onVideoForEquipAdDone();
    // The activity reported a failed or aborted video of the town.
    void onVideoFailed();
    void updateNextVideoAvailable();
    void updateEquipNextVideoAvailable();
    int getNextVideoTimeLeft();
    int getNextEquipVideoTimeLeft();
    void onVideoInfoClick(engine::Ref* sender);
    void onVideoInfoEquipClick(engine::Ref* sender);
    void onDailyPopupStart(engine::Ref* sender);
    void onDailyMul(engine::Ref* sender);
    void showLoading(int code);
    void hideLoading();

    // ----- store promotions and purchase checks
    void promoRequest();
    // The purchase index of a redeemed store product text, 0 for none.
    static int getConsumIndex(const std::string& product);
    void requestDiaFromServer() override;
    void startVerifyingANDROID(int index);
    // Verifies the store's record of a promotion purchase with the publisher platform for a lobby
    // scene (its grant follows); a record that cannot be verified only lifts the loading layer.
    static void verifyPromotionPurchase(engine::Node* scene, int index);
    void promoResultPopup(const std::string& product, int index);
    void startPurchase(const std::string& product) override;
    // The verification the publisher platform gets for a purchase record (a JSON object text).
    static std::string purchaseVerification(int server, int userIndex, int index, const std::string& record);

    // ----- video channel and community page
    void popupyoutube300dia();
    void okokok(bool unused);
    void youtube300dia(bool ok, const Json::Value& reply);
    void tryAgainyoutube300dia(float dt);
    void naverCafeGo(bool unused);
    void onYoutubeBtn(engine::Ref* sender, TouchEventType event);

    // ----- periodic event
    void eventBtnCheckCallbackFun(bool ok, const Json::Value& reply);
    void onEventPopup(engine::Ref* sender, TouchEventType event);
    void eventCheckCallbackFun(bool ok, const Json::Value& reply);
    void tryAgain(float dt);

    // What tests and tools read of the scene.
    engine::ui::ScrollView* getTownScroll() const { return townScroll; }
    engine::Layer* getTownLayer() const { return townLayer; }
    const ScrollRect& getContentRect(int content) const { return contentRects[content - 1]; }
    bool isContentOpen(int content) const { return contentOpen[content - 1] != 0; }
    int getTicketCap() const { return ticketCap; }
    bool isVideoOnScreen() const { return isVideoStillOnScreen != 0; }
    int getTrackedTouch() const { return trackedTouch; }
    int getPressedContent() const { return pressedContent; }
    // The code of the request the town itself started and still waits for (0 none).
    int getOwnRequest() const { return ownRequestCode; }

private:
    // ----- building (MainSceneBuild)
    // Makes the next of init's parts, in the order init runs them: true while parts are left.
    static constexpr int kInitParts = 7;
    bool makeInitPart();
    void buildTown();
    void takePicture(const TownPicture& picture);
    void buildTutorialPointers();
    void showPlateDots();
    void buildBottomBar();
    void buildTopBar();
    void buildTopBarButtons();
    void buildTopBarValues();
    void buildEquipVideoButton();
    void buildDailyButton();
    void buildPackageButton();
    void buildLevelPassButton();
    void buildVideoButton();
    void buildVideoCaptions();
    void buildEventButton();
    void buildBottomButtons(int first, int last);
    void buildStarPackageButton();
    void buildTestMarks();
    // Runs the next build step on the frames after the entry (see isBuilt).
    void buildStep(float dt);
    void runBuildStep();
    void pictureAheadStep(float dt);
    // What the event reply asked of the event button, shown when the button is made.
    void showEventState();
    engine::ui::Button* makeButton(const std::string& picture);
    engine::Label* makeCaption(const std::string& key, float size, float widest);
    static float onWindowWidth(const engine::Node* button);
    float sideX(float wide, float normal) const;

    // ----- start-up (MainSceneStartup)
    void startEventCheck();
    void startChat();
    void repairTutorial();
    void startMusicAndResets();
    void adCheck();
    void contentRefreshAndReturn();
    void banLookupAndConsume();

    // ----- waits and popups (MainSceneTick)
    bool requestComplete(int code) const;
    void clearWait();
    void startRequest(int code, int replies = 1);
    void showKind(int kind);
    // While the tutorial runs (its step below 999), a control it does not point at refuses with
    // message 65: true when it did.
    bool refusedByTutorial();
    void showFreeText(const std::string& text, const engine::Color3B& color, int frames);
    void resetMessageValues();
    void addAtOrigin(engine::Node* node, int z, int tag = -1);
    void coverBlack();
    bool grantPromotionProduct();
    void refreshNickname();
    void runServerWaits();
    void runTownMotion(float dt);
    void pollPromotion(float dt);
    void unlockTower();

    // ----- contents (MainSceneContents)
    void tintContent(int content, const engine::Color3B& color);
    void restoreContent(int content);
    void tintSpecial(engine::Node* building, const engine::Color3B& color);
    void openContent(int content);
    engine::Vec2 townPoint(const engine::Touch* touch) const;
    bool specialGateReached(int tag) const;
    engine::Node* specialBuilding(int tag) const;

    // ----- top bar helpers (MainSceneTopBar)
    void setNicknameLabel(float size);
    void showValues(bool balances);
    // Clears the label's bit in unwrittenLabels; answers whether it was set.
    bool takeUnwritten(int label);

    // ----- videos (MainSceneVideo)
    int remainingCooldown(int nextTime, const char* key);
    void lockButton(const char* name);
    void handVideoToServer(int code);

    // ----- event (MainSceneEvent)
    static int eventField(const Json::Value& reply, const char* key);
    void eventRetryOrGiveUp(void (MainScene::*retry)(float));

    // ----- the screens of other areas (MainSceneOpeners): each names its screen in the log
    void openShopPopup();
    void openStageMapPopup();
    void pushGachaBoxScene();
    void openMirrorPopup();
    void openCavePopup();
    void openIllusionPopup();
    void openDragonPopup();
    void openHellPopup();
    // The gold mine over the town: at z 99999 from the building, 100000 from the quest shortcut.
    void openGoldMakePopup(int z = 99999);
    void pushMuhanTopScene();
    void replaceWithGuildScene(bool crossFade);
    void pushVsPopup();
    void pushPureVsPopup();
    void openPostPopup();
    void openNewQuestPopup();
    void openDailyRewardPopup();
    void openLevelPassPopup();
    void openVideoAdsHelpPopup();
    void openVideoAdsEquipHelpPopup();
    void openBookPopup();
    void openPackGearPopup();
    void pushAdEquipCardScene();
    void openBagPopup();
    void pushGearScene();
    void openSkillUpgradePopup();
    void openAllRankingPopup();
    void openSettingPopup();
    void openInformationPopup(int topic);
    void openDiaPopup(bool withTag);
    void openDiaPurchase(int iapIndex);
    void openPurchaseVerification(int iapIndex);
    void openTicketBuyPopup(int z);
    void openGoldBuyPopup();
    void openPackBuyPopup(int z);
    void openPeriodicEventPopup(int uniqueId, int serverTime, int endDate, int rewardDate, int goods, int gear4,
                                int gear5, int cri4, int cri5);
    void openGuildOKPopup(int type, const std::string& text);
    void openChattingPopup();
    void openTutorialGirlPopup();
    void openTutorialJoinPopup();
    void openHackuserPopup();
    void replaceWithLogoScene();
    void openTestPopup();
    void askPlatformBanStatus();

    ValueData valuedata;
    SaveData savedata;
    Sound sound;

    ScrollRect touchRect{-1, -1, 1, 1};
    ScrollRect contentRects[kContents] = {};
    engine::ui::ScrollView* townScroll = nullptr;
    engine::Layer* townLayer = nullptr;
    engine::Label* valueLabels[6] = {};
    engine::Label* ticketInfoLabel = nullptr;
    engine::Label* bottomLabels[6] = {};
    engine::Scale9Sprite* ticketInfoBox = nullptr;
    engine::Sprite* expBar = nullptr;
    engine::Sprite* newRedDots[7] = {};
    // What the town acts on in the street it took from its picture.
    TownStreetParts street;
    engine::Sprite* skySprites[3] = {};
    engine::Sprite* mountainSprite = nullptr;
    engine::Sprite* citySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* blackCover = nullptr;
    engine::Sprite* tutorialHands[2] = {};
    engine::Sprite* tutorialMarks[2] = {};
    engine::Sprite* tutorialHandTop = nullptr;
    engine::Sprite* tutorialMarkTop = nullptr;
    engine::ui::Button* eventButton = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* topBar = nullptr;
    // The top bar's texts as valueFunction last composed them (the balances once it has).
    struct TopBarValues {
        float expWidth = 0.f;
        std::string percent;
        std::string level;
        bool balances = false;
        std::string tickets;
        std::string gold;
        float goldSize = 27.f;
        std::string diamonds;
    };
    TopBarValues shownValues;
    // The values those texts were composed from (the balances' once shownValues has them).
    struct TopBarSource {
        bool progress = false;
        int level = 0;
        int experience = 0;
        int tickets = 0;
        int ticketCap = 0;
        uint64_t goldBits = 0;
        int diamonds = 0;
    };
    TopBarSource composedFrom;
    // The value labels (bits by their index) whose text was composed anew since it was written:
    // the town refreshes the bar twice in some ticks, mostly to the texts it already shows.
    unsigned unwrittenLabels = kEveryValueLabel;
    static constexpr unsigned kEveryValueLabel = 0x3f;
    float nicknameSize = 25.f;
    // The width the experience bar was last made with.
    float expBarWidth = -1.f;
    // The build steps run so far, and the frames the entry waits before the first: the frame
    // after the entry takes the replies to the entry's requests, the next one the chat's first
    // lines.
    static constexpr int kBuildSteps = 12;
    static constexpr int kBuildQuietFrames = 2;
    int nextBuildStep = 0;
    int buildWait = kBuildQuietFrames;
    // The init parts made so far (see makeInitPart).
    int nextInitPart = 0;
    // How long the town has been quiet, made, before it makes the next town's picture.
    QuietFrames quiet;
    // The next lobby's ban lookup envelope was sealed (on the first quiet frame).
    bool banLookupSealed = false;
    // The red dots' state asked for before their buttons were made (index as newRedDots).
    bool redDotShown[7] = {};
    // The event reply's verdict for the button: 0 none yet, 1 hidden, 2 shown; and whether it
    // restarted the countdown label.
    int eventButtonState = 0;
    bool eventCountdownSet = false;
    engine::ui::Button* starPackageButton = nullptr;
    int pressedTag = -1;
    // The player's nickname as stored when the town was built (any length).
    std::string nickname;
    int pressedContent = 0;
    int heldTopButton = 0;
    int ticketCap = 0;
    int ticketFullShown = 0;
    engine::Vec2 touchStart;
    int skyX[3] = {0, 1340, 2680};
    int skyTick = 0;
    int contentOpen[kContents] = {};
    int ani1State = 0;
    int ani1Opacity = 0;
    int ani1Index = 0;
    int ani1Target = 0;
    int ani1Count = 0;
    int ani7State[4] = {};
    int ani7Opacity[4] = {};
    int ani7Count[4] = {};
    int ani10Opacity = 0;
    int ani10Phase = 0;
    int faceCode = 0;
    int blackCoverOpacity = 255;
    int doubleTouchGuard = 0;
    float tutorialScale = 0.8f;
    int tutorialPhase = 0;
    int tutorialOffset[2] = {};
    int tutorialHandHidden = 0;
    int bagRequested = 0;
    float ticketClockTimer = 0.f;
    int trackedTouch = -1;
    std::vector<engine::RefPtr<engine::Node>> retainedNodes;
    int64_t initTime = 0;
    int eventStartLeft = 0;
    engine::Label* eventTimeLabel = nullptr;
    // The daily video's button (once its captions are made) and its cool-down text, checked every
    // frame.
    engine::ui::Button* videoButton = nullptr;
    engine::Label* videoTimeLabel = nullptr;
    engine::Label* equipVideoTimeLabel = nullptr;
    uint8_t isVideoStillOnScreen = 0;
    float videoLockTimer = 0.f;
    float promoPollDelay = 0.f;
    ReturnpostApi::Holder serverApi;
    int bagRequestPurpose = 0;
    uint8_t gearChainPending = 0;

    // The callback requests through GameManager's client hold a ticket of this guard.
    ReplyGuard replyGuard;
    // The video-channel reward offer (its claim holds tickets of replyGuard).
    ChannelRewardOffer channelReward{*this, replyGuard};
    // The request this scene started and waits for: only its replies are the town's to finish.
    int ownRequestCode = 0;
    // How long the activity has had to answer the promotion check.
    float promoWaitTime = 0.f;
    // What the event countdown and the video buttons show, so that a frame changes only what
    // changed.
    std::string eventTimeText;
    std::string videoTimeText;
    std::string equipVideoTimeText;
    CountdownText eventCountdown;
    CountdownText videoCountdown;
    CountdownText equipVideoCountdown;
    int videoCountShown = -1;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
