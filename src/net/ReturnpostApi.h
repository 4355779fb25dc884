#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
