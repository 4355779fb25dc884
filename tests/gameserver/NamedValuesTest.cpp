// The pages whose request names an amount, an experience, a level or a gift the server works out
// itself, from the game's own tables and the player's record: each family's table of named values
// that differ from the server's, each refused with a reason that begins "mismatch: " and names both
// values, logged so, changing nothing; and the request naming the server's values, granted.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::Player;

namespace {

constexpr std::int64_t kBootTime = 1700000000;

struct Named {
    const char* why;
    GameClient::Params params;
    long long verdict;
    std::string reason;
};

class NamedValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started) << server.tableFault();
        client.bootNewDevice("device-named");
    }

    // What the player holds, as one text: the currencies, the second bag, the mine, the tower,
    // the daily-reward line and the raid.
    std::string held() {
        const Player p = *server.player(client.userIndex);
        std::string text = std::to_string(p.gold) + " " + std::to_string(p.diamonds) + " " + std::to_string(p.tickets) + " " +
                           std::to_string(p.ticketFullAt) + " " + std::to_string(p.sweepTickets);
        for (int n : p.bag1) text += " " + std::to_string(n);
        for (int n : p.bag2) text += " " + std::to_string(n);
        text += " mine " + std::to_string(p.goldMineLevel) + ":" + std::to_string(p.goldMineExp);
        text += " tower " + std::to_string(p.tower.floor) + ":" + std::to_string(p.tower.best);
        for (int step : p.rewards.normalSteps) text += " " + std::to_string(step);
        text += " raid " + std::to_string(p.dungeon.raidStage) + ":" + std::to_string(p.dungeon.raidBest) + ":" +
                std::to_string(p.dungeon.battleOpen[0]);
        return text;
    }

    // Each named value refused with its reason, in its record and its log line, nothing changed.
    void refuses(const std::string& page, const char* key, const std::vector<Named>& cases) {
        for (const Named& c : cases) {
            SCOPED_TRACE(c.why);
            const std::string before = held();
            EXPECT_EQ(client.post(page, c.params).integer(0, key), c.verdict);
            EXPECT_EQ(server.requests().back().refusal, c.reason);
            EXPECT_EQ(c.reason.rfind("mismatch: ", 0), 0u);
            const std::string line = lastLine();
            EXPECT_NE(line.find("gameserver: POST /" + page + ".php "), std::string::npos) << line;
            EXPECT_NE(line.find("-> 200 (" + c.reason + ")"), std::string::npos) << line;
            EXPECT_EQ(held(), before) << "a refusal changes nothing";
        }
    }

    std::string lastLine() {
        std::lock_guard<std::mutex> hold(m_guard);
        return m_lines.empty() ? std::string() : m_lines.back();
    }
    void edit(const std::function<void(Player&)>& change) { server.editPlayer(client.userIndex, change); }

    std::atomic<std::int64_t> now{kBootTime};
    std::mutex m_guard;
    std::vector<std::string> m_lines;
    gameserver::GameServer server{[this] {
        gameserver::GameServerOptions o;
        o.clock = [this] { return now.load(); };
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> hold(m_guard);
            m_lines.push_back(line);
        };
        return o;
    }()};
    bool started = server.start();
    GameClient client{server.port()};
};

// The steps of a line, one a day the game's reward table gives (seven): the first written
// `first`, the others open.
std::string line(int first) {
    std::string text = std::to_string(first);
    for (int n = 1; n < 7; ++n) text += "_0";
    return text;
}

