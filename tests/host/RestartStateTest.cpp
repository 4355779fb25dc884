// What a run that ends its process for a restart leaves for the next process: read back as it
// was written, names with blanks whole, and a state without the device's clock refused.
#include <gtest/gtest.h>

#include <fstream>

#include "explore/RestartState.h"
#include "testing/TemporaryDirectory.h"

namespace {

TEST(RestartState, ReadsBackWhatItWrote) {
    engine::testkit::TemporaryDirectory folder;
    RestartState state;
    state.step = 579;
    state.line = 1300;
    state.wall = 1767229999;
    state.startedAt = 1798000000.25;
    state.restarts = 2;
    state.reinstall = true;
    state.random = "5489 12 34";
    state.upsetsRandom = "7 8";
    state.upsetCounts = {3, 7200, 4, 9, 1, 2, 3};
    state.plantDone = true;
    state.serverGold = 1020000;
    state.serverDiamonds = 5000;
    state.tutorial = 999;
    state.kept = 1;
    state.clean = true;
    state.taps = {{3, "MainScene/Button/x.png 12 40"}, {1, "Global 1"}};
    state.reached = {{0, "MainScene"}, {12, "MainScene > GearScene after GuildScene"}};
    state.pages["gear2 (read)"] = PageWays::Counts{4, 3, 1, 0, 0, 0};
    state.pages["diashop"] = PageWays::Counts{6, 2, 3, 2, 1, 1};
    state.textsMet = {{{"MainScene", "Gold #"}, "\"Gold 120\" cut\tat its box", 7}, {{"GachaScene", "VIP *"}, "over \"Lock\"", 1}};
    const std::string path = folder.path() + "/" + RestartState::kFile;
    ASSERT_TRUE(state.write(path));
    std::string error;
    const std::optional<RestartState> read = RestartState::read(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->step, 579);
    EXPECT_EQ(read->line, 1300);
    EXPECT_EQ(read->wall, 1767229999);
    EXPECT_DOUBLE_EQ(read->startedAt, 1798000000.25);
    EXPECT_EQ(read->restarts, 2);
    EXPECT_TRUE(read->reinstall);
    EXPECT_EQ(read->random, "5489 12 34");
    EXPECT_EQ(read->upsetsRandom, "7 8");
    EXPECT_EQ(read->upsetCounts, state.upsetCounts);
    EXPECT_TRUE(read->plantDone);
    EXPECT_EQ(read->serverGold, 1020000);
    EXPECT_EQ(read->serverDiamonds, 5000);
    EXPECT_EQ(read->tutorial, 999);
    EXPECT_EQ(read->kept, 1);
    EXPECT_TRUE(read->clean);
    EXPECT_EQ(read->taps, state.taps);
    EXPECT_EQ(read->reached, state.reached);
    EXPECT_EQ(read->pages, state.pages);
    ASSERT_EQ(read->textsMet.size(), 2u);
    EXPECT_EQ(read->textsMet[0].known.screen, "MainScene");
    EXPECT_EQ(read->textsMet[0].known.text, "Gold #");
    EXPECT_EQ(read->textsMet[0].evidence, "\"Gold 120\" cut at its box");  // its tab a blank
    EXPECT_EQ(read->textsMet[0].times, 7);
    EXPECT_EQ(read->textsMet[1].known.text, "VIP *");
    EXPECT_EQ(read->textsMet[1].times, 1);
}

// The server's balances at the end before are what the next process's full load is compared with:
// a road player's millions of gold read back a few units short would count as a grant made twice.
TEST(RestartState, KeepsTheServersBalancesToTheLastUnit) {
    struct Case {
        double gold;
        double diamonds;
    };
    const Case cases[] = {{1260325, 22325}, {2272285, 19331}, {1999999999, 1234567}, {1230104.75, 22600}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        engine::testkit::TemporaryDirectory folder;
        RestartState state;
        state.wall = 1767229999;
        state.serverGold = c.gold;
        state.serverDiamonds = c.diamonds;
        const std::string path = folder.path() + "/" + RestartState::kFile;
        ASSERT_TRUE(state.write(path));
        std::string error;
        const std::optional<RestartState> read = RestartState::read(path, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->serverGold, c.gold);
        EXPECT_EQ(read->serverDiamonds, c.diamonds);
    }
}

TEST(RestartState, RefusesAStateWithoutTheDevicesClock) {
    engine::testkit::TemporaryDirectory folder;
    const std::string path = folder.path() + "/restart.state";
    std::ofstream(path) << "step 4\nline 9\n";
    std::string error;
    EXPECT_FALSE(RestartState::read(path, error));
    EXPECT_EQ(error, path + " holds no clock (\"wall\")");
    EXPECT_FALSE(RestartState::read(folder.path() + "/none", error));
    EXPECT_EQ(error, "cannot read " + folder.path() + "/none");
}

}  // namespace
