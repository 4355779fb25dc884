#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <json/value.h>

#include "core/SaveData.h"
#include "net/ReplyTree.h"
#include "net/UserLoadReply.h"

class UserLoadReading;

namespace engine {
class HttpRequest;
class HttpResponse;
}  // namespace engine

// The client of the game server: one request method, one completion and (where the reply is
// read) one reply reader per endpoint. Not a singleton: GameManager, each wait overlay and the
// two lobby scenes hold their own (through ReturnpostApi::Holder), and each sends only through
// its own, so a reply always lands in the object of the owner that sent the request.
//
// Adding an endpoint (endpoint families each have a section below and units of their own,
// ReturnpostApi<Family>.cpp):
//   - the request method builds its parameters with FormParams (texts are form-encoded) and
//     calls a sender with the path and its completion:
//         newRequestData("gear2", FormParams().add("gear_dep", dep).text(),
//                        &ReturnpostApi::gearpostRequestCompleted);
//   - the reply reader, `bool xxxParseJson(const std::string& body)`, reads the body with
//     ServerReply::parse into the object's reply storage (ServerReply's readers never throw and
//     give defaults for missing keys or other JSON types) and returns false when the body is not
//     a JSON array (or lacks what the endpoint cannot do without);
//   - the completion follows the completion pattern:
//         if (!readReply(response, &ReturnpostApi::xxxParseJson)) return;
//         ... copy the reply storage into SaveData / GameManager ...
//         ServerWait::countReply();
//     readReply logs the reply; one that is not status 200, not JSON or not an array ends the
//     wait as a failure. completeReply is the whole pattern for a reader that stores all it reads.
//   - completions run on the main thread and may arrive after the owner has gone: they touch
//     only this object and the shared state (the request keeps this object alive).
// Register the request codes that fire the endpoint in the family's *RequestCodes unit.
class ReturnpostApi final : public std::enable_shared_from_this<ReturnpostApi> {
public:
    // A completion method of this class.
    using Completion = void (ReturnpostApi::*)(engine::HttpResponse* response);
    using CheckCallback = std::function<void(bool)>;
    using ResultCallback = std::function<void(bool, const Json::Value&)>;

    // The one way to make a client: requests hold it by a shared reference until their
    // completions have run.
    static std::shared_ptr<ReturnpostApi> create();

    // How an owner holds its client: a plain member. When the owner goes, its callbacks are
    // dropped (they may point into the owner); the object itself stays alive until the replies
    // of its requests have run.
    class Holder final {
    public:
        Holder();
        ~Holder();
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ReturnpostApi* operator->() const { return m_api.get(); }
        ReturnpostApi& operator*() const { return *m_api; }
        ReturnpostApi* get() const { return m_api.get(); }
        const std::shared_ptr<ReturnpostApi>& shared() const { return m_api; }

    private:
        std::shared_ptr<ReturnpostApi> m_api;
    };

    // GameManager's own client (GameManager::gameServerClient) and its ticket sync sender,
    // made once and kept for the life of the process.
    static void attachToGameManager();

    ~ReturnpostApi();
    ReturnpostApi(const ReturnpostApi&) = delete;
    // The blocks of clients that have gone serve the next ones (see ReturnpostApi.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    ReturnpostApi& operator=(const ReturnpostApi&) = delete;

    // Clears the three stored callbacks (the owner is going).
    void dropCallbacks();

    // ===== Transport =========================================================================

    // POST to the game server's base + "/" + path + ".php". The body is the server part
    // ("server_dist=n&"), "user_index=", "&uniid=" and, when not empty, "&" + parameters.
    // With a reader, the reply is also read off the frame (ReplyTree::Reader).
    void newRequestData(const std::string& path, const std::string& parameters, Completion completion,
                        ReplyTree::Reader reader = nullptr);
    // GET of base + "/" + path + ".php?server_dist=n&user_index=i" (no login stamp, no parameters).
    void newRequestGETData(const std::string& path, Completion completion, ReplyTree::Reader reader = nullptr);
    // With version or serverCode set: POST of the parameters, as the whole body, to the
    // distribution server's version page or server-list page; otherwise newRequestData.
    void requestData(const std::string& path, const std::string& parameters, Completion completion, bool flag1,
                     bool version, bool serverCode, bool flag4, ReplyTree::Reader reader = nullptr);
    // POST of the body, unchanged, to the admin host of a server on port 5000 + "/" + path, or to
    // the admin distribution addresses; with the session's authorization header when asked.
    void adminRequestData(int server, const std::string& path, const std::string& body, Completion completion,
                          bool withAuthorization, bool version, bool serverCode);
    // Replaces the request's header lines by "Authorization:<user index>/<access token>".
    void setAuthorization(engine::HttpRequest* request);
    void requestData2(const std::string& path, int ignored, Completion completion);
    // The reply logger: delay statistics, then the status or the body in slices of 1000
    // characters, credentials masked. The first step of every completion.
    void logText(engine::HttpResponse* response);

    // The body of a game-server POST for a path and its parameter text (see newRequestData).
    std::string requestBody(const std::string& path, const std::string& parameters) const;
    // Status 200 (a transport failure has no status).
    static bool replySucceeded(const engine::HttpResponse* response);
    // A reply reader of this class.
    using Reader = bool (ReturnpostApi::*)(const std::string& body);
    // The completion pattern's opening: logs the reply and reads it with the reader (none: the
    // status alone). False when the reply is not status 200 or the reader refuses it: the wait
    // has then been ended as a failure.
    bool readReply(engine::HttpResponse* response, Reader reader = nullptr);
    // The same without the log, for the few completions that do not log their reply.
    bool acceptReply(engine::HttpResponse* response, Reader reader = nullptr);
    // The whole completion pattern, for an endpoint whose reader stores all it reads.
    void completeReply(engine::HttpResponse* response, Reader reader = nullptr);
    // The reader of a reply of which nothing is used: it must still be the game server's array.
    bool replyIsArray(const std::string& body);

    // ===== Version check and server list =======================================================

    void versionpostRequest();
    bool versionParseJson(const std::string& body);
    void versionpostRequestCompleted(engine::HttpResponse* response);
    void servercodepostRequest();
    bool servercodeParseJson(const std::string& body);
    void servercodepostRequestCompleted(engine::HttpResponse* response);

