/*
 * Checks that the counts shown before a compose agree with what a compose may really spend. SetUp
 * mixes spare copies with worn, preset and enhanced ones, and counts() asks the page for one
 * category and star. The main test then composes exactly the counted copies and asks again.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// Helmets of star 3 (codes 11..15): code 11 four times (111 worn at +0, 112 and 113 spare, 114 in
// preset 2) and once at +1 (115), code 13 twice (116, 117); a weapon of code 15 (201).
class EnhanceValuePages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        server.editPlayer(1, [](Player& p) {
            p.gear[0] = {GearEntry{111, 11, 0, 0}, GearEntry{112, 11, 0, 0}, GearEntry{113, 11, 0, 0},
                         GearEntry{114, 11, 0, 0}, GearEntry{115, 11, 1, 0}, GearEntry{116, 13, 0, 0},
                         GearEntry{117, 13, 0, 0}};
            p.gear[1] = {GearEntry{201, 15, 0, 0}};
            p.equipped = {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            p.equippedPlus = {};
            p.presets = {};
            p.presets[1] = {114, 0, 0, 0, 0, 0};
        });
    }
    std::vector<long long> counts(const std::string& category, const std::string& star) {
        const GameClient::Reply reply = client.post("enhancevalue", {{"category", category}, {"star", star}});
        std::vector<long long> out;
        // Slot k stands for code (star - 1) x 5 + 1 + k, so for star 3 gearvalue0 is code 11 and
        // gearvalue2 code 13.
        for (int k = 0; k < 5; ++k) out.push_back(reply.lastInteger("gearvalue" + std::to_string(k)));
        return out;
    }
};

TEST_F(EnhanceValuePages, TheCountsAreTheSpareCopiesAComposeMaySpend) {
    // Of the five copies of code 11, the worn one, the preset one and the +1 one are left out,
    // which leaves 2.
    EXPECT_EQ(counts("1", "3"), (std::vector<long long>{2, 0, 2, 0, 0}));
    EXPECT_EQ(counts("2", "3"), (std::vector<long long>{0, 0, 0, 0, 1}));
    EXPECT_EQ(counts("1", "1"), (std::vector<long long>{0, 0, 0, 0, 0}));
    // What a compose spends is gone from the count.
    const GameClient::Reply compose = client.post(
        "enhance3", {{"weaponvalue1", "2"}, {"weaponvalue2", "0"}, {"weaponvalue3", "2"}, {"weaponvalue4", "0"},
                     {"weaponvalue5", "0"}, {"category", "1"}, {"star", "3"}});
    ASSERT_EQ(compose.integer(2, "returnvalue"), 0) << compose.body;
    // Copies 111, 114 and 115 are still owned, yet none of them is spare, so the count is 0.
    EXPECT_EQ(counts("1", "3"), (std::vector<long long>{0, 0, 0, 0, 0}));
    // Values just outside the range get status 400, unlike star 1 above, which is valid but empty
    // and gets zeros.
    for (const auto& [category, star] : {std::pair{"0", "3"}, std::pair{"11", "3"}, std::pair{"1", "0"}, std::pair{"1", "8"}}) {
        EXPECT_EQ(client.post("enhancevalue", {{"category", category}, {"star", star}}).status, 400) << category << star;
    }
}

}  // namespace
