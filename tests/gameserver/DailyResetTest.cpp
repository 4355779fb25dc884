// The two daily resets the loopback server tells the device (the server-time page's
// "remain_inittime04" and "remain_inittime12") are the ones its counters turn at: a count used up
// today is still used up one second before the told turn and open again at it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedPlayer.h"
#include "GameRules.h"

using gameserver::Guild;
using gameserver::GuildState;
using gameserver::Player;

namespace {

struct ResetCase {
    const char* name;
    const char* told;  // the key of the server-time page that tells the turn
    // Uses the count once and answers its verdict; the first use of a day answers `open`.
    std::function<long long(GameClient&)> use;
    long long open;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

constexpr int kGuild = 1400;

class DailyReset : public BootedPlayer, public ::testing::WithParamInterface<ResetCase> {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        // Enough of everything for a day's uses, and a guild of a week for the donations.
        server.editPlayer(1, [](Player& p) {
            p.gold = 1000000;
            p.diamonds = 10000;
        });
        const int master = server.makePlayer("device-master", [](Player& p) { p.nickname = "Maple"; });
        server.editGuilds([&](GuildState& state) {
            Guild& g = state.guilds[kGuild];
            g.index = kGuild;
            g.name = "Tide";
            g.masterIndex = master;
            g.members = {{master, kBootTime - 7 * 86400, 0, 0}, {1, kBootTime - 7 * 86400, 0, 0}};
        });
    }

    long long told(const char* key) { return client.post("current_servertime").integer(0, key); }
};

TEST_P(DailyReset, ACountUsedUpTodayOpensAtTheToldTurnAndNotASecondEarlier) {
    const ResetCase& c = GetParam();
    // From a few times of the day: before, at and past both turns (1700000000 is 22:13:20 UTC).
    for (const std::int64_t start : {kBootTime, kBootTime + 6 * 3600, kBootTime + 12 * 3600, kBootTime + 19 * 3600}) {
        SCOPED_TRACE(start);
        now = start;
        while (c.use(client) == c.open) {
        }
        const long long left = told(c.told);
        ASSERT_GT(left, 0);
        ASSERT_LE(left, 86400);
        now = start + left - 1;
        EXPECT_NE(c.use(client), c.open) << "open a second before the told turn";
        now = start + left;
        EXPECT_EQ(told(c.told), 86400) << "at the turn the next one is a day away";
        EXPECT_EQ(c.use(client), c.open) << "still used up at the told turn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DailyReset,
    ::testing::Values(
        ResetCase{"Attendance", "remain_inittime04",
                  [](GameClient& client) { return client.postPlain("chulsuc").integer(0, "return"); }, 1},
        ResetCase{"VideoDiamonds", "remain_inittime04",
                  [](GameClient& client) {
                      return client
                          .post("diashop", {{"code", "1"}, {"inapp1", "a"}, {"inapp2", "a"}, {"platformcnt", "2"},
                                            {"purchaseToken", ""}})
                          .integer(0, "return");
                  },
                  1},
        ResetCase{"LuckyBag", "remain_inittime04",
                  [](GameClient& client) { return client.post("boddary3").integer(0, "return"); }, 1},
        ResetCase{"GuildDonation", "remain_inittime12",
                  [](GameClient& client) {
                      return client.post("guild_donationgold", {{"donation_gold", "50000"}, {"buff_id", "2"}})
                          .integer(0, "returnvalue");
                  },
                  0}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