    // ===== Account and session =================================================================

    void usermakepostRequest(const std::string& phoneKey);
    bool usermakeParseJson(const std::string& body);
    void usermakepostRequestCompleted(engine::HttpResponse* response);
    // A phone key of 2 characters or fewer is refused before sending (GameManager's boot message).
    void sessionpostRequest(const std::string& phoneKey, int loginKind);
    bool sessionParseJson(const std::string& body);
    void sessionpostRequestCompleted(engine::HttpResponse* response);
    void googleloginpostRequest(const std::string& uid, int code, int userIndex);
    bool googleloginParseJson(const std::string& body);
    void googleloginpostRequestCompleted(engine::HttpResponse* response);
    void pushtokenpostRequest(const std::string& token);
    void pushtokenpostRequestCompleted(engine::HttpResponse* response);
    void selectserverpostRequest(int userIndex, int serverNo, int code);
    bool selectserverParseJson(const std::string& body);
    void selectserverpostRequestCompleted(engine::HttpResponse* response);
    void deleteRequest();
    bool deleteParseJson(const std::string& body);
    void deleteRequestCompleted(engine::HttpResponse* response);

    // ===== Title ranking, user values and tickets ==============================================

    void introrankpostRequest();
    bool introrankParseJson(const std::string& body);
    void introrankpostRequestCompleted(engine::HttpResponse* response);
    void uservaluepostRequest(int code, const std::string& changeId);
    bool uservalueParseJson(const std::string& body);
    void uservaluepostRequestCompleted(engine::HttpResponse* response);
    void ticketallvaluepostRequest(int userIndex);
    bool ticketallvalueParseJson(const std::string& body);
    void ticketallvaluepostRequestCompleted(engine::HttpResponse* response);
    // The sanction value of the title ranking ("hack") or the periodic check ("hackuser"):
    // stored as it stands in rechackusercnt; 20001 and 20002 also set
    // GameManager::hackUserState to 1 and 2, any other value leaves it.
    void storeSanction(int value);
    // The background ticket sync: outside the request runner, no wait value changes.
    void ticketSyncRequest(int userIndex);
    void ticketSyncRequestCompleted(engine::HttpResponse* response);

    // ===== Full user load ======================================================================

    void userallvaluepostRequest(int userIndex);
    // False for an empty body, a body that is not a JSON array, or a reply without its required
    // texts; then nothing of the reply is stored.
    bool userallvalueParseJson(const std::string& body);
    // Writes the reading's lines, then, when it was accepted, the values its reader stores.
    bool storeUserLoad(const UserLoadReading& reading);
    void userallvaluepostRequestCompleted(engine::HttpResponse* response);

    // ===== Server time, periodic checks, test codes and admin ==================================

    void getCurrentTimeRequest();
    bool getCurrentTimeParseJson(const std::string& body);
    void getCurrentTimeRequestCompleted(engine::HttpResponse* response);
    // The lobby's periodic account check; the callback runs with true on a good reply.
    void cyclicCheck(CheckCallback callback);
    bool cyclicCheckParseJson(const std::string& body);
    void cyclicCheckCompleted(engine::HttpResponse* response);
    // The maintenance-window check: sends nothing (only its reader exists).
    void serverCheck(CheckCallback callback);
    bool serverCheckParseJson(const std::string& body);
    void serverCheckCompleted(engine::HttpResponse* response);
    void chattingBlockRequest();
    bool chattingBlockParseJson(const std::string& body);
    void chattingBlockRequestCompleted(engine::HttpResponse* response);
    void testCodeRequest(int code);
    bool testCodeParseJson(const std::string& body);
    void testCodeRequestCompleted(engine::HttpResponse* response);
    void adminRequest(int code, int index, int server, const std::string& note);
    bool adminParseJson(const std::string& body);
    void adminRequestCompleted(engine::HttpResponse* response);

    // ===== Play and PvP endpoints (ReturnpostApiPlay*.cpp) =====================================

    // Every family's completion: log (except where noted), status 200 and a JSON array (the
    // test monsters: any text), the reply read into the storage below, the copies into SaveData /
    // GameManager, then the count.
    // Values the protocol has the client report (box counts, gold, damage, records, rolled
    // rewards) are sent as they are: the server trusts them and decides with them.

    // --- Battle ends: stages, dragon raid, mirror (ReturnpostApiPlayStage.cpp)
    void gameoverpostRequest(int boxvalue, int nowstage1, int nowstage2, int sotangonoff);
    bool gameoverParseJson(const std::string& body);
    void gameoverpostCompleted(engine::HttpResponse* response);
    void gameover2postRequest(int boxvalue, int nowstage1, int nowstage2);
    bool gameover2ParseJson(const std::string& body);
    void gameover2postCompleted(engine::HttpResponse* response);
    void gameover3postRequest(int boxvalue, int nowstage1, int nowstage2);
    bool gameover3ParseJson(const std::string& body);
    void gameover3postCompleted(engine::HttpResponse* response);
    // Clears GameManager::raidGold; sucess is judged on the untruncated drahellnowvalue.
    void dragonRaidEndRequest(int grade, int64_t record);
    bool dragonRaidEndParseJson(const std::string& body);
    void dragonRaidEndCompleted(engine::HttpResponse* response);
    void mirrorendpostRequest();
    void mirrorendpostRequestCompleted(engine::HttpResponse* response);

    // --- Quests and the tutorial reward (ReturnpostApiPlayQuest.cpp)
    void questgetRequest(int userIndex);  // GET; the user index is not sent
    bool questgetParseJson(const std::string& body);
    void questgetCompleted(engine::HttpResponse* response);
    void questpostRequest(int code);
    bool questpostParseJson(const std::string& body);
    void questpostRequestCompleted(engine::HttpResponse* response);
    void questAddRequest(int code);  // completion without the log step
    bool questAddParseJson(const std::string& body);
    void questAddCompleted(engine::HttpResponse* response);
    void dayquestinitpostRequest();
    void dayquestinitpostRequestCompleted(engine::HttpResponse* response);
    void tutorialbosangpostRequest();
    void tutorialbosangpostRequestCompleted(engine::HttpResponse* response);

