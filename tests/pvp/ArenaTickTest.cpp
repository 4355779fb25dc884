// The arena's frame tick at 1/59 s: the entry cover, the label and currency pulses, the order of
// its steps in each arena, and the back key's guard.
#include <algorithm>

#include "ArenaTestFixture.h"
#include "pvp/RankingPopup.h"

using namespace arena_test;

namespace {

class Tick : public ArenaTest {};

TEST_F(Tick, TheEntryCoverIsGoneOnTheThirteenthFrame) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        ArenaScreen* arena = open(a, true, 1);
        EXPECT_EQ(arena->fadeCover->getOpacity(), 255);
        h().step(12);
        EXPECT_EQ(arena->fadeCover->getOpacity(), 15);
        h().step();
        EXPECT_EQ(arena->fadeCover->getOpacity(), 0);
        EXPECT_EQ(arena->coverAlpha, 0);
    }
}

// The screen's first frame shows its black cover over the player's side; the opponents' cards
// come one a frame after it, before the cover is a quarter gone, and a press waits for them.
TEST_F(Tick, TheOpponentsCardsComeOneAFrameWhileTheEntryCoverIsUp) {
    save.settodaycontentsuse(CONTENTS_ARENA, 0);
    ArenaScreen* arena = open(Arena::Vs, true, 1);
    const char* const names[3] = {"Alder", "Briar", "Cobalt"};
    const auto namesShown = [&] {
        int n = 0;
        for (const char* name : names) n += h().showsText(name) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(namesShown(), 0);
    EXPECT_TRUE(h().showsText("Arena"));
    // A press on the first opponent's fight before its card is made does nothing.
    tap(1150.f, 517.f);
    h().step();
    EXPECT_FALSE(showsMessage(5));
    EXPECT_EQ(namesShown(), 1);
    for (int frame = 2; frame <= 3; ++frame) {
        h().step();
        EXPECT_EQ(namesShown(), frame) << frame;
    }
    EXPECT_TRUE(arena->isBuilt());
    EXPECT_EQ(arena->fadeCover->getOpacity(), 195);
    EXPECT_EQ(arena->opponentRankLabels[2]->getString(), "Rank 42");
    tap(1150.f, 517.f);
    h().step();
    EXPECT_TRUE(showsMessage(5));
}

TEST_F(Tick, AFightWithoutEntriesPulsesTheEntriesUpToOnePointFourEight) {
    save.settodaycontentsuse(CONTENTS_ARENA, 0);
    ArenaScreen* arena = open(Arena::Vs);
    tap(1150.f, 517.f);
    EXPECT_TRUE(showsMessage(5));
    EXPECT_EQ(arena->pulseTarget, 2);
    float peak = 0.f;
    int frames = 0;
    while (arena->pulseTarget != 0 && frames < 100) {
        h().step();
        peak = std::max(peak, arena->entriesLabel->getScale());
        ++frames;
    }
    EXPECT_NEAR(peak, 1.48f, 1e-4f);
    EXPECT_FLOAT_EQ(arena->entriesLabel->getScale(), 1.f);
    EXPECT_FLOAT_EQ(arena->cooldownLabel->getScale(), 1.f);
    // Six frames up, the turn, six frames down to 1.0.
    EXPECT_EQ(frames, 13);
}

TEST_F(Tick, AChangedBalanceRedrawsTheNumbersAndPulsesGoldOrDiamondsUpToOnePointTwo) {
    ArenaScreen* arena = open(Arena::Pure);
    struct Case {
        int code;
        engine::Label* label;
        engine::Label* other;
    };
    for (const Case& c : {Case{2, arena->goldLabel, arena->diaLabel}, Case{3, arena->diaLabel, arena->goldLabel}}) {
        SCOPED_TRACE(c.code);
        save.setmydiavalue(1234);
        save.setmygoldvalue(98765.0);
        save.setmainvaluenew(c.code);
        float peak = 0.f;
        for (int f = 0; f < 30; ++f) {
            h().step();
            peak = std::max(peak, c.label->getScale());
            EXPECT_FLOAT_EQ(c.other->getScale(), 1.f);
        }
        EXPECT_NEAR(peak, 1.2f, 1e-4f);
        EXPECT_FLOAT_EQ(c.label->getScale(), 1.f);
        EXPECT_EQ(save.getmainvaluenew(), 0);
        EXPECT_EQ(arena->diaLabel->getString(), "1,234");
        EXPECT_EQ(arena->goldLabel->getString(), "98,765");
    }
    // 99 asks the town for a redraw: the arena leaves it.
    save.setmainvaluenew(99);
    save.setmydiavalue(7);
    h().step(3);
    EXPECT_EQ(save.getmainvaluenew(), 99);
    EXPECT_EQ(arena->diaLabel->getString(), "1,234");
}

// The arena takes its buy's answer before it looks at the changed balance, in one frame; the
// pure arena looks at the balance first and so redraws it one frame later.
TEST_F(Tick, EachArenaRunsItsStepsInItsOwnOrder) {
    for (const Arena a : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(a));
        resetPlayer();
        save.setmyvippoint(2000);
        save.settodaycontentsuse(a == Arena::Vs ? CONTENTS_ARENA : CONTENTS_PURE_ARENA, 0);
        ArenaScreen* arena = open(a);
        answer("diause", std::string(R"([{"return":1,"code":)") + (a == Arena::Vs ? "4" : "5") +
                             R"(,"result_goods":1,"result_buycount":1}])",
               1);
        tap(930.f, 60.f);
        ASSERT_TRUE(h().stepUntil([&] { return save.getwhatserverloading() == 0; }, 120));
        EXPECT_EQ(arena->diaLabel->getString(), a == Arena::Vs ? "470" : "500");
        EXPECT_EQ(arena->diaPulseOn, a == Arena::Vs ? 1 : 0);
        EXPECT_EQ(save.getmainvaluenew(), a == Arena::Vs ? 0 : 3);
        h().step();
        EXPECT_EQ(arena->diaLabel->getString(), "470");
        EXPECT_EQ(arena->diaPulseOn, 1);
    }
}

TEST_F(Tick, TheBackKeyIsGuardedAndWaitsForARunningRequestOnAPushedArena) {
    ArenaScreen* arena = open(Arena::Vs);
    // A request is running, from the frame of its tap on: its runner holds the key, and the
    // arena stays.
    answer("rank", R"([{"return":1}])", 1);
    tap(685.f, 60.f);
    const std::size_t before = played("Sound/normalbutton.mp3");
    h().backKey();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), before);
    EXPECT_EQ(save.getbackbuttoncnt(), 5);
    h().step();
    EXPECT_EQ(h().scene(), arena);
    ASSERT_TRUE(finishWaits());
    // The ranking list it opened closes by itself here: the key is the arena's.
    ASSERT_NE(h().find<RankingPopup>(), nullptr);
    h().find<RankingPopup>()->removeFromParent();
    h().step(3);
    const std::size_t clicks = played("Sound/normalbutton.mp3");
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), clicks) << "the guard is up";
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_EQ(h().scene(), town);
    EXPECT_EQ(save.getmainvaluenew(), 99);
}

}  // namespace
