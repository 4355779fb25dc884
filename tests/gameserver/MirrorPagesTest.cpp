// The mirror battle on the loopback server: the day's entries granted and spent by the battle's
// ticket use, the entries bought within the VIP level's limit once none is left, the won
// battle's end paying its experience once, and the day's reset; a spending request sent again
// is answered as the first and applied once.
#include <functional>
#include <string>

#include "BootedPlayer.h"

using gameserver::Player;

namespace {

class MirrorPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        client.fullLoad();
        // Level 17 (the mirror's), 500 diamonds, 17,000 VIP points (VIP 4: two mirror buys).
        edit([](Player& p) {
            p.level = 17;
            p.xp = 0;
            p.diamonds = 500;
            p.vipPoints = 17000;
        });
    }

    Player me() const { return *server.player(client.userIndex); }
    void edit(const std::function<void(Player&)>& change) { server.editPlayer(client.userIndex, change); }
    GameClient::Reply enter() {
        return client.post("contentsuse7", {{"code", "4"}, {"startrank", "0"}, {"sangde_index", "0"}});
    }
    GameClient::Reply ticketUse() { return client.post("ticketuse3", {{"code", "4"}}); }
    GameClient::Reply buy() { return client.post("diause", {{"code", "7"}}); }
    GameClient::Reply end() { return client.post("mirrorend", {}); }
    // One entry's battle, granted and begun.
    void fight() {
        ASSERT_EQ(enter().integer(0, "return"), 1);
        ASSERT_EQ(ticketUse().integer(0, "return"), 1);
    }
    long long loaded(const char* key) { return client.fullLoad()[4].integer(0, key); }
};

TEST_F(MirrorPages, TheDaysTwoEntriesAreGrantedOnceUntilTheirBattleBegins) {
    EXPECT_EQ(loaded("uservalue25"), 2) << "a new day's entries";
    EXPECT_EQ(ticketUse().integer(0, "return"), 10000) << "no entry granted yet";
    EXPECT_EQ(enter().integer(0, "return"), 1);
    EXPECT_EQ(enter().integer(0, "return"), 1) << "asked again before its battle: the same entry";
    EXPECT_EQ(me().mirror.entries, 1);
    const auto use = ticketUse();
    EXPECT_EQ(use.integer(0, "return"), 1);
    EXPECT_EQ(use.integer(0, "code"), 4) << "the client reads the kind back as the verdict";
    EXPECT_EQ(client.resend().integer(0, "code"), 4) << "a re-send of the use answered as the first";
    EXPECT_TRUE(me().mirror.battleOpen);
    EXPECT_EQ(me().questValue[12], 1) << "the battle counts the day's mirror quest once";
    fight();
    EXPECT_EQ(me().questValue[12], 2);
    EXPECT_EQ(enter().integer(0, "return"), 10000) << "both of the day's entries fought";
    EXPECT_EQ(loaded("uservalue25"), 0);
    EXPECT_EQ(loaded("questvalue13"), 2);
}

TEST_F(MirrorPages, AnEntryIsBoughtOnlyWithNoneLeftAtTheDaysNextPriceWithinTheVipLimit) {
    EXPECT_EQ(buy().integer(0, "return"), 0) << "entries are left";
    fight();
    fight();
    // The first buy: 30 diamonds; they count as VIP points.
    const auto first = buy();
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "code"), 7);
    EXPECT_EQ(first.integer(0, "result_goods"), 1);
    EXPECT_EQ(first.integer(0, "result_buycount"), 1);
    EXPECT_EQ(first.integer(0, "current_dia"), 470);
    EXPECT_EQ(client.resend().integer(0, "current_dia"), 470) << "a re-send is the first buy";
    EXPECT_EQ(me().vipPoints, 17030);
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "still the re-send: nothing between";
    EXPECT_EQ(me().mirror.entries, 1);
    // The bought entry fought; the second buy costs 50, a third is past VIP 4's two.
    fight();
    EXPECT_EQ(buy().integer(0, "current_dia"), 420);
    fight();
    EXPECT_EQ(buy().integer(0, "return"), 0);
    EXPECT_EQ(me().diamonds, 420);
    EXPECT_EQ(me().vipPoints, 17080);
    EXPECT_EQ(loaded("uservalue30"), 2);
    EXPECT_EQ(loaded("uservalue25"), 0);
}

