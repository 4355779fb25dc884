#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
class HttpClient;
class HttpResponse;
}  // namespace engine

class FormParams;

namespace Orvel {
struct PlatformOutcome;
}

// The game's facade over the publisher's platform service: each operation is one platform
// function called through Orvel::ZelOrvelRest, with a reply method of its own. One facade per
// process, made by whichever of its users runs first (getInstance) and never destroyed, so its
// flags last until the process ends. Main thread only.
//
// Request texts are one-line JSON objects, members in a fixed order separated by a comma and one
// blank, strings escaped as JSON requires. Replies are read through the engine's JSON-to-dictionary
// converter: a missing boolean reads false, a missing integer -1, a missing double 0, a missing
// text the empty text, a missing array none (with the log line "return 0"); a reply that is not a
// JSON object ends its reply method without effect. Reply texts, payloads, receipts, coupon
// items and mail ids never reach the log.
//
// Where the replies go: the lobby scenes' ban notice and promotion purchases through
// LobbyPlatformTarget (GameManager::liveMainScene, liveGuildScene), the settings popup's coupon
// through CouponGrantTarget (GameManager::liveSettingPopup), the purchase popup through
// PurchasePopupTarget (GameManager::liveDiaOkPopup), the platform mailbox into
// GameManager::platformMail.
class ServerHelper final : public engine::Ref {
public:
    // Deployment-setting key of the older page layer's address (ends in "/").
    static constexpr std::string_view kPageServerSetting = "publisher.page.server";

    // The one facade; null until its first user makes it.
    static ServerHelper* pServerHelperInstance_;
    // The one facade, made (and kept in pServerHelperInstance_) when there is none yet.
    static ServerHelper* getInstance();
    // Tests: lets the facade go (it is freed once no reply waits for it), so that the next
    // getInstance makes a fresh one as a new process would.
    static void destroyInstance();

    ServerHelper();
    ~ServerHelper() override;

    // ----- account calls and small conversions
    // "confirmCoupon" {coupon, userId}; nothing while banned. The settings popup sends it through
    // the request runner (SERVER_COUPON_CHECK, the code in couponToConfirm): its reply method
    // counts an answer into the runner's wait and fails it on a call that failed or a reply that
    // is no answer, so that the runner sends the call again with its first envelope and key.
    // The call is kept until answered (KeptCoupon), and a confirmed coupon until its grant's
    // report is (KeptResults).
    void ConfirmCouponFromOrvel(const std::string& coupon);
    void onConfirmCouponFromOrvel(bool ok, const std::string& reply);
    // The answer of a kept check sent again at the start: a confirmed coupon is reported, a
    // refused one let go of; a failed one stays for the next start.
    void onKeptCouponAnswer(bool ok, const std::string& reply);
    // "getBannedUser" {userId}; always sent.
    void GetBanUserFromOrvel();
    // The same lookup without sealing the next one's envelope: for a caller that seals it
    // (sealBanLookupAhead) on a quiet frame of its own rather than on its busy entry frame.
    void sendBanLookup();
    // Seals the next ban lookup's envelope off the frame (every lobby entry sends one): the
    // title does it for the first town, a town or a hub once it is quiet.
    void sealBanLookupAhead();
    // The reply read at once, as OnBanUserReading takes it.
    void OnBanUserFromOrvel(bool ok, const std::string& reply);
    // The reply's outcome, read where the reply was opened (the lookup's own reply method).
    void OnBanUserReading(bool ok, const std::string& reply, const Orvel::PlatformOutcome& outcome);
    // "userDataRestore" {uid}; nothing while banned. The flag only picks the reply method.
    void GetDataFromOrvel(bool withPopup);
    void onGetDataFromOrvelF(bool ok, const std::string& reply);
    void onGetDataFromOrvel(bool ok, const std::string& reply);
    // "getCurrentTime" {}; nothing while banned.
    void GetCurrentServerTime();
    void onGetCurrentTime(bool ok, const std::string& reply);
    void SetDataToOrvel(bool withPopup);
    void onSetDataToOrvel(bool ok, const std::string& reply);
    void onSetDataToOrvelNotPopup(bool ok, const std::string& reply);
    // "%c%d": the letter 96 + the stored server number, and GameManager::accessIndex.
    std::string GetUserId();
    bool isInternetConnected();
    // The activity's data bridges; the empty text when the activity lacks the method.
    std::string Encode_data(const std::string& text);
    std::string Decode_data(const std::string& text);
    int StringToInt(const std::string& text);
    double StringToDouble(const std::string& text);
    // crossImagePath when that file exists, else "HelloWorld.png".
    std::string GetCrossImagePath();
    void GetCrossDownImage(const std::string& path);
    void GetUserIdFromOS();

