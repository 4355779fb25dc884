// A new player's road, end to end: the host program plays the main job's script against the
// loopback game server over real HTTP, and the road is read back from what the host printed,
// what the server was asked and what both sides stored.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

// The road: the scenes entered and the requests answered, in order.
const std::vector<std::string> kScenes = {
    "ServerChoosePopup",    // the server list, from the distribution server
    "LogoScene",            // version check, account, session, first nickname, title ranking
    "TutorialDragonScene",  // the scripted first battle
    "TutorialScene",        // the story
    "IntroScene",           // the title: the full load
    "MainScene",            // the town: the guide, the nickname, the stage map and detail
    "BattleScene",          // stage 1-1, won
    "GameOverScene",        // its result, which leads on to stage 1-2
    "BattleScene",          // stage 1-2, lost
    "GameOverScene",        // its result, which leads back to the town
    "MainScene",            // the guide's third dialogue
    "GachaBoxScene",        // the three free draws, each card turned in its own scene
    "TutorialGachaOneScene", "GachaBoxScene", "TutorialGachaOneScene", "GachaBoxScene",
    "TutorialGachaOneScene", "GachaBoxScene",
    "MainScene",            // to the equipment screen
    "GearScene",            // the three drawn items worn
    "MainScene",            // the stage map again
    "BattleScene",          // stage 1-2 again, won
    "GameOverScene",        // its result, back to the town
    "MainScene",            // the fourth dialogue, a rune, the last dialogue and the reward
};
const std::vector<std::string> kRequests = {
    // Boot.
    "POST /dist/servercode.php", "POST /dist/version.php", "POST /user5.php", "POST /session.php",
    "POST /uservalue.php", "POST /introrank2.php",
    // The title's full load and the town's arrival.
    "GET /booknewtouch.php", "POST /bag.php", "GET /quest2.php", "GET /skill.php", "POST /userallvalue9.php",
    "POST /introrank2.php", "POST /pushtoken.php", "POST /event_check2.php",
    // The town asks the publisher platform whether the account is banned.
    "POST /platform",
    // The nickname: its check, then the first nickname made.
    "POST /uservalue.php", "POST /uservalue.php",
    // Stage 1-1: the start's checks, the ticket spent, the won stage reported.
    "POST /event_check2.php", "POST /ticketcheck3.php", "POST /ticketallvalue.php", "POST /ticketuse3.php",
    "POST /ticketallvalue.php", "POST /gameover.php", "POST /ticketallvalue.php",
    // Stage 1-2 from the result: lost, so nothing is reported; the tutorial refills the tickets.
    "POST /event_check2.php", "POST /ticketcheck3.php", "POST /ticketallvalue.php", "POST /ticketuse3.php",
    "POST /ticketallvalue.php", "POST /ticketallvalue.php",
    // Back in the town; the three draws ask nothing. The equipment screen: each tab's list,
    // the drawn item worn, the list again.
    "POST /userallvalue9.php", "POST /event_check2.php", "POST /platform",
    "POST /gear2.php", "POST /userallvalue9.php", "POST /ganghwagearing2.php", "POST /gear2.php",
    "POST /gear2.php", "POST /ganghwagearing2.php", "POST /gear2.php",
    "POST /gear2.php", "POST /ganghwagearing2.php", "POST /gear2.php",
    // Stage 1-2 again, won and reported.
    "POST /event_check2.php", "POST /ticketcheck3.php", "POST /ticketallvalue.php", "POST /ticketuse3.php",
    "POST /ticketallvalue.php", "POST /gameover.php", "POST /ticketallvalue.php",
    // The town; the skill screen's rune upgrade; the tutorial's reward.
    "POST /userallvalue9.php", "POST /event_check2.php", "POST /platform",
    "POST /bag.php", "POST /skilllunupgrade.php", "POST /tutorialbosang.php", "POST /ticketallvalue.php",
};

std::vector<std::string> requestLines(const gameserver::GameServer& server) {
    std::vector<std::string> lines;
    for (const gameserver::RequestRecord& r : server.requests()) lines.push_back(r.method + " " + r.path);
    return lines;
}

