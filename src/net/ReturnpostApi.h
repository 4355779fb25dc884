#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <json/value.h>

#include "core/SaveData.h"
#include "net/UserLoadReply.h"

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
//         logText(response);
//         if (!replySucceeded(response) || !xxxParseJson(response->body())) {
//             ServerWait::failReply();
//             return;
//         }
//         ... copy the reply storage into SaveData / GameManager ...
//         ServerWait::countReply();
//     A reply that is not status 200, not JSON or not an array is a failure.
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
    ReturnpostApi& operator=(const ReturnpostApi&) = delete;

    // Clears the three stored callbacks (the owner is going).
    void dropCallbacks();

    // ===== Transport =========================================================================

    // POST to the game server's base + "/" + path + ".php". The body is the server part
    // ("server_dist=n&"), "user_index=", "&uniid=" and, when not empty, "&" + parameters.
    void newRequestData(const std::string& path, const std::string& parameters, Completion completion);
    // GET of base + "/" + path + ".php?server_dist=n&user_index=i" (no login stamp, no parameters).
    void newRequestGETData(const std::string& path, Completion completion);
    // With version or serverCode set: POST of the parameters, as the whole body, to the
    // distribution server's version page or server-list page; otherwise newRequestData.
    void requestData(const std::string& path, const std::string& parameters, Completion completion, bool flag1,
                     bool version, bool serverCode, bool flag4);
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
    // The background ticket sync: outside the request runner, no wait value changes.
    void ticketSyncRequest(int userIndex);
    void ticketSyncRequestCompleted(engine::HttpResponse* response);

    // ===== Full user load ======================================================================

    void userallvaluepostRequest(int userIndex);
    // False for an empty body, a body that is not a JSON array, or a reply without its required
    // texts; then nothing of the reply is stored.
    bool userallvalueParseJson(const std::string& body);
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

    // Every family's completion: log (except where noted), status 200 and a JSON array, the
    // reply read into the storage below, the copies into SaveData / GameManager, then the count.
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
    static constexpr std::string_view kTestMonsterAddress = "tools.testmonster";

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




    // ===== Guild endpoints (ReturnpostApiGuild*.cpp) ============================================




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
    bool dispatchRequest(engine::HttpRequest* request, Completion completion);
};
