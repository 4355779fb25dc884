// The guild finder's roads end to end: the host program plays a returning player without a guild
// through the guild hall into the guild town, where the guild house opens the finder (refresh, a
// search by name, the founding of a guild through the name input), the rank hall the guild
// ranking and another guild's card, the tower its ranking, and the versus ranking house both
// versus rankings; then a second account applies, cancels and joins the new guild. All against
// the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kFounderDevice = "6b1d0f0c6b1d0f0c6b1d0f0c6b1d0f0c";
const char* const kJoinerDevice = "7c2e1a1d7c2e1a1d7c2e1a1d7c2e1a1d";
const char* const kFounded = "길드+=1";
const char* const kSpaced = "Oak & Ash";

std::vector<std::string> pagesOf(const gameserver::GameServer& server, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        for (const std::string& path : wanted) {
            if (r.path == path) out.push_back(path);
        }
    }
    return out;
}

std::vector<gameserver::RequestRecord> requestsTo(const gameserver::GameServer& server, const std::string& path) {
    std::vector<gameserver::RequestRecord> out;
    for (const gameserver::RequestRecord& r : server.requests()) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

class GuildMembershipHostRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // Two guilds of other players: Emberfall (Ash the master, admission by the master) and
        // "Oak & Ash", whose name has spaces and "&".
        ash = server.makePlayer("a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5", [](gameserver::Player& p) {
            p.nickname = "Ash";
            p.nicknameMade = true;
            p.level = 61;
        });
        const int birch = server.makePlayer("b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6", [](gameserver::Player& p) {
            p.nickname = "Birch";
            p.nicknameMade = true;
            p.level = 44;
        });
        server.editGuilds([&](gameserver::GuildState& s) {
            gameserver::Guild ember;
            ember.index = s.nextIndex++;
            ember.name = "Emberfall";
            ember.mark = 3;
            ember.level = 2;
            ember.masterIndex = ash;
            ember.members = {{ash, 0, 120, 40}};
            ember.points = 500;
            ember.towerDamage = 1234567890;
            ember.vsPoint = 120;
            ember.weekVsPoint = 40;
            emberfall = ember.index;
            s.guilds[ember.index] = ember;
            gameserver::Guild oak;
            oak.index = s.nextIndex++;
            oak.name = kSpaced;
            oak.mark = 5;
            oak.masterIndex = birch;
            oak.members = {{birch, 0, 60, 10}};
            oak.points = 300;
            oak.vsPoint = 60;
            oak.weekVsPoint = 10;
            oakAndAsh = oak.index;
            s.guilds[oak.index] = oak;
        });
    }
    void TearDown() override { server.stop(); }

    gameserver::GameServer server{mainroad_test::roadServerOptions()};
    int ash = 0;
    int emberfall = 0;
    int oakAndAsh = 0;
};

