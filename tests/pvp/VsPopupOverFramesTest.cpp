// The arena made over frames, as the town, the guild hub and the arena's result open it: what it
// reads (the clock among it) in the opener's frame, its composition and its numbers on the next
// two frames while the screen in front stands still, then the push or the replace; from its entry
// on it draws what the arena made at once draws.
#include <ostream>
#include <string>
#include <vector>

#include "ArenaTestFixture.h"
#include "battle/ResultLinks.h"
#include "core/SaveDataRows.h"
#include "support/DrawnFrame.h"

using namespace arena_test;

namespace {

// The opponents' cards as a screen shows them: names and levels, gear, the second place's cover.
struct Cards {
    std::vector<std::string> labels;
    std::vector<int> codes;
    bool secondEmpty = false;
    bool operator==(const Cards&) const = default;
};

void PrintTo(const Cards& c, std::ostream* os) {
    for (const std::string& label : c.labels) *os << label << ' ';
    for (int code : c.codes) *os << code << ' ';
    *os << (c.secondEmpty ? "second empty" : "second shown");
}

class ArenaOverFrames : public ArenaTest {
public:
    VsPopup* runningArena() const { return dynamic_cast<VsPopup*>(h().scene()); }
};

TEST_F(ArenaOverFrames, TwoPartsThenTheShowAndFromItsEntryTheSameFramesAsMadeAtOnce) {
    open(Arena::Vs, true, 1);
    std::vector<std::string> atOnce{drawnFrame(h())};
    ASSERT_FALSE(atOnce[0].empty());
    for (int frame = 0; frame < 5; ++frame) {
        h().step();
        atOnce.push_back(drawnFrame(h()));
    }
    engine::Director::getInstance()->popScene();
    h().step(2);
    ASSERT_EQ(h().scene(), town);

    VsPopup::pushOverFrames();
    h().step(2);
    EXPECT_EQ(h().scene(), town) << "the town stays in front while the arena is made";
    h().step();
    ASSERT_NE(runningArena(), nullptr) << "pushed on the frame after the last part";
    EXPECT_EQ(drawnFrame(h()), atOnce[0]);
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        h().step();
        EXPECT_EQ(drawnFrame(h()), atOnce[static_cast<std::size_t>(frame)]);
    }
}

TEST_F(ArenaOverFrames, ThePureArenaTooDrawsFromItsEntryWhatItDrawsMadeAtOnce) {
    open(Arena::Pure, true, 1);
    std::vector<std::string> atOnce{drawnFrame(h())};
    ASSERT_FALSE(atOnce[0].empty());
    for (int frame = 0; frame < 3; ++frame) {
        h().step();
        atOnce.push_back(drawnFrame(h()));
    }
    engine::Director::getInstance()->popScene();
    h().step(2);
    ASSERT_EQ(h().scene(), town);

    PureVsPopup::pushOverFrames();
    h().step(2);
    EXPECT_EQ(h().scene(), town);
    h().step();
    ASSERT_NE(dynamic_cast<PureVsPopup*>(h().scene()), nullptr);
    for (int frame = 0; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0) h().step();
        EXPECT_EQ(drawnFrame(h()), atOnce[static_cast<std::size_t>(frame)]);
    }
}

// The faces' pictures load on a later part, yet they are the opponents of the opener's frame:
// a refresh that stores others meanwhile changes neither face nor empty place.
TEST_F(ArenaOverFrames, TheFacesAreThoseOfTheOpponentsReadInTheOpenersFrame) {
    storeOpponents({StoredOpponent{"Alder", 31, 38, {27, 7, 8, 9, 10, 11}, {}, 1001},
                    StoredOpponent{"Ghost", 50, 0, {35, 35, 35, 35, 35, 35}, {}, 1002},
                    StoredOpponent{"Cobalt", 33, 42, {28, 19, 20, 21, 22, 23}, {}, 1003}});
    VsPopup::pushOverFrames();
    save.setsendvspuregear(0, 0, 12);
    save.setsendvspuregear(1, 0, 5);
    save.setsendvspuregear(4, 1, 39);
    save.setsendvspuregear(4, 2, 0);
    ASSERT_TRUE(h().stepUntil([this] { return runningArena() != nullptr; }, 10));
    const VsPopup* arena = runningArena();
    EXPECT_EQ(picture(arena->opponentFaces[0]), "Face/27.png");
    EXPECT_EQ(picture(arena->opponentFaces[1]), "Face/1.png");
    EXPECT_EQ(picture(arena->opponentFaces[2]), "Face/28.png");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(arena->opponentFaces[i]->getAnchorPoint(), engine::Vec2(0.f, 0.f)) << i;
    EXPECT_TRUE(h().isShown(arena->emptyOpponentCards[1]));
    EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[2]));
}

