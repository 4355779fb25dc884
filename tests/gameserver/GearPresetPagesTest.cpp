/*
 * Checks how a player switches between three gear presets on a loopback server. A choice is posted
 * as a preset number, and its effect is then read from the stored player, the gear list and the
 * account load, which have to agree. The switches in the main test build on each other, because
 * choosing a preset changes both what is worn and what the presets hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::GearEntry;
using gameserver::Player;

namespace {

// The clock stands still and the log is swallowed, so a run doesn't depend on the time of day and
// prints no server output.
GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    return options;
}

// A player who owns three items of category 1 (uids 101 +0 code 1, 102 +2 code 7, 103 +0 code
// 12), wears the second one with preset 1 active, keeps the third in preset 3; preset 2 is empty.
class GearPresetPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1", "Wanderer");
        server.editPlayer(1, [](Player& p) {
            // The last value of an entry is its new mark, and the list reports it turned round:
            // 103 is stored with 1 and read as new2 = 0, 101 is stored with 0 and read as new0 =
            // 1.
            p.gear[0] = {GearEntry{101, 1, 0, 0}, GearEntry{102, 7, 2, 0}, GearEntry{103, 12, 0, 1}};
            p.equipped[0] = 7;
            p.equippedPlus[0] = 2;
            p.presets[0] = {};
            p.presets[1] = {};
            p.presets[2] = {103, 0, 0, 0, 0, 0};
            p.activePreset = 1;
        });
    }
    // Takes any number, including ones that name no preset, so the range test can use it too.
    int choose(int preset) {
        return client.post("presetsetting", {{"code", std::to_string(preset)}}).integer(0, "return");
    }

    // Members are built in this order: the server has to be started before the client asks for its
    // port. SetUp then checks `started`.
    GameServer server{quiet()};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(GearPresetPages, TheWornGearLeadsTheListAndTheNewMarkReadsZero) {
    GameClient::Reply gear = client.post("gear2", {{"category", "1"}});
    EXPECT_EQ(gear.integer(0, "gearindex0"), 102) << "the worn item comes first";
    EXPECT_EQ(gear.integer(0, "gearindex1"), 101);
    EXPECT_EQ(gear.integer(0, "gearindex2"), 103);
    EXPECT_EQ(gear.integer(1, "new2"), 0) << "not yet seen";
    EXPECT_EQ(gear.integer(1, "new0"), 1);
    EXPECT_EQ(gear.integer(5, "num"), 1);
    EXPECT_EQ(gear.integer(6, "presetindex0"), 102) << "the active preset is what is worn";
}

TEST_F(GearPresetPages, APresetIsAppliedStoredOnceEmptyAndARepeatIsAnsweredAsBefore) {
    struct Step {
        int preset;
        int answer;
        int wornCode;
        int wornPlus;
        int active;
    };
    // Preset 3 puts on uid 103 (preset 1 keeps uid 102); the empty preset 2 keeps what is worn
    // and answers 2; its repeat changes nothing; preset 1 puts uid 102 on again; preset 2 now
    // holds uid 103 and puts it on.
    const Step steps[] = {{3, 1, 12, 0, 3}, {2, 2, 12, 0, 2}, {2, 2, 12, 0, 2}, {1, 1, 7, 2, 1}, {2, 1, 12, 0, 2}};
    // The rows share one server and can't be reordered: each starts from the gear and presets the
    // row before it left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.preset);
        EXPECT_EQ(choose(s.preset), s.answer);
        auto p = server.player(1);
        EXPECT_EQ(p->equipped[0], s.wornCode);
        EXPECT_EQ(p->equippedPlus[0], s.wornPlus);
        EXPECT_EQ(p->activePreset, s.active);
        GameClient::Reply values = client.post("userallvalue9", {{"timezone", "UTC"}});
        EXPECT_EQ(values.integer(0, "uservalue36"), s.wornCode) << "the account reload wears it too";
        EXPECT_EQ(client.post("gear2", {{"category", "1"}}).integer(5, "num"), s.active);
    }
    // Presets 1 and 2 were empty in SetUp, so these uids were stored by the switches themselves:
    // 102 was kept for preset 1, and preset 2 took over 103, which was worn when it was first
    // chosen.
    EXPECT_EQ(server.player(1)->presets[1][0], 103);
    EXPECT_EQ(server.player(1)->presets[0][0], 102);
}

TEST_F(GearPresetPages, OnlyPresetsOneToThreeExist) {
    // A number out of range is a normal reply with 0 and keeps the active preset; text that is no
    // number gets status 400 instead.
    for (int code : {0, 4, -1}) EXPECT_EQ(choose(code), 0) << code;
    EXPECT_EQ(server.player(1)->activePreset, 1);
    EXPECT_EQ(client.post("presetsetting", {{"code", "x"}}).status, 400);
}

}  // namespace
