// Every daily quest the game's quest list counts, counted by the server on the page of the action
// that counts it on the device: the action done as the device sends it (as often as the quest's
// target asks), the quest's progress as the device's screens count it, the server's and the next
// full load's the same, and the claim answered 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedPlayer.h"
#include "GameRules.h"
#include "GuildState.h"

using gameserver::GameRules;
using gameserver::GearEntry;
using gameserver::Player;

namespace {

class QuestCounting;

struct QuestKind {
    const char* name;
    int quest;             // 0..24; the claim sends quest + 1
    int actions;           // the device's actions for the target
    int deviceProgress;    // the device's count after them, by the quest list's table
    std::function<void(QuestCounting&)> setUp;
    std::function<void(QuestCounting&)> act;  // one action, its pages as the device sends them
};

void PrintTo(const QuestKind& kind, std::ostream* out) { *out << kind.name; }

class QuestCounting : public BootedPlayer, public ::testing::WithParamInterface<QuestKind> {
public:
    using BootedPlayer::client;
    using BootedPlayer::now;
    using BootedPlayer::purchaseVerified;
    // The request of an action that must be granted: its verdict under `key`.
    void expect(const std::string& page, const GameClient::Params& params, const char* key, long long verdict) {
        const GameClient::Reply reply = client.post(page, params);
        EXPECT_EQ(reply.integer(0, key), verdict) << page << ": " << reply.body << " " << server.requests().back().refusal;
    }
    void edit(const std::function<void(Player&)>& change) { server.editPlayer(1, change); }
    // An opponent for the arenas, and user 1 a member of a guild for two days.
    int rival() { return server.makePlayer("device-rival", [](Player& p) { p.nickname = "Rival"; }); }
    void inAGuild() {
        server.editGuilds([](gameserver::GuildState& s) {
            gameserver::Guild guild;
            guild.index = 1001;
            guild.name = "Hearth";
            guild.masterIndex = 1;
            guild.members = {{1, kBootTime - 2 * 86400, 0, 0}};
            s.guilds[guild.index] = guild;
            s.donors[1].points = 10;
        });
        edit([](Player& p) {
            p.guildIndex = 1001;
            p.guildCode = 1;
        });
    }
    void arenaFight(int arena, int opponent) {
        expect("contentsuse7", {{"code", std::to_string(arena)}, {"startrank", "0"}, {"sangde_index", std::to_string(opponent)}},
               "return", 1);
        expect("ticketuse3", {{"code", std::to_string(arena == 1 ? 8 : 9)}}, "return", 1);
        expect("drahellvspureend3", {{"code", std::to_string(arena == 1 ? 5 : 6)}, {"record", "0"}}, "return", 1);
    }
    int opponent = 0;
    int tokens = 0;
};

TEST_P(QuestCounting, TheServerCountsWhatTheDeviceCountsAndTheClaimIsAnswered) {
    const QuestKind& kind = GetParam();
    wellSupplied();
    if (kind.setUp) kind.setUp(*this);
    for (int n = 0; n < kind.actions; ++n) {
        SCOPED_TRACE(n);
        kind.act(*this);
    }
    EXPECT_EQ(server.player(1)->questValue[static_cast<std::size_t>(kind.quest)], kind.deviceProgress);
    const GameClient::Reply load = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(load.integer(0, "questvalue" + std::to_string(kind.quest + 1)), kind.deviceProgress)
        << "the next full load tells the device what it counted";
    EXPECT_EQ(client.post("quest3", {{"code", std::to_string(kind.quest + 1)}}).lastInteger("return"), 1)
        << server.requests().back().refusal;
    EXPECT_EQ(server.player(1)->questTaken[static_cast<std::size_t>(kind.quest)], 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuestCounting, ::testing::Values(
    // A stage won: its ticket use and its result, ten times for the target of ten.
    QuestKind{"StagesCleared", 0, 10, 10, nullptr, [](QuestCounting& t) {
        t.expect("ticketuse3", {{"code", "1"}}, "return", 1);
        EXPECT_EQ(t.client.post("gameover", {{"boxvalue", "1"}, {"nowstage1", "1"}, {"nowstage2", "1"}, {"sotangonoff", "0"}})
                      .status,
                  200);
    }},
    QuestKind{"GoldBought", 1, 1, 1, nullptr, [](QuestCounting& t) { t.expect("diause", {{"code", "3"}}, "return", 1); }},
    QuestKind{"TicketsBought", 2, 1, 1, nullptr, [](QuestCounting& t) { t.expect("diause", {{"code", "2"}}, "return", 1); }},
    QuestKind{"BoxOneDrawn", 3, 1, 1, nullptr, [](QuestCounting& t) { t.expect("gacha2", {{"code", "0"}}, "return", 1); }},
    QuestKind{"BoxTwoDrawn", 4, 1, 1, nullptr, [](QuestCounting& t) { t.expect("gacha2", {{"code", "5"}}, "return", 1); }},
    QuestKind{"BoxThreeDrawn", 5, 1, 1, nullptr, [](QuestCounting& t) { t.expect("gacha2", {{"code", "2"}}, "return", 1); }},
    QuestKind{"BoxFourDrawn", 6, 1, 1, nullptr, [](QuestCounting& t) { t.expect("gacha2", {{"code", "3"}}, "return", 1); }},
    // A cave sweep counts three fights; two reach the target of five.
    QuestKind{"CaveFought", 7, 2, 6, nullptr, [](QuestCounting& t) { t.expect("ticketuse3", {{"code", "10"}}, "return", 1); }},
    // A compose of four spare weapons of code 2.
    QuestKind{"GearComposed", 8, 1, 1,
              [](QuestCounting& t) {
                  t.edit([](Player& p) {
                      for (int uid = 900; uid < 904; ++uid) p.gear[0].push_back(GearEntry{uid, 2, 0, 0});
                  });
              },
              [](QuestCounting& t) {
                  t.expect("enhance3", {{"weaponvalue1", "0"}, {"weaponvalue2", "4"}, {"weaponvalue3", "0"}, {"weaponvalue4", "0"},
                                        {"weaponvalue5", "0"}, {"category", "1"}, {"star", "1"}},
                           "returnvalue", 0);
              }},
    // Hell's battle begins with the ticket use of its granted entry.
    QuestKind{"HellFought", 9, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("contentsuse7", {{"code", "5"}}, "return", 1);
        t.expect("ticketuse3", {{"code", "6"}}, "return", 1);
        t.expect("drahellvspureend3", {{"code", "2"}, {"record", "100"}}, "return", 1);
    }},
    QuestKind{"CaveFinished", 10, 5, 5, nullptr, [](QuestCounting& t) {
        t.expect("ticketcheck3", {{"code", "2"}}, "return", 1);
        t.expect("ticketuse3", {{"code", "2"}}, "return", 1);
    }},
    QuestKind{"ArenaFought", 11, 3, 3, [](QuestCounting& t) { t.opponent = t.rival(); },
              [](QuestCounting& t) { t.arenaFight(1, t.opponent); }},
    QuestKind{"MirrorFought", 12, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("contentsuse7", {{"code", "4"}}, "return", 1);
        t.expect("ticketuse3", {{"code", "4"}}, "return", 1);
    }},
    QuestKind{"RaidFought", 13, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("contentsuse7", {{"code", "3"}}, "return", 1);
        t.expect("ticketuse3", {{"code", "5"}}, "return", 1);
    }},
    QuestKind{"LuckyBagOpened", 14, 1, 1, nullptr, [](QuestCounting& t) { t.expect("boddary3", {}, "return", 1); }},
    // A cycle started and collected two hours on.
    QuestKind{"GoldMineCollected", 15, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("goldmake3", {{"client_gold", "0"}}, "return", 1);
        t.now += 7200;
        t.expect("goldmake3", {{"client_gold", "1000"}}, "return", 1);
    }},
    QuestKind{"PureArenaFought", 16, 3, 3, [](QuestCounting& t) { t.opponent = t.rival(); },
              [](QuestCounting& t) { t.arenaFight(2, t.opponent); }},
    // Done while the monthly diamonds run; its counter stays 0 on both sides.
    QuestKind{"MonthlyDiamondsBought", 17, 1, 0, [](QuestCounting& t) { t.purchaseVerified(8, "token-8"); },
              [](QuestCounting& t) {
        t.expect("diashoporvel3", {{"code", "8"}, {"platformcnt", "1"}, {"purchaseToken", "token-8"}}, "return", 1);
    }},
    QuestKind{"AccountLinked", 18, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("googleloginserver", {{"googleloginuid", "google-1"}, {"code", "1"}}, "uservalue0", 1);
    }},
    QuestKind{"MonthTicketBought", 19, 1, 0, [](QuestCounting& t) { t.purchaseVerified(12, "token-12"); },
              [](QuestCounting& t) {
        t.expect("diashoporvel3", {{"code", "12"}, {"platformcnt", "1"}, {"purchaseToken", "token-12"}}, "return", 1);
    }},
    // Each after the last one's wait (at most ten minutes).
    QuestKind{"VideosWatched", 20, 10, 10, nullptr, [](QuestCounting& t) {
        t.expect("adsgift", {{"code", "1"}}, "return", 1);
        t.now += 600;
    }},
    QuestKind{"BoxFiveDrawn", 21, 1, 1, nullptr, [](QuestCounting& t) { t.expect("gacha2", {{"code", "8"}}, "return", 1); }},
    QuestKind{"GuildDefenceFinished", 22, 1, 1, [](QuestCounting& t) { t.inAGuild(); }, [](QuestCounting& t) {
        t.expect("ticketcheck3", {{"code", "7"}}, "return", 1);
        EXPECT_EQ(t.client.post("guildtowerend2", {{"record", "1000"}}).status, 200);
    }},
    QuestKind{"GuildShopBought", 23, 1, 1, [](QuestCounting& t) { t.inAGuild(); },
              [](QuestCounting& t) { t.expect("guild_usershop2", {{"item_id", "3"}}, "returnvalue", 0); }},
    QuestKind{"IllusionFinished", 24, 1, 1, nullptr, [](QuestCounting& t) {
        t.expect("illusion_enter4", {}, "return", 0);
        t.expect("illusion_end2", {{"step", "1"}}, "return", 0);
    }}),
    [](const auto& info) { return std::string(info.param.name); });

