// The guild wars' pages of the loopback server, with two guilds: Tide (master Maple, member
// Rowan) and Reef (master Ash). A member's sheet, the master's pass and expel, the guild versus
// duel from the house's check through the opponent's build to the end's points, and the tower
// defence from its record through the entry check and the reported damage to the ranking.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "NamedPlayer.h"
#include "GuildWarPages.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Guild;
using gameserver::GuildState;
using gameserver::GuildWarPages;
using gameserver::Player;
using gameserver_test::kSeededNow;

namespace {

// The guilds are written into the state under these fixed indices instead of being made through a
// page, so the tests can name them without asking the server.
constexpr int kTide = 1001;
constexpr int kReef = 1002;
constexpr std::int64_t kDay = 86400;

// Gives each test a server with both guilds in place and wraps the pages in short helpers. Several
// helpers change the state: fetch() opens a duel that duelEnd() closes, and towerCheck() opens a
// run that towerEnd() closes. An end without its opening call is refused.
class GuildWarPagesTest : public ::testing::Test {
protected:
    // The three players boot before the guilds are written, because the member rows and
    // masterIndex are filled from the userIndex of each client.
    void SetUp() override {
        ASSERT_TRUE(started);
        boot(maple, "device-maple", "Maple", 40);
        boot(rowan, "device-rowan", "Rowan", 30);
        boot(ash, "device-ash", "Ash", 45);
        server.editGuilds([this](GuildState& s) {
            Guild tide;
            tide.index = kTide;
            tide.name = "Tide";
            tide.level = 3;
            tide.masterIndex = maple.userIndex;
            // A member row holds the player, the join time, the versus points and the week's
            // versus points. Maple starts with 7 and 1 so that later sums show whether a gain was
            // added or written over; Rowan starts from nothing.
            tide.members = {{maple.userIndex, kSeededNow - 3 * kDay, 7, 1}, {rowan.userIndex, kSeededNow - 2 * kDay, 0, 0}};
            // The pages report tower damage in two parts, split at 100,000,000: this total reads
            // as 23456789 and 1, and Reef's 200000000 as 0 and 2.
            tide.towerDamage = 123456789;
            s.guilds[kTide] = tide;
            Guild reef;
            reef.index = kReef;
            reef.name = "Reef";
            reef.mark = 4;
            reef.masterIndex = ash.userIndex;
            // Ash has been a member for one second less than a day, just too short for the tower,
            // while the duels already count Ash as a member.
            reef.members = {{ash.userIndex, kSeededNow - kDay + 1, 0, 0}};
            reef.towerDamage = 200000000;
            s.guilds[kReef] = reef;
        });
    }
    void TearDown() override { server.stop(); }

    void boot(GameClient& client, const std::string& device, const std::string& name, int level) {
        gameserver_test::bootNamed(server, client, device, name, level);
    }
    // Each call is a full load of its own, so two values read with two calls come from two loads.
    static long long loaded(GameClient& client, const char* key) {
        return client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, key);
    }
    GameClient::Reply sheet(GameClient& client, int userIndex, int serverIndex = 1) {
        return client.post("guildrankinformation5",
                           {{"sangde_index", std::to_string(userIndex)}, {"serverindex", std::to_string(serverIndex)}});
    }
    // Opens a duel with the opponent and spends one of the day's duels. While that duel is open,
    // fetching the same opponent again returns it without spending another.
    GameClient::Reply fetch(GameClient& client, int opponent) {
        return client.post("contentsuse7", {{"code", "7"}, {"startrank", "0"}, {"sangde_index", std::to_string(opponent)}});
    }
    // An outcome of 1 is a won duel and 2 a lost one. The opponent must be the one of the open
    // duel; revenge names the record being avenged, and 0 names none.
    GameClient::Reply duelEnd(GameClient& client, int outcome, int opponent, int revenge = 0) {
        return client.post("guildvsend5", {{"success", std::to_string(outcome)},
                                           {"sandae", std::to_string(opponent)},
                                           {"revengeid", std::to_string(revenge)}});
    }
    GameClient::Reply records(GameClient& client) { return client.post("loserecordtouch2", {{"vspure", "3"}}); }
    GameClient::Reply towerCheck(GameClient& client) { return client.post("ticketcheck3", {{"code", "7"}}); }
    // The record is passed as text so that a test can send values outside the accepted range, such
    // as "-7" or "5000000000", just as they stand.
    GameClient::Reply towerEnd(GameClient& client, const std::string& record) {
        return client.post("guildtowerend2", {{"record", record}});
    }
    // Takes a new snapshot of all guilds and returns a reference into it. The next call replaces
    // the snapshot, so read the value at once and do not hold the reference across calls. The
    // index must exist, since the result of find() is dereferenced unchecked.
    const Guild& guild(int index) {
        kept = server.guilds();
        return *kept.find(index);
    }

