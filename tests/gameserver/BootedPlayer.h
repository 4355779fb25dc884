#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "PlatformState.h"

// The loopback server on a clock the test moves, with one device booted into a new account
// (user index 1), and a client that speaks for it.
class BootedPlayer : public ::testing::Test {
protected:
    static constexpr std::int64_t kBootTime = 1700000000;

    static gameserver::GameServerOptions pinnedTo(std::atomic<std::int64_t>& clock) {
        gameserver::GameServerOptions o;
        o.clock = [&clock] { return clock.load(); };
        o.logSink = [](const std::string&) {};
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1");
    }

    // The player far enough on for every content, with tickets, diamonds and VIP points.
    void wellSupplied() {
        server.editPlayer(1, [](gameserver::Player& p) {
            p.level = 60;
            p.progress[0] = 30;
            p.tickets = 40;
            p.ticketFullAt = kBootTime;
            p.sweepTickets = 20;
            p.diamonds = 50000;
            p.vipPoints = 17000;
            p.gold = 1000000;
        });
    }

    // The platform's verification of a store purchase of the player, of that product with that
    // token, as the device's verification step leaves it before the purchase is reported.
    void purchaseVerified(int item, const std::string& token) {
        server.editPlatform([&](gameserver::PlatformState& platform) { platform.purchases[token] = {"a1", item}; });
    }

    std::atomic<std::int64_t> now{kBootTime};
    gameserver::GameServer server{pinnedTo(now)};
    bool started = server.start();
    GameClient client{server.port()};
};
