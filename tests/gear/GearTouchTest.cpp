// Touch start and end on the equipment screen, by real touches on 1280 and 1520 wide windows,
// and the back key.
#include <functional>

#include "GearTestFixture.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/InformationPopup.h"
#include "lobby/PersentInformationPopup.h"

namespace {

using namespace gear_test;

// A touch rectangle in the coordinates that tap() takes, y growing upwards. All four edges belong
// to it: a control answers at `right` and `top` too, so neighbours must not share a value. Tab 1
// ends at 725 and tab 2 starts at 726.
struct Rect {
    float left;
    float right;
    float bottom;
    float top;
};

// What a control does when it is tapped, as the player or the server sees it.
struct ControlCase {
    // Also the first part of the test's name, so it must be unique and made only of letters,
    // digits or underscores.
    const char* name;
    Rect rect;
    // A tab's case has to open on another tab, since the shown one sends nothing in the gear view;
    // that is why Tab1 opens on 2.
    int category;                             // the screen opens on it
    std::function<void(GearTest&)> prepare;   // before the screen opens
    // Only the difference between two readings is used, so a running total and a 0 or 1 state both
    // fit. It must watch this one control and not its neighbours, because the probes just outside
    // a rectangle can land on them.
    std::function<int(const GearTest&)> acts;  // grows by one each time the control acts
};

// The popups of a kind open over the screen.
template <class Popup>
int openOver(const GearTest& t) {
    // Searches under the gear screen only, so a popup that hangs elsewhere in the scene is not
    // counted.
    return static_cast<int>(t.h().findAllOf<Popup>(t.gear).size());
}
// The popups of this name on the screen (the shop's popups are in the game).
auto opened(const char* screen) {
    // The lambda keeps the pointer and not the text, so pass a string literal. The search starts
    // from no given parent, unlike openOver().
    return [screen](const GearTest& t) {
        return static_cast<int>(
            t.h().findAll([screen](const engine::Node* node) { return node->getName() == screen; }).size());
    };
}
// The help pages opened over the screen, each taken away again so that the next touch reaches
// the screen.
auto helpPages() {
    // The count lives behind a shared pointer because std::function copies its target: all copies
    // then add to one total, and the lambda can raise it without being mutable. The total runs on
    // over the eight points, for example from 1 before the second touch to 2 after it.
    auto opened = std::make_shared<int>(0);
    return [opened](const GearTest& t) {
        for (InformationPopup* page : t.h().findAllOf<InformationPopup>()) {
            // Reading this counter is also a check: each page found must have left 6 in this
            // value.
            EXPECT_EQ(t.save.getwhatpopupcnt(), 6);
            page->removeFromParent();
            ++*opened;
        }
        return *opened;
    };
}
// Counts the list requests of one category. A probe that strays onto the next tab loads that tab's
// list and leaves this number as it was.
auto lists(int category) {
    return [category](const GearTest& t) { return t.listsSent(category); };
}

using TouchFixture = GearTest;

// One test for each control and window width. The same rectangle numbers are used at 1280 and at
// 1520.
class ControlRectangles : public TouchFixture,
                          public ::testing::WithParamInterface<std::tuple<ControlCase, float>> {};

// Opens a new screen for each of eight points, so a popup or request from one point cannot disturb
// the next. For Tab1 the height used is (595 + 653) / 2 = 624: x 589 and 725 must act, 588 and 726
// must not, although 726 already belongs to tab 2.
TEST_P(ControlRectangles, EachEdgeActsAndOneUnitOutsideDoesNot) {
    const ControlCase& c = std::get<0>(GetParam());
    openWindow(std::get<1>(GetParam()));
    const float midX = (c.rect.left + c.rect.right) / 2.f;
    const float midY = (c.rect.bottom + c.rect.top) / 2.f;
    const struct {
        const char* where;
        float x;
        float y;
        bool in;
    } points[] = {{"left edge", c.rect.left, midY, true},       {"right edge", c.rect.right, midY, true},
                  {"bottom edge", midX, c.rect.bottom, true},   {"top edge", midX, c.rect.top, true},
                  {"left of it", c.rect.left - 1.f, midY, false}, {"right of it", c.rect.right + 1.f, midY, false},
                  {"below it", midX, c.rect.bottom - 1.f, false}, {"above it", midX, c.rect.top + 1.f, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        // Has to run before every opening and not once per test, because the save outlives the
        // screen. After the first Back tap the main value is 100; if it stayed, `before` would
        // read 1 and the next tap would show a difference of 0.
        if (c.prepare) c.prepare(*this);
        open(c.category);
        const int before = c.acts(*this);
        tap(p.x, p.y);
        // Gives the screen two more frames before the second reading, for effects that come in its
        // tick and not in the touch itself.
        h().step(2);
        EXPECT_EQ(c.acts(*this) - before, p.in ? 1 : 0);
        backToTown();
    }
}

// Puts a piece in all six slots. An empty slot 4, 5 or 6 answers with a message instead of its
// viewer, so those cases would count nothing.
void wearSlots(GearTest& t) {
    for (int slot = 1; slot <= 6; ++slot) wearOn(t.save, slot, 2);
}

// Sixteen controls at two widths make 32 tests. The switch's case raises the stage to 41, the
// first at which it answers with a list; at 40 it only shows message 164. Slots 1, 2, 3 and 6
// belong to one viewer type, slots 4 and 5 to the other.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlRectangles,
    ::testing::Combine(
        ::testing::Values(
            ControlCase{"Back", {0.f, 160.f, 620.f, 720.f}, 1, [](GearTest& t) { t.save.setmainvaluenew(0); },
                        [](const GearTest& t) { return t.save.getmainvaluenew() == 100 ? 1 : 0; }},
            ControlCase{"Tab1", {589.f, 725.f, 595.f, 653.f}, 2, nullptr, lists(1)},
            ControlCase{"Tab2", {726.f, 861.f, 595.f, 653.f}, 1, nullptr, lists(2)},
            ControlCase{"Tab3", {862.f, 998.f, 595.f, 653.f}, 1, nullptr, lists(3)},
            ControlCase{"Tab4", {999.f, 1135.f, 595.f, 653.f}, 1, nullptr, lists(4)},
            ControlCase{"Tab5", {1136.f, 1272.f, 595.f, 653.f}, 1, nullptr, lists(5)},
            ControlCase{"Gold", {777.f, 1045.f, 660.f, 720.f}, 1, nullptr, opened("GoldBuyPopup")},
            ControlCase{"Diamonds", {1069.f, 1270.f, 660.f, 720.f}, 1, nullptr, opened("DiaPopup")},
            ControlCase{"Percentages", {307.f, 478.f, 0.f, 71.f}, 1, nullptr, openOver<PersentInformationPopup>},
            ControlCase{"SlotA", {16.f, 122.f, 150.f, 256.f}, 1, wearSlots, openOver<BookGearInformationPopup3>},
            ControlCase{"SlotC", {242.f, 348.f, 150.f, 256.f}, 1, wearSlots, openOver<BookGearInformationPopup3>},
            ControlCase{"SlotD", {355.f, 461.f, 150.f, 256.f}, 1, wearSlots, openOver<BookGearInformationPopup2>},
            ControlCase{"SlotE", {468.f, 574.f, 150.f, 256.f}, 1, wearSlots, openOver<BookGearInformationPopup2>},
            ControlCase{"SlotSix", {40.f, 158.f, 455.f, 573.f}, 1, wearSlots, openOver<BookGearInformationPopup3>},
            // The title "globalstr596" fits 85 at 12 points: 81 wide.
            ControlCase{"Help", {214.f, 334.f, 630.f, 720.f}, 1, nullptr, helpPages()},
            ControlCase{"Switch", {400.f, 500.f, 630.f, 720.f}, 1, [](GearTest& t) { t.save.setnowstage(41); },
                        lists(6)}),
        ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<ControlCase, float>>& info) {
        // The width has to be part of the name, since gtest needs each name once: the Back case
        // gives "Back" and "BackWide".
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// The order in which the screen tests its rectangles is behaviour to keep: swapping help and the
// switch would change which one answers here.
TEST_F(TouchFixture, WhereRectanglesOverlapTheLastOneTestedActs) {
    // A title too long to fit even at the smallest size widens the help rectangle over the
    // switch: 40 letters at 8 points are 180 wide, so help spans 313..433.
    Json::Value table = texts();
    table["globalstr596"]["en"] = std::string(40, 'T');
    // Replaced before open(), so that the title is laid out from the long text.
    gm()->textTable = table;
    save.setnowstage(41);
    open();
    // The whole test rests on this width. Help starts 133 units plus the title's width from the
    // left: 133 + 81 = 214 with the usual title, 133 + 180 = 313 with this one. Its 120 units then
    // reach 433, so x 420 lies both in help and in the switch's 400 to 500.
    EXPECT_FLOAT_EQ(gear->titleLabel->getContentSize().width, 180.f);
    tap(420.f, 680.f);
    h().step(2);
    EXPECT_EQ(listsSent(6), 1) << "the switch, tested after help, acts";
    EXPECT_EQ(h().find<InformationPopup>(), nullptr);
}

// The same point on tab 1 is used in both views. With category 1 shown it is dead at press and at
// release; with category 6 shown it lights up and asks for category 6 again.
TEST_F(TouchFixture, TheShownTabLightsNothingInTheGearViewButReloadsInTheCristalView) {
    open(1);
    press(650.f, 620.f);
    EXPECT_FALSE(h().isShown(gear->pressCover));
    lift(650.f, 620.f);
    EXPECT_EQ(sent("gear2"), 0u);

    save.setnowstage(70);
    backToTown();
    open(6);
    ASSERT_EQ(gear->viewMode, 2);
    press(650.f, 620.f);
    EXPECT_TRUE(h().isShown(gear->pressCover));
    // The cover's position is 3 units below the touch rectangle's bottom edge of 595, so the two
    // numbers are not interchangeable.
    EXPECT_EQ(gear->pressCover->getPosition(), engine::Vec2(589.f, 592.f));
    lift(650.f, 620.f);
    EXPECT_EQ(listsSent(6), 1);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(gear->viewMode, 2);
}

// The limit holds for each axis by itself and 25 is still inside it. The drag of (-25, 25) is
// about 35 units long and opens the popup, while (26, 0) is shorter and does not.
TEST_F(TouchFixture, ADragOfMoreThanTwentyFiveUnitsCancelsTheCell) {
    // Two entries: cell 196 (row 49 at y 395) is touched at screen (699, 498).
    const struct {
        float dx;
        float dy;
        bool opens;
    } drags[] = {{25.f, 0.f, true}, {26.f, 0.f, false}, {0.f, 26.f, false}, {-25.f, 25.f, true}};
    // Loaded once, and each of the four rounds opens a new screen on it. Of gear 71's numbers, the
    // 2 and the 3 come back below as the touched code and its upgrade level.
    loadList(gearReply({{71, 2, 3, 0}, {72, 2, 0, 1}}));
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << d.dx << ", " << d.dy);
        open();
        press(699.f, 498.f);
        EXPECT_TRUE(h().isShown(gear->gridHighlight));
        EXPECT_EQ(gear->cellNewSprites[196]->getColor(), engine::Color3B(80, 80, 80));
        // The gear is chosen at touch start already, before it is known whether the touch will
        // become a drag.
        EXPECT_EQ(gm()->selectedGearUid, 71);
        move(699.f + d.dx, 498.f + d.dy);
        // The highlight goes during the move, not only at the release, so the player sees that the
        // tap is lost.
        EXPECT_EQ(h().isShown(gear->gridHighlight), d.opens);
        lift(699.f + d.dx, 498.f + d.dy);
        EXPECT_EQ(popupOn(GearScene::kDetailPopupTag), d.opens);
        // The dark tint from the press is taken back in both outcomes, with a popup or without.
        EXPECT_EQ(gear->cellNewSprites[196]->getColor(), engine::Color3B::WHITE);
        EXPECT_FALSE(h().isShown(gear->gridHighlight));
        if (d.opens) {
            EXPECT_EQ(save.getgeartouchcnt(), 2);
            EXPECT_EQ(save.gettempganghwacnt(), 3);
            EXPECT_EQ(save.getgardeptouchcnt(), 1);
            EXPECT_EQ(save.getgearingonoff(), 1) << "the first entry is the worn one";
            EXPECT_EQ(save.getrecgearingcnt(), 1);
            EXPECT_FALSE(h().isShown(gear->cellNewSprites[196]));
        }
        backToTown();
    }
}

// Cell 196 (gear 71, at screen (699, 498)) takes no tap for `frames` frames, then opens its
// detail popup.
void expectCellRefusedFor(GearTest& f, int frames) {
    // Nothing in this loop steps the screen, so the frames counted are those the taps themselves
    // run. If tap() came to run a different number of frames, the counts passed by the callers
    // would have to change.
    for (int frame = 0; frame < frames; ++frame) {
        SCOPED_TRACE(frame);
        // Cleared before each tap so that a number left from earlier cannot pass for a selection
        // or hide one.
        f.gm()->selectedGearUid = 0;
        f.tap(699.f, 498.f);
        EXPECT_EQ(f.gm()->selectedGearUid, 0);
        EXPECT_FALSE(f.popupOn(GearScene::kDetailPopupTag));
    }
    // The same point must work right after the last refusal. This shows that the earlier taps were
    // aimed at the cell, and that the screen does not stay closed longer than needed.
    f.tap(699.f, 498.f);
    EXPECT_EQ(f.gm()->selectedGearUid, 71);
    EXPECT_TRUE(f.popupOn(GearScene::kDetailPopupTag));
}

// An equip redraws the list two frames after its own: a cell touched before then would be the gear
// as it was before the equip, so the screen takes no touch until the list is drawn again.
TEST_F(TouchFixture, TheGridTakesNoTouchUntilAnEquipsListIsDrawnAgain) {
    // Both entries have the same code, so the gear number 71 is what tells the touched cell.
    loadList(gearReply({{71, 2, 3, 0}, {72, 2, 0, 1}}));  // cell 196 at screen (699, 498)
    open();
    // These three values together are an equip that also wants its list drawn again; the next
    // frame takes them up. Without the list flag there would be no redraw to wait for.
    gm()->equipInProgress = 1;
    save.setregearjung(1);
    save.setrealtempvalue(1);
    h().step();  // the flash, the stats and the slots
    // Of the three frames an equip takes, one has run. The two refused taps cover the preview's
    // frame and the list's.
    expectCellRefusedFor(*this, 2);
}

// A list reply's cells in view are drawn over the frames after it (the tabs, the figures, then
// the row's two entries): until then a cell would hold the list shown before.
TEST_F(TouchFixture, TheGridTakesNoTouchUntilAListReplyIsDrawn) {
    // The old list has other gear numbers than the reply. A tap let through too early would select
    // 61, which the check for 0 catches.
    loadList(gearReply({{61, 2, 0, 1}, {62, 2, 0, 1}}));
    open();
    answer("gear2", Reply::ok(gearReply({{71, 2, 3, 0}, {72, 2, 0, 1}})), 1);  // cell 196 at screen (699, 498)
    tap(790.f, 620.f);  // tab 2
    // Stops at the frame in which the request's wait value returns to 0. The reply has been taken
    // in by then but its cells are not yet drawn, which is the gap under test.
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
    expectCellRefusedFor(*this, 3);
}

TEST_F(TouchFixture, ATouchOnTheGridThatMissesEveryCellSelectsNothing) {
    openWith(gearReply({{71, 2, 0, 1}}));
    // Starts from a number that is not 0, so that the 0 below proves the touch cleared the old
    // selection.
    gm()->selectedGearUid = 5;
    tap(1100.f, 498.f);  // a hidden cell of row 49
    EXPECT_EQ(gm()->selectedGearUid, 0);
    EXPECT_FALSE(h().isShown(gear->gridHighlight));
    EXPECT_FALSE(popupOn(GearScene::kDetailPopupTag));
}

// Slots 4 and 5 share category 4, so the screen must tell the popup which of them wears the
// touched gear: 1 stands for slot 4 and 2 for slot 5. In the third case slot 4 is empty and the
// first cell still hands over 2, because code 8 is worn in slot 5.
TEST_F(TouchFixture, TheSecondAuxiliaryEntryHandsOverTheSecondSlot) {
    const struct {
        int slot4;
        int slot5;
        float x;  // the cell touched
        int handed;
    } cases[] = {{3, 8, 699.f, 1}, {3, 8, 863.f, 2}, {0, 8, 699.f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        wearOn(save, 4, c.slot4);
        wearOn(save, 5, c.slot5);
        loadList(gearReply({{81, 3, 0, 1}, {82, 8, 0, 1}, {83, 4, 0, 1}}), 4);
        open(4);
        tap(c.x, 498.f);
        EXPECT_EQ(save.getrecgearingcnt(), c.handed);
        EXPECT_EQ(save.getgearingonoff(), 1);
        // Category 4 opens its popup under the second detail tag, where category 1 uses the first.
        EXPECT_TRUE(popupOn(GearScene::kDetailPopup2Tag));
        backToTown();
    }
}

// A control acts only if the touch both starts and ends on it. Tab 2 is pressed and tab 3
// released, and neither sends a list.
TEST_F(TouchFixture, AReleaseOverAnotherControlDoesNothing) {
    open();
    press(790.f, 620.f);  // tab 2
    move(930.f, 620.f);
    EXPECT_FALSE(h().isShown(gear->pressCover)) << "the cover hides off its control";
    move(800.f, 620.f);
    EXPECT_TRUE(h().isShown(gear->pressCover));
    // The last move was back over tab 2, so it is the place of the release that decides and not
    // the last move.
    lift(930.f, 620.f);  // over tab 3
    h().step(2);
    EXPECT_EQ(sent("gear2"), 0u);
    // The percentage button's tint follows the finger and is restored on release.
    press(400.f, 30.f);
    EXPECT_EQ(gear->percentButton->getColor(), engine::Color3B(130, 130, 130));
    move(600.f, 30.f);
    EXPECT_EQ(gear->percentButton->getColor(), engine::Color3B::WHITE);
    // The label's resting colour is 235 grey and not white like the button's, so the two are
    // restored to different values.
    EXPECT_EQ(gear->percentButtonLabel->getColor(), engine::Color3B(235, 235, 235));
    lift(600.f, 30.f);
    EXPECT_EQ(openOver<PersentInformationPopup>(*this), 0);
}

// ----- Slot taps ----------------------------------------------------------------------------------

struct SlotCase {
    const char* name;
    int stage;
    int category;  // 6: the crystal view
    // Pairs of slot and code. Crystals use higher slots than gear: slot 9 is the one drawn third
    // in the crystal view.
    std::vector<std::pair<int, int>> worn;
    float x;
    float y;
    int kind;            // the message, 0 none
    const char* viewer;  // the viewer opened, nullptr none
};

// One touch on one slot, with the stage, the view and the worn pieces chosen by the case.
class SlotTaps : public TouchFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotTaps, ASlotOpensItsViewerAtTouchStartOrSaysWhyNot) {
    const SlotCase& c = GetParam();
    save.setnowstage(c.stage);
    for (const auto& [slot, code] : c.worn) wearOn(save, slot, code);
    open(c.category);
    // Press and release are kept apart so that the checks in between see what the touch start
    // alone has done.
    press(c.x, c.y);
    if (c.kind != 0) {
        EXPECT_EQ(banners(kindText(c.kind)), 1u);
    } else {
        // Stricter than looking for one message: a touch that should be silent may show no banner
        // at all.
        EXPECT_TRUE(bannerTexts().empty());
    }
    // Counts both viewer types, so a viewer of the wrong type cannot go unnoticed when none is
    // expected. The type itself is checked by name below.
    const auto viewers = [this] {
        return openOver<BookGearInformationPopup2>(*this) + openOver<BookGearInformationPopup3>(*this);
    };
    EXPECT_EQ(viewers(), c.viewer ? 1 : 0);
    if (c.viewer) {
        EXPECT_FALSE(h().findAllByType(c.viewer).empty());
    }
    lift(c.x, c.y);
    EXPECT_EQ(viewers(), c.viewer ? 1 : 0) << "the release adds nothing";
}

// The stages sit on both sides of each limit: 10 and 11 for slot 4, 20 and 21 for slot 5, 25 and
// 26 for slot 6. The cases below a limit wear a piece in the slot, which shows that the stage is
// tested first: slot 4 at stage 10 gives message 36 and no viewer.
INSTANTIATE_TEST_SUITE_P(
    Stages, SlotTaps,
    ::testing::Values(SlotCase{"SlotFourBeforeStage11", 10, 1, {{4, 3}}, 400.f, 200.f, 36, nullptr},
                      SlotCase{"SlotFourEmpty", 11, 1, {}, 400.f, 200.f, 35, nullptr},
                      SlotCase{"SlotFourWorn", 11, 1, {{4, 3}}, 400.f, 200.f, 0, "BookGearInformationPopup2"},
                      SlotCase{"SlotFiveBeforeStage21", 20, 1, {{5, 3}}, 520.f, 200.f, 37, nullptr},
                      SlotCase{"SlotFiveEmpty", 21, 1, {}, 520.f, 200.f, 35, nullptr},
                      SlotCase{"SlotSixBeforeStage26", 25, 1, {{6, 3}}, 100.f, 500.f, 126, nullptr},
                      SlotCase{"SlotSixEmpty", 26, 1, {}, 100.f, 500.f, 127, nullptr},
                      SlotCase{"SlotSixWorn", 26, 1, {{6, 3}}, 100.f, 500.f, 0, "BookGearInformationPopup3"},
                      SlotCase{"MainSlotEvenEmpty", 1, 1, {}, 60.f, 200.f, 0, "BookGearInformationPopup3"},
                      SlotCase{"SwitchBeforeStage41", 40, 1, {}, 450.f, 680.f, 164, nullptr},
                      SlotCase{"CristalKind1Empty", 70, 6, {}, 60.f, 200.f, 165, nullptr},
                      SlotCase{"CristalKind2Empty", 70, 6, {}, 180.f, 200.f, 166, nullptr},
                      SlotCase{"CristalKind3Empty", 70, 6, {}, 290.f, 200.f, 167, nullptr},
                      SlotCase{"CristalKind4Empty", 70, 6, {}, 400.f, 200.f, 176, nullptr},
                      SlotCase{"CristalKind5Empty", 70, 6, {}, 520.f, 200.f, 177, nullptr},
                      SlotCase{"CristalWorn", 70, 6, {{9, 12}}, 290.f, 200.f, 0, "BookGearInformationPopup2"},
                      SlotCase{"NoSixthSlotInTheCristalView", 70, 6, {{6, 3}}, 100.f, 500.f, 0, nullptr}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

// The codes differ where it matters, so a mixed-up slot shows: 7 from slot 1, 8 from slot 5, 19
// from slot 6. Upgrade levels are stored from index 0, so the 4 set at index 0 belongs to slot 1.
TEST_F(TouchFixture, ASlotTapHandsTheSlotAndTheSetPiecesToTheViewer) {
    const int codes[] = {7, 12, 7, 3, 8, 19};
    wearGear(save, codes);
    save.setserverganghwa(0, 4);
    open();
    save.setalarmcnt(61);
    tap(60.f, 200.f);
    EXPECT_EQ(save.getgeartouchcnt(), 7);
    EXPECT_EQ(save.getgardeptouchcnt(), 1);
    EXPECT_EQ(save.gettempganghwacnt(), 4);
    EXPECT_EQ(save.gettempvalue(), 1);
    EXPECT_EQ(save.getsetitemgearing1(), 7);
    EXPECT_EQ(save.getsetitemgearing2(), 12);
    EXPECT_EQ(save.getsetitemgearing3(), 7);
    // The fifth set value comes from slot 6, not from slot 5, whose code is 8.
    EXPECT_EQ(save.getsetitemgearing5(), 19);
    EXPECT_EQ(save.getalarmcnt(), 9999) << "a banner on its way goes";
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    auto* viewer = h().find<BookGearInformationPopup3>(gear);
    ASSERT_NE(viewer, nullptr);
    // Taken away so that the next tap reaches the screen and not the viewer.
    viewer->removeFromParent();
    tap(520.f, 200.f);  // slot 5: category 4
    EXPECT_EQ(save.getgeartouchcnt(), 8);
    EXPECT_EQ(save.getgardeptouchcnt(), 4);
}

// ----- Back key ----------------------------------------------------------------------------------

TEST_F(TouchFixture, TheBackKeyPopsOrLeavesThroughTheTicketReread) {
    // The second argument of open() decides the way out: with 0 the key pops back to the town,
    // with 1 it first rereads the tickets and then goes to the main scene.
    open(1, 0);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "TownStandIn");
    EXPECT_EQ(save.getmainvaluenew(), 100);
    EXPECT_EQ(save.getbackbuttoncnt(), 2) << "set to 3, and the screen's last tick ran";

    // The first half leaves the guard at 2, and a guard above 0 makes the screen ignore the key.
    save.setbackbuttoncnt(0);
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":5,"uservalue1":1700000000,"uservalue2":1700000000}])"));
    open(1, 1);
    h().backKey();
    EXPECT_EQ(save.getwhatserverloading(), 55);
    ASSERT_TRUE(h().stepUntil([this] { return running() == "MainScene"; }, 240));
    EXPECT_EQ(sent("ticketallvalue"), 1u);
}

