/*
 * Answers a player's guild values as a two-element array, an object of figures and the list of
 * donation pairs, both filled by helpers of the other guild pages.
 */
#include "GuildUserInfoPages.h"

#include "GuildPageKit.h"
#include "GuildPages.h"
#include "GuildWarPages.h"

namespace gameserver {

namespace {

PageReply guildUserInfo(PageCall& call) {
    const Player& me = call.player();
    Json::Value element(Json::objectValue);
    // Defaults go in first because GuildWarPages::fillUserValues returns without writing anything
    // for a player in no guild.
    element["guild_level"] = 0;
    element["guild_join_date"] = 0;
    element["guild_donation_gold_total"] = "0";
    element["guild_tower_damage"] = 0.0;
    element["guild_tower_damage_date"] = "";
    element["guild_reward_date"] = "";
    Json::Value donations(Json::arrayValue);
    GuildPages::fillUserValues(call.world(), me, element, donations);
    GuildWarPages::fillUserValues(call.world(), me, call.now(), element);
    Json::Value body(Json::arrayValue);
    body.append(element);
    body.append(donations);
    return GuildPageKit::withBody(body);
}

}  // namespace

void GuildUserInfoPages::add(PageTable& table) {
    table.add(GuildPageKit::page("/guild_userinfo.php", &guildUserInfo, Refusal::Forbidden));
}

}  // namespace gameserver
