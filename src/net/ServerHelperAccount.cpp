// The facade's account calls: coupons, the ban status, the data restore and the server time.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "net/CouponGrantTarget.h"
#include "net/KeptCoupon.h"
#include "net/LobbyPlatformTarget.h"
#include "net/PlatformOutcome.h"
#include "net/PlatformJsonWriter.h"
#include "net/ServerHelper.h"
#include "net/ServerWait.h"
#include "net/ZelOrvelRest.h"

namespace {

// atoi's reading of the amount behind the "_" (0 without a leading number), held to the int range.
int couponAmountOf(const std::string& digits) {
    // strtoll stops at the first character that does not belong to the number and pins an overlong
    // number to the long long limits, so long input cannot wrap: "50x" gives 50 and "x" gives 0.
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    // "3000000000" is held at 2147483647, which no longer equals value, so the cut shows in the
    // log. "-5" passes unchanged, and readCoupon refuses it for being below 1.
    const int amount = Saturate::into(value);
    if (amount != value) engine::log("!!!! coupon amount outside the int range: kept at %d", amount);
    return amount;
}

}  // namespace

// Sends the check and returns at once; the result arrives in onConfirmCouponFromOrvel. Unlike the
// plain send() calls, it goes through requestKept with KeptCoupon::keep, because the platform may
// use a coupon up even when its reply is lost.
void ServerHelper::ConfirmCouponFromOrvel(const std::string& coupon) {
    if (bannedUser) {
        engine::log("confirmCoupon: banned, nothing sent");
        return;
    }
    // The callback keeps the facade alive until its reply has run.
    engine::RefPtr<ServerHelper> self(this);
    Orvel::ZelOrvelRest::getInstance()->requestKept(
        "confirmCoupon", PlatformJsonWriter().text("coupon", coupon).text("userId", GetUserId()).str(),
        [self](bool ok, const std::string& text) { self->onConfirmCouponFromOrvel(ok, text); }, &KeptCoupon::keep);
}

// Each reply ends in exactly one of two ways: failReply for one that cannot be read, or countReply
// once the result has been handed on.
void ServerHelper::onConfirmCouponFromOrvel(bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onConfirmCouponFromOrvel");
    if (dictionary == nullptr) {
        // The platform may have used the coupon up all the same: the check goes out again with
        // its first key, which the platform answers as it answered the first sending.
        ServerWait::failReply();
        return;
    }
    handCouponResult(dictionary);
    ServerWait::countReply();
}

// Takes the answer to a kept check. It judges the reply with the same readCoupon as the live path
// but never looks for the popup, so a grant is reported directly, as it is when no settings popup
// is open.
void ServerHelper::onKeptCouponAnswer(bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onKeptCouponAnswer");
    // Returning before handedOver() or reportNow() is what leaves the coupon kept. Either call on
    // this path would end the retry without an answer.
    if (dictionary == nullptr) {
        engine::log("!!!! the kept coupon check was not answered: kept for the next start");
        return;
    }
    const CouponResult result = readCoupon(dictionary);
    if (result.granted) {
        engine::log("!!!! the kept coupon check was answered: %d diamonds", result.amount);
        KeptCoupon::reportNow(result.amount);
        return;
    }
    engine::log("!!!! the kept coupon check was answered without a grant (%d): let go of", result.refusal);
    KeptCoupon::handedOver();
}

