// The read-only card of a gear of category 1, 2, 3 or 5 in its two viewers: the book's
// (BookGearInformationPopup, at world (0, 0), the x-offset in its own layout) and the worn
// gear's (BookGearInformationPopup3, at world (x-offset, 0), with the +level badge and the set
// step in green): what it shows, its buttons on 1280 and 1520 wide windows, the back key and
// the book's first-look reward.
#include <algorithm>
#include <array>
#include <set>

#include "gear/BookGearInformationPopup.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"
#include "support/GearInfoFixture.h"
#include "support/UnreadableTexts.h"

namespace {

using gearinfo_test::GearInfoTest;

// The worn gear's viewer paints the reached set step kGreen and the other set lines kGrey;
// kCaption is the colour of its passive line.
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kGrey(150, 150, 150);
const engine::Color3B kCaption(169, 196, 239);

// Every test hands over the gear with hand() first and then calls openCard(), because the viewer
// is built from the handed values. Language, texts and the first-look flag are likewise set before
// the opening.
class GearCard : public GearInfoTest {
public:
    // The viewer as its openers add it: the book's on the scene at (0, 0), the worn gear's at
    // (0, 0) on the screen that stands at the offset.
    GearCardPopup* openCard(bool worn) {
        // The two arms return pointers to different classes, so one is cast to the shared base to
        // give the conditional a common type; the other then converts by itself.
        GearCardPopup* card = worn ? static_cast<GearCardPopup*>(BookGearInformationPopup3::openOn(screen, {0.f, 0.f}))
                                   : BookGearInformationPopup::openOn(scene);
        // An ASSERT_ macro returns without a value and would not compile in a function that
        // returns a pointer. The check here is therefore EXPECT_, and callers that go on to use
        // the card assert it again.
        EXPECT_NE(card, nullptr);
        return card;
    }
    // A point on the card's panel (panel corner (345, 136) of the design) in window points.
    engine::Vec2 onPanel(float x, float y) const { return {345.f + offset() + x, 136.f + y}; }
};

// ----- What the card shows ------------------------------------------------------------------------

struct CardCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold letters
    // and digits without spaces.
    const char* name;
    bool worn;
    int category;
    int code;
    int ganghwa;
    // 0 reads the English entries and 1 the Chinese ones; it also decides whether a "_cn" picture
    // may be chosen.
    int language;
    const char* frame;
    const char* star;
    const char* itemName;
    const char* statName;
    const char* statValue;
    const char* picture;
    // Where the picture's top left corner stands, since the picture is anchored at (0, 1).
    engine::Vec2 pictureAt;
    const char* badge;  // "" no badge picture; nullptr no badge node (the book's viewer)
};

class CardContents : public GearCard, public ::testing::WithParamInterface<CardCase> {};

// The language and the gear are set before the card opens. The rest compares the named nodes with
// the row, including scale and anchor, as a position alone would not show that a picture had been
// laid out from another corner.
TEST_P(CardContents, ShowsThePieceOfItsCategoryCodeAndLevel) {
    const CardCase& c = GetParam();
    gm()->language = c.language;
    hand(c.category, c.code, c.ganghwa);
    GearCardPopup* card = openCard(c.worn);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(picture(card, "frame"), c.frame);
    EXPECT_EQ(picture(card, "star"), c.star);
    EXPECT_FLOAT_EQ(named<engine::Sprite>(card, "star")->getScaleX(), 0.66f);
    EXPECT_EQ(text(card, "name"), c.itemName);
    EXPECT_EQ(text(card, "statName"), c.statName);
    EXPECT_EQ(text(card, "statValue"), c.statValue);
    auto* statName = named<engine::Label>(card, "statName");
    // The value follows the measured width of the stat's name: a name 100 wide puts it at x 260. A
    // fixed x expected here would break with the language or the font.
    EXPECT_EQ(named<engine::Label>(card, "statValue")->getPosition(),
              engine::Vec2(statName->getContentSize().width + 160.f, 297.f));
    auto* item = named<engine::Sprite>(card, "picture");
    EXPECT_EQ(pictureOf(item), c.picture);
    EXPECT_EQ(item->getPosition(), c.pictureAt);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.66f);
    EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0.f, 1.f));
    // The icon depends on the code and not on the category: armour 13 and helmet 13 both expect
    // Item/6/13.png.
    EXPECT_EQ(picture(card, "passiveIcon"), "Item/6/" + std::to_string(c.code) + ".png");
    auto* badge = named<engine::Sprite>(card, "badge");
    // This tests the pointer, not the text. A null badge means the node must not exist, while ""
    // means the node exists without a picture, as for worn gear at +0.
    if (!c.badge) {
        EXPECT_EQ(badge, nullptr);
    } else {
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(pictureOf(badge), c.badge);
        // The 0.8 scale comes with a picture; a badge left empty keeps scale 1.
        EXPECT_FLOAT_EQ(badge->getScaleX(), std::string(c.badge).empty() ? 1.f : 0.8f);
        EXPECT_EQ(badge->getPosition(), engine::Vec2(85.f, 89.f));
    }
}

