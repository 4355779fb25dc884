// Every result page of the loopback server takes one report of a battle: the battle its opening
// page began. A second report of the same battle, sent as a new request (its re-send goes with
// the first one's key and is answered as the first), is refused and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedPlayer.h"

using gameserver::Guild;
using gameserver::GuildState;
using gameserver::Player;

namespace {

// Declared ahead because the two types need each other: a case's opener takes the fixture, and the
// fixture is parameterised by the case.
class BattleReports;

struct BattleCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    // The pages that open the battle, as the device sends them, each answering its own success.
    std::function<void(BattleReports&)> open;
    // The report, and the key of its verdict and the verdicts of a report taken and of a refusal
    // (kForbidden for a page whose refusal is a status of 403).
    const char* page;
    GameClient::Params report;
    const char* verdictKey;
    long long taken;
    long long refused;
};

// The test framework finds this by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const BattleCase& c, std::ostream* os) { *os << c.name; }

// Stands apart from the refusal verdicts used in the table, which are 0 and 10000, so it can share
// their field.
constexpr long long kForbidden = -1;
constexpr int kOwnGuild = 1001;
constexpr int kOtherGuild = 1002;

// Player 1 is the booted player and player 2 the rival, each the master and sole member of an own
// guild, which gives the duel two sides. Every case starts from this same state, whichever battle
// it opens.
class BattleReports : public BootedPlayer, public ::testing::WithParamInterface<BattleCase> {
public:
    void SetUp() override {
        BootedPlayer::SetUp();
        wellSupplied();
        // A rival in another guild, and the player in a guild of two days.
        rival = server.makePlayer("device-rival", [](Player& p) {
            p.nickname = "Rival";
            p.level = 40;
        });
        // The duel's report is fixed in the table before any server exists, so it carries the
        // index as the literal 2; openers run later and can read the rival field.
        ASSERT_EQ(rival, 2) << "the duel's report names the rival by index";
        server.editGuilds([this](GuildState& s) {
            for (const auto& [index, master] : {std::pair<int, int>{kOwnGuild, 1}, {kOtherGuild, rival}}) {
                Guild& g = s.guilds[index];
                g.index = index;
                g.name = index == kOwnGuild ? "Hearth" : "Moor";
                g.masterIndex = master;
                // Joined 2 * 86400 = 172800 seconds before the boot time, so neither master is a
                // newcomer to the guild.
                g.members = {{master, kBootTime - 2 * 86400, 0, 0}};
            }
        });
        // Membership is held on both sides, in the guild's member list and on the player, so the
        // two are set together.
        server.editPlayer(1, [](Player& p) {
            p.guildIndex = kOwnGuild;
            p.guildCode = 1;
        });
        server.editPlayer(rival, [](Player& p) {
            p.guildIndex = kOtherGuild;
            p.guildCode = 1;
        });
    }

    // Sends a page of the battle's opening and expects it to succeed.
    void expect(const std::string& page, const GameClient::Params& params, const char* key, long long verdict) {
        // A fatal failure in here leaves only this function; the opener carries on with its next
        // page and the failure stays recorded.
        const GameClient::Reply reply = client.post(page, params);
        ASSERT_EQ(reply.integer(0, key), verdict) << page << ": " << reply.body << " " << server.requests().back().refusal;
    }

    // What the server holds of the player and its guild, as one text.
    std::string held() {
        std::string text = client.post("userallvalue9", {{"timezone", "UTC"}}).body;
        const Player p = *server.player(1);
        // Adds what the lobby's page may not show: the bests, mirror wins and bag, and the points
        // and tower damage of both guilds, so a change on the rival's side counts too.
        text += " xp " + std::to_string(p.xp) + " mine " + std::to_string(p.dungeon.hellBest) + " " +
                std::to_string(p.dungeon.raidBest) + " mirror " + std::to_string(p.mirror.wins) + " bag";
        for (int n : p.bag1) text += " " + std::to_string(n);
        const GuildState guilds = server.guilds();
        for (const auto& [index, guild] : guilds.guilds) {
            text += " guild " + std::to_string(index) + " " + std::to_string(guild.vsPoint) + " " +
                    std::to_string(guild.towerDamage);
        }
        return text;
    }

    int rival = 0;
};

TEST_P(BattleReports, ASecondReportOfOneBattleIsRefusedAndChangesNothing) {
    const BattleCase& c = GetParam();
    c.open(*this);
    const GameClient::Reply first = client.post(c.page, c.report);
    ASSERT_EQ(first.status, 200) << first.body;
    // A refusal can also arrive with status 200, so the verdict is compared, and its meaning
    // depends on the page: 0 is a taken stage result but a refused cave run.
    ASSERT_EQ(first.integer(0, c.verdictKey), c.taken) << first.body << " " << server.requests().back().refusal;
    ASSERT_TRUE(server.requests().back().refusal.empty()) << server.requests().back().refusal;
    // The resend must directly follow the report it repeats, before held() sends another page.
    EXPECT_EQ(client.resend().body, first.body) << "its re-send is answered as the first";
    const std::string before = held();

    // The same content goes out as a new request, so it cannot be answered from the first one's
    // stored reply and has to be judged by whether a battle is still open.
    const GameClient::Reply second = client.post(c.page, c.report);
    if (c.refused == kForbidden) {
        EXPECT_EQ(second.status, 403) << second.body;
    } else {
        EXPECT_EQ(second.integer(0, c.verdictKey), c.refused) << second.body;
    }
    // Read before held() is called, as that would put its own unrefused request at the back of the
    // list.
    EXPECT_FALSE(server.requests().back().refusal.empty()) << "taken again";
    EXPECT_EQ(held(), before) << "a second report changed the record";
}

