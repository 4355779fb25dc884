// The guilds of the loopback server: two accounts create, find, join, apply to and leave the
// queue of one guild, and read its card and the rankings.
#include <gtest/gtest.h>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::GuildState;
using gameserver::Player;

namespace {

// Each test gets its own fixture object and with it its own server, so a guild made in one test is
// not there in the next and each test makes the guild it needs.
class GuildPages : public ::testing::Test {
protected:
    // A failed start ends SetUp at once; Google Test then skips the test body but still calls
    // TearDown. Both clients boot and load before their edits, because the edit is addressed by
    // the client's userIndex.
    void SetUp() override {
        ASSERT_TRUE(started);
        master.bootNewDevice("device-master", "Maple");
        master.fullLoad();
        server.editPlayer(master.userIndex, [](Player& p) {
            p.nickname = "Maple";
            p.diamonds = 1200;
            p.level = 40;
        });
        other.bootNewDevice("device-other", "Rowan");
        other.fullLoad();
        // Rowan gets a nickname but no diamonds here, so a test that lets Rowan make a guild has
        // to set them first.
        server.editPlayer(other.userIndex, [](Player& p) { p.nickname = "Rowan"; });
    }
    void TearDown() override { server.stop(); }

    // The guild's index, made by the master.
    int create(const std::string& name) {
        // The verdict sits in block 1 of the reply and the index in block 0. The check on 55 is
        // not fatal: after a refusal the test runs on with whatever index the reply held.
        const auto made = master.post("guildmake", {{"guildname", name}});
        EXPECT_EQ(made.integer(1, "return"), 55);
        return static_cast<int>(made.integer(0, "guildindex"));
    }
    // The membership pair the full load reports.
    std::pair<long long, long long> membership(GameClient& client) {
        // The pair is read together because the index alone does not tell a member from an
        // applicant. The tests below expect (guild, 1) for the master, (guild, 2) for a member,
        // (guild, 0) for a waiting application and (0, 0) for no tie at all.
        const auto load = client.post("userallvalue9", {{"timezone", "UTC"}});
        return {load.integer(0, "guild_index"), load.integer(0, "guild_code")};
    }

