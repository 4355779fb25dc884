// My guild's pages on the loopback server: the card, the applicants and their answers within the
// member limit, the admission switch, the mark, leaving and closing, and the notice board, each
// change checked for the master's right.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "NamedPlayer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::GuildState;
using gameserver::Player;

namespace {

// Three clients in three roles share one server: the master founded the guild, the member belongs
// to it, and the applicant starts outside. Most checks send the same page from two of them, to
// show that the answer depends on who asks.
class GuildManagePages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        boot(master, "device-master", "Maple", 40);
        boot(member, "device-member", "Rowan", 12);
        boot(applicant, "device-applicant", "Birch", 7);
        // The founding takes 999 of these, which leaves 301: the mark's test relies on that being
        // enough for one change and not for two.
        server.editPlayer(master.userIndex, [](Player& p) { p.diamonds = 1300; });
        const auto made = master.post("guildmake", {{"guildname", "Tide"}});
        // 55 is the page's answer for a founded guild. This has to be a fatal check, as the index
        // read next is used by every test.
        ASSERT_EQ(made.integer(1, "return"), 55);
        guild = static_cast<int>(made.integer(0, "guildindex"));
        // The member is written into the guild directly, not through an application, so the tests
        // start with two members and no applicants.
        server.editGuilds([this](GuildState& s) { s.find(guild)->members.push_back({member.userIndex, 0, 0, 0}); });
    }
    void TearDown() override { server.stop(); }

    void boot(GameClient& client, const std::string& device, const std::string& name, int level) {
        gameserver_test::bootNamed(server, client, device, name, level);
    }
    // Leaves an application waiting, since a new guild doesn't admit by itself. A fatal failure
    // ends this helper, not the calling test.
    void apply(GameClient& client) {
        ASSERT_EQ(client.post("guildapply3", {{"guild_index", std::to_string(guild)}}).integer(0, "return"), 1);
    }
    // Code 2 admits and code 1 refuses the applicant. The verdict is in the reply's sixth object,
    // where 0 is success and 1 means nothing was done.
    GameClient::Reply answer(GameClient& client, int code, int user) {
        return client.post("guildapproverefuse3", {{"code", std::to_string(code)}, {"target_user_index", std::to_string(user)}});
    }
    // The account load's view of the guild: its index and a state code. Here 5 is a member who
    // hasn't yet been told of the admission, 2 a settled member, and 0 with 0 no guild.
    std::pair<long long, long long> membership(GameClient& client) {
        const auto load = client.post("userallvalue9", {{"timezone", "UTC"}});
        return {load.integer(0, "guild_index"), load.integer(0, "guild_code")};
    }
    // Puts the guild's index in front of a page's own fields; the notice pages take it in each
    // form.
    GameClient::Params board(const GameClient::Params& more = {}) {
        GameClient::Params params{{"guild_index", std::to_string(guild)}};
        params.insert(params.end(), more.begin(), more.end());
        return params;
    }

    // Built from top to bottom: the clients need the port of a server that has started.
    GameServer server{gameserver_test::seeded(11)};
    bool started = server.start();
    GameClient master{server.port()};
    GameClient member{server.port()};
    GameClient applicant{server.port()};
    int guild = 0;
};

TEST_F(GuildManagePages, MyGuildsCardListsTheMembersMasterFirst) {
    // The card is a row of objects, one for each kind of value. The lists in it run in parallel by
    // the number in the key: index1, lv1 and username1 all belong to the second member.
    const auto card = member.post("guildmyguildvalue2");
    EXPECT_EQ(card.integer(0, "guildmark"), 1);
    EXPECT_EQ(card.text(1, "guildname"), "Tide");
    EXPECT_EQ(card.integer(2, "guildcount"), 2);
    EXPECT_EQ(card.integer(3, "guildranking"), 1);
    EXPECT_EQ(card.text(4, "guildmastername"), "Maple");
    EXPECT_EQ(card.integer(5, "index0"), master.userIndex);
    EXPECT_EQ(card.integer(5, "index1"), member.userIndex);
    EXPECT_EQ(card.integer(7, "lv0"), 40);
    EXPECT_EQ(card.integer(7, "lv1"), 12);
    EXPECT_EQ(card.text(8, "username1"), "Rowan");
    EXPECT_EQ(card.root[5].size(), 2u) << "one key per member";
    EXPECT_EQ(applicant.post("guildmyguildvalue2").status, 403) << "no guild, no card the client could take for one";
}

