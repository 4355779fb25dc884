// The arena made over frames, as the town, the guild hub and the arena's result open it: what it
// reads (the clock among it) in the opener's frame, its composition and its numbers on the next
// two frames while the screen in front stands still, then the push or the replace; from its entry
// on it draws what the arena made at once draws.
#include <string>
#include <vector>

#include "ArenaTestFixture.h"
#include "battle/ResultLinks.h"
#include "support/DrawnFrame.h"

using namespace arena_test;

namespace {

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

TEST_F(ArenaOverFrames, TheCooldownLeftIsTheOneOfTheOpenersFrame) {
    // A fight 100 s ago of a 500 s cool-down; the arena's result replaces itself with the arena.
    save.setvscooltime(static_cast<int>(kNow - 100 - ArenaScreen::kClockBase));
    engine::Scene* result = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(result);
    h().step();
    ResultLinks::openArena();
    EXPECT_EQ(save.getrealtempvalue4(), 400) << "read in the opener's frame";
    // The clock goes on while it is made.
    engine::Clock::advanceWallOverride(1);
    ASSERT_TRUE(h().stepUntil([this] { return runningArena() != nullptr; }, 10));
    EXPECT_EQ(runningArena()->cooldownLeft, 400);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u) << "the result was replaced";
}

TEST_F(ArenaOverFrames, ThePureArenasResultReplacesItselfWithTheArenaMadeOverFrames) {
    // A pure fight 100 s ago of a 500 s cool-down; the result stands while the arena is made.
    save.setpurevscooltime(static_cast<int>(kNow - 100 - ArenaScreen::kClockBase));
    engine::Scene* result = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(result);
    h().step();
    ResultLinks::openPureArena();
    EXPECT_EQ(save.getrealtempvalue4(), 400) << "read in the opener's frame";
    engine::Clock::advanceWallOverride(1);
    h().step();
    EXPECT_EQ(h().scene(), result) << "the result stays in front while the arena is made";
    auto pure = [] { return dynamic_cast<PureVsPopup*>(engine::Director::getInstance()->getRunningScene()); };
    ASSERT_TRUE(h().stepUntil([&] { return pure() != nullptr; }, 10));
    EXPECT_EQ(pure()->cooldownLeft, 400);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u) << "the result was replaced";
}

}  // namespace
