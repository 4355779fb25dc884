// A way back taken twice in one frame: the back button tapped and the back key pressed (or the
// button tapped twice) before the next frame leaves the screen once, back to the screen the
// player opened it from. The host program plays the server's seeded player (`--road-player`)
// from the title to each screen as config/everyroad.script does, against the loopback game
// server over real HTTP, and the scenes it enters are read back.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "5eed0a115eed0a115eed0a115eed0a11";

// The town dragged to its right end, where the tower and the guild hall stand.
const char* const kTownToItsRightEnd =
    "+60 down 1250 400\n+1 move 1000 400\n+1 move 750 400\n+1 move 500 400\n+1 move 250 400\n"
    "+1 move 0 400\n+1 up 0 400\n";

enum class Way { ButtonThenKey, KeyThenButton, ButtonTwice };

struct WayBack {
    const char* name;
    // From the town to the screen, as the road through every area goes there.
    std::string opening;
    const char* screen;
    // Where its way back lands: the screen it was opened from.
    const char* opener;
    Way way;
};

void PrintTo(const WayBack& row, std::ostream* out) { *out << row.name; }

// A tap after the way back's first input, in its frame, is a raw touch where the back button is
// drawn (85 666): a tap line would refuse it, the screen no longer taking touches, which is the
// point of the case.
std::string wayLines(Way way) {
    switch (way) {
        case Way::ButtonThenKey: return "+30 tap-picture Button/backbutton.png\n+0 key back\n";
        case Way::KeyThenButton: return "+30 key back\n+0 touch 85 666\n";
        case Way::ButtonTwice: return "+30 tap-picture Button/backbutton.png\n+0 touch 85 666\n";
    }
    return "";
}

const std::string kArena = "+60 touch 430 250\n+0 wait-text Choose an arena\n+10 touch 365 130\n+0 wait-scene VsPopup\n";
const std::string kPureArena = "+60 touch 430 250\n+0 wait-text Choose an arena\n+10 touch 915 130\n+0 wait-scene PureVsPopup\n";
const std::string kGear = "+60 tap-picture MainScene/bottombutton_1.png\n+0 wait-scene GearScene\n+0 wait-gone ServerLoadingPopup\n";

const std::vector<WayBack> kWaysBack = {
    {"Arena", kArena, "VsPopup", "MainScene", Way::ButtonThenKey},
    {"PureArena", kPureArena, "PureVsPopup", "MainScene", Way::ButtonThenKey},
    {"PureArenaButtonTwice", kPureArena, "PureVsPopup", "MainScene", Way::ButtonTwice},
    {"TownRankingSheet",
     "+60 tap-picture Button/rankbutton3.png\n+0 wait-node AllRankingPopup\n+20 tap-text Arena\n+0 wait-text Briar\n"
     "+20 touch 668 344\n+0 wait-scene RankInformationScene\n",
     "RankInformationScene", "MainScene", Way::ButtonThenKey},
    {"ArenaRankingSheet",
     kArena + "+30 touch 685 60\n+0 wait-node RankingPopup\n+20 touch 668 214\n+0 wait-scene RankInformationScene\n",
     "RankInformationScene", "VsPopup", Way::ButtonThenKey},
    {"GachaHall", "+60 tap-text Gacha\n+0 wait-scene GachaBoxScene\n", "GachaBoxScene", "MainScene", Way::ButtonThenKey},
    {"Equipment", kGear, "GearScene", "MainScene", Way::ButtonThenKey},
    {"EquipmentKeyThenButton", kGear, "GearScene", "MainScene", Way::KeyThenButton},
    {"PlusLevel", kGear + "+20 touch 847 498\n+0 wait-node GearInformationPopup\n+20 touch 456 176\n+0 wait-scene GanghwaScene\n",
     "GanghwaScene", "GearScene", Way::ButtonThenKey},
    {"Tower", std::string(kTownToItsRightEnd) + "+90 tap-picture MainScene/contens23.png\n+0 wait-scene MuhanTopScene\n+0 wait-text Floor 1\n",
     "MuhanTopScene", "MainScene", Way::ButtonThenKey},
    {"GuildShop",
     std::string(kTownToItsRightEnd) + "+90 tap-text Guild\n+0 wait-scene GuildScene\n+0 wait-text Guild ranking\n"
         "+60 down 1100 500\n+1 move 900 500\n+1 move 700 500\n+1 move 600 500\n+1 up 600 500\n"
         "+60 tap-text Guild shop\n+0 wait-scene GuildShopScene\n",
     "GuildShopScene", "GuildScene", Way::ButtonThenKey},
};

class WayBackOnce : public ::testing::TestWithParam<WayBack> {
protected:
    static gameserver::GameServerOptions seededOptions() {
        gameserver::GameServerOptions options = mainroad_test::roadServerOptions();
        options.roadPlayerDevice = kDevice;
        return options;
    }
};

TEST_P(WayBackOnce, LeavesTheScreenOnceToWhereItWasOpenedFrom) {
    const WayBack& row = GetParam();
    gameserver::GameServer server(seededOptions());
    ASSERT_TRUE(server.start());
    const std::string script = ::testing::TempDir() + "/wayback-" + row.name + ".script";
    // After the way back the screen under it must stand and take the player's next step.
    std::ofstream(script) << mainroad_test::everyRoadTitleSection() << row.opening << wayLines(row.way) << "+0 wait-scene " << row.opener
                          << "\n+90 end\n";
    HostRun host(server.port(), {"--script", script});
    mainroad_test::writeDeviceId(host, kDevice);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    server.stop();

    EXPECT_EQ(host.log().find("the last scene is popped"), std::string::npos) << "the game ended";
    EXPECT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = host.scenes();
    ASSERT_GE(scenes.size(), 2u) << host.output();
    EXPECT_EQ(scenes[scenes.size() - 2], row.screen) << host.output();
    EXPECT_EQ(scenes.back(), row.opener) << host.output();
}

INSTANTIATE_TEST_SUITE_P(Screens, WayBackOnce, ::testing::ValuesIn(kWaysBack),
                         [](const ::testing::TestParamInfo<WayBack>& info) { return std::string(info.param.name); });

}  // namespace
