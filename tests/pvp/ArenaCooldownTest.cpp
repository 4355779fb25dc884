// The fight cool-down: its length by VIP level, the fight that starts it, none running when the
// arena is opened again, and its count at 1/59 s.
#include "ArenaTestFixture.h"
#include "battle/LoadingPopup.h"
#include "engine/director/Director.h"

using namespace arena_test;

namespace {

class Cooldown : public ArenaTest {
protected:
    // Fights opponent 0 and lets the reply in.
    void fightFirst(const char* reply = R"([{"return":1}])") {
        answer("contentsuse7", reply, 1);
        tap(1150.f, 517.f);
        ASSERT_TRUE(finishWaits());
    }
    // A fresh player's arena of that kind, its first fight fought.
    ArenaScreen* afterAFight(Arena a) {
        resetPlayer();
        ArenaScreen* arena = open(a);
        fightFirst();
        return arena;
    }
};

TEST_F(Cooldown, TheLengthFallsWithTheVipLevelAndNeverBelowNothing) {
    struct Case {
        int points;  // the first points of the level
        int level;
        int length;
    };
    for (const Case& c : {Case{0, 0, 500}, Case{70000, 9, 50}, Case{85000, 10, 0}, Case{105000, 11, 0},
                          Case{130000, 12, 0}}) {
        SCOPED_TRACE(c.level);
        save.setmyvippoint(c.points);
        for (const Arena a : {Arena::Vs, Arena::Pure}) {
            ArenaScreen* arena = open(a);
            ASSERT_NE(arena, nullptr);
            EXPECT_EQ(arena->cooldownTotal, c.length);
        }
    }
}

// From level 11 on the length was below zero, and a fetched fight left the fight button dead.
TEST_F(Cooldown, AtVipElevenAFightLeavesNoCooldownAndTheNextFightGoes) {
    save.setmyvippoint(105000);
    ArenaScreen* arena = open(Arena::Vs);
    fightFirst();
    EXPECT_NE(h().find<LoadingPopup>(), nullptr);
    EXPECT_EQ(arena->cooldownLeft, 0);
    EXPECT_EQ(arena->cooldownLabel->getString(), "Ready to fight");

    engine::Clock::advanceWallOverride(1);
    open(Arena::Vs);
    answer("contentsuse7", R"([{"return":1}])", 1);
    tap(1150.f, 517.f);
    h().step();
    EXPECT_EQ(sent("contentsuse7"), 2u);
    EXPECT_FALSE(showsMessage(25));
}

TEST_F(Cooldown, AFightWithEntriesLeftStartsItAndTheLastEntryStartsNone) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(a));
        ArenaScreen* arena = afterAFight(a);
        EXPECT_EQ(arena->entriesLeft, 4);
        EXPECT_EQ(arena->cooldownLeft, 500);
        EXPECT_EQ(save.getrealtempvalue4(), 500);
        EXPECT_EQ(a == Arena::Vs ? save.getvscooltime() : save.getpurevscooltime(), kNow - 1512365000);
        EXPECT_EQ(arena->cooldownLabel->getString(), "Next fight in 500 s");

        resetPlayer();
        const ContentsType type = a == Arena::Vs ? CONTENTS_ARENA : CONTENTS_PURE_ARENA;
        save.settodaycontentsuse(type, 1);
        arena = open(a);
        fightFirst();
        EXPECT_EQ(arena->entriesLeft, 0);
        EXPECT_EQ(save.gettodaycontentsuse(type), 0);
        EXPECT_EQ(arena->cooldownLeft, 0);
        EXPECT_EQ(a == Arena::Vs ? save.getvscooltime() : save.getpurevscooltime(), 0) << "nothing stored";
    }
}

// The fight's reply writes what it stores on its own frame; the screen stands still under the
// overlay made over the next frames, and its figures are drawn again on the frame the overlay
// shows, in both arenas.
TEST_F(Cooldown, AFightsFiguresAreDrawnOnTheFrameItsOverlayShows) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(a));
        resetPlayer();
        ArenaScreen* arena = open(a);
        answer("contentsuse7", R"([{"return":1}])", 1);
        tap(1150.f, 517.f);
        h().step();
        ASSERT_TRUE(h().stepUntil([] { return engine::Director::getInstance()->isBuildingOverFrames(); }, 240));
        EXPECT_EQ(arena->entriesLeft, 4);
        EXPECT_EQ(save.getrealtempvalue4(), 500);
        EXPECT_EQ(a == Arena::Vs ? save.getvscooltime() : save.getpurevscooltime(), kNow - 1512365000);
        int frames = 0;
        for (; frames < 10 && !h().find<LoadingPopup>(); ++frames) {
            EXPECT_EQ(arena->entriesLabel->getString(), "(5 / 5)") << "frame " << frames;
            EXPECT_EQ(arena->cooldownLabel->getString(), "Ready to fight") << "frame " << frames;
            h().step();
        }
        EXPECT_EQ(frames, 3) << "two parts, then the overlay";
        EXPECT_EQ(arena->entriesLabel->getString(), "(4 / 5)");
        EXPECT_EQ(arena->cooldownLabel->getString(), "Next fight in 500 s");
    }
}

// A fight starts the cool-down on its screen, and the screen opened again (as the fight's result
// opens it) has none running, whatever start the fight stored: the next fight goes at once.
TEST_F(Cooldown, AReopenedArenaHasNoCooldownRunning) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(a));
        ArenaScreen* arena = afterAFight(a);
        ASSERT_EQ(arena->cooldownLeft, 500);

        engine::Clock::advanceWallOverride(100);
        arena = open(a);
        EXPECT_EQ(arena->cooldownLeft, 0);
        EXPECT_EQ(save.getrealtempvalue4(), 0);
        EXPECT_EQ(arena->cooldownLabel->getString(), "Ready to fight");
        EXPECT_EQ(a == Arena::Vs ? save.getvscooltime() : save.getpurevscooltime(), kNow - 1512365000)
            << "the stored start stays as the fight wrote it";
        http->clearRequests();
        answer("contentsuse7", R"([{"return":1}])", 1);
        tap(1150.f, 517.f);
        h().step();
        EXPECT_FALSE(showsMessage(25));
        EXPECT_EQ(sent("contentsuse7"), 1u) << "the next fight is asked for";
        ASSERT_TRUE(finishWaits());
        engine::Clock::setWallOverride(kNow);
    }
}

TEST_F(Cooldown, TheCountFallsByOneEverySixtyFrames) {
    ArenaScreen* arena = open(Arena::Vs, true, 1);
    // Three seconds left of the cool-down a fight on this screen started.
    arena->cooldownLeft = 3;
    h().step(59);
    EXPECT_EQ(arena->cooldownLeft, 3);
    h().step();
    EXPECT_EQ(arena->cooldownLeft, 2);
    EXPECT_EQ(arena->cooldownLabel->getString(), "Next fight in 2 s");
    h().step(60);
    EXPECT_EQ(arena->cooldownLeft, 1);
    h().step(60);
    EXPECT_EQ(arena->cooldownLeft, 0);
    EXPECT_EQ(save.getrealtempvalue4(), 0);
    EXPECT_EQ(arena->cooldownLabel->getString(), "Ready to fight");
    h().step(120);
    EXPECT_EQ(arena->cooldownLeft, 0);
}

}  // namespace
