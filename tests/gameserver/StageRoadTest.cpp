#include <gtest/gtest.h>

#include <functional>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"

using gameserver::GameRules;
using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

constexpr std::int64_t kNow = 1700000000;

GameServerOptions seeded(std::uint64_t seed) {
    GameServerOptions options;
    options.seed = seed;
    options.clock = [] { return kNow; };
    options.logSink = [](const std::string&) {};
    return options;
}

struct Row {
    long long kind;
    long long amount;
    long long category;
};

// The stage result's reward table as the result scene reads it: the first `cards` rows.
std::vector<Row> rowsOf(const GameClient::Reply& reply, int cards) {
    std::vector<Row> rows;
    for (int j = 0; j < cards; ++j) {
        std::string n = std::to_string(j);
        rows.push_back({reply.integer(0, "whatcode" + n), reply.integer(1, "givevalue" + n),
            reply.integer(2, "whatgearcode" + n)});
    }
    return rows;
}

GameClient::Params stageParams(int boxes, int chapter, int stage, int sweep) {
    return {{"boxvalue", std::to_string(boxes)}, {"nowstage1", std::to_string(chapter)},
        {"nowstage2", std::to_string(stage)}, {"sotangonoff", std::to_string(sweep)}};
}

class StageRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1");
        client.fullLoad();
    }

    // The battle's end: ticket use (98), then the stage result (12) of a won battle.
    GameClient::Reply winStage(int boxes, int chapter, int stage, const char* page = "gameover") {
        EXPECT_EQ(client.post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 1);
        GameClient::Params params = stageParams(boxes, chapter, stage, 0);
        if (std::string(page) != "gameover") params.pop_back();
        return client.post(page, params);
    }

    GameServer server{seeded(11)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(StageRoad, FirstStageRoadLandsInTheFullLoad) {
    Player before = *server.player(1);
    // The stage popup's start (22, with the uncounted event check), the battle's end (98, 12),
    // then the result scene's way out (49: gear list and user values).
    EXPECT_EQ(client.post("event_check2", {{"code", "1"}}).integer(0, "unique_id"), 0);
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    GameClient::Reply result = winStage(4, 1, 1);
    ASSERT_EQ(result.status, 200);
    ASSERT_EQ(result.size(), 3u);
    GameClient::Reply gear = client.post("gear2", {{"category", "1"}});
    GameClient::Reply values = client.post("userallvalue9", {{"timezone", "UTC"}});
    GameClient::Reply bag = client.postPlain("bag");

    // Apply the four cards as the result scene does on the device.
    Player expected = before;
    int materials = 0;
    for (const Row& row : rowsOf(result, 4)) {
        ASSERT_GE(row.kind, 1);
        ASSERT_LE(row.kind, 4);
        ASSERT_GT(row.amount, 0);
        EXPECT_EQ(row.category, 0);  // stage 1 drops materials, not gear
        if (row.kind == 1) materials += static_cast<int>(row.amount);
        if (row.kind == 2) expected.gold += static_cast<double>(row.amount);
        if (row.kind == 3) expected.diamonds += static_cast<int>(row.amount);
        if (row.kind == 4) GameRules::addXp(expected, static_cast<int>(row.amount), kNow);
    }
    for (int j = 4; j < 10; ++j) EXPECT_EQ(result.integer(0, "whatcode" + std::to_string(j)), 0);

    EXPECT_EQ(values.integer(0, "uservalue7"), 2);  // stage 1 cleared
    EXPECT_EQ(values.integer(0, "uservalue59"), 1);
    EXPECT_EQ(values.real(0, "uservalue5"), expected.gold);
    EXPECT_EQ(values.integer(0, "uservalue6"), expected.diamonds);
    EXPECT_EQ(values.integer(0, "uservalue1"), expected.level);
    EXPECT_EQ(values.integer(0, "uservalue2"), expected.xp);
    EXPECT_EQ(values.integer(0, "uservalue3"), 4);
    EXPECT_EQ(values.integer(0, "questvalue1"), 1);
    EXPECT_EQ(bag.integer(0, "value01"), materials);
    EXPECT_EQ(gear.integer(2, "count"), 2) << "the worn helmet and the tutorial's";

    auto after = server.player(1);
    EXPECT_EQ(after->progress, (std::array<int, 3>{2, 1, 1}));
    EXPECT_FALSE(after->battleGrant);
}

TEST_F(StageRoad, ReportsNeedASpentTicketAndAnOpenStage) {
    EXPECT_EQ(client.post("gameover", stageParams(3, 1, 1, 0)).status, 403);
    EXPECT_EQ(winStage(3, 1, 1).status, 200);
    // One ticket, one result: the same report again is a re-send, answered as the first and
    // not paid again; another one is refused.
    const gameserver::Player paid = *server.player(1);
    EXPECT_EQ(client.resend().status, 200);
    EXPECT_TRUE(server.requests().back().repeat);
    EXPECT_EQ(server.player(1)->gold, paid.gold);
    EXPECT_EQ(server.player(1)->questValue[0], paid.questValue[0]);
    EXPECT_EQ(client.post("gameover", stageParams(2, 1, 1, 0)).status, 403);
    EXPECT_NE(server.requests().back().refusal.find("no ticket spent"), std::string::npos);
    // Stage 3 is not open while stage 2 is the next one.
    EXPECT_EQ(winStage(3, 1, 3).status, 403);
    EXPECT_NE(server.requests().back().refusal.find("not open"), std::string::npos);
    // The refused report left the grant of its ticket for the stage that is open.
    EXPECT_EQ(client.post("gameover", stageParams(3, 1, 2, 0)).status, 200);
    EXPECT_EQ(server.player(1)->progress[0], 3);
    // A lost battle spends its ticket and reports nothing; the next win is counted once.
    client.post("ticketuse3", {{"code", "1"}});
    EXPECT_EQ(winStage(1, 1, 3).status, 200);
    EXPECT_EQ(server.player(1)->progress[0], 4);
    EXPECT_EQ(server.player(1)->questValue[0], 3);
}

TEST_F(StageRoad, BoxCountsMakeTheCards) {
    struct Case {
        int boxes;
        int status;
        int rows;
    };
    for (const Case& c : {Case{0, 200, 1}, Case{1, 200, 1}, Case{10, 200, 10}, Case{11, 400, 0}, Case{-1, 400, 0}}) {
        server.editPlayer(1, [](Player& p) { p.battleGrant = true; });
        GameClient::Reply reply = client.post("gameover", stageParams(c.boxes, 1, 1, 0));
        EXPECT_EQ(reply.status, c.status) << c.boxes;
        if (c.status != 200) continue;
        int filled = 0;
        for (int j = 0; j < 10; ++j) filled += reply.integer(0, "whatcode" + std::to_string(j)) != 0;
        EXPECT_EQ(filled, c.rows) << c.boxes;
    }
}

TEST_F(StageRoad, MalformedStagesAreBadRequests) {
    server.editPlayer(1, [](Player& p) { p.battleGrant = true; });
    for (const GameClient::Params& params : {stageParams(1, 0, 1, 0), stageParams(1, 8, 1, 0), stageParams(1, 1, 0, 0),
             stageParams(1, 1, 11, 0), stageParams(1, 1, 1, 2)}) {
        EXPECT_EQ(client.post("gameover", params).status, 400);
    }
    EXPECT_TRUE(server.player(1)->battleGrant);
}

TEST_F(StageRoad, SweepRoadOfAClearedStage) {
    winStage(1, 1, 1);
    // Sweeping the stage that is still to clear is refused, even with a granted sweep.
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "3"}}).integer(0, "return"), 20);
    EXPECT_EQ(client.post("gameover", stageParams(5, 1, 2, 1)).status, 403);
    // The sweep popup's chain: 22 (code 3), 60, 12 (sweep), 98 (kind 3).
    EXPECT_EQ(client.post("questvalue", {{"code", "8"}}).status, 200);
    GameClient::Reply result = client.post("gameover", stageParams(5, 1, 1, 1));
    EXPECT_EQ(result.status, 200);
    GameClient::Reply use = client.post("ticketuse3", {{"code", "3"}});
    EXPECT_EQ(use.integer(0, "result_ticket"), 3);
    EXPECT_EQ(use.integer(0, "result_sotang"), 2);
    auto p = server.player(1);
    EXPECT_EQ(p->progress[0], 2);  // a sweep clears nothing new
    EXPECT_EQ(p->questValue[0], 2);
    EXPECT_EQ(p->questValue[7], 1);
    EXPECT_FALSE(p->sweepGrant);
    // Without a new granted check, no further sweep result.
    EXPECT_EQ(client.post("gameover", stageParams(5, 1, 1, 1)).status, 403);
}

