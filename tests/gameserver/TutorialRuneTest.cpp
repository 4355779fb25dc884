// The tutorial leads a new player from the first stages straight to the first skill's first rune,
// whose popup cannot be left before it is engraved: the loopback server's stage results must
// leave the player holding that rune's materials, whatever its draws, and only while the rune is
// still due. Each case plays the same requests on two servers of one seed: the player of the
// case, and the same player past the tutorial, whose rows are the plain draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

struct Row {
    long long kind;
    long long amount;
    long long category;
    bool operator==(const Row&) const = default;
};

constexpr int kBoxes = 2;  // what the tutorial's first battle drops: one box in each of its two waves
constexpr int kMaterialRow = 1;

struct Played {
    std::vector<Row> rows;
    Player after;
    long long runeAnswer = -1;
};

// A new device on a fresh server of `seed`, its record edited, one won stage reported with the
// tutorial battle's boxes; then, when `rune` is above 0, the first rune of the first skill asked
// for with `rune` of material 1 (the tutorial's rune: one of material 1 at grade 1, tier 1).
Played play(std::uint64_t seed, void (*edit)(Player&), bool pastTutorial, const char* page, int stage, int rune) {
    Played played;
    GameServer server(gameserver_test::seeded(seed));
    if (!server.start()) return played;
    GameClient client(server.port());
    client.bootNewDevice("device-rune");
    client.fullLoad();
    server.editPlayer(client.userIndex, [&](Player& p) {
        edit(p);
        if (pastTutorial) p.tutorialOver = true;
    });
    client.post("ticketuse3", {{"code", "1"}});
    GameClient::Params params = {{"boxvalue", std::to_string(kBoxes)}, {"nowstage1", "1"}, {"nowstage2", std::to_string(stage)}};
    if (std::string(page) == "gameover") params.emplace_back("sotangonoff", "0");
    const GameClient::Reply result = client.post(page, params);
    for (int j = 0; j < kBoxes; ++j) {
        const std::string n = std::to_string(j);
        played.rows.push_back({result.integer(0, "whatcode" + n), result.integer(1, "givevalue" + n), result.integer(2, "whatgearcode" + n)});
    }
    if (rune > 0) {
        GameClient::Params runeParams = {{"code", "1"}, {"luncode", "1"}, {"whatitem1", "1"}, {"whatitemvalue1", std::to_string(rune)}};
        for (int i = 2; i <= 6; ++i) {
            runeParams.emplace_back("whatitem" + std::to_string(i), "0");
            runeParams.emplace_back("whatitemvalue" + std::to_string(i), "0");
        }
        played.runeAnswer = client.post("skilllunupgrade", runeParams).integer(0, "return");
    }
    played.after = *server.player(client.userIndex);
    server.stop();
    return played;
}

long long materialPaid(const std::vector<Row>& rows) {
    long long paid = 0;
    for (const Row& row : rows) paid += row.kind == kMaterialRow ? row.amount : 0;
    return paid;
}

struct Case {
    const char* name;
    void (*edit)(Player&);
    const char* page;
    int stage;
    int held;  // of material 1 before the stage
    int owed;  // of material 1 the first rune still needs: 0 when it is not due or needs none
};

const Case kCases[] = {
    {"a new player at stage 1-1", [](Player&) {}, "gameover", 1, 0, 1},
    {"a new player already holding the material", [](Player& p) { p.bag1[0] = 1; }, "gameover", 1, 1, 0},
    // Tier 2 multiplies grade 1's counts by 5: five of material 1, more than two rows pay.
    {"the first rune at tier 2", [](Player& p) { p.skills[0].tier = 2; }, "gameover", 1, 0, 5},
    {"the first rune engraved", [](Player& p) { p.skills[0].runes[0] = 1; }, "gameover", 1, 0, 0},
    {"the tutorial over", [](Player& p) { p.tutorialOver = true; }, "gameover", 1, 0, 0},
    // Grade 2's first rune: 3 of material 7, 6 of 4, 2 of 9; none of stage 1-1's.
    {"the first skill at grade 2", [](Player& p) { p.skills[0].level = 2; }, "gameover", 1, 0, 0},
    // Stage 1-3 pays material 2, which the first rune does not need.
    {"stage 1-3", [](Player& p) { p.progress[0] = 3; }, "gameover", 3, 0, 0},
    // Difficulty 2 pays into the second bag, from which no rune is made.
    {"difficulty 2", [](Player&) {}, "gameover2", 1, 0, 0},
};

TEST(TutorialRune, AStageResultPaysTheFirstRunesMissingMaterialWhileTheRuneIsDue) {
    int plainWithoutMaterial = 0;
    for (const Case& c : kCases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            const Played plain = play(seed, c.edit, true, c.page, c.stage, 0);
            const Played played = play(seed, c.edit, false, c.page, c.stage, c.owed);
            ASSERT_EQ(plain.rows.size(), static_cast<size_t>(kBoxes));
            ASSERT_EQ(played.rows.size(), static_cast<size_t>(kBoxes));
            const long long plainPaid = materialPaid(plain.rows);
            if (c.stage == 1 && plainPaid == 0) ++plainWithoutMaterial;
            if (c.owed <= plainPaid) {
                EXPECT_EQ(played.rows, plain.rows) << "nothing owed: the plain draw";
            } else {
                EXPECT_EQ(materialPaid(played.rows), c.owed) << "what was short, and no more";
                int differing = 0;
                for (size_t j = 0; j < played.rows.size(); ++j) {
                    if (played.rows[j] == plain.rows[j]) continue;
                    ++differing;
                    EXPECT_EQ(played.rows[j].kind, kMaterialRow) << "row " << j;
                    EXPECT_EQ(played.rows[j].category, 0) << "row " << j;
                }
                EXPECT_EQ(differing, 1) << "one row pays it; the other rows are the draw's";
            }
            if (std::string(c.page) == "gameover" && c.stage == 1) {
                // As the result scene applies the rows on the device; a rune owed is engraved.
                EXPECT_EQ(played.after.bag1[0], c.held + materialPaid(played.rows) - c.owed);
            }
            if (c.owed > 0) {
                EXPECT_EQ(played.runeAnswer, 1);
                EXPECT_EQ(played.after.skills[0].runes[0], 1);
            }
        }
    }
    EXPECT_GT(plainWithoutMaterial, 0) << "some plain draws pay no material: the cases above meet the shortfall";
}

}  // namespace
