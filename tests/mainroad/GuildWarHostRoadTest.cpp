// The guild wars' roads end to end: the host program plays the master of the guild Tide against
// the loopback game server over real HTTP. From the guild town's versus house through the versus
// targets and the guild Reef's card to its master's sheet, the challenge, the duel and its result
// back in the guild town, then the versus records and a revenge on the same master; the tower entry, the tower defence battle and its reported damage, and
// the tower ranking. Then the World town's top tower: a run, an entry bought, the World ranking;
// and its dragon raid to its result.
// Last, my guild's panel, where the master expels one member and passes the role to another
// through their sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using gameserver::Guild;
using gameserver::GuildState;
using gameserver::Player;
using mainroad_test::HostRun;

const char* const kDevice = "9a51c0de9a51c0de9a51c0de9a51c0de";
constexpr int kTide = 1001;
constexpr int kReef = 1002;

class GuildWarHostRoad : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->stop();
    }

    // The example's players on a new server.
    void start(const char* example) {
        server = std::make_unique<gameserver::GameServer>(mainroad_test::exampleServerOptions(example, kDevice));
        ASSERT_TRUE(server->start());
    }
    int other(const char* nickname) const { return server->exampleCast().others.at(nickname); }

    // One road of the host's on a new device, at most ten minutes.
    void play(HostRun& host) {
        mainroad_test::writeDeviceId(host, kDevice);
        ASSERT_TRUE(host.run(600)) << "the host did not end in time";
        ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    }

    // Every page answered 200; those of `paths` in order, each with its code; the last World
    // end's record in `record`.
    std::vector<std::string> worldPages(const std::vector<std::string>& paths, std::string& record) const {
        std::vector<std::string> pages;
        for (const gameserver::RequestRecord& r : server->requests()) {
            EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
            if (std::find(paths.begin(), paths.end(), r.path) != paths.end()) {
                pages.push_back(r.path + (r.param("code").empty() ? "" : " " + r.param("code")));
            }
            if (r.path == "/worldvsend2.php") record = r.param("record");
        }
        return pages;
    }

    // The pages of the guild wars the server answered, in order, with their status.
    std::vector<std::string> warPages() const {
        static const char* const kPages[] = {"/wolrdbattlecheck.php", "/guildvsrecommend4.php", "/guildallvsrankdetail2.php",
                                             "/guildrankinformation5.php", "/contentsuse7.php", "/guildvsend5.php", "/loserecordtouch2.php",
                                             "/guildmytowerrecord.php", "/ticketcheck3.php", "/guildtowerend2.php",
                                             "/guildtowerranking.php", "/guildmyguildvalue2.php", "/guildforceexit3.php",
                                             "/guildmastergive.php"};
        std::vector<std::string> out;
        for (const gameserver::RequestRecord& r : server->requests()) {
            if (std::find(std::begin(kPages), std::end(kPages), r.path) == std::end(kPages)) continue;
            out.push_back(r.path + " " + std::to_string(r.status));
        }
        return out;
    }

    std::unique_ptr<gameserver::GameServer> server;
};