// Each row gives the opening pages, then the report page with its parameters, the verdict key, and
// the verdicts when taken and when refused. Leaving the tower from the pause is a report too, sent
// to ticketuse3 with code 11, so it closes the floor and is refused the second time.
INSTANTIATE_TEST_SUITE_P(
    Pages, BattleReports,
    ::testing::Values(
        BattleCase{"StageResult",
                   [](BattleReports& t) { t.expect("ticketuse3", {{"code", "1"}}, "return", 1); },
                   "gameover", {{"boxvalue", "1"}, {"nowstage1", "1"}, {"nowstage2", "1"}, {"sotangonoff", "0"}}, "return",
                   0, kForbidden},
        BattleCase{"CaveRun",
                   [](BattleReports& t) {
                       // The cave takes two steps, a check and then the spending of the ticket,
                       // while the tower rows open with the check alone.
                       t.expect("ticketcheck3", {{"code", "2"}}, "return", 1);
                       t.expect("ticketuse3", {{"code", "2"}}, "return", 1);
                   },
                   "caveend", {{"boxvalue", "2"}, {"whatcave", "1"}}, "return", 1, 0},
        BattleCase{"TowerFloorLost", [](BattleReports& t) { t.expect("ticketcheck3", {{"code", "1"}}, "return", 1); },
                   "dungeonend5", {{"stage", "1"}, {"success", "2"}, {"reward", "2_0_650,1_2_1"}}, "return", 1, 0},
        BattleCase{"TowerFloorLeftFromThePause",
                   [](BattleReports& t) { t.expect("ticketcheck3", {{"code", "1"}}, "return", 1); }, "ticketuse3",
                   {{"code", "11"}}, "return", 1, 10000},
        BattleCase{"Hell",
                   [](BattleReports& t) {
                       // A fetch through contentsuse7 followed by ticketuse3 opens this battle.
                       // The codes belong to their page: hell is 5 on the first and 6 on the
                       // second, and the raid below is 3 and 5.
                       t.expect("contentsuse7", {{"code", "5"}}, "return", 1);
                       t.expect("ticketuse3", {{"code", "6"}}, "return", 1);
                   },
                   "drahellvspureend3", {{"code", "2"}, {"record", "100"}}, "return", 1, 10000},
        BattleCase{"DragonRaid",
                   [](BattleReports& t) {
                       t.expect("contentsuse7", {{"code", "3"}}, "return", 1);
                       t.expect("ticketuse3", {{"code", "5"}}, "return", 1);
                   },
                   "dragonraidend3", {{"grade", "1"}, {"record", "1000"}, {"sucess", "0"}}, "return", 1, 10000},
        BattleCase{"Mirror",
                   [](BattleReports& t) {
                       t.expect("contentsuse7", {{"code", "4"}}, "return", 1);
                       t.expect("ticketuse3", {{"code", "4"}}, "return", 1);
                   },
                   "mirrorend", {}, "return", 1, 10000},
        BattleCase{"Arena",
                   [](BattleReports& t) {
                       // The opponent's index is read from the fixture when the opener runs, after
                       // SetUp has made the rival.
                       t.expect("contentsuse7", {{"code", "1"}, {"startrank", "0"}, {"sangde_index", std::to_string(t.rival)}},
                                "return", 1);
                       t.expect("ticketuse3", {{"code", "8"}}, "return", 1);
                   },
                   "drahellvspureend3", {{"code", "3"}, {"record", "0"}}, "return", 1, 10000},
        BattleCase{"GuildTower", [](BattleReports& t) { t.expect("ticketcheck3", {{"code", "7"}}, "return", 1); },
                   "guildtowerend2", {{"record", "1000"}}, "realbox", 0, kForbidden},
        BattleCase{"GuildDuel",
                   [](BattleReports& t) {
                       // The fetch alone opens the duel; no ticket page follows it.
                       t.expect("contentsuse7", {{"code", "7"}, {"startrank", "0"}, {"sangde_index", std::to_string(t.rival)}},
                                "return", 1);
                   },
                   "guildvsend5", {{"success", "1"}, {"sandae", "2"}, {"revengeid", "0"}}, "return", 1, 0}),
    [](const ::testing::TestParamInfo<BattleCase>& info) { return std::string(info.param.name); });

}  // namespace