    GameServer server{gameserver_test::seeded(7)};
    // Stands between the server and the clients because members are initialised in this order: the
    // port is asked for only after the start.
    bool started = server.start();
    GameClient maple{server.port()};
    GameClient rowan{server.port()};
    GameClient ash{server.port()};
    GuildState kept;
};

TEST_F(GuildWarPagesTest, AMembersSheetCarriesTheBuildTheTowerRecordAndThePoints) {
    // Every value is different from its neighbours, so a sheet that mixed up two fields would
    // fail. Mind the counting: runes[4] of skill 2 appears as "lun2-5", the skill counted from 0
    // and the rune from 1.
    server.editPlayer(rowan.userIndex, [](Player& p) {
        p.skills[2].level = 6;
        p.skills[2].runes[4] = 1;
        p.skills[2].tier = 2;
        p.equipped[5] = 31;
        p.equippedPlus[5] = 7;
    });
    // The donation total belongs to the player and the buff totals to the guild. They are stored
    // apart and come back in separate blocks, 13 and 14.
    server.editGuilds([this](GuildState& s) {
        s.donors[rowan.userIndex].totalDonation = 3000;
        s.guilds[kTide].buffTotals = {4000, 0, 2500};
    });
    GameClient::Reply shown = sheet(maple, rowan.userIndex);
    ASSERT_EQ(shown.status, 200);
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown.integer(0, "skill2"), 6);
    EXPECT_EQ(shown.integer(3, "lun2-5"), 1);
    EXPECT_EQ(shown.integer(6, "sangdegear5"), 31);
    EXPECT_EQ(shown.integer(7, "sangdeganghwa5"), 7);
    EXPECT_EQ(shown.integer(8, "sangdeskilllv2"), 2);
    EXPECT_EQ(shown.real(9, "towerrecord"), 0.0);
    EXPECT_EQ(shown.text(10, "towerdatetime"), "1970-01-01") << "no tower run yet";
    EXPECT_EQ(shown.text(11, "logindatetime"), "2023-11-14");
    EXPECT_EQ(shown.integer(12, "guildlevel"), 3);
    EXPECT_EQ(shown.integer(13, "user_donation_gold_total"), 3000) << "Rowan's own total";
    ASSERT_EQ(shown.root[14].size(), 3u);
    EXPECT_EQ(shown.root[14][0u][1u].asInt(), 4000) << "Tide's buff totals";
    EXPECT_EQ(shown.root[14][2u][1u].asInt(), 2500);

    // A run of Rowan's shows on the sheet with its day; Maple's own points too.
    ASSERT_EQ(towerCheck(rowan).integer(0, "return"), 1);
    ASSERT_EQ(towerEnd(rowan, "54321").status, 200);
    // Ash is in Reef, so a sheet can be read from outside the member's guild too.
    shown = sheet(ash, rowan.userIndex);
    EXPECT_EQ(shown.real(9, "towerrecord"), 54321.0);
    EXPECT_EQ(shown.text(10, "towerdatetime"), "2023-11-14");
    shown = sheet(rowan, maple.userIndex);
    EXPECT_EQ(shown.integer(12, "score"), 7);
    EXPECT_EQ(shown.integer(12, "week_vs_point"), 1);

    // The page has no verdict to read: an unknown player or another server's is refused.
    EXPECT_EQ(sheet(maple, 999).status, 403);
    // Rowan's index is valid here, so the refusal comes from the server number alone.
    EXPECT_EQ(sheet(maple, rowan.userIndex, 2).status, 403);
}