// Every request with all it carried and how it was answered, for comparing two runs.
std::string requestRecords(const gameserver::GameServer& server) {
    std::string text;
    for (const gameserver::RequestRecord& r : server.requests()) {
        text += r.method + " " + r.path + " " + std::to_string(r.status) + " " + r.refusal;
        for (const auto& [key, value] : r.params) {
            // A platform envelope starts from a fresh random vector: compare what it carried.
            if (r.path == "/platform" && key == "data") continue;
            // The round-trip times the session request reports are measured on the wall clock.
            if (key == "clientVer") {
                text += " " + key + "=" + value.substr(0, value.rfind(" p(")) + " p(...)";
                continue;
            }
            text += " " + key + "=" + value;
        }
        text += "\n";
    }
    return text;
}

// The publisher platform's calls as the server deciphered them.
std::string platformCalls(const gameserver::GameServer& server) {
    std::string text;
    for (const gameserver::PlatformState::Call& call : server.platform().calls) text += call.function + " " + call.json + "\n";
    return text;
}

// The whole tutorial played on a new device, checked against the road: the scenes, the requests,
// each answered.
void playTheRoad(HostRun& host, const gameserver::GameServer& server) {
    host.playWholeMainJob();
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    EXPECT_EQ(host.scenes(), kScenes) << host.output();
    EXPECT_EQ(requestLines(server), kRequests);
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
    }
}

class MainRoad : public ::testing::Test {
protected:
    MainRoad() : server(mainroad_test::roadServerOptions()) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    gameserver::GameServer server;
};

TEST_F(MainRoad, ANewPlayerPlaysTheRoadAndBothSidesKeepTheirProgress) {
    HostRun host(server.port());
    ASSERT_NO_FATAL_FAILURE(playTheRoad(host, server));

    // What the requests said: the names checked and made, the stage reported as won.
    const auto& requests = server.requests();
    ASSERT_EQ(requests.size(), kRequests.size());
    // The session reports the round trips before it: the server list's, the version check's
    // and the account's, each answered in the frame after its request (1/59 s, 16 ms);
    // the least stays 0, as a new device has stored none. The host reports no app version.
    EXPECT_EQ(requests[3].param("clientVer"), "gpg(7.8.5),176  p(0,16,16)");
    EXPECT_EQ(requests[4].param("code"), "11");
    EXPECT_EQ(requests[4].param("changeid"), "Wanderer") << "the first run's provisional nickname";
    EXPECT_EQ(requests[15].param("code"), "10");
    EXPECT_EQ(requests[15].param("changeid"), "Rowan") << "the typed nickname, checked";
    EXPECT_EQ(requests[16].param("code"), "11");
    EXPECT_EQ(requests[16].param("changeid"), "Rowan");
    EXPECT_EQ(requests[18].param("code"), "1") << "a stage battle's ticket";
    EXPECT_EQ(requests[20].param("code"), "1");
    EXPECT_EQ(requests[22].param("nowstage1"), "1") << "chapter 1";
    EXPECT_EQ(requests[22].param("nowstage2"), "1") << "stage 1";
    EXPECT_EQ(requests[22].param("sotangonoff"), "0") << "fought, not swept";
    // The drawn items worn, one per slot, each as it came (+0).
    for (size_t i : {35u, 38u, 41u}) {
        EXPECT_EQ(requests[i].param("weaponcode"), "2") << i;
        EXPECT_EQ(requests[i].param("category"), std::to_string((i - 35) / 3 + 1)) << i;
        EXPECT_EQ(requests[i].param("ganghwacnt"), "0") << i;
    }
    EXPECT_EQ(requests[48].param("nowstage2"), "2") << "stage 1-2 won at the second try";
    EXPECT_EQ(requests[54].param("code"), "1") << "the first skill's rune";
    EXPECT_EQ(requests[54].param("luncode"), "1");

    // The server made the account for this device, with the typed nickname; stages 1 and 2 of
    // the normal difficulty are cleared, the drawn items worn and the first rune engraved.
    const std::string device = host.deviceId();
    const auto player = server.playerByDeviceKey(device);
    ASSERT_TRUE(player.has_value()) << "no account for the device";
    EXPECT_EQ(player->nickname, "Rowan");
    // Each arrival in the town checked the ban, naming the account as server 13's ("m") user,
    // and was told not banned.
    const gameserver::PlatformState platform = server.platform();
    ASSERT_EQ(platform.calls.size(), 3u);
    for (const gameserver::PlatformState::Call& call : platform.calls) {
        EXPECT_EQ(call.function, "getBannedUser");
        EXPECT_EQ(call.json, "{\"userId\":\"m" + std::to_string(player->userIndex) + "\"}");
    }
    EXPECT_TRUE(host.log().find("OnBanUserFromOrvel success: 1 info: 1 banned: 0") != std::string::npos);
    EXPECT_TRUE(player->nicknameMade);
    EXPECT_EQ(player->progress, (std::array<int, 3>{3, 1, 1}));
    EXPECT_EQ(player->equipped[0], 2);
    EXPECT_EQ(player->equipped[1], 2);
    EXPECT_EQ(player->equipped[2], 2);
    EXPECT_FALSE(player->battleGrant) << "the spent ticket's result was reported";
    EXPECT_TRUE(player->gold > 5000 || player->diamonds > 100 || player->xp > 0 || player->level > 1)
        << "the won stage paid its rewards";

    // The device keeps the account, the nickname and the tutorial's end.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetuuidonoff", 0), 99) << "the device has an account";
    EXPECT_EQ(store.getInt("savsetrecaccessindex", 0), player->userIndex);
    EXPECT_EQ(store.getString("savsetmyidchar", ""), "Rowan");
    EXPECT_EQ(store.getInt("savsettutorialcnt", -1), 999) << "the tutorial is over";
    store.close();

    // The player's values at the end are the server's: the result applied what the server paid.
    char summary[160];
    std::snprintf(summary, sizeof summary, "player: gold %.0f, diamonds %d, stages 3/1/1, tutorial 999, account yes",
                  player->gold, player->diamonds);
    EXPECT_EQ(host.summary(), summary);

    // Every text the road showed is in the text table with the placeholders its screen fills,
    // every picture in the size manifest.
    const std::string log = host.log();
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
    }
}

