// The chat's report of a forbidden word: answered with the player's chat block, which the
// report itself does not change.
#include <gtest/gtest.h>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    return options;
}

TEST(ChatPages, TheReportAnswersThePlayersChatBlockEveryTime) {
    GameServer server(quiet());
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-chat", "Chatter");

    GameClient::Reply first = client.post("chatting_block");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.integer(0, "chatting_block"), 0);
    EXPECT_EQ(client.post("chatting_block").body, first.body) << "a repeated report answers as the first";
    EXPECT_EQ(server.player(client.userIndex)->chatBlock, 0);

    server.editPlayer(client.userIndex, [](Player& p) { p.chatBlock = 2; });
    EXPECT_EQ(client.post("chatting_block").integer(0, "chatting_block"), 2);

    // A stale login stamp or another account is refused without a reply to read.
    client.loginStamp += 1;
    EXPECT_EQ(client.post("chatting_block").status, 403);
    server.stop();
}

}  // namespace
