// My guild's panel end to end: the host program plays a guild master through the guild town's
// guild house against the loopback game server over real HTTP. In one guild the master opens a
// member's sheet, admits an applicant, switches the automatic admission, buys a new mark and
// keeps the notice board; a member leaves, and a master alone closes the guild.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "6d1e5a9e6d1e5a9e6d1e5a9e6d1e5a9e";
constexpr int kGuild = 41;

struct Road {
    // The example's players ("guildmanage", "guildleave", "guildclose"): the master "Rowan" with
    // 2,000 diamonds of a guild "Tide", or a member of it, and whoever else the guild holds.
    explicit Road(const char* example) : server(mainroad_test::exampleServerOptions(example, kDevice)) {}
    gameserver::GameServer server;
    int me() const { return server.exampleCast().player; }
    int other(const char* nickname) const { return server.exampleCast().others.at(nickname); }

    // One road of the host's on a new device.
    void play(HostRun& host) {
        mainroad_test::writeDeviceId(host, kDevice);
        ASSERT_TRUE(host.run()) << "the host did not end in time";
        ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    }
    // The pages of the road, in the order sent (every one answered with 200).
    std::vector<std::string> guildPages() const {
        std::vector<std::string> pages;
        for (const gameserver::RequestRecord& r : server.requests()) {
            EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
            if (r.path.rfind("/guild", 0) == 0 && r.path != "/guildtoprankvalue.php") pages.push_back(r.path);
        }
        return pages;
    }
};

// Birch a member, Dana and Cedar applicants (the later row's buttons are drawn on top).
TEST(GuildManageHostRoad, TheMasterAdmitsSwitchesChangesTheMarkAndKeepsTheBoard) {
    Road road("guildmanage");
    ASSERT_TRUE(road.server.start());
    const int cedar = road.other("Cedar");
    const int dana = road.other("Dana");
    ASSERT_EQ(road.server.exampleCast().guilds.at("Tide"), kGuild);

    HostRun host(road.server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildmanageroad.script"});
    ASSERT_NO_FATAL_FAILURE(road.play(host));
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene",
                                             "GuildCharInfoPopup", "GuildScene", "GuildNoticeScene", "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    const std::vector<std::string> pages = {
        "/guilduserindexcode.php",  "/guilduserindexcode.php",  "/guildmyguildvalue2.php", "/guildrankinformation5.php",
        "/guildapplylist.php",      "/guildapproverefuse3.php", "/guildapproverefuse3.php", "/guildautojoinonoff.php",
        "/guildmarkchange.php",     "/guild_getnotice.php",     "/guild_addnotice.php",     "/guild_getnotice.php",
        "/guild_modifynotice.php",  "/guild_getnotice.php",     "/guild_delnotice.php",     "/guild_getnotice.php"};
    EXPECT_EQ(road.guildPages(), pages);
    for (const gameserver::RequestRecord& r : road.server.requests()) {
        if (r.path == "/guild_addnotice.php") {
            EXPECT_EQ(r.param("notice_title"), "Raid&Rest=tonight") << "one form value";
            EXPECT_EQ(r.param("notice_body"), "Meet at the tower at 9, 100% of us.");
        }
    }

    const gameserver::GuildState guilds = road.server.guilds();
    const gameserver::Guild* tide = guilds.find(kGuild);
    ASSERT_NE(tide, nullptr);
    EXPECT_TRUE(tide->hasMember(cedar));
    EXPECT_FALSE(tide->hasMember(dana));
    EXPECT_TRUE(tide->applicants.empty());
    EXPECT_EQ(tide->autoJoin, 0) << "joins are memberships at once";
    EXPECT_EQ(tide->mark, 9);
    EXPECT_TRUE(tide->notices.empty());
    EXPECT_EQ(road.server.player(road.me())->diamonds, 1700);
    EXPECT_EQ(road.server.player(cedar)->guildCode, 5) << "admitted, to be told at the next visit";
    road.server.stop();
}

struct LeaveCase {
    const char* name;
    const char* example;
    const char* page;
    bool guildRemains;
};

class GuildLeaveHostRoad : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GuildLeaveHostRoad, TheLeaveButtonEndsTheMembership) {
    const LeaveCase& c = GetParam();
    Road road(c.example);
    ASSERT_TRUE(road.server.start());

    HostRun host(road.server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildleaveroad.script"});
    ASSERT_NO_FATAL_FAILURE(road.play(host));

    const std::vector<std::string> pages = {"/guilduserindexcode.php", "/guilduserindexcode.php",
                                            "/guildmyguildvalue2.php", c.page};
    EXPECT_EQ(road.guildPages(), pages);
    const gameserver::GuildState guilds = road.server.guilds();
    ASSERT_EQ(guilds.find(kGuild) != nullptr, c.guildRemains);
    EXPECT_FALSE(guilds.guildOf(road.me()));
    const std::optional<gameserver::Player> me = road.server.player(road.me());
    ASSERT_TRUE(me.has_value());
    EXPECT_EQ(me->guildIndex, 0);
    EXPECT_EQ(me->guildCode, 0);
    road.server.stop();
}

INSTANTIATE_TEST_SUITE_P(Roads, GuildLeaveHostRoad,
                         ::testing::Values(LeaveCase{"AMemberLeaves", "guildleave", "/guildexit4.php", true},
                                           LeaveCase{"AMasterAloneClosesTheGuild", "guildclose", "/guildmasterexit3.php",
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