// For these codes the star is (code - 1) / 5 + 1 and the item within it (code - 1) % 5 + 1: code
// 28 gives star 6 and item 3, hence "3-6". The name's number is 35 * (category - 1) + code, so
// helmet 13 is itemname83 and category 5 code 28 is itemname168. Category 5 takes its pictures
// from folder 8 and shares the stat name of category 1. In Chinese, weapons 28 and 30 have their
// own picture and 27 does not, which the three neighbouring rows tell apart.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CardContents,
    ::testing::Values(
        CardCase{"CodeSixIsStarTwo", false, 1, 6, 0, 0, "Gear/gearingframe2.png", "Gear/star2.png", "itemname6",
                 "globalstr297", "6,075", "Item/1/1-2.png", {5.f, 96.f}, nullptr},
        CardCase{"ArmourCode13", true, 2, 13, 0, 0, "Gear/gearingframe3.png", "Gear/star3.png", "itemname48",
                 "globalstr298", "227", "Item/2/3-3.png", {5.f, 100.f}, ""},
        CardCase{"HelmetNudgedInX", true, 3, 13, 2, 0, "Gear/gearingframe3.png", "Gear/star3.png", "itemname83",
                 "globalstr299", "818", "Item/3/3-3.png", {4.f, 100.f}, "Popup/ganghwa2.png"},
        CardCase{"SixthSlotChinese", true, 5, 28, 1, 1, "Gear/gearingframe6.png", "Gear/star6.png", "itemname168",
                 "globalstr297", "595,430", "Item/8/3-6_cn.png", {5.f, 99.f}, "Popup/ganghwa1.png"},
        CardCase{"WeaponCode28Chinese", false, 1, 28, 0, 1, "Gear/gearingframe6.png", "Gear/star6.png", "itemname28",
                 "globalstr297", "1,082,600", "Item/1/3-6_cn.png", {5.f, 99.f}, nullptr},
        CardCase{"WeaponCode30Chinese", true, 1, 30, 0, 1, "Gear/gearingframe6.png", "Gear/star6.png", "itemname30",
                 "globalstr297", "763,700", "Item/1/5-6_cn.png", {5.f, 99.f}, ""},
        CardCase{"WeaponCode27ChineseHasNoChinesePicture", true, 1, 27, 0, 1, "Gear/gearingframe6.png",
                 "Gear/star6.png", "itemname27", "globalstr297", "633,500", "Item/1/2-6.png", {5.f, 99.f}, ""},
        CardCase{"WeaponCode28English", true, 1, 28, 0, 0, "Gear/gearingframe6.png", "Gear/star6.png", "itemname28",
                 "globalstr297", "1,082,600", "Item/1/3-6.png", {5.f, 99.f}, ""},
        CardCase{"SevenStarsStayPutAtPlusNine", true, 1, 35, 9, 0, "Gear/gearingframe7.png", "Gear/star7.png",
                 "itemname35", "globalstr297", "4,249,236", "Item/1/5-7.png", {5.f, 98.f}, "Popup/ganghwa9.png"},
        CardCase{"SixDigits", true, 1, 21, 0, 0, "Gear/gearingframe5.png", "Gear/star5.png", "itemname21",
                 "globalstr297", "281,560", "Item/1/1-5.png", {5.f, 98.f}, ""},
        CardCase{"TheBookShowsNoBadge", false, 1, 1, 3, 0, "Gear/gearingframe1.png", "Gear/star1.png", "itemname1",
                 "globalstr297", "260", "Item/1/1-1.png", {5.f, 98.f}, nullptr}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// The longest names of the game stop short of the passive's caption, in both viewers and both
// languages.
TEST_F(GearCard, ALongNameStopsShortOfThePassive) {
    // itemname83 is the name of category 3, code 13, the gear handed over below; the two keys have
    // to stay in step.
    useGameTexts({{"itemname83", "Hunter's Helmet of the Dawn", "여명의 사냥꾼의 투구"}, {"globalstr236", "Passive", "패시브"}});
    for (const TextLanguage& language : kTextLanguages) {
        for (bool worn : {false, true}) {
            SCOPED_TRACE(testing::Message() << language.name << (worn ? ", worn" : ", the book's"));
            gm()->language = language.code;
            hand(3, 13, 0);
            GearCardPopup* card = openCard(worn);
            ASSERT_NE(card, nullptr);
            h().step(2);
            // The check is narrowed to the two labels that could run into each other, so other
            // texts on the card do not affect the result.
            const std::set<const engine::Label*> texts = {named<engine::Label>(card, "name"),
                                                          named<engine::Label>(card, "passiveCaption")};
            EXPECT_EQ(unreadableTexts(h(), texts), std::vector<std::string>());
            // The card is taken away before the next round, so that two cards never lie over each
            // other while texts are checked.
            card->removeFromParent();
            h().step();
        }
    }
}

// Code 6 is shown in categories 1 and 5 and must give the same five lines. Code 0 keeps its
// passive line but leaves the four set lines empty.
TEST_F(GearCard, ThePassiveAndTheSetLinesFollowTheCodeAlone) {
    const struct {
        int category;
        int code;
        std::array<const char*, 5> lines;
    } cases[] = {
        {1, 6, {"passive gearpassive6", "set268 5%", "set269 15%", "set270 35%", "set271 50%"}},
        {5, 6, {"passive gearpassive6", "set268 5%", "set269 15%", "set270 35%", "set271 50%"}},
        {2, 33, {"passive gearpassive33", "set280 40%", "set281 100%", "set282 220%", "set283 330%"}},
        {3, 34, {"passive gearpassive34", "set292 40%", "set293 70%", "set294 100%", "set295 150%"}},
        {1, 31, {"passive gearpassive31", "set284 12%", "set285 18%", "set286 32%", "set287 55%"}},
        {1, 0, {"passive gearpassive0", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.code);
        hand(c.category, c.code);
        GearCardPopup* card = openCard(true);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(text(card, "line" + std::to_string(k)), c.lines[k]) << k;
        EXPECT_EQ(named<engine::Label>(card, "line0")->getColor(), kCaption);
        // The first and the fifth line pin the two ends of the text block, which runs downwards
        // from y 353 to y 201.
        EXPECT_EQ(named<engine::Label>(card, "line0")->getPosition(), engine::Vec2(375.f, 353.f));
        EXPECT_EQ(named<engine::Label>(card, "line4")->getPosition(), engine::Vec2(375.f, 201.f));
        card->removeFromParent();
    }
    // Code 0 needs a case of its own: with integer division, (0 - 1) / 5 + 1 would come out as
    // star 1.
    hand(1, 0);
    EXPECT_EQ(picture(openCard(false), "frame"), "Gear/gearingframe0.png") << "a code outside 1 to 35 is star 0";
}

// The card shows code 7, and the expected step is the number of worn pieces with that very code.
// Code 12 is the same item one star higher (item 2 of star 3 instead of star 2) and does not
// count, so {7, 7, 12, 7} reaches step 3 and {12, 7, 12, 12} step 1.
TEST_F(GearCard, OnlyTheSetStepTheWornPiecesReachIsGreen) {
    const struct {
        std::array<int, 4> worn;
        int green;  // 0: none
    } cases[] = {{{7, 7, 12, 7}, 3}, {{0, 0, 0, 0}, 0}, {{7, 7, 7, 7}, 4}, {{12, 7, 12, 12}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.green);
        wornSet(c.worn[0], c.worn[1], c.worn[2], c.worn[3]);
        hand(2, 7);
        GearCardPopup* card = openCard(true);
        // The downcast holds because openCard(true) opens this class.
        EXPECT_EQ(static_cast<BookGearInformationPopup3*>(card)->setStepCount(), c.green);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(named<engine::Label>(card, "line" + std::to_string(k))->getColor(), k == c.green ? kGreen : kGrey)
                << k;
        }
        card->removeFromParent();
    }
    // The book's viewer leaves the set lines in the label's own colour.
    wornSet(7, 7, 7, 7);
    GearCardPopup* book = openCard(false);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(named<engine::Label>(book, "line" + std::to_string(k))->getColor(), engine::Color3B::WHITE);
    }
}

