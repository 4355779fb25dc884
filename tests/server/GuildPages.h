#pragma once

#include <utility>

#include <json/value.h>

namespace gameserver {

class GameWorld;
class PageTable;
struct Player;

// The guilds of this server (GuildState, kept in the world so that accounts meet in them): the
// recommended guilds, the search, creation, immediate and pending joins, the cancellation of an
// application, the guild I applied to, another guild's card (local and versus), the versus
// targets and the rankings by points, all-time and weekly versus points and across servers.
class GuildPages final {
public:
    static void add(PageTable& table);

    // The membership pair the full load and the hub's re-read report: a change the player has
    // not seen yet (codes 3 to 6, kept on the player until the hub acknowledges it), else the
    // guilds' own record of the player (1 master, 2 member, 0 with the guild applied to), else
    // the pair kept on the player.
    static std::pair<int, int> membershipPair(const GameWorld& world, const Player& player);
    // The membership values of the full user load (index, code, level, join date) and its
    // donation element, element 1 of the load.
    static void fillUserValues(const GameWorld& world, const Player& player, Json::Value& element,
                               Json::Value& donations);

    GuildPages() = delete;
};

}  // namespace gameserver