TEST_F(GuildMembershipHostRoad, AFounderFindsSearchesFoundsAndReadsTheRankings) {
    const int founder = server.makePlayer(kFounderDevice, [](gameserver::Player& p) {
        p.nickname = "Rowan";
        p.nicknameMade = true;
        p.level = 80;
        p.diamonds = 2000;
        p.vipPoints = 0;
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildmembershiproad.script"});
    mainroad_test::prepareReturningDevice(host, kFounderDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene",          "IntroScene", "MainScene", "GuildScene",
                                             "GuildCharInfoPopup", "GuildScene", "MainScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();
    EXPECT_TRUE(host.unknownResourceLines().empty()) << testing::PrintToString(host.unknownResourceLines());

    // The guild hall's and the guild house's re-reads and the hub's list, the finder's refresh,
    // the search and the found guild's card, the founding; the rank hall's re-read, the ranking,
    // a card and a member's sheet; the tower's re-read, its record and its ranking; both versus
    // rankings, twice the all-time one. Every page answered.
    const std::vector<std::string> expected = {
        "/guilduserindexcode.php",    "/guilduserindexcode.php", "/guildrecommend.php",
        "/guildrecommend.php",        "/guildsearch3.php",       "/guildallrankdetail3.php",
        "/guildmake.php",             "/guilduserindexcode.php", "/guildallrank.php",
        "/guildallrankdetail3.php",   "/guildrankinformation5.php", "/guilduserindexcode.php",
        "/guildmytowerrecord.php",    "/guildtowerranking.php",  "/guilvspointlrank.php",
        "/guildweekvspointrank.php",  "/guilvspointlrank.php"};
    EXPECT_EQ(pagesOf(server, {"/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php",
                               "/guildmake.php", "/guildallrank.php", "/guildallrankdetail3.php",
                               "/guildrankinformation5.php", "/guildmytowerrecord.php", "/guildtowerranking.php",
                               "/guilvspointlrank.php", "/guildweekvspointrank.php"}),
              expected);

    // The typed texts reach the server as one form value each: the search with its spaces and
    // "&", the founded name with "+" and "=".
    const std::vector<gameserver::RequestRecord> searched = requestsTo(server, "/guildsearch3.php");
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].param("guildname"), kSpaced);
    const std::vector<gameserver::RequestRecord> made = requestsTo(server, "/guildmake.php");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].param("guildname"), kFounded);
    // Each card asks for its own guild: the searched one from the finder, the ranked one.
    const std::vector<gameserver::RequestRecord> cards = requestsTo(server, "/guildallrankdetail3.php");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].param("guild_index"), std::to_string(oakAndAsh));
    EXPECT_EQ(cards[1].param("guild_index"), std::to_string(emberfall));
    for (const gameserver::RequestRecord& c : cards) EXPECT_EQ(c.param("serverindex"), "13");
    // The member's sheet is asked for on the card's server.
    const std::vector<gameserver::RequestRecord> sheets = requestsTo(server, "/guildrankinformation5.php");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].param("sangde_index"), std::to_string(ash));
    EXPECT_EQ(sheets[0].param("serverindex"), "13");

    // The guild stands with its founder as master; the server took the 999 diamonds.
    gameserver::GuildState guilds = server.guilds();
    const gameserver::Guild* founded = guilds.byName(kFounded);
    ASSERT_NE(founded, nullptr);
    EXPECT_EQ(founded->masterIndex, founder);
    EXPECT_EQ(server.player(founder)->diamonds, 1001);
    EXPECT_EQ(guilds.membership(founder), std::make_pair(founded->index, 1));
}

TEST_F(GuildMembershipHostRoad, ASecondAccountAppliesCancelsAndJoinsTheFoundedGuild) {
    // The founder's guild as the founder's road leaves it, its master now admitting at once.
    const int founder = server.makePlayer(kFounderDevice, [](gameserver::Player& p) {
        p.nickname = "Rowan";
        p.nicknameMade = true;
        p.level = 80;
    });
    int founded = 0;
    server.editGuilds([&](gameserver::GuildState& s) {
        gameserver::Guild guild;
        guild.index = s.nextIndex++;
        guild.name = kFounded;
        guild.masterIndex = founder;
        guild.members = {{founder, 0, 0, 0}};
        guild.autoJoin = 0;
        founded = guild.index;
        s.guilds[guild.index] = guild;
    });
    const int joiner = server.makePlayer(kJoinerDevice, [](gameserver::Player& p) {
        p.nickname = "Sorrel";
        p.nicknameMade = true;
        p.level = 35;
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildjoinroad.script"});
    mainroad_test::prepareReturningDevice(host, kJoinerDevice, "Sorrel", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene", "IntroScene", "MainScene", "GuildScene", "MainScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();
    EXPECT_TRUE(host.unknownResourceLines().empty()) << testing::PrintToString(host.unknownResourceLines());

    // The guild hall's and the guild house's re-reads and the hub's list; the search and the application; the re-read
    // that finds it pending and the guild applied to; the cancellation and the finder's own list;
    // the search and the join.
    const std::vector<std::string> expected = {
        "/guilduserindexcode.php", "/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php",   "/guildapply3.php",
        "/guilduserindexcode.php", "/guildmyapplyguild.php", "/guildapplycancle.php", "/guildrecommend.php",
        "/guildsearch3.php",       "/guildapply3.php"};
    EXPECT_EQ(pagesOf(server, {"/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php", "/guildapply3.php",
                               "/guildmyapplyguild.php", "/guildapplycancle.php"}),
              expected);
    const std::vector<gameserver::RequestRecord> applied = requestsTo(server, "/guildapply3.php");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].param("guild_index"), std::to_string(oakAndAsh));
    EXPECT_EQ(applied[1].param("guild_index"), std::to_string(founded));

    // The two accounts meet in one guild; the cancelled application is gone.
    const gameserver::GuildState guilds = server.guilds();
    EXPECT_EQ(guilds.membership(joiner), std::make_pair(founded, 2));
    EXPECT_FALSE(guilds.find(oakAndAsh)->hasApplicant(joiner));
    EXPECT_EQ(guilds.membership(founder), std::make_pair(founded, 1));
}

}  // namespace
