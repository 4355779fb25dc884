// The arena's touch rectangles on both window widths: their edges, presses dragged out and back,
// the codes the player's slots share with the first opponent's, the cards over the minis, empty
// places, and the gear slots' messages.
#include "ArenaTestFixture.h"
#include "lobby/InformationPopup.h"
#include "pvp/RankingPopup.h"

using namespace arena_test;

namespace {

// Reads which button code a touch takes without letting the button act; the slot tests further
// down build on it too.
class Touches : public ArenaTest {
protected:
    // The code a touch down at the point records, the touch then taken away without acting.
    int pressedAt(ArenaScreen* arena, float x, float y) {
        down(x, y);
        // The code has to be read while the finger is still down, since a card loses its code as
        // soon as the finger leaves it.
        const int code = arena->touchedButton;
        // The finger leaves every rectangle before it lifts. A release inside one would act,
        // sending a request or opening a viewer, and the next probe would meet a changed screen.
        move(-500.f, -500.f);
        up(-500.f, -500.f);
        return code;
    }
};

// A button code with its bounds in design points, y growing upwards. All four bounds belong to the
// rectangle.
struct Rect {
    int code;
    float left, right, bottom, top;
};

TEST_F(Touches, EveryRectangleTakesItsEdgesAndNotOneUnitMore) {
    for (const float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(width);
        // Both widths are probed with the same numbers, because down(), move() and up() add the
        // window's offset to x.
        openWindow(width);
        ArenaScreen* arena = open(Arena::Vs);
        ASSERT_NE(arena, nullptr);
        // The help button (code 2) stands to the right of the title, so its bounds follow the
        // measured width of the title's text.
        const float w = arena->titleLabel->getContentSize().width;
        std::vector<Rect> rects = {
            {1, 0, 160, 620, 720},      {2, w + 133, w + 253, 630, 720}, {3, 777, 1045, 630, 720},
            {4, 1069, 1270, 630, 720},  {5, 604, 765, 23, 98},           {6, 774, 1084, 23, 98},
            {7, 1058, 1246, 481, 553},  {8, 1058, 1246, 301, 373},       {9, 1058, 1246, 121, 193},
            {30, 577, 735, 650, 720},   {40, 40, 158, 455, 573},         {50, 650, 800, 170, 250},
            {60, 650, 800, 374, 450},   {70, 650, 800, 550, 620},
        };
        for (int k = 0; k < 5; ++k) {
            // Five slots 106 wide, 113 apart: 16 to 122 for code 10, up to 468 to 574 for code 14.
            const float left = 16.f + 113.f * static_cast<float>(k);
            rects.push_back({10 + k, left, left + 106.f, 150.f, 256.f});
        }
        // The second opponent's minis clear of its card.
        for (int j = 2; j < 5; ++j) {
            // The columns start at 821, 884 and 947 (codes 17 to 19). The first two are left out
            // because card 60 reaches to x 800 and down to y 374, so it would answer at the middle
            // of their top edges, y 398.
            const float left = 695.f + 63.f * static_cast<float>(j);
            rects.push_back({15 + j, left, left + 60.f, 288.f, 398.f});
        }
        // This one overlaps the mini of code 19 (947 to 1007, 288 to 398), but the probes just
        // miss the shared corner: that mini's top is probed at x 977, one short of 978, and this
        // bottom at x 1008, one past 1007.
        rects.push_back({32, 978.f, 1038.f, 351.f, 461.f});
        for (const Rect& r : rects) {
            SCOPED_TRACE(r.code);
            const float midX = (r.left + r.right) / 2.f;
            const float midY = (r.bottom + r.top) / 2.f;
            for (const auto& [x, y] : {std::pair{r.left, midY}, std::pair{r.right, midY}, std::pair{midX, r.bottom},
                                       std::pair{midX, r.top}}) {
                EXPECT_EQ(pressedAt(arena, x, y), r.code) << "(" << x << ", " << y << ")";
            }
            // One unit outside, any code but the rectangle's own will do, since a neighbour may
            // lie there.
            for (const auto& [x, y] : {std::pair{r.left - 1.f, midY}, std::pair{r.right + 1.f, midY},
                                       std::pair{midX, r.bottom - 1.f}, std::pair{midX, r.top + 1.f}}) {
                // The records button takes everything above its bottom.
                if (r.code == 30 && y > r.top) continue;
                EXPECT_NE(pressedAt(arena, x, y), r.code) << "(" << x << ", " << y << ")";
            }
        }
        EXPECT_TRUE(http->requests().empty()) << "no press was released inside";
        EXPECT_EQ(h().scene(), arena);
    }
}

TEST_F(Touches, APressDraggedOutAndBackStillActsAndACardDraggedOutIsCancelled) {
    openWindow(1520.f);
    ArenaScreen* arena = open(Arena::Pure);
    down(685.f, 60.f);
    EXPECT_TRUE(h().isShown(arena->pressCover));
    // By the table above this point lies inside card 50, yet the held press does not change over
    // to it: back on the ranking button the cover returns, and the release sends its one request.
    move(685.f, 200.f);
    EXPECT_FALSE(h().isShown(arena->pressCover));
    move(690.f, 70.f);
    EXPECT_TRUE(h().isShown(arena->pressCover));
    up(690.f, 70.f);
    h().step();
    EXPECT_EQ(sent("rank"), 1u);
    EXPECT_FALSE(h().isShown(arena->pressCover));
    // No answer is scripted for this page, so the fixture's default reply ends the wait and the
    // ranking list opens.
    ASSERT_TRUE(finishWaits());
    ASSERT_NE(h().find<RankingPopup>(), nullptr);
    h().find<RankingPopup>()->removeFromParent();

    // The help button's tint goes and comes with the finger; released outside it does nothing.
    const float help = arena->titleLabel->getContentSize().width + 190.f;
    // 190 past the title's width lies between the button's 133 and 253, and y 680 between 630 and
    // 720; y 500 is below it.
    down(help, 680.f);
    EXPECT_EQ(arena->helpButton->getColor(), engine::Color3B(130, 130, 130));
    move(help, 500.f);
    EXPECT_EQ(arena->helpButton->getColor(), engine::Color3B(255, 255, 255));
    up(help, 500.f);
    EXPECT_EQ(h().find<InformationPopup>(), nullptr);

    // The ranking request from above would otherwise still count in the empty check at the end.
    http->clearRequests();
    down(725.f, 410.f);
    EXPECT_EQ(arena->touchedButton, 60);
    // Ten units above the card's top of 450. Unlike a button, the card drops its code here, and
    // coming back does not restore it.
    move(725.f, 460.f);
    EXPECT_EQ(arena->touchedButton, 0);
    move(725.f, 410.f);
    up(725.f, 410.f);
    h().step();
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(Touches, ThePlayersSlotsShareTheirCodesWithTheFirstOpponentsMinis) {
    ArenaScreen* arena = open(Arena::Vs);
    down(70.f, 200.f);
    EXPECT_EQ(arena->touchedButton, 10);
    // The finger goes from the player's first slot to the first opponent's first mini. Both have
    // code 10, so the press stays valid, and the place of the release decides whose item opens.
    move(725.f, 500.f);
    EXPECT_TRUE(h().isShown(arena->miniPressCover));
    EXPECT_FALSE(h().isShown(arena->pressCover));
    up(725.f, 500.f);
    EXPECT_TRUE(viewerOpen("BookGearInformationPopup3"));
    closeViewers();
    EXPECT_EQ(save.getgeartouchcnt(), 6) << "the opponent's item under the release";
    // The viewer gets the opponent's set, not the player's.
    EXPECT_EQ(save.getsetitemgearing1(), 6);
    EXPECT_EQ(save.getsetitemgearing2(), 7);
    EXPECT_EQ(save.getsetitemgearing3(), 8);
    // The fifth entry takes the last of the opponent's six items, 11, not the fifth, 10.
    EXPECT_EQ(save.getsetitemgearing5(), 11);

    h().clearLog();
    down(725.f, 500.f);
    EXPECT_EQ(arena->touchedButton, 10);
    up(70.f, 200.f);
    EXPECT_TRUE(viewerOpen("BookGearInformationPopup3"));
    closeViewers();
    EXPECT_EQ(save.getgeartouchcnt(), 1) << "the player's own item under the release";
    EXPECT_EQ(save.getgardeptouchcnt(), 1);
    EXPECT_EQ(save.gettempvalue(), 1);
    // The set is rewritten as well: the player's 2 replaces the opponent's 7.
    EXPECT_EQ(save.getsetitemgearing2(), 2);

    // Where the first card's area lies over the first minis, the card is pressed.
    EXPECT_EQ(pressedAt(arena, 700.f, 560.f), 70);
}

// An empty place takes no fight and no gear press, but its card still asks for a sheet, of the
// user index its row holds.
TEST_F(Touches, AnEmptyPlaceTakesNoPressButItsCardAsksForTheSheet) {
    // The second row has rank 0 and no gear but keeps its name and user index; storeOpponents()
    // fills the third with a blank row.
    storeOpponents({StoredOpponent{"Alder", 31, 38, {6, 7, 8, 9, 10, 11}, {}, 1001},
                    StoredOpponent{"Gone", 40, 0, {}, {}, 9999}});
    ArenaScreen* arena = open(Arena::Vs);
    // The second row's fight button, its first mini and the separate slot of code 32, each pressed
    // well inside its bounds.
    for (const auto& [x, y] : {std::pair{1150.f, 337.f}, std::pair{725.f, 340.f}, std::pair{1008.f, 420.f}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        down(x, y);
        EXPECT_EQ(arena->touchedButton, 0);
        EXPECT_FALSE(h().isShown(arena->pressCover));
        EXPECT_FALSE(h().isShown(arena->miniPressCover));
        up(x, y);
        h().step();
    }
    EXPECT_TRUE(http->requests().empty());
    EXPECT_FALSE(anyViewerOpen());

    // The card shows no press either, and its release asks for the sheet.
    down(725.f, 410.f);
    EXPECT_EQ(arena->touchedButton, 60);
    EXPECT_FALSE(h().isShown(arena->pressCover));
    up(725.f, 410.f);
    h().step();
    // lastBody() cuts the head off up to and including the uniid field, so only the page's own
    // fields are compared.
    EXPECT_EQ(lastBody("contentsuse7"), "code=6&startrank=0&sangde_index=9999");
    EXPECT_EQ(save.getrankvalue(), 0);
    EXPECT_EQ(store().getString("savrankinfor"), "Gone");
}

// One tap and what it must lead to. Message 0 means that no message is expected and a null viewer
// that none opens; the category is compared only when a viewer is expected.
struct SlotCase {
    const char* name;
    float x, y;
    int level, stage;
    int worn;  // the code in the slot
    int message;
    const char* viewer;
    int category;
};

class GearSlots : public Touches, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(GearSlots, EmptyOrLockedSlotsSayWhyOthersOpenTheirViewer) {
    const SlotCase& c = GetParam();
    save.setmainlv(c.level);
    save.setnowstage(c.stage);
    // The same code goes into the fourth to sixth slots of both the player and the first opponent,
    // so the tapped point alone decides whose slot is tested.
    save.setwhatitemgearing4(c.worn);
    save.setwhatitemgearing5(c.worn);
    save.setwhatitemgearing6(c.worn);
    storeOpponents({StoredOpponent{"Alder", 31, 38, {6, 7, 8, c.worn, c.worn, c.worn}, {0, 0, 0, 3, 4, 5}, 1001}});
    open(Arena::Pure);
    tap(c.x, c.y);
    h().step();
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    EXPECT_EQ(c.viewer != nullptr, anyViewerOpen());
    // The guard also keeps a null viewer from being turned into a std::string.
    if (c.viewer) {
        EXPECT_TRUE(viewerOpen(c.viewer));
        EXPECT_EQ(save.getgeartouchcnt(), c.worn);
        EXPECT_EQ(save.getgardeptouchcnt(), c.category);
        EXPECT_EQ(save.gettempvalue(), c.category == 4 ? 0 : 1);
    }
}

// The player's cases stand on both sides of each limit: level 6 and 7 for the fourth slot, 9 and
// 10 for the fifth, stage 25 and 26 for the sixth. At stage 25 the slot holds item 9 and still
// gives message 126, so the lock is looked at before the item. An opponent's empty fourth and
// fifth slots share messages 38 and 39 with the player's, but the sixth has its own, 128 instead
// of 127.
INSTANTIATE_TEST_SUITE_P(
    Slots, GearSlots,
    ::testing::Values(SlotCase{"FourthEmptyAtLevelSix", 408, 203, 6, 30, 0, 36, nullptr, 0},
                      SlotCase{"FourthEmptyAtLevelSeven", 408, 203, 7, 30, 0, 38, nullptr, 0},
                      SlotCase{"FifthEmptyAtLevelNine", 521, 203, 9, 30, 0, 37, nullptr, 0},
                      SlotCase{"FifthEmptyAtLevelTen", 521, 203, 10, 30, 0, 39, nullptr, 0},
                      SlotCase{"FourthWorn", 408, 203, 30, 30, 9, 0, "BookGearInformationPopup2", 4},
                      SlotCase{"SixthBeforeStageTwentySix", 99, 514, 30, 25, 9, 126, nullptr, 0},
                      SlotCase{"SixthEmpty", 99, 514, 30, 26, 0, 127, nullptr, 0},
                      SlotCase{"SixthWorn", 99, 514, 30, 26, 9, 0, "BookGearInformationPopup3", 5},
                      SlotCase{"OpponentsFourthEmpty", 914, 500, 30, 30, 0, 38, nullptr, 0},
                      SlotCase{"OpponentsFifthEmpty", 977, 500, 30, 30, 0, 39, nullptr, 0},
                      SlotCase{"OpponentsSixthEmpty", 1008, 600, 30, 30, 0, 128, nullptr, 0},
                      SlotCase{"OpponentsFifthWorn", 977, 500, 30, 30, 9, 0, "BookGearInformationPopup2", 4},
                      SlotCase{"OpponentsSixthWorn", 1008, 600, 30, 30, 9, 0, "BookGearInformationPopup3", 5}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

}  // namespace