// The three texts are made far too long for their places. The widths are upper limits, and the
// title's font size below 28 shows that the fitting is done by a smaller font.
TEST_F(GearCard, TitleLinesAndSetLabelShrinkToTheirWidths) {
    Json::Value table = texts();
    // The long texts go into all four language entries, so the result does not depend on the
    // language in use.
    for (const char* code : {"en", "kr", "cn", "tw"}) {
        table["globalstr296"][code] = std::string(40, 'T');
        table["globalstr886"][code] = std::string(20, 'S');
        table["gearpassive5"][code] = std::string(80, 'P');
    }
    gm()->textTable = table;
    // Code 5 selects gearpassive5, the passive text lengthened above.
    hand(1, 5);
    GearCardPopup* card = openCard(true);
    EXPECT_LE(named<engine::Label>(card, "title")->getContentSize().width, 325.f);
    EXPECT_LT(named<engine::Label>(card, "title")->getTTFConfig().fontSize, 28.f);
    EXPECT_LE(named<engine::Label>(card, "setLabel")->getContentSize().width, 95.f);
    EXPECT_LE(named<engine::Label>(card, "line0")->getContentSize().width, 540.f);
    // Shrinking must not move the title from its place.
    EXPECT_EQ(named<engine::Label>(card, "title")->getPosition(), engine::Vec2(640.f, 553.f));
}