    // --- Skills (ReturnpostApiPlaySkill.cpp)
    void skillgetRequest(int userIndex);  // GET; the user index is not sent
    bool skillgetParseJson(const std::string& body);
    void skillgetRequestCompleted(engine::HttpResponse* response);
    void skilluppostRequest(int code);
    bool skillupParseJson(const std::string& body);
    void skilluppostRequestCompleted(engine::HttpResponse* response);
    void skillupgradepostRequest(int code);  // completion without the log step
    bool skillupgradeParseJson(const std::string& body);
    void skillupgradepostRequestCompleted(engine::HttpResponse* response);
    void skilllunpostRequest(int code, int luncode, int whatitem1, int whatitem2, int whatitem3, int whatitem4,
                             int whatitem5, int whatitem6, int whatitemvalue1, int whatitemvalue2, int whatitemvalue3,
                             int whatitemvalue4, int whatitemvalue5, int whatitemvalue6);
    bool skilllunpostParseJson(const std::string& body);
    void skilllunpostRequestCompleted(engine::HttpResponse* response);

    // --- Tickets, the periodic-event side check, the gold collect (ReturnpostApiPlayTicket.cpp)
    // Codes 1 and 3 also send the uncounted periodic-event check.
    void ticketCheckpostRequest(int code);
    bool ticketCheckParseJson(const std::string& body);
    void ticketCheckpostRequestCompleted(engine::HttpResponse* response);
    void asynchronousPeriodicEventCheckCompleted(engine::HttpResponse* response);
    // Clears GameManager::periodicEventGoods.
    void ticketusepostRequest(int code);
    bool ticketuseParseJson(const std::string& body);
    void ticketusepostRequestCompleted(engine::HttpResponse* response);
    void goldmakepostRequest();
    bool goldmakeParseJson(const std::string& body);
    void goldmakepostRequestCompleted(engine::HttpResponse* response);

    // --- Arenas, local and cross-server (ReturnpostApiPlayArena.cpp)
    void contentsGetRequest(int code, int startrank, int sangde_index);
    bool contentsParseJson(const std::string& body);
    void contentsGetRequestCompleted(engine::HttpResponse* response);
    // A successful refresh is followed by the ticket re-read (counted on its own).
    void vspurerefreshpostRequest(int userIndex, int code);
    bool vspurerefreshParseJson(const std::string& body);
    void vspurerefreshpostRequestCompleted(engine::HttpResponse* response);
    void loserecordtouchpostRequest(int userIndex, int vspure);  // completion without the log step
    bool loserecordtouchParseJson(const std::string& body);
    void loserecordtouchpostRequestCompleted(engine::HttpResponse* response);
    // Raises GameManager::contentLeftFlag (an advertisement is due).
    void drahellpostRequest(int code, int64_t record);
    bool drahellParseJson(const std::string& body);
    void drahellpostCompleted(engine::HttpResponse* response);
    void worldvspurerefreshpostRequest(int userIndex, int code);
    bool worldvspurerefreshParseJson(const std::string& body);
    void worldvspurerefreshpostRequestCompleted(engine::HttpResponse* response);
    // Reads and clears GameManager::worldPendingFight.
    void contentsWorldGetRequest(int code, int sangde_server, int sangde_index);
    bool contentsWorldParseJson(const std::string& body);
    void contentsWorldGetRequestCompleted(engine::HttpResponse* response);
    void worldVsEndRequest(int code);
    bool worldVsEndParseJson(const std::string& body);
    void worldVsEndpostRequestCompleted(engine::HttpResponse* response);
    // Its reply is read for the code it sent (worldBuyCode): the counters of the entry bought.
    void worldBuyTiketRequest(int code);
    bool worldBuyTiketEndParseJson(const std::string& body);
    void worldBuyTiketpostRequestCompleted(engine::HttpResponse* response);
    void worldloserecordpostRequest(int vspure);
    bool worldloserecordParseJson(const std::string& body);
    void worldloserecordpostRequestCompleted(engine::HttpResponse* response);
    // Clears the pending opponents (rows 11 and 12 of sendvspuregear) and TempVsSangdae first.
    void worldBattlepostRequest(int code);
    bool worldBattleParseJson(const std::string& body);
    void worldBattlepostRequestCompleted(engine::HttpResponse* response);

    // --- Rankings, local and cross-server (ReturnpostApiPlayRanking.cpp)
    void rankpostRequest(int code, int userIndex);  // the user index is not sent
    bool rankParseJson(const std::string& body);
    void rankpostRequestCompleted(engine::HttpResponse* response);
    void drahellmyrankpostRequest(int code, int userIndex);  // the user index is not sent
    bool drahellmyrankParseJson(const std::string& body);
    void drahellmyrankpostRequestCompleted(engine::HttpResponse* response);
    void worldrankpostRequest(int code);
    bool worldrankParseJson(const std::string& body);
    void worldrankpostRequestCompleted(engine::HttpResponse* response);
    // Complete, but no request code fires it.
    void worldmyrankpostRequest(int code);
    bool worldmyrankParseJson(const std::string& body);
    void worldmyrankpostRequestCompleted(engine::HttpResponse* response);

    // --- Illusion trial (ReturnpostApiPlayIllusion.cpp)
    // Clears the six offers before sending.
    void illusionEnterRequest();
    bool illusionEnterParseJson(const std::string& body);
    void illusionEnterRequestCompleted(engine::HttpResponse* response);
    // The step of GameManager::selectedTag + 1.
    void IllusionRewardListRequest();
    bool IllusionRewardParseJson(const std::string& body);
    void IllusionRewardRequestCompleted(engine::HttpResponse* response);
    // The step reached (illusionStep, at least 1); raises illusionbest and hands the step on in
    // GameManager::guildSelectIndex.
    void illusionEndRequest();
    bool illusionEndParseJson(const std::string& body);
    void illusionEndRequestCompleted(engine::HttpResponse* response);

