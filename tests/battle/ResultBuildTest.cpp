// A battle's result made over frames: the battle stands on screen while the result's parts are
// made, a part a frame, and the result then shows as the same screen, with the same stored
// values, as the result made at once from the same battle's end.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ResultTestFixture.h"
#include "battle/BATTLE_TYPE.h"
#include "battle/BattleResultScenes.h"
#include "battle/ResultPicturesAhead.h"
#include "net/IllusionEndReply.h"

using namespace result_test;

namespace {

// One battle's end with both ways to its result. The maker in atOnce returns a scene that the test
// opens itself, while overFrames returns nothing and brings the result up on its own some frames
// later.
struct BuildCase {
    const char* name;
    const char* scene;
    int parts;  // the frames the battle holds after the opener's
    std::function<void(SaveData&)> battleEnded;
    std::function<engine::Scene*()> atOnce;
    std::function<void()> overFrames;
};

// GoogleTest finds this by its name when it prints a parameter; without it a failure would show
// the struct as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// Outcome 1 is a win and 2 a defeat. Only the win has boxes, three of them, one for each reward
// row; the rows themselves are stored in both cases.
void stageEnded(SaveData& s, int outcome) {
    s.setwhatcontentcnt(BATTLE_TYPE_STAGE);
    s.setgameovercnt(outcome);
    s.setnormalstrongcnt(1);
    s.setrealtempvalue8(2);
    s.setrealtempvalue9(3);
    s.setboxeatcnt(outcome == 1 ? 3 : 0);
    // Gold, diamonds and a material.
    const int rows[3][3] = {{2, 500, 0}, {3, 20, 0}, {1, 2, 0}};
    // The setter takes the field before the row, the reverse of the table's own order: the 500 of
    // the first row goes in as field 1, row 0.
    for (int i = 0; i < 3; ++i)
        for (int f = 0; f < 3; ++f) s.setrecgameover(f, i, rows[i][f]);
}

const BuildCase kCases[] = {
    {"StageWon", "GameOverScene", 3, [](SaveData& s) { stageEnded(s, 1); },
     &BattleResultScenes::createGameOverScene, &BattleResultScenes::openGameOverScene},
    {"StageLost", "GameOverScene", 3, [](SaveData& s) { stageEnded(s, 2); },
     &BattleResultScenes::createGameOverScene, &BattleResultScenes::openGameOverScene},
    {"ArenaWon", "DraHellVsPureEndScene", 3,
     [](SaveData& s) {
         s.setwhatcontentcnt(BATTLE_TYPE_ARENA);
         s.setgameovercnt(1);
         s.setvsnowrank(20);
         s.setvsbest(15);
         s.setstartvsrank(20);
         s.setsendvalue2(12);
         s.setdrahellboxcnt(2);
         s.setbobcard(0, 7);
         s.setbobcard(1, 12);
     },
     &BattleResultScenes::createDraHellVsPureEndScene, &BattleResultScenes::openDraHellVsPureEndScene},
    // The guild duel's panel takes two parts more.
    {"GuildDuelWon", "DraHellVsPureEndScene", 5,
     [](SaveData& s) {
         s.setwhatcontentcnt(2);
         s.setgameovercnt(1);
         s.setbobcard(0, 3);
     },
     &BattleResultScenes::createDraHellVsPureEndScene, &BattleResultScenes::openDraHellVsPureEndScene},
    {"CaveWon", "CaveEndScene", 2,
     [](SaveData& s) {
         s.setwhatcontentcnt(BATTLE_TYPE_CAVE);
         s.setgameovercnt(1);
         s.setsendvalue1(0);
         s.setcaveboxcnt(3);
         s.setrealtempvalue7(2);
         s.setserverreturnvalue(1);
     },
     &BattleResultScenes::createCaveEndScene, &BattleResultScenes::openCaveEndScene},
    // The refusal's message comes over the last part, as it came over the scene made at once.
    {"MirrorWinRefused", "MirrorLoseEndScene", 2,
     [](SaveData& s) {
         s.setwhatcontentcnt(BATTLE_TYPE_MIRROR);
         s.setgameovercnt(1);
         s.setserverreturnvalue(0);
     },
     &BattleResultScenes::createMirrorLoseEndScene, &BattleResultScenes::openMirrorLoseEndScene},
    {"IllusionWon", "IllusionEndScene", 2,
     [](SaveData& s) {
         s.setwhatcontentcnt(BATTLE_TYPE_ILLUSION);
         s.setgameovercnt(1);
         s.setboxeatcnt(2);
         // Two gold rows of 100 and 200.
         for (int i = 0; i < 2; ++i) {
             const int fields[5] = {5, 0, 100 * (i + 1), 0, 0};
             for (int f = 0; f < 5; ++f) s.setrecgameover(f, i, fields[f]);
         }
         // Comes after the loop, once both rows are stored.
         IllusionEndReply::read(0, 2);
     },
     &BattleResultScenes::createIllusionEndScene, &BattleResultScenes::openIllusionEndScene},
};

class ResultMadeOverFrames : public ResultTest, public ::testing::WithParamInterface<BuildCase> {
protected:
    // These two are reached through static calls, so what they hold would outlast the fixture. The
    // test also calls this halfway, and its second run must not find anything left by the first.
    void TearDown() override {
        ResultPicturesAhead::reset();
        IllusionEndReply::takeRows();
        ResultTest::TearDown();
    }

