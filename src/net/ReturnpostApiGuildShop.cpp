// The member's guild economy: donations to the guild buffs, the guild point shop, and the guild
// user info that re-reads the buff donations.
#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kDone = 0;
constexpr int kJoinWait = 1004;
// What a reply without any element leaves as the verdict: not done, so no screen shows success.
constexpr int kNoVerdict = -1;
// The daily quest of the guild shop and the lobby menu whose red dot it lights.
constexpr int kShopQuest = 23;
constexpr int kQuestMenu = 3;

// The today-entries kind that a bought entry item resets, or 0 for items that are no entries.
int entryKindOf(int item) {
    switch (item) {
        case 5: return 2;  // arena
        case 6: return 6;  // pure arena
        case 7: return 4;  // mirror
        case 8: return 3;  // dragon raid
        case 9: return 5;  // hell
        case 10:
        case 15: return 9;  // illusion
        default: return 0;
    }
}

// A guild shop purchase as the reply gives it: each element's verdict and, where it is done, the
// item's new total and the donation points left.
struct ShopPurchase {
    struct Element {
        int verdict = 0;
        int item = 0;
        int count = 0;
        int points = 0;
    };
    std::vector<Element> elements;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame. Each
// element's verdict is a number (0 is done, so one left out would read as a purchase), and a
// purchase comes with the item's total and the points left, which the device writes over its
// own: one left out or mistyped refuses the reply (it is sent again) and nothing is stored.
bool readShopPurchase(const ServerReply& reply, ShopPurchase& purchase) {
    if (!reply.valid()) return false;
    // An empty reply names no verdict either: the first element is read, and refuses it.
    const int elements = std::max(reply.size(), 1);
    purchase.elements.resize(static_cast<size_t>(elements));
    for (int i = 0; i < elements; ++i) {
        const Json::Value& element = reply.objectAt(i);
        ShopPurchase::Element& read = purchase.elements[static_cast<size_t>(i)];
        if (!ServerReply::requireVerdict(element, "returnvalue", read.verdict)) return false;
        if (read.verdict != kDone) continue;
        if (!ServerReply::requireVerdict(element, "item_id", read.item) ||
            !ServerReply::requireCount(element, "item_count", read.count) ||
            !ServerReply::requireCount(element, "donation_point", read.points)) {
            return false;
        }
    }
    return true;
}

using ShopPurchaseReading = ValueReading<ShopPurchase, &readShopPurchase>;

void takeShopPurchase(const ShopPurchase& purchase, SaveData& data) {
    GameManager* manager = GameManager::getInstance();
    manager->guildReplyValue = kNoVerdict;
    for (const ShopPurchase::Element& element : purchase.elements) {
        manager->guildReplyValue = element.verdict;
        if (element.verdict != kDone) continue;
        // The counts are the server's totals, not increments.
        if (element.item == 3) {
            data.setmyticketvalue(element.count, true);
        } else if (element.item == 4) {
            data.setmysotangvalue(element.count);
        } else if (const int kind = entryKindOf(element.item); kind != 0) {
            data.settodaycontentsuse(kind, element.count);
        }
        data.setMyDonationPointValue(element.points);
    }
}

}  // namespace

// ----- guild_donationgold (96) ------------------------------------------------------------------

void ReturnpostApi::guildDonationRequest(int donationGold, int buffId) {
    newRequestData("guild_donationgold", FormParams().add("donation_gold", donationGold).add("buff_id", buffId).text(),
                   &ReturnpostApi::guildDonationRequestCompleted);
}

namespace {

// What a donation's element says; a done one with the member's new balances.
struct DonationElement {
    int verdict = 0;
    double gold = 0.0;
    int day = 0;
    double total = 0.0;
    int points = 0;
};

// Each element's verdict is a number (0 is done, so one left out would read as a donation), and
// a donation comes with the member's gold, the day's and all donations and the points, which the
// device writes over its own: one left out or mistyped refuses the reply before anything is stored.
bool readDonationElement(const Json::Value& element, DonationElement& read) {
    if (!ServerReply::requireVerdict(element, "returnvalue", read.verdict)) return false;
    if (read.verdict != kDone) return true;
    return ServerReply::requireGold(element, "user_total_gold", read.gold) &&
           ServerReply::requireCount(element, "user_donation_gold_day", read.day) &&
           ServerReply::requireGold(element, "user_donation_gold_total", read.total) &&
           ServerReply::requireCount(element, "user_donation_point", read.points);
}

}  // namespace