// ----- Buttons ------------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    float x;  // on the panel
    float y;
    const char* opens;  // "passive", "set", "close" or nullptr
};

// The parameters are a touch point, a window width and the viewer (true for the worn gear's); 12
// points, 2 widths and 2 viewers make 48 tests.
class CardButtons : public GearCard, public ::testing::WithParamInterface<std::tuple<TouchCase, float, bool>> {};

// A press and release at one point is followed through the cover, the popup opened, the sound and
// the card's own removal. Points with a null target must leave all of these untouched.
TEST_P(CardButtons, EachRectangleActsOnlyForATouchThatBeganAndEndedInIt) {
    const auto& [c, width, worn] = GetParam();
    openWindow(width);
    hand(1, 9);
    GearCardPopup* card = openCard(worn);
    ASSERT_NE(card, nullptr);
    // Closing takes the card off its parent, which could free it. The extra reference keeps it
    // readable for the checks below and is given back at the end.
    card->retain();
    // Sounds are compared as a difference, so any played while the screen and card were opened do
    // not count.
    const std::size_t soundsBefore = buttonSounds();
    const engine::Vec2 at = onPanel(c.x, c.y);
    h().touchDown(at.x, at.y);
    EXPECT_EQ(h().isShown(named<engine::Sprite>(card, "pressCover")), c.opens != nullptr);
    h().touchUp(at.x, at.y);
    h().step();
    const std::string opens = c.opens ? c.opens : "";
    EXPECT_EQ(card->getParent() != nullptr, opens != "close");
    EXPECT_EQ(count<SpecialInformationPopup>(), opens == "passive" ? 1u : 0u);
    EXPECT_EQ(count<SetPopup>(), opens == "set" ? 1u : 0u);
    EXPECT_EQ(buttonSounds() - soundsBefore, c.opens ? 1u : 0u);
    // No button may stay marked as pressed after the release, whether or not the touch hit one.
    EXPECT_EQ(card->getPressedButton(), 0);
    if (auto* passive = h().find<SpecialInformationPopup>()) {
        EXPECT_EQ(passive->getParent(), card);
        // The two popups stand differently though both are children of the card: the passive's is
        // shifted by the window's offset and lowered by 44, the set's stands at the world's
        // origin.
        EXPECT_EQ(worldOf(passive), engine::Vec2(offset(), -44.f));
    }
    if (auto* set = h().find<SetPopup>()) {
        EXPECT_EQ(set->getParent(), card);
        EXPECT_EQ(worldOf(set), engine::Vec2(0.f, 0.f));
    }
    card->release();
}

