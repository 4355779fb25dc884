// The settings popup's pages on the loopback server: the attendance once a day, the account
// deletion, the coupon report beside the purchase report, and the push switches' user values.
#include <gtest/gtest.h>

#include <atomic>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

constexpr std::int64_t kStart = 1700000000;

class SettingsPages : public ::testing::Test {
protected:
    static GameServerOptions options(std::atomic<std::int64_t>& clock) {
        GameServerOptions o;
        o.clock = [&clock] { return clock.load(); };
        o.logSink = [](const std::string&) {};
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-settings");
    }
    long long attendance() { return client.postPlain("chulsuc").lastInteger("return"); }
    long long attendanceOpen() { return client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue10"); }
    GameClient::Reply report(int code) {
        return client.post("diashoporvel3", {{"code", std::to_string(code)}, {"inapp1", "a"}, {"inapp2", "a"},
                                             {"platformcnt", "0"}, {"purchaseToken", ""}});
    }

    std::atomic<std::int64_t> now{kStart};
    GameServer server{options(now)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(SettingsPages, TheAttendanceIsTakenOnceADayAndAReSendIsAnsweredAsTheFirst) {
    // The bonus the device pays, booked once a day: 5,000 gold and 10 sweep tickets at VIP 0,
    // 25,000 and 50 at VIP 4 (17,000 points).
    const Player start = *server.player(client.userIndex);
    const auto booked = [&](double gold, int sweeps) {
        const Player p = *server.player(client.userIndex);
        EXPECT_DOUBLE_EQ(p.gold, start.gold + gold);
        EXPECT_EQ(p.sweepTickets, start.sweepTickets + sweeps);
    };
    EXPECT_EQ(attendanceOpen(), 1);
    EXPECT_EQ(attendance(), 1);
    booked(5000, 10);
    EXPECT_EQ(client.resend().lastInteger("return"), 1) << "a re-send after a lost reply";
    EXPECT_TRUE(server.requests().back().repeat);
    booked(5000, 10);
    EXPECT_EQ(attendanceOpen(), 0);
    EXPECT_EQ(attendance(), 0) << "taken today";
    booked(5000, 10);
    now += 86400;
    server.editPlayer(client.userIndex, [](Player& p) { p.vipPoints = 17000; });
    EXPECT_EQ(attendanceOpen(), 1);
    EXPECT_EQ(attendance(), 1);
    booked(5000 + 25000, 10 + 50);
}

TEST_F(SettingsPages, ADeletedAccountLeavesItsDeviceFreeForANewOne) {
    const int first = client.userIndex;
    EXPECT_EQ(client.post("deluser").lastInteger("return"), 1);
    EXPECT_EQ(client.resend().lastInteger("return"), 1) << "a re-send after a lost reply";
    EXPECT_TRUE(server.player(first)->deleted);
    EXPECT_FALSE(server.playerByDeviceKey("device-settings").has_value());
    client.bootNewDevice("device-settings");
    EXPECT_NE(client.userIndex, first);
}

TEST_F(SettingsPages, ACouponReportPaysTheDiamondsAboveTenThousandOnce) {
    // The platform confirmed the coupon "pack_300" for the account ("a1").
    server.editPlatform([](gameserver::PlatformState& platform) {
        platform.coupons["SPRING300"] = {"pack_300", 0, {"a1"}};
    });
    const int before = server.player(client.userIndex)->diamonds;
    EXPECT_EQ(report(10300).lastInteger("return"), 1);
    EXPECT_EQ(client.resend().lastInteger("return"), 1) << "a re-send after a lost reply";
    EXPECT_EQ(server.player(client.userIndex)->diamonds, before + 300);
    // The purchase report's own codes are not coupons: its handler refuses these (no such
    // product; a product without a purchase token).
    EXPECT_EQ(report(10000).lastInteger("return"), 10000);
    EXPECT_EQ(report(5).lastInteger("return"), 10000);
    // The coupon's diamonds are paid once.
    EXPECT_EQ(report(10300).lastInteger("return"), 0);
    EXPECT_EQ(server.requests().back().refusal, "mismatch: the platform confirmed user a1 no coupon of 300 diamonds");
    EXPECT_EQ(server.player(client.userIndex)->diamonds, before + 300);
}

TEST_F(SettingsPages, ThePushCodesFlipTheirSwitchAndTheFullLoadCarriesIt) {
    EXPECT_EQ(client.post("uservalue", {{"code", "6"}, {"changeid", "Rowan"}}).lastInteger("return"), 1);
    EXPECT_EQ(server.player(client.userIndex)->push[5], 0);
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue16"), 0);
    EXPECT_EQ(client.post("uservalue", {{"code", "6"}, {"changeid", "Rowan"}}).lastInteger("return"), 1);
    EXPECT_EQ(server.player(client.userIndex)->push[5], 1);
}

}  // namespace
