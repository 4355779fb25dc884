#pragma once

#include <json/value.h>

#include <cstdint>

namespace gameserver {

class PageCall;
class PageTable;
struct PageReply;
struct Player;

// The two arenas, on this server and across servers (the cross-server arena plays this server's
// accounts): the opponents drawn from the other accounts' stored builds and ranks, the fight
// fetch, the entry spent by the ticket use, the end report with its rank exchange and the
// defender's record, the bought entries within the VIP level's limit, the cross-server tickets,
// the open cross-server fight, the rankings and the defence records.
class ArenaPages final {
public:
    static void add(PageTable& table);

    // The arena values of the full user load.
    static void fillUserValues(Player& player, std::int64_t now, Json::Value& element);
    // Ticket kinds 8 (arena) and 9 (pure arena) of "ticketuse3": the open fight's entry.
    static bool usesTicket(int kind) { return kind == 8 || kind == 9; }
    static PageReply ticketUse(PageCall& call, int kind);
    // The arenas' cross-server tickets and buys left, as the replies that carry every ticket
    // name them.
    static void addWorldTickets(const Player& player, Json::Value& element);
    // A player's battle build in the reply positions of "contentsuse7" (the head with "lv", the
    // skills, runes, gear, +levels and skill tiers), as a fetched opponent's.
    static Json::Value buildOf(const Player& player, Json::Value head);
    // The device holds the arena quest (and the pure arena's) done while the player stands first
    // in that ladder: after a won fight and at every full load.
    static void topRankQuests(Player& player);

    ArenaPages() = delete;
};

}  // namespace gameserver
