// The day's entries: the buys the VIP level allows and their price, the cross-server counters,
// the four states of the entry action area and what the button does in each.
#include <climits>

#include "ArenaTestFixture.h"

using namespace arena_test;

namespace {

// VIP points at the start of levels 1, 2 and 12.
constexpr int kVipOne = 2000;
constexpr int kVipTwo = 5000;
constexpr int kVipTwelve = 130000;

// One row of the entry figures. The limit, the buys made and the price are what the screen must
// show, and a null counter means the buy count stays hidden because no buy is left.
struct FigureCase {
    const char* name;
    Arena arena;
    Mode mode;
    int vipPoints;
    // The same field counts in opposite directions: 4 in a local row is four buys spent, 4 in a
    // cross-server row is four still open, so one made out of five.
    int buys;  // bought today (local) or buys still open (cross-server)
    int limit, made, price;
    const char* counter;  // the buys left over the limit, in the buy state
};

class EntryFigures : public ArenaTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(EntryFigures, FollowTheVipLevelOrTheCrossServerCounters) {
    const FigureCase& c = GetParam();
    save.setmyvippoint(c.vipPoints);
    // Both content types get the same numbers, so a row works for whichever arena it opens.
    // Entries are 0, which puts the area in its buy state whenever a buy is left.
    for (const ContentsType t : {CONTENTS_ARENA, CONTENTS_PURE_ARENA}) {
        save.settodaycontentsuse(t, 0);
        save.settodaycontentsbuyonoff(t, c.buys);
    }
    // The cross-server counters go in before the screen opens. The local count written above holds
    // the same number but must be ignored here: with 4 stored in both places the screen has to
    // report 1 buy made, not 4.
    if (c.mode == Mode::World) {
        gm()->lobbyMode = 1;
        gm()->worldVsTicketBuy = c.buys;
        gm()->worldPureTicketBuy = c.buys;
        answer("wolrdbattlecheck", R"([{"return":1}])");
    }
    ArenaScreen* arena = open(c.arena, true, 3);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->buyLimit, c.limit);
    EXPECT_EQ(arena->buysMade, c.made);
    EXPECT_EQ(arena->entryPrice, c.price);
    // The price text is checked in the rows without a buy left too, so it has to be written even
    // while the counter is hidden.
    EXPECT_EQ(arena->buyPriceLabel->getString(), std::to_string(c.price));
    // The counter reads buys left over the limit. With VIP level 12 and 11 buys made that is 12 -
    // 11, so "(1 / 12)".
    if (c.counter) {
        EXPECT_TRUE(h().isShown(arena->buyCountLabel));
        EXPECT_EQ(arena->buyCountLabel->getString(), c.counter);
    } else {
        EXPECT_FALSE(h().isShown(arena->buyCountLabel));
    }
}

// Locally the limit equals the VIP level and the price is 30 + 5 x buys made. Cross-server the
// limit is 5 and the price is 30 + 20 x buys made, held at the fifth buy's 110: 0 made gives 30, 1
// gives 50, 4 gives 110 and 5 still gives 110. For INT_MIN, 5 minus the counter does not fit an
// int, so the buys made must stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Days, EntryFigures,
    ::testing::Values(FigureCase{"VipZeroBuysNothing", Arena::Vs, Mode::Local, 0, 0, 0, 0, 30, nullptr},
                      FigureCase{"VipTwoSecondBuy", Arena::Pure, Mode::Local, kVipTwo, 1, 2, 1, 35, "(1 / 2)"},
                      // The twelfth buy: 30 + 5 x 11.
                      FigureCase{"VipTwelveTwelfthBuy", Arena::Vs, Mode::Local, kVipTwelve, 11, 12, 11, 85, "(1 / 12)"},
                      FigureCase{"WorldFiveLeft", Arena::Vs, Mode::World, 0, 5, 5, 0, 30, "(5 / 5)"},
                      FigureCase{"WorldFourLeft", Arena::Pure, Mode::World, 0, 4, 5, 1, 50, "(4 / 5)"},
                      FigureCase{"WorldOneLeft", Arena::Vs, Mode::World, 0, 1, 5, 4, 110, "(1 / 5)"},
                      FigureCase{"WorldNoneLeft", Arena::Pure, Mode::World, 0, 0, 5, 5, 110, nullptr},
                      // A counter from the server far below zero is not wrapped into a buy.
                      FigureCase{"WorldCounterBelowRange", Arena::Vs, Mode::World, 0, INT_MIN, 5, INT_MAX, 110,
                                 nullptr}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    Arena arena;
    Mode mode;
    // Unlike in FigureCase, the buys here are those already made in both modes. The test turns
    // them into buys still open for the cross-server counters.
    int entries, buys, vipPoints;
    std::vector<const char*> captions;  // the action captions shown
    const char* button;                 // the action picture shown; nullptr hidden
    bool price;
    // What a press does: the page it sends to, the message it shows, whether the diamond shop
    // opens on its VIP page.
    const char* page;
    int message;
    bool shop;
};

