// The facade's store-purchase calls: the developer payloads and the four verifications, which
// reach the purchase popup and the lobby scenes only while these are registered.
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "net/LobbyPlatformTarget.h"
#include "net/PlatformJsonWriter.h"
#include "net/PurchasePopupTarget.h"
#include "net/ServerReply.h"
#include "net/ServerHelper.h"

namespace {

// Looked up afresh at each call, since the popup may have gone by the time a reply arrives. A
// dynamic_cast of a null pointer gives null, so one test by the caller covers both no popup and a
// node that is no PurchasePopupTarget.
PurchasePopupTarget* purchasePopup() {
    return dynamic_cast<PurchasePopupTarget*>(GameManager::getInstance()->liveDiaOkPopup);
}

LobbyPlatformTarget* lobbyScene(engine::Node* scene) { return dynamic_cast<LobbyPlatformTarget*>(scene); }

// The town when it is up, else the guild hub when that is up.
LobbyPlatformTarget* upLobby() {
    GameManager* manager = GameManager::getInstance();
    if (LobbyPlatformTarget* town = lobbyScene(manager->liveMainScene)) return town;
    // The result is null when neither scene is up, so callers test it before use.
    return lobbyScene(manager->liveGuildScene);
}

void tellPopupOfFailure() {
    if (PurchasePopupTarget* popup = purchasePopup()) popup->platformCallFailed();
}

// A developer payload is a short token; a longer one is cut here before the store gets it.
constexpr std::size_t kPayloadLimit = 4096;

// The products that the lobby's promotion road grants itself.
bool grantedByPromotion(int index) { return index >= 13 && index <= 15; }

}  // namespace

// The first step of a store purchase: the reply's handler passes the payload to the popup's
// startPurchase. The point variant below posts the same body to the same endpoint and differs only
// in its handler, so a change to payloadRequest reaches both.
void ServerHelper::GetPayLoadForGoogle(int productIndex, int price) {
    engine::log("payload GetPayLoadForGoogle iap_id : %d price : %d", productIndex, price);
    send("getGooglePayLoad", payloadRequest(productIndex, price), &ServerHelper::onGetPayLoadFromOrvel);
}

void ServerHelper::GetPayLoadForGooglePoint(int productIndex, int price) {
    engine::log("payload GetPayLoadForGooglePoint iap_id : %d price : %d", productIndex, price);
    send("getGooglePayLoad", payloadRequest(productIndex, price), &ServerHelper::onGetPayLoadFromOrvelPoint);
}

std::string ServerHelper::payloadRequest(int productIndex, int price) {
    return PlatformJsonWriter().text("userId", GetUserId()).number("itemId", productIndex).number("price", price).str();
}

// Neither reads nor raises verifyInFlight, so it can go out while one of the four verifications is
// waiting. Its reply goes to the same handler as the point payload's.
bool ServerHelper::verifyGooglePoint(const std::string& receipt) {
    // The receipt is put into the request raw, without quotes, so text that is no JSON object
    // would spoil the whole request body.
    if (!PlatformJsonWriter::isObjectText(receipt)) {
        engine::log("verifyGooglePoint: the receipt is no JSON object, nothing sent");
        return false;
    }
    return send("verifyGooglePoint", PlatformJsonWriter().raw("purchaseData", receipt).str(),
                &ServerHelper::onGetPayLoadFromOrvelPoint);
}

bool ServerHelper::VerifyGooglePlayFromOrvel(const std::string& verification) {
    engine::log("iapTag VerifyGooglePlayFromOrvel. ----");
    // One flag serves the four verifications, whichever store they are for: while one waits for
    // its reply, a second is refused with false and nothing is sent. verificationSucceeded lowers
    // it when the reply comes.
    if (verifyInFlight) {
        engine::log("iapTag VerifyGooglePlayFromOrvel. return");
        return false;
    }
    verifyInFlight = true;
    const bool sent = send("verifyGooglePurchase", verification, &ServerHelper::onVerifyGooglePlayFromOrvel);
    engine::log("VerifyGooglePlayFromOrvel sent");
    return sent;
}

bool ServerHelper::VerifyOneStoreFromOrvel(const std::string& verification) {
    if (verifyInFlight) {
        engine::log("iapTag VerifyOneStoreFromOrvel. return");
        return false;
    }
    verifyInFlight = true;
    return send("inputOneStorePayLoad", verification, &ServerHelper::onVerifyOneStoreFromOrvel);
}

bool ServerHelper::VerifyGooglePlayPointFromOrvel(const std::string& receipt, int productIndex, int price) {
    if (verifyInFlight) {
        engine::log("iapTag VerifyGooglePlayPointFromOrvel. return");
        return false;
    }
    bool hasMembers = false;
    // The splice below needs an opening brace to cut at, so the shape is checked first. This
    // refusal comes before the flag is raised, so it does not block the next attempt.
    if (!PlatformJsonWriter::isObjectText(receipt, &hasMembers)) {
        engine::log("VerifyGooglePlayPointFromOrvel: the receipt is no JSON object, nothing sent");
        return false;
    }
    // The purchase fields become the first members of the receipt's own object, which follows
    // as it stands.
    PlatformJsonWriter fields(",");
    fields.number("item_id", productIndex).number("price", price).text("user_id", GetUserId());
    // With members, the receipt's text after its first brace is appended and brings its own
    // closing brace: {"a":1} contributes "a":1} behind the three fields. An empty object has
    // nothing to append, so the brace is closed here, as a comma before it would be invalid JSON.
    // Cutting at find('{') also drops blanks in front of the object.
    const std::string changed =
        "{" + fields.members() + (hasMembers ? ", " + receipt.substr(receipt.find('{') + 1) : "}");
    const std::string request = PlatformJsonWriter().raw("purchaseData", changed).str();
    engine::log("inputGooglePoint: %zu bytes", request.size());
    verifyInFlight = true;
    const bool sent = send("inputGooglePoint", request, &ServerHelper::onVerifyGooglePlayPointFromOrvel);
    engine::log("inputGooglePoint sent");
    return sent;
}

