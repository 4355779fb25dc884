#include "GuildBuffPages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameRules.h"
#include "GameWorld.h"
#include "GuildPageKit.h"
#include "GuildState.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

// The verdicts ("returnvalue"): 0 done; any other is a refusal to the client.
constexpr int kDone = 0;
constexpr int kShopQuest = 23;  // a buy in the guild shop
constexpr int kNoGuild = 1;
constexpr int kGoldShort = 2;
constexpr int kAllowanceSpent = 3;
constexpr int kNotThousands = 4;
constexpr int kNoSuchItem = 5;
constexpr int kLevelShort = 6;
constexpr int kPointsShort = 7;
constexpr int kJoinWait = 1004;
constexpr int kThousand = 1000;

// The guild town's shop, as the client table's "guildShop" lists it: the item id the client
// sends, what it gives, the guild level it opens from and its price in donation points.
struct ShopItem {
    int id;
    int count;
    int openLevel;
    int price;
};
constexpr ShopItem kShop[] = {
    {3, 5, 1, 10},  // stamina tickets
    {4, 3, 2, 20},  // sweep tickets
    {5, 1, 3, 30},  // an arena entry of today
};

std::int64_t donationDay(std::int64_t now) { return GameRules::dayTurningAt(now, GameRules::kDonationResetHour); }

// The donor's record with today's donation turned over when its day has passed.
GuildDonor& donorOf(GuildState& state, int userIndex, std::int64_t now) {
    GuildDonor& donor = state.donors[userIndex];
    const std::int64_t today = donationDay(now);
    if (donor.day != today) {
        donor.day = today;
        donor.dayDonation = 0;
    }
    return donor;
}

PageReply verdict(int code, std::string why = {}) {
    Json::Value e(Json::objectValue);
    e["returnvalue"] = code;
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(e);
    reply.refusal = std::move(why);
    return reply;
}

const GuildMember* memberRecord(const Guild& guild, int userIndex) {
    for (const GuildMember& m : guild.members) {
        if (m.userIndex == userIndex) return &m;
    }
    return nullptr;
}

// "guild_donationgold" (96): donation_gold, buff_id.
PageReply donate(PageCall& call) {
    const int amount = call.intParam("donation_gold", 1, 2000000000);
    const int buff = call.intParam("buff_id", 1, 3);
    GuildState& state = call.world().guilds();
    Player& p = call.player();
    Guild* guild = state.guildOf(p.userIndex);
    if (!guild) return verdict(kNoGuild, "not in a guild");
    const GuildMember* member = memberRecord(*guild, p.userIndex);
    if (call.now() - member->joinedAt < GuildBuffPages::kOneDay) {
        PageReply reply = verdict(kJoinWait, "a member of less than a day");
        reply.body[0]["current_servertime"] = static_cast<Json::Int64>(call.now());
        reply.body[0]["guild_join_date"] = static_cast<Json::Int64>(member->joinedAt);
        return reply;
    }
    if (amount < kThousand || amount % kThousand != 0) return verdict(kNotThousands, "not whole thousands of gold");
    if (p.gold < amount) return verdict(kGoldShort, "less gold than the donation");
    GuildDonor& donor = donorOf(state, p.userIndex, call.now());
    if (static_cast<std::int64_t>(donor.dayDonation) + amount > GuildBuffPages::kDayAllowance) {
        return verdict(kAllowanceSpent, "beyond the day's allowance");
    }
    p.gold -= amount;
    donor.dayDonation += amount;
    donor.totalDonation += amount;
    const int points = amount / GuildBuffPages::kGoldPerPoint;
    donor.points += points;
    guild->points += points;
    guild->buffTotals[static_cast<std::size_t>(buff - 1)] += amount;
    guild->donationTotal += amount;
    guild->level = std::max(guild->level, GuildBuffPages::levelFor(guild->donationTotal));

    Json::Value e(Json::objectValue);
    e["returnvalue"] = kDone;
    e["guild_level"] = guild->level;
    e["user_total_gold"] = p.gold;
    e["user_donation_gold_day"] = donor.dayDonation;
    e["user_donation_gold_total"] = static_cast<Json::Int64>(donor.totalDonation);
    e["user_donation_point"] = donor.points;
    e["buff_id"] = buff;
    e["buff_donation_gold"] = static_cast<double>(guild->buffTotals[static_cast<std::size_t>(buff - 1)]);
    e["guild_donation_gold_total"] = std::to_string(guild->donationTotal);
    return PageCall::withElement(std::move(e));
}

