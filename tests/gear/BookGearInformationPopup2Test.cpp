// The read-only card of an auxiliary gear or a crystal: what it shows for each kind of item, its
// close area on 1280 and 1520 wide windows, the back key, and the book's first-look reward.
#include <algorithm>

#include "core/CristalManager.h"
#include "gear/BookGearInformationPopup2.h"
#include "support/GearInfoFixture.h"

namespace {

using gearinfo_test::GearInfoTest;

// Fixture for tests of the read-only card. The opening call takes no item, so a test names it
// beforehand with hand(category, code, level) and then looks up the card's parts by node name.
// Touches are given in design points. Stored values are read and written through the shared save,
// which also carries the back key guard and the first-look flag.
class AuxiliaryCard : public GearInfoTest {
public:
    // As the screens add it: at (0, 0) on the screen that stands at the offset.
    BookGearInformationPopup2* openCard() {
        // EXPECT rather than ASSERT, because a fatal assertion can't stand in a function that
        // returns a value. A null card is therefore recorded here and still handed to the caller.
        BookGearInformationPopup2* card = BookGearInformationPopup2::openOn(screen, {0.f, 0.f});
        EXPECT_NE(card, nullptr);
        return card;
    }
};

struct ItemCase {
    const char* name;
    int category;
    int code;
    int ganghwa;
    const char* title;
    const char* itemName;
    const char* statName;
    const char* value;
    const char* frame;
    const char* star;  // nullptr: the star sprite is hidden
    const char* picture;
    engine::Vec2 pictureAt;
    // An empty string is not the same as nullptr: the sprite is then shown but has no picture, as
    // for an auxiliary gear at +0.
    const char* badge;  // nullptr: hidden
};

class ItemContents : public AuxiliaryCard, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemContents, ShowsTheItemOfItsCategoryCodeAndLevel) {
    const ItemCase& c = GetParam();
    hand(c.category, c.code, c.ganghwa);
    BookGearInformationPopup2* card = openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(card, "title"), c.title);
    EXPECT_EQ(named<engine::Label>(card, "title")->getPosition(), engine::Vec2(640.f, 438.f));
    EXPECT_EQ(text(card, "name"), c.itemName);
    EXPECT_EQ(text(card, "statName"), c.statName);
    EXPECT_EQ(text(card, "statValue"), c.value);
    // The value follows the name's width, so a longer translation pushes it right: a name 100
    // points wide puts the value at x = 260.
    EXPECT_EQ(named<engine::Label>(card, "statValue")->getPosition().x,
              named<engine::Label>(card, "statName")->getContentSize().width + 160.f);
    EXPECT_EQ(picture(card, "frame"), c.frame);
    auto* star = named<engine::Sprite>(card, "star");
    EXPECT_EQ(h().isShown(star), c.star != nullptr);
    if (c.star) {
        EXPECT_EQ(pictureOf(star), c.star);
    }
    auto* item = named<engine::Sprite>(card, "picture");
    EXPECT_EQ(pictureOf(item), c.picture);
    EXPECT_EQ(item->getPosition(), c.pictureAt);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.66f);
    auto* badge = named<engine::Sprite>(card, "badge");
    // An auxiliary gear's badge counts as shown even at +0, with an empty picture at scale 1; at
    // +3 it carries the level picture at 0.8. Crystals hide this sprite, since their badges are
    // children of the picture.
    EXPECT_EQ(h().isShown(badge), c.badge != nullptr);
    if (c.badge) {
        EXPECT_EQ(pictureOf(badge), c.badge);
        EXPECT_FLOAT_EQ(badge->getScaleX(), std::string(c.badge).empty() ? 1.f : 0.8f);
    }
}