// The edges belong to the rectangles: x 630 and y 518 still close, 631 and 519 do not, and the
// passive starts at x 423 and y 245. The set button runs from x -60 to 140 and thus begins left of
// the panel. Where the close and passive rectangles overlap, as at (540, 385), the passive wins,
// so the order in which they are tested matters.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, CardButtons,
    ::testing::Combine(::testing::Values(TouchCase{"CloseAndPassiveOverlap", 540.f, 385.f, "passive"},
                                         TouchCase{"OverlapLowerLeft", 490.f, 378.f, "passive"},
                                         TouchCase{"Close", 600.f, 450.f, "close"},
                                         TouchCase{"CloseUpperRight", 630.f, 518.f, "close"},
                                         TouchCase{"RightOfClose", 631.f, 450.f, nullptr},
                                         TouchCase{"AboveClose", 600.f, 519.f, nullptr},
                                         TouchCase{"PassiveLowerLeft", 423.f, 245.f, "passive"},
                                         TouchCase{"LeftOfPassive", 422.f, 300.f, nullptr},
                                         TouchCase{"BelowPassive", 500.f, 244.f, nullptr},
                                         TouchCase{"SetLowerLeft", -60.f, 359.f, "set"},
                                         TouchCase{"SetUpperRight", 140.f, 479.f, "set"},
                                         TouchCase{"RightOfSet", 141.f, 400.f, nullptr}),
                       ::testing::Values(1280.f, 1520.f), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<TouchCase, float, bool>>& info) {
        // Width and viewer go into the name because the same touch case runs four times and test
        // names must differ, as in "CloseWideWorn" and "CloseBook".
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "") +
               (std::get<2>(info.param) ? "Worn" : "Book");
    });

TEST_F(GearCard, TheCoverFollowsTheFingerAndOnlyTheButtonPressedActs) {
    openWindow(1520.f);
    hand(1, 9);
    GearCardPopup* card = openCard(true);
    auto* cover = named<engine::Sprite>(card, "pressCover");
    const engine::Vec2 set = onPanel(40.f, 420.f);
    // This point lies in none of the three rectangles.
    const engine::Vec2 away = onPanel(300.f, 100.f);
    h().touchDown(set.x, set.y);
    EXPECT_EQ(pictureOf(cover), "ButtonCover/setbuttoncover.png");
    EXPECT_EQ(cover->getPosition(), engine::Vec2(10.f, 399.f));
    // Leaving the button hides the cover but does not cancel the press: coming back shows it
    // again, and what counts is where the finger is lifted.
    h().touchMove(away.x, away.y);
    EXPECT_FALSE(h().isShown(cover));
    h().touchMove(set.x, set.y);
    EXPECT_TRUE(h().isShown(cover));
    h().touchMove(away.x, away.y);
    h().touchUp(away.x, away.y);
    h().step();
    EXPECT_EQ(count<SetPopup>(), 0u) << "released off the button";

    // Begun on no button, or on another one, a release on the close button does nothing.
    const engine::Vec2 close = onPanel(600.f, 450.f);
    // The starts are a point on no button and the set button. In both cases the card must stay
    // open and no set popup may appear, since the release happens on a button other than the one
    // pressed.
    for (const engine::Vec2& start : {away, set}) {
        h().touchDown(start.x, start.y);
        h().touchMove(close.x, close.y);
        h().touchUp(close.x, close.y);
        h().step();
        EXPECT_NE(card->getParent(), nullptr);
        EXPECT_EQ(count<SetPopup>(), 0u);
    }
    // A plain press still works afterwards, so the abandoned touches left no state behind.
    h().touchDown(set.x, set.y);
    h().touchUp(set.x, set.y);
    h().step();
    EXPECT_EQ(count<SetPopup>(), 1u);
}

