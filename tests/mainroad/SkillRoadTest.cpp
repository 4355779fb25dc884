// The skill screen end to end: the host program plays a returning player's road from the town's
// skills button through the six runes of the first skill and its grade step against the
// loopback game server over real HTTP, and both sides are read back afterwards.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "5c11a35e5c11a35e5c11a35e5c11a35e";

// The skill example's player: Rowan of level 10, 20,000 gold, stage 12 reached and twenty of
// each first material (skill 1's six runes at grade 1 need 9, 8, 8, 7 and 1 of materials 1 to 5).
class SkillRoad : public ::testing::Test {
protected:
    SkillRoad() : server(mainroad_test::exampleServerOptions("skill", kDevice)) {}

    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.exampleCast().player;
    }
    void TearDown() override { server.stop(); }

    // A new device of the returning player's: its id alone.
    void prepareDevice(const HostRun& host) { mainroad_test::writeDeviceId(host, kDevice); }

    gameserver::GameServer server;
    int player = 0;
};

TEST_F(SkillRoad, SixRunesAndAGradeStepFromTheTown) {
    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/skillroad.script"});
    prepareDevice(host);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    // The bag read for the visit, one rune per slot with the table's materials, the grade step.
    std::vector<std::string> skillPages;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        EXPECT_TRUE(r.refusal.empty() || mainroad_test::isNewDevicesFirstNickname(r)) << r.path << ": " << r.refusal;
        if (r.path == "/bag.php") skillPages.push_back("bag");
        if (r.path == "/skilllunupgrade.php") skillPages.push_back("rune " + r.param("luncode"));
        if (r.path == "/skillupgrade.php") skillPages.push_back("grade " + r.param("code"));
    }
    // (The title's full load read the bag before.)
    const std::vector<std::string> visit = {"bag", "rune 1", "rune 2", "rune 3", "rune 4", "rune 5", "rune 6", "grade 1"};
    ASSERT_GE(skillPages.size(), visit.size());
    EXPECT_EQ(std::vector<std::string>(skillPages.end() - static_cast<long>(visit.size()), skillPages.end()), visit);

    // Six runes at 1,000 and the grade step at 5,000: 9,000 gold left on both sides.
    const auto stored = server.player(player);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->skills[0].level, 2);
    EXPECT_EQ(stored->skills[0].runes, (std::array<int, 6>{}));
    EXPECT_DOUBLE_EQ(stored->gold, 9000.0);
    EXPECT_EQ(stored->bag1, (std::array<int, 35>{11, 12, 12, 13, 19}));
    EXPECT_NE(host.summary().find("gold 9000"), std::string::npos) << host.summary();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetbagvalue[0]", -1), 11);
    EXPECT_EQ(store.getInt("savsetbagvalue[4]", -1), 19);
    store.close();

    // Every text the screens showed is in the text table with its placeholders, every picture in
    // the size manifest, and no screen of them is left out of the game.
    std::istringstream lines(host.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
        EXPECT_EQ(line.find("-> SkillUpgradePopup: not in the game yet"), std::string::npos) << line;
    }
}

}  // namespace
