// The chat on the host: a player who has played the main road comes back past stage 5, and the
// town's chat connects to the host's in-process chat hub. The host plays the title and the town
// against the loopback game server over real HTTP; another player speaks through the hub.
#include <gtest/gtest.h>

#include <string>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

TEST(ChatRoad, AReturningPlayerChatsInTheTown) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();

    // Since then the player has reached stage 6 and finished the tutorial.
    const int userIndex = mainroad_test::finishTutorialOnDevice(first);
    ASSERT_GT(userIndex, 0);
    server.editPlayer(userIndex, [](gameserver::Player& p) { p.progress[0] = 6; });

    HostRun again(server.port(), {"--data", first.dataFolder(), "--script",
                                  std::string(THORNVEIL_FIXTURES) + "/chat/chatroad.script"});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::string log = again.log();
    EXPECT_NE(log.find("!!!!! ChattingPopup state  :7"), std::string::npos);
    // The town's arrival and its chat went over real HTTP; the chat itself asked the game
    // server nothing.
    bool loaded = false;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path;
        EXPECT_NE(r.path, "/chatting_block.php");
        loaded = loaded || r.path == "/userallvalue9.php";
    }
    EXPECT_TRUE(loaded);
    const std::string dump = again.dump();
    // The lines keep the quotes they travel in; the dump writes a quote escaped.
    EXPECT_NE(dump.find("[13_Rowan] : \\\"Hello everyone\\\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("[13_Mira] : \\\"Welcome, Rowan\\\""), std::string::npos);
    server.stop();
}

}  // namespace