    // The order of these four fields matters: members are initialised as declared, so the server
    // is started before either client asks for its port.
    GameServer server{gameserver_test::seeded(7)};
    bool started = server.start();
    GameClient master{server.port()};
    GameClient other{server.port()};
};

TEST_F(GuildPages, ACreationIsRefusedByItsReasonAndMadeOnceForItsPrice) {
    struct Case {
        const char* name;
        int diamonds;
        int verdict;
    };
    // The first four names are tried with 1200 diamonds, enough for the price, so that only the
    // name can cause the refusal. The last name is acceptable and the purse is not: 998 is one
    // short of the 999 that a guild costs.
    for (const Case& c : {Case{"", 1200, 1}, Case{"elevenlettersx", 1200, 1}, Case{"theadmins", 1200, 3},
                          Case{"tide.x", 1200, 4}, Case{"Tide", 998, 5}}) {
        server.editPlayer(master.userIndex, [&](Player& p) { p.diamonds = c.diamonds; });
        EXPECT_EQ(master.post("guildmake", {{"guildname", c.name}}).integer(1, "return"), c.verdict) << c.name;
    }
    // The last refused case left 998 diamonds, which would refuse this creation too.
    server.editPlayer(master.userIndex, [](Player& p) { p.diamonds = 1200; });
    const int guild = create("길드+=1");
    EXPECT_GE(guild, 1);
    // The same sending again (a re-send) is answered as the first and not charged twice.
    const auto again = master.resend();
    // A repeated sending gets 55 again, while a new request from the same master gets 100 further
    // down. The purse shows one charge, 1200 - 999 = 201, and the VIP points rose by the same 999.
    EXPECT_EQ(again.integer(1, "return"), 55);
    EXPECT_EQ(again.integer(0, "guildindex"), guild);
    EXPECT_EQ(server.player(master.userIndex)->diamonds, 201);
    EXPECT_EQ(server.player(master.userIndex)->vipPoints, 999);
    EXPECT_EQ(server.guilds().find(guild)->name, "길드+=1") << "one form value, \"+\" and \"=\" kept";
    EXPECT_EQ(membership(master), std::make_pair(static_cast<long long>(guild), 1LL));
    // A second guild: the master has one; another account may not take the name.
    EXPECT_EQ(master.post("guildmake", {{"guildname", "Other"}}).integer(1, "return"), 100);
    // With 1200 diamonds Rowan can pay, so verdict 2 is about the taken name alone. The master's
    // 100 above came with only 201 diamonds left, so having a guild is judged ahead of the price.
    server.editPlayer(other.userIndex, [](Player& p) { p.diamonds = 1200; });
    EXPECT_EQ(other.post("guildmake", {{"guildname", "길드+=1"}}).integer(1, "return"), 2);
}

TEST_F(GuildPages, AnotherAccountFindsTheGuildAppliesCancelsAndJoins) {
    const int guild = create("Tide");
    const auto list = other.post("guildrecommend");
    EXPECT_EQ(list.integer(0, "guildindex0"), guild);
    EXPECT_EQ(list.text(2, "guildid0"), "Tide");
    EXPECT_EQ(list.integer(3, "guildcount0"), 1);
    EXPECT_EQ(list.integer(4, "guildranking0"), 1);
    // A new guild reports 1 here, and 1 means that applications wait for the master. Admission at
    // once is the value 0, which the test sets on autoJoin later.
    EXPECT_EQ(list.integer(5, "guildautoonoff0"), 1);
    EXPECT_EQ(other.post("guildsearch3", {{"guildname", "Tide"}}).integer(0, "find"), 1);
    // The search does not drop a space inside the name: "Ti de" is not taken for "Tide".
    EXPECT_EQ(other.post("guildsearch3", {{"guildname", "Ti de"}}).integer(0, "find"), 0);

    // Admission by the master: the application waits, the applied-to guild shows it, and the
    // cancellation ends it.
    EXPECT_EQ(other.post("guildapply3", {{"guild_index", std::to_string(guild)}}).integer(0, "return"), 1);
    EXPECT_EQ(other.resend().integer(0, "return"), 1) << "a re-send is answered as its first sending";
    // The re-send must not queue Rowan twice, so the list still holds one applicant. The next new
    // application is answered 4, unlike the re-send's 1.
    EXPECT_EQ(server.guilds().find(guild)->applicants.size(), 1u);
    EXPECT_EQ(membership(other), std::make_pair(static_cast<long long>(guild), 0LL));
    EXPECT_EQ(other.post("guildmyapplyguild").text(3, "guildname"), "Tide");
    EXPECT_EQ(other.post("guildapply3", {{"guild_index", std::to_string(guild)}}).integer(0, "return"), 4)
        << "one application at a time";
    EXPECT_EQ(other.post("guildapplycancle").integer(0, "return"), 1);
    EXPECT_EQ(membership(other), std::make_pair(0LL, 0LL));
    EXPECT_EQ(other.post("guildapplycancle").integer(0, "return"), 10000) << "nothing left to cancel";

    // Admission at once.
    server.editGuilds([guild](GuildState& s) { s.find(guild)->autoJoin = 0; });
    const auto joined = other.post("guildapply3", {{"guild_index", std::to_string(guild)}});
    EXPECT_EQ(joined.integer(0, "return"), 1);
    EXPECT_EQ(joined.integer(0, "guild_level"), 1);
    EXPECT_EQ(membership(other), std::make_pair(static_cast<long long>(guild), 2LL));
    EXPECT_EQ(other.post("guildapply3", {{"guild_index", "1"}}).integer(0, "return"), 2) << "no such guild";

    // Members are listed with the master first. On this card guildid1 is a member's nickname,
    // whereas guildid0 in the recommendations is the guild's name.
    const auto card = other.post("guildallrankdetail3", {{"guild_index", std::to_string(guild)}, {"serverindex", "1"}});
    EXPECT_EQ(card.integer(0, "index0"), master.userIndex);
    EXPECT_EQ(card.integer(0, "index1"), other.userIndex);
    EXPECT_EQ(card.text(1, "guildid1"), "Rowan");
    EXPECT_EQ(card.text(4, "guildmastername"), "Maple");
    EXPECT_EQ(card.integer(5, "guildlevel"), 1);
}

TEST_F(GuildPages, AFullGuildRefusesTheJoin) {
    const int guild = create("Tide");
    server.editGuilds([guild](GuildState& s) {
        gameserver::Guild& g = *s.find(guild);
        g.autoJoin = 0;
        // The master from create() is the first member, so 14 more make 15. The added indices
        // 90000 to 90013 belong to neither client, and autoJoin is 0 so that only the lack of room
        // can refuse Rowan.
        for (int i = 0; i < 14; ++i) g.members.push_back({90000 + i, 0, 0, 0});
    });
    EXPECT_EQ(other.post("guildapply3", {{"guild_index", std::to_string(guild)}}).integer(0, "return"), 3)
        << "15 of 15 at level 1";
    EXPECT_EQ(membership(other), std::make_pair(0LL, 0LL));
}

TEST_F(GuildPages, RankingsListTheGuildsWithTheOwnGuildFirst) {
    const int tide = create("Tide");
    server.editPlayer(other.userIndex, [](Player& p) { p.diamonds = 1200; });
    const auto made = other.post("guildmake", {{"guildname", "Reef"}});
    const int reef = static_cast<int>(made.integer(0, "guildindex"));
    // Reef leads on both counts, 500 points to 300 and 40 versus points to none, so Tide's place
    // shows which order a page uses.
    server.editGuilds([&](GuildState& s) {
        s.find(tide)->points = 300;
        s.find(reef)->points = 500;
        s.find(reef)->vsPoint = 40;
    });
    const auto points = master.post("guildallrank", {{"myguild_index", std::to_string(tide)}});
    EXPECT_EQ(points.integer(0, "myrank"), 2);
    EXPECT_EQ(points.text(1, "myguildid"), "Tide");
    EXPECT_EQ(points.integer(5, "index0"), reef);
    EXPECT_EQ(points.text(8, "guildmaster0"), "Rowan");
    EXPECT_EQ(points.integer(9, "guildallpoint1"), 300);
    const auto versus = master.post("guilvspointlrank", {{"myguild_index", std::to_string(tide)}});
    EXPECT_EQ(versus.integer(0, "myrank"), 9999999) << "no versus points: no rank";
    EXPECT_EQ(versus.integer(13, "guildvspoint0"), 40);
    EXPECT_EQ(versus.integer(14, "guildrank0"), 1);
    // A guild without versus points keeps its row in the list and carries 9999999 in place of a
    // rank.
    EXPECT_EQ(versus.integer(14, "guildrank1"), 9999999);
    const auto world = master.post("worldguildrank", {{"guild_index", std::to_string(tide)}});
    EXPECT_EQ(world.integer(15, "guildsever0"), 1);
    const auto targets = master.post("guildvsrecommend4", {{"myguild_index", std::to_string(tide)}});
    EXPECT_EQ(targets.integer(0, "return"), 0);
    EXPECT_EQ(targets.integer(0, "guildindex0"), tide) << "the own guild heads the list";
    EXPECT_EQ(targets.integer(0, "guildindex1"), reef);
    EXPECT_EQ(targets.integer(0, "guildindex2"), 0) << "and is no target";
    // The points shown for a target are its versus points, 40, and not the 500 that rank it in
    // guildallrank.
    EXPECT_EQ(targets.integer(7, "guildpoint1"), 40);
}

}  // namespace