    // --- Infinite tower, gold mine, test monsters (ReturnpostApiPlayTower.cpp)
    // Both tower reports roll the floor's client rewards again and report them.
    void muhanEndListRequest();
    bool muhanEndParseJson(const std::string& body);
    void muhanEndRequestCompleted(engine::HttpResponse* response);
    void muhanSotangEndListRequest();
    bool muhanSotangEndParseJson(const std::string& body);
    void muhanSotangEndRequestCompleted(engine::HttpResponse* response);
    void GoldMakeEnterListRequest();
    bool GoldMakeEnterParseJson(const std::string& body);
    void GoldMakeEnterRequestCompleted(engine::HttpResponse* response);
    // Clears GameManager::goldMakeLevelRaised.
    void GoldMakeLevelUpListRequest();
    bool GoldMakeLevelUpParseJson(const std::string& body);
    void GoldMakeLevelUpRequestCompleted(engine::HttpResponse* response);
    // GET of the outside test-data address (deployment setting kTestMonsterAddress).
    void monsterListRequest(int unused);
    bool monsterParseJson(const std::string& body);
    void monsterRequestCompleted(engine::HttpResponse* response);
    static constexpr const char* kTestMonsterAddress = "tools.testmonster";

    // --- Cross-server town, tower and raid (ReturnpostApiPlayWorld.cpp)
    // Clears the two new-record marks before sending.
    void worldEnterGetRequest();
    bool worldEnterParseJson(const std::string& body);
    void worldEnterGetRequestCompleted(engine::HttpResponse* response);
    void worldtoppostRequest();
    bool worldtopParseJson(const std::string& body);
    void worldtoppostRequestCompleted(engine::HttpResponse* response);
    void worldraidinfopostRequest();
    bool worldraidinfoParseJson(const std::string& body);
    void worldraidinfoRequestCompleted(engine::HttpResponse* response);
    void worldraidtiketpostRequest();
    bool worldraidtiketParseJson(const std::string& body);
    void worldraidtiketRequestCompleted(engine::HttpResponse* response);

    // --- Reply storage of the play and PvP families. Kept between replies: a reply that lacks
    // an element leaves what an earlier reply put there (where the family reads by loop).
    int returnValue = 0;                // the last "return" of the families that read one
    int whatCode[10] = {};              // stage reports: "whatcode%i"
    int giveValue[10] = {};             // "givevalue%i"
    int whatGearCode[10] = {};          // "whatgearcode%i"
    int realCode[5] = {};               // battle ends: "realcode%i"
    int realBox = 0;                    // "realbox"
    int realRank = 0;                   // "realrank"
    int questRewardTaken[25] = {};      // "suryung01" .. "suryung25"
    int skillLevel[5] = {};             // "skilllv" of skills 1..5
    int skillRune[5][6] = {};           // "lun1" .. "lun6"
    int skillTier[5] = {};              // "skilllv_2"
    int opponentSkill[5] = {};          // "skill%i"
    int opponentRune[5][6] = {};        // "lun0-%i" .. "lun4-%i", slots 1..6
    int opponentGear[11] = {};          // "sangdegear%i"
    int opponentGearPlus[11] = {};      // "sangdeganghwa%i"
    int opponentSkillLv[5] = {};        // "sangdeskilllv%i"
    std::string arenaOpponentName[3];   // "sangdeid%i"
    int arenaOpponentLevel[3] = {};     // "sangdelv%i"
    int arenaOpponentRank[3] = {};      // "sangderank%i"
    int arenaOpponentGear[3][9] = {};   // "sangdegear%i", one element per opponent
    int arenaOpponentGearPlus[3][9] = {};  // "sangdeganghwa%i", one element per opponent
    int arenaMyRank = 0;                // "myrank"
    int arenaBestRank = 0;              // "bestrank"
    int refreshUserIndex = 0;           // the user index of the last local refresh sent
    std::string recordAttackerName[10]; // "id%i" of the defence record
    int recordValue[5][10] = {};        // "whatlose%i", "lv%i", "rank%i", "headgear%i", "newonoff%i"
    std::string rankName[50];           // "id%i"
    int rankIndex[50] = {};             // "index%i"
    int rankHead[50] = {};              // "head%i"
    int rankLevel[50] = {};             // "lv%i"
    double rankRecord[50] = {};         // "record%i"
    int rankExtra[50] = {};             // "vsdaytoprank%d", or "serverid%d" in cross-server lists
    int myRank = 0;                     // "myrank"
    double myRecord = 0.0;              // "myrecord"
    int rankCount = 0;                  // "count"
    int myDayTopRank = 0;               // "mydaytoprank"


    // ===== Gear and shop endpoints (ReturnpostApiGear*.cpp, ReturnpostApiShop*.cpp) ============
    // Requests take their arguments as the dispatch reads them (GearShopRequestCodes); readers
    // fill the reply storage at the end of this block, completions copy it into the shared state
    // only on the reply's success code (a refusal changes nothing but serverreturnvalue).

    // Gear list, enhancement values, equip, preset, book mark (ReturnpostApiGear.cpp).
    void gearpostRequest(int category);
    bool gearpostParseJson(const std::string& body);
    void gearpostRequestCompleted(engine::HttpResponse* response);
    void enhancevaluepostRequest(int category, int star);
    bool enhancevalueParseJson(const std::string& body);
    void enhancevaluepostRequestCompleted(engine::HttpResponse* response);
    void gearingpostRequest(int weaponcode, int category, int ganghwacnt);
    bool gearingParseJson(const std::string& body);
    void gearingpostCompleted(engine::HttpResponse* response);
    void gearingbojopostRequest(int weaponcode, int bojocode, int ganghwacnt);
    bool gearingbojoParseJson(const std::string& body);
    void gearingbojopostCompleted(engine::HttpResponse* response);
    // Sends the preset in GameManager::worldGuildState.
    void GearRresetSettingRequest();
    bool GearRresetSettingParseJson(const std::string& body);
    void GearRresetSettingRequestCompleted(engine::HttpResponse* response);
    void booknewpostRequest(int code, int value);
    bool booknewParseJson(const std::string& body);
    void booknewpostRequestCompleted(engine::HttpResponse* response);

