#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/TextTable.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "host/CafeListener.h"
#include "host/NaverIdLoginGetProfileListener.h"
#include "host/NaverIdLoginListener.h"

namespace engine {
class Dictionary;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

class ReturnpostApi;
class SaveData;

// One row of the level pass: six ints in the order of the reply keys
// "idx%i", "level%i", "type%i", "cnt%i", "itemid%i", "special%i".
struct LevelPassRow {
    int idx = 0;
    int level = 0;
    int type = 0;
    int cnt = 0;
    int itemid = 0;
    int special = 0;
};

// The process-wide game state: what the server's replies deliver and the screens read, the
// in-memory half of SaveData, the live screens, the guild records, the text table and the
// window geometry, and the helpers every screen shares. Created on first use, never destroyed;
// everything runs on the main thread, nothing is locked.
class GameManager final : public engine::Node,
                          public cafe::CafeListener,
                          public cafe::NaverIdLoginListener,
                          public cafe::NaverIdLoginGetProfileListener {
public:
    // ----- Records ------------------------------------------------------------------------

    // One guild member.
    struct sGuildUserInfo {
        int userIndex = 0;
        int level = 0;
        int face = 0;
        std::string userName;
        int vsPoint = 0;
        int weekVsPoint = 0;
    };

    // One pending application to the player's guild.
    struct sGuildAdmissionList {
        int userIndex = 0;
        int face = 0;
        int level = 0;
        std::string userName;
    };

    // The card of the guild being shown (the player's own or another one).
    struct sGuildSelectInfo {
        int guildIndex = 0;
        int ranking = 0;
        std::string guildName;
        int mark = 0;
        int level = 0;
        std::string masterName;
        int totalPoint = 0;
        int memberCount = 0;
        std::vector<sGuildUserInfo> members;
        int64_t worldVsPoint = 0;
    };

    // One ranked guild inside sGuildRankInfo.
    struct sGuildRankRow {
        int guildIndex = 0;
        std::string guildName;
        int mark = 0;
        int level = 0;
        std::string masterName;
        int allPoint = 0;
        int vsPoint = 0;
        int rank = 0;
        int server = 0;
        int64_t worldVsPoint = 0;
    };

    // One guild ranking as last loaded; at most kRows rows are kept.
    struct sGuildRankInfo {
        static constexpr int kRows = 50;
        int myRank = 0;
        std::string myGuildName;
        std::string myGuildMaster;
        int myGuildMark = 0;
        int myGuildLevel = 0;
        int myGuildAllPoint = 0;
        int rowCount = 0;
        sGuildRankRow rows[kRows];
        int myVsPoint = 0;
    };

    // One row of the guild tower damage ranking.
    struct sGuildTowerRankRow {
        int index = 0;
        std::string guildId;
        std::string master;
        int mark = 0;
        int level = 0;
        int damage1 = 0;  // low part
        int damage2 = 0;  // high part, units of 100 000 000
    };

    // The guild tower damage ranking; reset before each fill.
    struct sGuildTowerRankInfo {
        static constexpr int kRows = 50;
        int myRank = 0;
        std::string myGuildName;
        int myGuildMark = 0;
        int myGuildLevel = 0;
        int myDamage1 = 0;
        int myDamage2 = 0;
        int rowCount = 0;
        sGuildTowerRankRow rows[kRows];
    };

    // One row of the guild finder's list (four are kept).
    struct sGuildListRow {
        int guildIndex = 0;
        int mark = 0;
        int level = 0;
        int memberCount = 0;
        int rank = 0;
        int autoJoin = 0;
        std::string name;
        int points = 0;
    };

    // One guild notice.
    struct sGuildNoticeStruct {
        int noticeIndex = 0;
        std::string title;
        std::string body;
        std::string createDate;
        std::string creatorName;
        // The notice board's order: newest (highest index) first.
        static bool newestFirst(const sGuildNoticeStruct& a, const sGuildNoticeStruct& b) {
            return a.noticeIndex > b.noticeIndex;
        }
    };

    // One announcement waiting for the chat overlay.
    struct sChattingInfo {
        std::string text;
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
    };

    // The publisher platform's mail items (one entry per mail, in reply order).
    struct sPlatformMail {
        std::vector<std::string> messages;
        std::vector<std::string> ids;
        std::vector<std::string> items;
        uint8_t arrived = 0;
    };

    // ----- Lifetime -----------------------------------------------------------------------

    static GameManager* getInstance();
    // True once getInstance has built the object (start-up checks the order of its steps).
    static bool hasInstance();
    // The end of the process for the game state: the object goes and the next getInstance
    // builds it anew. The game never calls it; GameProcess::end does for a test that stands
    // for a new process.
    static void destroyInstance();

    // ----- Helpers --------------------------------------------------------------------------

    void okExit(bool unused);
    // Re-enables a button disabled on its press (a 1.5 s delay runs before it). Defined with the
    // button widget of the UI layer, which it calls.
    static void enableButtonAgain(engine::Node* button);
    std::string replaceAll(std::string& text, const std::string& from, const std::string& to);
    std::string GetStringFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    std::string GetDoubleFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    int GetIntFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    void achievementShow();
    void achievementCheck(const std::string& id);
    void syncTicketCount();

    // Texts and languages.
    std::string getLanguageString(const std::string& key) const;
    std::string getLanguageString2(const std::string& folder, const std::string& file) const;
    const std::string& getLanguageString3() const;
    void FindChildNodeSetColor(engine::Node* node, const engine::Color3B& color);
    // The language value of a device language code ("ko", "zh_TW", ...); 0 for anything not offered.
    static int languageFromDeviceCode(const std::string& code);
    static const char* textCodeOf(int language);
    static const char* pictureFolderOf(int language);
    static const char* fontFileOf(int language);

    // Screen layout.
    engine::Vec2 getWindowCenterOffset();
    engine::Vec2 getWindowResolution();
    engine::Vec2 setPosition_LayerCenterOffset(engine::Node* parent, engine::Node* node, int dx, int dy, float ax,
                                               float ay);
    engine::Vec2 setPosition_LayerTopOffset(engine::Node* parent, engine::Node* node, int dx, int dy, float ax,
                                            float ay);
    engine::Vec2 setPosition_LayerBottomOffset(engine::Node* parent, engine::Node* node, int dx, int dy, float ax,
                                               float ay);
    engine::Vec2 setPosition_WindowCenterOffset(engine::Node* node, int dx, int dy, float ax, float ay);
    engine::Vec2 setPosition_WindowRightOffset(engine::Node* node, int dx, int dy, float ax, float ay);
    engine::Vec2 setPosition_parentWindowCenterOffset(engine::Node* reference, engine::Node* node, int unused, int dx,
                                                      int dy);
    engine::Vec2 addChild_LayerCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy);
    engine::Vec2 addChild_LayerLeftOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy, float ax,
                                          float ay);
    engine::Vec2 addChild_LayerRightOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy, float ax,
                                           float ay);
    engine::Vec2 addChild_WindowCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy);
    engine::Vec2 addChild_WindowLeftOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy);
    engine::Vec2 addChild_WindowRightOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy);
    engine::Vec2 addChild_parentWindowCenterOffset(engine::Node* parent, engine::Node* child, int z, int dx, int dy);
    void DebugLine(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to);
    void DebugLine(engine::Node* parent, engine::Node* target);
    bool containsPointWorld(engine::Node* node, const engine::Vec2& point, int margin);
    bool containsPointWorld(engine::Node* node, const engine::Vec2& point, int marginX, int marginY);

    // Time and number texts.
    int getCurrentDay();
    int getCurrentTime();
    std::string getRemainTimeGlobalText(int hour);
    std::string getRemainTime(int seconds);
    std::string getTimeLeftInStringHMS(int seconds);
    std::string insert_separator(const std::string& text, char separator, int group);

    // Guild tables from "playData.json".
    void guildDataUpdate();
    void guildSelectUserBufStatUpdate(const int* donations);

    // Overlays and notices over a screen (toast 999999, fade 1100000, loading 111100000).
    void showMessage(const std::string& text, engine::Node* parent);
    void blackSpriteCreate(engine::Node* popup, int opacity);
    void showNetworkLoading(engine::Node* parent);
    void showLoading(engine::Node* parent, bool withText);
    void hideLoading(engine::Node* parent);
    void runAnimation(engine::Sprite* sprite, const std::string& name, bool loop, bool removeWhenDone);
    void showBlackFadeOut(engine::Node* parent);

    // Character dresser: codes in gear-slot order (helmet, armour, weapon first).
    void wearFunction(std::vector<int> codes, skeleton::SkeletonAnimation* skeleton);
    void wearFunction2(std::vector<int> codes, skeleton::SkeletonAnimation* skeleton1,
                       skeleton::SkeletonAnimation* skeleton2, skeleton::SkeletonAnimation* skeleton3,
                       skeleton::SkeletonAnimation* skeleton4);

    // Store prices (price slots 0 to 33) and the clipboard.
    static constexpr int kPriceSlots = 34;
    std::string getIAPPrice(int slot);
    void setIAPPriceList(const std::string& price, const std::string& productKey);
    void clipBoardSet(engine::Node* parent, const std::string& text);

    // Community SDK callbacks: the SDK may call them at any time and nothing changes.
    void onCafeSdkStarted() override {}
    void onCafeSdkStopped() override {}
    void onCafeSdkClickAppSchemeBanner(const std::string&) override {}
    void onCafeSdkJoined() override {}
    void onCafeSdkPostedArticle(int, int, int) override {}
    void onCafeSdkPostedComment(int) override {}
    void onCafeSdkDidVote(int) override {}
    void onCafeSdkWidgetScreenshotClick() override {}
    void onCafeSdkOnRecordFinished(const std::string&) override {}
    void onNaverIdLoggedIn(bool) override {}
    void onNaverIdProfileResult(const std::string&) override {}

    // ----- State ----------------------------------------------------------------------------
    // Screen pointers are not owning: the scene graph owns the screens.

    engine::Node* liveMainScene = nullptr;
    engine::Node* liveGuildScene = nullptr;
    engine::Node* liveBattleScene = nullptr;
    engine::Node* liveGuildInfoPopup = nullptr;
    uint8_t networkWaitDone = 0;
    int lobbyTimeMark = 0;
    int currentServerTime = 0;
    int remainInitTime12 = 0;
    int remainInitTime04 = 0;
    int vsDayTopRank = 0;
    int pureDayTopRank = 0;
    int totalCash = 0;
    int raidStage = 0;
    int chattingBlock = 0;
    // "gear_h_6", "gear_w_6", "gear_a_6", "gear_b_6", "gear_p_6", then the same for 5 and 4 stars.
    int gearPackBought[15] = {};
    uint8_t chatBlocked = 0;
    int chatChannel = 1;
    int hackUserState = 0;
    engine::Node* liveDiaOkPopup = nullptr;
    engine::Node* liveSettingPopup = nullptr;
    int accessIndex = -1;
    uint8_t contentLeftFlag = 0;
    std::string clientVersion = "7.8.5";
    int periodicEventId = 0;
    int periodicEventGoods = 0;
    int illusionEntry[6] = {};
    uint8_t webViewOpen = 0;
    int marketCode = 1;
    uint8_t testServer = 0;
    uint8_t testServerList = 0;
    uint8_t developerBuild = 0;
    int clientBuild = 176;
    int announcedBuild = 92;
    int serverCode[3] = {};
    std::string purchaseToken;
    int pingSampleCount = 0;
    int64_t pingDelaySum = 0;
    uint8_t backAutoPause = 0;
    TextTable textTable;  // null, or the "language" object of the text resource
    // Keys (with their language code) already logged as having no text, so each is logged once.
    mutable std::set<std::string> missingTextKeys;
    std::string appVersionText;
    int language = 0;
    int waitOverlayCount = 0;
    int eventRetryCount = 0;
    std::deque<sChattingInfo> chatAnnouncements;
    std::vector<std::string> priceTexts;
    int guildRankingMode = 0;
    int64_t rankSelectedKey = 0;
    std::string rankNames[50];
    int selectedGearUid = 0;
    int serverCheckStart = 0;
    int serverCheckEnd = 0;
    int winWidth = 0;
    int winHeight = 0;
    int winWidthOffset = 0;

    // Guild block.
    int myGuildIndex = 0;  // the copy written by SaveData::setserverGuildIndex
    int guildLevel = 1;
    int guildMemberLimit = 10;
    int myGuildBuff[3] = {};
    int shownGuildBuff[3] = {};
    std::string guildTowerDamageDate;
    std::string guildRewardDate;
    int topGuildMark = 0;
    std::string topGuildId;
    int guildSelectIndex = 0;
    int guildSecondArg = 0;
    int guildPendingAction = 0;
    int guildContext = 0;
    int guildTargetUser = 0;
    int guildSelectServer = 0;
    int guildReplyValue = 0;
    int guildVsTargetGuild = 0;
    int guildVsTickets = 0;
    int guildDamageLow = 0;
    int guildDamageHigh = 0;
    int guildTowerDamageHigh = 0;
    double playerTowerDamage = 0.0;

    std::string sessionText;
    std::string selectedName;
    std::string selectedTexts[2];
    sGuildRankInfo guildRanking;
    std::vector<sGuildAdmissionList> guildAdmissions;
    sGuildTowerRankInfo guildDefendRanking;
    sGuildSelectInfo guildCard;
    sGuildListRow guildSearchResults[4];
    std::vector<sGuildNoticeStruct> guildNotices;

    // Purchase and promotion flags.
    uint8_t loadingOverlayShown = 0;
    uint8_t promoConsumeDone = 0;
    uint8_t consumePurchasePending = 0;
    uint8_t promoCheckPending = 0;
    uint8_t promoInProgress = 0;
    uint8_t purchaseInProgress = 0;
    uint8_t videoRequestBusy = 0;
    uint8_t storePurchaseSending = 0;
    // The last purchase report went without a purchase token.
    uint8_t grantSentWithoutToken = 0;
    uint8_t promoOpenedPurchasePopup = 0;
    uint8_t purchaseRecoveryPending = 0;
    uint8_t promoGrantRunning = 0;
    uint8_t packBoughtPending = 0;
    uint8_t eventPackOnSale = 0;
    std::string promoProductId;
    int dailyVideoCount = 0;
    int dailyEquipVideoCount = 0;
    int nextVideoTime = 0;
    int nextEquipVideoTime = 0;
    sPlatformMail platformMail;
    uint8_t videoRewardsEnabled = 1;
    int videoAdContext = 0;
    // Owned; the game-server client (net layer) creates it for syncTicketCount and the lobby's
    // callback requests.
    ReturnpostApi* gameServerClient = nullptr;
    // How syncTicketCount reaches the game server: the net layer installs a sender that posts
    // the ticket request with the user index. Null: the sync is skipped with a log line.
    std::function<void(int userIndex)> ticketSyncSender;
    int currentUserIndex = 0;
    uint8_t balanceChanged = 0;
    int initnowtime = 0;
    int wideScreenFlag = 0;

    // Screen working values.
    int loginStamp = 0;
    int devToolValue = 0;
    int selectedTag = 0;
    int claimedPostKind = 0;
    int raidGold = 0;
    uint8_t eventRunning = 0;
    uint8_t towerSceneOpen = 0;
    uint8_t towerAutoRepeat = 0;
    uint8_t towerSweepMode = 0;
    uint8_t endBattleAtStart = 0;
    int illusionOffers[6] = {};
    int illusionStepReached = 0;
    int cristalStepCount[5] = {};
    int composeBoxCounts[5] = {};
    uint8_t cristalSeparated = 0;
    std::vector<int> cristalAllGanwhaList;
    std::vector<int> cristalAllGeruyList;
    int equippedCristalUid = 0;
    uint8_t selectedIsEquipped = 0;
    uint8_t equipInProgress = 0;
    uint8_t presetAppliedNotice = 0;
    // The scene stack level of the equipment screen shown last (0 unknown): a compose, +level,
    // lowering, split or grade-up that set out from it comes back in its place.
    std::size_t gearScreenLevel = 0;
    int guildVsPoint = 0;
    int guildVsReward = 0;
    int guildVsWinBonus = 0;
    int guildVsLevelBonus = 0;
    int guildVsGuildBonus = 0;
    int memberScore = 0;
    int memberWeekVsPoint = 0;
    int64_t memberDonation = 0;
    int64_t memberDamage = 0;
    // The shown member's accumulated guild donation ("user_donation_gold_total" of the member
    // sheet); the player's own stays in SaveData MyAccumulatedDonationValue.
    int64_t memberDonationTotal = 0;
    uint8_t cipheredTables = 1;
    int goldMakeLevel = 0;
    int goldMakeExp = 0;
    int goldMakeAddExp = 0;
    int goldMakeStones[6] = {};
    uint8_t goldMakeLevelRaised = 0;
    uint8_t goldMakeRefresh = 0;
    uint8_t goldMakeMode = 0;
    double goldBeforeCollect = 0.0;
    int dailyRewardStep = 0;

    // Cross-server (world) content block.
    int worldVsTicket = 0;
    int worldVsTicketBuy = 0;
    int worldPureTicket = 0;
    int worldPureTicketBuy = 0;
    int worldTopTicket = 0;
    int worldTopTicketBuy = 0;
    int worldRaidTicket = 0;
    int worldRaidTicketBuy = 0;
    int worldTowerTickets = 0;
    int worldVsNewMark = 0;
    int worldPureNewMark = 0;
    // One shot: the next cross-server fetch of a fight of code 1 or 2 sends "revs" 1 (the open
    // fight taken up again), and clears it.
    int worldPendingFight = 0;
    int worldTargetServer = 0;
    int64_t worldScore = 0;
    int64_t worldBestRecord = 0;
    int64_t towerDamage = 0;

    // World-guild block: each world-guild reply overwrites these with its own meaning.
    int lobbyMode = 0;
    int worldGuildState = 0;
    int worldGuildRank = 0;
    int worldGuildResultPoint = 0;
    int worldGuildOpponentServer = 0;
    int worldGuildOpponentRank = 0;
    int worldGuildOpponentAttack = 0;
    int worldGuildOpponentDefence = 0;
    int worldGuildTickets = 0;
    int worldGuildMark = 0;
    int worldGuildOpponentMark = 0;
    int worldGuildOpponentDoll = 0;
    int worldGuildPoint = 0;
    std::string worldGuildOpponentName;
    std::string worldGuildOpponentDollName;
    int64_t worldGuildScore = 0;
    int64_t worldGuildTotal = 0;
    int64_t worldGuildOpponentScore = 0;
    int64_t worldGuildMyDamage = 0;
    int64_t worldGuildOpponentDollHp = 0;
    int64_t worldGuildGuildDamage = 0;
    int64_t worldGuildVsPoint = 0;
    int worldDollFlag = 0;
    int dollHpLevel = 0;
    int dollAttackLevel = 0;
    int dollDefenceLevel = 0;
    int64_t dollHp = 0;
    int dollAttack = 0;
    int dollDefence = 0;
    int dollHpIncrement = 0;
    int dollAttackIncrement = 0;
    int dollDefenceIncrement = 0;
    int dollChoice = 0;
    int dollHpUpgradeCost = 0;
    int dollAttackUpgradeCost = 0;
    int dollDefenceUpgradeCost = 0;
    std::string dollName;
    int64_t dollDonationPool = 0;
    uint8_t guildVsMode = 0;

    // Gear reply block.
    int activePreset = 0;  // "num"
    std::vector<int> presetGearUids;
    int levelPassBought = 0;
    int levelPassIdx = 0;
    int levelPassBuyIdx = 0;
    int levelPassTotalNormalLv = 0;
    int levelPassTotalSpecialLv = 0;
    int levelPassTotalNormalCnt = 0;
    int levelPassTotalSpecialCnt = 0;
    LevelPassRow levelPassFreeRows[5];
    LevelPassRow levelPassPaidRows[5];
    int levelPassSelectTag = 0;
    int levelPassPressState = 0;

