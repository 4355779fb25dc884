// The town's top bar after a screen pushed over it changed a balance: the host program plays the
// server's seeded player (`--road-player`) from the title to the gold mine, its stones' compose
// screen and a gold buy there, against the loopback game server over real HTTP, and leaves by
// the compose screen's back button, which sets no redraw for the screen below.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "5eed0a115eed0a115eed0a115eed0a11";

// The seeded player's million gold and the buy's twenty thousand.
const char* const kGoldAfterTheBuy = "1,020,000";

TEST(TownBalancesRoad, TheBarShowsTheGoldBoughtOnTheComposeScreenOnceBackInTheTown) {
    gameserver::GameServerOptions options = mainroad_test::roadServerOptions();
    options.roadPlayerDevice = kDevice;
    gameserver::GameServer server(options);
    ASSERT_TRUE(server.start());
    const std::string script = ::testing::TempDir() + "/town-balances.script";
    std::ofstream(script) << mainroad_test::everyRoadTitleSection()
                          << "+60 down 1200 300\n+2 move 1000 300\n+2 move 800 300\n+2 move 600 300\n"
                             "+2 move 400 300\n+2 move 200 300\n+2 move 100 300\n+2 up 100 300\n"
                             "+60 tap-text Gold Mine\n+0 wait-node GoldMakePopup\n"
                             "+20 tap-picture Button/setbutton.png\n+20 tap-text Feed stones\n+0 wait-scene EnhanceScene\n"
                             // The compose screen's gold counter, its buy and the popup closed.
                             "+30 touch 927 684\n+0 wait-node GoldBuyPopup\n+20 tap-text Buy\n"
                             "+0 wait-gone ServerLoadingPopup\n+30 key back\n+0 wait-gone GoldBuyPopup\n"
                             "+0 wait-text "
                          << kGoldAfterTheBuy
                          << "\n+30 touch 80 680\n+0 wait-scene MainScene\n"
                             // Within a second the town's bar shows what the device holds.
                             "+0 wait-limit 59\n+0 wait-text "
                          << kGoldAfterTheBuy << "\n+10 end\n";
    HostRun host(server.port(), {"--script", script});
    mainroad_test::writeDeviceId(host, kDevice);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    server.stop();
    EXPECT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    EXPECT_NE(host.output().find("gold 1020000"), std::string::npos) << host.summary();
}

}  // namespace