TEST_F(GuildManagePages, TheMasterAdmitsWithinTheLimitAndRefuses) {
    apply(applicant);
    GameClient third{server.port()};
    boot(third, "device-third", "Cedar", 3);
    apply(third);

    // Applicants are listed in the order they applied, so number 0 is Birch and number 1 the third
    // player at level 3.
    const auto list = master.post("guildapplylist");
    EXPECT_EQ(list.integer(0, "index0"), applicant.userIndex);
    EXPECT_EQ(list.integer(0, "index1"), third.userIndex);
    EXPECT_EQ(list.integer(2, "lv1"), 3);
    EXPECT_EQ(list.text(3, "username0"), "Birch");
    EXPECT_EQ(list.integer(4, "autojoin"), 0) << "the master admits";
    EXPECT_EQ(member.post("guildapplylist").status, 403) << "a member sees no applicants";

    // A member's answer and an answer for someone who did not apply change nothing.
    EXPECT_EQ(answer(member, 2, applicant.userIndex).integer(5, "return"), 1);
    EXPECT_EQ(answer(master, 2, member.userIndex).integer(5, "return"), 1);

    const auto admitted = answer(master, 2, applicant.userIndex);
    EXPECT_EQ(admitted.integer(5, "return"), 0);
    EXPECT_EQ(admitted.integer(0, "index"), applicant.userIndex);
    EXPECT_EQ(admitted.integer(1, "lv"), 7);
    EXPECT_EQ(admitted.text(3, "nickname"), "Birch");
    // The master, the member and the one just admitted.
    EXPECT_EQ(admitted.integer(4, "count"), 3);
    EXPECT_EQ(membership(applicant), std::make_pair(static_cast<long long>(guild), 5LL)) << "admitted, not yet seen";
    // This page marks the admission as seen and turns the code from 5 to 2, so the 5 has to be
    // checked before it is sent.
    EXPECT_EQ(applicant.post("guildalarm").integer(0, "return"), 1);
    EXPECT_EQ(membership(applicant), std::make_pair(static_cast<long long>(guild), 2LL));

    // The guild is full at 15 of 15: the approval is refused, a refusal still ends the application.
    server.editGuilds([this](GuildState& s) {
        // Three members and these twelve make 15. Their indexes belong to no booted player; they
        // are there to fill places.
        for (int i = 0; i < 12; ++i) s.find(guild)->members.push_back({90000 + i, 0, 0, 0});
    });
    EXPECT_EQ(answer(master, 2, third.userIndex).integer(5, "return"), 1);
    // The failed approval keeps the application, so the master could still admit this player once
    // a place is free.
    EXPECT_TRUE(server.guilds().find(guild)->hasApplicant(third.userIndex));
    // The reply isn't looked at here; the state read next shows that the application is gone and
    // the member count unchanged.
    answer(master, 1, third.userIndex);
    EXPECT_FALSE(server.guilds().find(guild)->hasApplicant(third.userIndex));
    EXPECT_EQ(server.guilds().find(guild)->members.size(), 15u);
    EXPECT_EQ(membership(third), std::make_pair(0LL, 0LL));
}