TEST_F(GuildWarPagesTest, OnlyTheMasterPassesTheRoleOrExpelsAnotherMember) {
    struct Case {
        const char* who;
        GameClient* asker;
        const char* page;
        const char* key;
        int target;
    };
    // Each row breaks one condition: the asker is no master, the target is the asker, or the two
    // are not in the same guild. The two pages also name their target by different keys, so the
    // key is part of the row.
    const Case refused[] = {
        {"a member passes", &rowan, "guildmastergive", "sangde_index", maple.userIndex},
        {"the master passes to himself", &maple, "guildmastergive", "sangde_index", maple.userIndex},
        {"another guild's master", &ash, "guildmastergive", "sangde_index", rowan.userIndex},
        {"a player outside the guild", &maple, "guildmastergive", "sangde_index", ash.userIndex},
        {"a member expels", &rowan, "guildforceexit3", "sangdeuser_index", maple.userIndex},
        {"the master expels himself", &maple, "guildforceexit3", "sangdeuser_index", maple.userIndex},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(c.asker->post(c.page, {{c.key, std::to_string(c.target)}}).integer(0, "return"), 0) << c.who;
    }
    // Read after the whole table, so a refusal that still changed the guild would show here.
    EXPECT_EQ(guild(kTide).masterIndex, maple.userIndex);
    EXPECT_EQ(guild(kTide).members.size(), 2u);

    // Passed: Rowan leads the guild and sees it once; Maple is a member.
    EXPECT_EQ(maple.post("guildmastergive", {{"sangde_index", std::to_string(rowan.userIndex)}}).integer(0, "return"), 1);
    EXPECT_EQ(guild(kTide).masterIndex, rowan.userIndex);
    // Passing the role also reorders the list: SetUp put Maple in front, and now the new master
    // stands there.
    EXPECT_EQ(guild(kTide).members.front().userIndex, rowan.userIndex);
    // A role just received is reported as 3, not as the 1 of a guild's founder.
    EXPECT_EQ(loaded(rowan, "guild_code"), 3);
    EXPECT_EQ(loaded(maple, "guild_code"), 2);
    EXPECT_EQ(maple.post("guildforceexit3", {{"sangdeuser_index", std::to_string(rowan.userIndex)}}).integer(0, "return"), 0)
        << "no longer the master";

    // Expelled: Maple leaves the guild and sees it once.
    const std::string body = std::to_string(maple.userIndex);
    EXPECT_EQ(rowan.post("guildforceexit3", {{"sangdeuser_index", body}}).integer(0, "return"), 1);
    // By now Maple is no longer a member, so a second handling would have nobody to expel; the
    // answer 1 is the one given to the first sending.
    EXPECT_EQ(rowan.resend().integer(0, "return"), 1) << "a re-send";
    EXPECT_FALSE(guild(kTide).hasMember(maple.userIndex));
    // The load still names Tide though Maple has left its member list, and code 4 tells why. The
    // two checks make two loads, and the second one still carries the notice.
    EXPECT_EQ(loaded(maple, "guild_index"), kTide);
    EXPECT_EQ(loaded(maple, "guild_code"), 4);
}

