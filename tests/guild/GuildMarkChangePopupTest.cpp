// The mark chooser over my guild's panel: the grid of thirty marks, which release chooses a
// mark, the current mark refused, and closing by the widened corner or the back key.
#include <gtest/gtest.h>

#include "GuildPanelFixture.h"

using namespace guild_manage_test;

namespace {

// Drives the mark chooser through real touches and checks three outcomes: the alarm shown, the
// check popup asked for, and the value left in guildPendingAction. Tests open the popup over the
// fixture's panel, look up a button by mark number, then tap or drag from its centre. Tests that
// choose a mark call guildOf first, because the refusal depends on the guild's current mark.
class MarkChooser : public GuildPanelTest {
protected:
    GuildMarkChangePopup* openChooser() { return addPopup(GuildMarkChangePopup::create(), 20); }
    // All the buttons share one node name, so the tag tells them apart; the result is null when no
    // button carries tag n.
    engine::ui::Button* mark(int n) const {
        for (engine::Node* node : named("mark"))
            if (node->getTag() == n) return dynamic_cast<engine::ui::Button*>(node);
        return nullptr;
    }
};

struct Place {
    int mark;
    float x;
    float y;
};

TEST_F(MarkChooser, ThirtyMarksStandInSixColumnsAndFiveRowsFromTheTop) {
    openChooser();
    ASSERT_EQ(named("mark").size(), 30u);
    // Columns step 90 right and rows 85 down from (377, 425): mark 15 has index 14, so column 2
    // and row 2 give (557, 255).
    for (const Place& p : {Place{1, 377.f, 425.f}, Place{6, 827.f, 425.f}, Place{7, 377.f, 340.f},
                           Place{15, 557.f, 255.f}, Place{24, 827.f, 170.f}, Place{25, 377.f, 85.f},
                           Place{30, 827.f, 85.f}}) {
        ASSERT_NE(mark(p.mark), nullptr);
        EXPECT_EQ(mark(p.mark)->getPosition(), engine::Vec2(p.x, p.y)) << p.mark;
        EXPECT_EQ(dynamic_cast<engine::ui::Button*>(mark(p.mark))->getNormalFile(),
                  "GuildScene/mark/mark" + std::to_string(p.mark) + ".png");
    }
}

TEST_F(MarkChooser, TheGridMovesWithTheWideScreenOffset) {
    openWindow(1520.f);
    openChooser();
    EXPECT_EQ(mark(1)->getPosition(), engine::Vec2(497.f, 425.f));
}

TEST_F(MarkChooser, AnotherMarkGoesToTheConfirmationAndTheCurrentOneIsRefused) {
    guildOf(2, 12, 4);
    openChooser();
    tapNode(mark(4));
    EXPECT_TRUE(showsAlarm(139));
    EXPECT_FALSE(askedCheck("GuildMarkChangePopup", 11));
    // Still 0 here, so the 9 expected below can only come from the second tap.
    EXPECT_EQ(gm()->guildPendingAction, 0);

    tapNode(mark(9));
    EXPECT_TRUE(askedCheck("GuildMarkChangePopup", 11));
    EXPECT_EQ(gm()->guildPendingAction, 9);
}

TEST_F(MarkChooser, ATouchBegunOnOneMarkAndEndedOnAnotherChoosesNothing) {
    guildOf(2, 12, 4);
    openChooser();
    dragOn(centreOf(mark(9)), centreOf(mark(10)));
    EXPECT_FALSE(askedCheck("GuildMarkChangePopup", 11));
    EXPECT_EQ(gm()->guildPendingAction, 0);
}

TEST_F(MarkChooser, TheWidenedCornerAndTheBackKeyClose) {
    GuildMarkChangePopup* chooser = openChooser();
    // The cover stands at (989, 606), 100 x 100: the area runs from (899, 596) to (1179, 886).
    dragOn(engine::Vec2(700.f, 650.f), engine::Vec2(900.f, 597.f));
    EXPECT_EQ(h().find<GuildMarkChangePopup>(), nullptr);

    chooser = openChooser();
    // Pressed inside but released one unit left of 899, so it stays open: the release point
    // decides.
    dragOn(engine::Vec2(1000.f, 650.f), engine::Vec2(898.f, 650.f));
    EXPECT_EQ(h().find<GuildMarkChangePopup>(), chooser);
    // A nonzero count makes the popup ignore the back key.
    savedata.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_EQ(h().find<GuildMarkChangePopup>(), chooser);
    savedata.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<GuildMarkChangePopup>(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
}

}  // namespace