TEST_F(MirrorPages, ABuyIsRefusedWithTooFewDiamondsOrBelowTheVipLevelThatAllowsIt) {
    struct Case {
        int diamonds;
        int vipPoints;
        int verdict;
    };
    // VIP 1 (2,000 points) buys none, VIP 2 (5,000) one for 30 diamonds.
    for (const Case& c : {Case{500, 2000, 0}, Case{29, 5000, 0}, Case{30, 5000, 1}}) {
        SCOPED_TRACE(c.diamonds);
        edit([&c](Player& p) {
            p.diamonds = c.diamonds;
            p.vipPoints = c.vipPoints;
            p.mirror.entries = 0;
            p.mirror.buys = 0;
        });
        EXPECT_EQ(buy().integer(0, "return"), c.verdict);
        EXPECT_EQ(me().diamonds, c.verdict == 1 ? 0 : c.diamonds);
        EXPECT_EQ(me().mirror.entries, c.verdict);
    }
}

TEST_F(MirrorPages, AWonBattlesEndPaysItsExperienceOnceAndALostBattleNone) {
    EXPECT_EQ(end().integer(0, "return"), 10000) << "no battle open";
    fight();
    EXPECT_EQ(end().integer(0, "return"), 1);
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "a re-send answered as the first";
    // Level 17 needs 370: 300 is short of it.
    EXPECT_EQ(me().xp, 300);
    EXPECT_EQ(me().level, 17);
    EXPECT_EQ(me().mirror.wins, 1);
    // A lost battle reports no end: the next entry closes it, and an end after that is refused.
    fight();
    ASSERT_EQ(enter().integer(0, "return"), 10000) << "the day's two are fought";
    edit([](Player& p) { p.mirror.entries = 1; });
    ASSERT_EQ(enter().integer(0, "return"), 1);
    EXPECT_EQ(end().integer(0, "return"), 10000);
    EXPECT_EQ(me().xp, 300);
    // The new battle's ticket use is a new request, though its body is the lost one's.
    EXPECT_EQ(ticketUse().integer(0, "return"), 1);
    EXPECT_EQ(me().questValue[12], 3);
    EXPECT_EQ(end().integer(0, "return"), 1);
    // 600 points complete level 17's 370: level 18 with 230.
    EXPECT_EQ(me().level, 18);
    EXPECT_EQ(me().xp, 230);
    EXPECT_EQ(me().mirror.wins, 2);
}

TEST_F(MirrorPages, AWinRaisesAtMostOneLevelAsTheResultsLevelUpDoes) {
    edit([](Player& p) { p.level = 1; });
    const double gold = me().gold;
    fight();
    ASSERT_EQ(end().integer(0, "return"), 1);
    // Level 1 needs 100: level 2 with 200 left over, though level 2 needs only 100 too.
    EXPECT_EQ(me().level, 2);
    EXPECT_EQ(me().xp, 200);
    EXPECT_EQ(loaded("uservalue1"), 2);
    EXPECT_EQ(loaded("uservalue2"), 200);
    // One level's grants, as the one level-up popup the result scene shows.
    EXPECT_EQ(loaded("uservalue6"), 520);
    EXPECT_EQ(client.fullLoad()[4].real(0, "uservalue5"), gold + 3000.0);
}

TEST_F(MirrorPages, ANewServerDayGivesTwoEntriesAndNewBuys) {
    fight();
    fight();
    ASSERT_EQ(buy().integer(0, "return"), 1);
    now = kBootTime + 86400;
    EXPECT_EQ(loaded("uservalue25"), 2);
    EXPECT_EQ(loaded("uservalue30"), 0);
    EXPECT_EQ(buy().integer(0, "return"), 0) << "the new day's entries are left";
}

}  // namespace