// Auxiliary codes run five items to a star: code 13 gives (13 - 1) / 5 + 1 = star 3 and (13 - 1) %
// 5 + 1 = item 3, hence 3-3.png. Code 36 lies past the last star and falls back to star 0, item 1
// and +0%. Crystals of categories 6, 7, 9 and 10 all take their pictures from Item/9, named by
// kind and code, and 1,700 checks the thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemContents,
    ::testing::Values(
        ItemCase{"AuxiliaryCode1", 4, 1, 0, "globalstr296", "itemname106", "globalstr297", "+3%",
                 "Gear/gearingframe1.png", "Gear/star1.png", "Item/4/1-1.png", {5.f, 97.f}, ""},
        ItemCase{"AuxiliaryCode5IsItemFive", 4, 5, 0, "globalstr296", "itemname110", "globalstr451", "+5%",
                 "Gear/gearingframe1.png", "Gear/star1.png", "Item/4/5-1.png", {5.f, 99.f}, ""},
        ItemCase{"AuxiliaryCode13AtPlusThree", 4, 13, 3, "globalstr296", "itemname118", "globalstr299", "+31%",
                 "Gear/gearingframe3.png", "Gear/star3.png", "Item/4/3-3.png", {5.f, 104.f}, "Popup/ganghwa3.png"},
        ItemCase{"AuxiliaryCode30", 4, 30, 0, "globalstr296", "itemname135", "globalstr451", "+40%",
                 "Gear/gearingframe6.png", "Gear/star6.png", "Item/4/5-6.png", {3.f, 99.f}, ""},
        ItemCase{"AuxiliaryCode18StandsWhereUnlisted", 4, 18, 0, "globalstr296", "itemname123", "globalstr299",
                 "+35%", "Gear/gearingframe4.png", "Gear/star4.png", "Item/4/3-4.png", {5.f, 101.f}, ""},
        ItemCase{"AuxiliaryOutsideTheTable", 4, 36, 0, "globalstr296", "itemname101", "globalstr297", "+0%",
                 "Gear/gearingframe0.png", "Gear/star0.png", "Item/4/1-0.png", {5.f, 101.f}, ""},
        ItemCase{"CristalKind1", 6, 3, 1, "globalstr1788", "globalstr1782", "globalstr297", "+5%",
                 "Gear/gearingframe1.png", nullptr, "Item/9/1-3.png", {5.f, 101.f}, nullptr},
        ItemCase{"CristalOfCategory9", 9, 14, 2, "globalstr1788", "globalstr1837", "globalstr1853", "+1,700%",
                 "Gear/gearingframe5.png", nullptr, "Item/9/4-14.png", {5.f, 101.f}, nullptr},
        ItemCase{"CristalOfCategory10", 10, 25, 0, "globalstr1788", "globalstr1838", "globalstr1854", "+30%",
                 "Gear/gearingframe7.png", nullptr, "Item/9/5-25.png", {5.f, 101.f}, nullptr},
        ItemCase{"CristalWithoutARow", 7, 8, 0, "globalstr1788", "globalstr1783", "globalstr298", "+0%",
                 "Gear/gearingframe4.png", nullptr, "Item/9/2-8.png", {5.f, 101.f}, nullptr}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// Multiples of five are the edge of the item calculation: a plain code % 5 gives 0 for code 10,
// where item 5 is meant. Codes 5 to 35 cover this for all seven stars.
TEST_F(AuxiliaryCard, EveryFifthCodeIsItemFive) {
    for (int code = 5; code <= 35; code += 5) {
        SCOPED_TRACE(code);
        hand(4, code);
        BookGearInformationPopup2* card = openCard();
        EXPECT_EQ(text(card, "statName"), "globalstr451");
        card->removeFromParent();
    }
}

TEST_F(AuxiliaryCard, ACristalsBadgesAreMovedAndScaled) {
    // The picture is a 64 x 64 placeholder: its +level badge stands at (64 - 10, 64 - 20), its
    // star at (21, 8), before the card moves them.
    hand(9, 14, 2);
    BookGearInformationPopup2* card = openCard();
    auto* item = named<engine::Sprite>(card, "picture");
    engine::Node* starBadge = item->getChildByTag(CristalManager::kStarTag);
    engine::Node* levelBadge = item->getChildByTag(CristalManager::kBadgeTag);
    ASSERT_NE(starBadge, nullptr);
    ASSERT_NE(levelBadge, nullptr);
    // The star moves down by 10 and keeps its x: (21, 8) becomes (21, -2).
    EXPECT_EQ(starBadge->getPosition(), engine::Vec2(21.f, -2.f));
    EXPECT_FLOAT_EQ(starBadge->getScaleX(), 1.5f);
    // The level badge moves by (5, 20): (54, 44) becomes (59, 64).
    EXPECT_EQ(levelBadge->getPosition(), engine::Vec2(59.f, 64.f));
    EXPECT_FLOAT_EQ(levelBadge->getScaleX(), 1.5f);

    card->removeFromParent();
    hand(10, 25, 0);
    card = openCard();
    // At +0 the child is not there at all, so code that adjusts the badge has to allow for a null
    // lookup.
    EXPECT_EQ(named<engine::Sprite>(card, "picture")->getChildByTag(CristalManager::kBadgeTag), nullptr)
        << "no +level badge at +0";
}

TEST_F(AuxiliaryCard, ItClearsTheAuxiliarySlotRequest) {
    save.setbojogearcnt(1);
    hand(4, 3);
    openCard();
    // No frame is stepped after opening, so the request must be cleared by the opening itself.
    EXPECT_EQ(save.getbojogearcnt(), 0);
}

struct CloseCase {
    const char* name;
    float x;  // design points (the offset is added)
    float y;
    bool closes;
};

// Each tap is run at both widths, which shows that the close area moves with the screen's offset.
class CloseArea : public AuxiliaryCard, public ::testing::WithParamInterface<std::tuple<CloseCase, float>> {};

TEST_P(CloseArea, ClosesForATapInsideItsEdges) {
    const auto& [c, width] = GetParam();
    // The window is sized before the card is opened, so that the card is laid out for that width.
    openWindow(width);
    hand(4, 3);
    BookGearInformationPopup2* card = openCard();
    // Closing takes the card off its parent, which may drop the last reference. The extra one
    // keeps the pointer valid for the getParent() check below.
    card->retain();
    press(c.x, c.y);
    auto* cover = named<engine::Sprite>(card, "pressCover");
    EXPECT_EQ(h().isShown(cover), c.closes);
    if (c.closes) {
        EXPECT_EQ(pictureOf(cover), "ButtonCover/xcover.png");
        EXPECT_EQ(cover->getPosition(), engine::Vec2(358.f, 173.f));
    }
    lift(c.x, c.y);
    EXPECT_EQ(card->getParent() == nullptr, c.closes);
    card->release();
}

// The area spans x 743 to 883 and y 394 to 554, edges included, with its middle at (813, 474). The
// four misses each lie one point beyond an edge.
INSTANTIATE_TEST_SUITE_P(
    Edges, CloseArea,
    ::testing::Combine(::testing::Values(CloseCase{"LowerLeft", 743.f, 394.f, true},
                                         CloseCase{"UpperRight", 883.f, 554.f, true},
                                         CloseCase{"Middle", 813.f, 474.f, true},
                                         CloseCase{"LeftOfIt", 742.f, 474.f, false},
                                         CloseCase{"RightOfIt", 884.f, 474.f, false},
                                         CloseCase{"BelowIt", 813.f, 393.f, false},
                                         CloseCase{"AboveIt", 813.f, 555.f, false}),
                       ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<CloseCase, float>>& info) {
        // Test names must be unique within the suite, so the 1520 runs get a suffix: LowerLeft and
        // LowerLeftWide.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// Three gestures run on one card. The first two must leave it open, so only the last needs the
// card retained.
TEST_F(AuxiliaryCard, OnlyATouchBegunAndEndedInTheCloseAreaCloses) {
    openWindow(1520.f);
    hand(4, 3);
    BookGearInformationPopup2* card = openCard();
    auto* cover = named<engine::Sprite>(card, "pressCover");
    // Begun outside, ended inside.
    press(600.f, 300.f);
    move(813.f, 474.f);
    EXPECT_FALSE(h().isShown(cover));
    lift(813.f, 474.f);
    ASSERT_NE(card->getParent(), nullptr);
    // Begun inside, released outside: the cover leaves with the finger and comes back with it.
    press(813.f, 474.f);
    move(600.f, 300.f);
    EXPECT_FALSE(h().isShown(cover));
    move(800.f, 480.f);
    EXPECT_TRUE(h().isShown(cover));
    move(600.f, 300.f);
    lift(600.f, 300.f);
    ASSERT_NE(card->getParent(), nullptr);
    // A release outside must also forget the pressed button, or the next gesture would start from
    // a stale press.
    EXPECT_EQ(card->getPressedButton(), 0);
    // Begun inside, out and back in, released inside.
    card->retain();
    press(813.f, 474.f);
    move(600.f, 300.f);
    move(813.f, 474.f);
    lift(813.f, 474.f);
    EXPECT_EQ(card->getParent(), nullptr);
    card->release();
}

// The guard starts at 2: the first back key is refused while it falls to 1, the next frame brings
// it to 0, and the second key closes the card.
TEST_F(AuxiliaryCard, TheBackKeyClosesItOnlyWhileTheGuardIsDown) {
    hand(4, 3);
    BookGearInformationPopup2* card = openCard();
    card->retain();
    save.setbackbuttoncnt(2);
    back();
    EXPECT_NE(card->getParent(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 1) << "counted down by its tick";
    h().step();
    back();
    EXPECT_EQ(card->getParent(), nullptr);
    // Closing raises the guard to 3, which holds off further back keys for a few frames. The book
    // beneath obeys the same counter.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    card->release();
}

TEST_F(AuxiliaryCard, TheBooksCardPaysTheFirstLookOnce) {
    save.setrealtempvalue17(1);
    hand(4, 7);
    BookGearInformationPopup2* card = BookGearInformationPopup2::openFromBook(scene);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPosition(), engine::Vec2(offset(), 0.f));
    // The reward is taken in on the card's first frame, not while it is being opened: 100 diamonds
    // become 115.
    h().step();
    EXPECT_EQ(save.getmydiavalue(), 115);
    EXPECT_EQ(save.getmainvaluenew(), 3);
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    // The list is kept in a variable because begin() and end() must come from the same vector.
    const std::vector<std::string> banners = bannerTexts();
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "globalstr67"), 1);
    // The banner hangs on the card, so removing the card below takes it away too.
    EXPECT_EQ(h().find<AlarmPopup>()->getParent(), card);
    // More frames with the card still open must not pay again, as the first payment reset the flag
    // to 0.
    h().step(5);
    EXPECT_EQ(save.getmydiavalue(), 115);
    card->removeFromParent();
    h().step();
    EXPECT_EQ(count<AlarmPopup>(), 0u);

    // A second card of the book pays nothing.
    BookGearInformationPopup2::openFromBook(scene);
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 115);
}

TEST_F(AuxiliaryCard, AnotherScreensCardPaysNothingWhateverRealtempvalue17Holds) {
    // A 1 left there by another screen (the periodic event's draw kind) is not a first look.
    save.setrealtempvalue17(1);
    hand(4, 7);
    openCard();
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 100);
    EXPECT_EQ(save.getmainvaluenew(), 0);
    // The flag must survive, since here it belongs to another screen; only a card opened through
    // openFromBook may use it up.
    EXPECT_EQ(save.getrealtempvalue17(), 1);
    EXPECT_EQ(count<AlarmPopup>(), 0u);
}

}  // namespace
