/*
 * Tests the popup of lock switches and the +level screen that obeys them. A tap on a cell flips
 * its icon and a stored number, while a drag scrolls the list and flips nothing. Cells are reached
 * by working out their position from the list's current scroll, so a position holds only until the
 * list moves. The last test leaves the popup out: it writes a switch directly and checks that the
 * lowering button follows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "GanghwaTestFixture.h"
#include "engine/extension/ScrollView.h"
#include "engine/storage/SettingsStore.h"
#include "gear/GanghwaLockPopup.h"
#include "gear/GanghwaMinusPopup.h"

namespace gear_test {
namespace {

// The lock switches opened from the +level screen's settings button.
class Locks : public GanghwaTest, public ::testing::WithParamInterface<float> {
public:
    GanghwaLockPopup* openLocks() {
        if (!openScreen(1, 31, 3)) return nullptr;
        tap(1050.f, 550.f);
        return h().find<GanghwaLockPopup>();
    }
    // The design centre of a cell at the list's current scroll.
    engine::Vec2 cellCentre(const GanghwaLockPopup* popup, int row, int column) const {
        const float scrolled = popup->scrollview->getContentOffset().y;
        return {298.f + 15.f + 164.f * static_cast<float>(column) + 78.f,
                46.f + scrolled + 744.f - 184.f * static_cast<float>(row) + 87.f};
    }
    // The default of -1 tells a switch that was never written from one set back to 0.
    static int stored(const std::string& key) { return engine::SettingsStore::getInstance().getInt(key, -1); }
};

TEST_P(Locks, ATapFlipsASwitchAndASecondTapRestoresIt) {
    openWindow(GetParam());
    GanghwaLockPopup* popup = openLocks();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->scrollview->getContentOffset(), engine::Vec2(0.f, -339.f)) << "the top row at the top";
    // With nothing stored yet, every item starts out locked, and a visible icon means locked.
    for (int r = 0; r < GanghwaLockPopup::kRows; ++r) {
        for (int c = 0; c < GanghwaLockPopup::kColumns; ++c) EXPECT_TRUE(popup->lockicon[r][c]->isVisible()) << r << c;
    }
    // Row 0, column 2: category 3, code 31.
    const engine::Vec2 at = cellCentre(popup, 0, 2);
    tap(at.x, at.y);
    EXPECT_FALSE(popup->lockicon[0][2]->isVisible());
    // The key ends in the category followed by the code: 3 and 31 give 331. A stored 1 means
    // unlocked.
    EXPECT_EQ(stored("savganghwalockvalue331"), 1);
    tap(at.x, at.y);
    EXPECT_TRUE(popup->lockicon[0][2]->isVisible());
    EXPECT_EQ(stored("savganghwalockvalue331"), 0);

    // A wobble of 25 still taps; a drag further scrolls and flips nothing.
    press(at.x, at.y);
    move(at.x + 25.f, at.y - 25.f);
    lift(at.x + 25.f, at.y - 25.f);
    EXPECT_EQ(stored("savganghwalockvalue331"), 1);
    const engine::Vec2 row1 = cellCentre(popup, 1, 1);
    press(row1.x, row1.y);
    EXPECT_TRUE(h().isShown(popup->touchcover));
    // Eight moves of 40 drag the list by 320. The cover shown by the press must go as soon as this
    // becomes a scroll.
    for (int i = 1; i <= 8; ++i) move(row1.x, row1.y + 40.f * static_cast<float>(i));
    EXPECT_FALSE(h().isShown(popup->touchcover));
    lift(row1.x, row1.y + 320.f);
    // Gives the list time to settle before its offset is read.
    h().step(90);
    EXPECT_GT(popup->scrollview->getContentOffset().y, -339.f) << "the list scrolled";
    EXPECT_EQ(stored("savganghwalockvalue233"), -1) << "category 2, code 33 was never written";
}

INSTANTIATE_TEST_SUITE_P(Windows, Locks, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) { return info.param > 1300.f ? "Wide" : "Design"; });

TEST_F(Locks, TheAuxiliaryAndTheHelmetCodeTwentyEightAreSeparateSwitches) {
    GanghwaLockPopup* popup = openLocks();
    ASSERT_NE(popup, nullptr);
    // Scrolled to the end of the list: row 3 holds category 1 code 28, row 4 category 4 code 28.
    popup->scrollview->setContentOffset(engine::Vec2(0.f, 0.f));
    const engine::Vec2 auxiliary = cellCentre(popup, 4, 2);
    tap(auxiliary.x, auxiliary.y);
    // Both items have code 28, so only the category in the key keeps them apart; each tap must
    // leave the other's value alone.
    EXPECT_EQ(stored("savganghwalockvalue428"), 1);
    EXPECT_EQ(stored("savganghwalockvalue128"), -1);
    const engine::Vec2 helmet = cellCentre(popup, 3, 0);
    tap(helmet.x, helmet.y);
    EXPECT_EQ(stored("savganghwalockvalue128"), 1);
    EXPECT_EQ(stored("savganghwalockvalue428"), 1);
    // Outside the list's window no cell is pressed, not even one partly in view.
    tap(helmet.x, 600.f);
    tap(200.f, helmet.y);
    EXPECT_EQ(stored("savganghwalockvalue128"), 1);
}

TEST_F(Locks, TheBackKeyWaitsForTheTutorialAndForARequest) {
    // On a screen of its own, so that only the popup hears the key.
    GanghwaLockPopup* popup = GanghwaLockPopup::create();
    ASSERT_NE(popup, nullptr);
    h().scene()->addChild(popup, 50);
    h().step();
    // Each obstacle is tried alone: first the tutorial, then, with that at 999, an open request.
    // Only with both gone does the key close the popup.
    save.settutorialcnt(12);
    h().backKey();
    EXPECT_NE(h().find<GanghwaLockPopup>(), nullptr);
    save.settutorialcnt(999);
    save.setfullloadingcnt(1);
    h().backKey();
    EXPECT_NE(h().find<GanghwaLockPopup>(), nullptr);
    save.setfullloadingcnt(0);
    save.setalarmcnt(5);
    h().backKey();
    EXPECT_EQ(h().find<GanghwaLockPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

// The screen reads the switch at each press of its lowering button.
TEST_F(Locks, ALockedItemIsNotLoweredAndAnUnlistedOneHasNoSwitch) {
    struct Case {
        int category;
        int code;
        bool listed;
    };
    // Being listed depends on category and code together: code 26 has a switch in category 5 but
    // none in category 4. An item without a switch can be lowered at once.
    for (const Case c : {Case{1, 31, true}, Case{4, 28, true}, Case{5, 26, true}, Case{4, 26, false}, Case{1, 30, false}}) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.code));
        openScreen(c.category, c.code, 2);
        tap(kLowerX, kLowerButtonsY);
        EXPECT_EQ(banners("globalstr1701"), c.listed ? 1u : 0u);
        EXPECT_EQ(h().find<GanghwaMinusPopup>() != nullptr, !c.listed);
        if (c.listed) {
            // Written while the screen is open, and the very next press obeys it, so the screen
            // must not keep a copy of the switch.
            save.setganghwaLockvalue(c.category, c.code, 1);
            tap(kLowerX, kLowerButtonsY);
            EXPECT_NE(h().find<GanghwaMinusPopup>(), nullptr) << "unlocked";
            EXPECT_EQ(banners("globalstr1701"), 0u) << "the press took the banner away";
        }
        backToTown();
    }
}

}  // namespace
}  // namespace gear_test
