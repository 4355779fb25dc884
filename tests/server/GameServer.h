#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ExamplePlayers.h"
#include "GameServerOptions.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "RequestRecord.h"

namespace httplib {
class Server;
}

namespace gameserver {

// The loopback game server: the distribution pages and the game-server pages of the main road
// on 127.0.0.1, one in-memory player per account. Pages it does not know answer 404.
class GameServer final {
public:
    explicit GameServer(GameServerOptions options = {});
    // A server started again on the record a stopped one kept (`record()`): its accounts, guilds,
    // wars and platform as they stood, with its options; nothing the stopped process held besides
    // (its request log among it).
    explicit GameServer(GameWorld record);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Reads the game's data tables, then listens on 127.0.0.1, on a free port when `port` is 0;
    // false when a table is missing or corrupt (tableFault says which) or the port cannot be bound.
    bool start(int port = 0);
    const std::string& tableFault() const { return m_tableFault; }
    void stop();
    int port() const { return m_port; }

    // Every request answered so far, in the order they were answered.
    std::vector<RequestRecord> requests() const;
    // What the server keeps of its world across a restart, as it stands now.
    GameWorld record() const;
    std::optional<Player> player(int userIndex) const;
    std::optional<Player> playerByDeviceKey(const std::string& deviceKey) const;
    // Makes an account (another player to meet, say) and answers its user index.
    int makePlayer(const std::string& deviceKey, const std::function<void(Player&)>& setUp = {});
    // Changes a stored player under the server's lock (a test sets a sanction, say).
    bool editPlayer(int userIndex, const std::function<void(Player&)>& edit);
    // The publisher platform's state, changed (coupons, bans, mails, verdicts) or read back.
    bool editPlatform(const std::function<void(PlatformState&)>& edit);
    PlatformState platform() const;
    // The guilds of this server, changed (a guild's admission kind, say) or read back.
    bool editGuilds(const std::function<void(GuildState&)>& edit);
    GuildState guilds() const;
    // The world guild war's guilds and members, changed or read back.
    bool editWorldWar(const std::function<void(WorldWarState&)>& edit);
    WorldWarState worldWar() const;
    // Who the options' example planted (GameServerOptions::examplePlayer), and a world-wide
    // change under the server's lock (the next road of an example's, say).
    const ExamplePlayers::Cast& exampleCast() const { return m_exampleCast; }
    bool editWorld(const std::function<void(GameWorld&)>& edit);

    struct Answer {
        int status = 200;
        std::string body;
        // The page changed the record (a refusal, even one answered 200, changed nothing).
        bool applied = false;
    };
    // A request answered as the connection's handler answers it, without the connection: `form`
    // is the body (a GET's query), `key` its idempotency key (empty when it has none). The
    // request fuzzer's road; the tables must have been read (`start`).
    Answer answer(const std::string& method, const std::string& path, const std::string& form,
        const std::string& key = {});

private:
    void addPages();
    // A request the hostile mode cut off before its page: recorded (status 0), not applied.
    void recordReset(const std::string& method, const std::string& path, const std::string& form);
    PageReply checkFraming(const PageRoute& page, const FormParams& params, Player*& player);
    // Where the answers of a request's keys are kept: with the account it names, or with the
    // world for a request that names none.
    KeyedAnswers& keptAnswers(const FormParams& params);
    void record(const std::string& method, const std::string& path, const FormParams* params,
        int status, const std::string& refusal, bool repeat = false);

    mutable std::mutex m_lock;
    GameWorld m_world;
    PageTable m_pages;
    std::vector<RequestRecord> m_requests;
    std::function<void(const std::string&)> m_log;
    ExamplePlayers::Cast m_exampleCast;

    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;
    std::string m_tableFault;
};

}  // namespace gameserver
