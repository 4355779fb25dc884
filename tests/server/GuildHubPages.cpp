/*
 * Answers the small reads around the guild hub and the World town with JSON arrays built from the
 * caller's Player record and the guild model. Four handlers just report values; the alarm handler
 * also writes, settling the player's guildCode once a change has been seen. Guild details come
 * from GuildPages and GuildBuffPages, so this code keeps no state of its own. All the handlers are
 * reached through the routes that add puts in the page table.
 */
#include "GuildHubPages.h"

#include <json/json.h>

#include "GameWorld.h"
#include "GuildBuffPages.h"
#include "GuildPageKit.h"
#include "GuildPages.h"
#include "GuildState.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kAccepted = 1;
constexpr int kRefused = 0;
constexpr int kWorldTowerTickets = 2;

using GuildPageKit::single;
using GuildPageKit::withBody;

// "guilduserindexcode": the pair as the server keeps it, the guild's level and gold total, and
// the guild's buff donations.
PageReply membership(PageCall& call) {
    const Player& me = call.player();
    const auto [index, code] = GuildPages::membershipPair(call.world(), me);
    const Guild* mine = call.world().guilds().guildOf(me.userIndex);
    Json::Value body(Json::arrayValue);
    body.append(single("guildindex", index));
    body.append(single("guildcode", code));
    // An empty object holds the third place, so the level object stays fourth and the buff pairs
    // fifth.
    body.append(Json::Value(Json::objectValue));
    Json::Value guild(Json::objectValue);
    // A player whose pair names a guild that the model does not give for them still gets level 1;
    // an index of 0 gives level 0.
    guild["guild_level"] = mine ? mine->level : (index >= 1 ? 1 : 0);
    guild["guild_donation_gold_total"] = mine ? std::to_string(mine->donationTotal) : "0";
    body.append(guild);
    body.append(mine ? GuildBuffPages::donationPairs(*mine) : Json::Value(Json::arrayValue));
    return withBody(body);
}

// "guildtoprankvalue": no guild holds the first place on this server.
PageReply firstPlace(PageCall&) {
    Json::Value body(Json::arrayValue);
    body.append(single("myguildid", ""));
    body.append(single("myguildmark", 0));
    return withBody(body);
}

// "guildalarm": the unseen change is seen; a second sending finds nothing left to change.
PageReply acknowledge(PageCall& call) {
    Player& me = call.player();
    // Codes 3 and 5 settle to 1 and 2 and keep guildIndex. Codes 4 and 6 end without a guild, so
    // both halves of the pair are cleared together. Code 5 is what an approved application sets.
    switch (me.guildCode) {
        case 3: me.guildCode = 1; break;
        case 5: me.guildCode = 2; break;
        case 4: case 6:
            me.guildCode = 0;
            me.guildIndex = 0;
            break;
        default: break;
    }
    return PageCall::returning(kAccepted);
}

// "worldenter3": the World town's entries of the day.
PageReply worldEnter(PageCall& call) {
    const Player& me = call.player();
    if (me.level < GuildHubPages::kWorldTownLevel) return PageCall::refusedWith(kRefused, "the World town opens at level 80");
    Json::Value e(Json::objectValue);
    e["return"] = kAccepted;
    // Place 0 of both World arrays feeds the "vs" fields and place 1 the "pure" fields; tickets
    // and buys left must use the same place.
    e["vs_tiket"] = me.arena.worldTickets[0];
    e["vs_tiketbuy"] = me.arena.worldBuysLeft[0];
    e["pure_tiket"] = me.arena.worldTickets[1];
    e["pure_tiketbuy"] = me.arena.worldBuysLeft[1];
    // The tower's numbers are a constant, not a count kept for the player, and match what
    // worldTower reports.
    e["top_tiket"] = kWorldTowerTickets;
    e["top_tiketbuy"] = kWorldTowerTickets;
    e["raid_tiket"] = me.dungeon.worldRaidTickets;
    e["raid_tiketbuy"] = me.dungeon.worldRaidBuysLeft;
    e["newvson"] = 0;
    e["newpureon"] = 0;
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

// "wolrdtopenter": the World tower's standing (nothing fought here yet).
PageReply worldTower(PageCall&) {
    Json::Value e(Json::objectValue);
    e["return"] = kAccepted;
    e["rank"] = 0;
    e["damage"] = 0.0;
    e["toptiket"] = kWorldTowerTickets;
    e["toptiketbuy"] = kWorldTowerTickets;
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

PageRoute route(const char* path, PageReply (*handler)(PageCall&)) { return GuildPageKit::page(path, handler); }

}  // namespace

void GuildHubPages::add(PageTable& table) {
    table.add(route("/guilduserindexcode.php", &membership));
    table.add(route("/guildtoprankvalue.php", &firstPlace));
    table.add(route("/guildalarm.php", &acknowledge));
    table.add(route("/worldenter3.php", &worldEnter));
    // Added only when the table has no such route yet, so a handler registered earlier keeps the
    // path. The order in which page groups are added therefore decides who answers it.
    if (!table.find("POST", "/wolrdtopenter.php")) table.add(route("/wolrdtopenter.php", &worldTower));
}

}  // namespace gameserver
