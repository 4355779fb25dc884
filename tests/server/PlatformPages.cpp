/*
 * Answers the platform's calls: platformPage checks the service name, deciphers and parses the
 * JSON text, records the call, lets call choose the handler and seals its reply under the same
 * key. The handlers read and change the world's PlatformState, where used coupons, verified
 * purchases and deleted mails wait for PlatformGifts to match them with reports. A malformed
 * request ends in BadRequest, while a refused function still gets a sealed reply, with "success"
 * false and a "detail" code.
 */
#include "PlatformPages.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "GameWorld.h"
#include "PageTable.h"
#include "core/ZelOrvelCrypto.h"

namespace gameserver {

namespace {

// The platform's refusal "detail" codes of a coupon.
constexpr int kNoSuchCoupon = 1;
constexpr int kCouponUsed = 2;

std::string writeJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

Json::Value answer(bool success) {
    Json::Value reply(Json::objectValue);
    reply["success"] = success;
    return reply;
}

Json::Value refusal(int detail) {
    Json::Value reply = answer(false);
    reply["detail"] = detail;
    return reply;
}

// A member the call cannot do without.
std::string text(const Json::Value& json, const char* key) {
    // On a const value a missing key reads as null and adds nothing, so an absent member and one
    // of another type both end in the throw.
    const Json::Value& value = json[key];
    if (!value.isString()) throw BadRequest(std::string("platform call without text \"") + key + "\"");
    return value.asString();
}

int number(const Json::Value& json, const char* key) {
    const Json::Value& value = json[key];
    // isInt also turns down numbers outside the range of int, so asInt cannot fail after it.
    if (!value.isInt()) throw BadRequest(std::string("platform call without number \"") + key + "\"");
    return value.asInt();
}

Json::Value confirmCoupon(PlatformState& platform, const Json::Value& json) {
    const std::string user = text(json, "userId");
    auto found = platform.coupons.find(text(json, "coupon"));
    if (found == platform.coupons.end()) return refusal(kNoSuchCoupon);
    PlatformState::Coupon& coupon = found->second;
    // Checked before the user is recorded, so a coupon that is refused for everyone never counts
    // as used and gives takeCoupon nothing to match.
    if (coupon.refusal != 0) return refusal(coupon.refusal);
    // Use is counted per user: the insert fails only for a user already in the set, and others can
    // still redeem the same coupon.
    if (!coupon.usedBy.insert(user).second) return refusal(kCouponUsed);
    Json::Value reply = answer(true);
    reply["detail"] = 0;
    reply["item"] = coupon.item;
    return reply;
}

Json::Value bannedUser(PlatformState& platform, const Json::Value& json) {
    Json::Value reply = answer(true);
    // "info" is 0 for a banned user and 1 for one who is not.
    reply["info"] = platform.banned.count(text(json, "userId")) != 0 ? 0 : 1;
    return reply;
}

Json::Value restore(PlatformState& platform, const Json::Value& json) {
    Json::Value reply = answer(true);
    auto found = platform.storedData.find(text(json, "uid"));
    // Having nothing stored is still a success: "info" 1 says so and "detail" is left out, while 0
    // comes with the stored text.
    reply["info"] = found == platform.storedData.end() ? 1 : 0;
    if (found != platform.storedData.end()) reply["detail"] = found->second;
    return reply;
}

Json::Value payload(PlatformState& platform, const Json::Value& json) {
    const std::string user = text(json, "userId");
    const int item = number(json, "itemId");
    // Called only for its check: a call without a whole-number price is rejected, but the price
    // itself is not used.
    number(json, "price");
    Json::Value reply = answer(true);
    // The counter goes up before it is written, so the first payload, for user a7 and item 3, is
    // "payload-a7-3-1", and a repeated request gets a different text.
    reply["developerPayLoad"] =
        "payload-" + user + "-" + std::to_string(item) + "-" + std::to_string(++platform.payloadsHandedOut);
    return reply;
}

// The purchase a verification names: its token, user and product, as the two store forms carry
// them (Google Play: "userId", "itemId" and the record's "purchaseToken"; the ONE store: the
// record's "user_id", "item_id" and "order_id"); no token when the text names none.
std::pair<std::string, PlatformState::Purchase> purchaseOf(const std::string& function, const Json::Value& json) {
    const auto textOf = [](const Json::Value& object, const char* key) {
        // Only an object may be asked for a key, so a record that is missing or of another type
        // gives empty text here instead of an exception.
        const Json::Value& value = object.isObject() ? object[key] : Json::Value();
        return value.isString() ? value.asString() : std::string();
    };
    const Json::Value& record = json["purchaseData"];
    if (function == "verifyGooglePurchase") {
        const Json::Value& item = json["itemId"];
        return {textOf(record, "purchaseToken"), {textOf(json, "userId"), item.isInt() ? item.asInt() : 0}};
    }
    if (function == "inputOneStorePayLoad") {
        const std::string item = textOf(record, "item_id");
        // Six digits reach at most 999999, which fits an int, so stoi cannot throw; any other text
        // makes the product 0.
        const bool number = !item.empty() && item.size() <= 6 && item.find_first_not_of("0123456789") == std::string::npos;
        return {textOf(record, "order_id"), {textOf(record, "user_id"), number ? std::stoi(item) : 0}};
    }
    // The other verification functions name no token, so verify answers them without keeping a
    // purchase.
    return {};
}

// A verification's verdict; the same text verified again gets the same verdict. A purchase
// verified is kept for the game server's grant.
Json::Value verify(PlatformState& platform, const std::string& function, const std::string& jsonText,
                   const Json::Value& json) {
    // emplace leaves an existing entry alone, so switching verificationsSucceed affects only texts
    // not seen before.
    auto first = platform.verified.emplace(jsonText, platform.verificationsSucceed).first;
    if (!first->second) return refusal(platform.verificationRefusal);
    auto [token, purchase] = purchaseOf(function, json);
    // The first purchase kept for a token stands: a later verification with the same token but
    // another user or product does not replace it.
    if (!token.empty()) platform.purchases.emplace(std::move(token), std::move(purchase));
    return answer(true);
}

Json::Value mailList(PlatformState& platform, const Json::Value& json) {
    const std::vector<PlatformState::Mail>& mails = platform.mails[text(json, "userId")];
    const int count = number(json, "listCount");
    Json::Value reply = answer(true);
    // Set up front so that a user without mails gets an empty array rather than no "result" at
    // all.
    reply["result"] = Json::Value(Json::arrayValue);
    // Lists from the front, which is the oldest first since sendMail appends; a count of 0 or less
    // lists nothing, and listing removes nothing.
    for (int i = 0; i < count && i < static_cast<int>(mails.size()); ++i) {
        Json::Value entry(Json::objectValue);
        entry["mailId"] = mails[i].mailId;
        entry["item"] = mails[i].item;
        entry["message"] = mails[i].message;
        reply["result"].append(entry);
    }
    return reply;
}

// Deleting a mail twice is answered as the first time: it is gone either way.
Json::Value deleteMail(PlatformState& platform, const Json::Value& json) {
    const std::string id = text(json, "mailId");
    // Must come before the search: a deleted mail is in no list any more and would fall through to
    // the refusal.
    if (platform.deletedMails.count(id) != 0) return answer(true);
    // The call names no user, so every user's list is searched for the id.
    for (auto& [user, mails] : platform.mails) {
        for (auto it = mails.begin(); it != mails.end(); ++it) {
            if (it->mailId != id) continue;
            // Taken: its grant is owed until the game server is told of it.
            if (platform.reportedMails.count(id) == 0) platform.takenMails[user].push_back(*it);
            // The erase invalidates the iterator, so the mail is copied to the taken ones before
            // it and the loop is left right after it.
            mails.erase(it);
            platform.deletedMails.insert(id);
            return answer(true);
        }
    }
    return refusal(1);
}

Json::Value sendMail(PlatformState& platform, const Json::Value& json) {
    PlatformState::Mail mail;
    // Ids run "m1", "m2" and so on; a number is used up even if a member read below turns out to
    // be missing.
    mail.mailId = "m" + std::to_string(platform.nextMailId++);
    mail.item = text(json, "item");
    mail.message = text(json, "message");
    // Required but not kept, as the mail has no field for its sender.
    text(json, "senderName");
    platform.mails[text(json, "recieverId")].push_back(mail);
    return answer(true);
}

Json::Value call(PageCall& page, const std::string& function, const std::string& jsonText, const Json::Value& json) {
    PlatformState& platform = page.world().platform();
    if (function == "confirmCoupon") return confirmCoupon(platform, json);
    if (function == "getBannedUser") return bannedUser(platform, json);
    if (function == "userDataRestore") return restore(platform, json);
    if (function == "getCurrentTime") {
        Json::Value reply = answer(true);
        // Widened to 64 bits before the multiplication, because a present-day time in milliseconds
        // does not fit in 32.
        reply["currentTime"] = static_cast<Json::Int64>(page.now()) * 1000;
        return reply;
    }
    if (function == "getGooglePayLoad") return payload(platform, json);
    if (function == "verifyGooglePurchase" || function == "inputOneStorePayLoad" || function == "inputGooglePoint" ||
        function == "verifyiOSPurchase" || function == "verifyGooglePoint") {
        return verify(platform, function, jsonText, json);
    }
    if (function == "getMailList") return mailList(platform, json);
    if (function == "deleteMail") return deleteMail(platform, json);
    if (function == "sendMail") return sendMail(platform, json);
    // An unknown function is a refused call with a sealed reply, not a malformed request.
    return refusal(-1);
}

// The cipher's buffers are released with free, so a unique_ptr holding one needs this in place of
// its default delete.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

PageReply platformPage(PageCall& page) {
    const GameServerOptions& options = page.world().options();
    if (page.textParam("serviceName") != options.platformService) return PageCall::forbidden("unknown platform service");
    const std::string function = page.textParam("function");
    const Orvel::ZelOrvelCrypto cipher(options.platformKey);
    char* plain = nullptr;
    if (cipher.aesDecrypt256(page.textParam("data"), &plain) <= 0 || plain == nullptr) {
        throw BadRequest("platform data does not decipher");
    }
    // The text is copied up to its first zero byte, and the temporary owner frees the buffer at
    // the end of this statement.
    const std::string jsonText = std::unique_ptr<char, FreeDeleter>(plain).get();
    // Compares bytes, not characters, so a letter that takes two bytes in UTF-8 counts as 2.
    if (page.intParam("length", 0, 1 << 30) != static_cast<int>(jsonText.size())) {
        throw BadRequest("platform length is not the JSON text's");
    }
    Json::Value json;
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Strict mode still accepts an array at the top, which the handlers could not read by key,
    // hence the separate object check.
    if (!reader->parse(jsonText.data(), jsonText.data() + jsonText.size(), &json, &errors) || !json.isObject()) {
        throw BadRequest("platform data is no JSON object");
    }
    // Recorded before the function runs, so calls that are refused or throw in their handler are
    // listed too.
    page.world().platform().calls.push_back({function, jsonText});
    char* sealed = nullptr;
    if (cipher.aesEncrypt256(writeJson(call(page, function, jsonText, json)), &sealed) <= 0 || sealed == nullptr) {
        throw BadRequest("reply not sealed");
    }
    PageReply reply;
    reply.text = std::unique_ptr<char, FreeDeleter>(sealed).get();
    return reply;
}

}  // namespace

void PlatformPages::add(PageTable& table) {
    // One route serves all functions, so a new one is added in call and needs no route of its own.
    table.add({"POST", kPath, Framing::Distribution, false, false, Refusal::Forbidden, platformPage});
}

}  // namespace gameserver