private:
    friend class SaveData;
    friend class SaveDataStorage;

    GameManager();
    ~GameManager() override;

    void loadTextTable();

    // The in-memory values of SaveData: its accessors are the only way in.
    struct sMemoryValues {
        int whatserverloading = 0;
        int fullloadingcnt = 0;
        int nowloadingcnt = 0;
        int reloadonoff = 0;
        int backbuttoncnt = 0;
        int realtempvalue12 = 0;
        int realtempvalue8 = 0;
        int realtempvalue9 = 0;
        int normalstrongcnt = 0;
        int autoonoff = 0;
        int autoreonoff = 0;
        int autoreokonoff = 0;
        int vsautocnt = 0;
        int serversotangonoff = 0;
        int whatcontentcnt = 0;
        int whatfightcnt = 0;
        int realtempvalue11 = 0;
        int gameovercnt = 0;
        int timeover = 0;
        int stopcnt = -1;
        int fightcnt = 0;
        int skillusecnt = 0;
        int skilluseonoff = -1;
        int skillmovestoponoff = 0;
        int timemagiconoff = 0;
        int timemagiconoff2 = 0;
        int timemagicrealonoff = 0;
        int animationcnt1 = 0;
        int animationactivecnt1 = 0;
        int animationcnt2 = 0;
        int realbufftouchcnt = 0;
        int nowmusiccnt = 0;
        int boxvalue = 0;
        double serverTowerDamage = 0;
        int whatitemgearing1 = 0;
        int whatitemgearing2 = 0;
        int whatitemgearing3 = 0;
        int whatitemgearing4 = 0;
        int whatitemgearing5 = 0;
        int whatitemgearing6 = 0;
        int whatitemgearing7 = 0;
        int whatitemgearing8 = 0;
        int whatitemgearing9 = 0;
        int whatitemgearing10 = 0;
        int whatitemgearing11 = 0;
        int serverganghwa[11] = {};
        int rechavegear[3][200] = {};
        int uid_gear[200] = {};
        int skilllv[6] = {};
        int skilllunonoff[6][6] = {};
        int serverskillupcnt[5] = {};
        double mygoldvalue = 0;
        int nowstage = 0;
        double recrankvalue[50][50] = {};
        int serverTowerEnterCount = 0;
    };
    sMemoryValues memoryValues;

    // The tutorial step is read on nearly every frame: SaveData keeps a copy here.
    int tutorialCache = 0;
    bool tutorialCacheValid = false;
};
