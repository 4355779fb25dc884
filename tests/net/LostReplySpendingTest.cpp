// Every request that spends, grants or reports, run by the request runner against the loopback
// server over real HTTP with its reply lost after the server applied it: once (the runner's
// re-send is answered as the first) and every time (the runner gives up, and the player's retry
// after the reload popup is lost too). Each is applied once, and after a restart the device
// holds what the server holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "GuildState.h"
#include "GameRules.h"
#include "HostileMode.h"
#include "core/GameManager.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "support/LoopbackTown.h"

namespace {

using gameserver::HostileMode;
using gameserver::Player;
using gameserver::Spoil;
using gameserver::SpoilRule;

constexpr std::int64_t kServerNow = 1766830000;
constexpr const char* kDevice = "device-lost-replies";

// What one application of a request changes on the server, worked out by hand from the player
// each case starts with (5,000 diamonds, a million gold, 15 sweep tickets, VIP 4, at stage 45).
struct Spending {
    const char* name;
    const char* page;
    int code;
    // The values the screen hands the request, on the device.
    std::function<void(SaveData&, GameManager&)> handoff;
    // What the server holds besides the player every case starts with.
    std::function<void(gameserver::GameServer&, int userIndex)> setUp;
    int diamonds;   // after one application
    double gold;    // after one application
    // A value of the server that one application moves, and by how much.
    std::function<long long(const gameserver::GameServer&, int userIndex)> counter;
    long long moves;
};

long long donorOf(const gameserver::GameServer& server, int userIndex, bool points) {
    const gameserver::GuildState guilds = server.guilds();
    const auto it = guilds.donors.find(userIndex);
    if (it == guilds.donors.end()) return 0;
    return points ? it->second.points : it->second.totalDonation;
}

// The player a member of a guild of its own, made long ago, with 25 donation points.
void inAGuild(gameserver::GameServer& server, int userIndex) {
    server.editGuilds([userIndex](gameserver::GuildState& state) {
        gameserver::Guild& guild = state.guilds[state.nextIndex];
        guild.index = state.nextIndex++;
        guild.name = "Hearth";
        guild.masterIndex = userIndex;
        guild.members.push_back(gameserver::GuildMember{userIndex, 0, 0, 0});
        state.donors[userIndex].points = 25;
    });
}

const Spending kSpendings[] = {
    {"ASingleDraw", "/gacha2.php", 11,
     [](SaveData& save, GameManager&) {
         save.setrealtempvalue4(1);  // the first box
         save.setrealtempvalue3(1);  // one card
     },
     nullptr, 4900, 1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->gear[0].size()); }, 1},
    {"TheLuckyBag", "/boddary3.php", 2, nullptr, nullptr, 5000, 1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->gacha.bagDraws); }, 1},
    {"TheGoldBuy", "/diause.php", 8, [](SaveData& save, GameManager&) { save.setwhatsendtouchcnt(3); }, nullptr, 4970,
     1020000.0, [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->shop.goldBuys); },
     1},
    {"TheTicketBuy", "/diause.php", 8, [](SaveData& save, GameManager&) { save.setwhatsendtouchcnt(2); }, nullptr, 4970,
     1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->shop.ticketBuys); }, 1},
    {"TheGuildsGoldDonation", "/guild_donationgold.php", 96,
     [](SaveData&, GameManager& manager) {
         manager.guildSelectIndex = 1000;  // gold
         manager.guildSecondArg = 1;       // the first buff
     },
     inAGuild, 5000, 999000.0, [](const gameserver::GameServer& s, int u) { return donorOf(s, u, false); }, 1000},
    {"TheGuildShop", "/guild_usershop2.php", 97,
     [](SaveData&, GameManager& manager) { manager.guildSelectIndex = 3; },  // five tickets for ten points
     inAGuild, 5000, 1000000.0, [](const gameserver::GameServer& s, int u) { return donorOf(s, u, true); }, -10},
    {"TheTutorialReward", "/tutorialbosang.php", 46, nullptr,
     [](gameserver::GameServer& s, int u) { s.editPlayer(u, [](Player& p) { p.progress[0] = 1; }); }, 5050, 1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->tutorialRewardTaken); },
     1},
    {"ADrawQuestsReward", "/quest3.php", 19, [](SaveData& save, GameManager&) { save.setsendtouchcnt(4); },
     [](gameserver::GameServer& s, int u) {
         s.editPlayer(u, [](Player& p) {
             p.questValue[3] = 1;  // one draw of the first box today: 100 diamonds
             p.questTaken[3] = 0;
         });
     },
     5100, 1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->questTaken[3]); }, 1},
    {"TheAttendance", "/chulsuc.php", 4, nullptr, nullptr, 5000, 1025000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->sweepTickets); }, 50},
    {"TheVideoDiamonds", "/diashop.php", 50, [](SaveData& save, GameManager&) { save.setpopuptouchcnt(1); },
     [](gameserver::GameServer& s, int u) { s.editPlayer(u, [](Player& p) { p.shop.videoDiamondsDay = 0; }); }, 5050, 1000000.0,
     [](const gameserver::GameServer& s, int u) { return static_cast<long long>(s.player(u)->shop.videoDiamondsDay != 0); },
     1},
};