// The game's reward table: day 1 of the normal line draws 3,000 gold (code 2); the tower's floor 1
// draws 500 to 799 gold and one of material 2.
TEST_F(NamedValues, TheDrawnRewardsAreTheTablesRowsOfTheirStepOrFloor) {
    client.post("dailyrewardget");
    const auto claim = [](int code, const char* rewards) {
        return GameClient::Params{{"normal", line(code)}, {"special", line(0)}, {"reward", rewards}};
    };
    refuses("dailyrewardset", "return",
            {{"another kind", claim(3, "3_0_3000"), 0, "mismatch: daily reward step 1 reward 1 is 2_0_3000, not 3_0_3000"},
             {"another amount", claim(2, "2_0_3001"), 0, "mismatch: daily reward step 1 reward 1 is 2_0_3000, not 2_0_3001"},
             {"another index", claim(2, "2_5_3000"), 0, "mismatch: daily reward step 1 reward 1 is 2_0_3000, not 2_5_3000"},
             {"a reward more", claim(2, "2_0_3000,3_0_10"), 0, "mismatch: daily reward step 1 draws 1 rewards, not 2"},
             {"no reward", claim(2, ""), 0, "mismatch: daily reward step 1 draws 1 rewards, not 0"},
             {"another code", claim(3, "2_0_3000"), 0, "mismatch: daily reward step 1 is written 2, not 3"}});
    const double gold = server.player(client.userIndex)->gold;
    EXPECT_EQ(client.post("dailyrewardset", claim(2, "2_0_3000")).integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(server.player(client.userIndex)->gold, gold + 3000);

    edit([](Player& p) {
        p.level = 20;
        p.tickets = 24;
        p.ticketFullAt = kBootTime;
    });
    const auto floor = [](const char* rewards) {
        return GameClient::Params{{"stage", "1"}, {"success", "1"}, {"reward", rewards}};
    };
    // The floor's battle begins with its ticket check.
    ASSERT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    refuses("dungeonend5", "return",
            {{"gold past the row's", floor("2_0_800,1_2_1"), 0, "mismatch: tower floor 1 reward 1 is 2_0_500..799, not 2_0_800"},
             {"gold short of it", floor("2_0_499,1_2_1"), 0, "mismatch: tower floor 1 reward 1 is 2_0_500..799, not 2_0_499"},
             {"two materials", floor("2_0_500,1_2_2"), 0, "mismatch: tower floor 1 reward 2 is 1_2_1, not 1_2_2"},
             {"a reward short", floor("2_0_500"), 0, "mismatch: tower floor 1 draws 2 rewards, not 1"}});
    EXPECT_EQ(client.post("dungeonend5", floor("2_0_650,1_2_1")).integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(server.player(client.userIndex)->gold, gold + 3000 + 650);
    EXPECT_EQ(server.player(client.userIndex)->bag1[1], 1);
}

// The game's stone table: stone 1 adds 10 experience; its level table: level 2 at 100. The gold
// a collect names is at most what the mine made by the server's clock.
TEST_F(NamedValues, TheMinesExperienceLevelAndGoldAreTheServers) {
    edit([](Player& p) { p.bag2[0] = 15; });
    const auto feed = [](const char* exp, const char* level, const char* stones) {
        return GameClient::Params{{"exp", exp}, {"nextlv", level}, {"stons", stones}};
    };
    refuses("goldmake_levelup", "return",
            {{"more experience", feed("60", "1", "1_5,2_0,3_0,4_0,5_0"), 10000,
              "mismatch: the stones add 50 experience, not 60"},
             {"a level too many", feed("50", "2", "1_5,2_0,3_0,4_0,5_0"), 10000, "mismatch: the mine reaches level 1, not 2"},
             {"the level kept", feed("100", "1", "1_10,2_0,3_0,4_0,5_0"), 10000, "mismatch: the mine reaches level 2, not 1"}});
    const GameClient::Reply fed = client.post("goldmake_levelup", feed("50", "1", "1_5,2_0,3_0,4_0,5_0"));
    EXPECT_EQ(fed.integer(0, "return"), 1);
    EXPECT_EQ(fed.integer(0, "gold_exp"), 50);
    const GameClient::Reply raised = client.post("goldmake_levelup", feed("100", "2", "1_10,2_0,3_0,4_0,5_0"));
    EXPECT_EQ(raised.integer(0, "level"), 2);
    EXPECT_EQ(raised.integer(0, "gold_exp"), 150);
    EXPECT_EQ(server.player(client.userIndex)->bag2[0], 0);

    // A collect two hours into a cycle: the mine of level 2 makes (10 x 2 + 2000) x player level 1
    // gold in 720 minutes, 2.8055 a minute; 121 minutes (a minute more for the clocks) are 339.
    ASSERT_EQ(client.post("goldmake3", {{"client_gold", "0"}}).integer(0, "return"), 1);
    now += 7200;
    refuses("goldmake3", "return",
            {{"a whole cycle's gold", {{"client_gold", "2020"}}, 0, "mismatch: the mine made at most 339 gold, not 2020"},
             {"a gold too many", {{"client_gold", "340"}}, 0, "mismatch: the mine made at most 339 gold, not 340"}});
    EXPECT_EQ(client.post("goldmake3", {{"client_gold", "339"}}).integer(0, "return"), 1);
}

// What the platform handed user "a1": a mail of 100 diamonds, one of 5 tickets, a coupon of 300.
TEST_F(NamedValues, ThePlatformsGiftsAreTheOnesItHanded) {
    server.editPlatform([](gameserver::PlatformState& platform) {
        platform.mails["a1"] = {{"gift-1", "d100", "Diamonds"}, {"gift-2", "t5", "Tickets"}};
        platform.coupons["SPRING300"] = {"pack_300", 0, {"a1"}};
    });
    refuses("csdia", "return",
            {{"diamonds of no gift", {{"cs_dia", "99"}}, 0, "mismatch: the platform holds no gift of 99 diamonds for user a1"},
             {"the tickets' count as diamonds", {{"cs_dia", "5"}}, 0,
              "mismatch: the platform holds no gift of 5 diamonds for user a1"}});
    const auto report = [](const char* code) {
        return GameClient::Params{{"code", code}, {"inapp1", "a"}, {"inapp2", "a"}, {"platformcnt", "0"}, {"purchaseToken", ""}};
    };
    refuses("diashoporvel3", "return",
            {{"tickets of no gift", report("20004"), 0,
              "mismatch: the platform confirmed user a1 no coupon of 10004 diamonds, nor a gift of 4 tickets"},
             {"the diamonds' gift as tickets", report("20100"), 0,
              "mismatch: the platform confirmed user a1 no coupon of 10100 diamonds, nor a gift of 100 tickets"},
             {"another coupon", report("10299"), 0, "mismatch: the platform confirmed user a1 no coupon of 299 diamonds"}});
    const int diamonds = server.player(client.userIndex)->diamonds;
    EXPECT_EQ(client.post("csdia", {{"cs_dia", "100"}}).integer(0, "result_dia"), diamonds + 100);
    EXPECT_EQ(client.post("diashoporvel3", report("20005")).integer(0, "return"), 1);
    EXPECT_EQ(client.post("diashoporvel3", report("10300")).integer(0, "return"), 1);
    EXPECT_EQ(server.player(client.userIndex)->diamonds, diamonds + 400);
}

// The raid's grade must be one it has opened, and its kill is the damage against the grade's
// dragon: 80,000,000 HP at grade 1.
TEST_F(NamedValues, TheRaidsKillIsTheDamageAgainstTheDragonsHp) {
    edit([](Player& p) { p.level = 20; });
    ASSERT_EQ(client.post("contentsuse7", {{"code", "3"}}).integer(0, "return"), 1);
    ASSERT_EQ(client.post("ticketuse3", {{"code", "5"}}).integer(0, "return"), 1);
    const auto end = [](const char* grade, const char* record, const char* killed) {
        return GameClient::Params{{"grade", grade}, {"record", record}, {"sucess", killed}};
    };
    refuses("dragonraidend3", "return",
            {{"a kill short of the HP", end("1", "79999999", "1"), 10000,
              "mismatch: a record of 79999999 against 80000000 HP is sucess 0, not 1"},
             {"no kill at the HP", end("1", "80000000", "0"), 10000,
              "mismatch: a record of 80000000 against 80000000 HP is sucess 1, not 0"},
             {"a grade not open", end("2", "1", "0"), 10000, "mismatch: grade 2 is not open: the raid stands at grade 1"}});
    const GameClient::Reply killed = client.post("dragonraidend3", end("1", "80000000", "1"));
    EXPECT_EQ(killed.integer(0, "return"), 1);
    EXPECT_EQ(killed.integer(3, "raidstage"), 2);
}

// The game's rune table: rune 6 of skill 1 at grade 1 and tier 1 takes 2 of material 4, 5 of 3
// and 5 of 1.
TEST_F(NamedValues, TheRunesMaterialsAreTheRuneTables) {
    edit([](Player& p) {
        p.bag1[0] = 5;
        p.bag1[2] = 5;
        p.bag1[3] = 2;
        p.gold = 100000;
    });
    const auto rune = [](std::array<int, 3> items, std::array<int, 3> counts) {
        GameClient::Params params = {{"code", "1"}, {"luncode", "6"}};
        for (int i = 0; i < 6; ++i) params.emplace_back("whatitem" + std::to_string(i + 1), std::to_string(i < 3 ? items[i] : 0));
        for (int i = 0; i < 6; ++i) {
            params.emplace_back("whatitemvalue" + std::to_string(i + 1), std::to_string(i < 3 ? counts[i] : 0));
        }
        return params;
    };
    refuses("skilllunupgrade", "return",
            {{"a material short", rune({4, 3, 1}, {1, 5, 5}), 0, "mismatch: the rune's material 1 is 2 of 4, not 1 of 4"},
             {"another material", rune({5, 3, 1}, {2, 5, 5}), 0, "mismatch: the rune's material 1 is 2 of 4, not 2 of 5"},
             {"one material left out", rune({4, 3, 0}, {2, 5, 0}), 0, "mismatch: the rune's material 3 is 5 of 1, not 0 of 0"}});
    EXPECT_EQ(client.post("skilllunupgrade", rune({4, 3, 1}, {2, 5, 5})).integer(0, "return"), 1);
    EXPECT_EQ(server.player(client.userIndex)->skills[0].runes[5], 1);
}

}  // namespace
