// The mailbox's pages on the loopback server: the list with a new player's two posts, a post
// claimed once (a re-send answered as the first, a second claim finding nothing), an event box
// with its gear, and the reports of the platform's diamond and ticket gifts.
#include <string>

#include "BootedPlayer.h"
#include "GameRules.h"
#include "MailPages.h"

namespace {

class MailPages : public BootedPlayer {
protected:
    GameClient::Reply claim(const char* page, int index) { return client.post(page, {{"postindex", std::to_string(index)}}); }
    gameserver::Player me() { return *server.player(client.userIndex); }
    void addPost(int kind, int value) {
        server.editPlayer(client.userIndex, [this, kind, value](gameserver::Player& p) {
            gameserver::MailPages::addPost(p.mail, kind, value, now.load() + 3600);
        });
    }
};

TEST_F(MailPages, ANewPlayerFindsTwoPostsForAWeek) {
    const GameClient::Reply list = client.post("postbox");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.integer(0, "return"), 1);
    EXPECT_EQ(list.integer(0, "whatpost0"), 10);
    EXPECT_EQ(list.integer(0, "whatpost1"), 2);
    EXPECT_EQ(list.integer(1, "time0"), kBootTime + 7 * 86400);
    EXPECT_EQ(list.integer(3, "index0"), 1);
    EXPECT_EQ(list.integer(3, "index1"), 2);
    EXPECT_EQ(list.text(0, "whatpost2", "none"), "none");
    // A week later they are gone.
    now += 7 * 86400;
    EXPECT_EQ(client.post("postbox").text(0, "whatpost0", "none"), "none");
}

TEST_F(MailPages, APostIsClaimedOnceAndAReSendIsAnsweredAsTheFirst) {
    client.post("postbox");
    const int diamonds = me().diamonds;
    const GameClient::Reply first = claim("postboxget2", 1);
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "result_dia"), diamonds + 500);
    EXPECT_EQ(client.resend().integer(0, "result_dia"), diamonds + 500) << "a re-send after a lost reply";
    EXPECT_TRUE(server.requests().back().repeat);
    EXPECT_EQ(claim("postboxget2", 2).integer(0, "return"), 1);
    EXPECT_EQ(claim("postboxget2", 1).integer(0, "return"), 2) << "claimed before: nothing left";
    EXPECT_EQ(me().diamonds, diamonds + 500);
    EXPECT_TRUE(me().mail.posts.empty());
    // Tickets and the season ranking's diamonds.
    addPost(1, 7);
    const int index = me().mail.posts.back().index;
    EXPECT_EQ(claim("postboxget2", index).integer(0, "result_dia"), diamonds + 500 + 650);
}

TEST_F(MailPages, AnEventBoxGivesItsGearOnlyThroughItsOwnPage) {
    client.post("postbox");
    addPost(1005, 3);
    const int index = me().mail.posts.back().index;
    EXPECT_EQ(claim("postboxget2", index).integer(0, "return"), 0);
    const GameClient::Reply box = claim("worldpostboxget", index);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box.integer(0, "return"), 1);
    EXPECT_EQ(box.integer(1, "category0"), 1);
    EXPECT_EQ(box.integer(2, "realcode0"), 25);
    EXPECT_EQ(box.integer(3, "reward_cnt0"), 1);
    EXPECT_EQ(me().book[0][24], 1);
    EXPECT_EQ(claim("worldpostboxget", 1).integer(0, "return"), 0) << "not an event box";
}

// The platform handed user "a1" (server 1's account 1) a mail of 100 diamonds and one of 5
// tickets, and confirmed a coupon of 300 diamonds; the device reports each once.
TEST_F(MailPages, ThePlatformsGiftsArePaidAsThePlatformHandedThem) {
    server.editPlatform([](gameserver::PlatformState& platform) {
        platform.mails["a1"] = {{"gift-1", "d100", "Welcome"}, {"gift-2", "t5", "Tickets"}};
        platform.coupons["SPRING300"] = {"pack_300", 0, {"a1"}};
    });
    const int diamonds = me().diamonds;
    EXPECT_EQ(client.post("csdia", {{"cs_dia", "100"}}).integer(0, "result_dia"), diamonds + 100);
    EXPECT_EQ(client.resend().integer(0, "result_dia"), diamonds + 100) << "a re-send after a lost reply";
    const auto report = [this](int code) {
        return client.post("diashoporvel3", {{"code", std::to_string(code)}, {"inapp1", "a"}, {"inapp2", "a"},
                                             {"platformcnt", "0"}, {"purchaseToken", ""}});
    };
    const int held = gameserver::GameRules::ticketsNow(me(), now.load());
    EXPECT_EQ(report(20005).lastInteger("return"), 1);
    EXPECT_EQ(me().tickets, held + 5);
    EXPECT_EQ(me().diamonds, diamonds + 100) << "tickets, not diamonds";
    // A coupon still reads as one.
    EXPECT_EQ(report(10300).lastInteger("return"), 1);
    EXPECT_EQ(me().diamonds, diamonds + 400);
    // Each gift is paid once: the same reports again, as new requests, are refused.
    EXPECT_EQ(client.post("csdia", {{"cs_dia", "100"}}).integer(0, "return"), 0);
    EXPECT_EQ(server.requests().back().refusal, "mismatch: the platform holds no gift of 100 diamonds for user a1");
    EXPECT_EQ(report(20005).lastInteger("return"), 0);
    EXPECT_EQ(server.requests().back().refusal,
              "mismatch: the platform confirmed user a1 no coupon of 10005 diamonds, nor a gift of 5 tickets");
    EXPECT_EQ(report(10300).lastInteger("return"), 0);
    EXPECT_EQ(me().tickets, held + 5);
    EXPECT_EQ(me().diamonds, diamonds + 400);
}

}  // namespace