    // Compose and merge, de-enhance, +level raise and lowering, grade-up (ReturnpostApiEnhance.cpp).
    // A category above 5 sends the material-bag merge instead of the compose.
    void enhancepostRequest(int weaponvalue1, int weaponvalue2, int weaponvalue3, int weaponvalue4, int weaponvalue5,
                            int category, int star);
    bool enhanceParseJson(const std::string& body);
    bool enhanceMergyParseJson(const std::string& body);
    void enhancepostCompleted(engine::HttpResponse* response);
    void deenhancepostRequest(int weaponcode, int category);
    bool deenhanceParseJson(const std::string& body);
    void deenhancepostCompleted(engine::HttpResponse* response);
    // Sends GameManager::selectedGearUid as the gear.
    void ganghwapluspostRequest(int srccode, int ganghwacnt, int whatitem1, int whatitem2, int whatitem3);
    bool ganghwaplusParseJson(const std::string& body);
    void ganghwapluspostRequestCompleted(engine::HttpResponse* response);
    // Sends GameManager::selectedGearUid as the gear.
    void ganghwaminuspostRequest(int weaponcode, int category, int ganghwacnt, int ganghwaonoff);
    bool ganghwaminusParseJson(const std::string& body);
    void ganghwaminuspostRequestCompleted(engine::HttpResponse* response);
    void gearUpgradeRequest(int weaponindex);
    bool gearUpgradeParseJson(const std::string& body);
    void gearUpgradeRequestCompleted(engine::HttpResponse* response);

    // Crystals (ReturnpostApiCrystal.cpp): each request reads the selection and the table price
    // when it is sent, so a re-send prices what is selected then.
    void CristalGanWhaRequest();
    bool CristalGanWhaParseJson(const std::string& body);
    void CristalGanWhaRequestCompleted(engine::HttpResponse* response);
    void CristalSegongRequest();
    bool CristalSegongParseJson(const std::string& body);
    void CristalSegongRequestCompleted(engine::HttpResponse* response);
    void CristalSeperateListRequest();
    bool CristalSeperateParseJson(const std::string& body);
    void CristalSeperateRequestCompleted(engine::HttpResponse* response);
    void GetCristralStepListRequest();
    bool GetCristralStepParseJson(const std::string& body);
    void GetCristralStepRequestCompleted(engine::HttpResponse* response);
    void SetMultiCristralSepListRequest();
    bool SetMultiCristralSepParseJson(const std::string& body);
    void SetMultiCristralSepRequestCompleted(engine::HttpResponse* response);
    void CristalAllGanWhaRequest();
    bool CristalAllGanWhaParseJson(const std::string& body);
    void CristalAllGanWhaRequestCompleted(engine::HttpResponse* response);
    void CristalAllSegongRequest();
    bool CristalAllSegongParseJson(const std::string& body);
    void CristalAllSegongRequestCompleted(engine::HttpResponse* response);

    // Gacha draw (ReturnpostApiGacha.cpp).
    void gachapostRequest(int code);
    bool gachaParseJson(const std::string& body);
    void gachapostCompleted(engine::HttpResponse* response);

    // Callback requests outside the runner (ReturnpostApiEvent.cpp). The caller is a ticket of
    // the screen's ReplyGuard: once the guard has gone (or withdrawn), the reply still updates the
    // network-wait values but the callback is not run.
    void periodicEventCheck(std::weak_ptr<const void> caller, ResultCallback callback);
    void periodicEventCheckCompleted(engine::HttpResponse* response);
    // Sends realtempvalue17 as the draw kind.
    void periodicEventGacha(std::weak_ptr<const void> caller, ResultCallback callback);
    void periodicEventGachaCompleted(engine::HttpResponse* response);
    void youtube300dia(std::weak_ptr<const void> caller, ResultCallback callback);
    void youtube300diaCompleted(engine::HttpResponse* response);

    // Purchase report and diamond spend (ReturnpostApiShop.cpp). While whatserverloading is 63
    // the report is the platform-mail diamond grant to "csdia".
    void diashoppostRequest(int code, const std::string& inapp1, const std::string& inapp2, int platformcnt,
                            const std::string& purchaseToken, const std::string& path);
    bool diaCsParseJson(const std::string& body);
    void diaCsCompleted(engine::HttpResponse* response);
    bool diashopParseJson(const std::string& body);
    // Grants on the device what the last purchase reply names: the monthly-gold entitlement and
    // a gear pack's cards (also after the daily video reward, which shares the reader).
    void applyPurchaseGrant();
    void diashoppostCompleted(engine::HttpResponse* response);
    void diausepostRequest(int code);
    bool diauseParseJson(const std::string& body);
    void diausepostCompleted(engine::HttpResponse* response);

    // Video rewards (ReturnpostApiVideo.cpp).
    void dailyVideoRequest(int code);
    void dailyVideoCompleted(engine::HttpResponse* response);
    void dailyEquipVideoRequest(int code);
    bool dailyEquipVideoParseJson(const std::string& body);
    void dailyEquipVideoCompleted(engine::HttpResponse* response);

    // Mailbox (ReturnpostApiMail.cpp). The claim's path and reading follow
    // GameManager::claimedPostKind.
    void postboxgetRequest();
    bool postboxgetParseJson(const std::string& body);
    void postboxgetRequestCompleted(engine::HttpResponse* response);
    void postgetpostRequest(int postindex);
    bool postgetParseJson(const std::string& body);
    void postgetpostRequestCompleted(engine::HttpResponse* response);

    // Daily rewards (ReturnpostApiDaily.cpp).
    void DailyRewardGetListRequest();
    bool DailyRewardGetListParseJson(const std::string& body);
    void DailyRewardGetListRequestCompleted(engine::HttpResponse* response);
    void DailyRewardSetListRequest();
    bool DailyRewardSetListParseJson(const std::string& body);
    void DailyRewardSetListRequestCompleted(engine::HttpResponse* response);

    // Gear packs and the level pass (ReturnpostApiPass.cpp).
    void packagecheckpostRequest(int code);
    bool packagecheckParseJson(const std::string& body);
    void packagecheckRequestCompleted(engine::HttpResponse* response);
    // Sends the row of GameManager::levelPassSelectTag.
    void levelpassgetpostRequest();
    bool levelpassgetParseJson(const std::string& body);
    void levelpassgetRequestCompleted(engine::HttpResponse* response);
    void levelpassmyinfopostRequest();
    bool levelpassmyinfoParseJson(const std::string& body);
    void levelpassmyinfoRequestCompleted(engine::HttpResponse* response);

