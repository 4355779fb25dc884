// The tower's reward frames: the icon of each kind and the banner a tap shows.
#include <gtest/gtest.h>

#include "TowerTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace tower_test;

// The banner tests open a tower, store it in the member and then tap its frames; the icon and star
// tests call static functions of the scene and need no tower.
class TowerRewards : public TowerTest {
protected:
    // A tap on a reward frame of the tower, in window points.
    void tapFrame(int index) {
        // Reads the frame's place from the open tower, so the member must be set before a tap. The
        // step afterwards lets the touch take effect before the test looks for banners.
        const engine::Vec2 at = frameCentre(tower, index);
        h().touch(at);
        h().step();
    }
    MuhanTopScene* tower = nullptr;
};

// The scale is part of the expectation because kinds 1 and 5 use a larger screen's picture shrunk
// to 0.4.
struct IconCase {
    int kind;
    const char* picture;  // "-" for a sprite without one
    float scale;
};

class TowerRewardIcon : public TowerRewards, public ::testing::WithParamInterface<IconCase> {};

TEST_P(TowerRewardIcon, ShowsTheKindsPicture) {
    const IconCase& c = GetParam();
    // The second argument stays 77 throughout, so differences between the cases come from the kind
    // alone. The cast lets numbers such as 1000 through to test an unknown kind.
    engine::RefPtr<engine::Sprite> icon = MuhanTopScene::getItemString(static_cast<REWARD_KIND>(c.kind), 77);
    ASSERT_NE(icon.get(), nullptr);
    // An unknown kind still yields a sprite, only without a texture; reading the path directly
    // would then go through a null pointer.
    EXPECT_EQ(icon->getTexture() ? icon->getTexture()->getPath() : std::string("-"), c.picture);
    EXPECT_FLOAT_EQ(icon->getScale(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TowerRewardIcon,
                         ::testing::Values(IconCase{1, "MainScene/contens4.png", 0.4f}, IconCase{2, "Popup/gamegold.png", 1.f},
                                           IconCase{3, "Popup/gamedia.png", 1.f}, IconCase{4, "Popup/gamexp.png", 1.f},
                                           IconCase{5, "MainScene/contens4.png", 0.4f}, IconCase{6, "Popup/quest3.png", 1.f},
                                           IconCase{7, "Popup/quest8.png", 1.f}, IconCase{8, "Button/gearIcon.png", 1.f},
                                           IconCase{10, "Button/gearIcon.png", 1.f}, IconCase{12, "Button/gearIcon.png", 1.f},
                                           IconCase{13, "Ingame/jewelry.png", 1.f}, IconCase{17, "Ingame/jewelry.png", 1.f},
                                           IconCase{100, "Button/gearIcon.png", 1.f}, IconCase{101, "Ingame/jewelry.png", 1.f},
                                           IconCase{18, "-", 1.f}, IconCase{1000, "-", 1.f}));

// The reward lists floor, kind, index, smallest and largest amount. Its floor is a placeholder
// that the test replaces with 2.
struct BannerCase {
    const char* name;
    Reward reward;
    const char* text;
};

class TowerRewardBanner : public TowerRewards, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(TowerRewardBanner, NamesTheRewardWithItsSmallestAmount) {
    const BannerCase& c = GetParam();
    Reward reward = c.reward;
    reward.floor = 2;
    // Frames are numbered three to a row, so floor 2 starts at frame 3. The extra reward on floor
    // 1 lands in frame 0 and would give another text if the tap picked the wrong row.
    writeTables(monstersOn({1, 2, 3}), {{1, 3}, reward});
    tower = openTower();
    tapFrame(3);
    const auto texts = bannerTexts();
    // Holds for kinds without a text too: they show one banner whose text is empty, not no banner.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], c.text);
    engine::Node* banner = tower->getChildByTag(MuhanTopScene::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), 99999);
}

// Gear shows a star worked out from its index: 1003 gives 3* and 23 gives 5*, while 0 and 36 give
// 0*. Crystals print the index as it is, so 2001 appears as #2001. With amounts 500 to 800 the
// banner says x500.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TowerRewardBanner,
    ::testing::Values(BannerCase{"Material", {0, 1, 7, 3, 9}, "t1807 mat7 x3"},
                      BannerCase{"GoldShowsTheSmallestAmount", {0, 2, 0, 500, 800}, "t1801 x500"},
                      BannerCase{"Diamonds", {0, 3, 0, 20, 20}, "t1802 x20"},
                      BannerCase{"Experience", {0, 4, 0, 40, 90}, "t1803 x40"},
                      BannerCase{"SecondMaterial", {0, 5, 4, 2, 3}, "t1806 #4 x2"},
                      BannerCase{"Tickets", {0, 6, 0, 2, 5}, "t1804 x2"},
                      BannerCase{"SweepTickets", {0, 7, 0, 1, 1}, "t1805 x1"},
                      BannerCase{"GearOfARandomStar", {0, 8, 1003, 1, 1}, "t1796 3* x1"},
                      BannerCase{"GearTwentyThreeIsStarFive", {0, 12, 23, 1, 1}, "t1800 5* x1"},
                      BannerCase{"GearZeroHasNoStar", {0, 9, 0, 1, 1}, "t1797 0* x1"},
                      BannerCase{"GearThirtySixHasNoStar", {0, 100, 36, 2, 2}, "t1795 0* x2"},
                      BannerCase{"FirstCrystal", {0, 13, 2, 6, 6}, "t1808 #2 x6"},
                      BannerCase{"SecondCrystal", {0, 14, 3, 1, 1}, "t1794 #3 x1"},
                      BannerCase{"ThirdCrystal", {0, 15, 4, 1, 1}, "t1809 #4 x1"},
                      BannerCase{"FourthCrystalHasNoText", {0, 16, 4, 1, 1}, ""},
                      BannerCase{"FifthCrystalHasNoText", {0, 17, 4, 1, 1}, ""},
                      BannerCase{"RandomCrystal", {0, 101, 2001, 1, 1}, "t1794 #2001 x1"},
                      BannerCase{"UnknownKind", {0, 55, 1, 1, 1}, ""}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// Stars run in groups of five: 1 to 5 are star 1, 6 starts star 2, 23 is in the fifth group and 35
// ends star 7. From 1001 to 1007 the star is the index less 1000. Outside both ranges the result
// is 0.
TEST(TowerGearStar, ByIndex) {
    const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {6, 2}, {23, 5}, {31, 7}, {35, 7}, {36, 0}, {0, 0}, {-4, 0},
                                         {1000, 0}, {1001, 1}, {1003, 3}, {1007, 7}, {1008, 0}, {2001, 0}};
    for (const auto& [index, star] : cases) EXPECT_EQ(MuhanTopScene::gearStar(index), star) << index;
}

// One banner at a time; the boxed top floor and frames past a floor's rows show none.
TEST_F(TowerRewards, TapsShowOneBannerAndNeverTheTopFloors) {
    // Fills frames 0 and 1, then 3, then 6 and 7; frames 2, 4 and 8 stay empty.
    writeTables(monstersOn({1, 2, 3}), {{1, 2, 0, 10}, {1, 3, 0, 7}, {2, 4, 0, 5}, {3, 2, 0, 99}, {3, 3}});
    tower = openTower();
    EXPECT_EQ(framePicture(tower, 6), "Ingame/box.png");
    // Done before the first banner appears, so a count of zero means the tap itself showed
    // nothing. Frames 6 and 7 hold rewards behind boxes, the others have none.
    for (int index : {6, 7, 8, 2, 4}) {
        tapFrame(index);
        EXPECT_EQ(banners(), 0u) << "frame " << index;
    }
    tapFrame(0);
    EXPECT_EQ(bannerTexts(), std::vector<std::string>{"t1801 x10"});
    tapFrame(1);
    EXPECT_EQ(bannerTexts(), std::vector<std::string>{"t1802 x7"}) << "the first banner went at once";
    // Ties the banner found by type to the one under the tag, the place where the next tap looks
    // for the one to replace.
    EXPECT_EQ(h().findAllOf<AlarmPopup>().front(), tower->getChildByTag(MuhanTopScene::kBannerTag));
    tapFrame(3);
    EXPECT_EQ(bannerTexts(), std::vector<std::string>{"t1803 x5"});
    // The banner goes by itself after its 100 frames.
    h().step(200);
    EXPECT_EQ(banners(), 0u);
}

// A reward banner and a numbered message share the one place.
TEST_F(TowerRewards, LockedRowMessageReplacesARewardBanner) {
    writeTables(monstersOn({1, 2, 3}), {{1, 2, 0, 10}});
    tower = openTower();
    tapFrame(0);
    ASSERT_EQ(banners(), 1u);
    // Presses the button of the middle row, floor 2, which is locked while the player stands on
    // floor 1.
    touchAt(1150.f, 337.f);
    h().step();
    // Still one: the message took the reward banner's place instead of being stacked on it.
    EXPECT_EQ(banners(), 1u);
    EXPECT_TRUE(showsAlarm(162));
}

}  // namespace
