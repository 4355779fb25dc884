// The set of a selected gear: its four pieces, the worn marks and count of a character's set,
// the book's plain view, its close button on 1280 and 1520 wide windows and the back key.
#include <array>

#include "gear/GearItem.h"
#include "lobby/SetPopup.h"
#include "support/GearInfoFixture.h"

namespace {

using gearinfo_test::GearInfoTest;

// Checks the popup that shows the four pieces of one gear set, with or without marks for what a
// character wears. The set code goes in through geartouchcnt, the worn codes through the
// setitemgearing values, and tempvalue picks the plain view (0) or the marked one (1). These must
// be stored before openSet(), which passes only a parent and a position. The remaining tests cover
// the hand-off that fills those values from the player's own gear, and the ways to close.
class SetPopupTest : public GearInfoTest {
public:
    // Where its openers put its origin: the window's left edge.
    SetPopup* openSet() {
        SetPopup* popup = SetPopup::openOn(scene, {0.f, 0.f});
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    engine::Node* piece(const SetPopup* popup, int i) const { return h().findByName("piece" + std::to_string(i), popup); }
};

// The four names are the code plus 0, 35, 70 and 140: code 12 gives itemname12, 47, 82 and 152.
// The picture's two numbers fit groups of five: for code 33, 32 % 5 + 1 = 3 and 32 / 5 + 1 = 7, so
// 3-7. In the Chinese case the pictures from folders 1 and 8 take the _cn suffix, while those from
// 2 and 3 do not.
struct SetCase {
    const char* name;
    int code;
    int language;
    int tempvalue;
    // Each entry holds a set code, not the piece's own item number, so a slot counts as worn when
    // it equals the code itself. In ThreeWorn, slot 2 holds 7 instead of 12, which leaves that
    // piece covered and the count at 3.
    std::array<int, 4> worn;  // slots 1, 2, 3 and 6
    std::array<const char*, 4> names;
    std::array<const char*, 4> pictures;
    // In the marked view a piece has either a cover (not worn) or a ribbon (worn). The plain view
    // shows neither, even in the first case, where all four slots match.
    std::array<bool, 4> covers;
    std::array<bool, 4> ribbons;
    const char* title;
    // The title turns green from one worn piece upwards; "worn 0" and the plain title stay white.
    bool green;
};

class SetPieces : public SetPopupTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetPieces, ShowsTheFourPiecesAndMarksTheWornOnes) {
    const SetCase& c = GetParam();
    gm()->language = c.language;
    save.setsetitemgearing1(c.worn[0]);
    save.setsetitemgearing2(c.worn[1]);
    save.setsetitemgearing3(c.worn[2]);
    // The fourth piece belongs to slot 6 but is stored under number 5.
    save.setsetitemgearing5(c.worn[3]);
    save.settempvalue(c.tempvalue);
    save.setgeartouchcnt(c.code);
    SetPopup* popup = openSet();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* frame = piece(popup, i);
        ASSERT_NE(frame, nullptr);
        // Frames stand 166 apart, at x 21, 187, 353 and 519.
        EXPECT_EQ(frame->getPosition(), engine::Vec2(21.f + 166.f * static_cast<float>(i), 24.f));
        EXPECT_EQ(text(frame, "name"), c.names[static_cast<size_t>(i)]);
        EXPECT_EQ(picture(frame, "picture"), c.pictures[static_cast<size_t>(i)]);
        // All four pieces share the star of the set code.
        EXPECT_EQ(picture(frame, "star"), "Gear/star" + std::to_string(GearItem::starOf(c.code)) + ".png");
        EXPECT_EQ(h().isShown(named<engine::Sprite>(frame, "cover")), c.covers[static_cast<size_t>(i)]);
        EXPECT_EQ(h().isShown(named<engine::Sprite>(frame, "ribbon")), c.ribbons[static_cast<size_t>(i)]);
    }
    auto* title = named<engine::Label>(popup, "title");
    EXPECT_EQ(title->getString(), c.title);
    EXPECT_EQ(title->getColor(), c.green ? engine::Color3B(0, 255, 0) : engine::Color3B::WHITE);
    // The popup stands at the window's left edge, so it adds the offset to its title itself.
    EXPECT_EQ(title->getPosition(), engine::Vec2(640.f + offset(), 463.f));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SetPieces,
    ::testing::Values(
        SetCase{"Code33FromTheBook", 33, 0, 0, {33, 33, 33, 33},
                {"itemname33", "itemname68", "itemname103", "itemname173"},
                {"Item/1/3-7.png", "Item/2/3-7.png", "Item/3/3-7.png", "Item/8/3-7.png"}, {false, false, false, false},
                {false, false, false, false}, "globalstr886", false},
        SetCase{"Code28InChinese", 28, 1, 0, {0, 0, 0, 0},
                {"itemname28", "itemname63", "itemname98", "itemname168"},
                {"Item/1/3-6_cn.png", "Item/2/3-6.png", "Item/3/3-6.png", "Item/8/3-6_cn.png"},
                {false, false, false, false}, {false, false, false, false}, "globalstr886", false},
        SetCase{"ThreeWorn", 12, 0, 1, {12, 7, 12, 12},
                {"itemname12", "itemname47", "itemname82", "itemname152"},
                {"Item/1/2-3.png", "Item/2/2-3.png", "Item/3/2-3.png", "Item/8/2-3.png"}, {false, true, false, false},
                {true, false, true, true}, "worn 3", true},
        SetCase{"OneWorn", 12, 0, 1, {0, 0, 0, 12},
                {"itemname12", "itemname47", "itemname82", "itemname152"},
                {"Item/1/2-3.png", "Item/2/2-3.png", "Item/3/2-3.png", "Item/8/2-3.png"}, {true, true, true, false},
                {false, false, false, true}, "worn 1", true},
        SetCase{"NoneWorn", 12, 0, 1, {1, 2, 3, 4},
                {"itemname12", "itemname47", "itemname82", "itemname152"},
                {"Item/1/2-3.png", "Item/2/2-3.png", "Item/3/2-3.png", "Item/8/2-3.png"}, {true, true, true, true},
                {false, false, false, false}, "worn 0", false}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// Four different codes are used so that a swapped slot would show. Slot 6 lands in
// setitemgearing5, the place the popup reads for its fourth piece, and tempvalue becomes 1 so that
// the next popup marks what is worn.
TEST_F(SetPopupTest, ThePlayersOwnSetIsHandedFromWhatIsWorn) {
    save.setwhatitemgearing1(4);
    save.setwhatitemgearing2(9);
    save.setwhatitemgearing3(14);
    save.setwhatitemgearing6(19);
    save.settempvalue(0);
    SetPopup::handOffPlayersSet();
    EXPECT_EQ(save.gettempvalue(), 1);
    EXPECT_EQ(save.getsetitemgearing1(), 4);
    EXPECT_EQ(save.getsetitemgearing2(), 9);
    EXPECT_EQ(save.getsetitemgearing3(), 14);
    EXPECT_EQ(save.getsetitemgearing5(), 19);
}

// One flag covers three results: a point that closes must also show the press cover and play one
// button sound, and a point outside must do none of these.
struct CloseCase {
    const char* name;
    float x;  // on the window's design (the popup adds the offset itself)
    float y;
    bool closes;
};

class SetClose : public SetPopupTest, public ::testing::WithParamInterface<std::tuple<CloseCase, float>> {};

TEST_P(SetClose, TheCloseButtonActsInsideItsEdges) {
    const auto& [c, width] = GetParam();
    openWindow(width);
    save.setgeartouchcnt(3);
    SetPopup* popup = openSet();
    // Keeps the popup alive after it closes, so that its parent can still be read.
    popup->retain();
    press(c.x, c.y);
    EXPECT_EQ(h().isShown(named<engine::Sprite>(popup, "pressCover")), c.closes);
    lift(c.x, c.y);
    EXPECT_EQ(popup->getParent() == nullptr, c.closes);
    EXPECT_EQ(buttonSounds(), c.closes ? 1u : 0u);
    popup->release();
}

// The close button: origin x 292 + 607 to 747, y 439 to 559.
INSTANTIATE_TEST_SUITE_P(Edges, SetClose,
                         ::testing::Combine(::testing::Values(CloseCase{"LowerLeft", 899.f, 439.f, true},
                                                              CloseCase{"UpperRight", 1039.f, 559.f, true},
                                                              CloseCase{"LeftOfIt", 898.f, 500.f, false},
                                                              CloseCase{"RightOfIt", 1040.f, 500.f, false},
                                                              CloseCase{"BelowIt", 950.f, 438.f, false},
                                                              CloseCase{"AboveIt", 950.f, 560.f, false}),
                                            ::testing::Values(1280.f, 1520.f)),
                         [](const ::testing::TestParamInfo<std::tuple<CloseCase, float>>& info) {
                             // The suffix keeps the names of the two widths apart.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) > 1300.f ? "Wide" : "");
                         });

TEST_F(SetPopupTest, ADragOffTheCloseButtonKeepsItOpenAndTheBackKeyWaitsForTheGuard) {
    openWindow(1520.f);
    save.setgeartouchcnt(3);
    SetPopup* popup = openSet();
    popup->retain();
    auto* cover = named<engine::Sprite>(popup, "pressCover");
    press(950.f, 500.f);
    EXPECT_EQ(pictureOf(cover), "ButtonCover/xcover.png");
    EXPECT_EQ(cover->getPosition(), engine::Vec2(646.f, 222.f));
    move(700.f, 300.f);
    EXPECT_FALSE(h().isShown(cover));
    // Sliding back while still held brings the cover back, so the press stays bound to the button
    // until the lift. It takes the second slide away to make that lift harmless.
    move(950.f, 500.f);
    EXPECT_TRUE(h().isShown(cover));
    move(700.f, 300.f);
    lift(700.f, 300.f);
    EXPECT_NE(popup->getParent(), nullptr);
    // 0 means that no button is held any more, so a later lift has nothing to act on.
    EXPECT_EQ(popup->getPressedButton(), 0);

    // With the count at 1 the first key is swallowed and uses it up; the second closes the popup
    // and sets the count to 3, which holds off the next back keys for whatever lies beneath.
    save.setbackbuttoncnt(1);
    back();
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
    back();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    popup->release();
}

}  // namespace