    // Reply storage of the gear and shop endpoints (each reader resets what it fills).
    struct GearListReply {
        static constexpr int kEntries = 200;
        int codes[kEntries] = {};
        int newFlags[kEntries] = {};
        int levels[kEntries] = {};
        int uids[kEntries] = {};
        int count = 0;
        int presetUids[6] = {};  // the positive "presetindex%i" values, in order
        int presetUidCount = 0;
        int spares[30] = {};  // +0 copies outside presets of codes 1..30
        int preset = 0;       // "num"
    };
    GearListReply gearList;
    int enhanceValues[5] = {};  // "gearvalue0" .. "gearvalue4" of the last element
    int gearingReturn = 0;
    int gearingBojoReturn = 0;
    int presetReturn = 0;
    int bookTouchReturn = 0;
    struct ComposeReply {
        int returnValue = 0;  // "returnvalue": 0 success
        int category = 0;
        int resultDia = 0;  // "result_dia", which a success carries
        int codes[50] = {};
        int equipped[6] = {};
        // Merge rows: 0-based material index and count; mergeRows of them in use.
        int mergeIndex[10] = {};
        int mergeCount[10] = {};
        int mergeRows = 0;
        int mergeDropped = 0;  // positive counts beyond the ten rows
    };
    ComposeReply compose;
    int deenhanceReturn = 0;
    int deenhanceCodes[2] = {};
    int deenhanceEquipped[6] = {};
    struct PlusReply {
        int returnValue = 0;
        int category = 0;
        int code = 0;
        int level = 0;
    };
    PlusReply ganghwaPlus;
    int ganghwaMinusReturn = 0;
    struct UpgradeReply {
        int returnValue = 1;  // "returnvalue", 1 when missing: 0 success
        int newGearIndex = 0;
        int useDia = 0;
        int resultDia = 0;
        int category = 0;
        int code = 0;
    };
    UpgradeReply upgrade;
    struct CristalReply {
        int returnValue = 0;  // "return": 1 success
        double gold = 0.0;    // "returngold", which every success but the step counts' carries
        int stepCounts[5] = {};  // "gearlist1" .. "gearlist5"
    };
    CristalReply cristal;
    int gachaReturn = 0;
    int gachaCodes[11] = {};
    int diaCsReturn = 0;
    int diaCsDia = 0;
    bool hasDiaCsDia = false;
    // The code the last purchase report sent ("cs_dia" or "code"), by which a platform gift names
    // its count.
    int reportedCode = 0;
    struct PurchaseReply {
        int returnValue = 0;
        bool hasVerdict = false;  // some element carried "return"
        int monthlyGold = 0;  // last "gold_make_bonus_time" of 1 or more, else 0
        // The gear pack granted (category 1 or more), with its star and two cards.
        int packCategory = 0;
        int packStar = 0;
        int packCodes[2] = {};
    };
    PurchaseReply purchase;
    struct DiaUseReply {
        int returnValue = 0;
        int code = 0;
        int goods = 0;
        int buyCount = 0;
    };
    DiaUseReply diaUse;
    struct EquipVideoReply {
        int returnValue = 0;  // "returnvalue" of element 1: 0 granted
        int code = 0;
        int category = 0;
    };
    EquipVideoReply equipVideo;
    int postTable[4][99] = {};  // kind, time, rank, index of each post
    struct PostClaimReply {
        int returnValue = 0;  // the last element's "return"
        int firstReturn = 0;  // element 0's "return"
        // The balances of a granted claim (a world post's all four, an ordinary post's diamonds).
        int dia = 0;
        double gold = 0.0;
        int ticket = 0;
        int ticketTime = 0;
        int rewards[3][10] = {};  // categories, codes, amounts of a world post
        int rewardCount = 0;
        bool world = false;
    };
    PostClaimReply postClaim;
    int dailyRewardReturn = 0;
    int packageReturn = 0;
    int levelPassReturn = 0;
    int worldBuyCode = 0;

    // ===== Guild endpoints (ReturnpostApiGuild*.cpp) ============================================
    // Guilds, guild tower defence, guild versus, the world guild war and its doll. A reply a
    // reader reads that is not a JSON array is a failure (the pages whose reply is not read count
    // every status 200); a missing key reads 0 (numbers) or empty (texts).

    // Membership (ReturnpostApiGuild.cpp). The verdict of create, leave, pass and mark change
    // goes to serverreturnvalue; the change is applied only on success (55 for create, 1 or no
    // verdict for the others).
    void guildCreateRequest(const std::string& name);
    bool guildCreateParseJson(const std::string& body);
    void guildCreateRequestCompleted(engine::HttpResponse* response);
    void guildJoinRequest(int guildIndex);
    bool guildJoin(const std::string& body);
    void guildJoinRequestCompleted(engine::HttpResponse* response);
    void guildDropRequest();
    // Clears the membership, then reloads the account (the second reply of code 80).
    void guildDrop();
    void guildDropRequestCompleted(engine::HttpResponse* response);
    void guildAdmissionAutoRequest();
    void guildAdmissionAutoRequestCompleted(engine::HttpResponse* response);
    void guildJoinAndRejectionRequest(int code, int userIndex);
    bool guildJoinAndRejectionParseJson(const std::string& body);
    void guildJoinAndRejectionRequestCompleted(engine::HttpResponse* response);
    void guildSuccessionRequest(int userIndex);
    void guildSuccession();
    void guildSuccessionRequestCompleted(engine::HttpResponse* response);
    void guildBanRequest(int userIndex);
    void guildBanRequestCompleted(engine::HttpResponse* response);
    void guildPopupOkRequest();
    void guildPopupOkRequestCompleted(engine::HttpResponse* response);
    void guildAdmissionCancelRequest();
    void guildAdmissionCancel();
    void guildAdmissionCancelRequestCompleted(engine::HttpResponse* response);
    void guildMarkChangeRequest(int mark);
    bool guildMarkChangeParseJson(const std::string& body);
    void guildMarkChangeRequestCompleted(engine::HttpResponse* response);
    void guildCodeUpdateRequest();
    bool guildCodeUpdateParseJson(const std::string& body);
    void guildCodeUpdateRequestCompleted(engine::HttpResponse* response);
    void guildMasterDropRequest();
    void guildMasterDropRequestCompleted(engine::HttpResponse* response);
    bool guildChangeVerdict(const std::string& body);

