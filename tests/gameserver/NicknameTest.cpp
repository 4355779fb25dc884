/*
 * Starts a game server and talks to it through GameClient to pin down how nicknames are checked,
 * confirmed and changed, which words the filter refuses, and how push switches flip. A test boots
 * a device to get a user index, sets up the stored player directly with editPlayer, posts a
 * request, then compares the answered code and the player the server now holds. The table of
 * nickname cases shares a fixture with a second account holding a taken name; the other two tests
 * build their own servers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameClient.h"
#include "GameServer.h"
#include "testing/TemporaryDirectory.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

// The clock stands still at one fixed second and log lines are dropped, so results do not depend
// on when a test runs.
GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    return options;
}

// The rows below fill this struct by position, so a field added or moved here shifts their values.
// The fields up to checked prepare the player, code and name are sent, and the rest is what must
// come back or be stored.
struct NameCase {
    const char* label;
    bool made;            // the player already confirmed a nickname ("Ashen")
    int diamonds;
    std::string checked;  // the name the check last accepted, "" for none
    int code;
    std::string name;
    // In the table, 1 is a name that passed the check, 55 a name stored, 2 a taken name, 3 a
    // forbidden word, 4 a malformed name, 5 too few diamonds, 100 a code that does not fit the
    // player's made state, and 0 an unknown code.
    long long expectedReturn;
    const char* expectedNickname;
    // Storing a name does not by itself confirm it: "first unchecked" gets 55 for "Other", yet
    // stays unconfirmed because the check had last accepted "Ashen".
    bool expectedMade;
    int expectedDiamonds;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class NicknameCodes : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        rival.bootNewDevice("device-rival", "Taken");
        // Code 10 has to come before 11: confirming works only for the name the check accepted
        // last, and the rival's name should be a confirmed one.
        rival.post("uservalue", {{"code", "10"}, {"changeid", "Taken"}});
        rival.post("uservalue", {{"code", "11"}, {"changeid", "Taken"}});
        me.bootNewDevice("device-me", "Wanderer");
        const NameCase& c = GetParam();
        server.editPlayer(me.userIndex, [&c](Player& p) {
            p.diamonds = c.diamonds;
            p.checkedNickname = c.checked;
            if (c.made) {
                p.nickname = "Ashen";
                p.nicknameMade = true;
            }
        });
    }

    // Members are initialised in the order they are declared, so the server is started before the
    // clients ask for its port. Moving started below the clients would break that.
    GameServer server{quiet()};
    bool started = server.start();
    GameClient rival{server.port()};
    GameClient me{server.port()};
};

TEST_P(NicknameCodes, AnswerAndStoredName) {
    const NameCase& c = GetParam();
    GameClient::Reply reply = me.post("uservalue", {{"code", std::to_string(c.code)}, {"changeid", c.name}});
    // Refusals also arrive with status 200; the outcome is in "return" alone.
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.lastInteger("return"), c.expectedReturn);
    auto player = server.player(me.userIndex);
    EXPECT_EQ(player->nickname, c.expectedNickname);
    EXPECT_EQ(player->nicknameMade, c.expectedMade);
    EXPECT_EQ(player->diamonds, c.expectedDiamonds);
    // A request for the rival's name must not take it away from the rival either.
    EXPECT_EQ(server.player(rival.userIndex)->nickname, "Taken");
}

// "운영자" (an operator), a forbidden word of the resources' filter, and "방랑자", the Korean
// default nickname.
const std::string kForbiddenHangul = "\xEC\x9A\xB4\xEC\x98\x81\xEC\x9E\x90";
// Neither account holds this name, yet checking it answers 2, as for a taken one.
const std::string kDefaultHangul = "\xEB\xB0\xA9\xEB\x9E\x91\xEC\x9E\x90";
// One three-byte character ten times, 30 bytes in all. It passes the check while eleven Latin
// letters fail, so the length limit counts characters and not bytes.
const std::string kTenHangul = "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80"
                               "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80";

// Code 10 only checks, 11 sets the first name and 9 changes a confirmed one for 300 diamonds: 300
// leaves 0, while 299 is refused and stays 299. "admin#" answers 3 rather than 4, so the filter
// decides before the character rule. A remembered check does not excuse a forbidden word or a name
// taken since, as code 11 tests both again.
INSTANTIATE_TEST_SUITE_P(UserValue, NicknameCodes, ::testing::Values(
    NameCase{"check free", false, 100, "", 10, "Ashen", 1, "Wanderer", false, 100},
    NameCase{"check taken", false, 100, "", 10, "Taken", 2, "Wanderer", false, 100},
    NameCase{"check special", false, 100, "", 10, "Ash#en", 4, "Wanderer", false, 100},
    NameCase{"check space", false, 100, "", 10, "Ash en", 4, "Wanderer", false, 100},
    NameCase{"check empty", false, 100, "", 10, "", 4, "Wanderer", false, 100},
    NameCase{"check eleven letters", false, 100, "", 10, "Abcdefghijk", 4, "Wanderer", false, 100},
    NameCase{"check ten hangul", false, 100, "", 10, kTenHangul, 1, "Wanderer", false, 100},
    NameCase{"check broken text", false, 100, "", 10, "\xFF\xFE", 4, "Wanderer", false, 100},
    NameCase{"check forbidden word", false, 100, "", 10, "admin", 3, "Wanderer", false, 100},
    NameCase{"check forbidden hangul", false, 100, "", 10, kForbiddenHangul, 3, "Wanderer", false, 100},
    NameCase{"check forbidden inside", false, 100, "", 10, "xModerator", 1, "Wanderer", false, 100},
    NameCase{"check forbidden lower inside", false, 100, "", 10, "xoperatorx", 3, "Wanderer", false, 100},
    NameCase{"check forbidden and special", false, 100, "", 10, "admin#", 3, "Wanderer", false, 100},
    NameCase{"check the default name", false, 100, "", 10, "Wanderer", 2, "Wanderer", false, 100},
    NameCase{"check the korean default name", false, 100, "", 10, kDefaultHangul, 2, "Wanderer", false, 100},
    NameCase{"first checked", false, 100, "Ashen", 11, "Ashen", 55, "Ashen", true, 100},
    NameCase{"first unchecked", false, 100, "Ashen", 11, "Other", 55, "Other", false, 100},
    NameCase{"first checked then taken", false, 100, "Taken", 11, "Taken", 2, "Wanderer", false, 100},
    NameCase{"first unchecked taken", false, 100, "Ashen", 11, "Taken", 2, "Wanderer", false, 100},
    NameCase{"first unchecked forbidden", false, 100, "", 11, "admin", 3, "Wanderer", false, 100},
    NameCase{"first checked forbidden", false, 100, kForbiddenHangul, 11, kForbiddenHangul, 3, "Wanderer", false, 100},
    NameCase{"first the default again", false, 100, "Ashen", 11, "Wanderer", 55, "Wanderer", false, 100},
    NameCase{"first again", true, 100, "Ashen", 11, "Ashen2", 100, "Ashen", true, 100},
    NameCase{"change", true, 300, "", 9, "Birch", 55, "Birch", true, 0},
    NameCase{"change too poor", true, 299, "", 9, "Birch", 5, "Ashen", true, 299},
    NameCase{"change taken", true, 900, "", 9, "Taken", 2, "Ashen", true, 900},
    NameCase{"change forbidden", true, 900, "", 9, "gamemaster", 3, "Ashen", true, 900},
    NameCase{"change to the default name", true, 900, "", 9, "Wanderer", 2, "Ashen", true, 900},
    NameCase{"change without a name", false, 900, "", 9, "Birch", 100, "Wanderer", false, 900},
    NameCase{"unknown code", false, 100, "", 111, "Birch", 0, "Wanderer", false, 100}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "check free"
        // becomes "check_free". Labels must therefore be unique and free of other punctuation.
        std::string name = info.param.label;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// The words are the resources' own: a folder standing before the game's holds another filter,
// and the nickname codes and a guild's founding refuse its word alike, and no longer the game's.
TEST(NameFilter, NicknamesAndGuildNamesAreHeldToTheResourcesFilter) {
    engine::testkit::TemporaryDirectory folder;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the server is started.
    std::ofstream(std::filesystem::path(folder.path()) / "filter.json")
        << "// a test's own words\n{\"text\": {\"textFilter\": [\"Rowan\", \"\"]}}\n";
    GameServerOptions options = quiet();
    options.tableFolders = {folder.path()};
    GameServer server(options);
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-1");
    server.editPlayer(client.userIndex, [](Player& p) { p.diamonds = 5000; });
    // The word is found inside longer names too: at the start of "Rowanna" here, and in the middle
    // of "TheRowans" below.
    EXPECT_EQ(client.post("uservalue", {{"code", "10"}, {"changeid", "Rowanna"}}).lastInteger("return"), 3);
    EXPECT_EQ(client.post("uservalue", {{"code", "11"}, {"changeid", "Rowan"}}).lastInteger("return"), 3);
    EXPECT_EQ(client.post("guildmake", {{"guildname", "TheRowans"}}).integer(1, "return"), 3);
    EXPECT_EQ(client.post("uservalue", {{"code", "10"}, {"changeid", "admin"}}).lastInteger("return"), 1)
        << "an empty entry matches nothing, and the game's words are not this folder's";
    EXPECT_EQ(client.post("guildmake", {{"guildname", "admins"}}).integer(1, "return"), 55);
    // Code 10 accepted "admin" above but stored nothing, so the default name remains.
    EXPECT_EQ(server.player(client.userIndex)->nickname, "Wanderer");
}

// Codes 3 and 8 flip positions 2 and 7 of the array, the code less one. Posting 3 a second time
// turns its switch back on, so a code toggles and does not set.
TEST(PushSwitches, EachCodeFlipsItsOwnSwitch) {
    GameServer server(quiet());
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-1");
    EXPECT_EQ(client.post("uservalue", {{"code", "3"}, {"changeid", "Wanderer"}}).lastInteger("return"), 1);
    EXPECT_EQ(server.player(1)->push, (std::array<int, 8>{1, 1, 0, 1, 1, 1, 1, 1}));
    client.post("uservalue", {{"code", "3"}, {"changeid", "Wanderer"}});
    client.post("uservalue", {{"code", "8"}, {"changeid", "Wanderer"}});
    EXPECT_EQ(server.player(1)->push, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 0}));
    GameClient::Reply values = client.post("userallvalue9", {{"timezone", "UTC"}});
    // The switch of code 3 is reported as uservalue13 and that of code 8 as uservalue18.
    EXPECT_EQ(values.integer(0, "uservalue13"), 1);
    EXPECT_EQ(values.integer(0, "uservalue18"), 0);
}

}  // namespace
