// The collection book and the gear-pack shop on the host program against the loopback game
// server over real HTTP: the player of the main road, once the tutorial is over, opens the book
// (its flags are fetched), looks at a new entry (reported seen and paid once by the server), reads
// the materials' tab and closes it, then opens the gear-pack shop (its reserved flags are
// checked) with its drop rates, buys the pack reserved for it and turns the two cards of its
// reveal before going back to the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

TEST(BookRoad, TheBookReportsAFirstLookAndTheGearPackShopOpensAfterItsCheck) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    // Four helmets found: codes 1 and 3 seen, 8 and 35 new.
    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.book[0].fill(0);
        p.book[0][0] = 2;
        p.book[0][2] = 2;
        p.book[0][7] = 1;
        p.book[0][34] = 1;
        p.shop.reservedPacks[7] = 1;  // the 5-star pack of position 3: product 24
    });
    const int diamonds = server.player(player->userIndex)->diamonds;
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/book.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    std::vector<std::string> asked;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        if (r.path == "/booknewtouch.php" || r.path == "/packagecheck.php" || r.path == "/diashoporvel3.php") {
            asked.push_back(r.method + " " + r.path + (r.param("code").empty() ? "" : " " + r.param("code")));
        }
    }
    // The town's start reads the book too; then the book button, the first look, the shop's check,
    // the purchase popup's check of the reservation and the grant.
    ASSERT_GE(asked.size(), 5u);
    const std::vector<std::string> last(asked.end() - 5, asked.end());
    EXPECT_EQ(last, (std::vector<std::string>{"GET /booknewtouch.php", "POST /booknewtouch.php 1",
                                              "POST /packagecheck.php 0", "POST /packagecheck.php 24",
                                              "POST /diashoporvel3.php 24"}));
    const std::vector<std::string> scenes = again.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 2, scenes.end()),
              (std::vector<std::string>{"PackGearResultPopup", "MainScene"}));

    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->book[0][34], 2) << "the entry looked at is seen";
    EXPECT_EQ(after->book[0][7], 1) << "the other new entry stays new";
    EXPECT_EQ(after->diamonds, diamonds + 15 + 2800);
    EXPECT_EQ(after->shop.gearPacks[7], 1);
    EXPECT_EQ(after->shop.reservedPacks[7], 0) << "granted on its reservation";

    const std::string log = again.log();
    EXPECT_EQ(log.find("MainScene -> BookPopup"), std::string::npos);
    EXPECT_EQ(log.find("MainScene -> PackGearPopup"), std::string::npos);
    EXPECT_EQ(log.find("-> PackGearResultPopup: not in the game yet"), std::string::npos);
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

}  // namespace
