// The town after the title on the desktop host, with the real desktop activity: the promotion
// check the title leaves pending is answered at once, as a device without a store answers it
// (no promoted product), so the town's tick and touches go on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameServer.h"
#include "HostRun.h"
#include "testing/TemporaryDirectory.h"

namespace {

using mainroad_test::HostRun;

// The second start of the app on the device of the main road (the tutorial points at the stage
// building): logo, title, town; 2.5 s into the town, past the promotion poll at 2 s, a touch on
// the stage building, which must open the stage map within one second of game time.
constexpr const char* kScript = R"(+0 wait-scene LogoScene
+0 wait-scene IntroScene
+0 wait-text Touch the screen to start
+10 touch 640 360
+0 wait-scene MainScene
+148 wait-picture Tutorial/tutorialone2.png
+0 tap-picture Tutorial/tutorialone2.png
+0 wait-limit 59
+0 wait-node StageMapPopup
+1 end
)";

TEST(TownAfterTitle, TheTownAnswersATouchRightAfterThePromotionCheck) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();

    engine::testkit::TemporaryDirectory dir;
    std::ofstream(dir.file("town.script")) << kScript;
    HostRun again(server.port(), {"--data", first.dataFolder(), "--script", dir.file("town.script")});
    ASSERT_TRUE(again.run());
    server.stop();

    EXPECT_EQ(again.exitCode(), 0) << "the stage map did not open within 59 frames of the touch\n"
                                   << again.errors() << again.output();
    const std::string log = again.log();
    const std::size_t asked = log.find("!!!! isPromRewardArrived");
    ASSERT_NE(asked, std::string::npos) << "the town did not ask for the promotion check";
    EXPECT_NE(log.find("!!!! promDiaFunction", asked), std::string::npos) << "the activity did not answer it";
    EXPECT_EQ(log.find("promotion check unanswered"), std::string::npos);
    EXPECT_EQ(log.find("does nothing on the desktop"), std::string::npos);
}

}  // namespace