class EntryArea : public ArenaTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EntryArea, ShowsItsStateAndItsButtonDoesWhatTheStateSays) {
    const StateCase& c = GetParam();
    save.setmyvippoint(c.vipPoints);
    // 40 diamonds pay for a first buy at 30 but not for the fourth at 30 + 5 x 3 = 45, which is
    // what separates the Buy row from BuyTooDear.
    save.setmydiavalue(40);
    for (const ContentsType t : {CONTENTS_ARENA, CONTENTS_PURE_ARENA}) {
        save.settodaycontentsuse(t, c.entries);
        save.settodaycontentsbuyonoff(t, c.buys);
    }
    if (c.mode == Mode::World) {
        gm()->lobbyMode = 1;
        gm()->worldVsTicket = c.entries;
        gm()->worldPureTicket = c.entries;
        // The server counts down: 5 buys made become 0 open, the sold-out state.
        gm()->worldVsTicketBuy = 5 - c.buys;
        gm()->worldPureTicketBuy = 5 - c.buys;
        answer("wolrdbattlecheck", R"([{"return":1}])");
    }
    ArenaScreen* arena = open(c.arena, true, 3);
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(finishWaits());
    std::vector<std::string> shown;
    // The captions are gathered in label order, so the comparison also fails when a text lands on
    // the wrong line or a stale second line stays visible.
    for (engine::Label* line : arena->actionCaptionLabels) {
        if (h().isShown(line)) shown.push_back(line->getString());
    }
    EXPECT_EQ(shown, std::vector<std::string>(c.captions.begin(), c.captions.end()));
    EXPECT_EQ(h().isShown(arena->entryActionButton), c.button != nullptr);
    if (c.button) {
        EXPECT_EQ(picture(arena->entryActionButton), c.button);
    }
    EXPECT_EQ(h().isShown(arena->buyPriceLabel), c.price);
    EXPECT_EQ(arena->entriesLabel->getString(), "(" + std::to_string(c.entries) + " / 5)");

    // Opening the arena may have sent requests of its own. They are dropped here because the
    // states without a page require that the press sends nothing at all.
    http->clearRequests();
    h().clearLog();
    // The same point is pressed in each state, also where the button picture is hidden: the
    // sold-out local state still has to react there by opening the shop.
    tap(930.f, 60.f);
    h().step(2);
    if (c.page) {
        EXPECT_EQ(sent(c.page), 1u) << c.page;
    } else {
        EXPECT_TRUE(http->requests().empty());
    }
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    EXPECT_EQ(opened("DiaPopup"), c.shop);
    if (c.shop) {
        EXPECT_EQ(save.getpopuptouchcnt(), 1);
    }
}

