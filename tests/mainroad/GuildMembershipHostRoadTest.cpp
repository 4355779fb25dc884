// The guild finder's roads end to end: the host program plays a returning player without a guild
// through the guild hall into the guild town, where the guild house opens the finder (refresh, a
// search by name, the founding of a guild through the name input), the rank hall the guild
// ranking and another guild's card, the tower its ranking, and the versus ranking house both
// versus rankings; then a second account applies, cancels and joins the new guild. All against
// the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <memory>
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

// The finder's two guilds of other players: Emberfall (Ash the master, admission by the master)
// and "Oak & Ash", whose name has spaces and "&"; the example's player on a new device.
class GuildMembershipHostRoad : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->stop();
    }

    void start(const char* example, const char* device) {
        server = std::make_unique<gameserver::GameServer>(mainroad_test::exampleServerOptions(example, device));
        ASSERT_TRUE(server->start());
        const gameserver::ExamplePlayers::Cast& cast = server->exampleCast();
        ash = cast.others.at("Ash");
        emberfall = cast.guilds.at("Emberfall");
        oakAndAsh = cast.guilds.at(kSpaced);
    }

    void play(const char* script, const char* device) {
        host = std::make_unique<HostRun>(server->port(),
                                         std::vector<std::string>{"--script", mainroad_test::sourceDir() + "/config/" + script});
        mainroad_test::writeDeviceId(*host, device);
        ASSERT_TRUE(host->run()) << "the host did not end in time";
        ASSERT_EQ(host->exitCode(), 0) << host->errors() << host->output();
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<HostRun> host;
    int ash = 0;
    int emberfall = 0;
    int oakAndAsh = 0;
};

// Rowan without a guild, with 2,000 diamonds.
TEST_F(GuildMembershipHostRoad, AFounderFindsSearchesFoundsAndReadsTheRankings) {
    ASSERT_NO_FATAL_FAILURE(start("guildmembership", kFounderDevice));
    const int founder = server->exampleCast().player;
    ASSERT_NO_FATAL_FAILURE(play("guildmembershiproad.script", kFounderDevice));
    const std::vector<std::string> scenes = {"ServerChoosePopup",  "LogoScene",  "IntroScene", "MainScene",
                                             "GuildScene",         "GuildCharInfoPopup", "GuildScene", "MainScene"};
    EXPECT_EQ(host->scenes(), scenes) << host->output();
    EXPECT_TRUE(host->unknownResourceLines().empty()) << testing::PrintToString(host->unknownResourceLines());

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
    EXPECT_EQ(pagesOf(*server, {"/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php",
                               "/guildmake.php", "/guildallrank.php", "/guildallrankdetail3.php",
                               "/guildrankinformation5.php", "/guildmytowerrecord.php", "/guildtowerranking.php",
                               "/guilvspointlrank.php", "/guildweekvspointrank.php"}),
              expected);

    // The typed texts reach the server as one form value each: the search with its spaces and
    // "&", the founded name with "+" and "=".
    const std::vector<gameserver::RequestRecord> searched = requestsTo(*server, "/guildsearch3.php");
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].param("guildname"), kSpaced);
    const std::vector<gameserver::RequestRecord> made = requestsTo(*server, "/guildmake.php");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].param("guildname"), kFounded);
    // Each card asks for its own guild: the searched one from the finder, the ranked one.
    const std::vector<gameserver::RequestRecord> cards = requestsTo(*server, "/guildallrankdetail3.php");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].param("guild_index"), std::to_string(oakAndAsh));
    EXPECT_EQ(cards[1].param("guild_index"), std::to_string(emberfall));
    for (const gameserver::RequestRecord& c : cards) EXPECT_EQ(c.param("serverindex"), "13");
    // The member's sheet is asked for on the card's server->
    const std::vector<gameserver::RequestRecord> sheets = requestsTo(*server, "/guildrankinformation5.php");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].param("sangde_index"), std::to_string(ash));
    EXPECT_EQ(sheets[0].param("serverindex"), "13");

    // The guild stands with its founder as master; the server took the 999 diamonds.
    gameserver::GuildState guilds = server->guilds();
    const gameserver::Guild* founded = guilds.byName(kFounded);
    ASSERT_NE(founded, nullptr);
    EXPECT_EQ(founded->masterIndex, founder);
    EXPECT_EQ(server->player(founder)->diamonds, 1001);
    EXPECT_EQ(guilds.membership(founder), std::make_pair(founded->index, 1));
}

// The founder's guild as the founder's road leaves it, its master now admitting at once, and a
// second account, Sorrel, without a guild.
TEST_F(GuildMembershipHostRoad, ASecondAccountAppliesCancelsAndJoinsTheFoundedGuild) {
    ASSERT_NO_FATAL_FAILURE(start("guildjoin", kJoinerDevice));
    const int founder = server->exampleCast().others.at("Rowan");
    const int founded = server->exampleCast().guilds.at(kFounded);
    const int joiner = server->exampleCast().player;
    ASSERT_NO_FATAL_FAILURE(play("guildjoinroad.script", kJoinerDevice));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene",
                                             "MainScene"};
    EXPECT_EQ(host->scenes(), scenes) << host->output();
    EXPECT_TRUE(host->unknownResourceLines().empty()) << testing::PrintToString(host->unknownResourceLines());

    // The guild hall's and the guild house's re-reads and the hub's list; the search and the application; the re-read
    // that finds it pending and the guild applied to; the cancellation and the finder's own list;
    // the search and the join.
    const std::vector<std::string> expected = {
        "/guilduserindexcode.php", "/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php",   "/guildapply3.php",
        "/guilduserindexcode.php", "/guildmyapplyguild.php", "/guildapplycancle.php", "/guildrecommend.php",
        "/guildsearch3.php",       "/guildapply3.php"};
    EXPECT_EQ(pagesOf(*server, {"/guilduserindexcode.php", "/guildrecommend.php", "/guildsearch3.php", "/guildapply3.php",
                               "/guildmyapplyguild.php", "/guildapplycancle.php"}),
              expected);
    const std::vector<gameserver::RequestRecord> applied = requestsTo(*server, "/guildapply3.php");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].param("guild_index"), std::to_string(oakAndAsh));
    EXPECT_EQ(applied[1].param("guild_index"), std::to_string(founded));

    // The two accounts meet in one guild; the cancelled application is gone.
    const gameserver::GuildState guilds = server->guilds();
    EXPECT_EQ(guilds.membership(joiner), std::make_pair(founded, 2));
    EXPECT_FALSE(guilds.find(oakAndAsh)->hasApplicant(joiner));
    EXPECT_EQ(guilds.membership(founder), std::make_pair(founded, 1));
}

}  // namespace
