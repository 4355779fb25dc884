/*
 * Asks one page for the booted player's guild values in three states: without a guild, as master
 * of a guild written straight into the server's state, and with a login stamp that is no longer
 * current.
 */
#include <gtest/gtest.h>

#include "BootedPlayer.h"

namespace {

using GuildUserInfoPages = BootedPlayer;

TEST_F(GuildUserInfoPages, TheGuildValuesAreTheFullLoadsAndTheDonationPairs) {
    const GameClient::Reply none = client.post("guild_userinfo");
    ASSERT_EQ(none.status, 200);
    EXPECT_EQ(none.integer(0, "guild_index"), 0);
    EXPECT_EQ(none.integer(0, "guild_code"), 0);
    // The donation total travels as text, here and below, where 123456789012 would not fit in 32
    // bits.
    EXPECT_EQ(none.text(0, "guild_donation_gold_total"), "0");
    EXPECT_EQ(none.root[1], Json::Value(Json::arrayValue));

    // The player masters guild 1001 (level 3, joined at 1,699,990,000) with a second member.
    server.editGuilds([](gameserver::GuildState& state) {
        gameserver::Guild guild;
        guild.index = 1001;
        guild.name = "Oak";
        guild.level = 3;
        guild.masterIndex = 1;
        guild.members = {gameserver::GuildMember{1, 1699990000, 0, 0}, gameserver::GuildMember{7, 1699995000, 0, 0}};
        guild.donationTotal = 123456789012LL;
        // The three totals come back as pairs numbered from 1, so {10, 0, 30} reads
        // [[1,10],[2,0],[3,30]]; the zero keeps its pair. A player without a guild gets an empty
        // array instead.
        guild.buffTotals = {10, 0, 30};
        state.guilds[1001] = guild;
    });
    const GameClient::Reply info = client.post("guild_userinfo");
    EXPECT_EQ(info.integer(0, "guild_index"), 1001);
    EXPECT_EQ(info.integer(0, "guild_code"), 1);
    EXPECT_EQ(info.integer(0, "guild_level"), 3);
    EXPECT_EQ(info.integer(0, "guild_join_date"), 1699990000);
    EXPECT_EQ(info.text(0, "guild_donation_gold_total"), "123456789012");
    EXPECT_EQ(info.text(0, "guild_reward_date"), "");
    Json::Value pairs;
    Json::Reader().parse("[[1,10],[2,0],[3,30]]", pairs);
    EXPECT_EQ(info.root[1], pairs);
    // Without the current login stamp the page is refused outright: its reply has no verdict.
    client.loginStamp += 1;
    EXPECT_EQ(client.post("guild_userinfo").status, 403);
}

}  // namespace
