/*
 * Answers the client's reads of a player's state by copying fields of Player into JSON under the
 * keys the client looks up. The largest page, userValues, writes zeros as defaults, then its own
 * values, and then passes the same object to the other page classes, so a later writer wins where
 * a key is shared. Two handlers also write to the player: userValues stores the time zone, and
 * bookSeen marks an entry and may pay diamonds. The bag, book, quest, skill and gear reads take
 * the player as const.
 */
#include "LoadPages.h"

#include <cstdio>
#include <string>

#include "ArenaPages.h"
#include "DungeonPages.h"
#include "GachaPages.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "GearPages.h"
#include "GuildBuffPages.h"
#include "GuildPages.h"
#include "GuildWarPages.h"
#include "IllusionPages.h"
#include "MirrorPages.h"
#include "PageTable.h"
#include "RewardPages.h"
#include "ShopPages.h"
#include "TowerPages.h"
#include "VideoGiftPages.h"

namespace gameserver {

namespace {

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

// The format must hold exactly one int conversion. A key longer than 31 characters would be cut
// short.
std::string numbered(const char* format, int n) {
    char key[32];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// Material or item n (1..35) under "value01".."value09", "value10".."value35", with a prefix.
std::string materialKey(const char* prefix, int n) {
    // Pads single digits only: prefix "value2_" gives "value2_07" for 7 and "value2_12" for 12.
    char key[32];
    std::snprintf(key, sizeof key, n <= 9 ? "%s0%d" : "%s%d", prefix, n);
    return key;
}

// The reply has two elements, the object with all user values and the guild's donation pairs.
PageReply userValues(PageCall& call) {
    Player& p = call.player();
    p.timezone = call.textParam("timezone");
    std::int64_t now = call.now();
    Json::Value e(Json::objectValue);
    auto uv = [&e](int i) -> Json::Value& { return e[numbered("uservalue%d", i)]; };
    // Puts all 74 keys in the reply, so a slot that nothing below fills still reads as 0.
    for (int i = 0; i <= 73; ++i) uv(i) = 0;
    uv(0) = p.nickname;
    uv(1) = p.level;
    uv(2) = p.xp;
    uv(3) = GameRules::ticketsNow(p, now);
    uv(4) = static_cast<Json::Int64>(p.ticketFullAt);
    uv(5) = p.gold;
    uv(6) = p.diamonds;
    uv(7) = p.progress[0];
    uv(8) = p.sweepTickets;
    uv(9) = p.vipPoints;
    // This flag and slot 56 run in opposite senses: slot 10 is 0 when its stored day is today,
    // slot 56 is 1 when its own is.
    uv(10) = p.attendanceDay == GameRules::dayOf(now) ? 0 : 1;
    for (int i = 0; i < 8; ++i) uv(11 + i) = p.push[static_cast<size_t>(i)];
    // Written as a real number, replacing the integer 0 from the loop above.
    uv(33) = 0.0;
    for (int s = 0; s < 5; ++s) {
        // The equipped array is spread over three key ranges: entries 0 to 4 go to slots 36 to 40,
        // entry 5 to slot 69, and entries 6 to 10 to "cristal1" to "cristal5" further down. The
        // plus levels follow the same split, from slots 60 and 70 and "cristalgang1".
        uv(36 + s) = p.equipped[static_cast<size_t>(s)];
        uv(60 + s) = p.equippedPlus[static_cast<size_t>(s)];
    }
    uv(55) = static_cast<Json::Int64>(now);
    uv(56) = p.questDay == GameRules::dayOf(now) ? 1 : 0;
    uv(59) = p.progress[1];
    uv(66) = p.questTaken[19];
    uv(68) = p.progress[2];
    uv(69) = p.equipped[5];
    uv(70) = p.equippedPlus[5];
    // Called before the quest values are copied, so whatever it changes in the player is already
    // in this reply.
    ArenaPages::topRankQuests(p);
    for (int q = 0; q < 25; ++q) e[numbered("questvalue%d", q + 1)] = p.questValue[static_cast<size_t>(q)];
    // Defaults, which have to be set before the fill calls below; set after them, they would wipe
    // out any of these keys the other pages had filled.
    for (const char* key : {"equip_ad_count", "cash", "raidstage", "guild_index",
             "guild_code", "guild_tower_count", "guild_level", "guild_join_date", "vsdaytoprank",
             "puredaytoprank", "illusionbuyonoff", "rank",
             "gold_make_bonus_time", "guild_vs", "tiketcount", "special_buy", "dailydate",
             "daily_enable", "dungeronbeststage"}) {
        e[key] = 0;
    }
    ArenaPages::fillUserValues(p, now, e);
    IllusionPages::fillUserValues(p, now, e);
    DungeonPages::fillUserValues(p, now, e);
    MirrorPages::fillUserValues(p, now, e);
    e["event_goods"] = p.eventGoods;
    e["reserve_reward"] = p.channelRewardTaken ? 1 : 0;
    e["current_servertime"] = static_cast<Json::Int64>(now);
    e["guild_tower_damage"] = 0.0;
    e["guild_donation_gold_total"] = "0";
    e["guild_tower_damage_date"] = "";
    e["guild_reward_date"] = "";
    e["chatting_block"] = p.chatBlock;
    for (int star = 6; star >= 4; --star) {
        // Fifteen keys, "gear_h_6" down to "gear_p_4".
        for (const char* pack : {"h", "w", "a", "b", "p"}) e["gear_" + std::string(pack) + "_" + std::to_string(star)] = 0;
    }
    TowerPages::addToFullLoad(p, e);
    for (int k = 1; k <= 5; ++k) {
        e[numbered("cristal%d", k)] = p.equipped[static_cast<size_t>(5 + k)];
        e[numbered("cristalgang%d", k)] = p.equippedPlus[static_cast<size_t>(5 + k)];
    }
    RewardPages::addToFullLoad(call.world(), p, now, e);
    ShopPages::addToFullLoad(p, now, e);
    GachaPages::addToFullLoad(p, now, e);
    VideoGiftPages::addToFullLoad(p, now, e);
    Json::Value donations(Json::arrayValue);  // [buff, amount] pairs of the player's guild
    GuildPages::fillUserValues(call.world(), p, e, donations);
    GuildWarPages::fillUserValues(call.world(), p, now, e);
    GuildBuffPages::fillUserValues(call.world(), p, now, e);
    Json::Value body(Json::arrayValue);
    // append copies its argument, so both values must be complete by now; later changes to `e` or
    // `donations` would not reach the reply.
    body.append(e);
    body.append(donations);
    return withBody(body);
}

// Both bags go into one object: material 3 is "value03" for the first bag and "value2_03" for the
// second.
PageReply bag(PageCall& call) {
    const Player& p = call.player();
    Json::Value e(Json::objectValue);
    e["user_index"] = p.userIndex;
    for (int n = 1; n <= 35; ++n) {
        e[materialKey("value", n)] = p.bag1[static_cast<size_t>(n - 1)];
        e[materialKey("value2_", n)] = p.bag2[static_cast<size_t>(n - 1)];
    }
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

constexpr int kFirstLookDiamonds = 15;

// One element per category with 35 marks: 0 for not found, 1 for found but not looked at, 2 for
// seen.
PageReply book(PageCall& call) {
    const Player& p = call.player();
    Json::Value body(Json::arrayValue);
    for (int category = 1; category <= 5; ++category) {
        Json::Value e(Json::objectValue);
        e["code"] = category;
        for (int n = 1; n <= 35; ++n) {
            e[materialKey("value", n)] = p.book[static_cast<size_t>(category - 1)][static_cast<size_t>(n - 1)];
        }
        body.append(e);
    }
    return withBody(body);
}

PageReply bookSeen(PageCall& call) {
    // The wide bounds leave the real limits to the check below, which answers with a return code
    // and also guards the array indexes.
    int category = call.intParam("code", -1000000, 1000000);
    int code = call.intParam("value", -1000000, 1000000);
    if (category < 1 || category > 5 || code < 1 || code > 35) {
        return PageCall::refusedWith(0, "no such book entry");
    }
    // A reference, so the assignment below marks the player's own entry. Setting it to 2 is what
    // keeps a second look from paying.
    int& flag = call.player().book[static_cast<size_t>(category - 1)][static_cast<size_t>(code - 1)];
    if (flag == 0) return PageCall::refusedWith(0, "book entry not found yet");
    // The first look at a new entry pays its reward once; an entry seen before pays nothing.
    if (flag == 1) call.player().diamonds += kFirstLookDiamonds;
    flag = 2;
    return PageCall::returning(1);
}

PageReply questMarks(PageCall& call) {
    const Player& p = call.player();
    Json::Value e(Json::objectValue);
    // Two-digit keys from 1 over an array from 0: "suryung20" is questTaken[19], which the full
    // load also sends as slot 66.
    for (int n = 1; n <= 25; ++n) e[numbered("suryung%02d", n)] = p.questTaken[static_cast<size_t>(n - 1)];
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

// Elements carry no skill number, so the order of the array alone tells which skill each one is.
PageReply skills(PageCall& call) {
    const Player& p = call.player();
    Json::Value body(Json::arrayValue);
    for (const SkillState& s : p.skills) {
        Json::Value e(Json::objectValue);
        e["skilllv"] = s.level;
        for (int slot = 0; slot < 6; ++slot) e[numbered("lun%d", slot + 1)] = s.runes[static_cast<size_t>(slot)];
        e["skilllv_2"] = s.tier;
        body.append(e);
    }
    return withBody(body);
}

// The reply is split by column: entry i has its uid and code in one object, its new mark in a
// second and its plus level in another, all under the same i.
PageReply gearList(PageCall& call) {
    int category = call.intParam("category", 1, Player::kCategories);
    const Player& p = call.player();
    const std::vector<GearEntry> list = GearPages::inListOrder(p, category);
    Json::Value codes(Json::objectValue);
    Json::Value marks(Json::objectValue);
    Json::Value levels(Json::objectValue);
    for (size_t j = 0; j < list.size() && j < static_cast<size_t>(Player::kGearListSize); ++j) {
        int i = static_cast<int>(j);
        codes[numbered("gearindex%d", i)] = list[j].uid;
        codes[numbered("gearlist%d", i)] = list[j].code;
        marks[numbered("new%d", i)] = list[j].isNew ? 0 : 1;  // the client reads 0 as "new"
        levels[numbered("ganghwalist%d", i)] = list[j].plus;
    }
    Json::Value count(Json::objectValue);
    // The size of the whole list, even where the loop above stopped at kGearListSize.
    count["count"] = static_cast<int>(list.size());
    Json::Value body(Json::arrayValue);
    body.append(codes);
    body.append(marks);
    body.append(count);
    body.append(levels);
    // An empty element that holds the fifth place, so that the presets start at the sixth.
    body.append(Json::Value(Json::objectValue));
    GearPages::appendPresets(p, body);
    return withBody(body);
}

PageRoute page(const char* method, const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = method;
    route.path = path;
    route.handler = handler;
    return route;
}

// The pages the client reads with "server_dist" and "user_index" alone: no login stamp to check.
PageRoute plainPage(const char* method, const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route = page(method, path, handler);
    route.framing = Framing::Plain;
    route.checksStamp = false;
    return route;
}

}  // namespace

void LoadPages::add(PageTable& table) {
    // The full load, gear list and seen mark keep the login stamp setting a route starts with; the
    // plain pages turn the check off. "/booknewtouch.php" is added twice, POST to mark an entry
    // and GET to read the book.
    table.add(page("POST", "/userallvalue9.php", &userValues));
    table.add(page("POST", "/gear2.php", &gearList));
    PageRoute seen = page("POST", "/booknewtouch.php", &bookSeen);
    // Needed by bookSeen alone, the one handler here that refuses with a return code of its own.
    seen.refusal = Refusal::ReturnCode;
    table.add(std::move(seen));
    table.add(plainPage("POST", "/bag.php", &bag));
    table.add(plainPage("GET", "/booknewtouch.php", &book));
    table.add(plainPage("GET", "/quest2.php", &questMarks));
    table.add(plainPage("GET", "/skill.php", &skills));
}

}  // namespace gameserver
