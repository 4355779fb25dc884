// The auxiliary slot chooser over the equipment screen: which touch chooses which slot on 1280
// and 1520 wide windows, the equip it runs against the scripted server, and the ways it closes.
#include "GearInfoTestFixture.h"

namespace {

using namespace gear_test;

// Adds to the gear fixture the one path that brings the chooser up, so each test starts from the
// same gear and the same stage.
class ChooserTest : public GearInfoTest {
public:
    // An auxiliary gear of code 12 at +2 chosen for equipping above stage 20: the chooser up.
    BojoGearPopup* openChooser() {
        // The stage has to be set before the screen is opened. The first gear listed is the one
        // the tests equip: code 12 at +2, the values the request carries later.
        save.setnowstage(30);
        openOn(4, {{81, 12, 2, 1}, {82, 3, 0, 1}}, 0);
        EXPECT_NE(info2(), nullptr);
        tapAt(centre(info2()->buttonRect(GearInformationPopup2::EQUIP)));
        return chooser();
    }
};

// One touch and the slot it should hit. Since `x` leaves out the wide-screen offset, the same
// table serves both window widths.
struct SlotCase {
    const char* name;
    float x;  // less the wide-screen offset
    float y;
    int slot;  // 0: none
};

// Runs each touch in each window width: 11 touches by 2 widths make 22 tests.
class ChooserSlots : public ChooserTest, public ::testing::WithParamInterface<std::tuple<SlotCase, float>> {};

TEST_P(ChooserSlots, ATouchStartingInASlotEquipsIntoItAndAnyOtherClosesTheChooser) {
    const SlotCase& c = std::get<0>(GetParam());
    // The window gets its width before the chooser is made, so the popup is laid out for that
    // width.
    openWindow(std::get<1>(GetParam()));
    BojoGearPopup* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    // The answer is held back so the equip is still under way after the finger lifts. That is why
    // the chooser can be checked as still open and the wait value as still 14.
    answer("ganghwagearingbojo2", Reply::ok(R"([{"return":1}])").after(600));
    press(c.x, c.y);
    // The slot is settled when the finger goes down, so the slot, its cover and the wait value are
    // checked before the lift.
    EXPECT_EQ(popup->touchedSlot, c.slot);
    EXPECT_EQ(h().isShown(popup->frameCover), c.slot != 0);
    if (c.slot != 0) {
        EXPECT_EQ(popup->frameCover->getPosition(), engine::Vec2(c.slot == 1 ? 355.f : 468.f, 150.f));
        EXPECT_EQ(save.getrealtempvalue3(), c.slot);
        EXPECT_EQ(save.getwhatserverloading(), 14);
    }
    lift(c.x, c.y);
    // A touch outside both slots closes the chooser (and frees it); a slot's lets its cover go.
    ASSERT_EQ(chooser() != nullptr, c.slot != 0);
    if (c.slot != 0) {
        EXPECT_FALSE(h().isShown(popup->frameCover));
    }
    // One whole tap sends exactly one equip, or none when it began outside the slots.
    EXPECT_EQ(sent("ganghwagearingbojo2"), c.slot != 0 ? 1u : 0u);
    if (c.slot == 0) {
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

// The edges belong to the slots: x from 335 to 464 is slot 1, 465 to 594 is slot 2, both with y
// from 130 to 276. One point further out hits nothing, and neither does 464.5, which lies between
// the two.
INSTANTIATE_TEST_SUITE_P(
    Edges, ChooserSlots,
    ::testing::Combine(::testing::Values(SlotCase{"SlotFourLeft", 335.f, 200.f, 1},
                                         SlotCase{"SlotFourRight", 464.f, 200.f, 1},
                                         SlotCase{"SlotFiveLeft", 465.f, 200.f, 2},
                                         SlotCase{"SlotFiveRight", 594.f, 200.f, 2},
                                         SlotCase{"Between", 464.5f, 200.f, 0},
                                         SlotCase{"Bottom", 400.f, 130.f, 1},
                                         SlotCase{"Top", 500.f, 276.f, 2},
                                         SlotCase{"BelowBoth", 400.f, 129.f, 0},
                                         SlotCase{"LeftOfBoth", 334.f, 200.f, 0},
                                         SlotCase{"RightOfBoth", 595.f, 200.f, 0},
                                         SlotCase{"FarAway", 1000.f, 600.f, 0}),
                       ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<SlotCase, float>>& info) {
        // Test names must be unique within the suite, so the 1520 runs get a suffix. Without it
        // both widths would yield the same names.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// The finger goes down in slot 2, leaves, returns and leaves again before it lifts. The cover
// follows the finger, but the slot chosen by the press stays chosen.
TEST_F(ChooserTest, TheChosenSlotWearsTheGearEvenWhenTheFingerSlidesOut) {
    BojoGearPopup* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    answerEquip(1, "ganghwagearingbojo2");
    answer("gear2", Reply::ok(gearReply({{82, 3, 0, 1}, {81, 12, 2, 1}})), 1);
    press(500.f, 200.f);
    move(700.f, 400.f);
    EXPECT_FALSE(h().isShown(popup->frameCover)) << "outside its slot the cover hides";
    move(520.f, 210.f);
    EXPECT_TRUE(h().isShown(popup->frameCover));
    move(700.f, 400.f);
    lift(700.f, 400.f);
    // The chooser goes once the equip is answered, within 240 frames at most. From here on `popup`
    // must not be used.
    ASSERT_TRUE(h().stepUntil([this] { return chooser() == nullptr; }, 240));
    // The request names the gear's code, the slot touched and the gear's plus level: 12, 2 and 2.
    EXPECT_NE(lastBody("ganghwagearingbojo2").find("weaponcode=12&bojocode=2&ganghwacnt=2"), std::string::npos);
    EXPECT_EQ(save.getwhatitemgearing5(), 12);
    // Slot 2 of the chooser is the fifth gear place. It is numbered 5 in the save's name but 4 in
    // the lists that count from zero, such as this one and `equippedCodes`. Slot 1's place, the
    // fourth, stays empty.
    EXPECT_EQ(save.getserverganghwa(4), 2);
    EXPECT_EQ(save.getwhatitemgearing4(), 0);
    EXPECT_EQ(played("Sound/gearwear.mp3"), 1u);
    // One list request came from opening the screen and one follows the accepted equip; the
    // refused equips in the next test leave it at 1.
    EXPECT_EQ(listsSent(4), 2);
    h().step();
    EXPECT_TRUE(h().isShown(gear->equipFlash));
    EXPECT_EQ(gear->equipFlash->getPosition(), engine::Vec2(521.f, 203.f));
    EXPECT_EQ(save.getrealtempvalue3(), 0);
    EXPECT_EQ(gear->equippedCodes[4], 12);
}

TEST_F(ChooserTest, ARefusedEquipFillsNoSlotAndTheChooserGoesWithItsReason) {
    // Pairs of the server's verdict and the number of the banner text it leads to. Both refusals
    // must leave the two places empty and play no equip sound.
    const std::pair<int, int> verdicts[] = {{10000, 191}, {0, 70}};
    for (const auto& [verdict, kind] : verdicts) {
        SCOPED_TRACE(verdict);
        BojoGearPopup* popup = openChooser();
        ASSERT_NE(popup, nullptr);
        answerEquip(verdict, "ganghwagearingbojo2");
        tap(400.f, 200.f);
        ASSERT_TRUE(h().stepUntil([this] { return chooser() == nullptr; }, 240));
        h().step();
        EXPECT_EQ(banners(kindText(kind)), 1u);
        EXPECT_EQ(save.getwhatitemgearing4(), 0);
        EXPECT_EQ(save.getwhatitemgearing5(), 0);
        EXPECT_EQ(listsSent(4), 1);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        EXPECT_EQ(played("Sound/gearwear.mp3"), 0u);
        // The second verdict runs in the same test, so the requests are cleared and the screen is
        // left. Otherwise the counts of lists sent would carry over into the next round.
        http->clearRequests();
        leave();
    }
}

TEST_F(ChooserTest, TheBackKeyClosesItSilentlyAndLeavesTheWaitValues) {
    BojoGearPopup* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    save.setwhatserverloading(0);
    // With the guard at 1 the first back key does nothing. After one more frame the same key
    // closes the chooser and the guard reads 3.
    save.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(chooser(), nullptr) << "the guard holds";
    h().step();
    // Counted just before the key that closes, so sounds played while opening don't matter.
    const std::size_t effects = effectsPlayed().size();
    // A value set here by hand, so finding it unchanged after the close shows that the back key
    // didn't write to it.
    save.setwhatserverloading(77);
    h().backKey();
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_EQ(save.getwhatserverloading(), 77);
    EXPECT_EQ(effectsPlayed().size(), effects) << "no sound";
    save.setwhatserverloading(0);
}

TEST_F(ChooserTest, TheHighlightPulsesBetweenOneAndOneAndAFiveHundredth) {
    BojoGearPopup* popup = openChooser();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->slotHighlight->getPosition(), engine::Vec2(465.f, 203.f));
    const float first = popup->pulseScale;
    h().step();
    EXPECT_GT(popup->pulseScale, first) << "it starts by growing";
    // Both start outside the pulse's range, so the first frame measured replaces them.
    float largest = 0.f;
    float smallest = 2.f;
    for (int i = 0; i < 60; ++i) {
        h().step();
        largest = std::max(largest, popup->pulseScale);
        smallest = std::min(smallest, popup->pulseScale);
    }
    // At the bottom it turns within the frame, so 1 itself is never left standing.
    EXPECT_FLOAT_EQ(largest, 1.05f);
    // The low end is a small band and not an exact value: the smallest scale seen lies from 1 up
    // to just under 1.004, while the top is met exactly at 1.05.
    EXPECT_GE(smallest, 1.f);
    EXPECT_LT(smallest, 1.004f);
    EXPECT_EQ(popup->pulsePhase, 3);
    // The picture wears the scale worked out in the same frame, not the one before.
    EXPECT_FLOAT_EQ(popup->slotHighlight->getScale(), popup->pulseScale);
}

}  // namespace