    // The reading rules of every reply method.
    bool GetBoolFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    int GetIntFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    double GetDoubleFromDictionary(const std::string& key, engine::Dictionary* dictionary);
    engine::Array* GetArrayFromDictionary(const std::string& key, engine::Dictionary* dictionary);

    // ----- store purchase payloads and verification
    // "getGooglePayLoad" {userId, itemId, price}; the reply starts the popup's purchase.
    void GetPayLoadForGoogle(int productIndex, int price);
    // The same request; the reply starts the lobby's promotion purchase.
    void GetPayLoadForGooglePoint(int productIndex, int price);
    // "verifyGooglePoint" {purchaseData: receipt}; false (nothing sent) when the receipt is not a
    // JSON object.
    bool verifyGooglePoint(const std::string& receipt);
    // The four verifications: true when the request was sent. While another verification waits
    // for its reply nothing is sent and they answer false; so does a receipt that is not a JSON
    // object (iOS then also marks the popup's purchase failed).
    // "verifyGooglePurchase" with the caller's text.
    bool VerifyGooglePlayFromOrvel(const std::string& verification);
    // "inputOneStorePayLoad" with the caller's text.
    bool VerifyOneStoreFromOrvel(const std::string& verification);
    // "inputGooglePoint" {purchaseData: {item_id, price, user_id, <the receipt's members>}}.
    bool VerifyGooglePlayPointFromOrvel(const std::string& receipt, int productIndex, int price);
    // "verifyiOSPurchase" {userId, price, receipt}.
    bool VerifyiOSFromOrvel(int price, const std::string& receipt);
    void onGetPayLoadFromOrvel(bool ok, const std::string& reply);
    void onGetPayLoadFromOrvelPoint(bool ok, const std::string& reply);
    void onVerifyGooglePlayFromOrvel(bool ok, const std::string& reply);
    void onVerifyOneStoreFromOrvel(bool ok, const std::string& reply);
    void onVerifyGooglePlayPointFromOrvel(bool ok, const std::string& reply);
    void onVerifyiOSFromOrvel(bool ok, const std::string& reply);

    // ----- platform mailbox
    // "getMailList" {userId, listCount 10} into GameManager::platformMail; nothing while banned.
    void GetItemFromOrvel();
    // Seals the next mail list's envelope off the frame: the mailbox's opening asks for it with
    // the town's post read, and each list for the next; nothing while banned.
    void sealMailListAhead();
    // "deleteMail" {mailId}; a success reads the list again.
    void deleteItem(const std::string& mailId);
    // "sendMail" {senderName, recieverId, message, item}, the name and message through Encode_data;
    // nothing while banned. No screen calls it.
    void SendItemToOrvel(const std::string& senderName, const std::string& receiverId, const std::string& message,
                         const std::string& item);
    void onGetItemFromOrvel(bool ok, const std::string& reply);
    void onDeleteMailComplete(bool ok, const std::string& reply);
    void onSendItemToOrvel(bool ok, const std::string& reply);
    void onGetItemResult(bool ok, const std::string& reply);
    void onGet10GemResult(bool ok, const std::string& reply);
    void onGetShopInappResult(bool ok, const std::string& reply);

