#pragma once

#include <json/json.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FuzzStep.h"
#include "GameServer.h"
#include "RecordSnapshot.h"

namespace requestfuzz {

// What a step met: the answer and how the server recorded it.
struct Sent {
    int status = 0;
    std::string body;
    Json::Value root;     // the body parsed, null when it is no JSON
    std::string refusal;  // the server's reason for a failed check, empty when none failed
    bool repeat = false;  // answered as an earlier sending of its key, not applied again
    int userIndex = 0;    // the account the step named

    bool applied() const { return status == 200 && refusal.empty() && !repeat; }
    // The first integer under `key` in the answer's elements, or `fallback`.
    long long integer(const std::string& key, long long fallback = 0) const;
};

// A new local server for one sequence, on a clock of its own, with its actors booted as their
// devices boot: the seeded player of the road through every area ("Wayfarer"), two rivals who
// master the two guilds ("Alder", "Cobalt") and a new player in its tutorial. The server is
// driven in process (GameServer::answer), each request with a key of its own.
class FuzzWorld final {
public:
    static constexpr int kActors = 4;
    // 2026-01-01 10:00 UTC: a day's resets lie ahead of it.
    static constexpr std::int64_t kStart = 1767261600;

    explicit FuzzWorld(std::uint64_t seed);
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    // The server started and the actors booted; false, with `fault` saying why, when not.
    bool start(std::string& fault);

    // Moves the clock on (a step's seconds are passed before it is sent).
    void pass(std::int64_t seconds);
    // Sends a step (its seconds already passed). Steps are numbered in the order they are sent;
    // a re-send names an earlier one by that number.
    Sent send(const FuzzStep& step);
    std::int64_t now() const { return m_clock.load(); }
    int userIndexOf(int actor) const { return m_sessions[static_cast<size_t>(actor)].userIndex; }
    std::vector<int> accounts() const;

    RecordSnapshot snapshot();
    // Runs `read` on the world under the server's lock; it must change nothing.
    void inspect(const std::function<void(const gameserver::GameWorld&)>& read);
    gameserver::GameServer& server() { return *m_server; }

private:
    struct Session {
        std::string deviceKey;
        int userIndex = 0;
        long long stamp = 0;
    };

    std::string frame(const FuzzStep& step, const std::string& form) const;
    std::string sealed(const std::string& json) const;
    Sent answer(const FuzzStep& step, const std::string& key);
    void follow(int actor, const FuzzStep& step, const Sent& sent);

    std::atomic<std::int64_t> m_clock{kStart};
    std::unique_ptr<gameserver::GameServer> m_server;
    std::array<Session, kActors> m_sessions;
    std::vector<std::string> m_keys;  // of each step sent, by its number
    std::string m_keyPrefix = "boot-key-";
};

}  // namespace requestfuzz
