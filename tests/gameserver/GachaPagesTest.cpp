// The loopback server's draw pages over real HTTP: the gacha boxes with their prices, VIP points
// and quests, the lucky bag's day allowance, and the periodic event's state and draws paid in
// event goods.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "BootedPlayer.h"
#include "GameClient.h"
#include "GameServer.h"

using gameserver::Player;

namespace {

class GachaPages : public BootedPlayer {
protected:
    Player me() const { return *server.player(1); }
    GameClient::Reply draw(int code) { return client.post("gacha2", {{"code", std::to_string(code)}}); }
    GameClient::Reply luckyBag() { return client.post("boddary3"); }
    GameClient::Reply fullLoad() { return client.post("userallvalue9", {{"timezone", "UTC"}}); }
    void give(int diamonds, int vipPoints = 0, int progress = 1) {
        server.editPlayer(1, [=](Player& p) {
            p.diamonds = diamonds;
            p.vipPoints = vipPoints;
            p.progress[0] = progress;
        });
    }
};

TEST_F(GachaPages, EachDrawCodeChargesItsPriceAndDealsItsCards) {
    struct Case {
        int code;
        int category;
        int cards;
        int price;
    };
    const Case cases[] = {{0, 1, 1, 100},  {3, 4, 1, 100},   {4, 1, 11, 1000}, {7, 4, 11, 1000},
                          {8, 5, 1, 100},  {9, 5, 11, 1000}, {10, 5, 1, 100},  {11, 5, 11, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        give(1500, 0);
        const std::size_t before = me().gear[static_cast<std::size_t>(c.category - 1)].size();
        const GameClient::Reply reply = draw(c.code);
        EXPECT_EQ(reply.integer(0, "return"), 1);
        for (int i = 0; i < 11; ++i) {
            const long long code = reply.integer(1, "realcode" + std::to_string(i));
            if (i < c.cards) {
                EXPECT_GE(code, 1);
                EXPECT_LE(code, 35);
            } else {
                EXPECT_EQ(code, 0) << i;
            }
        }
        const Player after = me();
        EXPECT_EQ(after.diamonds, 1500 - c.price);
        EXPECT_EQ(after.vipPoints, c.price);
        EXPECT_EQ(after.gear[static_cast<std::size_t>(c.category - 1)].size(), before + static_cast<std::size_t>(c.cards));
        const int first = static_cast<int>(reply.integer(1, "realcode0"));
        EXPECT_NE(after.book[static_cast<std::size_t>(c.category - 1)][static_cast<std::size_t>(first - 1)], 0);
        fullLoad();  // the next draw is a new sending
    }
}

TEST_F(GachaPages, ADrawWithoutTheDiamondsOrForNoBoxIsRefused) {
    give(99);
    EXPECT_EQ(draw(0).integer(0, "return"), 10000);
    give(999);
    EXPECT_EQ(draw(4).integer(0, "return"), 10000);
    give(5000);
    EXPECT_EQ(draw(12).integer(0, "return"), 10000);
    EXPECT_EQ(me().diamonds, 5000);
    EXPECT_EQ(me().vipPoints, 0);
}

TEST_F(GachaPages, TheBoxsQuestCountsFromStageEleven) {
    give(5000, 0, 10);
    draw(1);
    EXPECT_EQ(me().questValue[4], 0);
    give(5000, 0, 11);
    draw(1);
    draw(5);
    draw(8);
    EXPECT_EQ(me().questValue[4], 2) << "kind 2, single and ten";
    EXPECT_EQ(me().questValue[21], 1) << "kind 5";
}

TEST_F(GachaPages, TheLuckyBagComesAsOftenADayAsTheVipLevelAllows) {
    struct Case {
        int vipPoints;
        int draws;
    };
    for (const Case c : {Case{0, 1}, Case{10000, 2}, Case{130000, 5}}) {
        SCOPED_TRACE(c.vipPoints);
        give(0, c.vipPoints);
        for (int n = 1; n <= c.draws; ++n) {
            const GameClient::Reply reply = luckyBag();
            ASSERT_EQ(reply.integer(0, "return"), 1) << n;
            for (int i = 0; i < 10; ++i) {
                EXPECT_GE(reply.integer(0, "category" + std::to_string(i)), 1);
                EXPECT_LE(reply.integer(0, "category" + std::to_string(i)), 5);
                EXPECT_GE(reply.integer(1, "realcode" + std::to_string(i)), 1);
            }
            EXPECT_EQ(fullLoad().integer(0, "uservalue21"), n);
        }
        EXPECT_EQ(luckyBag().integer(0, "return"), 10000);
        now += 86400;
        EXPECT_EQ(fullLoad().integer(0, "uservalue21"), 0);
    }
}

// The same player on a server that runs event 13: it started an hour ago, ends in a day and
// pays out draws for a day more, at 30 goods a draw.
class EventPages : public ::testing::Test {
protected:
    static constexpr std::int64_t kBootTime = 1700000000;
    static gameserver::GameServerOptions withEvent(std::atomic<std::int64_t>& clock) {
        gameserver::GameServerOptions o;
        o.clock = [&clock] { return clock.load(); };
        o.logSink = [](const std::string&) {};
        o.periodicEvent = {13, kBootTime - 3600, kBootTime + 86400, kBootTime + 2 * 86400, 30, 10, 3, 20, 4};
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1");
    }
    GameClient::Reply eventDraw(int code) { return client.post("event_gacha2", {{"code", std::to_string(code)}}); }
    void goods(int count) {
        server.editPlayer(1, [count](Player& p) { p.eventGoods = count; });
    }

    std::atomic<std::int64_t> now{kBootTime};
    gameserver::GameServer server{withEvent(now)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(EventPages, TheCheckTellsTheEventAndItsTimes) {
    const GameClient::Reply check = client.post("event_check2");
    EXPECT_EQ(check.integer(0, "unique_id"), 13);
    EXPECT_EQ(check.integer(0, "use_event_goods"), 30);
    EXPECT_EQ(check.integer(0, "event_enddate"), kBootTime + 86400);
    EXPECT_EQ(check.integer(0, "event_rewarddate"), kBootTime + 2 * 86400);
    EXPECT_EQ(check.integer(0, "current_servertime"), kBootTime);
    EXPECT_EQ(check.integer(0, "gear5_probability"), 3);
    EXPECT_EQ(check.integer(0, "cri5_per"), 4);
}

TEST_F(EventPages, ADrawCostsItsGoodsUntilTheDrawsEnd) {
    struct Case {
        int goods;
        int code;
        std::int64_t at;
        int verdict;
        int goodsAfter;
    };
    const Case cases[] = {
        {30, 1, kBootTime, 1, 0},
        {29, 1, kBootTime, 1000, 29},
        {100, 2, kBootTime + 86400 + 10, 1, 70},
        {100, 1, kBootTime + 2 * 86400 + 1, 1001, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods * 10 + c.code);
        goods(c.goods);
        now = c.at;
        const GameClient::Reply reply = eventDraw(c.code);
        EXPECT_EQ(reply.integer(1, "returnvalue"), c.verdict);
        EXPECT_EQ(reply.integer(1, "event_goods"), c.goodsAfter);
        EXPECT_EQ(server.player(1)->eventGoods, c.goodsAfter);
        if (c.verdict == 1) {
            const long long category = reply.integer(0, "category");
            if (c.code == 1) {
                EXPECT_GE(category, 1);
                EXPECT_LE(category, 5);
            } else {
                EXPECT_GE(category, 6);
                EXPECT_LE(category, 10);
            }
            EXPECT_GE(reply.integer(0, "realcode0"), 1);
        }
        client.post("userallvalue9", {{"timezone", "UTC"}});
    }
}

}  // namespace
