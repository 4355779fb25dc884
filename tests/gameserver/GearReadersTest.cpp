// The game's own gear readers against the loopback server: the bag, the book and the gear list
// as the request runner's codes fire them, over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "GameClient.h"
#include "GameServer.h"
#include "core/CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"
#include "net/RequestClients.h"
#include "net/ServerAddresses.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::GearEntry;
using gameserver::Player;

namespace {

// A fixed clock and a silent log keep the runs alike.
GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    return options;
}

// Joins two clients on one account. The test's GameClient creates the player on the server; then
// the game's own classes (RequestClients, SaveData, GameManager) take over its login and send the
// requests under test. Tests set up the server's player, call run with a request code, and read
// the outcome from SaveData.
class GearReaders : public CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        ASSERT_TRUE(started);
        client.bootNewDevice("device-gear", "Wanderer");
        // With no transport set in its place, the HTTP client sends its requests itself, to the
        // address set next. That address needs the server's port, so the server must already be
        // running.
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive),
                                                      "http://127.0.0.1:" + std::to_string(server.port()));
        GameManager* manager = GameManager::getInstance();
        manager->testServer = 0;
        // The stamp, server number and user index come from the boot above; without them the
        // game's requests wouldn't belong to the player the tests edit.
        manager->loginStamp = static_cast<int>(client.loginStamp);
        data.setrealphoneservercnt(client.serverNumber);
        data.setrecaccessindex(client.userIndex);
    }

    void TearDown() override {
        // Members are destroyed after TearDown, so the HTTP client stops here while the server and
        // the objects its replies write to still exist.
        engine::HttpClient::getInstance().shutdown();
        CoreTestFixture::TearDown();
    }

    // Fires a code and runs the main thread's queue until its replies have been counted.
    void run(int code, int replies) {
        // The counters are reset before the dispatch, since replies are counted up from 0 and a
        // count left by an earlier run would end the wait at once.
        data.setwhatserverloading(code);
        data.setfullloadingcnt(replies);
        data.setnowloadingcnt(0);
        data.setreloadonoff(0);
        ASSERT_TRUE(clients.dispatch(code));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Replies are handled on the main thread's queue, so waiting without draining it would
        // never see one counted. The loop ends on the full count, on a failure flagged by
        // reloadonoff, or after ten seconds; the checks below tell which it was.
        while (data.getnowloadingcnt() < replies && data.getreloadonoff() == 0 &&
               std::chrono::steady_clock::now() < until) {
            engine::MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure here leaves this helper but not the test that called it, so later checks
        // of that test still run.
        ASSERT_EQ(data.getreloadonoff(), 0) << "code " << code << " failed";
        ASSERT_EQ(data.getnowloadingcnt(), replies) << "code " << code;
    }

    // The order matters: the client needs the port of a server that has started.
    GameServer server{quiet()};
    bool started = server.start();
    GameClient client{server.port()};
    RequestClients clients;
    SaveData data;
};

TEST_F(GearReaders, BagReachesBothBags) {
    server.editPlayer(client.userIndex, [](Player& p) {
        p.bag1[0] = 4;
        p.bag1[9] = 10;
        p.bag2[34] = 70;
    });
    // One reply fills both bags, hence a count of 1. The indexes are the same on both sides:
    // bag2[34] is read back as getbagvalue_2(34).
    run(47, 1);
    EXPECT_EQ(data.getbagvalue(0), 4);
    EXPECT_EQ(data.getbagvalue(9), 10);
    EXPECT_EQ(data.getbagvalue_2(34), 70);
}

TEST_F(GearReaders, BookFlagsAndTheirSeenMark) {
    // Entry [1][34] is category 2, code 35, counted from zero on the server. The client reads the
    // same entry as (2, 6, 4), and the category's red mark at index 1.
    server.editPlayer(client.userIndex, [](Player& p) { p.book[1][34] = 1; });
    run(999, 1);
    EXPECT_EQ(data.getbooknewonoff(2, 6, 4), 1);
    EXPECT_EQ(data.getnewredonoff(1), 1);

    // These two counters name the entry to mark as seen, counted from one: category 2, code 35.
    // Code 25 sends it, and the second 999 reads the book again, where the flag has gone from 1 to
    // 2 and the red mark is off.
    data.setgeardeptouchcnt(2);
    data.setgeartouchcnt(35);
    run(25, 1);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    run(999, 1);
    EXPECT_EQ(data.getbooknewonoff(2, 6, 4), 2);
    EXPECT_EQ(data.getnewredonoff(1), 0);
}

TEST_F(GearReaders, GearListWithThePresetOfWornGear) {
    server.editPlayer(client.userIndex, [](Player& p) {
        // Three copies of code 7 that differ in one point each: 801 is new, 802 is seen, 803 is
        // +2. The worn code 7 +0 fits both 801 and 802, and the first of them is taken as the worn
        // one.
        p.gear[1] = {GearEntry{801, 7, 0, 1}, GearEntry{802, 7, 0, 0}, GearEntry{803, 7, 2, 0}};
        p.equipped[1] = 7;
        p.equippedPlus[1] = 0;
    });
    data.setgeardeptouchcnt(2);
    run(29, 1);
    EXPECT_EQ(data.getrecgearcount(), 3);
    EXPECT_EQ(data.get_uid_gear(0), 801);
    // The first argument picks the field (0 code, 1 new mark, 2 level), the second the row. Row 3
    // lies past the three items and reads 0.
    EXPECT_EQ(data.getrechavegear(0, 2), 7);
    EXPECT_EQ(data.getrechavegear(1, 0), 0) << "801 is not yet seen: the client reads 0 as new";
    EXPECT_EQ(data.getrechavegear(2, 2), 2);
    EXPECT_EQ(data.getrechavegear(0, 3), 0);
    // The worn copy is held by the preset (beside the starting gear worn in the other slots):
    // one spare +0 copy of code 7 remains.
    const std::vector<int>& presets = GameManager::getInstance()->presetGearUids;
    EXPECT_NE(std::find(presets.begin(), presets.end(), 801), presets.end());
    EXPECT_EQ(std::find(presets.begin(), presets.end(), 802), presets.end());
    // Of the three copies, 801 is worn and 803 is +2, which leaves 802.
    EXPECT_EQ(data.getenhancevalue(1, 1), 1);
    EXPECT_EQ(GameManager::getInstance()->activePreset, 1);
}

}  // namespace
