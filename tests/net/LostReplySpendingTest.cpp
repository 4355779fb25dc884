// Every request that spends, grants or reports, run by the request runner against the loopback
// server over real HTTP with its reply lost after the server applied it: once (the runner's
// re-send is answered as the first) and every time (the runner gives up, and the player's retry
// after the reload popup is lost too); and with its first four sendings lost before the server and
// the reply to the last, which the server applied, coming after the runner gave up: before the
// reload popup, under it or after its retry. Each is applied once, the screen takes its answer,
// and after a restart the device holds what the server holds.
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
#include "RunnerTestScreen.h"
#include "support/LateLastSending.h"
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

class SpendingRoad : public LoopbackTown {
protected:
    SpendingRoad() : LoopbackTown(94, kServerNow, {"battle"}, Json::Value(Json::objectValue), std::make_shared<HostileMode>()) {}

    void TearDown() override {
        GameManager::getInstance()->guildSelectIndex = 0;
        GameManager::getInstance()->guildSecondArg = 0;
        LoopbackTown::TearDown();
    }

    // The player every case starts with, and what the spending's screen hands its request.
    void prepare(const Spending& c) {
        ASSERT_TRUE(bootAccount(kDevice));
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](Player& p) {
            p.diamonds = 5000;
            p.gold = 1000000.0;
            p.vipPoints = 17000;
            p.sweepTickets = 15;
            p.progress[0] = 45;
            p.tutorialRewardTaken = false;
        });
        if (c.setUp) c.setUp(server, userIndex);
        counterBefore = c.counter(server, userIndex);
        if (c.handoff) c.handoff(save, *GameManager::getInstance());
    }

    // The sendings since request `from` that reached the page: one applied, the others answered as
    // it was; the server holds one application.
    void expectAppliedOnce(const Spending& c, std::size_t from, int repeats) {
        const auto requests = server.requests();
        int applied = 0;
        int repeated = 0;
        for (std::size_t i = from; i < requests.size(); ++i) {
            if (requests[i].path != c.page || requests[i].refusal == "reset before the page") continue;
            EXPECT_EQ(requests[i].status, 200);
            (requests[i].repeat ? repeated : applied) += 1;
        }
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(repeated, repeats);
        EXPECT_EQ(server.player(userIndex)->diamonds, c.diamonds);
        EXPECT_DOUBLE_EQ(server.player(userIndex)->gold, c.gold);
        EXPECT_EQ(c.counter(server, userIndex) - counterBefore, c.moves);
    }

    // A restart: the device forgets what it held and loads the account again.
    void expectTheDeviceToAgreeAfterARestart(const Spending& c) {
        save.setmydiavalue(-1);
        save.setmygoldvalue(-1.0);
        ASSERT_TRUE(bootAccount(kDevice));
        const Player stored = *server.player(userIndex);
        EXPECT_EQ(stored.diamonds, c.diamonds) << "applied again by the restart";
        EXPECT_EQ(save.getmydiavalue(), stored.diamonds);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), stored.gold);
        EXPECT_EQ(save.getmyticketvalue(), gameserver::GameRules::ticketsNow(stored, kServerNow));
    }

    int userIndex = 0;
    long long counterBefore = 0;
};

class LostReplies : public SpendingRoad, public ::testing::WithParamInterface<LostReplyCase> {
protected:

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
    prepare(c);
    ASSERT_FALSE(HasFatalFailure());

    SpoilRule rule;
    rule.path = c.page;
    rule.how = Spoil::Status500;
    rule.times = GetParam().lostEveryTime ? -1 : 1;
    hostileMode->add(rule);
    const std::size_t from = server.requests().size();
    // Lost every time: the runner's five sendings, then the player's retry, lost as well.
    EXPECT_EQ(run(c.code, GetParam().lostEveryTime ? 1 : 0), !GetParam().lostEveryTime);

    // The first sending was applied; every other one was answered as it was. Lost every time:
    // four re-sends by the runner, then five sendings by the retry's runner.
    expectAppliedOnce(c, from, GetParam().lostEveryTime ? 9 : 1);
    expectTheDeviceToAgreeAfterARestart(c);
}

struct LateSpendingCase {
    Spending spending;
    Lateness when;
};

void PrintTo(const LateSpendingCase& c, std::ostream* out) { *out << c.spending.name << ", " << nameOf(c.when); }

class LateLastSendings : public SpendingRoad, public ::testing::WithParamInterface<LateSpendingCase> {
protected:
    void TearDown() override {
        letEveryReplyIn(held.get(), [this](const std::function<bool()>& done, int limit) { return frameUntil(done, limit); });
        SpendingRoad::TearDown();
    }

    std::shared_ptr<HeldReplyTransport> held;
};

// The spending's screen (one that follows the wait protocol) takes the late answer once: it
// completes the wait, or the retry's repeat of it does; no reload popup is left, nothing more is
// sent, and the device agrees with the server after a restart.
TEST_P(LateLastSendings, AreTakenOnceAndTheDeviceAgreesWithTheServerAfterARestart) {
    const Spending& c = GetParam().spending;
    prepare(c);
    ASSERT_FALSE(HasFatalFailure());
    held = loseTheFirstFourSendings(*hostileMode, c.page);
    replyHeld = [this] { return held->held(); };
    const std::size_t from = server.requests().size();
    RunnerTestScreen* screen = RunnerTestScreen::create();
    boot->addChild(screen);
    screen->start(c.code, 1);
    h().clearLog();
    ASSERT_TRUE(answerTheLastSendingLate(GetParam().when, h(), *held, [this] { frame(); }));
    ASSERT_TRUE(frameUntil([screen] { return screen->completions == 1; }, 120));
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 300);
    for (int i = 0; i < 30; ++i) frame();

    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(h().findAllOf<ServerLoadingPopup>().size(), 0u);
    // The retry's runner sent it once more, with its first key.
    expectAppliedOnce(c, from, GetParam().when == Lateness::AfterItsRetry ? 1 : 0);
    EXPECT_EQ(screen->reloadPopups, GetParam().when == Lateness::BeforeTheReloadPopup ? 0 : 1);
    screen->removeFromParent();
    expectTheDeviceToAgreeAfterARestart(c);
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

std::vector<LateSpendingCase> lateCases() {
    std::vector<LateSpendingCase> out;
    for (const Spending& spending : kSpendings) {
        for (Lateness when : {Lateness::BeforeTheReloadPopup, Lateness::UnderTheReloadPopup, Lateness::AfterItsRetry})
            out.push_back({spending, when});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Spendings, LateLastSendings, ::testing::ValuesIn(lateCases()),
                         [](const ::testing::TestParamInfo<LateSpendingCase>& info) {
                             return std::string(info.param.spending.name) + nameOf(info.param.when);
                         });

}  // namespace
