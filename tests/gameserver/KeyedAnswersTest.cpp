// The answers the server keeps by idempotency key: kept for eight days (the seven a device sends
// a key again, and the day its clock may be put back), at most 4,096 of an account's and sixteen
// times as many of the world's, the oldest going first, and kept across a restart of the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BootedPlayer.h"
#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "KeyedAnswers.h"
#include "core/ZelOrvelCrypto.h"

namespace {

using gameserver::KeyedAnswers;

KeyedAnswers::Answer answerOf(const std::string& body) { return {200, body, "POST /gacha2.php?code=0"}; }

constexpr std::int64_t kDay = 86400;

TEST(KeyedAnswers, AnAnswerIsKeptEightDaysAndTheOldestGoFirstPastTheCap) {
    // Seconds of the server's clock.
    const std::int64_t start = 1700000000;
    KeyedAnswers kept;
    kept.keep("a", answerOf("[1]"), start);
    kept.keep("b", answerOf("[2]"), start + kDay);
    ASSERT_TRUE(kept.find("a", start + 8 * kDay - 1).has_value());
    EXPECT_EQ(kept.find("a", start + 8 * kDay - 1)->body, "[1]");
    EXPECT_FALSE(kept.find("a", start + 8 * kDay).has_value()) << "kept past eight days";
    EXPECT_TRUE(kept.find("b", start + 9 * kDay - 1).has_value());
    EXPECT_FALSE(kept.find("c", start).has_value());

    struct Cap {
        const char* name;
        std::size_t most;
        std::size_t held;
    };
    for (const Cap& c : {Cap{"an account's", KeyedAnswers::kMostKept, 4096}, Cap{"the world's", KeyedAnswers::kMostKeptShared, 65536}}) {
        SCOPED_TRACE(c.name);
        KeyedAnswers full(c.most);
        for (std::size_t i = 0; i <= c.held; ++i) full.keep(std::to_string(i), answerOf("[]"), start);
        EXPECT_FALSE(full.find("0", start).has_value()) << "the oldest stays past the limit";
        EXPECT_TRUE(full.find("1", start).has_value());
        EXPECT_TRUE(full.find(std::to_string(c.held), start).has_value());
    }
}

// ----- over HTTP: as long and as many as the device sends a key again ---------------------------

class KeptAsLongAsTheDeviceSends : public BootedPlayer {
protected:
    int diamonds() const { return server.player(client.userIndex)->diamonds; }
};

// A draw whose answer was lost, sent again with its key as the device may (the reload popup's
// retry or the next start): after half an hour and a minute, a day, or the last second of the
// eight days; or after 4,095 newer requests of the account. It is answered as the first and
// charged once: 1,500 diamonds, 1,400 after the draw of 100.
TEST_F(KeptAsLongAsTheDeviceSends, ADrawSentAgainWithItsKeyIsChargedOnce) {
    struct Case {
        const char* name;
        std::int64_t later;
        int newer;
    };
    const Case cases[] = {
        {"after 31 minutes", 31 * 60, 0},
        {"a day later", kDay, 0},
        {"in the last second of eight days", 8 * kDay - 1, 0},
        {"after 4,095 newer requests", 60, 4095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.editPlayer(client.userIndex, [](gameserver::Player& p) { p.diamonds = 1500; });
        const GameClient::Reply first = client.post("gacha2", {{"code", "0"}});
        ASSERT_EQ(first.integer(0, "return"), 1) << first.body;
        const GameClient::Sent draw = client.lastSent();
        ASSERT_EQ(diamonds(), 1400);
        for (int i = 0; i < c.newer; ++i) ASSERT_EQ(client.post("ticketallvalue").status, 200);
        now += c.later;
        const GameClient::Reply again = client.resend(draw);
        EXPECT_EQ(again.body, first.body);
        EXPECT_TRUE(server.requests().back().repeat);
        EXPECT_EQ(diamonds(), 1400) << "charged twice";
    }
}

// ----- across a restart --------------------------------------------------------------------------

constexpr std::int64_t kNow = 1700000000;
constexpr const char* kPlatformKey = "lanternfox&*!";

std::string sealed(const std::string& json) {
    char* out = nullptr;
    Orvel::ZelOrvelCrypto(kPlatformKey).aesEncrypt256(json, &out);
    const std::string text = out ? out : "";
    std::free(out);
    return text;
}

std::string opened(const std::string& envelope) {
    char* plain = nullptr;
    const int n = Orvel::ZelOrvelCrypto(kPlatformKey).aesDecrypt256(envelope, &plain);
    const std::string text = n > 0 && plain ? std::string(plain) : std::string("<does not open>");
    std::free(plain);
    return text;
}

// The platform's coupon call as the client posts it.
GameClient::Reply confirmCoupon(GameClient& client, const std::string& coupon) {
    const std::string json = R"({"coupon":")" + coupon + R"(", "userId":"a1"})";
    return client.raw("POST", "/platform",
                      "serviceName=thornveil&function=confirmCoupon&data=" + GameClient::formEncode(sealed(json)) +
                          "&length=" + std::to_string(json.size()));
}

struct RestartCase {
    const char* name;
    // Applies the request once (a fresh key) and answers what it changed so far.
    std::function<GameClient::Reply(GameClient&)> apply;
    // What one application moves on the server, read from the record.
    std::function<long long(const gameserver::GameServer&, int userIndex)> applied;
    long long afterOnce;
    // What the first answer says, in its body (opened first when it is the platform's envelope).
    bool envelope;
    const char* says;
};

// A key's applied answer is kept with what the server keeps across a restart: the same sending
// after the restart is answered as its first was and changes nothing more, whether the request
// names an account (a ticket use: 5 tickets, 4 after one use) or none (the platform's coupon,
// used by one user after one redemption).
TEST(KeyedAnswersAcrossARestart, AKeyReplayedAfterARestartIsAnsweredAsItsFirstSending) {
    const RestartCase cases[] = {
        {"a ticket use",
         [](GameClient& client) {
             client.post("ticketcheck3", {{"code", "1"}});
             return client.post("ticketuse3", {{"code", "1"}});
         },
         [](const gameserver::GameServer& server, int userIndex) {
             return static_cast<long long>(gameserver::GameRules::ticketsNow(*server.player(userIndex), kNow));
         },
         4, false, "\"result_ticket\":4"},
        {"a coupon redeemed on the platform", [](GameClient& client) { return confirmCoupon(client, "SPRING"); },
         [](const gameserver::GameServer& server, int) {
             return static_cast<long long>(server.platform().coupons.at("SPRING").usedBy.size());
         },
         1, true, "\"item\":\"spring_300\""},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        gameserver::GameServerOptions options;
        options.clock = [] { return kNow; };
        options.logSink = [](const std::string&) {};
        auto server = std::make_unique<gameserver::GameServer>(options);
        server->editPlatform([](gameserver::PlatformState& platform) { platform.coupons["SPRING"].item = "spring_300"; });
        ASSERT_TRUE(server->start());
        const int port = server->port();
        GameClient client(port);
        client.bootNewDevice("device-restart");
        const GameClient::Reply first = c.apply(client);
        ASSERT_EQ(first.status, 200);
        const GameClient::Sent sending = client.lastSent();
        EXPECT_EQ(c.applied(*server, client.userIndex), c.afterOnce);

        server->stop();
        gameserver::GameWorld record = server->record();
        server.reset();
        gameserver::GameServer again(std::move(record));
        ASSERT_TRUE(again.start(port));
        const GameClient::Reply replayed = client.resend(sending);
        EXPECT_EQ(replayed.status, 200);
        EXPECT_EQ(replayed.body, first.body);
        EXPECT_NE((c.envelope ? opened(replayed.body) : replayed.body).find(c.says), std::string::npos)
            << replayed.body;
        ASSERT_FALSE(again.requests().empty());
        EXPECT_TRUE(again.requests().back().repeat) << "applied again after the restart";
        EXPECT_EQ(c.applied(again, client.userIndex), c.afterOnce);
        again.stop();
    }
}

}  // namespace