// A second new player on the same running server: another device (another seed in a fresh data
// folder) and a nickname of its own given to the script. Without a name of its own the second
// player stops at the nickname, which the first player holds.
TEST_F(MainRoad, TwoNewPlayersPlayTheTutorialOnOneRunningServer) {
    HostRun first(server.port());
    first.playWholeMainJob();
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    HostRun second(server.port(), {"--seed", "7", "--set", "nickname=Birch"});
    second.playWholeMainJob();
    ASSERT_TRUE(second.run());
    ASSERT_EQ(second.exitCode(), 0) << second.errors() << second.output();

    ASSERT_NE(first.deviceId(), second.deviceId());
    const auto rowan = server.playerByDeviceKey(first.deviceId());
    const auto birch = server.playerByDeviceKey(second.deviceId());
    ASSERT_TRUE(rowan.has_value());
    ASSERT_TRUE(birch.has_value());
    EXPECT_EQ(rowan->nickname, "Rowan");
    EXPECT_EQ(birch->nickname, "Birch");
    EXPECT_NE(rowan->userIndex, birch->userIndex);
    for (const HostRun* run : {&first, &second}) {
        EXPECT_EQ(run->scenes(), kScenes) << run->output();
        EXPECT_NE(run->summary().find(", stages 3/1/1, tutorial 999, account yes"), std::string::npos) << run->summary();
    }

    HostRun third(server.port(), {"--seed", "8"});
    third.playWholeMainJob();
    ASSERT_TRUE(third.run());
    EXPECT_EQ(third.exitCode(), 3) << "the nickname Rowan is taken";
    EXPECT_NE(third.errors().find("wait-node LastIdChangePopup gave up"), std::string::npos) << third.errors();
}

// Twenty new players, one after another on one running server, each a device of its own seed:
// whatever the server's draws paid them at the first stages, each engraves the first rune and
// ends the tutorial, and what the device shows at the end is what the server keeps.
TEST_F(MainRoad, TwentyNewPlayersOnOneServerEachFinishTheTutorial) {
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string nickname = "Rowan" + std::to_string(seed);
        HostRun host(server.port(), {"--seed", std::to_string(seed), "--set", "nickname=" + nickname});
        host.playWholeMainJob();
        ASSERT_TRUE(host.run());
        EXPECT_EQ(host.exitCode(), 0) << host.errors();
        EXPECT_EQ(host.scenes(), kScenes) << host.output();

        const auto player = server.playerByDeviceKey(host.deviceId());
        ASSERT_TRUE(player.has_value());
        EXPECT_EQ(player->nickname, nickname);
        EXPECT_EQ(player->skills[0].runes, (std::array<int, 6>{1, 0, 0, 0, 0, 0})) << "the first skill's first rune";
        EXPECT_TRUE(player->tutorialRewardTaken);
        char summary[160];
        std::snprintf(summary, sizeof summary, "player: gold %.0f, diamonds %d, stages 3/1/1, tutorial 999, account yes",
                      player->gold, player->diamonds);
        EXPECT_EQ(host.summary(), summary);

        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
        EXPECT_EQ(store.getInt("savsettutorialcnt", -1), 999);
        for (int m = 0; m < 35; ++m) {
            EXPECT_EQ(store.getInt("savsetbagvalue[" + std::to_string(m) + "]", -1), player->bag1[static_cast<size_t>(m)])
                << "material " << m + 1;
        }
        store.close();
    }
}