TEST_F(GuildManagePages, TheMastersChangesAreRefusedToOthers) {
    struct Case {
        const char* page;
        GameClient::Params params;
    };
    const Case cases[] = {
        {"guildautojoinonoff", {}},
        {"guildmarkchange", {{"markcode", "7"}}},
        {"guildmasterexit3", {}},
    };
    // A mark costs 300 diamonds and a lack of them is answered with 10000 as well. With 1,000 in
    // hand, the refusal below can only be due to the missing right.
    server.editPlayer(member.userIndex, [](Player& p) { p.diamonds = 1000; });
    for (const Case& c : cases) {
        EXPECT_EQ(member.post(c.page, c.params).integer(0, "return"), 10000) << c.page;
    }
    const gameserver::GuildState guilds = server.guilds();  // a copy: the pointer below reads it
    const gameserver::Guild* g = guilds.find(guild);
    ASSERT_NE(g, nullptr);
    // A new guild starts with autoJoin 1 and mark 1, so these values show that no request of the
    // member got through.
    EXPECT_EQ(g->autoJoin, 1);
    EXPECT_EQ(g->mark, 1);
    EXPECT_EQ(server.player(member.userIndex)->diamonds, 1000);
}

TEST_F(GuildManagePages, TheSwitchTurnsOverOnEverySending) {
    EXPECT_EQ(master.post("guildautojoinonoff").integer(0, "return"), 1);
    // The list shows the switch turned round: a stored 0 is reported as 1 and a stored 1 as 0.
    // Don't compare the two directly.
    EXPECT_EQ(master.post("guildapplylist").integer(4, "autojoin"), 1);
    EXPECT_EQ(server.guilds().find(guild)->autoJoin, 0) << "joins are memberships at once";
    // The same form sent as a new request turns the switch back; it isn't taken for a repeat of
    // the first.
    EXPECT_EQ(master.post("guildautojoinonoff").integer(0, "return"), 1);
    EXPECT_EQ(master.post("guildapplylist").integer(4, "autojoin"), 0);
}

TEST_F(GuildManagePages, TheMarkCostsThreeHundredDiamonds) {
    // 1300 - 999 for the guild: 301 left, one change and not a second.
    EXPECT_EQ(master.post("guildmarkchange", {{"markcode", "12"}}).integer(0, "return"), 1);
    // With 1 diamond left, a second charge would be refused with 10000, so the answer 1 shows that
    // the first reply was repeated.
    EXPECT_EQ(master.resend().integer(0, "return"), 1) << "a re-send";
    EXPECT_EQ(server.player(master.userIndex)->diamonds, 1);
    // Diamonds spent are added to the VIP points: 999 for the founding and 300 for one mark.
    EXPECT_EQ(server.player(master.userIndex)->vipPoints, 999 + 300);
    EXPECT_EQ(master.post("guildmyguildvalue2").integer(0, "guildmark"), 12);
    EXPECT_EQ(master.post("guildmarkchange", {{"markcode", "13"}}).integer(0, "return"), 10000);
    EXPECT_EQ(server.guilds().find(guild)->mark, 12);
    // The master can't pay either, but a mark code out of range gets status 400 before the price
    // matters.
    EXPECT_EQ(master.post("guildmarkchange", {{"markcode", "31"}}).status, 400);
}

TEST_F(GuildManagePages, AMemberLeavesAndAMasterAloneClosesTheGuild) {
    // The order of the steps counts: the master can neither leave nor close the guild until the
    // member has gone, and the closing below works because the master is then alone.
    EXPECT_EQ(master.post("guildexit4").integer(0, "return"), 10000) << "the master does not leave";
    EXPECT_EQ(master.post("guildmasterexit3").integer(0, "return"), 10000) << "not while members remain";
    EXPECT_EQ(member.post("guildexit4").integer(0, "return"), 1);
    EXPECT_EQ(membership(member), std::make_pair(0LL, 0LL));
    EXPECT_EQ(server.guilds().find(guild)->members.size(), 1u);

    // A waiting applicant isn't a member and doesn't keep the guild from closing.
    apply(applicant);
    EXPECT_EQ(master.post("guildmasterexit3").integer(0, "return"), 1);
    EXPECT_EQ(server.guilds().find(guild), nullptr);
    EXPECT_EQ(membership(master), std::make_pair(0LL, 0LL));
    EXPECT_EQ(membership(applicant), std::make_pair(0LL, 0LL)) << "the application went with the guild";
}