// Turns a reply into one of three outcomes: granted with an amount of at least 1, refused with a
// reason from 1 to 3, or neither flag when detail is 0 but the item has no "_". Callers must allow
// for the third. It changes no kept coupon and no popup, so both reply paths can share it.
ServerHelper::CouponResult ServerHelper::readCoupon(engine::Dictionary* dictionary) {
    CouponResult result;
    const int detail = GetIntFromDictionary("detail", dictionary);
    engine::log("onConfirmCouponFromOrvel detail: %d", detail);
    switch (detail) {
        case 0: {
            const std::string item = GameManager::getInstance()->GetStringFromDictionary("item", dictionary);
            // The first "_" splits the item: "gem_50" gives 50, while "gem_x_50" leaves "x_50",
            // which reads as 0 and is refused.
            const std::size_t mark = item.find('_');
            if (mark == std::string::npos) {
                engine::log("onConfirmCouponFromOrvel: the item names no amount");
                return result;
            }
            const int amount = couponAmountOf(item.substr(mark + 1));
            if (amount >= 1) {
                result.granted = true;
                result.amount = amount;
                return result;
            }
            // A coupon adds diamonds; one that would take them away, or add none, is refused.
            engine::log("!!!! onConfirmCouponFromOrvel: the item names %d diamonds: refused", amount);
            result.refusal = 3;
            break;
        }
        case 1:
        case 2:
            // Details 1 and 2 pass through as their own reasons. Any other nonzero detail becomes
            // 3, the reason also used for an amount below 1, so a detail of 7 arrives as refusal
            // 3.
            result.refusal = detail;
            break;
        default:
            result.refusal = 3;
            break;
    }
    // The grant and the item without an amount have returned by now, so whatever gets here is a
    // refusal and already has its reason.
    result.refused = true;
    return result;
}

void ServerHelper::handCouponResult(engine::Dictionary* dictionary) {
    const CouponResult result = readCoupon(dictionary);
    // The popup clears the pointer when it goes, so a late reply finds no stale popup.
    auto* popup = dynamic_cast<CouponGrantTarget*>(GameManager::getInstance()->liveSettingPopup);
    // The cast gives null both when no popup is open and when the open one is not a
    // CouponGrantTarget, so both cases take the path without a screen.
    if (popup == nullptr) {
        if (result.granted) {
            // The platform has used the coupon up: its grant is reported without the screen.
            engine::log("onConfirmCouponFromOrvel: no settings popup open, the grant is reported");
            KeptCoupon::reportNow(result.amount);
        } else {
            engine::log("onConfirmCouponFromOrvel: no settings popup open, the result is dropped");
            KeptCoupon::handedOver();
        }
        return;
    }
    if (result.granted) {
        // Kept as the grant until the popup's report of it is kept in its turn.
        KeptCoupon::confirmed(result.amount);
        // The amount goes in before the flag, so a popup that sees couponGranted finds the
        // matching amount.
        popup->couponAmount = result.amount;
        popup->couponGranted = true;
        return;
    }
    // Without a grant there is nothing left to report, so the kept check is dropped before the
    // popup hears of the refusal. The outcome with neither flag is dropped here too, and the
    // popup's fields stay as they were.
    KeptCoupon::handedOver();
    if (result.refused) {
        popup->couponRefusal = result.refusal;
        popup->couponRefused = true;
    }
}

namespace {

constexpr const char* kBanLookup = "getBannedUser";

// The sending and the sealing ahead both take their body from here, so for one user id the sealed
// text is the same as the sent text.
std::string banLookupText(const std::string& userId) { return PlatformJsonWriter().text("userId", userId).str(); }

}  // namespace

// Sends the lookup, then seals the same request for a later one. sendBanLookup and
// sealBanLookupAhead do these two halves separately.
void ServerHelper::GetBanUserFromOrvel() {
    const std::string json = banLookupText(GetUserId());
    sendOutcome(kBanLookup, json, &ServerHelper::OnBanUserReading);
    Orvel::ZelOrvelRest::getInstance()->sealAhead(kBanLookup, json);
}

void ServerHelper::sendBanLookup() {
    sendOutcome(kBanLookup, banLookupText(GetUserId()), &ServerHelper::OnBanUserReading);
}

void ServerHelper::sealBanLookupAhead() {
    Orvel::ZelOrvelRest::getInstance()->sealAhead(kBanLookup, banLookupText(GetUserId()));
}

// Entry for a caller without a parsed outcome: it reads the reply itself and joins the common
// path. The default outcome for a failed call is never examined, since OnBanUserReading tests ok
// first.
void ServerHelper::OnBanUserFromOrvel(bool ok, const std::string& reply) {
    OnBanUserReading(ok, reply, ok ? Orvel::PlatformOutcome::read(reply) : Orvel::PlatformOutcome{});
}