// The tutorial on a Korean device: it lists server 1 ("한국 1"), and the script's texts, waited for
// and tapped by their keys, are the Korean ones; the road is the English road.
TEST(MainRoadInKorean, TheWholeTutorialPlaysOnServerOne) {
    gameserver::GameServerOptions options = mainroad_test::roadServerOptions();
    options.serverNumber = 1;
    options.serverCodes = {1};
    gameserver::GameServer server(options);
    ASSERT_TRUE(server.start());
    HostRun host(server.port(), {"--language", "ko"});
    ASSERT_NO_FATAL_FAILURE(playTheRoad(host, server));
    for (const gameserver::RequestRecord& r : server.requests()) {
        if (!r.param("server_dist").empty()) {
            EXPECT_EQ(r.param("server_dist"), "1") << r.path;
        }
    }
    const auto player = server.playerByDeviceKey(host.deviceId());
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->nickname, "Rowan");
    EXPECT_EQ(player->progress, (std::array<int, 3>{3, 1, 1}));
    EXPECT_NE(host.summary().find(", stages 3/1/1, tutorial 999, account yes"), std::string::npos) << host.summary();
    // The town at the end speaks Korean: its gacha building's name plate, say.
    EXPECT_NE(host.dump().find("\"가챠\""), std::string::npos) << host.dump();
    server.stop();
}

TEST_F(MainRoad, TheSameRoadTwiceIsTheSameRoad) {
    gameserver::GameServer second(mainroad_test::roadServerOptions());
    ASSERT_TRUE(second.start());
    HostRun first(server.port());
    HostRun again(second.port());
    first.playWholeMainJob();
    again.playWholeMainJob();
    ASSERT_TRUE(first.run());
    ASSERT_TRUE(again.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    ASSERT_EQ(again.exitCode(), 0) << again.errors();

    // The slowest frame is timed on the machine's clock: the one line that may differ.
    auto road = [](const std::string& output) {
        std::istringstream lines(output);
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("slowest frame: ", 0) != 0) kept += line + "\n";
        }
        return kept;
    };
    EXPECT_EQ(road(first.output()), road(again.output())) << "the scenes, their frames and the player's state";
    EXPECT_NE(first.output().find("\nslowest frame: "), std::string::npos) << first.output();
    EXPECT_FALSE(first.dump().empty());
    EXPECT_EQ(first.dump(), again.dump()) << "the last screen, node by node and draw by draw";
    EXPECT_EQ(requestRecords(server), requestRecords(second)) << "the requests with everything they carried";
    EXPECT_EQ(platformCalls(server), platformCalls(second)) << "the platform calls, deciphered";
    EXPECT_EQ(first.deviceId(), again.deviceId());
    second.stop();
}

}  // namespace

namespace {

// The device language the host reports is the one the game's first screen speaks.
TEST_F(MainRoad, TheHostsLanguageOptionIsTheGamesLanguage) {
    auto hangulIn = [](const std::string& text) {
        int count = 0;
        // Hangul syllables are U+AC00..U+D7A3: UTF-8 lead bytes 0xEA..0xED.
        for (unsigned char c : text) count += (c >= 0xEA && c <= 0xED) ? 1 : 0;
        return count;
    };
    engine::testkit::TemporaryDirectory folder;
    std::ofstream(folder.file("first.script")) << "30 end\n";
    HostRun korean(server.port(), {"--script", folder.file("first.script"), "--language", "ko"});
    ASSERT_TRUE(korean.run());
    ASSERT_EQ(korean.exitCode(), 0) << korean.errors();
    HostRun english(server.port(), {"--script", folder.file("first.script"), "--language", "en"});
    ASSERT_TRUE(english.run());
    ASSERT_EQ(english.exitCode(), 0) << english.errors();

    EXPECT_GT(hangulIn(korean.dump()), 0) << korean.dump();
    EXPECT_EQ(hangulIn(english.dump()), 0) << english.dump();
}

}  // namespace
