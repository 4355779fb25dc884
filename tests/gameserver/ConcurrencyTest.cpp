/*
 * Boots four players one after another on a loopback server with a fixed clock, then sends seven
 * different requests for each from 28 threads at once. The threads only collect statuses and
 * exception texts; the main thread joins them before it checks the replies, the server's request
 * record and the players' login stamps.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

TEST(Concurrency, TheFullLoadsSevenRequestsAtOnceAllLand) {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    GameServer server(options);
    ASSERT_TRUE(server.start());
    constexpr int kPlayers = 4;
    std::vector<GameClient> clients;
    for (int i = 0; i < kPlayers; ++i) {
        clients.emplace_back(server.port());
        clients.back().bootNewDevice("device-" + std::to_string(i));
    }
    // Booting has already left requests in the record, so the final count is taken relative to
    // this one.
    size_t before = server.requests().size();

    // Like the request runner, every player fires its seven requests without waiting for any.
    std::vector<std::thread> threads;
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    std::vector<int> statuses(static_cast<size_t>(kPlayers) * 7, 0);
    for (int i = 0; i < kPlayers; ++i) {
        for (int r = 0; r < 7; ++r) {
            // The loop counters are captured by value because they change while the threads run.
            threads.emplace_back([&, i, r] {
                // Each thread speaks through a client of its own and only reads the booted one's
                // index and stamp.
                GameClient own(server.port());
                own.userIndex = clients[static_cast<size_t>(i)].userIndex;
                own.loginStamp = clients[static_cast<size_t>(i)].loginStamp;
                GameClient::Reply reply;
                try {
                switch (r) {
                case 0: reply = own.get("booknewtouch"); break;
                case 1: reply = own.postPlain("bag"); break;
                case 2: reply = own.get("quest2"); break;
                case 3: reply = own.get("skill"); break;
                case 4: reply = own.post("userallvalue9", {{"timezone", "UTC"}}); break;
                case 5: reply = own.post("introrank2"); break;
                default: reply = own.post("pushtoken", {{"pushtoken", "t"}}); break;
                }
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would end the whole process, so its
                    // text is kept for the main thread.
                    std::lock_guard<std::mutex> lock(errorsMutex);
                    errors.push_back(e.what());
                }
                // Each thread has its own slot, so no lock is needed: player 2's request 3 writes
                // slot 17.
                statuses[static_cast<size_t>(i * 7 + r)] = reply.status;
            });
        }
    }
    for (auto& t : threads) t.join();
    EXPECT_TRUE(errors.empty()) << errors.size() << " requests failed, first: " << (errors.empty() ? "" : errors[0]);
    for (int status : statuses) EXPECT_EQ(status, 200);
    EXPECT_EQ(server.requests().size(), before + kPlayers * 7);
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(server.player(clients[static_cast<size_t>(i)].userIndex)->loginStamp,
            clients[static_cast<size_t>(i)].loginStamp);
    }
}

}  // namespace