// A sweep is paid once, by whichever of its result and its ticket use comes first: the sweep
// scene reports the result before the use, the stage popup the use before the result. A device
// that never sends the use gets no sweep for nothing: the result pays for itself.
TEST_F(StageRoad, ASweepIsPaidOnceWhicheverOfItsResultAndItsTicketUseComesFirst) {
    winStage(1, 1, 1);
    const auto held = [this] {
        return std::pair{client.post("ticketallvalue").integer(0, "uservalue0"),
                         static_cast<long long>(server.player(1)->sweepTickets)};
    };
    ASSERT_EQ(held(), (std::pair{4LL, 3LL}));
    struct Step {
        const char* what;
        std::function<GameClient::Reply()> send;
        int status;
        std::pair<long long, long long> after;  // tickets, sweep tickets
    };
    const auto check = [this] { return client.post("ticketcheck3", {{"code", "3"}}); };
    const auto result = [this] { return client.post("gameover", stageParams(3, 1, 1, 1)); };
    const auto use = [this] { return client.post("ticketuse3", {{"code", "3"}}); };
    const Step steps[] = {
        {"the sweep scene's check", check, 200, {4, 3}},
        {"its result", result, 200, {3, 2}},
        {"its ticket use", use, 200, {3, 2}},
        {"the stage popup's check", check, 200, {3, 2}},
        {"its ticket use", use, 200, {2, 1}},
        {"its result", result, 200, {2, 1}},
        {"a check", check, 200, {2, 1}},
        {"a result whose use never comes", result, 200, {1, 0}},
        {"a result without its check", result, 403, {1, 0}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.send().status, step.status) << step.what;
        EXPECT_EQ(held(), step.after) << step.what;
    }
    // With a sweep open but no sweep ticket to pay it, the result is refused.
    server.editPlayer(1, [](Player& p) { p.sweepGrant = true; });
    EXPECT_EQ(result().status, 403);
    EXPECT_EQ(held(), (std::pair{1LL, 0LL}));
}