using QuestRules = BootedPlayer;

// The super pass stands for the day's ten videos, as its grant counts them on the device, and the
// daily reset leaves them while it runs.
TEST_F(QuestRules, TheSuperPassCountsTheTenVideosAndTheResetKeepsThem) {
    purchaseVerified(33, "token-33");
    EXPECT_EQ(client.post("diashoporvel3", {{"code", "33"}, {"platformcnt", "1"}, {"purchaseToken", "token-33"}})
                  .integer(0, "return"),
              1);
    EXPECT_EQ(server.player(1)->questValue[20], 10);
    EXPECT_EQ(client.post("diause", {{"code", "3"}}).integer(0, "return"), 1);
    EXPECT_EQ(client.post("dayquestinit").status, 200);
    const GameClient::Reply load = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(load.integer(0, "questvalue21"), 10);
    EXPECT_EQ(load.integer(0, "questvalue2"), 0) << "the gold buy's quest is reset";
    EXPECT_EQ(client.post("quest3", {{"code", "21"}}).lastInteger("return"), 1);
}

// First in a ladder, the device holds its arena quest at three, after a won fight and at every
// full load; so does the server, whose claim then answers 1.
TEST_F(QuestRules, TheFirstRankHoldsTheArenaQuestsDone) {
    server.editPlayer(1, [](Player& p) {
        p.arena.rank = {1, 2};
        p.level = 30;
    });
    const GameClient::Reply load = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(load.integer(0, "questvalue12"), 3);
    EXPECT_EQ(load.integer(0, "questvalue17"), 0) << "second in the pure arena";
    EXPECT_EQ(client.post("quest3", {{"code", "12"}}).lastInteger("return"), 1);
    EXPECT_EQ(client.post("quest3", {{"code", "17"}}).lastInteger("return"), 0);
}

// The device counts the guild-shop and the illusion quests on every answer it reads, a refused
// buy's and a refused end's too; the server counts them the same.
TEST_F(QuestRules, TheGuildShopAndIllusionQuestsCountARefusalAsTheDeviceDoes) {
    EXPECT_EQ(client.post("guild_usershop2", {{"item_id", "3"}}).integer(0, "returnvalue"), 1) << "in no guild";
    EXPECT_EQ(client.post("illusion_end2", {{"step", "1"}}).integer(0, "return"), 10000) << "no run open";
    EXPECT_EQ(server.player(1)->questValue[23], 1);
    EXPECT_EQ(server.player(1)->questValue[24], 1);
}

}  // namespace
