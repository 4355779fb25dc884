// Request codes that no road of the host sends yet, through the request runner over real HTTP to
// the loopback game server: the sign-in link and the load of the linked account on another
// device, the server choice, the crystals' batch forms, the compose screen's spare counts, the
// daily video, and the publisher's older page layer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "GameRules.h"
#include "GameTables.h"
#include "LoopbackRunner.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "engine/resources/FileUtils.h"
#include "net/ServerHelper.h"

namespace {

using gameserver::GearEntry;
using gameserver::Player;

// The game's own crystal table on the device, as the game reads it from its resources, for the
// life of a test.
class GameCrystalTable final {
public:
    GameCrystalTable()
        : m_paths(engine::FileUtils::getInstance().getSearchPaths()), m_ciphered(GameManager::getInstance()->cipheredTables) {
        engine::FileUtils::getInstance().setSearchPaths({gameserver::GameTables::builtInFolder() + "/res"});
        GameManager::getInstance()->cipheredTables = 1;
        CristalManager::getInstance()->createList();
    }
    ~GameCrystalTable() {
        CristalManager::getInstance()->erase();
        engine::FileUtils::getInstance().setSearchPaths(m_paths);
        GameManager::getInstance()->cipheredTables = m_ciphered;
    }
    GameCrystalTable(const GameCrystalTable&) = delete;
    GameCrystalTable& operator=(const GameCrystalTable&) = delete;

private:
    std::vector<std::string> m_paths;
    std::uint8_t m_ciphered;
};

class ServerPagesLoopback : public LoopbackRunner {
protected:
    // A device's first run: account, session, its name, the title ranking and the full load.
    int bootDevice(const std::string& deviceKey, const std::string& name) {
        store().setString("savuuid", deviceKey);
        data.setrealphoneservercnt(1);
        data.setgooglelogincode(0);
        EXPECT_TRUE(run(35, 1));
        EXPECT_TRUE(run(40, 1));
        data.setsenduservaluecnt(11);
        store().setString("savlastidchange", name);
        EXPECT_TRUE(run(45, 1));
        EXPECT_TRUE(run(16, 1));
        EXPECT_TRUE(run(36, 1));
        return data.getrecaccessindex();
    }
    // Every answer the server gave since `from` was a 200.
    void expectAllAnswered(std::size_t from) {
        const std::vector<gameserver::RequestRecord> records = server.requests();
        for (std::size_t i = from; i < records.size(); ++i) {
            EXPECT_EQ(records[i].status, 200) << records[i].path << ": " << records[i].refusal;
        }
    }
};

TEST_F(ServerPagesLoopback, ALinkedIdentityTakesItsAccountToAnotherDevice) {
    const int first = bootDevice("device-a0000001", "Thornling");
    data.setgooglelogincode(1);
    store().setString("savgoogleuid2", "g-7731");
    ASSERT_TRUE(run(51, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(store().getString("savgooglenickname"), "Thornling");
    EXPECT_EQ(server.player(first)->signIns[0], "g-7731");

    // Another device signs in with the same identity and loads from server 1.
    const int second = bootDevice("device-b0000002", "Newcomer");
    ASSERT_NE(second, first);
    data.setgooglelogincode(2);
    data.settempserverchoose(1);
    ASSERT_TRUE(run(51, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 3);
    EXPECT_EQ(store().getString("savgooglenickname"), "Thornling");
    // What the sign-in screen keeps on that answer, and the next boot's session with it.
    store().setString("savgoogleuid", store().getString("savgoogleuid2"));
    data.setgoogleloginonoff(1);
    data.setrealphoneservercnt(1);
    ASSERT_TRUE(run(40, 1));
    EXPECT_EQ(data.getrecaccessindex(), first);
    ASSERT_TRUE(run(16, 1));
    ASSERT_TRUE(run(36, 1));
    EXPECT_EQ(store().getString("savsetmyidchar"), "Thornling");

    // The server choice: slot 1 with its listed code is this server; its code for another is not.
    data.settempserverchoose(1);
    data.settempchoosecode(1);
    ASSERT_TRUE(run(53, 1));
    EXPECT_EQ(data.getuserservercnt(), 1);
    data.settempchoosecode(12);
    ASSERT_TRUE(run(53, 1));
    EXPECT_EQ(data.getuserservercnt(), 0);
    expectAllAnswered(0);
}

TEST_F(ServerPagesLoopback, TheBatchCrystalFormsAndTheSpareCountsAreAnswered) {
    const int user = bootDevice("device-c0000003", "Gemcutter");
    // The device prices the crystals by the game's crystal table, which the server reads too:
    // step 2 of kind 1 costs 100 a +level from +0 and 1,000 a refine.
    const GameCrystalTable table;
    // Crystals of kind 1 at step 2 and a spare helmet of code 3.
    server.editPlayer(user, [](Player& p) {
        p.gear[5] = {GearEntry{601, 2, 0, 0}, GearEntry{602, 2, 0, 0}, GearEntry{603, 2, 0, 0}, GearEntry{604, 2, 0, 0}};
        p.gear[0].push_back(GearEntry{901, 1, 0, 0});
    });
    const std::size_t before = server.requests().size();
    GameManager* manager = GameManager::getInstance();
    manager->cristalAllGanwhaList = {601, 602};
    manager->cristalAllGeruyList = {603, 604};
    data.setgeardeptouchcnt(6);
    data.setgeartouchcnt(2);
    data.settempganghwacnt(0);
    ASSERT_TRUE(run(148, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    const Player raised = *server.player(user);  // a copy: the list must outlive the loop
    std::vector<int> levels;
    for (const GearEntry& e : raised.gear[5]) levels.push_back(e.plus);
    EXPECT_EQ(levels, (std::vector<int>{1, 1}));
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), raised.gold);

    manager->cristalAllGanwhaList = {601};
    data.setmainvaluenew(0);
    ASSERT_TRUE(run(149, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    const Player refined = *server.player(user);
    EXPECT_EQ(refined.gear[5][0].code, 3);
    EXPECT_EQ(data.getmainvaluenew(), 2);

    data.setgeardeptouchcnt(1);
    data.setenhancestartouchcnt(1);
    ASSERT_TRUE(run(33, 1));
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(server.requests().back().path, "/enhancevalue.php");
    expectAllAnswered(before);
}

TEST_F(ServerPagesLoopback, TheDailyVideoPaysTheSameOnTheDeviceAndTheServer) {
    const int user = bootDevice("device-d0000004", "Watcher");
    GameManager::getInstance()->dailyVideoCount = 0;
    GameManager::getInstance()->videoRequestBusy = 0;
    const int diamonds = data.getmydiavalue();
    ASSERT_EQ(diamonds, server.player(user)->diamonds);
    data.setpopuptouchcnt(1);
    ASSERT_TRUE(run(62, 1));
    EXPECT_EQ(data.getmydiavalue(), diamonds + 4);
    EXPECT_EQ(server.player(user)->diamonds, diamonds + 4);
    expectAllAnswered(0);
}

// A device started again reads the day's count of videos from the full load, so its next video
// pays the row the server pays.
TEST_F(ServerPagesLoopback, ADeviceStartedAgainGoesOnWithTheServersCountOfVideos) {
    const int user = bootDevice("device-d0000006", "Rewatcher");
    GameManager* manager = GameManager::getInstance();
    manager->dailyVideoCount = 0;
    manager->videoRequestBusy = 0;
    data.setpopuptouchcnt(1);
    for (int video = 0; video < 4; ++video) {
        ASSERT_TRUE(run(62, 1));
        ASSERT_EQ(data.getserverreturnvalue(), 1) << video;
        serverNow += 600;
    }
    // The new process knows no count until its full load.
    manager->dailyVideoCount = 0;
    ASSERT_TRUE(run(36, 1));
    EXPECT_EQ(manager->dailyVideoCount, 4);
    const int diamonds = data.getmydiavalue();
    ASSERT_TRUE(run(62, 1));
    EXPECT_EQ(data.getmydiavalue(), diamonds) << "the fifth video pays tickets";
    EXPECT_EQ(data.getmydiavalue(), server.player(user)->diamonds);
    EXPECT_EQ(data.getmyticketvalue(), gameserver::GameRules::ticketsNow(*server.player(user), serverNow.load()));
    expectAllAnswered(0);
}

TEST_F(ServerPagesLoopback, ThePublishersOlderPagesAnswer) {
    const int user = bootDevice("device-e0000005", "Pager");
    engine::DeploymentSettings::getInstance().set(std::string(ServerHelper::kPageServerSetting),
                                                  loopbackBase() + "/publisher/");
    ServerHelper::destroyInstance();
    ServerHelper* helper = ServerHelper::getInstance();
    helper->internetConnected = true;
    GameManager::getInstance()->accessIndex = user;
    const std::size_t before = server.requests().size();
    helper->InsertUserData();
    helper->CheckName("Pager", "");
    for (int frame = 0; frame < 2000 && !h.logContains("CHK_NAME: "); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.step(1);
    }
    EXPECT_TRUE(h.logContains("INSERT_DATA: {\"result\":1}"));
    EXPECT_TRUE(h.logContains("CHK_NAME: {\"result\":1}")) << "a provisional name is free";
    const std::vector<gameserver::RequestRecord> records = server.requests();
    ASSERT_EQ(records.size(), before + 2);
    EXPECT_EQ(records[before].path, "/publisher/InsertData.php");
    EXPECT_EQ(records[before].params.front(), (std::pair<std::string, std::string>{"gameid", "a" + std::to_string(user)}));
    expectAllAnswered(0);
    ServerHelper::destroyInstance();
}

}  // namespace