// Closing a popup raises a guard counter (backbuttoncnt), and the viewer ignores the back key
// until it is down to 0. That keeps one key press from closing two layers.
TEST_F(GearCard, TheBackKeyClosesOnlyTheTopPopupAndOnlyWhileTheGuardIsDown) {
    hand(1, 9);
    GearCardPopup* card = openCard(true);
    card->retain();
    const engine::Vec2 set = onPanel(40.f, 420.f);
    h().touch(set.x, set.y);
    h().step();
    ASSERT_EQ(count<SetPopup>(), 1u);
    back();
    EXPECT_EQ(count<SetPopup>(), 0u);
    EXPECT_NE(card->getParent(), nullptr) << "the same release does not close the viewer";
    back();
    EXPECT_NE(card->getParent(), nullptr) << "the guard still holds";
    // The guard is cleared by hand rather than by running frames, so the next back key tests the
    // closing alone.
    save.setbackbuttoncnt(0);
    back();
    EXPECT_EQ(card->getParent(), nullptr);
    // The viewer raises the guard in its turn when it closes, protecting whatever lies beneath it.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    card->release();

    // The tick counts the guard down, one a frame.
    hand(1, 9);
    openCard(false);
    save.setbackbuttoncnt(3);
    h().step(2);
    // Two frames take the guard from 3 to 1.
    EXPECT_EQ(save.getbackbuttoncnt(), 1);
}

// ----- The book's first-look reward ---------------------------------------------------------------

TEST_F(GearCard, TheBooksViewerPaysTheFirstLookOnceAfterTheServerAcceptedIt) {
    const struct {
        int reported;
        int afterInit;
        int diamonds;
        int messages;
    } cases[] = {{1, 2, 115, 1}, {0, 0, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        save.setmydiavalue(100);
        save.setmainvaluenew(0);
        // This has to precede openCard(), because the card reads the flag while it is being made.
        save.setrealtempvalue17(c.reported);
        hand(2, 12);
        GearCardPopup* card = openCard(false);
        EXPECT_EQ(save.getrealtempvalue17(), c.afterInit);
        EXPECT_EQ(save.getmydiavalue(), 100) << "nothing is paid before the first frame";
        h().step();
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(save.getmainvaluenew(), c.messages ? 3 : 0);
        EXPECT_EQ(save.getrealtempvalue17(), 0);
        const std::vector<std::string> banners = bannerTexts();
        EXPECT_EQ(static_cast<int>(std::count(banners.begin(), banners.end(), "globalstr67")), c.messages);
        // The second case shows no banner, so its place is checked only if there is one. It hangs
        // on the card itself, which is why it disappears with the card later on.
        if (auto* banner = h().find<AlarmPopup>()) {
            EXPECT_EQ(banner->getParent(), card);
            EXPECT_EQ(banner->getLocalZOrder(), 100000);
        }
        // Further frames must not pay again, as the flag is back at 0.
        h().step(5);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds) << "paid once";

        // Closed and opened again: nothing more.
        card->removeFromParent();
        h().step();
        EXPECT_EQ(count<AlarmPopup>(), 0u) << "the message goes with the viewer";
        openCard(false);
        h().step(3);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        // The variable card still points to the viewer removed above, so the new one has to be
        // looked up. Removing it leaves the screen clear for the next case.
        h().find<GearCardPopup>()->removeFromParent();
        h().step();
    }
}

// The flag is set as for an unpaid first look and must still be 1 after three frames, so a reward
// waiting for the book's viewer is not lost by looking at worn gear.
TEST_F(GearCard, TheWornGearViewerNeitherReadsNorPaysTheFirstLook) {
    save.setrealtempvalue17(1);
    hand(1, 3);
    openCard(true);
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 100);
    EXPECT_EQ(save.getrealtempvalue17(), 1);
    EXPECT_EQ(count<AlarmPopup>(), 0u);
}

TEST_F(GearCard, TheDiamondBalanceSaturates) {
    // Only 7 below the 32-bit maximum of 2147483647, so adding the reward of 15 would overflow.
    // The balance must stop at the maximum instead of wrapping to a negative number.
    save.setmydiavalue(2147483640);
    save.setrealtempvalue17(1);
    hand(1, 3);
    openCard(false);
    h().step();
    EXPECT_EQ(save.getmydiavalue(), 2147483647);
}

}  // namespace