    // What this frame drew, item by item.
    std::vector<std::string> screen() const {
        std::vector<std::string> out;
        for (const engine::DrawItem& item : h().drawList()) {
            char line[160];
            // Places are rounded to a tenth, so smaller differences do not count. The texture path
            // and the text are added outside the buffer, where their length cannot cut the line
            // short.
            std::snprintf(line, sizeof line, "|%d|%.1f,%.1f,%.1f,%.1f|%d,%d,%d|%d|%.1f|", item.tag, item.rect.origin.x,
                          item.rect.origin.y, item.rect.size.width, item.rect.size.height, item.color.r, item.color.g,
                          item.color.b, item.opacity, item.globalZ);
            out.push_back(std::string(item.typeName) + line + item.texturePath() + "|" + item.text);
        }
        return out;
    }
    static std::vector<std::string> storedValues() {
        std::vector<std::string> out;
        // Sorted keys give both runs the same order, whichever value was written first.
        for (const std::string& key : sortedKeys()) out.push_back(key + "=" + store().getString(key));
        return out;
    }
};

// The result made at once is recorded first, as plain strings that survive the teardown: its first
// screen, its stored values and its screen 90 frames on. The build over frames is then held
// against all three.
TEST_P(ResultMadeOverFrames, TheBattleHoldsWhileThePartsAreMadeThenTheResultMadeAtOnceShows) {
    const BuildCase& c = GetParam();
    c.battleEnded(savedata);
    open(c.atOnce());
    ASSERT_TRUE(runningIs(c.scene));
    const std::vector<std::string> shown = screen();
    const std::vector<std::string> booked = storedValues();
    h().step(90);
    const std::vector<std::string> later = screen();

    // The same battle's end on a fresh start.
    TearDown();
    // Pairs with the TearDown that GoogleTest calls when the test ends, so each SetUp still has
    // exactly one.
    SetUp();
    c.battleEnded(savedata);
    c.overFrames();
    // The number of parts is exact in both directions. For three parts the battle must run on
    // frames 1 to 3 and the result on frame 4, so a build that is a frame shorter or longer fails.
    for (int frame = 1; frame <= c.parts; ++frame) {
        h().step();
        ASSERT_TRUE(runningIs("BattleScene")) << "frame " << frame << " of the build";
    }
    h().step();
    ASSERT_TRUE(runningIs(c.scene)) << "the result shows on the frame after its last part";
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(storedValues(), booked);
    // The same 90 frames as in the first run, so that anything moving is compared at the same
    // moment.
    h().step(90);
    EXPECT_EQ(screen(), later) << "the result goes on as the one made at once";
}

INSTANTIATE_TEST_SUITE_P(Results, ResultMadeOverFrames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

}  // namespace