    // Lists and cards (ReturnpostApiGuildList.cpp): GameManager::guildSearchResults (4 rows),
    // guildCard (20 members), guildAdmissions (30 applicants).
    void guildRecommendListRequest();
    bool guildRecommendListParseJson(const std::string& body);
    void guildRecommendListRequestCompleted(engine::HttpResponse* response);
    void guildMyGuildInfoRequest();
    bool guildMyGuildInfoParseJson(const std::string& body);
    void guildMyGuildInfoRequestCompleted(engine::HttpResponse* response);
    // Posts nothing for an index below 1; the wait then ends as given up.
    void guildSelectGuildInfoRequest(int guildIndex);
    bool guildSelectGuildInfoParseJson(const std::string& body);
    void guildSelectGuildInfoRequestCompleted(engine::HttpResponse* response);
    void guildAdmissionStanByRequest();
    bool guildAdmissionStanByParseJson(const std::string& body);
    void guildAdmissionStanByRequestCompleted(engine::HttpResponse* response);
    void guildSearchRequest(const std::string& name);
    bool guildSearchParseJson(const std::string& body);
    void guildSearchRequestCompleted(engine::HttpResponse* response);
    void guildAdmissionListRequest();
    bool guildAdmissionListParseJson(const std::string& body);
    void guildAdmissionListRequestCompleted(engine::HttpResponse* response);

    // Member sheet (ReturnpostApiGuildMember.cpp).
    void guildSelectUserInfoRequest(int userIndex);
    bool guildSelectUserInfoParseJson(const std::string& body);
    void guildSelectUserInfoRequestCompleted(engine::HttpResponse* response);

    // Rankings (ReturnpostApiGuildRanking.cpp): at most 50 rows are kept.
    void guildAllRankingRequest(int guildIndex);
    bool guildAllRankingParseJson(const std::string& body);
    void guildAllRankingRequestCompleted(engine::HttpResponse* response);
    void guildAllDefendTopRankingRequest(int guildIndex);
    bool guildAllDefendTopRankingParseJson(const std::string& body);
    void guildAllDefendTopRankingRequestCompleted(engine::HttpResponse* response);
    // Its completion re-reads the membership (code 90): two replies.
    void guildFirstClassRankInfoRequest();
    bool guildFirstClassRankInfoParseJson(const std::string& body);
    void guildFirstClassRankInfoRequestCompleted(engine::HttpResponse* response);
    void guildVsPointRankingRequest(int guildIndex);
    bool guildVsPointRankingParseJson(const std::string& body);
    void guildVsPointRankingRequestCompleted(engine::HttpResponse* response);
    void guildWeekVsPointRankingRequest(int guildIndex);
    bool guildWeekVsPointRankingParseJson(const std::string& body);
    void guildWeekVsPointRankingRequestCompleted(engine::HttpResponse* response);
    void guildWorldRankingRequest();
    bool guildWorldRankingParseJson(const std::string& body);
    void guildWorldRankingRequestCompleted(engine::HttpResponse* response);

    // Guild tower defence (ReturnpostApiGuildTower.cpp). The record is the battle's damage as
    // the client reports it (server-trusted).
    void guildDefendTopInfoRequest();
    bool guildDefendTopInfoParseJson(const std::string& body);
    void guildDefendTopInfoRequestCompleted(engine::HttpResponse* response);
    void guildDefendTopMissionCompleteRequest(int64_t record);
    bool guildDefendTopMissionCompleteParseJson(const std::string& body);
    void guildDefendTopMissionCompleteRequestCompleted(engine::HttpResponse* response);

    // Notices (ReturnpostApiGuildNotice.cpp); the verdicts go to GameManager::guildReplyValue.
    void guildNoticeListRequest(int guildIndex);
    bool guildNoticeListParseJson(const std::string& body);
    void guildNoticeListRequestCompleted(engine::HttpResponse* response);
    void guildNoticeWriteRequest(int guildIndex, const std::string& title, const std::string& body);
    bool guildNoticeWriteParseJson(const std::string& body);
    void guildNoticeWriteRequestCompleted(engine::HttpResponse* response);
    void guildNoticeModifyRequest(int guildIndex, int noticeIndex, const std::string& title, const std::string& body);
    bool guildNoticeModifyParseJson(const std::string& body);
    void guildNoticeModifyRequestCompleted(engine::HttpResponse* response);
    void guildNoticeDeleteRequest(int guildIndex, int noticeIndex);
    bool guildNoticeDeleteParseJson(const std::string& body);
    void guildNoticeDeleteRequestCompleted(engine::HttpResponse* response);

    // Donation, shop and buffs (ReturnpostApiGuildShop.cpp); verdicts in guildReplyValue.
    void guildDonationRequest(int donationGold, int buffId);
    bool guildDonationParseJson(const std::string& body);
    void guildDonationRequestCompleted(engine::HttpResponse* response);
    void guildShopBuyRequest(int itemId);
    bool guildShopBuyParseJson(const std::string& body);
    void guildShopBuyRequestCompleted(engine::HttpResponse* response);
    // No request code sends it; posts only while the player has a guild.
    void guildBufUpdateRequest();
    bool guildBufUpdateParseJson(const std::string& body);
    void guildBufUpdateRequestCompleted(engine::HttpResponse* response);

    // Guild versus (ReturnpostApiGuildVs.cpp). 120 reports the duel's outcome as the client saw
    // it (server-trusted).
    void SetGuildVsListRequest();
    bool SetGuildVsParseJson(const std::string& body);
    void SetGuildVsRequestCompleted(engine::HttpResponse* response);
    void guildVsRecommendListRequest();
    bool guildVsRecommendListParseJson(const std::string& body);
    void guildVsRecommendListRequestCompleted(engine::HttpResponse* response);
    // Posts nothing for an index below 1; the wait then ends as given up. Read by the card reader.
    void guildSelectGuildVsInfoRequest(int guildIndex);
    void guildSelectGuildVsInfoRequestCompleted(engine::HttpResponse* response);