bool ReturnpostApi::guildDonationParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // An empty reply names no verdict either: the first element is read, and refuses it.
    std::vector<DonationElement> read(static_cast<size_t>(std::max(reply.size(), 1)));
    for (int i = 0; i < static_cast<int>(read.size()); ++i) {
        if (!readDonationElement(reply.objectAt(i), read[static_cast<size_t>(i)])) return false;
    }
    GameManager* manager = GameManager::getInstance();
    manager->guildReplyValue = kNoVerdict;
    for (int i = 0; i < reply.size(); ++i) {
        const Json::Value& element = reply.objectAt(i);
        const DonationElement& done = read[static_cast<size_t>(i)];
        const int verdict = done.verdict;
        manager->guildReplyValue = verdict;
        if (verdict == kJoinWait) {
            manager->currentServerTime = ServerReply::intOf(element, "current_servertime");
            data.setGuildJoinTimeValue(ServerReply::intOf(element, "guild_join_date"));
            continue;
        }
        if (verdict != kDone) continue;
        const int oldLevel = manager->guildLevel;
        manager->guildContext = 0;
        const int level = ServerReply::intOf(element, "guild_level");
        if (oldLevel < level) {
            manager->guildLevel = level;
            manager->guildContext = 1;
        }
        data.setmygoldvalue(done.gold);
        data.setMyDayDonationValue(done.day);
        data.setMyAccumulatedDonationValue(done.total);
        data.setMyDonationPointValue(done.points);
        const int buff = ServerReply::intOf(element, "buff_id");
        if (buff >= 1 && buff <= 3) {
            data.setMyGuildDonationValue(buff - 1, ServerReply::realOf(element, "buff_donation_gold"));
        }
        if (ServerReply::hasText(element, "guild_donation_gold_total")) {
            data.setGuildAccumulatedDonationValue(ServerReply::textOf(element, "guild_donation_gold_total", ""));
        }
    }
    return true;
}

void ReturnpostApi::guildDonationRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildDonationParseJson);
}

// ----- guild_usershop2 (97) ---------------------------------------------------------------------

void ReturnpostApi::guildShopBuyRequest(int itemId) {
    newRequestData("guild_usershop2", FormParams().add("item_id", itemId).text(),
                   &ReturnpostApi::guildShopBuyRequestCompleted, &ShopPurchaseReading::reader);
}

bool ReturnpostApi::guildShopBuyParseJson(const std::string& body) {
    ShopPurchase purchase;
    if (!readShopPurchase(ServerReply::parse(body), purchase)) return false;
    takeShopPurchase(purchase, data);
    return true;
}

void ReturnpostApi::guildShopBuyRequestCompleted(engine::HttpResponse* response) {
    ShopPurchase purchase;
    if (!ShopPurchaseReading::readReply(*this, response, purchase)) return;
    takeShopPurchase(purchase, data);
    data.setquestvalue(kShopQuest, data.getquestvalue(kShopQuest) + 1);
    if (data.getquestvalue(kShopQuest) >= 1 && data.getquesttodayonoff(kShopQuest) == 0) {
        data.setnewredonoff(kQuestMenu, 1);
    }
    ServerWait::countReply();
}

// ----- guild_userinfo (no request code) ---------------------------------------------------------

void ReturnpostApi::guildBufUpdateRequest() {
    if (data.getserverGuildIndex() == 0) return;
    newRequestData("guild_userinfo", "", &ReturnpostApi::guildBufUpdateRequestCompleted);
}

bool ReturnpostApi::guildBufUpdateParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    guildUserInfo.guildIndex = ServerReply::intOf(head, "guild_index");
    guildUserInfo.guildCode = ServerReply::intOf(head, "guild_code");
    guildUserInfo.towerDamage = ServerReply::intOf(head, "guild_tower_damage");
    guildUserInfo.level = ServerReply::intOf(head, "guild_level");
    guildUserInfo.joinDate = ServerReply::intOf(head, "guild_join_date");
    guildUserInfo.donationTotal = ServerReply::int64Of(head, "guild_donation_gold_total");
    guildUserInfo.towerDamageDate = ServerReply::textOf(head, "guild_tower_damage_date", "");
    guildUserInfo.rewardDate = ServerReply::textOf(head, "guild_reward_date", "");
    const Json::Value& pairs = reply.at(1);
    if (pairs.isArray() && pairs.empty()) {
        for (int kind = 0; kind < 3; ++kind) data.setMyGuildDonationValue(kind, 0.0);
    }
    GuildReply::forEachDonation(pairs, [this](int kind, double amount) { data.setMyGuildDonationValue(kind, amount); });
    return true;
}

void ReturnpostApi::guildBufUpdateRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildBufUpdateParseJson);
}