TEST_F(GuildWarPagesTest, ADuelIsFetchedFromAnotherGuildFoughtOnceAndPaysItsPoints) {
    EXPECT_EQ(maple.post("wolrdbattlecheck", {{"code", "3"}}).integer(0, "return"), 1);
    // The house's check spends nothing; only a fetched duel lowers the count.
    EXPECT_EQ(loaded(maple, "guild_vs"), GuildWarPages::kDailyDuels);

    // Not a member of the own guild, nor a player without one.
    GameClient loner{server.port()};
    boot(loner, "device-loner", "Moss", 20);
    EXPECT_EQ(loner.post("wolrdbattlecheck", {{"code", "3"}}).integer(0, "return"), 0);
    EXPECT_EQ(fetch(maple, rowan.userIndex).integer(0, "return"), 0);
    EXPECT_EQ(fetch(maple, loner.userIndex).integer(0, "return"), 0);
    EXPECT_EQ(fetch(loner, ash.userIndex).integer(0, "return"), 0);
    // The refused fetches have cost Maple nothing either.
    EXPECT_EQ(loaded(maple, "guild_vs"), GuildWarPages::kDailyDuels);

    server.editPlayer(ash.userIndex, [](Player& p) { p.equipped[0] = 22; });
    GameClient::Reply build = fetch(maple, ash.userIndex);
    EXPECT_EQ(build.integer(0, "return"), 1);
    EXPECT_EQ(build.integer(0, "lv"), 45);
    EXPECT_EQ(build.integer(7, "sangdegear0"), 22);
    EXPECT_TRUE(build.root[10].isArray()) << "the opponent's guild buffs";
    // The house names the duel still open, which is fetched again without a second duel spent.
    EXPECT_EQ(maple.post("wolrdbattlecheck", {{"code", "3"}}).integer(0, "sangde_index"), ash.userIndex);
    // Were this fetch counted, the load below would show two duels spent instead of one.
    EXPECT_EQ(fetch(maple, ash.userIndex).integer(0, "return"), 1);
    EXPECT_EQ(loaded(maple, "guild_vs"), GuildWarPages::kDailyDuels - 1);

    // Won against five levels more in a level-3 guild: 10 + 5 win bonus + 5 levels + 2 guild.
    EXPECT_EQ(duelEnd(maple, 1, rowan.userIndex).integer(0, "return"), 0) << "not the open duel";
    // The report against Rowan was refused without closing the duel, so the true report still
    // finds it open and is paid.
    GameClient::Reply won = duelEnd(maple, 1, ash.userIndex);
    EXPECT_EQ(won.integer(0, "return"), 1);
    EXPECT_EQ(won.integer(0, "winbonus"), 5);
    EXPECT_EQ(won.integer(0, "levelbonus"), 5);
    EXPECT_EQ(won.integer(0, "guildbonus"), 2);
    // This is Maple's new total and not the gain: the 7 from SetUp plus 22. The guild's own count
    // began at 0 and stands at 22, and the week's count goes from 1 to 23.
    EXPECT_EQ(won.integer(0, "vs_point"), 29);
    EXPECT_EQ(maple.resend().body, won.body) << "a re-send is answered as its first sending";
    // Unlike the re-send, this is a new request with the same content. The duel is closed by then,
    // so it is refused and pays nothing.
    EXPECT_EQ(duelEnd(maple, 1, ash.userIndex).integer(0, "return"), 0) << "a second report of the duel";
    EXPECT_EQ(maple.post("wolrdbattlecheck", {{"code", "3"}}).integer(0, "sangde_index"), 0) << "none open";
    EXPECT_EQ(guild(kTide).vsPoint, 22);
    EXPECT_EQ(guild(kTide).members[0].weekVsPoint, 23);

    // A lost duel pays the two points of a loss and nothing more; then no duel is open.
    ASSERT_EQ(fetch(rowan, ash.userIndex).integer(0, "return"), 1);
    GameClient::Reply lost = duelEnd(rowan, 2, ash.userIndex);
    // Rowan started from 0, so the total equals the gain of 2, and Tide's count goes from 22 to
    // 24.
    EXPECT_EQ(lost.integer(0, "vs_point"), 2);
    EXPECT_EQ(lost.integer(0, "winbonus") + lost.integer(0, "levelbonus") + lost.integer(0, "guildbonus"), 0);
    EXPECT_EQ(duelEnd(rowan, 1, maple.userIndex).integer(0, "return"), 0);
    EXPECT_EQ(guild(kTide).vsPoint, 24);
}