TEST_F(GuildManagePages, TheBoardKeepsTheMastersNotices) {
    // In a form body `&` parts the fields, `=` parts name and value, `+` stands for a space and
    // `%` starts an escape. The text comes back whole only if both sides encode it, the letters
    // outside ASCII included.
    const std::string body = "점검 & 보상 = 100% + α";
    // The verdict is in the reply's last object, so lastInteger reads it: 0 is done, 1 refused.
    EXPECT_EQ(master.post("guild_addnotice", board({{"notice_title", "첫 공지"}, {"notice_body", body}})).lastInteger("returnvalue"), 0);
    EXPECT_EQ(master.post("guild_addnotice", board({{"notice_title", "Second"}, {"notice_body", "b"}})).lastInteger("returnvalue"), 0);
    EXPECT_EQ(member.post("guild_addnotice", board({{"notice_title", "mine"}, {"notice_body", "b"}})).lastInteger("returnvalue"), 1);
    EXPECT_EQ(master.post("guild_addnotice", board({{"notice_title", ""}, {"notice_body", "b"}})).lastInteger("returnvalue"), 1);

    const auto list = member.post("guild_getnotice", board());
    // Two of the four notices were stored. The member's and the one with an empty title left no
    // row.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.integer(0, "notice_index"), 1);
    EXPECT_EQ(list.text(0, "title"), "첫 공지");
    EXPECT_EQ(list.text(0, "body"), body) << "one form value each";
    EXPECT_EQ(list.text(0, "creator_name"), "Maple");
    // The expected text is the seeded server's clock written in UTC, so it changes if that clock
    // does.
    EXPECT_EQ(list.text(0, "create_date"), "2023-11-14 22:13:20");
    EXPECT_EQ(list.integer(1, "notice_index"), 2);
    EXPECT_EQ(applicant.post("guild_getnotice", board()).status, 403) << "another guild's board";

    EXPECT_EQ(master.post("guild_modifynotice", board({{"notice_index", "2"}, {"notice_title", "Fixed"}, {"notice_body", "c"}}))
                  .lastInteger("returnvalue"),
              0);
    EXPECT_EQ(member.post("guild_delnotice", board({{"notice_index", "2"}})).lastInteger("returnvalue"), 1);
    EXPECT_EQ(master.post("guild_delnotice", board({{"notice_index", "1"}})).lastInteger("returnvalue"), 0);
    // There is no notice 9, and deleting it is answered with 1, the same verdict a member gets for
    // lack of the right.
    EXPECT_EQ(master.post("guild_delnotice", board({{"notice_index", "9"}})).lastInteger("returnvalue"), 1);
    const auto after = master.post("guild_getnotice", board());
    // Notice 1 was deleted, so the changed notice 2 now comes first; an object's place in the list
    // isn't its notice_index.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.text(0, "title"), "Fixed");
    EXPECT_EQ(after.text(0, "body"), "c");
}

TEST_F(GuildManagePages, AFullBoardTakesNoMoreNotices) {
    server.editGuilds([this](GuildState& s) {
        gameserver::Guild& g = *s.find(guild);
        // Each filler takes its number from the guild's own counter and moves it on, so the notice
        // added through the page can't get a number already in use. Nineteen leave room for
        // exactly one more.
        for (int i = 0; i < 19; ++i) g.notices.push_back({g.nextNoticeIndex++, "t", "b", "", "Maple"});
    });
    EXPECT_EQ(master.post("guild_addnotice", board({{"notice_title", "20th"}, {"notice_body", "b"}})).lastInteger("returnvalue"), 0);
    EXPECT_EQ(master.post("guild_addnotice", board({{"notice_title", "21st"}, {"notice_body", "b"}})).lastInteger("returnvalue"), 1);
    EXPECT_EQ(server.guilds().find(guild)->notices.size(), 20u);
}

}  // namespace
