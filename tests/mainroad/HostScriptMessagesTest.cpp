// What a failed script line says, as the host program tells it against the loopback server: a tap
// on the town before it takes touches names that cause (and wait-touchable waits it out), and a
// wait that gives up names the message the game showed (a taken nickname, a lost connection).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "c0ffee00c0ffee00c0ffee00c0ffee00";

// A new device of a known account from the server list into the town.
const std::string kToTheTown =
    std::string(mainroad_test::kServerListToTheTitle) + "+10 touch 640 360\n+0 wait-scene MainScene\n";

class HostScriptMessages : public ::testing::Test {
protected:
    HostScriptMessages() : server(mainroad_test::exampleServerOptions("goldmine", kDevice)) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    std::string scriptOf(const std::string& name, const std::string& text) {
        std::ofstream(scripts.file(name)) << text;
        return scripts.file(name);
    }

    gameserver::GameServer server;
    engine::testkit::TemporaryDirectory scripts;
};

// The town declines touches on its buildings for its first couple of seconds: a tap then fails
// naming that, where it failed as a label outside any touch area, or as a later wait.
TEST_F(HostScriptMessages, ATapOnTheTownBeforeItTakesTouchesNamesTheCauseAndWaitTouchableWaitsItOut) {
    for (const char* gap : {"+10", "+40"}) {
        SCOPED_TRACE(gap);
        HostRun early(server.port(), {"--script", scriptOf("early.script", kToTheTown + gap +
                                                                               " tap-text Gacha\n+0 wait-scene GachaBoxScene\n+0 end\n")});
        mainroad_test::writeDeviceId(early, kDevice);
        ASSERT_TRUE(early.run(120));
        EXPECT_EQ(early.exitCode(), 3);
        EXPECT_NE(early.errors().find("line 10: the tap on the label \"Gacha\" (987 181) came before the screen takes "
                                      "touches: the town declines touches on its buildings until the store's promotion "
                                      "check is over"),
                  std::string::npos)
            << early.errors();
    }
    HostRun waiting(server.port(), {"--script", scriptOf("waiting.script", kToTheTown +
                                                                            "+0 wait-touchable\n+0 tap-text Gacha\n"
                                                                            "+0 wait-scene GachaBoxScene\n+0 end\n")});
    mainroad_test::writeDeviceId(waiting, kDevice);
    ASSERT_TRUE(waiting.run(120));
    EXPECT_EQ(waiting.exitCode(), 0) << waiting.errors();
    EXPECT_EQ(waiting.scenes().back(), "GachaBoxScene");
}

// A new player who types a nickname that is taken: the banner that said so has faded when the
// wait for the confirmation gives up, and the failure names it.
TEST_F(HostScriptMessages, AWaitThatGivesUpNamesTheTakenNicknamesMessage) {
    server.makePlayer("d00dd00dd00dd00dd00dd00dd00dd00d", [](gameserver::Player& p) {
        p.nickname = "Wren";
        p.nicknameMade = true;
    });
    HostRun host(server.port(), {"--set", "nickname=Wren"});
    ASSERT_TRUE(host.run(300));
    EXPECT_EQ(host.exitCode(), 3);
    EXPECT_NE(host.errors().find("line 59: wait-node LastIdChangePopup gave up after 6000 frames; the screen showed "
                                 "the message \"That name is already taken.\" while it waited"),
              std::string::npos)
        << host.errors();
}

// A configuration that names a port no server listens on: the game shows "Connection lost" and
// the failure says so.
TEST_F(HostScriptMessages, AWaitThatGivesUpNamesTheLostConnection) {
    HostRun host(1);
    ASSERT_TRUE(host.run(300));
    EXPECT_EQ(host.exitCode(), 3);
    EXPECT_NE(host.errors().find("line 12: wait-text-of globalstr1425 globalstr1393 (\"Global 1\" or \"Korea 1\") gave "
                                 "up after 6000 frames; the screen shows the message "),
              std::string::npos)
        << host.errors();
    EXPECT_NE(host.errors().find("\"Connection lost\""), std::string::npos) << host.errors();
}

}  // namespace
