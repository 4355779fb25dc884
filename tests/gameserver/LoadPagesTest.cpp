/*
 * Checks the pages that give a client its saved state: user values, bags, book, skills, quest
 * marks, gear and the server's time. Each test boots a new device on a fresh server, edits the
 * player's record directly where it needs known values, and then compares the keys, types and
 * numbers of the reply. Edits have to come before the request whose reply should show them. The
 * record counts from zero while most keys and request codes count from one, so many checks pin
 * that shift. A fixed clock makes the times exact.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

constexpr std::int64_t kNow = 1700000000;

// Options for a server whose clock stands still at kNow and whose log lines are dropped.
GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return kNow; };
    options.logSink = [](const std::string&) {};
    return options;
}

// Builds a numbered key: "uservalue%d" with 7 gives "uservalue7". The format must hold exactly one
// int conversion, and a result longer than 31 characters would be cut.
std::string key(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The device booted in SetUp is the first on its server and gets user index 1, which the tests use
// as a literal.
class LoadPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1", "Wanderer");
    }

    GameServer server{quiet()};
    // Starts the server during construction, since the client declared next needs the port it
    // listens on.
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(LoadPages, UserValuesCarryEveryKeyWithTheTypeTheReaderTakes) {
    GameClient::Reply values = client.post("userallvalue9", {{"timezone", "UTC"}});
    ASSERT_EQ(values.size(), 2u);
    const Json::Value& e = values.root[0];
    EXPECT_TRUE(e["uservalue0"].isString());
    // A missing key reads as null, which is neither numeric nor a string, so these type checks
    // prove presence as well.
    for (int i = 1; i <= 73; ++i) EXPECT_TRUE(e[key("uservalue%d", i)].isNumeric()) << i;
    for (int q = 1; q <= 25; ++q) EXPECT_TRUE(e[key("questvalue%d", q)].isNumeric()) << q;
    // The keys the reader requires as text.
    for (const char* text : {"guild_donation_gold_total", "guild_tower_damage_date", "guild_reward_date", "normal", "special"}) {
        EXPECT_TRUE(e[text].isString()) << text;
    }
    // A total, yet sent as text: the string "0" and not the number.
    EXPECT_EQ(e["guild_donation_gold_total"].asString(), "0");
    for (const char* number : {"reserve_reward", "equip_ad_count", "cash", "raidstage", "event_goods",
             "current_servertime", "guild_index", "guild_code", "guild_tower_damage", "guild_tower_count",
             "guild_level", "guild_join_date", "vsdaytoprank", "puredaytoprank", "illusionbuy",
             "illusionbuyonoff", "illusionbest", "chatting_block", "rank", "gold_make_bonus_time",
             "gear_h_6", "gear_p_4", "dungeronstage", "dungeronbeststage", "cristal1", "cristal5",
             "cristalgang1", "cristalgang5", "guild_vs", "tiketcount", "special_buy", "dailydate", "daily_enable"}) {
        EXPECT_TRUE(e[number].isNumeric()) << number;
    }
    EXPECT_TRUE(values.root[1].isArray());
    EXPECT_EQ(values.root[1].size(), 0u);  // no guild, no donations
    EXPECT_EQ(values.text(0, "uservalue0"), "Wanderer");
    EXPECT_EQ(values.integer(0, "uservalue4"), kNow);
    EXPECT_EQ(values.integer(0, "uservalue8"), 3);
    EXPECT_EQ(values.integer(0, "uservalue55"), kNow);
    for (int i = 11; i <= 18; ++i) EXPECT_EQ(values.integer(0, key("uservalue%d", i)), 1) << i;
    EXPECT_EQ(values.integer(0, "current_servertime"), kNow);
}

TEST_F(LoadPages, BagCarriesBothBagsUnderTheirNumberedKeys) {
    server.editPlayer(1, [](Player& p) {
        p.bag1[0] = 4;
        // Indexes 8 and 9 sit on both sides of the change in padding: they must come out as
        // value09 and value10.
        p.bag1[8] = 9;
        p.bag1[9] = 10;
        p.bag1[34] = 35;
        p.bag2[0] = 7;
        p.bag2[34] = 70;
    });
    GameClient::Reply bag = client.postPlain("bag");
    ASSERT_EQ(bag.status, 200);
    EXPECT_EQ(bag.integer(0, "user_index"), 1);
    EXPECT_EQ(bag.integer(0, "value01"), 4);
    EXPECT_EQ(bag.integer(0, "value09"), 9);
    EXPECT_EQ(bag.integer(0, "value10"), 10);
    EXPECT_EQ(bag.integer(0, "value35"), 35);
    EXPECT_EQ(bag.integer(0, "value2_01"), 7);
    EXPECT_EQ(bag.integer(0, "value2_35"), 70);
    // The user index and 35 values for each of the two bags, with no further key allowed.
    EXPECT_EQ(bag.root[0].size(), 1u + 70u);
}

TEST_F(LoadPages, BookHasFivePositionsAndTheSeenMark) {
    GameClient::Reply book = client.get("booknewtouch");
    ASSERT_EQ(book.size(), 5u);
    for (unsigned p = 0; p < 5; ++p) {
        // The element at position 0 carries code 1, and the post further down takes that same
        // code.
        EXPECT_EQ(book.integer(p, "code"), p + 1);
        for (int n = 1; n <= 35; ++n) ASSERT_TRUE(book.root[p].isMember(key(n <= 9 ? "value0%d" : "value%d", n)));
    }
    // The starting items are already known.
    EXPECT_EQ(book.integer(0, "value01"), 2);
    EXPECT_EQ(book.integer(2, "value01"), 2);
    EXPECT_EQ(book.integer(3, "value01"), 0);

    // Puts one entry in the state that pays: code 2 and value 35 in the request below name
    // book[1][34].
    server.editPlayer(1, [](Player& p) { p.book[1][34] = 1; });
    const int diamonds = server.player(1)->diamonds;
    EXPECT_EQ(client.post("booknewtouch", {{"code", "2"}, {"value", "35"}}).lastInteger("return"), 1);
    EXPECT_EQ(server.player(1)->book[1][34], 2);
    EXPECT_EQ(server.player(1)->diamonds, diamonds + 15) << "the first look pays once";
    // The same mark again (a re-send, or an entry seen before) is accepted and pays nothing.
    EXPECT_EQ(client.post("booknewtouch", {{"code", "2"}, {"value", "35"}}).lastInteger("return"), 1);
    EXPECT_EQ(server.player(1)->diamonds, diamonds + 15);
    EXPECT_EQ(client.post("booknewtouch", {{"code", "4"}, {"value", "3"}}).lastInteger("return"), 0);
    // A code past the fifth position is answered with return 0, while the gear page refuses a bad
    // category with status 400.
    EXPECT_EQ(client.post("booknewtouch", {{"code", "6"}, {"value", "1"}}).lastInteger("return"), 0);
}

TEST_F(LoadPages, SkillsAreFiveElementsOfLevelRunesAndTier) {
    server.editPlayer(1, [](Player& p) {
        p.skills[2].level = 6;
        p.skills[2].runes[2] = 1;
        p.skills[4].tier = 3;
    });
    GameClient::Reply skills = client.get("skill");
    ASSERT_EQ(skills.size(), 5u);
    // Element 0 was not edited and shows the starting level and tier, both 1; the tier travels as
    // "skilllv_2".
    EXPECT_EQ(skills.integer(0, "skilllv"), 1);
    EXPECT_EQ(skills.integer(0, "skilllv_2"), 1);
    EXPECT_EQ(skills.integer(2, "skilllv"), 6);
    // The third rune, index 2 in the record, is "lun3" in the reply.
    EXPECT_EQ(skills.integer(2, "lun3"), 1);
    EXPECT_EQ(skills.integer(4, "skilllv_2"), 3);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_TRUE(skills.root[1].isMember(key("lun%d", slot)));
}

TEST_F(LoadPages, QuestMarksCarryAllTwentyFiveNumbers) {
    server.editPlayer(1, [](Player& p) { p.questTaken[6] = 1; });
    GameClient::Reply marks = client.get("quest2");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.root[0].size(), 25u);
    // Index 6 in the record is quest 7, written with two digits.
    EXPECT_EQ(marks.integer(0, "suryung07"), 1);
    EXPECT_EQ(marks.integer(0, "suryung01"), 0);
    EXPECT_EQ(marks.integer(0, "suryung25"), 0);
}

TEST_F(LoadPages, GearListPositionsAndThePresetOfWornGear) {
    GameClient::Reply gear = client.post("gear2", {{"category", "2"}});
    // The reply is read by position: the list at 0, the seen marks at 1, the count at 2 and the
    // worn preset at 6. An element added or dropped would shift those behind it.
    ASSERT_EQ(gear.size(), 7u);
    auto p = server.player(1);
    // Category 2 in the request is gear[1] in the record.
    EXPECT_EQ(gear.integer(0, "gearindex0"), p->gear[1][0].uid);
    EXPECT_EQ(gear.integer(0, "gearlist0"), 1);
    EXPECT_EQ(gear.integer(1, "new0"), 1) << "the starting gear has been seen";
    EXPECT_EQ(gear.integer(0, "gearlist1"), 2) << "the item the tutorial's draw shows waits in the bag";
    EXPECT_EQ(gear.integer(2, "count"), 2);
    EXPECT_EQ(gear.integer(3, "ganghwalist0"), 0);
    EXPECT_EQ(gear.integer(5, "num"), 1);
    // The worn items of the three main slots make up the preset, so none of them counts as spare.
    for (int slot = 0; slot < 3; ++slot) {
        // The preset spans the first three categories although only category 2 was asked for.
        EXPECT_EQ(gear.integer(6, key("presetindex%d", slot)), p->gear[static_cast<size_t>(slot)][0].uid);
    }
    // A preset place with nothing worn holds 0.
    EXPECT_EQ(gear.integer(6, "presetindex3"), 0);
    EXPECT_EQ(gear.integer(6, "presetindex5"), 0);

    GameClient::Reply crystals = client.post("gear2", {{"category", "6"}});
    EXPECT_EQ(crystals.integer(2, "count"), 0);
    // Zero, a number too high and a text that is no number are all refused by status, not by a
    // verdict in the body.
    for (const char* category : {"0", "11", "x"}) EXPECT_EQ(client.post("gear2", {{"category", category}}).status, 400);
}

TEST_F(LoadPages, ServerTimeNamesTheTwoDailyResets) {
    // 1700000000 is 22:13:20 UTC.
    GameClient::Reply time = client.post("current_servertime");
    EXPECT_EQ(time.integer(0, "current_servertime"), kNow);
    // From 22:00 to 04:00 is six hours; less the 13 minutes 20 seconds already gone, that leaves
    // 20,800 seconds.
    EXPECT_EQ(time.integer(0, "remain_inittime04"), 6 * 3600 - 13 * 60 - 20);
    // Noon has passed as well, so the next one is tomorrow's: fourteen hours less the same 800
    // seconds, 49,600.
    EXPECT_EQ(time.integer(0, "remain_inittime12"), 14 * 3600 - 13 * 60 - 20);
}

}  // namespace
