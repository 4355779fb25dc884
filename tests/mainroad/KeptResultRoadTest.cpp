// A battle's report that never reaches the server: the main road against a server whose
// connection goes down before the page, every time, for the won stage 1-2's report. The player
// waits under the reload popup; the device keeps the report, and at its next start, the network
// well again, it goes out with its key ahead of the full load: the server holds the clear and
// the device shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "HostileMode.h"
#include "engine/storage/SettingsStore.h"

namespace {

using gameserver::HostileMode;
using gameserver::Spoil;
using gameserver::SpoilRule;
using mainroad_test::HostRun;

class KeptResultRoad : public ::testing::Test {
protected:
    KeptResultRoad() : server(options()) {}
    gameserver::GameServerOptions options() {
        gameserver::GameServerOptions o = mainroad_test::roadServerOptions();
        SpoilRule reset;
        reset.path = "/gameover.php";
        reset.how = Spoil::Reset;
        reset.skip = 1;  // stage 1-1's report gets through
        reset.times = -1;
        hostile->add(reset);
        o.hostile = hostile;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    std::vector<gameserver::RequestRecord> reports() const {
        std::vector<gameserver::RequestRecord> out;
        for (const gameserver::RequestRecord& r : server.requests()) {
            if (r.path == "/gameover.php") out.push_back(r);
        }
        return out;
    }

    std::shared_ptr<HostileMode> hostile = std::make_shared<HostileMode>();
    gameserver::GameServer server;
};

TEST_F(KeptResultRoad, TheMainRoadsLastReportResetEveryTimeEndsAtItsClearAfterARestart) {
    HostRun first(server.port());
    first.playWholeMainJob();
    ASSERT_TRUE(first.run()) << "the host did not end in time";
    // The road stops at stage 1-2's won battle, under the reload popup: its report never got
    // through, and no result was shown without it.
    EXPECT_EQ(first.exitCode(), 3) << first.errors() << first.output();
    EXPECT_NE(first.dump().find("ReloadPopup"), std::string::npos) << first.dump().substr(0, 3000);
    const std::vector<std::string> scenes = first.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes.back(), "BattleScene");
    EXPECT_EQ(first.log().find("the failure of a request whose wait is over"), std::string::npos);
    // The report that got through, then five sendings of the last one with one body (the first
    // and the runner's four re-sends), none of them applied.
    std::vector<gameserver::RequestRecord> sent = reports();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].status, 200);
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].status, 0) << i;
        EXPECT_EQ(sent[i].param("nowstage2"), "2") << i;
        EXPECT_EQ(sent[i].params, sent[1].params) << i;
    }
    const std::string device = first.deviceId();
    ASSERT_TRUE(server.playerByDeviceKey(device).has_value());
    EXPECT_EQ(server.playerByDeviceKey(device)->progress, (std::array<int, 3>{2, 1, 1}));
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    const std::string kept = store.getString("savkeptresults", "");
    store.close();
    // Its page, not its address: it goes to the server of the start that sends it again.
    EXPECT_NE(kept.find("\"page\":\"gameover.php\""), std::string::npos) << kept;
    EXPECT_EQ(kept.find("127.0.0.1"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("uniid=1"), std::string::npos) << "the login stamp is kept: " << kept;

    // The app again, the network well: the report goes out first, then the full load.
    hostile->clear();
    const std::size_t before = server.requests().size();
    HostRun again(server.port(), {"--data", first.dataFolder(), "--script",
                                  std::string(THORNVEIL_FIXTURES) + "/results/returnroad.script"});
    ASSERT_TRUE(again.run()) << "the second start did not end in time";
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const auto requests = server.requests();
    std::size_t reportAt = 0, loadAt = 0;
    for (std::size_t i = before; i < requests.size(); ++i) {
        if (requests[i].path == "/gameover.php" && reportAt == 0) reportAt = i;
        if (requests[i].path == "/userallvalue9.php" && loadAt == 0) loadAt = i;
    }
    ASSERT_GT(reportAt, 0u) << "the kept report was not sent again";
    ASSERT_GT(loadAt, reportAt) << "the full load went before the report";
    EXPECT_EQ(requests[reportAt].status, 200);
    EXPECT_FALSE(requests[reportAt].repeat);
    EXPECT_EQ(requests[reportAt].param("nowstage2"), "2");
    EXPECT_EQ(reports().size(), 7u) << "sent once at the start";
    EXPECT_NE(again.log().find("!!!! a kept battle result was answered: gameover.php"), std::string::npos);

    // The server holds the clear; the device shows it and keeps nothing more.
    const auto player = server.playerByDeviceKey(device);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->progress, (std::array<int, 3>{3, 1, 1}));
    EXPECT_NE(again.summary().find("stages 3/1/1"), std::string::npos) << again.summary();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getString("savkeptresults", ""), "");
    store.close();
}

}  // namespace