struct LostReplyCase {
    Spending spending;
    bool lostEveryTime;
};

void PrintTo(const LostReplyCase& c, std::ostream* out) {
    *out << c.spending.name << (c.lostEveryTime ? ", lost every time" : ", lost once");
}

class LostReplies : public LoopbackTown, public ::testing::WithParamInterface<LostReplyCase> {
protected:
    LostReplies() : LoopbackTown(94, kServerNow, {"battle"}, Json::Value(Json::objectValue), std::make_shared<HostileMode>()) {}

    void TearDown() override {
        GameManager::getInstance()->guildSelectIndex = 0;
        GameManager::getInstance()->guildSecondArg = 0;
        LoopbackTown::TearDown();
    }

    // The request of `code` as a screen runs it: until its reply is counted or the runner gives
    // up; then, `retries` times, the player's retry after the reload popup. True once counted.
    bool run(int code, int retries) {
        for (int attempt = 0;; ++attempt) {
            ServerWait::start(code, 1);
            ServerLoadingPopup* runner = ServerLoadingPopup::create();
            runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            boot->addChild(runner, 100000);
            frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt() || save.getreloadonoff() == 998; },
                       3000);
            const bool counted = save.getnowloadingcnt() >= save.getfullloadingcnt();
            frameUntil([&] { return h().find<ServerLoadingPopup>() == nullptr; }, 30);
            if (counted || attempt == retries) {
                ServerWait::clear();
                // The last sending of a runner that gave up is answered after it went.
                frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 300);
                return counted;
            }
        }
    }
};

TEST_P(LostReplies, AreAppliedOnceAndTheDeviceAgreesWithTheServerAfterARestart) {
    const Spending& c = GetParam().spending;
    ASSERT_TRUE(bootAccount(kDevice));
    const int userIndex = save.getrecaccessindex();
    server.editPlayer(userIndex, [](Player& p) {
        p.diamonds = 5000;
        p.gold = 1000000.0;
        p.vipPoints = 17000;
        p.sweepTickets = 15;
        p.progress[0] = 45;
        p.tutorialRewardTaken = false;
    });
    if (c.setUp) c.setUp(server, userIndex);
    const long long counterBefore = c.counter(server, userIndex);
    if (c.handoff) c.handoff(save, *GameManager::getInstance());

    SpoilRule rule;
    rule.path = c.page;
    rule.how = Spoil::Status500;
    rule.times = GetParam().lostEveryTime ? -1 : 1;
    hostileMode->add(rule);
    const std::size_t from = server.requests().size();
    // Lost every time: the runner's five sendings, then the player's retry, lost as well.
    EXPECT_EQ(run(c.code, GetParam().lostEveryTime ? 1 : 0), !GetParam().lostEveryTime);

    // The first sending was applied; every other one was answered as it was.
    const auto requests = server.requests();
    int applied = 0;
    int repeats = 0;
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (requests[i].path != c.page) continue;
        EXPECT_EQ(requests[i].status, 200);
        (requests[i].repeat ? repeats : applied) += 1;
    }
    EXPECT_EQ(applied, 1);
    // Lost every time: four re-sends by the runner, then five sendings by the retry's runner.
    EXPECT_EQ(repeats, GetParam().lostEveryTime ? 9 : 1);
    EXPECT_EQ(server.player(userIndex)->diamonds, c.diamonds);
    EXPECT_DOUBLE_EQ(server.player(userIndex)->gold, c.gold);
    EXPECT_EQ(c.counter(server, userIndex) - counterBefore, c.moves);

    // A restart: the device forgets what it held and loads the account again.
    save.setmydiavalue(-1);
    save.setmygoldvalue(-1.0);
    ASSERT_TRUE(bootAccount(kDevice));
    const Player stored = *server.player(userIndex);
    EXPECT_EQ(stored.diamonds, c.diamonds) << "applied again by the restart";
    EXPECT_EQ(save.getmydiavalue(), stored.diamonds);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), stored.gold);
    EXPECT_EQ(save.getmyticketvalue(), gameserver::GameRules::ticketsNow(stored, kServerNow));
}

std::vector<LostReplyCase> cases() {
    std::vector<LostReplyCase> out;
    for (const Spending& spending : kSpendings) {
        out.push_back({spending, false});
        out.push_back({spending, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Spendings, LostReplies, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<LostReplyCase>& info) {
                             return std::string(info.param.spending.name) +
                                    (info.param.lostEveryTime ? "LostEveryTime" : "LostOnce");
                         });

}  // namespace