TEST_F(GuildWarPagesTest, TheDefenderSeesEachAttackAndAvengesALostOneOnce) {
    // The order of these two duels fixes the rows of Ash's list: Rowan attacks last and so stands
    // in row 0, Maple in row 1.
    ASSERT_EQ(fetch(maple, ash.userIndex).integer(0, "return"), 1);
    ASSERT_EQ(duelEnd(maple, 1, ash.userIndex).integer(0, "return"), 1);
    ASSERT_EQ(fetch(rowan, ash.userIndex).integer(0, "return"), 1);
    ASSERT_EQ(duelEnd(rowan, 2, ash.userIndex).integer(0, "return"), 1);
    EXPECT_EQ(records(maple).size(), 9u) << "an empty list";

    // Newest first: Rowan's attack held, Maple's won and open to revenge.
    GameClient::Reply list = records(ash);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.text(0, "id0"), "Rowan");
    // The value repeats the outcome the attacker reported: 2 for Rowan's lost attack, 1 for
    // Maple's won one. In newonoff a 1 marks a record open to revenge and a 2 one that is not.
    EXPECT_EQ(list.integer(1, "whatlose0"), 2);
    EXPECT_EQ(list.integer(5, "newonoff0"), 2);
    EXPECT_EQ(list.text(0, "id1"), "Maple");
    EXPECT_EQ(list.integer(1, "whatlose1"), 1);
    EXPECT_EQ(list.integer(2, "lv1"), 40);
    EXPECT_EQ(list.integer(3, "rank1"), 1);
    EXPECT_EQ(list.integer(5, "newonoff1"), 1);
    EXPECT_EQ(list.integer(6, "sangdae1"), maple.userIndex);
    EXPECT_EQ(list.integer(8, "guildindex1"), kTide);
    // The record numbers are taken from the reply because the server assigns them; a revenge has
    // to send one back.
    const int maples = static_cast<int>(list.integer(7, "vsindex1"));
    const int rowans = static_cast<int>(list.integer(7, "vsindex0"));

    // A revenge names its record: a lost one leaves it open, a record of another attacker is
    // not answered by beating Maple, a won one closes it.
    struct Case {
        int outcome;
        int record;
        long long state;
    };
    // Ash fights Maple three times. Losing keeps the record at 1, winning while naming Rowan's
    // record keeps it at 1 too, and only the win that names Maple's record turns it to 2. That
    // case comes last because the record then stays closed. Row 1 remains Maple's throughout, as
    // Ash's own attacks do not enter Ash's list.
    for (const Case& c : {Case{2, maples, 1}, Case{1, rowans, 1}, Case{1, maples, 2}}) {
        ASSERT_EQ(fetch(ash, maple.userIndex).integer(0, "return"), 1);
        ASSERT_EQ(duelEnd(ash, c.outcome, maple.userIndex, c.record).integer(0, "return"), 1);
        EXPECT_EQ(records(ash).integer(5, "newonoff1"), c.state) << c.outcome << " " << c.record;
    }
    // Maple sees Ash's three attacks, the two won open to revenge.
    list = records(maple);
    // Newest first, so the rows run against the order of the table: the two wins are open to
    // revenge and the lost first attack is not.
    EXPECT_EQ(list.integer(5, "newonoff0"), 1);
    EXPECT_EQ(list.integer(5, "newonoff1"), 1);
    EXPECT_EQ(list.integer(5, "newonoff2"), 2);
    EXPECT_EQ(list.text(0, "id3", ""), "");
    EXPECT_EQ(ash.post("loserecordtouch2", {{"vspure", "1"}}).status, 200) << "the arena's records stay the arena's";
}