// The master of "Tide" (Moss and Fern in it) with strong gear; "Reef" of Ash, whose attack on the
// master waits for a revenge.
TEST_F(GuildWarHostRoad, TheDuelAndTheTowerOverRealHttp) {
    ASSERT_NO_FATAL_FAILURE(start("guildwar"));
    const int me = server->exampleCast().player;
    const int ash = other("Ash");
    ASSERT_EQ(server->exampleCast().guilds.at("Tide"), kTide);
    ASSERT_EQ(server->exampleCast().guilds.at("Reef"), kReef);

    const std::size_t cardsBefore = server->player(me)->gear[3].size();

    HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/guildwarroad.script"});
    ASSERT_NO_FATAL_FAILURE(play(host));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene",  "IntroScene",  "MainScene", "GuildScene",
                                             "GuildCharInfoPopup", "BattleScene", "DraHellVsPureEndScene",
                                             "GuildScene", "BattleScene", "DraHellVsPureEndScene",
                                             "GuildScene", "BattleScene", "DraHellVsPureEndScene",
                                             "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    // The versus house, the targets, Reef's card, Ash's sheet, his build, the duel's end; the
    // house again, the records and the revenge on Ash; the tower's record, its check, its end,
    // the record again and the ranking.
    const std::vector<std::string> expected = {
        "/wolrdbattlecheck.php 200",  "/guildvsrecommend4.php 200", "/guildallvsrankdetail2.php 200",
        "/guildrankinformation5.php 200", "/contentsuse7.php 200", "/guildvsend5.php 200",
        "/wolrdbattlecheck.php 200",  "/guildvsrecommend4.php 200", "/loserecordtouch2.php 200",
        "/contentsuse7.php 200",      "/guildvsend5.php 200",
        "/guildmytowerrecord.php 200", "/ticketcheck3.php 200",      "/guildtowerend2.php 200",
        "/guildmytowerrecord.php 200", "/guildtowerranking.php 200"};
    EXPECT_EQ(warPages(), expected);
    std::string record;
    std::vector<std::string> revenges;
    for (const gameserver::RequestRecord& r : server->requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/guildrankinformation5.php") {
            EXPECT_EQ(r.param("sangde_index"), std::to_string(ash));
            EXPECT_EQ(r.param("serverindex"), std::to_string(mainroad_test::kServerNumber));
        }
        if (r.path == "/contentsuse7.php") {
            EXPECT_EQ(r.param("code"), "7");
            EXPECT_EQ(r.param("sangde_index"), std::to_string(ash));
        }
        if (r.path == "/guildvsend5.php") {
            EXPECT_EQ(r.param("sandae"), std::to_string(ash));
            EXPECT_EQ(r.param("success"), "1") << "the stronger master wins";
            revenges.push_back(r.param("revengeid"));
        }
        if (r.path == "/loserecordtouch2.php") {
            EXPECT_EQ(r.param("vspure"), "3");
        }
        if (r.path == "/ticketcheck3.php") {
            EXPECT_EQ(r.param("code"), "7");
        }
        if (r.path == "/guildtowerend2.php") record = r.param("record");
    }

    // The challenge from the sheet names no record, the revenge Ash's attack.
    EXPECT_EQ(revenges, (std::vector<std::string>{"0", "7"}));

    // Each duel paid a win against a lower level in a level-1 guild: 10 + 5; the revenge closed
    // Ash's attack, and Ash sees both; the tower run added its damage to Rowan's and Tide's and
    // paid its cards.
    const GuildState guilds = server->guilds();
    const Guild& tide = *guilds.find(kTide);
    EXPECT_EQ(tide.vsPoint, 30);
    EXPECT_EQ(tide.members[0].vsPoint, 30);
    ASSERT_EQ(guilds.duelRecords.at(me).size(), 1u);
    EXPECT_TRUE(guilds.duelRecords.at(me)[0].avenged);
    EXPECT_EQ(guilds.duelRecords.at(ash).size(), 2u);
    ASSERT_FALSE(record.empty());
    const long long damage = std::stoll(record);
    EXPECT_GT(damage, 0);
    EXPECT_EQ(tide.towerDamage, damage);
    const gameserver::GuildWarRecord& war = guilds.warRecords.at(me);
    EXPECT_EQ(war.duels, 2);
    EXPECT_EQ(war.duelOpponent, 0) << "the duel was closed";
    EXPECT_EQ(war.towerRuns, 1);
    EXPECT_FALSE(war.towerRunOpen);
    EXPECT_EQ(war.towerDamage, damage);
    const std::size_t cards = static_cast<std::size_t>(std::min(5LL, damage / 100000));
    EXPECT_EQ(server->player(me)->gear[3].size(), cardsBefore + cards);
    EXPECT_EQ(tide.members.size(), 3u);

    // No screen of these roads is missing, nor any of their texts.
    std::istringstream lines(host.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("not in the game yet"), std::string::npos) << line;
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
    }
}

// Rowan of level 80 with strong gear and 100 diamonds, one of the day's two entries used.
TEST_F(GuildWarHostRoad, TheWorldTopTowerOverRealHttp) {
    ASSERT_NO_FATAL_FAILURE(start("worldtower"));
    const int me = server->exampleCast().player;
    HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/worldtowerroad.script"});
    ASSERT_NO_FATAL_FAILURE(play(host));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene",   "IntroScene", "MainScene",  "GuildScene",
                                             "BattleScene", "DraHellVsPureEndScene", "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    // The tower's look and its enter (the same page), the run's end, the look again, the bought
    // entry and the ranking, each of the tower's code.
    std::string record;
    const std::vector<std::string> pages =
        worldPages({"/wolrdtopenter.php", "/worldvsend2.php", "/worldbuytiket2.php", "/worldrank.php"}, record);
    const std::vector<std::string> expected = {"/wolrdtopenter.php", "/wolrdtopenter.php", "/worldvsend2.php 3",
                                               "/wolrdtopenter.php", "/worldbuytiket2.php 3", "/worldrank.php 3"};
    EXPECT_EQ(pages, expected);

    // The run spent the last entry and set the best; the bought one cost 30 of the 100 diamonds.
    const auto stored = server->player(me);
    ASSERT_TRUE(stored.has_value());
    ASSERT_FALSE(record.empty());
    EXPECT_GT(std::stoll(record), 0);
    EXPECT_EQ(stored->worldTower.best, std::stoll(record));
    EXPECT_EQ(stored->worldTower.entries, 1);
    EXPECT_EQ(stored->worldTower.buysLeft, 4);
    EXPECT_EQ(stored->diamonds, 70);

    std::istringstream lines(host.log());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
}

