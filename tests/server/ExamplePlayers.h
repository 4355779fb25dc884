#pragma once

#include <map>
#include <string>
#include <vector>

namespace gameserver {

class GameWorld;
struct GameServerOptions;

// The players the example scripts under config/ start from, each with the accounts, guilds and
// war its road meets (`GameServerOptions::examplePlayer`, `thornveil-server --example-player
// NAME KEY`): the player of the device key given, a returning "Rowan" whose nickname was made
// long ago, on a device that holds nothing but its key, so that the script plays from the server
// choice as a player's new phone does. The road tests plant the same players.
class ExamplePlayers final {
public:
    // Who was planted: the player, the others by nickname, the guilds by name.
    struct Cast {
        int player = 0;
        std::map<std::string, int> others;
        std::map<std::string, int> guilds;
    };

    static constexpr const char* kNickname = "Rowan";

    // The names, each with the script it is for, in the order of config/'s list.
    struct Example {
        const char* name;
        const char* scripts;
    };
    static const std::vector<Example>& examples();
    static bool known(const std::string& name);

    // What the example needs of the server besides its players (the gacha example's periodic
    // event, timed from the options' clock).
    static void adjustOptions(const std::string& name, GameServerOptions& options);
    // Plants the named example for the device key; a cast of player 0 for an unknown name.
    static Cast plant(GameWorld& world, const std::string& name, const std::string& deviceKey);
    // The guilds' other members wear the rival's doll down to its last point (the second world
    // war road's start).
    static void leaveRivalDollOnItsLastPoint(GameWorld& world, int guildIndex);
};

}  // namespace gameserver