TEST_F(StageRoad, GearStagesDropGearIntoTheListAndTheBook) {
    struct Case {
        const char* page;
        int difficulty;
        int stage;
        int code;  // chapter 2: star 2
    };
    for (const Case& c : {Case{"gameover", 1, 4, 7}, Case{"gameover3", 3, 5, 8}}) {
        server.editPlayer(1, [&c](Player& p) {
            p.progress[static_cast<size_t>(c.difficulty - 1)] = 10 + c.stage;
            p.tickets = 99;
        });
        std::vector<Row> drops;
        for (int attempt = 0; attempt < 20 && drops.empty(); ++attempt) {
            GameClient::Reply reply = winStage(10, 2, c.stage, c.page);
            ASSERT_EQ(reply.status, 200) << c.page;
            for (const Row& row : rowsOf(reply, 10)) {
                if (row.kind == 1) drops.push_back(row);
            }
        }
        ASSERT_FALSE(drops.empty()) << c.page;
        auto p = server.player(1);
        for (const Row& row : drops) {
            EXPECT_EQ(row.amount, 1);
            if (c.difficulty == 3) {
                EXPECT_EQ(row.category, 5);
            } else {
                EXPECT_GE(row.category, 1);
                EXPECT_LE(row.category, 3);
            }
            size_t category = static_cast<size_t>(row.category - 1);
            const auto& list = p->gear[category];
            EXPECT_EQ(list.back().code, c.code);
            EXPECT_EQ(list.back().isNew, 1);
            EXPECT_EQ(p->book[category][static_cast<size_t>(c.code - 1)], 1);
            GameClient::Reply gear = client.post("gear2", {{"category", std::to_string(row.category)}});
            int last = static_cast<int>(list.size()) - 1;
            EXPECT_EQ(gear.integer(0, "gearlist" + std::to_string(last)), c.code);
            EXPECT_EQ(gear.integer(0, "gearindex" + std::to_string(last)), list.back().uid);
            EXPECT_EQ(gear.integer(1, "new" + std::to_string(last)), 0) << "the client reads 0 as new";
        }
    }
}

TEST_F(StageRoad, UpperDifficultyGearStagesPayOnce) {
    server.editPlayer(1, [](Player& p) {
        p.progress[1] = 5;
        p.tickets = 99;
    });
    EXPECT_EQ(winStage(2, 1, 2, "gameover2").status, 403);
    EXPECT_NE(server.requests().back().refusal.find("only once"), std::string::npos);
    EXPECT_EQ(client.post("gameover2", {{"boxvalue", "2"}, {"nowstage1", "1"}, {"nowstage2", "3"}}).status, 200);
    EXPECT_EQ(winStage(2, 1, 5, "gameover2").status, 200);
    EXPECT_EQ(server.player(1)->progress[1], 6);
}

std::vector<std::string> playRoad(std::uint64_t seed) {
    GameServer server(seeded(seed));
    EXPECT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-1");
    std::vector<std::string> bodies;
    for (const auto& reply : client.fullLoad()) bodies.push_back(reply.body);
    client.post("ticketuse3", {{"code", "1"}});
    bodies.push_back(client.post("gameover", stageParams(6, 1, 1, 0)).body);
    bodies.push_back(client.post("userallvalue9", {{"timezone", "UTC"}}).body);
    bodies.push_back(server.player(1)->accessToken);
    return bodies;
}

TEST(StageDeterminism, OneSeedOneRoad) {
    EXPECT_EQ(playRoad(5), playRoad(5));
    std::vector<std::string> other = playRoad(6);
    EXPECT_NE(playRoad(5).back(), other.back());
}

}  // namespace