TEST_F(TouchFixture, TheBackKeyWaitsForItsGuardAndRefusesDuringTheTutorial) {
    open(1, 0);
    // The guard loses one a frame. The key at 2 is ignored, and the four frames run before the
    // second key are enough to bring it to 0, so what refuses that key is the tutorial and not the
    // guard.
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "GearScene");
    h().step(3);
    save.settutorialcnt(10);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "GearScene");
    EXPECT_EQ(banners(kindText(65)), 1u);
    EXPECT_EQ(save.getbackbuttoncnt(), 2) << "set to 3, one frame run";
}

// ----- Tutorial -----------------------------------------------------------------------------------

struct TutorialCase {
    const char* name;
    int step;
    float x;
    float y;
    bool refused;                                 // message 65
    // Read as in ControlCase: only the difference counts, and a refused touch must leave it at 0.
    std::function<int(const TouchFixture&)> acts;  // grows by one when the control acts
};

class TutorialTouches : public TouchFixture, public ::testing::WithParamInterface<TutorialCase> {};

// A refusal needs both signs, message 65 and no effect; an accepted touch needs the effect and no
// message. Stage 41 is set for all cases because the switch would otherwise be held back by its
// own stage limit.
TEST_P(TutorialTouches, OnlyTheStepsControlAnswersWhileTheTutorialRuns) {
    const TutorialCase& c = GetParam();
    save.settutorialcnt(c.step);
    save.setnowstage(41);
    loadList(gearReply({{91, 1, 0, 1}, {92, 2, 0, 0}, {93, 3, 0, 1}}));
    open(1);
    const int before = c.acts(*this);
    tap(c.x, c.y);
    h().step(2);
    EXPECT_EQ(banners(kindText(65)), c.refused ? 1u : 0u);
    EXPECT_EQ(c.acts(*this) - before, c.refused ? 0 : 1);
}

