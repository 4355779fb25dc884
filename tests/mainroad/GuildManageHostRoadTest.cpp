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
    gameserver::GameServer server{mainroad_test::roadServerOptions()};
    int master = 0;

    // The master "Rowan" with 2,000 diamonds and a guild "Tide" holding the members given.
    void start(const std::vector<int>& members, const std::vector<int>& applicants) {
        master = server.makePlayer(kDevice, [](gameserver::Player& p) {
            p.nickname = "Rowan";
            p.nicknameMade = true;
            p.level = 80;
            p.diamonds = 2000;
        });
        server.editGuilds([&](gameserver::GuildState& s) {
            gameserver::Guild g;
            g.index = kGuild;
            g.name = "Tide";
            g.mark = 4;
            g.masterIndex = master;
            g.members.push_back({master, 0, 0, 0});
            for (int m : members) g.members.push_back({m, 0, 0, 0});
            g.applicants = applicants;
            s.guilds[kGuild] = g;
        });
    }
    int other(const char* device, const char* name, int level) {
        return server.makePlayer(device, [&](gameserver::Player& p) {
            p.nickname = name;
            p.nicknameMade = true;
            p.level = level;
        });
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

TEST(GuildManageHostRoad, TheMasterAdmitsSwitchesChangesTheMarkAndKeepsTheBoard) {
    Road road;
    ASSERT_TRUE(road.server.start());
    const int birch = road.other("birch-device", "Birch", 30);
    const int cedar = road.other("cedar-device", "Cedar", 12);
    const int dana = road.other("dana-device", "Dana", 9);
    road.start({birch}, {dana, cedar});  // the later row's buttons are drawn on top

    HostRun host(road.server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildmanageroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene",  "IntroScene",       "MainScene", "GuildScene", "GuildCharInfoPopup",
                                             "GuildScene", "GuildNoticeScene", "GuildScene"};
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
    EXPECT_EQ(road.server.player(road.master)->diamonds, 1700);
    EXPECT_EQ(road.server.player(cedar)->guildCode, 5) << "admitted, to be told at the next visit";
    road.server.stop();
}

struct LeaveCase {
    const char* name;
    bool master;
    const char* page;
    bool guildRemains;
};

class GuildLeaveHostRoad : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GuildLeaveHostRoad, TheLeaveButtonEndsTheMembership) {
    const LeaveCase& c = GetParam();
    Road road;
    ASSERT_TRUE(road.server.start());
    road.start({}, {});
    if (!c.master) {
        // Rowan a member of Birch's guild.
        const int birch = road.other("birch-device", "Birch", 30);
        road.server.editGuilds([&](gameserver::GuildState& s) {
            gameserver::Guild& g = *s.find(kGuild);
            g.masterIndex = birch;
            g.members.insert(g.members.begin(), gameserver::GuildMember{birch, 0, 0, 0});
        });
    }

    HostRun host(road.server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildleaveroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    const std::vector<std::string> pages = {"/guilduserindexcode.php", "/guilduserindexcode.php",
                                            "/guildmyguildvalue2.php", c.page};
    EXPECT_EQ(road.guildPages(), pages);
    const gameserver::GuildState guilds = road.server.guilds();
    ASSERT_EQ(guilds.find(kGuild) != nullptr, c.guildRemains);
    EXPECT_FALSE(guilds.guildOf(road.master));
    const std::optional<gameserver::Player> me = road.server.player(road.master);
    ASSERT_TRUE(me.has_value());
    EXPECT_EQ(me->guildIndex, 0);
    EXPECT_EQ(me->guildCode, 0);
    road.server.stop();
}

INSTANTIATE_TEST_SUITE_P(Roads, GuildLeaveHostRoad,
                         ::testing::Values(LeaveCase{"AMemberLeaves", false, "/guildexit4.php", true},
                                           LeaveCase{"AMasterAloneClosesTheGuild", true, "/guildmasterexit3.php", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