// Sets bannedUser, which the coupon, restore, time, mail and page calls test before sending. An
// unread reply returns early and leaves the earlier status standing, so a lost connection neither
// bans nor clears the user.
void ServerHelper::OnBanUserReading(bool ok, const std::string& reply, const Orvel::PlatformOutcome& outcome) {
    if (!ok || !outcome.parsed) {
        logUnread("OnBanUserFromOrvel", ok, reply.size());
        return;
    }
    const bool success = outcome.success;
    // The -1 keeps a failed answer apart from info 0, which means banned. Success with info 0 sets
    // the flag; success with info 1, or no success, clears it.
    const int info = success ? outcome.info : -1;
    bannedUser = success && info == 0;
    engine::log("OnBanUserFromOrvel success: %d info: %d banned: %d", success ? 1 : 0, info, bannedUser ? 1 : 0);
    if (!bannedUser) return;
    GameManager* manager = GameManager::getInstance();
    // Either scene may be absent: the cast then gives null and the scene is skipped. The notice is
    // only marked as pending here; showing it is left to the scene.
    for (engine::Node* scene : {manager->liveMainScene, manager->liveGuildScene}) {
        if (auto* lobby = dynamic_cast<LobbyPlatformTarget*>(scene)) lobby->bannedNoticePending = 1;
    }
}

// withPopup picks the callback, but both callbacks run readRestore and differ only in the method
// name they log.
void ServerHelper::GetDataFromOrvel(bool withPopup) {
    if (bannedUser) return;
    send("userDataRestore", PlatformJsonWriter().text("uid", GetUserId()).str(),
         withPopup ? &ServerHelper::onGetDataFromOrvelF : &ServerHelper::onGetDataFromOrvel);
}

void ServerHelper::readRestore(bool ok, const std::string& reply, const char* method) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, method);
    if (dictionary == nullptr) return;
    const bool success = GetBoolFromDictionary("success", dictionary);
    const int info = success ? GetIntFromDictionary("info", dictionary) : -1;
    // The stored data is read and let go: a restore changes nothing on the device.
    const std::size_t stored =
        success && info == 0 ? GameManager::getInstance()->GetStringFromDictionary("detail", dictionary).size() : 0;
    engine::log("%s success: %d info: %d (%zu bytes of data)", method, success ? 1 : 0, info, stored);
}

void ServerHelper::onGetDataFromOrvelF(bool ok, const std::string& reply) {
    readRestore(ok, reply, "onGetDataFromOrvelF");
}

void ServerHelper::onGetDataFromOrvel(bool ok, const std::string& reply) {
    readRestore(ok, reply, "onGetDataFromOrvel");
}

void ServerHelper::GetCurrentServerTime() {
    if (bannedUser) return;
    send("getCurrentTime", "{}", &ServerHelper::onGetCurrentTime);
}

void ServerHelper::onGetCurrentTime(bool ok, const std::string& reply) {
    // A failed call stops here and leaves internetConnected as it was.
    if (!ok) {
        engine::log("response fail");
        return;
    }
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onGetCurrentTime");
    if (dictionary == nullptr) return;
    // Held to the int range: a double outside it has no int value.
    const int server = static_cast<int>(Saturate::intoReal(
        std::trunc(GetDoubleFromDictionary("currentTime", dictionary) / 1000.0), Saturate::kIntMin, Saturate::kIntMax));
    // currentTime comes in milliseconds and is cut to whole seconds to compare with std::time:
    // 1700000000999 becomes 1700000000. The value is logged and not stored.
    engine::log("server time:%d  client time : %d", server, static_cast<int>(std::time(nullptr)));
    // Any readable time reply counts as proof of a connection, and this opens the page calls
    // guarded by pageLayerOpen.
    internetConnected = true;
}

void ServerHelper::SetDataToOrvel(bool) {}

void ServerHelper::onSetDataToOrvel(bool ok, const std::string& reply) { logOutcome("onSetDataToOrvel", ok, reply); }

void ServerHelper::onSetDataToOrvelNotPopup(bool ok, const std::string& reply) {
    logOutcome("onSetDataToOrvelNotPopup", ok, reply);
}

// Shared ending for replies that change no state: it writes success and detail to the log. The
// mailbox's send replies use it as well.
void ServerHelper::logOutcome(const char* method, bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, method);
    if (dictionary == nullptr) return;
    engine::log("%s success: %d detail: %d", method, GetBoolFromDictionary("success", dictionary) ? 1 : 0,
                GetIntFromDictionary("detail", dictionary));
}