TEST_F(GuildWarPagesTest, TheDaysDuelsAndTowerRunsRunOut) {
    // Each duel is ended before the next fetch; otherwise the open one would be handed out again
    // and the day's count would not go down.
    for (int duel = 0; duel < GuildWarPages::kDailyDuels; ++duel) {
        ASSERT_EQ(fetch(maple, ash.userIndex).integer(0, "return"), 1) << duel;
        ASSERT_EQ(duelEnd(maple, 1, ash.userIndex).integer(0, "return"), 1) << duel;
    }
    // Each of the five wins, the same sending each time, was paid: 7 + 5 x 22.
    EXPECT_EQ(guild(kTide).members[0].vsPoint, 117);
    EXPECT_EQ(loaded(maple, "guild_vs"), 0);
    EXPECT_EQ(fetch(maple, ash.userIndex).integer(0, "return"), 0) << "none left today";

    // The tower has a count of its own, and each pass has to open its run before reporting it.
    for (int run = 0; run < GuildWarPages::kDailyTowerRuns; ++run) {
        ASSERT_EQ(towerCheck(rowan).integer(0, "return"), 1);
        ASSERT_EQ(towerEnd(rowan, std::to_string(10 + run)).status, 200);
    }
    EXPECT_EQ(loaded(rowan, "guild_tower_count"), 0);
    EXPECT_EQ(towerCheck(rowan).integer(0, "return"), 0);
}

TEST_F(GuildWarPagesTest, ATowerRunIsCheckedReportedWithinItsBoundsAndRanked) {
    GameClient::Reply record = rowan.post("guildmytowerrecord");
    ASSERT_EQ(record.size(), 7u);
    // Reef's 200000000 is ahead of Tide's 123456789.
    EXPECT_EQ(record.integer(0, "rank"), 2);
    EXPECT_EQ(record.integer(1, "guilddamage1"), 23456789);
    EXPECT_EQ(record.integer(2, "guilddamage2"), 1);
    EXPECT_EQ(record.integer(4, "guild_tower_count"), GuildWarPages::kDailyTowerRuns);
    EXPECT_EQ(record.integer(5, "guild_join_date"), kSeededNow - 2 * kDay);
    EXPECT_EQ(record.integer(6, "current_servertime"), kSeededNow);

    // Ash joined a second less than a day ago.
    EXPECT_EQ(towerCheck(ash).integer(0, "return"), 0);
    EXPECT_EQ(towerEnd(rowan, "5000").status, 403) << "no run open";

    ASSERT_EQ(towerCheck(rowan).integer(0, "return"), 1);
    GameClient::Reply end = towerEnd(rowan, "250000");
    ASSERT_EQ(end.size(), 6u);
    // This run of 250000 fills only the first card slot with a code from 1 to 35 and leaves the
    // second at 0. The code is drawn by the server, so the test checks its range here and compares
    // it with the stored gear below.
    EXPECT_EQ(end.integer(0, "realbox"), 2);
    EXPECT_GE(end.integer(1, "realcode1"), 1);
    EXPECT_LE(end.integer(1, "realcode1"), 35);
    EXPECT_EQ(end.integer(1, "realcode2"), 0);
    EXPECT_EQ(end.integer(2, "guildrank"), 2);
    // 123456789 + 250000 = 123706789, which splits into 23706789 and 1; Tide stays behind Reef.
    EXPECT_EQ(end.integer(3, "guilddamage1"), 23706789);
    EXPECT_EQ(end.integer(4, "guilddamage2"), 1);
    EXPECT_EQ(end.integer(5, "guild_tower_count"), GuildWarPages::kDailyTowerRuns - 1);
    EXPECT_EQ(rowan.resend().integer(3, "guilddamage1"), 23706789) << "a re-send is not added twice";
    const auto stored = server.player(rowan.userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gear[3].back().code, end.integer(1, "realcode1")) << "the cards are the player's";
    // The load gives Rowan's own damage, while the end's reply gave the guild's total.
    EXPECT_EQ(loaded(rowan, "guild_tower_damage"), 250000);

    // Reported damage is kept within 0 and 4,294,967,295: Tide passes Reef.
    struct Case {
        const char* record;
        long long low;
        long long high;
        long long rank;
    };
    // The totals build on the run above, so the order counts. "-7" is taken as 0 and leaves
    // 123706789. "5000000000" is cut to 4294967295, which makes 4418674084, split into 18674084
    // and 44, and puts Tide first.
    for (const Case& c : {Case{"-7", 23706789, 1, 2}, Case{"5000000000", 18674084, 44, 1}}) {
        ASSERT_EQ(towerCheck(maple).integer(0, "return"), 1);
        const GameClient::Reply bounded = towerEnd(maple, c.record);
        // A run that adds no damage gives no box and the largest one gives 5; the high part of the
        // total serves only to tell the two cases apart.
        EXPECT_EQ(bounded.integer(0, "realbox"), c.high > 1 ? 5 : 0) << c.record;
        EXPECT_EQ(bounded.integer(3, "guilddamage1"), c.low) << c.record;
        EXPECT_EQ(bounded.integer(4, "guilddamage2"), c.high) << c.record;
        EXPECT_EQ(bounded.integer(2, "guildrank"), c.rank) << c.record;
    }

    GameClient::Reply ranking = ash.post("guildtowerranking", {{"myguild_index", std::to_string(kReef)}});
    ASSERT_EQ(ranking.size(), 13u);
    EXPECT_EQ(ranking.integer(0, "myrank"), 2);
    // Reef's 200000000 is an exact multiple of the split, so its low part is 0. Ash asks, so the
    // "my" values are Reef's, while the rows are in rank order with Tide on top.
    EXPECT_EQ(ranking.integer(1, "myguilddamage1"), 0);
    EXPECT_EQ(ranking.integer(2, "myguilddamage2"), 2);
    EXPECT_EQ(ranking.text(3, "myguildname"), "Reef");
    EXPECT_EQ(ranking.integer(4, "myguildmark"), 4);
    EXPECT_EQ(ranking.text(6, "guildid0"), "Tide");
    EXPECT_EQ(ranking.integer(9, "guilddamagelist2-0"), 44);
    EXPECT_EQ(ranking.text(10, "guildmaster0"), "Maple");
    EXPECT_EQ(ranking.integer(11, "guildlevel0"), 3);
    EXPECT_EQ(ranking.text(6, "guildid1"), "Reef");
    EXPECT_EQ(ranking.root[5].size(), 2u);
    // SetUp gave Reef no level, so this is the level a guild starts with.
    EXPECT_EQ(ranking.integer(12, "myguildlevel"), 1);
}

}  // namespace

