// The mailbox on the host program against the loopback game server over real HTTP: the player
// of the main road, the tutorial over, opens the mail, claims the platform's diamond gift, the
// server's diamond post and its ticket post, and closes it. Both sides agree on what came in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(MailRoad, AGiftAndTwoPostsAreClaimedOnceEach) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    int userIndex = 0;
    ASSERT_NO_FATAL_FAILURE(mainroad_test::playTheTutorialThrough(road, userIndex));
    const auto player = server.player(userIndex);
    ASSERT_TRUE(player.has_value());
    // The platform keeps a gift of 100 diamonds for the account ("m": server 13).
    const std::string platformUser = "m" + std::to_string(userIndex);
    server.editPlatform([&platformUser](gameserver::PlatformState& platform) {
        platform.mails[platformUser].push_back({"gift-1", "d100", "Welcome back"});
    });
    const int diamondsBefore = player->diamonds;
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/mail/mail.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    std::vector<std::string> pages;
    std::vector<std::string> functions;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        for (const char* page : {"/postbox.php", "/postboxget2.php", "/csdia.php"}) {
            if (r.path == page) pages.push_back(r.path);
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"/postbox.php", "/csdia.php", "/postboxget2.php", "/postbox.php",
                                               "/postboxget2.php", "/postbox.php"}));
    server.editPlatform([&functions](gameserver::PlatformState& platform) {
        for (const auto& call : platform.calls) {
            if (call.function == "getMailList" || call.function == "deleteMail") functions.push_back(call.function);
        }
    });
    EXPECT_EQ(functions, (std::vector<std::string>{"getMailList", "deleteMail", "getMailList"}));

    // 100 diamonds of the gift, 500 of the post (kind 10), and 15 tickets.
    const auto after = server.player(userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->diamonds, diamondsBefore + 600);
    EXPECT_TRUE(after->mail.posts.empty());
    server.editPlatform([&platformUser](gameserver::PlatformState& platform) {
        EXPECT_TRUE(platform.mails[platformUser].empty());
    });

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(road.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmydiavalue", -1), after->diamonds);
    store.close();

    std::istringstream lines(again.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("PostPopup: not in the game yet"), std::string::npos) << line;
    }
    for (const std::string& line : again.unknownResourceLines()) ADD_FAILURE() << line;
    server.stop();
}

}  // namespace
