// The answers the server keeps by idempotency key: kept for half an hour, at most 4,096 of them,
// the oldest going first, and kept across a restart of the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "KeyedAnswers.h"
#include "core/ZelOrvelCrypto.h"

namespace {

using gameserver::KeyedAnswers;

KeyedAnswers::Answer answerOf(const std::string& body) { return {200, body, "POST /gacha2.php?code=0"}; }

TEST(KeyedAnswers, AnAnswerIsKeptForHalfAnHourAndTheOldestGoFirst) {
    // Seconds of the server's clock.
    const std::int64_t start = 1700000000;
    KeyedAnswers kept;
    kept.keep("a", answerOf("[1]"), start);
    kept.keep("b", answerOf("[2]"), start + 600);
    ASSERT_TRUE(kept.find("a", start + 1799).has_value());
    EXPECT_EQ(kept.find("a", start + 1799)->body, "[1]");
    EXPECT_FALSE(kept.find("a", start + 1800).has_value()) << "kept past half an hour";
    EXPECT_TRUE(kept.find("b", start + 2399).has_value());
    EXPECT_FALSE(kept.find("c", start).has_value());

    KeyedAnswers full;
    for (std::size_t i = 0; i <= KeyedAnswers::kMostKept; ++i) full.keep(std::to_string(i), answerOf("[]"), start);
    EXPECT_FALSE(full.find("0", start).has_value()) << "the oldest stays past the limit";
    EXPECT_TRUE(full.find("1", start).has_value());
    EXPECT_TRUE(full.find(std::to_string(KeyedAnswers::kMostKept), start).has_value());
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
