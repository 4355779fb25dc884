// A store purchase paid but not granted, end to end: the host program plays the main road to
// the town, its activity reports the purchase the way a device's store does at start-up, and
// the town's purchase popup has it granted by the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "GameServer.h"
#include "HostRun.h"
#include "PlatformGifts.h"
#include "PlatformState.h"
#include "testing/TemporaryDirectory.h"

namespace {

using mainroad_test::HostRun;

// The main road's script as far as the town, then the store's report.
std::string purchaseScript() {
    std::ifstream road(mainroad_test::sourceDir() + "/config/mainroad.script");
    std::string script;
    for (std::string line; std::getline(road, line);) {
        script += line + "\n";
        if (line == "+0 wait-scene MainScene") break;
    }
    script +=
        "+0 answer getIAP_Buy {\"orderId\":\"GPA.1\",\"productId\":\"[1200dia]\",\"purchaseToken\":\"host-token-1\"}\n"
        "+10 native givediaForStartConsumeFunction (Ljava/lang/String;)V [1200dia]\n"
        "+0 wait-node DiaOkPopup\n"
        "+0 wait-gone DiaOkPopup\n"
        "+30 end\n";
    return script;
}

class PurchaseRoad : public ::testing::Test {
protected:
    PurchaseRoad() : server(mainroad_test::roadServerOptions()) {}
    void SetUp() override {
        ASSERT_TRUE(server.start());
        std::ofstream(scriptFolder.file("purchase.script")) << purchaseScript();
        // The platform verified the purchase before the device went down with its grant unreported;
        // the server grants only a purchase the platform verified.
        const std::string user = gameserver::PlatformGifts::userOf(mainroad_test::roadServerOptions().serverNumber, 1);
        server.editPlatform([&](gameserver::PlatformState& platform) { platform.purchases["host-token-1"] = {user, 5}; });
    }
    void TearDown() override { server.stop(); }

    gameserver::GameServer server;
    engine::testkit::TemporaryDirectory scriptFolder;
};

TEST_F(PurchaseRoad, APendingPurchaseIsGrantedInTheTownAndBothSidesAgree) {
    HostRun host(server.port(), {"--script", scriptFolder.file("purchase.script")});
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    int grants = 0;
    for (const gameserver::RequestRecord& r : server.requests()) {
        if (r.path != "/diashoporvel3.php") continue;
        ++grants;
        EXPECT_EQ(r.status, 200) << r.refusal;
        EXPECT_EQ(r.param("code"), "5") << "the store's product names the purchase";
    }
    EXPECT_EQ(grants, 1);

    const auto player = server.player(1);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->shop.diaBought[4], 1);
    EXPECT_EQ(player->shop.grantedTokens.count("host-token-1"), 1u) << "the store's token went with the grant";
    char summary[160];
    std::snprintf(summary, sizeof summary, "player: gold %.0f, diamonds %d,", player->gold, player->diamonds);
    EXPECT_EQ(host.summary().rfind(summary, 0), 0u) << host.summary() << " / " << summary;
    EXPECT_GE(player->diamonds, 3000);

    const std::string log = host.log();
    EXPECT_EQ(log.find("host-token-1"), std::string::npos) << "no purchase token in the log";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
    }
}

}  // namespace