namespace {

// Leaving the guild tower from the battle's pause sends its ticket use (kind 7): the open run is
// spent without damage, and the device's ticket counts come back in the answer.
TEST_F(GuildWarPagesTest, ATowerRunLeftFromThePauseIsSpentWithoutDamage) {
    // One form serves all the sendings below; what differs is whether the sender has a run open.
    const GameClient::Params leave = {{"code", "7"}};
    EXPECT_EQ(rowan.post("ticketuse3", leave).integer(0, "return"), 10000) << "no run open";
    ASSERT_EQ(towerCheck(rowan).integer(0, "return"), 1);
    const GameClient::Reply left = rowan.post("ticketuse3", leave);
    EXPECT_EQ(left.integer(0, "return"), 1) << left.body;
    EXPECT_EQ(left.integer(0, "code"), 7);
    // The expected count is read by a load made after the answer, so the two agree only if the
    // answer already gave the final count.
    EXPECT_EQ(left.integer(0, "result_ticket"), loaded(rowan, "uservalue3"));
    // Only one run is gone, so the refused leave at the top did not count as one.
    EXPECT_EQ(loaded(rowan, "guild_tower_count"), GuildWarPages::kDailyTowerRuns - 1);
    EXPECT_EQ(guild(kTide).towerDamage, 123456789);
    EXPECT_EQ(towerEnd(rowan, "5000").status, 403) << "the run is closed";
    // Rowan's open run was no help to others: a run belongs to the player who opened it, and Ash
    // has none.
    EXPECT_EQ(ash.post("ticketuse3", leave).integer(0, "return"), 10000) << "no run was opened";
}

}  // namespace