// The arena opened on the frame an opponent list is stored shows what the store holds then, the
// writes made after the list on that frame included; opened again on a later frame, the same
// cards.
TEST_F(ArenaOverFrames, OnTheFrameAListIsStoredTheArenaShowsTheOpponentsTheStoreHolds) {
    h().step();
    const int gear[3][9] = {{27, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}, {28, 19, 20, 21, 22, 23}};
    const int plus[3][9] = {{1, 2, 3, 4, 5, 6}, {}, {6, 5, 4, 3, 2, 1}};
    const int levels[3] = {41, 42, 43};
    const int ranks[3] = {5, 6, 7};
    const std::string names[3] = {"Held0", "Held1", "Held2"};
    for (int i = 0; i < 3; ++i) {
        store().setString("vspurerefreshid" + std::to_string(i), names[i]);
        SaveDataRows::setsendvspuregearrow(i, gear[i], 9);
        SaveDataRows::setsendvspuregearrow(5 + i, plus[i], 9);
        save.setsendvspuregear(8, i, 2001 + i);
    }
    SaveDataRows::setsendvspuregearrow(3, levels, 3);
    SaveDataRows::setsendvspuregearrow(4, ranks, 3);
    save.setsendvspuregear(3, 2, 44);
    save.setsendvspuregear(4, 1, 0);

    auto cards = [this] {
        Cards seen;
        const VsPopup* arena = runningArena();
        for (int i = 0; i < 3; ++i) {
            seen.labels.push_back(arena->opponentNameLabels[i]->getString());
            seen.labels.push_back(arena->opponentLevelLabels[i]->getString());
            for (int s = 0; s < 6; ++s) seen.codes.push_back(arena->opponentGearCodes[i][s]);
        }
        seen.secondEmpty = h().isShown(arena->emptyOpponentCards[1]);
        return seen;
    };
    VsPopup::pushOverFrames();
    ASSERT_TRUE(h().stepUntil([this] { return runningArena() != nullptr && runningArena()->isBuilt(); }, 10));
    const Cards held = cards();
    EXPECT_EQ(held.labels[0], "Held0");
    EXPECT_EQ(held.labels[5], "44") << "written after the list, on its frame";
    EXPECT_TRUE(held.secondEmpty) << "the rank written after the list";
    EXPECT_EQ(held.codes[12], 28);

    engine::Director::getInstance()->popScene();
    h().step(2);
    VsPopup::pushOverFrames();
    ASSERT_TRUE(h().stepUntil([this] { return runningArena() != nullptr && runningArena()->isBuilt(); }, 10));
    EXPECT_EQ(cards(), held);
}

// The fight's result opens the arena again: it opens with no cool-down running, whatever start the
// fight stored, and the next fight can be asked for at once.
TEST_F(ArenaOverFrames, TheArenaTheResultOpensHasNoCooldownRunning) {
    // A fight 100 s ago of a 500 s cool-down; the arena's result replaces itself with the arena.
    save.setvscooltime(static_cast<int>(kNow - 100 - ArenaScreen::kClockBase));
    save.setrealtempvalue4(400);
    engine::Scene* result = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(result);
    h().step();
    ResultLinks::openArena();
    EXPECT_EQ(save.getrealtempvalue4(), 0) << "set in the opener's frame";
    engine::Clock::advanceWallOverride(1);
    ASSERT_TRUE(h().stepUntil([this] { return runningArena() != nullptr && runningArena()->isBuilt(); }, 10));
    EXPECT_EQ(runningArena()->cooldownLeft, 0);
    EXPECT_EQ(runningArena()->cooldownLabel->getString(), "Ready to fight");
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u) << "the result was replaced";
}

TEST_F(ArenaOverFrames, ThePureArenasResultReplacesItselfWithTheArenaMadeOverFrames) {
    // A pure fight 100 s ago of a 500 s cool-down; the result stands while the arena is made.
    save.setpurevscooltime(static_cast<int>(kNow - 100 - ArenaScreen::kClockBase));
    engine::Scene* result = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(result);
    h().step();
    save.setrealtempvalue4(400);
    ResultLinks::openPureArena();
    EXPECT_EQ(save.getrealtempvalue4(), 0) << "set in the opener's frame";
    engine::Clock::advanceWallOverride(1);
    h().step();
    EXPECT_EQ(h().scene(), result) << "the result stays in front while the arena is made";
    auto pure = [] { return dynamic_cast<PureVsPopup*>(engine::Director::getInstance()->getRunningScene()); };
    ASSERT_TRUE(h().stepUntil([&] { return pure() != nullptr; }, 10));
    EXPECT_EQ(pure()->cooldownLeft, 0) << "no cool-down running";
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u) << "the result was replaced";
}

}  // namespace
