// The facade's platform mailbox: the list into GameManager::platformMail, the delete of a
// claimed mail (a claimed mail the platform still lists is kept out of the list and deleted
// again), and the send that no screen uses.
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/TableLoader.h"
#include "net/ClaimedPlatformMail.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "net/PlatformJsonWriter.h"
#include "net/ServerReply.h"
#include "net/ServerHelper.h"
#include "net/ZelOrvelRest.h"

namespace {
// The mailbox shows at most 99 rows; more mails than that are not kept.
constexpr std::size_t kMailLimit = 99;
// Longer texts are cut there (on a UTF-8 boundary) before they are kept.
constexpr std::size_t kMailTextLimit = 1024;
constexpr const char* kMailList = "getMailList";
constexpr int kListCount = 10;

std::string mailListText(const std::string& userId) {
    return PlatformJsonWriter().text("userId", userId).number("listCount", kListCount).str();
}

// A reply that says "success" is not so: the platform's own refusal, an answer.
bool refusal(engine::Dictionary* dictionary) {
    return dictionary != nullptr && dictionary->objectForKey("success") != nullptr &&
           !TableLoader::readBool(dictionary, "success");
}
}  // namespace

void ServerHelper::GetItemFromOrvel() {
    if (bannedUser) {
        engine::log("getMailList: banned, nothing sent");
        return;
    }
    GameManager::sPlatformMail& mail = GameManager::getInstance()->platformMail;
    mail.messages.clear();
    mail.ids.clear();
    mail.items.clear();
    mailMarks.clear();
    mail.arrived = 0;
    mailFailed = false;
    mailUnanswered = false;
    const std::string json = mailListText(GetUserId());
    send(kMailList, json, &ServerHelper::onGetItemFromOrvel);
    // A claimed gift reads the list again.
    Orvel::ZelOrvelRest::getInstance()->sealAhead(kMailList, json);
}

void ServerHelper::sealMailListAhead() {
    // Each list seals the next: only the first needs asking for.
    if (bannedUser || Orvel::ZelOrvelRest::getInstance()->holdsAhead(kMailList)) return;
    Orvel::ZelOrvelRest::getInstance()->sealAhead(kMailList, mailListText(GetUserId()));
}

void ServerHelper::onGetItemFromOrvel(bool ok, const std::string& reply) {
    GameManager* manager = GameManager::getInstance();
    GameManager::sPlatformMail& mail = manager->platformMail;
    const bool retryDeletes = !std::exchange(mailReadAfterDelete, false);
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onGetItemFromOrvel");
    engine::Array* result = dictionary ? GetArrayFromDictionary("result", dictionary) : nullptr;
    if (result == nullptr) {
        engine::log("onGetItemFromOrvel: no list");
        (refusal(dictionary) ? mailFailed : mailUnanswered) = true;
        return;
    }
    std::size_t skipped = 0;
    std::vector<std::string> listed;
    std::unordered_set<std::string> seen;
    // The mails without an id met so far, by item.
    std::unordered_map<std::string, int> withoutId;
    std::size_t repeats = 0;
    for (const auto& element : *result) {
        auto* entry = dynamic_cast<engine::Dictionary*>(element.get());
        if (entry == nullptr) {
            ++skipped;
            continue;
        }
        std::string id = ServerReply::bounded(manager->GetStringFromDictionary("mailId", entry), "mailId", kMailTextLimit);
        if (!id.empty() && !seen.insert(id).second) {
            // One mail, one gift: a repeat in the same list is not a second mail.
            ++repeats;
            continue;
        }
        std::string item = ServerReply::bounded(manager->GetStringFromDictionary("item", entry), "item", kMailTextLimit);
        std::string mark = ClaimedPlatformMail::markOf(id, item, id.empty() ? ++withoutId[item] : 0);
        listed.push_back(mark);
        if (ClaimedPlatformMail::holds(mark)) {
            if (id.empty()) {
                // Granted before; no delete can name it.
                engine::log("onGetItemFromOrvel: a claimed mail without an id is listed again");
                continue;
            }
            // Granted before; its delete did not go through.
            engine::log("onGetItemFromOrvel: a claimed mail is listed again%s", retryDeletes ? ", deleted again" : "");
            if (retryDeletes) deleteItem(id);
            continue;
        }
        if (mail.ids.size() >= kMailLimit) {
            ++skipped;
            continue;
        }
        mail.messages.push_back(ServerReply::bounded(manager->GetStringFromDictionary("message", entry), "message", kMailTextLimit));
        mail.ids.push_back(std::move(id));
        mail.items.push_back(std::move(item));
        mailMarks.push_back(std::move(mark));
    }
    ClaimedPlatformMail::keepListed(listed, result->count() < static_cast<std::size_t>(kListCount));
    if (skipped > 0) engine::log("onGetItemFromOrvel: %zu elements not kept (no mail object, or past %zu)", skipped, kMailLimit);
    if (repeats > 0) engine::log("onGetItemFromOrvel: %zu repeats of a listed mail not kept", repeats);
    engine::log("onGetItemFromOrvel: %zu mails", mail.ids.size());
    mail.arrived = 1;
}

void ServerHelper::deleteItem(const std::string& mailId) {
    send("deleteMail", PlatformJsonWriter().text("mailId", mailId).str(), &ServerHelper::onDeleteMailComplete);
}

void ServerHelper::onDeleteMailComplete(bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, "onDeleteMailComplete");
    if (dictionary == nullptr || !GetBoolFromDictionary("success", dictionary)) {
        engine::log("onDeleteMailComplete: not deleted");
        (refusal(dictionary) ? mailFailed : mailUnanswered) = true;
        return;
    }
    engine::log("onDeleteMailComplete: deleted");
    mailReadAfterDelete = true;
    GetItemFromOrvel();
}

void ServerHelper::SendItemToOrvel(const std::string& senderName, const std::string& receiverId,
                                   const std::string& message, const std::string& item) {
    if (bannedUser) return;
    send("sendMail",
         PlatformJsonWriter()
             .text("senderName", Encode_data(senderName))
             .text("recieverId", receiverId)
             .text("message", Encode_data(message))
             .text("item", item)
             .str(),
         &ServerHelper::onSendItemToOrvel);
}

void ServerHelper::onSendItemToOrvel(bool ok, const std::string& reply) { logOutcome("onSendItemToOrvel", ok, reply); }

void ServerHelper::onGetItemResult(bool ok, const std::string& reply) { logOutcome("onGetItemResult", ok, reply); }

void ServerHelper::onGet10GemResult(bool ok, const std::string& reply) { readListAgain("onGet10GemResult", ok, reply); }

void ServerHelper::onGetShopInappResult(bool ok, const std::string& reply) {
    readListAgain("onGetShopInappResult", ok, reply);
}

void ServerHelper::readListAgain(const char* method, bool ok, const std::string& reply) {
    engine::Dictionary* dictionary = replyDictionary(ok, reply, method);
    if (dictionary == nullptr || !GetBoolFromDictionary("success", dictionary)) return;
    GetItemFromOrvel();
}