    // ----- older page-server layer: form posts to pages under pageServerAddress, sent only while
    // internetConnected is set and bannedUser is clear. No screen calls them.
    void InsertUserData();
    void CheckName(const std::string& name, const std::string& supportName);
    void GetEnemmyFromServer(int race, int level, bool isFriend);
    void GetRaceWarTimeAndDestroy();
    void InsertRaceWarResult(int race, int destroy);
    void GetRewardFromRaceWar(int warId);
    void GetResultFromRaceWar(int warId);
    void GetResultFromRaceWar2(int warId);
    void DeleteTempIdData(const std::string& tempId);
    // Queues a POST of the body to the address with the tag; onHttpRequestCompleted answers it.
    void RequestServer(const std::string& url, const std::string& body, const std::string& tag);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void ControllServerData(const std::string& tag, long status, const std::string& text);

    // ----- state
    std::string activityClassPath = "org/lumenkit/cpp/AppActivity";
    std::string activityGetterName = "Get_Activity";
    std::string crossImagePath;
    std::string pageServerAddress;
    // The platform has answered a server-time request (or the page layer's settings answer).
    bool internetConnected = false;
    // The platform reported this account as banned.
    bool bannedUser = false;
    // A store-purchase verification waits for its reply.
    bool verifyInFlight = false;
    // The coupon typed into the settings popup, which its check (SERVER_COUPON_CHECK) sends.
    std::string couponToConfirm;
    // The platform mailbox's list or a deletion was refused ("success" false) since the list was
    // last asked for; the mailbox tells the player.
    bool mailFailed = false;
    // Beside GameManager::platformMail's lists, each listed mail's name in the device's record of
    // claimed mails (ClaimedPlatformMail::markOf), filled and emptied with them.
    std::vector<std::string> mailMarks;
    // The same went unanswered (no reply, a reply that is no answer: not a JSON object, no
    // "success", a list's success without its list): the platform may have done it, so the
    // mailbox reads the list again.
    bool mailUnanswered = false;

private:
    using ReplyMethod = void (ServerHelper::*)(bool ok, const std::string& reply);

    using OutcomeMethod = void (ServerHelper::*)(bool ok, const std::string& reply,
                                                 const Orvel::PlatformOutcome& outcome);

    // Calls the platform function with the reply bound to this facade (kept alive until it runs).
    bool send(const char* function, const std::string& json, ReplyMethod reply);
    // The same, the reply's outcome read off the frame for the method.
    bool sendOutcome(const char* function, const std::string& json, OutcomeMethod reply);
    // The reply as a dictionary; null, logged, when the call failed or the reply is no JSON object.
    engine::Dictionary* replyDictionary(bool ok, const std::string& reply, const char* method);
    // The line of a reply left unread: the call failed, or (ok) the reply is no JSON object.
    static void logUnread(const char* method, bool ok, std::size_t bytes);
    // The activity's text bridge of that name.
    std::string bridgeText(const char* method, const std::string& text);
    void readRestore(bool ok, const std::string& reply, const char* method);
    // What a coupon's answer says: the diamonds it grants (granted), or its refusal code
    // (refused); neither for a grant whose item names no amount.
    struct CouponResult {
        bool granted = false;
        int amount = 0;
        bool refused = false;
        int refusal = 0;
    };
    CouponResult readCoupon(engine::Dictionary* dictionary);
    // Hands an answered coupon's result to the settings popup.
    void handCouponResult(engine::Dictionary* dictionary);
    // Logs a reply's "success" and "detail", never its text.
    void logOutcome(const char* method, bool ok, const std::string& reply);
    std::string payloadRequest(int productIndex, int price);
    // Clears verifyInFlight and reads "success" (a transport failure reads false); a refusal logs
    // the label with "detail".
    bool verificationSucceeded(const std::string& reply, const char* method, const char* failLabel);
    void readListAgain(const char* method, bool ok, const std::string& reply);
    // The mail list now asked for follows a delete that succeeded: a claimed mail still on it is
    // not deleted again from that list (the next opening tries).
    bool mailReadAfterDelete = false;
    bool pageLayerOpen() const;
    void postPage(const char* page, const FormParams& body, const char* tag);
    void postWarPage(const char* page, int warId, const char* tag);
    void readSettingAnswer(const std::string& text);
};

// Writes `count` items of `size` bytes to the open file and answers the number written. Nothing
// in the game registers it.
std::size_t curlCallback(void* data, std::size_t size, std::size_t count, FILE* file);
