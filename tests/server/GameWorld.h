#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameServerOptions.h"
#include "GameTables.h"
#include "GuildState.h"
#include "KeyedAnswers.h"
#include "PageServerState.h"
#include "PlatformState.h"
#include "Player.h"
#include "WorldWarState.h"

namespace gameserver {

// Every account of this server and the sources of time and chance. Not locked: the server holds
// its lock around every call.
class GameWorld final {
public:
    explicit GameWorld(GameServerOptions options);

    const GameServerOptions& options() const { return m_options; }
    std::int64_t now() const;

    Player* find(int userIndex);
    const Player* find(int userIndex) const;
    Player* findByDeviceKey(const std::string& deviceKey);
    const Player* findByDeviceKey(const std::string& deviceKey) const;
    // Every account, in the order they were made.
    std::vector<Player*> everyPlayer();
    // Makes an account with a new player's starting values.
    Player& makePlayer(const std::string& deviceKey);
    // Opens a new session: a new access token and a new login stamp, not yet handed out.
    void openSession(Player& player);

    // The players of the title ranking, best first.
    std::vector<const Player*> bestPlayers(size_t count) const;
    bool nicknameTaken(const std::string& name, int exceptUserIndex) const;

    // The game's data tables the server read at start; every page is served after them.
    const GameTables& tables() const { return *m_tables; }
    void setTables(std::shared_ptr<const GameTables> tables) { m_tables = std::move(tables); }

    int newGearUid() { return m_nextGearUid++; }
    PlatformState& platform() { return m_platform; }
    const PlatformState& platform() const { return m_platform; }
    GuildState& guilds() { return m_guilds; }
    const GuildState& guilds() const { return m_guilds; }
    WorldWarState& worldWar() { return m_worldWar; }
    const WorldWarState& worldWar() const { return m_worldWar; }
    PageServerState& pageServer() { return m_pageServer; }
    // The applied answers by idempotency key of the requests that name no account (the
    // distribution pages, the platform's, the account's making).
    KeyedAnswers& answered() { return m_answered; }
    // A value in [0, bound).
    int roll(int bound);

private:
    GameServerOptions m_options;
    std::mt19937_64 m_random;
    std::map<int, Player> m_players;
    int m_nextUserIndex = 1;
    int m_nextGearUid = 1;
    PlatformState m_platform;
    GuildState m_guilds;
    WorldWarState m_worldWar;
    PageServerState m_pageServer;
    KeyedAnswers m_answered{KeyedAnswers::kMostKeptShared};
    std::shared_ptr<const GameTables> m_tables;
};

}  // namespace gameserver
