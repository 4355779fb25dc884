/*
 * Checks the chooser that picks the material for a +level step, opened by a tap on the +level
 * screen's material frame. The copy counts go into the save first, a tapped cell leaves its number
 * in realtempvalue20, and the screen's next tick turns that into a material and sets the value
 * back to 0. The tests cover which cells take a press, how many a crystal offers, and leaving
 * without a pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GanghwaTestFixture.h"
#include "gear/GanghwaPopup.h"

namespace gear_test {
namespace {

// The chooser opened from the +level screen's material frame, with the counts the equipment
// screen left for its cells.
class Chooser : public GanghwaTest, public ::testing::WithParamInterface<float> {
public:
    // The counts are stored first so that they are in place when the chooser opens. counts needs
    // at least five entries, and nullptr means that the screen or the chooser did not open.
    GanghwaPopup* openChooser(int category, int code, int level, const std::vector<int>& counts) {
        for (int k = 0; k < 5; ++k) save.settempganghwajeryuvalue(k, counts[static_cast<size_t>(k)]);
        GanghwaScene* s = openScreen(category, code, level);
        if (!s) return nullptr;
        tap(kMaterialX, kMaterialY);
        return h().find<GanghwaPopup>();
    }
    // Where the tests touch cell k: cell 0 at x 300, cell 3 at 300 + 170 x 3 = 810.
    static float cellX(int k) { return 300.f + 170.f * static_cast<float>(k); }
    static constexpr float kCellY = 348.f;
};

TEST_P(Chooser, OnlyACellWithCopiesPicksAndOnlyWhereItWasPressed) {
    openWindow(GetParam());
    GanghwaPopup* chooser = openChooser(5, 28, 2, {0, 2, 0, 1, 0});
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getParent(), screen);
    EXPECT_EQ(save.getrealtempvalue20(), 0);
    // Category 5 draws from folder 8; its star-6 items.
    EXPECT_EQ(pictureOf(chooser->cellpicture[2]), "Item/8/3-6.png");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(chooser->cellshade[k]->isVisible(), k != 1 && k != 3) << k;
    EXPECT_EQ(chooser->cellcount[1]->getString(), "2");

    // An empty cell takes no press, and a release over it after another cell's press picks nothing.
    press(cellX(0), kCellY);
    EXPECT_EQ(chooser->buttontouchcnt, GanghwaPopup::NONE);
    EXPECT_FALSE(h().isShown(chooser->buttons.cover()));
    lift(cellX(0), kCellY);
    press(cellX(1), kCellY);
    EXPECT_EQ(chooser->buttontouchcnt, GanghwaPopup::CELL0 + 1);
    EXPECT_TRUE(h().isShown(chooser->buttons.cover()));
    move(cellX(2), kCellY);
    EXPECT_FALSE(h().isShown(chooser->buttons.cover()));
    lift(cellX(2), kCellY);
    press(cellX(1), kCellY);
    move(cellX(3), kCellY);
    lift(cellX(3), kCellY);
    EXPECT_EQ(chooser->buttontouchcnt, GanghwaPopup::NONE);
    EXPECT_EQ(save.getrealtempvalue20(), 0);
    ASSERT_EQ(h().find<GanghwaPopup>(), chooser) << "still open";

    tap(cellX(3), kCellY);
    EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
    // The screen's tick took the pick: item 4 of star 6.
    EXPECT_EQ(save.getrealtempvalue20(), 0);
    // Code 28 puts the chooser in star 6 and cell 3 is its fourth item, so the code is (6 - 1) x 5
    // + 4 = 29.
    EXPECT_EQ(save.getrecweaponjeryu(), 29);
    EXPECT_EQ(screen->jeryuonoff, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, Chooser, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) { return info.param > 1300.f ? "Wide" : "Design"; });

// The number of cells is the grade, (code - 1) / 5 + 1: code 20 gives 4 and code 21 gives 5. All
// five counts are 1, so a cell that refuses a press does so because of the grade, not for want of
// copies. GetParam is not called here, which lets a plain TEST_F use the parameterized fixture.
TEST_F(Chooser, ACristalOffersOneCellPerLevelOfItsGrade) {
    struct Case {
        int code;
        int cells;
    };
    for (const Case c : {Case{3, 1}, Case{7, 2}, Case{20, 4}, Case{21, 5}, Case{24, 5}}) {
        SCOPED_TRACE(c.code);
        GanghwaPopup* chooser = openChooser(6, c.code, 0, {1, 1, 1, 1, 1});
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->titlelabel->getString(), "globalstr1792");
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(chooser->cellcount[k]->isVisible(), k < c.cells) << k;
            press(cellX(k), kCellY);
            EXPECT_EQ(chooser->buttontouchcnt, k < c.cells ? GanghwaPopup::CELL0 + k : GanghwaPopup::NONE) << k;
            // The release is well above the cells, so nothing is picked and the chooser stays open
            // for the next cell.
            lift(cellX(k), 600.f);
        }
        tap(cellX(c.cells - 1), kCellY);
        EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
        backToTown();
    }
}

TEST_F(Chooser, CloseAndTheBackKeyLeaveWithoutAPick) {
    GanghwaPopup* chooser = openChooser(2, 3, 0, {1, 1, 1, 1, 1});
    ASSERT_NE(chooser, nullptr);
    save.setalarmcnt(5);
    tap(1077.f, 506.f);
    EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_EQ(save.getrealtempvalue20(), 0);
    EXPECT_EQ(screen->jeryuonoff, 0);

    tap(kMaterialX, kMaterialY);
    ASSERT_NE(h().find<GanghwaPopup>(), nullptr);
    // The raised guard swallows the first back key; three frames later it has run down and the
    // same key closes the chooser.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(h().find<GanghwaPopup>(), nullptr) << "the guard is up";
    h().step(3);
    h().backKey();
    EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
    EXPECT_EQ(running(), "GanghwaScene") << "one back key closes only the chooser";
}

}  // namespace
}  // namespace gear_test
