// The gear detail popup of categories 1, 2, 3 and 5, opened by a released grid cell of the
// equipment screen: how it is built for each item, what every button does on 1280 and 1520 wide
// windows, the back key, and the equip road against the scripted server.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GearInfoTestFixture.h"
#include "engine/director/Director.h"
#include "engine/director/NodeReleaseQueue.h"
#include "gear/DeEnhancePopup.h"

namespace {

using namespace gear_test;

// Stands for a button that is shown as usable. A picked picture says nothing about the press
// itself, because several usable-looking buttons still answer with a message.
constexpr const char* kOpen = "Button/composebutton.png";
constexpr const char* kGrey = "Button/gearbutton0.png";

// Turns three different absences into the same empty string: a null node, a node that is not a
// sprite, and a sprite without a texture. Callers can therefore pass an optional node straight in
// and compare the result with "" or with a path, without a null check of their own.
std::string picture(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

// What the popup shows for one item.
struct BuildCase {
    // Becomes the gtest suffix of the case, so it has to be unique and made of letters and digits.
    const char* name;
    int category;
    // Picks the star grade as (code - 1) / 5 + 1, five codes to a grade: 26 gives 25 / 5 + 1 = 6
    // and 33 gives 32 / 5 + 1 = 7.
    int code;
    int level;
    bool worn;           // the item is the worn entry of its slot
    // Puts the item's uid, 51, into the preset list the server sends; code and category play no
    // part in that list.
    bool inPreset;
    int wornCode;        // in the item's slot, when the item is not the worn one (0 empty)
    const char* background;
    engine::Vec2 backgroundAt;
    const char* compare;
    engine::Color4B compareColour;
    bool twoLines;
    const char* compose;         // picture of button 3
    const char* composeCaption;
    const char* coverCaption;    // over button 3 above +0, nullptr without a cover
    const char* deEnhance;       // the six-star row, nullptr without it
    const char* upgrade;
};

// Colours of the comparison text: kGain when the item beats the worn one, kSame when both are
// equal and kLoss when it is weaker.
const engine::Color4B kGain(30, 255, 30, 255);
const engine::Color4B kSame(150, 150, 150, 255);
const engine::Color4B kLoss(255, 30, 30, 255);
// The tall panel starts 60 units lower than the short one (91 - 31), which is the same 60 the
// popup reports as layoutYOffset. Children placed at that offset plus a fixed height thus stay at
// the same place on the screen with both panels.
const engine::Vec2 kShort(345.f, 91.f);
const engine::Vec2 kTall(345.f, 31.f);
constexpr const char* kShortPanel = "Popup/gearinformationpopup.png";
constexpr const char* kTallPanel = "Popup/gearinformationpopup3.png";

class Built : public GearInfoTest, public ::testing::WithParamInterface<BuildCase> {};

// Builds the save and the server's list for one case, opens the popup through the grid, and
// compares the finished nodes with the row. Nothing is pressed on the popup here; what the buttons
// do is left to the Gates cases.
TEST_P(Built, ShowsItsFormValueComparisonAndButtons) {
    const BuildCase& c = GetParam();
    // Category 5 is worn in slot 6, while categories 1, 2 and 3 use the slot of their own number.
    const int slot = c.category == 5 ? 6 : c.category;
    std::vector<Owned> owned;
    if (c.worn) {
        wearOn(save, slot, c.code);
        // Slots count from 1 in wearOn but from 0 in the stored levels, hence slot - 1: category 5
        // writes index 5.
        save.setserverganghwa(slot - 1, c.level);
        owned = {{51, c.code, c.level, 1}};
    } else {
        wearOn(save, slot, c.wornCode);
        // The tested item keeps uid 51 in both branches. Here it takes the second cell, behind an
        // entry that fills the first; that entry uses code 1 when the slot is empty, since the
        // list still needs a real item there while the save says 0.
        owned = {{50, c.wornCode == 0 ? 1 : c.wornCode, 0, 1}, {51, c.code, c.level, 1}};
    }
    // Cell 0 is the worn entry and cell 1 the item beside it. Preset uid 7 belongs to no owned
    // item, so inPreset has to come from finding 51 in the list and not from the list being
    // non-empty.
    openOn(c.category, owned, c.worn ? 0 : 1, c.inPreset ? std::vector<int>{7, 51} : std::vector<int>{});
    GearInformationPopup* popup = info();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->isEquipped, c.worn ? 1 : 0);
    EXPECT_EQ(popup->inPreset, c.inPreset);

    EXPECT_EQ(picture(popup->background), c.background);
    EXPECT_EQ(popup->background->getPosition(), c.backgroundAt);
    const float y = static_cast<float>(popup->layoutYOffset);
    // The string conversion makes this a comparison of text; two bare char pointers would compare
    // addresses.
    EXPECT_EQ(popup->layoutYOffset, std::string(c.background) == kTallPanel ? 60 : 0);
    EXPECT_EQ(popup->compareLabel->getString(), c.compare);
    EXPECT_EQ(popup->compareLabel->getTextColor(), c.compareColour);
    // A comparison too long for one row gets its own line: name and value move apart from 427 -
    // 386 = 41 units to 437 - 374 = 63, both still raised by the panel offset.
    if (c.twoLines) {
        EXPECT_EQ(popup->compareLabel->getPositionY(), y + 374.f);
        EXPECT_EQ(popup->nameLabel->getPosition(), engine::Vec2(150.f, y + 437.f));
    } else {
        EXPECT_EQ(popup->compareLabel->getPositionY(), y + 386.f);
        EXPECT_EQ(popup->nameLabel->getPosition(), engine::Vec2(150.f, y + 427.f));
    }
    EXPECT_EQ(picture(popup->equipButton), c.worn ? kGrey : kOpen);
    EXPECT_TRUE(hasText(popup->equipButton, c.worn ? "globalstr1143" : "globalstr1144"));
    EXPECT_EQ(picture(popup->composeButton), c.compose);
    EXPECT_TRUE(hasText(popup->composeButton, c.composeCaption));
    // The cover and the level badge go together and appear in the rows whose level is above 0. At
    // +0 the cover must be null, and the badge must carry no picture, whether or not its node
    // exists.
    if (c.coverCaption) {
        ASSERT_NE(popup->composeCover, nullptr);
        EXPECT_EQ(picture(popup->composeCover), kGrey);
        EXPECT_TRUE(hasText(popup->composeCover, c.coverCaption));
        EXPECT_EQ(picture(popup->levelBadge), "Popup/ganghwa" + std::to_string(c.level) + ".png");
        EXPECT_FLOAT_EQ(popup->levelBadge->getScale(), 0.8f);
    } else {
        EXPECT_EQ(popup->composeCover, nullptr);
        EXPECT_EQ(picture(popup->levelBadge), "");
    }
    // The extra row belongs to six-star gear, codes 26 to 30. Seven stars, from code 31 on, go
    // back to the short panel and offer de-enhancing on button 3 instead.
    if (c.deEnhance) {
        ASSERT_NE(popup->deEnhanceButton, nullptr);
        EXPECT_EQ(picture(popup->deEnhanceButton), c.deEnhance);
        EXPECT_EQ(picture(popup->upgradeButton), c.upgrade);
        EXPECT_EQ(popup->deEnhanceButton->getPosition(), engine::Vec2(29.f, y - 44.f));
        EXPECT_TRUE(hasText(popup->upgradeButton, "globalstr1367"));
    } else {
        EXPECT_EQ(popup->deEnhanceButton, nullptr);
        EXPECT_EQ(popup->upgradeButton, nullptr);
    }
    // Reads as an equality: the flag has to agree with whether the case expects the six-star row,
    // so a flag left set without its buttons fails as well.
    EXPECT_FALSE(popup->gradeRowShown != (c.deEnhance != nullptr));
    // Opening the popup also leaves the item's star grade in the save, for instance 2 for code 7,
    // since 6 / 5 + 1 = 2.
    EXPECT_EQ(save.getenhancestartouchcnt(), ((c.code - 1) / 5 + 1));
}

// The rows cover the three signs of the comparison, the tall and short panels, and the grey
// pictures. The two code 33 rows show the growth by level: 72,327 - 55,632 = 16,695 for three
// levels, or 5,565 a level. Grading up is drawn open at +5 and grey at +0 and +3, while a worn or
// preset six-star item greys its compose, de-enhance and grade-up buttons together, even at +5 or
// +6.
INSTANTIATE_TEST_SUITE_P(
    Items, Built,
    ::testing::Values(
        // Defence 12 against the worn code 1's 7.
        BuildCase{"Gain", 2, 2, 0, false, false, 1, kShortPanel, kShort, "(\u25B25)", kGain, false, kOpen,
                  "globalstr1131", nullptr, nullptr, nullptr},
        BuildCase{"Loss", 2, 1, 0, false, false, 2, kShortPanel, kShort, "(\u25BC5)", kLoss, false, kOpen,
                  "globalstr1131", nullptr, nullptr, nullptr},
        BuildCase{"TheWornGearAgainstItself", 3, 1, 0, true, false, 0, kShortPanel, kShort, "(\u25B20)", kSame, false,
                  kOpen, "globalstr1131", nullptr, nullptr, nullptr},
        // 3525 hit points against 200.
        BuildCase{"ThousandsCommas", 1, 7, 0, false, false, 1, kShortPanel, kShort, "(\u25B23,325)", kGain, false,
                  kOpen, "globalstr1131", nullptr, nullptr, nullptr},
        // 23870 x 50 hit points against an empty slot: a line too long for one row.
        BuildCase{"SixStarsTallAndOnTwoLines", 1, 26, 0, false, false, 0, kTallPanel, kTall, "(\u25B21,193,500)", kGain,
                  true, kOpen, "globalstr1131", nullptr, kOpen, kGrey},
        BuildCase{"SixStarsAtFiveCanGradeUp", 2, 27, 5, false, false, 1, kTallPanel, kTall, "(\u25B26,374)", kGain,
                  false, kOpen, "globalstr1131", "globalstr1134", kOpen, kOpen},
        BuildCase{"SixStarsInAPreset", 2, 27, 5, false, true, 1, kTallPanel, kTall, "(\u25B26,374)", kGain, false, kGrey,
                  "globalstr1131", "globalstr1134", kGrey, kGrey},
        BuildCase{"SixStarsWorn", 3, 28, 6, true, false, 0, kTallPanel, kTall, "(\u25B20)", kSame, false, kGrey,
                  "globalstr1131", "globalstr1134", kGrey, kGrey},
        BuildCase{"SevenStarsAtZero", 3, 33, 0, false, false, 1, kShortPanel, kShort, "(\u25B255,632)", kGain, false,
                  kOpen, "globalstr1132", nullptr, nullptr, nullptr},
        BuildCase{"SevenStarsAtThree", 3, 33, 3, false, false, 1, kShortPanel, kShort, "(\u25B272,327)", kGain, false,
                  kOpen, "globalstr1132", "globalstr1132", nullptr, nullptr},
        BuildCase{"FourStarsAtThree", 2, 18, 3, false, false, 1, kShortPanel, kShort, "(\u25B2872)", kGain, false, kOpen,
                  "globalstr1131", "globalstr1134", nullptr, nullptr},
        // The relic: half the hit points, 633500 / 2 + 3 x 31675.
        BuildCase{"CategoryFive", 5, 27, 3, false, false, 0, kTallPanel, kTall, "(\u25B2411,775)", kGain, false, kOpen,
                  "globalstr1131", "globalstr1134", kOpen, kGrey},
        // Defence never moves to two lines, however wide its name.
        BuildCase{"CategoryTwoStaysOnOneLine", 2, 31, 9, false, false, 0, kShortPanel, kShort, "(\u25B228,411)", kGain,
                  false, kOpen, "globalstr1132", "globalstr1132", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// The expected strings follow from the code. For category 3, code 33, the picture is (33 - 1) % 5
// + 1 = 3 and star 7, so 3-7.png, and the name is 2 x 35 + 33 = 103, as a category takes 35 names.
// Category 5 breaks the folder pattern and reads from Item/8, and its name is 4 x 35 + 2 = 142.
TEST_F(GearInfoTest, TheItemsPictureNameAndValueFollowTheModel) {
    const struct {
        int category;
        int code;
        const char* image;
        engine::Vec2 at;
        const char* name;
        const char* valueName;
        const char* value;
    } cases[] = {
        {3, 33, "Item/3/3-7.png", {5.f, 98.f}, "itemname103", "globalstr299", "55,652"},
        {3, 24, "Item/3/4-5.png", {3.f, 100.f}, "itemname94", "globalstr299", "7,758"},
        {1, 7, "Item/1/2-2.png", {5.f, 96.f}, "itemname7", "HP", "3,525"},
        {5, 2, "Item/8/2-1.png", {5.f, 98.f}, "itemname142", "HP", "370"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // Both items are at +0, so the value label shows the plain value of the code without a
        // share from levels.
        openOn(c.category, {{50, 1, 0, 1}, {51, c.code, 0, 1}}, 1);
        GearInformationPopup* popup = info();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(picture(popup->itemSprite), c.image);
        EXPECT_EQ(popup->itemSprite->getPosition(), c.at);
        EXPECT_FLOAT_EQ(popup->itemSprite->getScale(), 0.66f);
        EXPECT_EQ(picture(popup->gearFrame), "Gear/gearingframe" + std::to_string(((c.code - 1) / 5 + 1)) + ".png");
        EXPECT_EQ(picture(popup->starSprite), "Gear/star" + std::to_string(((c.code - 1) / 5 + 1)) + ".png");
        EXPECT_EQ(popup->nameLabel->getString(), c.name);
        EXPECT_EQ(popup->valueNameLabel->getString(), c.valueName);
        EXPECT_EQ(popup->valueLabel->getString(), c.value);
        // The passive icon is chosen by the code alone; two items of different categories with the
        // same code share it.
        EXPECT_EQ(picture(popup->passiveIcon), "Item/6/" + std::to_string(c.code) + ".png");
        EXPECT_EQ(popup->titleLabel->getString(), "globalstr296");
        // Takes the screen down before the next case, so that info() cannot find the popup of the
        // case before it.
        leave();
    }
}

// Counts how many of the four set slots wear the very code of the opened item, and lights the one
// line for that count. Sharing the star grade is not enough: in the first case codes 1, 2 and 3
// are all one-star, yet slots 2 and 3 add nothing and the count is 2, from slots 1 and 6.
TEST_F(GearInfoTest, ThePassiveAndSetLinesLightTheWornCountOverSlotsOneTwoThreeAndSix) {
    const engine::Color4B lit(0, 255, 0, 255);
    const engine::Color4B grey(150, 150, 150, 255);
    const struct {
        const char* name;
        int code;
        std::vector<std::pair<int, int>> worn;  // slot, code
        int litLine;                             // 0: none
        std::vector<std::string> lines;
    } cases[] = {
        {"TwoOfFour", 1, {{1, 1}, {2, 2}, {3, 3}, {6, 1}}, 2,
         {"passive gearpassive1", "one 5", "two 15", "three 35", "four 50"}},
        {"ThreeOfFour", 1, {{1, 1}, {2, 1}, {3, 1}, {6, 2}}, 3,
         {"passive gearpassive1", "one 5", "two 15", "three 35", "four 50"}},
        {"AllFour", 1, {{1, 1}, {2, 1}, {3, 1}, {6, 1}}, 4,
         {"passive gearpassive1", "one 5", "two 15", "three 35", "four 50"}},
        // The auxiliary slots do not count.
        {"AuxiliarySlotsAreNoSetSlots", 13, {{1, 2}, {4, 13}, {5, 13}}, 0,
         {"passive gearpassive13", "four-one 7", "four-two 20", "four-three 50", "four-four 70"}},
        // Other families read their own keys.
        {"FamilyThree", 19, {{1, 19}}, 1,
         {"passive gearpassive19", "globalstr276", "globalstr277", "globalstr278", "globalstr279"}},
        {"FamilySix", 35, {}, 0,
         {"passive gearpassive35", "globalstr288", "globalstr289", "globalstr290", "globalstr291"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is shared by the cases, so the slots have to be emptied first; otherwise pieces
        // worn in an earlier case would raise the count of the next one.
        for (int slot = 1; slot <= 11; ++slot) wearOn(save, slot, 0);
        for (const auto& [slot, code] : c.worn) wearOn(save, slot, code);
        // A category-2 gear: its category plays no part in the count.
        openOn(2, {{50, 2, 0, 1}, {51, c.code, 0, 1}}, 1);
        GearInformationPopup* popup = info();
        ASSERT_NE(popup, nullptr);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(popup->effectLabels[k]->getString(), c.lines[static_cast<size_t>(k)]);
            EXPECT_EQ(popup->effectLabels[k]->getPosition().x, 375.f);
            // Label 0 is the passive effect. It keeps its own colour whatever is worn, and the set
            // lines start at index 1, which is why k can be compared directly with the count.
            if (k == 0) {
                EXPECT_EQ(popup->effectLabels[k]->getTextColor(), engine::Color4B(169, 196, 239, 255));
            } else {
                EXPECT_EQ(popup->effectLabels[k]->getTextColor(), k == c.litLine ? lit : grey);
            }
        }
        leave();
    }
}

// The function returns nothing and leaves its text in commaText, so the result has to be read
// before the next call. The cases with zeros inside, such as 1005 and 1002003, need groups after a
// comma padded to three digits: without it 1005 would come out as 1,5.
TEST_F(GearInfoTest, ThousandsCommas) {
    openOn(2, {{50, 2, 0, 1}, {51, 3, 0, 1}}, 1);
    GearInformationPopup* popup = info();
    ASSERT_NE(popup, nullptr);
    const std::pair<int, const char*> cases[] = {
        {999, "999"},           {1000, "1,000"},           {1005, "1,005"},        {1050, "1,050"},
        {123456, "123,456"},    {1000000, "1,000,000"},    {1002003, "1,002,003"}, {12345678, "12,345,678"},
        {-5000, "-5000"},       {0, "0"},                  {2147483647, "2147,483,647"},
    };
    for (const auto& [n, text] : cases) {
        popup->numbercommaFunction(n);
        EXPECT_EQ(popup->commaText, text) << n;
    }
}

TEST_F(GearInfoTest, TheTestServerShowsTheUidAndTheTutorialItsPointer) {
    // The flag lives on the game manager and not on the screen, so the test has to set it back
    // before the second half, which expects no uid.
    gm()->testServer = 1;
    openOn(2, {{50, 2, 0, 1}, {51, 3, 0, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    EXPECT_TRUE(hasText(info()->background, "51"));
    EXPECT_EQ(info()->tutorialHand, nullptr) << "no pointer once the tutorial is over";
    gm()->testServer = 0;
    leave();

    // Step 9 of the tutorial is set before opening, because the pointer is created with the popup
    // and not added to one already open.
    save.settutorialcnt(9);
    openOn(1, {{60, 1, 0, 1}, {61, 2, 0, 0}}, 1);
    ASSERT_NE(info(), nullptr);
    EXPECT_FALSE(hasText(info()->background, "61"));
    GearInformationPopup* popup = info();
    ASSERT_NE(popup->tutorialHand, nullptr);
    // One frame has run since the release: the pointer has made its first step.
    EXPECT_EQ(popup->tutorialHandDx, 1);
    EXPECT_EQ(popup->tutorialHand->getPosition(), engine::Vec2(843.f, 132.f));
    EXPECT_EQ(popup->tutorialText->getPosition(), engine::Vec2(822.f, 158.f));
    // The text grows from 0.8 to 1 in 29 frames and is back at 0.8 28 frames later.
    h().step(27);
    // Counting the frame that ran at the release, this is frame 28, still growing. The next step
    // makes it 29 and turns the phase to 1; 27 more make 56, and the one after, 57 = 29 + 28, ends
    // the shrinking and turns the phase to 2. Checking both sides of each turn catches a pulse
    // that is off by one frame.
    EXPECT_EQ(popup->tutorialPulsePhase, 0);
    h().step();
    EXPECT_EQ(popup->tutorialPulsePhase, 1);
    h().step(27);
    EXPECT_EQ(popup->tutorialPulsePhase, 1);
    h().step();
    EXPECT_EQ(popup->tutorialPulsePhase, 2);
    EXPECT_FLOAT_EQ(popup->tutorialTextScale, 0.8f);
    EXPECT_FLOAT_EQ(popup->tutorialText->getScale(), 0.8f);
}

// ----- The buttons -------------------------------------------------------------------------------

// What one press does: the state it starts from and what the player, the log or the server sees.
struct GateCase {
    const char* name;
    // One of the popup's button constants; the test presses the middle of the rectangle the popup
    // reports for it.
    int button;
    int code = 3;  // category 2 unless said
    int level = 0;
    bool worn = false;
    bool inPreset = false;
    // High enough to pass the stage gate of the enhance button, so that only the cases about that
    // gate have to set it.
    int stage = 30;
    // The value 999 stands for a finished tutorial; other values are the step in which the button
    // is pressed.
    int tutorial = 999;
    bool equipping = false;     // GameManager::equipInProgress 1
    int kind = 0;               // a numbered message
    // A text looked up by its key instead of by a message number. With both this and kind unset,
    // the test demands that no banner appears.
    const char* banner = nullptr;
    const char* pushes = nullptr;  // the screen pushed over the equipment screen
    bool deEnhance = false;        // the de-enhance confirmation on the detail popup
    const char* opens = nullptr;  // a popup opened on the detail popup
    bool setPlace = false;        // at world (0, 0), else at the detail popup's (x-offset, 0)
    bool closes = false;
    bool equipSent = false;
    bool upgradePopup = false;
};

// Pairs each case with a window width, because a popup in a wider window is shifted sideways and
// its touch areas have to move with it.
class Gates : public GearInfoTest, public ::testing::WithParamInterface<std::tuple<GateCase, float>> {};

// Opens the popup in the state the case asks for, presses one button and then checks all possible
// outcomes, not just the expected one. A press that shows the right message but also sends an
// equip or opens a popup therefore fails.
TEST_P(Gates, EachButtonActsOrSaysWhyNot) {
    const GateCase& c = std::get<0>(GetParam());
    openWindow(std::get<1>(GetParam()));
    save.setnowstage(c.stage);
    // The worn item leads the list. The case's item is thus alone in the first cell when worn, and
    // otherwise sits in the second cell behind uid 50.
    std::vector<Owned> owned = c.worn ? std::vector<Owned>{{51, c.code, c.level, 1}}
                                      : std::vector<Owned>{{50, 1, 0, 1}, {51, c.code, c.level, 1}};
    loadList(gearReply(owned, -1, c.inPreset ? std::vector<int>{51} : std::vector<int>{}), 2);
    open(2);
    // The equip's answer takes its time: the press is what is looked at.
    answer("ganghwagearing2", Reply::ok(R"([{"return":1}])").after(600));
    // In the tutorial the screen opens the popup of the cell its pointer shows.
    if (c.tutorial != 999) save.settutorialcnt(9);
    // The cells are 164 units apart, so the second one is pressed at 699 + 164 = 863.
    tap(699.f + (c.worn ? 0.f : 164.f), 498.f);
    // The case's own step is set only after the popup is open: the cell was released at step 9,
    // and the buttons are then judged at step 9, 10 or 11, or with the tutorial over.
    save.settutorialcnt(c.tutorial);
    GearInformationPopup* popup = info();
    ASSERT_NE(popup, nullptr);
    if (c.tutorial != 999) {
        ASSERT_NE(popup->tutorialHand, nullptr);
    }
    // Set after opening and directly before the press, to imitate a running equip without sending
    // one.
    gm()->equipInProgress = c.equipping ? 1 : 0;
    // Remembers where the log stands, so that lines written while the screen was opening are not
    // counted against the button.
    const std::size_t before = h().logLines().size();

    tapAt(centre(popup->buttonRect(c.button)));
    h().step(2);

    // A case without a message must be silent. This is what gives EnhanceWhileAnEquipRuns its
    // meaning: it expects no banner, no new screen and no popup, so the press has to be ignored.
    if (c.kind != 0) {
        EXPECT_EQ(banners(kindText(c.kind)), 1u);
    } else if (!c.banner) {
        EXPECT_TRUE(bannerTexts().empty());
    }
    if (c.banner) {
        EXPECT_EQ(banners(c.banner), 1u);
    }
    int named = 0;
    for (std::size_t i = before; i < h().logLines().size(); ++i) {
        named += h().logLines()[i].find("not in the game yet") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, 0) << "every screen the buttons open is in the game";
    if (!c.pushes) {
        EXPECT_EQ(running(), "GearScene");
    }
    // The size is checked even when none is expected, and the assert stops the test before
    // splits[0] could be read from an empty list.
    const std::vector<DeEnhancePopup*> splits = h().findAllOf<DeEnhancePopup>();
    ASSERT_EQ(splits.size(), c.deEnhance ? 1u : 0u);
    if (c.deEnhance) {
        EXPECT_EQ(splits[0]->getParent(), popup);
        EXPECT_EQ(splits[0]->getLocalZOrder(), 99999);
        EXPECT_EQ(splits[0]->getPosition(), engine::Vec2(0.f, 0.f));
    }
    if (c.pushes) {
        EXPECT_EQ(running(), c.pushes);
    }
    for (const char* kind : {"SpecialInformationPopup", "SetPopup"}) {
        // Searches by type name over the whole scene, so a popup hung on the wrong parent is still
        // found and then fails at the parent check.
        const std::vector<engine::Node*> opened = h().findAllByType(kind);
        const bool expected = c.opens && std::string(c.opens) == kind;
        ASSERT_EQ(opened.size(), expected ? 1u : 0u) << kind;
        if (!expected) continue;
        EXPECT_EQ(opened[0]->getParent(), popup);
        EXPECT_EQ(opened[0]->getLocalZOrder(), 99999);
        // Compares world places because both popups are children of the detail popup, which is
        // itself shifted by the window's x-offset. The set popup has to cancel that shift to land
        // at (0, 0), while the passive popup stays at its parent's place.
        EXPECT_EQ(opened[0]->convertToWorldSpace(engine::Vec2(0.f, 0.f)),
                  engine::Vec2(c.setPlace ? 0.f : static_cast<float>(gm()->winWidthOffset), 0.f));
    }
    // Compares two truth values, so this fails both when the popup should have closed and did not,
    // and when it closed without being meant to.
    EXPECT_EQ(info() == nullptr, c.closes);
    EXPECT_EQ(sent("ganghwagearing2"), c.equipSent ? 1u : 0u);
    EXPECT_EQ(upgradePopup() != nullptr, c.upgradePopup);
}

// Fills in just the two fields that have no default; the rest describes an unworn code 3 at +0, at
// stage 30, with the tutorial over.
GateCase gate(const char* name, int button) {
    GateCase c;
    c.name = name;
    c.button = button;
    return c;
}
template <typename F>
GateCase with(GateCase c, F change) {
    // Works on a copy taken by value, so a case can be built inside the value list and names only
    // what differs from the defaults.
    change(c);
    return c;
}

using P = GearInformationPopup;

// The cases also fix the order of the checks. A worn six-star item at +4 answers with the level
// message, and only at +5 with the one for worn gear, so the level is asked first. Enhancing opens
// at stage 22 and is refused at 21. In the tutorial, closing, composing, the set and de-enhancing
// answer with message 65, while equipping, enhancing, the passive and grading up still work. For
// seven stars, button 3 follows the de-enhance rules instead of the compose rules.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Gates,
    ::testing::Combine(
        ::testing::Values(
            with(gate("Close", P::CLOSE), [](GateCase& c) { c.closes = true; }),
            with(gate("CloseInTheTutorial", P::CLOSE), [](GateCase& c) { c.tutorial = 9; c.kind = 65; }),
            with(gate("EnhanceAtStage21", P::ENHANCE), [](GateCase& c) { c.stage = 21; c.kind = 108; }),
            with(gate("EnhanceAtStage22", P::ENHANCE), [](GateCase& c) { c.stage = 22; c.pushes = "GanghwaScene"; }),
            with(gate("EnhanceWhileAnEquipRuns", P::ENHANCE), [](GateCase& c) { c.stage = 22; c.equipping = true; }),
            with(gate("EnhanceInTheTutorial", P::ENHANCE),
                 [](GateCase& c) { c.stage = 22; c.tutorial = 10; c.pushes = "GanghwaScene"; }),
            with(gate("ComposeInAPreset", P::COMPOSE), [](GateCase& c) { c.inPreset = true; c.banner = "globalstr1695"; }),
            with(gate("ComposeAboveZero", P::COMPOSE), [](GateCase& c) { c.level = 2; c.kind = 117; }),
            with(gate("Compose", P::COMPOSE), [](GateCase& c) { c.code = 13; c.pushes = "EnhanceScene"; }),
            with(gate("ComposeInTheTutorial", P::COMPOSE), [](GateCase& c) { c.tutorial = 11; c.kind = 65; }),
            with(gate("DeEnhanceOfSevenStars", P::COMPOSE), [](GateCase& c) { c.code = 33; c.deEnhance = true; }),
            with(gate("DeEnhanceOfSevenStarsAboveZero", P::COMPOSE), [](GateCase& c) { c.code = 33; c.level = 1; c.kind = 116; }),
            with(gate("DeEnhanceOfTheWornSevenStars", P::COMPOSE),
                 [](GateCase& c) { c.code = 33; c.worn = true; c.banner = "globalstr1695"; }),
            with(gate("EquipTheWornGear", P::EQUIP), [](GateCase& c) { c.worn = true; c.kind = 71; }),
            with(gate("Equip", P::EQUIP), [](GateCase& c) { c.equipSent = true; }),
            with(gate("EquipInTheTutorial", P::EQUIP), [](GateCase& c) { c.tutorial = 9; c.equipSent = true; }),
            with(gate("Passive", P::PASSIVE), [](GateCase& c) { c.opens = "SpecialInformationPopup"; }),
            with(gate("PassiveInTheTutorial", P::PASSIVE),
                 [](GateCase& c) { c.tutorial = 9; c.opens = "SpecialInformationPopup"; }),
            with(gate("Set", P::SET), [](GateCase& c) { c.opens = "SetPopup"; c.setPlace = true; }),
            with(gate("SetInTheTutorial", P::SET), [](GateCase& c) { c.tutorial = 10; c.kind = 65; }),
            with(gate("RowDeEnhance", P::DEENHANCE), [](GateCase& c) { c.code = 27; c.deEnhance = true; }),
            with(gate("RowDeEnhanceAboveZero", P::DEENHANCE), [](GateCase& c) { c.code = 27; c.level = 1; c.kind = 116; }),
            with(gate("RowDeEnhanceInAPreset", P::DEENHANCE),
                 [](GateCase& c) { c.code = 27; c.inPreset = true; c.banner = "globalstr1695"; }),
            with(gate("RowDeEnhanceInTheTutorial", P::DEENHANCE), [](GateCase& c) { c.code = 27; c.tutorial = 9; c.kind = 65; }),
            with(gate("GradeUpBelowFive", P::UPGRADE), [](GateCase& c) { c.code = 27; c.level = 4; c.banner = "globalstr1646"; }),
            with(gate("GradeUpBelowFiveWorn", P::UPGRADE),
                 [](GateCase& c) { c.code = 27; c.level = 4; c.worn = true; c.banner = "globalstr1646"; }),
            with(gate("GradeUpWorn", P::UPGRADE),
                 [](GateCase& c) { c.code = 27; c.level = 5; c.worn = true; c.banner = "globalstr1695"; }),
            with(gate("GradeUp", P::UPGRADE), [](GateCase& c) { c.code = 27; c.level = 5; c.upgradePopup = true; }),
            with(gate("GradeUpInTheTutorial", P::UPGRADE),
                 [](GateCase& c) { c.code = 27; c.level = 5; c.tutorial = 9; c.upgradePopup = true; })),
        ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<GateCase, float>>& info) {
        // The suffix keeps the names unique, since each case runs once for each width; 1300 merely
        // lies between 1280 and 1520.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// Follows a press from start to release. The button is fixed when the finger goes down, the cover
// shows whether the finger is still on it, and the action needs the release inside the same
// rectangle.
TEST_F(GearInfoTest, AButtonActsOnlyWhenPressedAndReleasedInsideItsRectangle) {
    openWindow(1520.f);
    save.setnowstage(30);
    // Code 27 at +5 is a six-star item that may be graded up, so the lower row exists and its
    // button gives a visible result.
    openOn(2, {{50, 1, 0, 1}, {51, 27, 5, 1}}, 1);
    GearInformationPopup* popup = info();
    ASSERT_NE(popup, nullptr);
    const engine::Rect equip = popup->buttonRect(P::EQUIP);
    const engine::Rect enhance = popup->buttonRect(P::ENHANCE);
    // The rectangle does not contain the shift of the wide window: these are the same numbers for
    // both widths.
    EXPECT_EQ(equip, engine::Rect(740.f, 122.f, 165.f, 109.f));

    // Pressed on equip, released on +level.
    press(equip.getMidX(), equip.getMidY());
    EXPECT_TRUE(h().isShown(popup->pressCover));
    EXPECT_EQ(picture(popup->pressCover), "ButtonCover/gearbuttoncover.png");
    // The cover is placed from the panel's corner and not from the window's: with the tall panel
    // at (345, 31) it is 740 - 345 = 395 and 122 - 31 = 91.
    EXPECT_EQ(popup->pressCover->getPosition(), engine::Vec2(395.f, 91.f));
    move(enhance.getMidX(), enhance.getMidY());
    EXPECT_FALSE(h().isShown(popup->pressCover)) << "off its button the cover hides";
    move(equip.getMinX(), equip.getMinY());
    EXPECT_TRUE(h().isShown(popup->pressCover)) << "the rectangle's corner is inside";
    move(enhance.getMidX(), enhance.getMidY());
    lift(enhance.getMidX(), enhance.getMidY());
    h().step(2);
    // Neither button may act: equip was left before the release, and the +level button was not the
    // one pressed.
    EXPECT_FALSE(h().isShown(popup->pressCover));
    EXPECT_EQ(sent("ganghwagearing2"), 0u);
    EXPECT_NE(running(), "GanghwaScene");

    // Where the two rows meet (y 122 to 126) the lower row wins; one unit outside acts on nothing.
    press(640.f, 124.f);
    EXPECT_EQ(popup->pressedButton, P::UPGRADE);
    lift(640.f, 124.f);
    EXPECT_NE(upgradePopup(), nullptr);
    // The opened popup has to go before the next press, which is meant for the detail popup
    // beneath it.
    upgradePopup()->removeFromParent();
    // The right edge is 740 + 165 = 905, so this press at 906 is the nearest whole unit outside.
    press(equip.getMaxX() + 1.f, equip.getMidY());
    EXPECT_EQ(popup->pressedButton, P::NONE);
    lift(equip.getMaxX() + 1.f, equip.getMidY());
    h().step(2);
    EXPECT_EQ(sent("ganghwagearing2"), 0u);
    EXPECT_NE(info(), nullptr);
}

TEST_F(GearInfoTest, TheRowsOfSevenStarGearAreNoButtons) {
    openOn(2, {{50, 1, 0, 1}, {51, 33, 5, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    // With six stars this point lies on the grade-up button. A seven-star item at +5 has no such
    // row, so the press must find neither a button nor a message.
    tap(640.f, 70.f);
    h().step(2);
    EXPECT_TRUE(bannerTexts().empty());
    EXPECT_EQ(upgradePopup(), nullptr);
}

TEST_F(GearInfoTest, TheSetButtonHandsTheWornSetPieces) {
    // Index 0 is slot 1. Slots 4 and 5 stay empty and slot 6 holds code 28.
    const int worn[] = {1, 7, 13, 0, 0, 28};
    for (int slot = 1; slot <= 6; ++slot) wearOn(save, slot, worn[slot - 1]);
    openOn(2, {{50, 7, 0, 1}, {51, 3, 0, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    // Cleared first, so that the 1 read below can only come from the press.
    save.settempvalue(0);
    tapAt(centre(info()->buttonRect(P::SET)));
    EXPECT_EQ(save.gettempvalue(), 1);
    EXPECT_EQ(save.getsetitemgearing1(), 1);
    EXPECT_EQ(save.getsetitemgearing2(), 7);
    EXPECT_EQ(save.getsetitemgearing3(), 13);
    // The fourth set piece comes from slot 6 but is handed over in field 5, so the field numbers
    // do not match the slot numbers here.
    EXPECT_EQ(save.getsetitemgearing5(), 28);
}

// ----- The back key ------------------------------------------------------------------------------

TEST_F(GearInfoTest, TheBackKeyWaitsForItsGuardAndAnswersTheTutorialWithItsMessage) {
    openOn(2, {{50, 1, 0, 1}, {51, 3, 0, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    // While this counter is above 0 the back key is ignored.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(info(), nullptr) << "the guard holds";
    h().step(2);  // the screen and the popup both count the guard down
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
    h().backKey();
    EXPECT_EQ(info(), nullptr);
    // Closing by the back key arms the guard again with 3, so another press straight after it is
    // held back too.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    leave();

    save.settutorialcnt(9);
    openOn(1, {{60, 1, 0, 1}, {61, 2, 0, 0}}, 1);
    ASSERT_NE(info(), nullptr);
    // The guard is raised on purpose: in the tutorial the message has to come in spite of it, and
    // the popup has to stay open.
    save.setbackbuttoncnt(2);
    h().key(engine::KeyCode::KEY_SPACE);
    h().step();
    EXPECT_EQ(banners(kindText(65)), 1u) << "any key, whatever the guard";
    EXPECT_NE(info(), nullptr);
}

// ----- The equip road ------------------------------------------------------------------------------

TEST_F(GearInfoTest, AnEquipWritesTheSlotClosesThePopupAndFlashesTheSlot) {
    save.setnowstage(30);
    wearOn(save, 6, 2);
    // Index 5 is slot 6. The worn relic starts at +1, so the 3 read after the equip proves that
    // the level was replaced along with the code.
    save.setserverganghwa(5, 1);
    openOn(5, {{70, 2, 1, 1}, {71, 27, 3, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    answerEquip(1);
    // The list is asked for again after a successful equip, so its answer has to be ready before
    // the press; in it the new item has moved to the front.
    answer("gear2", Reply::ok(gearReply({{71, 27, 3, 1}, {70, 2, 1, 1}})), 1);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    EXPECT_EQ(gm()->equipInProgress, 1);
    // The server is told the category, 5, and not the slot, 6; turning one into the other is left
    // to the game when it writes the save.
    EXPECT_NE(lastBody("ganghwagearing2").find("weaponcode=27&category=5&ganghwacnt=3"), std::string::npos)
        << lastBody("ganghwagearing2");
    ASSERT_TRUE(h().stepUntil([this] { return info() == nullptr; }, 240));
    EXPECT_EQ(save.getwhatitemgearing6(), 27);
    EXPECT_EQ(save.getserverganghwa(5), 3);
    // One list from opening the screen and one after the equip.
    EXPECT_EQ(listsSent(5), 2);
    EXPECT_EQ(played("Sound/gearwear.mp3"), 1u);
    // The popup closes first and the screen acts on the result in its next frame, so the flash and
    // the freed buttons cannot be checked before this step.
    h().step();
    EXPECT_TRUE(h().isShown(gear->equipFlash));
    EXPECT_EQ(gear->equipFlash->getPosition(), engine::Vec2(99.f, 514.f));
    EXPECT_EQ(gm()->equipInProgress, 0) << "the screen frees the +level buttons after redrawing";
    EXPECT_EQ(gear->equippedCodes[5], 27);
    EXPECT_EQ(save.getregearjung(), 0);
    EXPECT_EQ(save.getrealtempvalue(), 0);
}

// However a detail popup goes, it is off the screen at once; its nodes are handed to the queue of
// dropped trees two frames later (after the frame in which the screen acts on what it handed
// over), to be freed a few a frame instead of all in the frame it went.
enum class Leaving { Equip, CristalEquip, CloseButton, BackKey };

// Runs four ways of leaving through the same frame count, so that a way which frees its nodes at
// once, or skips the queue, stands out. The crystal case uses the second popup type, found by
// info2(), and the others the first.
TEST_F(GearInfoTest, ALeavingPopupGoesAtOnceAndItsNodesAreFreedOverTheFramesAfter) {
    engine::NodeReleaseQueue& queue = engine::NodeReleaseQueue::instance();
    engine::Director* director = engine::Director::getInstance();
    save.setnowstage(70);
    for (Leaving way : {Leaving::Equip, Leaving::CristalEquip, Leaving::CloseButton, Leaving::BackKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        const bool cristal = way == Leaving::CristalEquip;
        if (cristal) {
            openOn(6, {{81, 24, 2, 1}, {82, 24, 0, 1}}, 0);
        } else {
            openOn(2, {{50, 1, 0, 1}, {51, 3, 0, 1}}, 1);
        }
        // Looks the popup up anew at each call. A pointer kept from before the press would dangle
        // once the popup is gone.
        const auto shown = [&] { return cristal ? info2() != nullptr : info() != nullptr; };
        ASSERT_TRUE(shown());
        // Trees dropped by the previous round or by opening the screen may still be waiting; the
        // queue has to be empty for the counts below to speak of this popup alone.
        ASSERT_TRUE(h().stepUntil([&] { return queue.pendingCount() == 0; }, 120));
        // Nothing waiting is freed, so what the popup handed over stays to be counted.
        director->setNodeReleasesPerFrame(0);
        switch (way) {
            case Leaving::Equip:
            case Leaving::CristalEquip:
                answerEquip(1);
                answer("gear2", Reply::ok(cristal ? gearReply({{81, 24, 2, 1}, {82, 24, 0, 1}})
                                                  : gearReply({{51, 3, 0, 1}, {50, 1, 0, 1}})),
                       1);
                tapAt(centre(cristal ? info2()->buttonRect(GearInformationPopup2::EQUIP)
                                     : info()->buttonRect(P::EQUIP)));
                ASSERT_TRUE(h().stepUntil([&] { return !shown(); }, 240));
                break;
            case Leaving::CloseButton: {
                const engine::Vec2 at = centre(info()->buttonRect(P::CLOSE));
                // The rectangle leaves out the window's shift, so a raw touch has to add it. The
                // touch goes in directly because the checks below count frames from the moment of
                // closing.
                h().touch(at.x + offset(), at.y);  // no frame after it yet
                break;
            }
            case Leaving::BackKey:
                // A guard left over from an earlier round would swallow the key and leave the
                // popup open.
                save.setbackbuttoncnt(0);
                h().backKey();
                break;
        }
        EXPECT_FALSE(shown()) << "off the screen in the frame it goes";
        EXPECT_EQ(queue.pendingCount(), 0u);
        h().step();
        EXPECT_EQ(queue.pendingCount(), 0u) << "the screen's frame after it";
        h().step();
        EXPECT_GT(queue.pendingCount(), 0u) << "its nodes wait to be freed";
        // Gives the director its normal rate back. Without it the queue would never drain, neither
        // here nor in the wait at the start of the next round.
        director->setNodeReleasesPerFrame(engine::Director::kNodeReleasesPerFrame);
        EXPECT_TRUE(h().stepUntil([&] { return queue.pendingCount() == 0; }, 30)) << "and go a few a frame";
        leave();
    }
}

// After a refusal the popup has to be as usable as before: the +level button, the equip button and
// the back key are tried one after the other on the same popup.
TEST_F(GearInfoTest, ARefusedEquipLeavesTheSlotsAndEveryButtonAlive) {
    save.setnowstage(30);
    wearOn(save, 2, 1);
    openOn(2, {{50, 1, 0, 1}, {51, 3, 0, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    answerEquip(0);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    h().step(5);
    EXPECT_EQ(banners(kindText(70)), 1u);
    EXPECT_EQ(save.getwhatitemgearing2(), 1);
    EXPECT_EQ(listsSent(2), 1) << "no list after a refusal";
    EXPECT_EQ(gm()->equipInProgress, 0) << "a refusal frees the +level buttons";
    EXPECT_TRUE(info()->equipArmed);
    // Proves the release of equipInProgress by its effect, since this button ignores a press while
    // an equip is running.
    tapAt(centre(info()->buttonRect(P::ENHANCE)));
    EXPECT_EQ(running(), "GanghwaScene");
    // Returns to the equipment screen, where the detail popup is still open and is used for the
    // second attempt.
    engine::Director::getInstance()->popScene();
    h().step(4);
    // The equip button sends again, and the back key closes.
    answerEquip(10000);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    h().step(5);
    EXPECT_EQ(sent("ganghwagearing2"), 2u);
    EXPECT_EQ(banners(kindText(70)), 1u) << "the new message takes the place of the first";
    h().backKey();
    EXPECT_EQ(info(), nullptr);
}

TEST_F(GearInfoTest, WhileAnEquipRunsTheEquipButtonAndTheBackKeyDoNothing) {
    openOn(2, {{50, 1, 0, 1}, {51, 3, 0, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    // The delay keeps the request open, so that the popup can be examined between sending and
    // answer.
    answer("ganghwagearing2", Reply::ok(R"([{"return":1}])").after(30), 1);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    // Pressing equip disarms the popup until the answer is in; a refusal arms it again, as the
    // test above shows.
    EXPECT_FALSE(info()->equipArmed);
    // The runner swallows touches: the popup's own guard is what the player meets once it
    // shows nothing.
    info()->onKeyReleased(engine::KeyCode::KEY_BACK, nullptr);
    EXPECT_NE(info(), nullptr);
    // The count stays at the one request of the first press.
    EXPECT_EQ(sent("ganghwagearing2"), 1u);
}

TEST_F(GearInfoTest, TheTutorialsEquipAdvancesItsStep) {
    save.settutorialcnt(9);
    openOn(1, {{60, 1, 0, 1}, {61, 2, 0, 0}}, 1);
    ASSERT_NE(info(), nullptr);
    answerEquip(1);
    // The equip is complete for the popup only after the renewed list, so the tutorial needs this
    // answer as well in order to move on.
    answer("gear2", Reply::ok(gearReply({{61, 2, 0, 1}, {60, 1, 0, 1}})), 1);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    ASSERT_TRUE(h().stepUntil([this] { return info() == nullptr; }, 240));
    // The step goes from 9 to 10 with the equip itself; no further press is needed.
    EXPECT_EQ(save.gettutorialcnt(), 10);
    EXPECT_EQ(save.getwhatitemgearing1(), 2);
}

// The retry has to repeat the stored request and not build a new one, which is why the bodies are
// compared as whole strings.
TEST_F(GearInfoTest, AFailedEquipIsSentAgainWithTheSameBodyAfterTheReloadPopup) {
    openOn(3, {{50, 1, 0, 1}, {51, 8, 2, 1}}, 1);
    ASSERT_NE(info(), nullptr);
    http->on(engine::HttpMethod::POST, page("ganghwagearing2"), Reply::failure("down"), 5);
    tapAt(centre(info()->buttonRect(P::EQUIP)));
    // The value 997 marks that the reload popup is up; the long limit leaves room for the runner's
    // own attempts before that.
    ASSERT_TRUE(h().stepUntil([this] { return save.getreloadonoff() == 997; }, 900)) << "the runner gives up";
    // Both answers are set before the retry is tapped, because the request goes out again from
    // that tap and the list follows its success.
    answerEquip(1);
    answer("gear2", Reply::ok(gearReply({{51, 8, 2, 1}})), 1);
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(h().stepUntil([this] { return info() == nullptr; }, 600));
    const auto bodies = http->requestsTo(page("ganghwagearing2"));
    // The runner may have sent several attempts before giving up, so the number is only bounded
    // from below; the first and the last are the original and the successful retry.
    ASSERT_GE(bodies.size(), 2u);
    EXPECT_EQ(bodies.front().body, bodies.back().body);
    EXPECT_EQ(save.getwhatitemgearing3(), 8);
    // Index 2 is slot 3, and the level 2 comes from the item's entry with uid 51.
    EXPECT_EQ(save.getserverganghwa(2), 2);
}

}  // namespace