    // World guild doll (ReturnpostApiWorldGuildDoll.cpp): verdict in serverreturnvalue, 1 success.
    void guildWorldDollInfoListRequest();
    bool guildWorldDollInfoListParseJson(const std::string& body);
    void guildWorldDollInfoListRequestCompleted(engine::HttpResponse* response);
    void guildWorldDollChangeListRequest();
    bool guildWorldDollChangeListParseJson(const std::string& body);
    void guildWorldDollChangeListRequestCompleted(engine::HttpResponse* response);
    void guildWorldDollNameListRequest();
    bool guildWorldDollNameListParseJson(const std::string& body);
    void guildWorldDollNameListRequestCompleted(engine::HttpResponse* response);
    void guildWorldDollUpgradeListRequest();
    bool guildWorldDollUpgradeListParseJson(const std::string& body);
    void guildWorldDollUpgradeListRequestCompleted(engine::HttpResponse* response);
    void guildWorldDollDonationListRequest();
    bool guildWorldDollDonationListParseJson(const std::string& body);
    void guildWorldDollDonationListRequestCompleted(engine::HttpResponse* response);

    // World guild war (ReturnpostApiWorldGuild.cpp): verdict in serverreturnvalue, 1 success
    // (0 for the recommend list). 163 reports the doll battle's damage, outcome and time as the
    // client saw them (server-trusted).
    void guildVsWorldRecommendListRequest();
    bool guildVsWorldRecommendListParseJson(const std::string& body);
    void guildVsWorldRecommendListRequestCompleted(engine::HttpResponse* response);
    void guildWorldStateCheckListRequest();
    bool guildWorldStateCheckListParseJson(const std::string& body);
    void guildWorldStateCheckListRequestCompleted(engine::HttpResponse* response);
    void guildWorldGuildVsListRequest();
    bool guildWorldGuildVsListParseJson(const std::string& body);
    void guildWorldGuildVsListRequestCompleted(engine::HttpResponse* response);
    void guildWorldGuildMatchingListRequest();
    bool guildWorldGuildMatchingListParseJson(const std::string& body);
    void guildWorldGuildMatchingListRequestCompleted(engine::HttpResponse* response);
    void guildWorldGuildStartListRequest();
    bool guildWorldGuildStartListParseJson(const std::string& body);
    void guildWorldGuildStartListRequestCompleted(engine::HttpResponse* response);
    void guildWorldGuildEndListRequest();
    bool guildWorldGuildEndListParseJson(const std::string& body);
    void guildWorldGuildEndListRequestCompleted(engine::HttpResponse* response);
    void guildWorldGuildShopListRequest();
    bool guildWorldGuildShopListParseJson(const std::string& body);
    void guildWorldGuildShopListRequestCompleted(engine::HttpResponse* response);

    // Reply storage of the guild families: what a completion copies after its reader.
    // A fetched player's build (the member sheet), copied into the SaveData rec* values.
    struct FetchedBuild {
        int skill[5] = {};
        int rune[5][6] = {};
        int skillTier[5] = {};
        int gear[11] = {};
        int gearLevel[11] = {};
        int64_t donationTotal = 0;
    };
    FetchedBuild fetchedBuild;
    // The guild tower end: reward cards and the guild's rank.
    int towerRewardCode[5] = {};
    int towerRewardCount = 0;
    int towerGuildRank = 0;
    // The guild user info reply, kept on the client (nothing hands it on).
    struct GuildUserInfo {
        int guildIndex = 0;
        int guildCode = 0;
        int towerDamage = 0;
        int level = 0;
        int joinDate = 0;
        int64_t donationTotal = 0;
        std::string towerDamageDate;
        std::string rewardDate;
    };
    GuildUserInfo guildUserInfo;

    // ===== Members ===========================================================================

    // The parsed reply of the gear-list reader; null until it reads one.
    Json::Value document;
    SaveData data;
    // Monotonic clock in nanoseconds at the latest send and the latest reply logged.
    int64_t sendTime = 0;
    int64_t receiveTime = 0;
    // The maintenance-window check's slot (nothing fills it), the periodic check's callback and
    // the lobby's callback requests' callback. Kept until the next request of the same kind.
    CheckCallback serverCheckCallback;
    CheckCallback cyclicCheckCallback;
    ResultCallback resultCallback;
    // The keys of the event draw and the channel reward, kept from their first sending until an
    // answer of theirs is read, so that a re-send (a retry, the reload popup's, a claim again) is
    // answered as the first sending instead of spending or granting again.
    std::string eventGachaKey;
    std::string channelRewardKey;

    // Reply storage of the version check and server list.
    int versionValue[4] = {};      // "version0", "version1", "ios_version", "android_version"
    int serverCodeSlot[30] = {};   // "server1" .. "server30"
    int serverCodeCount[3] = {};   // codes 1..9, remainders 10..19 and 20..29 of 100
    // Account and session.
    int userMakeReturn = 0;
    std::string accessToken;
    int accessIndexValue = 0;
    int googleLoginResult = 0;
    std::string googleLoginNickname;
    int selectServerReturn = 0;
    // Title ranking, user value, tickets.
    std::string introBestName[3];
    int introBestGear[4][3] = {};
    int introHack = 0;
    int userValueReturn = 0;
    int ticketValue[3] = {};       // "uservalue0" .. "uservalue2"
    // Full user load.
    UserLoadReply userLoad;
    // Server time, checks, test code, admin.
    int currentTimeValue[3] = {};  // "current_servertime", "remain_inittime04", "remain_inittime12"
    int chattingBlockValue = 0;
    int testCodeSuccess = 0;
    int adminReturn = 0;
    std::string adminGoogleKey;
    std::string adminNicknameText;

    // ===== Reply storage of the endpoint families ================================================




private:
    ReturnpostApi();
    // Hands a made request to the HTTP client with the completion bound to this object; false
    // when the request runner already has its answer (nothing sent).
    bool dispatchRequest(engine::HttpRequest* request, Completion completion, ReplyTree::Reader reader = nullptr);
};