bool ServerHelper::VerifyiOSFromOrvel(int price, const std::string& receipt) {
    if (verifyInFlight) {
        engine::log("iapTag VerifyiOSFromOrvel. return");
        return false;
    }
    if (!PlatformJsonWriter::isObjectText(receipt)) {
        engine::log("VerifyiOSFromOrvel: the receipt is no JSON object, nothing sent");
        // No request goes out, so no reply will ever reach the popup: it has to be told here. The
        // refusal above stays silent towards it, as the verification already under way still has
        // its own reply to come.
        if (PurchasePopupTarget* popup = purchasePopup()) popup->inappfalFunction();
        return false;
    }
    verifyInFlight = true;
    return send("verifyiOSPurchase",
                PlatformJsonWriter().text("userId", GetUserId()).number("price", price).raw("receipt", receipt).str(),
                &ServerHelper::onVerifyiOSFromOrvel);
}

void ServerHelper::onGetPayLoadFromOrvel(bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onGetPayLoadFromOrvel");
    if (dictionary == nullptr) {
        engine::log("onGetPayLoadFromOrvel: no payload, no purchase");
        // The popup is waiting for startPurchase, which will not come without a payload, so it is
        // told of the failure instead.
        tellPopupOfFailure();
        return;
    }
    engine::log("about to startPurchase");
    // A payload of up to 4096 bytes passes unchanged; a longer one is cut at a character boundary
    // and the cut is logged.
    const std::string payload =
        ServerReply::bounded(GameManager::getInstance()->GetStringFromDictionary("developerPayLoad", dictionary),
                             "developerPayLoad", kPayloadLimit);
    if (PurchasePopupTarget* popup = purchasePopup()) popup->startPurchase(payload);
}

// Answers both GetPayLoadForGooglePoint and verifyGooglePoint. The reply's content is not read:
// its being a dictionary is enough, and the product comes from promoProductId as it stands when
// the reply arrives. A failure is only logged.
void ServerHelper::onGetPayLoadFromOrvelPoint(bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onGetPayLoadFromOrvelPoint");
    if (dictionary == nullptr) {
        engine::log("onGetPayLoadFromOrvelPoint: failed");
        return;
    }
    engine::log("about to startPurchase");
    if (LobbyPlatformTarget* lobby = upLobby()) lobby->startPurchase(GameManager::getInstance()->promoProductId);
}

// The common end of the four verifications: lowers the flag, then gives true only for a readable
// reply whose "success" is true. Telling the popup or the lobby is left to the caller.
bool ServerHelper::verificationSucceeded(const std::string& reply, const char* method, const char* failLabel) {
    // Lowered before anything can return, so that a failed or unreadable reply also lets the next
    // verification start.
    verifyInFlight = false;
    // A transport failure arrives as a reply whose "success" is false.
    engine::Dictionary* dictionary = replyDictionary(true, reply, method);
    if (dictionary == nullptr) return false;
    if (GetBoolFromDictionary("success", dictionary)) {
        engine::log("%s success", method);
        return true;
    }
    engine::log("%s : %d", failLabel, GetIntFromDictionary("detail", dictionary));
    return false;
}

void ServerHelper::onVerifyGooglePlayFromOrvel(bool, const std::string& reply) {
    if (!verificationSucceeded(reply, "onVerifyGooglePlayFromOrvel", "GOOGLE VERIFY FAIL")) {
        tellPopupOfFailure();
        return;
    }
    // Indexes 13 to 15 end here without asking for diamonds. The index is read from the save data
    // now, when the reply is handled, not when the purchase began.
    if (grantedByPromotion(SaveData().getpopuptouchcnt())) return;
    engine::log("iapTag popup");
    if (PurchasePopupTarget* popup = purchasePopup()) popup->requestDiaFromServer();
}

void ServerHelper::onVerifyOneStoreFromOrvel(bool, const std::string& reply) {
    if (!verificationSucceeded(reply, "onVerifyOneStoreFromOrvel", "GOOGLE VERIFY FAIL")) {
        tellPopupOfFailure();
        return;
    }
    const int index = SaveData().getpopuptouchcnt();
    // Here 13 and 14 are sent on to the lobby, while 15 goes to the popup like any other index.
    // That differs from the Google handler, which stops for 15 as well, so the two tests cannot be
    // merged.
    if (index == 13 || index == 14) {
        if (LobbyPlatformTarget* lobby = upLobby()) lobby->requestDiaFromServer();
        return;
    }
    if (PurchasePopupTarget* popup = purchasePopup()) popup->requestDiaFromServer();
}

void ServerHelper::onVerifyGooglePlayPointFromOrvel(bool, const std::string& reply) {
    // The verdict is not used, but the call must stay: it lowers verifyInFlight, without which
    // later verifications would be refused, and it logs the outcome.
    verificationSucceeded(reply, "onVerifyGooglePlayPointFromOrvel", "GOOGLE POINT VERIFY FAIL");
}

void ServerHelper::onVerifyiOSFromOrvel(bool, const std::string& reply) {
    // Taken before the popup is looked up, so that the flag is lowered even when the popup has
    // gone and the handler returns early.
    const bool verified = verificationSucceeded(reply, "onVerifyiOSFromOrvel", "iOS VERIFY FAIL");
    PurchasePopupTarget* popup = purchasePopup();
    if (popup == nullptr) return;
    if (verified) {
        popup->requestDiaFromServer();
    } else {
        popup->inappfalFunction();
    }
}