// The local sold-out row has VIP level 1, so a limit of 1 that is used up. A higher level would
// raise it, hence the second caption and the shop. The cross-server limit does not depend on VIP,
// so its sold-out row has one caption and a press does nothing.
INSTANTIATE_TEST_SUITE_P(
    States, EntryArea,
    ::testing::Values(
        StateCase{"Refresh", Arena::Vs, Mode::Local, 1, 0, 0, {"Refresh"}, "Popup/pvprefresh.png", false,
                  "vspurerefresh2", 0, false},
        StateCase{"Buy", Arena::Pure, Mode::Local, 0, 0, kVipOne, {"Buy an entry"}, "Popup/pvpbuydia.png", true,
                  "diause", 0, false},
        StateCase{"BuyTooDear", Arena::Vs, Mode::Local, 0, 3, kVipTwelve, {"Buy an entry"}, "Popup/pvpbuydia.png",
                  true, nullptr, 3, false},
        StateCase{"SpentOpensTheVipPage", Arena::Pure, Mode::Local, 0, 1, kVipOne, {"Sold out", "Raise your VIP"},
                  nullptr, false, nullptr, 0, true},
        StateCase{"WorldBuy", Arena::Vs, Mode::World, 0, 0, 0, {"Buy an entry"}, "Popup/pvpbuydia.png", true,
                  "worldbuytiket2", 0, false},
        StateCase{"WorldSpentDoesNothing", Arena::Pure, Mode::World, 0, 5, 0, {"Sold out"}, nullptr, false, nullptr,
                  0, false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// A refresh starts a wait of 179 frames, whatever the reply: the area counts it down in
// seconds, a second refresh meanwhile is refused, and at the end the refresh is offered again.
TEST_F(EntryFigures, ARefreshWaitsThreeSecondsBeforeTheNext) {
    save.setmydiavalue(40);
    ArenaScreen* arena = open(Arena::Vs);
    ASSERT_NE(arena, nullptr);
    tap(930.f, 60.f);
    EXPECT_EQ(arena->refreshWaitFrames, 179);
    EXPECT_TRUE(h().isShown(arena->refreshWaitLabel));
    EXPECT_EQ(arena->refreshWaitLabel->getString(), "Refresh in 3");
    EXPECT_FALSE(h().isShown(arena->entryActionButton));
    // The reply arrives long before the countdown ends, so the second press below meets the
    // countdown and not a pending request.
    ASSERT_TRUE(finishWaits());

    http->clearRequests();
    tap(930.f, 60.f);
    h().step();
    EXPECT_TRUE(showsMessage(118));
    EXPECT_TRUE(http->requests().empty());
    struct Mark {
        int left;  // frames left after the frame
        const char* text;
    };
    // The text is the frames left divided by 60, rounded down, plus one: 120 gives 3, 119 gives 2,
    // 59 gives 1. The marks sit on both sides of each change, because plain rounding up would
    // already show 2 at 120.
    for (const Mark& m : {Mark{120, "Refresh in 3"}, Mark{119, "Refresh in 2"}, Mark{60, "Refresh in 2"},
                          Mark{59, "Refresh in 1"}, Mark{1, "Refresh in 1"}}) {
        // The search stops at or below the mark and the next line wants the exact value, so a
        // counter that skips frames fails.
        ASSERT_TRUE(h().stepUntil([&] { return arena->refreshWaitFrames <= m.left; }, 200));
        EXPECT_EQ(arena->refreshWaitFrames, m.left);
        EXPECT_EQ(arena->refreshWaitLabel->getString(), m.text) << m.left;
    }
    h().step();
    EXPECT_EQ(arena->refreshWaitFrames, 0);
    EXPECT_FALSE(h().isShown(arena->refreshWaitLabel));
    EXPECT_TRUE(h().isShown(arena->entryActionButton));
    EXPECT_EQ(arena->actionCaptionLabels[0]->getString(), "Refresh");
}

// This shares the parameterised fixture but is a plain TEST_F, so it must not call GetParam(),
// which has no value here.
TEST_F(EntryFigures, TheTopRankCannotRefreshTheLocalArenaButCanTheCrossServerOne) {
    save.setvsnowrank(1);
    open(Arena::Vs);
    tap(930.f, 60.f);
    h().step(2);
    EXPECT_TRUE(showsMessage(53));
    EXPECT_EQ(sent("vspurerefresh2"), 0u);
    // The refusal comes before the button sound as well as before the request.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);

    gm()->lobbyMode = 1;
    // Two cross-server entries put the area in its refresh state. The stored rank is not changed
    // by the test, so what lifts the refusal is the mode.
    gm()->worldVsTicket = 2;
    answer("wolrdbattlecheck", R"([{"return":1}])");
    open(Arena::Vs, true, 3);
    ASSERT_TRUE(finishWaits());
    tap(930.f, 60.f);
    h().step(2);
    EXPECT_EQ(sent("worldvspurerefresh"), 1u);
}

}  // namespace
