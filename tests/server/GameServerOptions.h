#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GachaState.h"

namespace gameserver {

class HostileMode;

struct GameServerOptions {
    // Seeds every random choice (tokens, login stamps, stage rewards): one seed, one run.
    std::uint64_t seed = 1;
    // The server number this server answers for ("server_dist").
    int serverNumber = 1;
    // The lowest client build allowed to play ("version0"), and the store release ("android_version").
    int lowestBuild = 176;
    int storeRelease = 92;
    // Answers the version check with 99999, the maintenance mark.
    bool maintenance = false;
    // The server codes of the server list, slot by slot (at most 30).
    std::vector<int> serverCodes = {1};
    // Server time in seconds; the system clock when empty. Tests and scripted runs pin it.
    std::function<std::int64_t()> clock;
    // The publisher platform's service name and envelope key (the client's deployment defaults).
    std::string platformService = "thornveil";
    std::string platformKey = "lanternfox&*!";
    // Serve over TLS with this certificate and key (PEM files) when set.
    std::string tlsCertificateFile;
    std::string tlsKeyFile;
    // Where the one-line request log goes; standard error when empty.
    std::function<void(const std::string&)> logSink;
    // Spoils chosen replies after they were made and applied (a test fixture); none when empty.
    std::shared_ptr<HostileMode> hostile;
    // The periodic event of "event_check2" and "event_gacha2"; none when its id is 0.
    PeriodicEvent periodicEvent;
    // The resource folder whose game data tables the server reads at start, as the game reads
    // them (in its "res", then in itself); the build's own "resources" when empty. The tables of
    // `tableFolders` (searched in order) stand before its own: a test's tables that its device
    // reads too.
    std::string resources;
    std::vector<std::string> tableFolders;
    // The key the game's data tables are enciphered with (the client's deployment default).
    std::string tableKey = "lanternfox&*!";
    // The device key of the seeded player of the road through every area (RoadPlayerSeed); no
    // such account when empty.
    std::string roadPlayerDevice;
    // The example script whose players to plant (ExamplePlayers: "arena", "cave", ...), its
    // player for this device key; none when empty.
    std::string examplePlayer;
    std::string examplePlayerDevice;
};

}  // namespace gameserver