// The World dragon raid: its start spends a raid ticket, its end reports the damage (code 4)
// and the result scene shows the run; before, the server refused that end and the battle stood.
TEST_F(GuildWarHostRoad, TheWorldDragonRaidToItsResultOverRealHttp) {
    ASSERT_NO_FATAL_FAILURE(start("worldraid"));
    const int me = server->exampleCast().player;
    HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/worldraidroad.script"});
    ASSERT_NO_FATAL_FAILURE(play(host));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene",   "IntroScene", "MainScene",  "GuildScene",
                                             "BattleScene", "DraHellVsPureEndScene", "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    std::string record;
    const std::vector<std::string> pages = worldPages({"/wolrdraidenter.php", "/wolrdraidstart.php", "/worldvsend2.php"}, record);
    for (const gameserver::RequestRecord& r : server->requests()) {
        EXPECT_TRUE(r.refusal.empty() || mainroad_test::isNewDevicesFirstNickname(r)) << r.path << ": " << r.refusal;
    }
    const std::vector<std::string> expected = {"/wolrdraidenter.php", "/wolrdraidstart.php", "/worldvsend2.php 4"};
    EXPECT_EQ(pages, expected);

    // The run spent a raid ticket and set the best damage, which the result showed.
    const auto stored = server->player(me);
    ASSERT_TRUE(stored.has_value());
    ASSERT_FALSE(record.empty());
    EXPECT_GT(std::stoll(record), 0);
    EXPECT_EQ(stored->dungeon.worldRaidDamage, static_cast<double>(std::stoll(record)));
    EXPECT_EQ(stored->dungeon.worldRaidTickets, 1);
    EXPECT_FALSE(stored->dungeon.worldRaidOpen);
    std::istringstream lines(host.log());
    bool shown = false;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        shown = shown || line == "worldtower 7 = " + record;
    }
    EXPECT_TRUE(shown) << "the result's best is the run";
}

// The master of "Tide" with Moss and Fern.
TEST_F(GuildWarHostRoad, TheMasterExpelsOneMemberAndPassesTheRoleToAnotherOverRealHttp) {
    ASSERT_NO_FATAL_FAILURE(start("guildwarmaster"));
    const int me = server->exampleCast().player;
    const int moss = other("Moss");
    const int fern = other("Fern");
    HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/guildwarmasterroad.script"});
    ASSERT_NO_FATAL_FAILURE(play(host));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene",  "IntroScene", "MainScene", "GuildScene",
                                             "GuildCharInfoPopup", "GuildScene", "GuildCharInfoPopup",
                                             "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    // My guild's card, Fern's sheet and her expel, Moss's sheet and the pass, each naming its
    // member.
    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : server->requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/guildrankinformation5.php") pages.push_back("sheet " + r.param("sangde_index"));
        if (r.path == "/guildforceexit3.php") pages.push_back("expel " + r.param("sangdeuser_index"));
        if (r.path == "/guildmastergive.php") pages.push_back("pass " + r.param("sangde_index"));
    }
    const std::vector<std::string> expected = {"sheet " + std::to_string(fern), "expel " + std::to_string(fern),
                                               "sheet " + std::to_string(moss), "pass " + std::to_string(moss)};
    EXPECT_EQ(pages, expected);

    // Moss leads Tide with Rowan beside him; Fern is out; each of the two sees it once.
    const GuildState guilds = server->guilds();
    const Guild& tide = *guilds.find(kTide);
    EXPECT_EQ(tide.masterIndex, moss);
    ASSERT_EQ(tide.members.size(), 2u);
    EXPECT_EQ(tide.members[0].userIndex, moss);
    EXPECT_EQ(tide.members[1].userIndex, me);
    EXPECT_EQ(server->player(moss)->guildCode, 3);
    EXPECT_EQ(server->player(fern)->guildCode, 4);
    EXPECT_EQ(server->player(fern)->guildIndex, kTide);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("saveGuild_code", -1), 2) << "a member now, on the device too";
    store.close();
}

}  // namespace