// "guild_usershop2" (97): item_id. The reply's count is the player's total of what the item
// gives (for an arena entry: the entries used today).
PageReply buy(PageCall& call) {
    const int id = call.intParam("item_id", 0, 2147483647);
    GuildState& state = call.world().guilds();
    Player& p = call.player();
    // The device counts the guild-shop quest on every answer it reads, a refused buy's too.
    GameRules::countQuest(p, kShopQuest);
    const Guild* guild = state.guildOf(p.userIndex);
    if (!guild) return verdict(kNoGuild, "not in a guild");
    const ShopItem* item = std::find_if(std::begin(kShop), std::end(kShop), [id](const ShopItem& i) { return i.id == id; });
    if (item == std::end(kShop)) return verdict(kNoSuchItem, "no such item in the guild shop");
    if (guild->level < item->openLevel) return verdict(kLevelShort, "the guild's level is below the item's");
    GuildDonor& donor = donorOf(state, p.userIndex, call.now());
    if (donor.points < item->price) return verdict(kPointsShort, "fewer donation points than the price");
    donor.points -= item->price;
    int count = 0;
    switch (item->id) {
        case 3:
            GameRules::addTickets(p, item->count, call.now());
            count = GameRules::ticketsNow(p, call.now());
            break;
        case 4:
            p.sweepTickets += item->count;
            count = p.sweepTickets;
            break;
        default:
            p.arena.entries[0] += item->count;
            count = ArenaState::kDailyEntries - p.arena.entries[0];
            break;
    }
    Json::Value e(Json::objectValue);
    e["returnvalue"] = kDone;
    e["item_id"] = item->id;
    e["item_count"] = count;
    e["donation_point"] = donor.points;
    return PageCall::withElement(std::move(e));
}

// The client reads "returnvalue" from these replies, not "return": a framing refusal answers 403
// so that it is never read as a verdict of 0.
PageRoute route(const char* path, PageReply (*handler)(PageCall&)) {
    return GuildPageKit::page(path, handler, Refusal::Forbidden);
}

}  // namespace

void GuildBuffPages::add(PageTable& table) {
    table.add(route("/guild_donationgold.php", &donate));
    table.add(route("/guild_usershop2.php", &buy));
}

int GuildBuffPages::levelFor(std::int64_t donationTotal) {
    int level = 0;
    for (std::int64_t mark : kLevelMarks) {
        if (mark > donationTotal) break;
        ++level;
    }
    return std::max(level, 1);
}

Json::Value GuildBuffPages::donationPairs(const Guild& guild) {
    Json::Value pairs(Json::arrayValue);
    for (int buff = 1; buff <= 3; ++buff) {
        Json::Value pair(Json::arrayValue);
        pair.append(buff);
        pair.append(static_cast<Json::Int64>(guild.buffTotals[static_cast<std::size_t>(buff - 1)]));
        pairs.append(pair);
    }
    return pairs;
}

void GuildBuffPages::fillUserValues(const GameWorld& world, const Player& player, std::int64_t now,
                                    Json::Value& element) {
    const GuildState& state = world.guilds();
    const auto it = state.donors.find(player.userIndex);
    if (it == state.donors.end()) return;
    const GuildDonor& donor = it->second;
    element["uservalue71"] = donor.day == donationDay(now) ? donor.dayDonation : 0;
    element["uservalue72"] = static_cast<Json::Int64>(donor.totalDonation);
    element["uservalue73"] = donor.points;
}

}  // namespace gameserver