// TouchFixture is another name for GearTest, so this counter works just as lists() does.
auto listsSentOf(int category) {
    return [category](const TouchFixture& t) { return t.listsSent(category); };
}
auto detailPopupOpen() {
    return [](const TouchFixture& t) { return t.popupOn(GearScene::kDetailPopupTag) ? 1 : 0; };
}

// The gated controls are tried at their own step and at a wrong one: the cells at 9, tab 2 at 10,
// tab 3 at 11, back from 12. Tabs 4 and 5, the percentages, help and the switch answer at step 9
// as well, so gating them would break these cases.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialTouches,
    ::testing::Values(
        // The second cell of row 49 (cell 197, screen (863, 498)) at step 9.
        TutorialCase{"SecondCellAtStep9", 9, 863.f, 498.f, false, detailPopupOpen()},
        TutorialCase{"FirstCellAtStep9", 9, 699.f, 498.f, true, detailPopupOpen()},
        TutorialCase{"SecondCellAtStep10BeforeTheList", 10, 863.f, 498.f, true, detailPopupOpen()},
        TutorialCase{"Tab2AtStep10", 10, 790.f, 620.f, false, listsSentOf(2)},
        TutorialCase{"Tab2AtStep9", 9, 790.f, 620.f, true, listsSentOf(2)},
        TutorialCase{"Tab3AtStep11", 11, 930.f, 620.f, false, listsSentOf(3)},
        TutorialCase{"Tab3AtStep10", 10, 930.f, 620.f, true, listsSentOf(3)},
        TutorialCase{"GoldAtStep10", 10, 900.f, 690.f, true, opened("GoldBuyPopup")},
        TutorialCase{"DiamondsAtStep10", 10, 1100.f, 690.f, true, opened("DiaPopup")},
        TutorialCase{"BackAtStep11", 11, 80.f, 680.f,  true,
                     [](const TouchFixture& t) { return t.save.getmainvaluenew() == 100 ? 1 : 0; }},
        TutorialCase{"BackAtStep12", 12, 80.f, 680.f, false,
                     [](const TouchFixture& t) { return t.save.getmainvaluenew() == 100 ? 1 : 0; }},
        TutorialCase{"Tab4NotGated", 9, 1060.f, 620.f, false, listsSentOf(4)},
        TutorialCase{"Tab5NotGated", 9, 1200.f, 620.f, false, listsSentOf(5)},
        TutorialCase{"PercentagesNotGated", 9, 400.f, 30.f, false, openOver<PersentInformationPopup>},
        TutorialCase{"HelpNotGated", 9, 270.f, 680.f, false,
                     [](const TouchFixture& t) { return static_cast<int>(t.h().findAllOf<InformationPopup>().size()); }},
        TutorialCase{"SwitchNotGated", 9, 450.f, 680.f, false, listsSentOf(6)}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return std::string(info.param.name); });

// The step stays at 10 throughout; it is the arrival of tab 2's list that moves the pointer from
// the tab to the cell and lets the second cell answer. Before that list the same tap is refused
// with message 65.
TEST_F(TouchFixture, TheStepTenListLetsTheSecondCellOpen) {
    save.settutorialcnt(10);
    open(1);
    h().step();
    EXPECT_TRUE(h().isShown(gear->tutorialHand2)) << "pointer B shows tab 2";
    EXPECT_FALSE(h().isShown(gear->tutorialHand));
    answer("gear2", Reply::ok(gearReply({{91, 6, 0, 1}, {92, 7, 0, 1}})));
    tap(790.f, 620.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_FALSE(h().isShown(gear->tutorialHand2));
    EXPECT_TRUE(h().isShown(gear->tutorialHand));
    tap(863.f, 498.f);
    EXPECT_TRUE(popupOn(GearScene::kDetailPopupTag));
    EXPECT_FALSE(h().isShown(gear->tutorialHand)) << "pointer A goes with the tap";
}

}  // namespace
