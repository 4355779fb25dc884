// The auxiliary gear and crystal detail popup, opened by a released grid cell of the equipment
// screen: how it is built, what every button does on 1280 and 1520 wide windows, the close
// button and back key, the two equip roads and the two ways of separating crystals against the
// scripted server.
#include "GearInfoTestFixture.h"
#include "gear/DeEnhancePopup.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/RQMenuItem.h"

namespace {

using namespace gear_test;
using P2 = GearInformationPopup2;

// The expected pictures of the buttons: this one for a button drawn open, the next for one drawn
// grey.
constexpr const char* kOpen = "Button/composebutton.png";
constexpr const char* kGrey = "Button/gearbutton0.png";

// A null node, a node that is no sprite and a sprite without texture all give an empty path, so a
// missing button shows up as a failed comparison and not as a crash.
std::string picture(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

// The slot a category wears in: 4 for auxiliary gear, 7 to 11 for the crystal kinds.
int slotOf(int category) { return category == 4 ? 4 : category + 1; }

// Shared by the table tests and the single tests below. It puts one item in the save and the
// scripted list, then opens its popup by a real touch on the grid.
class Popup2Test : public GearInfoTest {
public:
    // The popup of one item: worn (the first entry, its slot wearing it) or not, maybe in a preset.
    GearInformationPopup2* openItem(int category, int code, int level, bool worn = false, bool inPreset = false) {
        // Crystals replace a stage below 61 with 70. A stage chosen by the caller therefore counts
        // only for auxiliary gear: a crystal row that keeps the default 30 runs at 70.
        if (save.getnowstage() < 61 && category != 4) save.setnowstage(70);
        if (worn) {
            wearOn(save, slotOf(category), code);
            // Slots count from 1 and levels from 0, hence the minus one: category 7 wears in slot
            // 8, and its level is at index 7.
            save.setserverganghwa(slotOf(category) - 1, level);
        }
        // The item under test is entry 81, tapped as index 0. Entry 82 is a second copy at +0 that
        // stays untouched. A preset is marked by listing id 81.
        openOn(category, {{81, code, level, 1}, {82, code, 0, 1}}, 0, inPreset ? std::vector<int>{81} : std::vector<int>{});
        // Null when the touch opened nothing, so callers assert on it before using the popup.
        return info2();
    }
};

// ----- Building ----------------------------------------------------------------------------------

struct BuildCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // 4 is auxiliary gear; the test treats every other category as a crystal.
    int category;
    // For auxiliary gear the code holds kind and stars, five kinds to a star: code 26 is kind 1
    // with six stars, and 33 is kind 3 with seven, as in the picture names 1-6 and 3-7. For
    // crystals it is the step.
    int code;
    int level;
    bool worn;
    bool inPreset;
    engine::Size panelSize;
    engine::Vec2 panelAt;
    const char* title;
    const char* statName;
    // The whole text with sign and percent, the item's level already counted in.
    const char* value;
    // nullptr also asserts that the popup built no maximum label.
    const char* maximum;      // crystals only
    const char* frame;
    const char* item;
    const char* enhance;      // +level picture
    const char* compose;      // compose, de-enhance or refine picture
    const char* composeCaption;
    const char* coverCaption; // nullptr: no cover
    // nullptr asserts that there is no such button, not merely that it is grey.
    const char* separate;     // crystals only
    const char* deEnhance;    // six-star auxiliary gear only
    // Looked at only when deEnhance is set, since both buttons stand in the same extra row.
    const char* upgrade;
};

// The tall panel is 60 higher and starts 60 lower, which keeps the top edge in place: 195 + 328
// and 135 + 388 both give 523. The title can therefore have one position for both sizes.
const engine::Size kShortSize(590.f, 328.f);
const engine::Size kTallSize(590.f, 388.f);
const engine::Vec2 kShortAt(343.f, 195.f);
const engine::Vec2 kTallAt(343.f, 135.f);

// Checks only what is built and presses nothing; the popup's parts are read directly through its
// members.
class Built2 : public Popup2Test, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(Built2, ShowsItsPanelStatAndButtons) {
    const BuildCase& c = GetParam();
    GearInformationPopup2* popup = openItem(c.category, c.code, c.level, c.worn, c.inPreset);
    ASSERT_NE(popup, nullptr);
    const bool cristal = c.category != 4;
    EXPECT_EQ(popup->background->getContentSize(), c.panelSize);
    EXPECT_EQ(popup->background->getPosition(), c.panelAt);
    // The name's height is checked relative to this offset, so the same numbers hold for the short
    // and the tall panel.
    const float y = static_cast<float>(popup->layoutYOffset);
    EXPECT_EQ(popup->titleLabel->getString(), c.title);
    EXPECT_EQ(popup->titleLabel->getPosition(), engine::Vec2(640.f, 492.f));
    EXPECT_EQ(popup->valueNameLabel->getString(), c.statName);
    EXPECT_EQ(popup->valueLabel->getString(), c.value);
    // The value follows the width of the stat's name, so a longer name pushes it to the right
    // instead of running into it.
    EXPECT_EQ(popup->valueLabel->getPositionX(), popup->valueNameLabel->getContentSize().width + 160.f);
    if (c.maximum) {
        ASSERT_NE(popup->maximumLabel, nullptr);
        EXPECT_EQ(popup->maximumLabel->getString(), c.maximum);
        // With a maximum line the name stands 10 points higher than without one, and the maximum
        // goes below the value.
        EXPECT_EQ(popup->nameLabel->getPositionY(), y + 228.f);
        EXPECT_LT(popup->maximumLabel->getPositionY(), popup->valueLabel->getPositionY());
    } else {
        EXPECT_EQ(popup->maximumLabel, nullptr);
        EXPECT_EQ(popup->nameLabel->getPositionY(), y + 218.f);
    }
    EXPECT_EQ(picture(popup->gearFrame), c.frame);
    EXPECT_EQ(picture(popup->itemSprite), c.item);
    // Stars and the level badge belong to auxiliary gear. For crystals both sprites must still
    // exist, only hidden, as they are dereferenced here.
    EXPECT_EQ(popup->starSprite->isVisible(), !cristal);
    EXPECT_EQ(popup->levelBadge->isVisible(), !cristal);
    EXPECT_EQ(picture(popup->enhanceButton), c.enhance);
    EXPECT_EQ(picture(popup->composeButton), c.compose);
    // The caption is looked for anywhere under the button, so its place in the tree does not
    // matter.
    EXPECT_TRUE(hasText(popup->composeButton, c.composeCaption));
    // Only wearing the item greys the equip button; being in a preset does not.
    EXPECT_EQ(picture(popup->equipButton), c.worn ? kGrey : kOpen);
    // In the table the cover appears on auxiliary gear above +0, with six or seven stars as well
    // as fewer. Crystals never have one, whatever their level.
    if (c.coverCaption) {
        ASSERT_NE(popup->composeCover, nullptr);
        EXPECT_TRUE(hasText(popup->composeCover, c.coverCaption));
        // A covered item is at least +1, so there is a level picture to compare.
        EXPECT_EQ(picture(popup->levelBadge), "Popup/ganghwa" + std::to_string(c.level) + ".png");
        EXPECT_FLOAT_EQ(popup->levelBadge->getScale(), 0.8f);
    } else {
        EXPECT_EQ(popup->composeCover, nullptr);
    }
    // Existence is compared in both directions, so a button that should be absent fails the test
    // just as a missing one does.
    EXPECT_EQ(popup->separateButton != nullptr, c.separate != nullptr);
    if (c.separate) {
        EXPECT_EQ(picture(popup->separateButton), c.separate);
    }
    EXPECT_EQ(popup->deEnhanceButton != nullptr, c.deEnhance != nullptr);
    // The extra row and its de-enhance button come together; the flag must not be set without the
    // button.
    EXPECT_EQ(popup->gradeRowShown, c.deEnhance != nullptr);
    if (c.deEnhance) {
        EXPECT_EQ(picture(popup->deEnhanceButton), c.deEnhance);
        EXPECT_EQ(picture(popup->upgradeButton), c.upgrade);
    }
}

// The crystal numbers follow the fixture's rows. Kind 2, step 7 has nGang0 to nGang3 as 10, 20, 30
// and 40: at +0 it shows +10% and "up to +3", at +3 it shows +40%. For seven-star gear, +110% at
// +0 and +143% at +3 mean 11 more per level. A crystal's compose button opens at the top level
// unless the crystal is worn; a preset leaves its picture open.
INSTANTIATE_TEST_SUITE_P(
    Items, Built2,
    ::testing::Values(
        BuildCase{"SixStarGearIsTall", 4, 26, 0, false, false, kTallSize, kTallAt, "globalstr296", "HP", "+20%", nullptr,
                  "Gear/gearingframe6.png", "Item/4/1-6.png", kOpen, kOpen, "globalstr1131", nullptr, nullptr, kOpen,
                  kGrey},
        BuildCase{"FiveStarGearIsShort", 4, 25, 0, false, false, kShortSize, kShortAt, "globalstr296", "globalstr451",
                  "+25%", nullptr, "Gear/gearingframe5.png", "Item/4/5-5.png", kOpen, kOpen, "globalstr1131", nullptr,
                  nullptr, nullptr, nullptr},
        // 3 + 2 x 1.
        BuildCase{"AboveZeroIsCovered", 4, 4, 2, false, false, kShortSize, kShortAt, "globalstr296", "globalstr450",
                  "+5%", nullptr, "Gear/gearingframe1.png", "Item/4/4-1.png", kOpen, kOpen, "globalstr1131",
                  "globalstr1134", nullptr, nullptr, nullptr},
        BuildCase{"SevenStars", 4, 33, 0, false, false, kShortSize, kShortAt, "globalstr296", "globalstr299", "+110%",
                  nullptr, "Gear/gearingframe7.png", "Item/4/3-7.png", kOpen, kOpen, "globalstr1132", nullptr, nullptr,
                  nullptr, nullptr},
        BuildCase{"SevenStarsAboveZero", 4, 33, 3, false, false, kShortSize, kShortAt, "globalstr296", "globalstr299",
                  "+143%", nullptr, "Gear/gearingframe7.png", "Item/4/3-7.png", kOpen, kOpen, "globalstr1132",
                  "globalstr1132", nullptr, nullptr, nullptr},
        BuildCase{"SixStarGearInAPreset", 4, 27, 5, false, true, kTallSize, kTallAt, "globalstr296", "globalstr298",
                  "+20%", nullptr, "Gear/gearingframe6.png", "Item/4/2-6.png", kOpen, kOpen, "globalstr1131",
                  "globalstr1134", nullptr, kGrey, kGrey},
        BuildCase{"Cristal", 7, 7, 0, false, false, kTallSize, kTallAt, "globalstr1788", "globalstr298", "+10%",
                  "up to +3", "Gear/gearingframe4.png", "Item/9/2-7.png", kOpen, kGrey, "globalstr1762", nullptr, kOpen,
                  nullptr, nullptr},
        BuildCase{"CristalOfKindFour", 9, 3, 0, false, false, kTallSize, kTallAt, "globalstr1788", "globalstr1853",
                  "+4%", "up to +1", "Gear/gearingframe1.png", "Item/9/4-3.png", kOpen, kGrey, "globalstr1762", nullptr,
                  kOpen, nullptr, nullptr},
        BuildCase{"CristalOfKindFiveAtOne", 10, 3, 1, false, false, kTallSize, kTallAt, "globalstr1788", "globalstr1854",
                  "+12%", "up to +1", "Gear/gearingframe1.png", "Item/9/5-3.png", kGrey, kOpen, "globalstr1762", nullptr,
                  kGrey, nullptr, nullptr},
        BuildCase{"ReadyToRefineAndWorn", 7, 7, 3, true, false, kTallSize, kTallAt, "globalstr1788", "globalstr298",
                  "+40%", "up to +3", "Gear/gearingframe4.png", "Item/9/2-7.png", kGrey, kGrey, "globalstr1762", nullptr,
                  kGrey, nullptr, nullptr},
        BuildCase{"ReadyToRefineInAPreset", 7, 7, 3, false, true, kTallSize, kTallAt, "globalstr1788", "globalstr298",
                  "+40%", "up to +3", "Gear/gearingframe4.png", "Item/9/2-7.png", kGrey, kOpen, "globalstr1762",
                  nullptr, kGrey, nullptr, nullptr},
        // A step without a row: nothing to show, nothing to raise.
        BuildCase{"CristalWithoutARow", 6, 25, 5, false, false, kTallSize, kTallAt, "globalstr1788", "HP",
                  "+0%", "up to +0", "Gear/gearingframe7.png", "Item/9/1-25.png", kGrey, kGrey, "globalstr1762",
                  nullptr, kGrey, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// ----- The buttons -------------------------------------------------------------------------------

struct Gate2Case {
    // A row sets only what differs from the defaults below. Every expectation left at its default
    // is checked too, as something that must not happen.
    const char* name;
    // One of the popup's button constants, handed to buttonRect to find where to touch.
    int button;
    int category = 4;
    int code = 13;
    int level = 0;
    bool worn = false;
    bool inPreset = false;
    // The default is above both stage limits tested here, the one for enhancing and the one for
    // the slot chooser. It has no effect on crystal rows, which openItem moves to 70.
    int stage = 30;
    // Stands for an equip request still running when the button is pressed.
    bool equipping = false;
    // A banner given by its kind number. When it is not 0 the test does not look at banner; when
    // neither is set, no banner at all may show.
    int kind = 0;
    const char* banner = nullptr;
    const char* pushes = nullptr;  // the screen pushed over the equipment screen
    bool deEnhance = false;        // the de-enhance confirmation on the detail popup
    const char* sent = nullptr;  // the page of a request sent
    // Whether the popup is gone two frames after the press, not whether it closes later when an
    // answer arrives.
    bool closes = false;
    bool upgradePopup = false;
    // The yes or no question put before a single crystal is separated.
    bool conform = false;
    bool chooser = false;
};

// Each case is paired with each width, so button rectangles are also touched where the wide window
// has shifted them.
class Gates2 : public Popup2Test, public ::testing::WithParamInterface<std::tuple<Gate2Case, float>> {};

TEST_P(Gates2, EachButtonActsOrSaysWhyNot) {
    const Gate2Case& c = std::get<0>(GetParam());
    openWindow(std::get<1>(GetParam()));
    // Set before openItem, which may still raise it for a crystal.
    save.setnowstage(c.stage);
    GearInformationPopup2* popup = openItem(c.category, c.code, c.level, c.worn, c.inPreset);
    ASSERT_NE(popup, nullptr);
    // The requests' answers take their time: the press is what is looked at.
    http->setUnmatchedReply(Reply::ok(R"([{"return":1}])").after(600));
    // Set only once the popup is open, so nothing but the press meets the flag.
    gm()->equipInProgress = c.equipping ? 1 : 0;
    // Opening the screen has already logged lines and sent its list request. These two marks leave
    // them out of the counts below.
    const std::size_t before = h().logLines().size();
    const std::size_t requests = http->requests().size();

    tapAt(centre(popup->buttonRect(c.button)));
    // Some results need the equipment screen's tick: the slot chooser, for example, is opened by
    // the screen and not by the popup.
    h().step(2);

    if (c.kind != 0) {
        EXPECT_EQ(banners(kindText(c.kind)), 1u);
    } else if (c.banner) {
        EXPECT_EQ(banners(c.banner), 1u);
    } else {
        EXPECT_TRUE(bannerTexts().empty());
    }
    int named = 0;
    for (std::size_t i = before; i < h().logLines().size(); ++i) {
        // Looks for the log line of a button whose screen does not exist, from the mark onward
        // only.
        named += h().logLines()[i].find("not in the game yet") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, 0) << "every screen the buttons open is in the game";
    if (!c.pushes) {
        EXPECT_EQ(running(), "GearScene");
    }
    const std::vector<DeEnhancePopup*> splits = h().findAllOf<DeEnhancePopup>();
    // An assertion rather than an expectation, because the first element is read below.
    ASSERT_EQ(splits.size(), c.deEnhance ? 1u : 0u);
    if (c.deEnhance) {
        // As the popup's child at its origin, the confirmation shares the popup's shift on a wide
        // window.
        EXPECT_EQ(splits[0]->getParent(), popup);
        EXPECT_EQ(splits[0]->getLocalZOrder(), 99999);
        EXPECT_EQ(splits[0]->getPosition(), engine::Vec2(0.f, 0.f));
    }
    if (c.pushes) {
        EXPECT_EQ(running(), c.pushes);
    }
    // The total is compared first, so an extra request to some other page fails the case even when
    // the expected page was sent once.
    EXPECT_EQ(http->requests().size() - requests, c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(sent(c.sent), 1u);
    }
    // With answers held back, an equip that only sent its request leaves the popup open; the case
    // at stage 21 closes it at once because no answer is needed.
    EXPECT_EQ(info2() == nullptr, c.closes);
    EXPECT_EQ(upgradePopup() != nullptr, c.upgradePopup);
    EXPECT_EQ(conform() != nullptr, c.conform);
    EXPECT_EQ(chooser() != nullptr, c.chooser);
}

// Starts a row from the struct's defaults with just its name and button.
Gate2Case gate(const char* name, int button) {
    Gate2Case c;
    c.name = name;
    c.button = button;
    return c;
}
// Takes the row by value and returns the changed copy, which lets a row be written inside the
// Values list with only its differences.
template <typename F>
Gate2Case with(Gate2Case c, F change) {
    change(c);
    return c;
}

// Limits are tested from both sides: enhancing is refused at stage 21 and opens at 22, while
// equipping sends at stage 20 and goes to the chooser at 21. A running equip makes the enhance
// button silent, and that comes before other refusals: the crystal at its top level shows banner
// 168 normally but none during an equip. Separating goes to the batch for step 4 and to a question
// for step 7.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Gates2,
    ::testing::Combine(
        ::testing::Values(
            with(gate("EnhanceAtStage21", P2::ENHANCE), [](Gate2Case& c) { c.stage = 21; c.kind = 108; }),
            with(gate("EnhanceAtStage22", P2::ENHANCE), [](Gate2Case& c) { c.stage = 22; c.pushes = "GanghwaScene"; }),
            with(gate("EnhanceWhileAnEquipRuns", P2::ENHANCE), [](Gate2Case& c) { c.stage = 22; c.equipping = true; }),
            with(gate("EnhanceACristalAtItsTop", P2::ENHANCE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 3; c.kind = 168; }),
            with(gate("EnhanceACristalWhileAnEquipRuns", P2::ENHANCE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 3; c.equipping = true; }),
            with(gate("EnhanceACristal", P2::ENHANCE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 1; c.pushes = "GanghwaScene"; }),
            with(gate("ComposeInAPreset", P2::COMPOSE), [](Gate2Case& c) { c.inPreset = true; c.banner = "globalstr1695"; }),
            with(gate("ComposeAboveZero", P2::COMPOSE), [](Gate2Case& c) { c.level = 2; c.kind = 117; }),
            with(gate("Compose", P2::COMPOSE), [](Gate2Case& c) { c.pushes = "EnhanceScene"; }),
            with(gate("DeEnhanceOfSevenStars", P2::COMPOSE), [](Gate2Case& c) { c.code = 33; c.deEnhance = true; }),
            with(gate("DeEnhanceOfSevenStarsAboveZero", P2::COMPOSE), [](Gate2Case& c) { c.code = 33; c.level = 1; c.kind = 116; }),
            with(gate("DeEnhanceOfWornSevenStars", P2::COMPOSE),
                 [](Gate2Case& c) { c.code = 33; c.worn = true; c.banner = "globalstr1695"; }),
            with(gate("RefineReady", P2::COMPOSE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 3; c.upgradePopup = true; }),
            with(gate("RefineWhileItCanRise", P2::COMPOSE),
                 [](Gate2Case& c) { c.category = 6; c.code = 24; c.level = 2; c.banner = "enhance +2 of 5 first"; }),
            with(gate("RefineNeither", P2::COMPOSE),
                 [](Gate2Case& c) { c.category = 6; c.code = 25; c.level = 5; c.banner = "globalstr1785"; }),
            with(gate("RefineWorn", P2::COMPOSE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 3; c.worn = true; c.banner = "globalstr1695"; }),
            with(gate("EquipTheWornOne", P2::EQUIP), [](Gate2Case& c) { c.worn = true; c.kind = 71; }),
            with(gate("EquipAtStage20", P2::EQUIP), [](Gate2Case& c) { c.stage = 20; c.sent = "ganghwagearingbojo2"; }),
            with(gate("EquipAtStage21", P2::EQUIP), [](Gate2Case& c) { c.stage = 21; c.closes = true; c.chooser = true; }),
            with(gate("EquipACristal", P2::EQUIP),
                 [](Gate2Case& c) { c.category = 8; c.code = 1; c.sent = "ganghwagearing2"; }),
            with(gate("RowDeEnhance", P2::DEENHANCE), [](Gate2Case& c) { c.code = 26; c.deEnhance = true; }),
            with(gate("RowDeEnhanceAboveZero", P2::DEENHANCE), [](Gate2Case& c) { c.code = 26; c.level = 1; c.kind = 116; }),
            with(gate("RowDeEnhanceInAPreset", P2::DEENHANCE),
                 [](Gate2Case& c) { c.code = 26; c.inPreset = true; c.banner = "globalstr1695"; }),
            with(gate("GradeUpBelowFive", P2::UPGRADE), [](Gate2Case& c) { c.code = 26; c.level = 4; c.banner = "globalstr1646"; }),
            with(gate("GradeUpWorn", P2::UPGRADE),
                 [](Gate2Case& c) { c.code = 26; c.level = 5; c.worn = true; c.banner = "globalstr1695"; }),
            with(gate("GradeUp", P2::UPGRADE), [](Gate2Case& c) { c.code = 26; c.level = 5; c.upgradePopup = true; }),
            with(gate("SeparateInTheBatch", P2::SEPARATE),
                 [](Gate2Case& c) { c.category = 6; c.code = 4; c.sent = "crisatalgetstep"; }),
            with(gate("SeparateOne", P2::SEPARATE), [](Gate2Case& c) { c.category = 7; c.code = 7; c.conform = true; }),
            with(gate("SeparateAboveZero", P2::SEPARATE), [](Gate2Case& c) { c.category = 7; c.code = 7; c.level = 1; c.kind = 170; }),
            with(gate("SeparateTheWornOne", P2::SEPARATE), [](Gate2Case& c) { c.category = 7; c.code = 7; c.worn = true; c.kind = 170; }),
            with(gate("SeparateInAPreset", P2::SEPARATE),
                 [](Gate2Case& c) { c.category = 7; c.code = 7; c.inPreset = true; c.kind = 170; })),
        ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<Gate2Case, float>>& info) {
        // The narrow run keeps the plain case name; only the wide one gets a suffix.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// The formats here ask for strings and even %n where the values are numbers. Handed to printf they
// would be undefined behaviour, so the popup has to replace the placeholders itself.
TEST_F(Popup2Test, TranslationsWithOtherPlaceholdersAreFilledWithoutPrintf) {
    Json::Value& table = gm()->textTable.edit();
    // Four placeholders for two values: the first two are filled in order and the rest stay as
    // written.
    table["globalstr1786"]["en"] = "%s to %s %s %n";
    table["globalstr1787"]["en"] = "%s%s top";
    // Step 24 of kind 1 at +2: its +level goes up to +5.
    GearInformationPopup2* popup = openItem(6, 24, 2);
    ASSERT_NE(popup, nullptr);
    // The row of kind 1, step 24 goes up to nGang5, so the top is 5. It fills the first %s and the
    // second remains in the text.
    EXPECT_TRUE(hasText(popup, "5%s top"));
    tapAt(centre(popup->buttonRect(P2::COMPOSE)));
    h().step(2);
    // Level 2 and top 5 fill the first two places; "%s %n" comes through untouched.
    EXPECT_EQ(banners("2 to 5 %s %n"), 1u);
}

// Follows one finger through press, leaving, returning and release, then presses one button and
// releases on another. Neither sequence may start an action.
TEST_F(Popup2Test, PressFeedbackFollowsTheFingerAndOnlyAReleaseOnThePressedButtonActs) {
    openWindow(1520.f);
    save.setnowstage(30);
    GearInformationPopup2* popup = openItem(4, 13, 0);
    ASSERT_NE(popup, nullptr);
    const engine::Rect enhance = popup->buttonRect(P2::ENHANCE);
    // The rectangle stays in design points even on the wide window, with no shift added to its x.
    EXPECT_EQ(enhance, engine::Rect(372.f, 226.f, 165.f, 72.f));
    press(enhance.getMidX(), enhance.getMidY());
    EXPECT_EQ(popup->enhanceButton->getColor(), engine::Color3B(150, 150, 150));
    EXPECT_EQ(popup->enhanceLabel->getTextColor(), engine::Color4B(150, 150, 150, 255));
    // One point above the top edge, 226 + 72 + 1 = 299, is already outside, and both picture and
    // caption lose their dark tone.
    move(enhance.getMidX(), enhance.getMaxY() + 1.f);
    EXPECT_EQ(popup->enhanceButton->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(popup->enhanceLabel->getTextColor(), engine::Color4B(235, 235, 235, 255));
    // The corner itself, (537, 298), counts as inside: the edges belong to the button, and coming
    // back darkens it again without a new press.
    move(enhance.getMaxX(), enhance.getMaxY());
    EXPECT_EQ(popup->enhanceButton->getColor(), engine::Color3B(150, 150, 150));
    // The finger leaves again before lifting, so the enhance screen must not open.
    lift(enhance.getMidX(), enhance.getMaxY() + 1.f);
    EXPECT_EQ(popup->enhanceButton->getColor(), engine::Color3B::WHITE);
    EXPECT_NE(running(), "GanghwaScene");

    // Pressed on equip, released on compose.
    const engine::Rect equip = popup->buttonRect(P2::EQUIP);
    const engine::Rect compose = popup->buttonRect(P2::COMPOSE);
    press(equip.getMidX(), equip.getMidY());
    // The equip button shows its press with a cover, where the enhance button changes its colour.
    EXPECT_TRUE(h().isShown(popup->pressCover));
    EXPECT_EQ(popup->pressCover->getPosition(), engine::Vec2(395.f, 31.f));
    // The release lands on a button that could act, yet neither may: equip was left, and compose
    // was never pressed.
    lift(compose.getMidX(), compose.getMidY());
    h().step(2);
    EXPECT_FALSE(h().isShown(popup->pressCover));
    EXPECT_EQ(sent("ganghwagearingbojo2"), 0u);
    EXPECT_NE(running(), "EnhanceScene");
    // The lower row of a five-star gear is no button.
    tap(455.f, 187.f);
    // The touch at height 187 is below the short panel, which starts at 195. On the tall panel,
    // starting at 135, the same point would be inside.
    h().step(2);
    EXPECT_TRUE(bannerTexts().empty());
}

// Closing must work even while an equip is unanswered and the other buttons are disarmed, and the
// touch must land on the drawn picture rather than on an assumed rectangle.
TEST_F(Popup2Test, TheCloseButtonClosesWhereItIsDrawnOnEveryWidthAndInEveryState) {
    for (const float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(width);
        openWindow(width);
        save.setnowstage(70);
        GearInformationPopup2* popup = openItem(6, 24, 2);
        ASSERT_NE(popup, nullptr);
        // An equip that never answers: the popup is no longer armed.
        answer("ganghwagearing2", Reply::ok(R"([{"return":1}])").after(6000), 1);
        tapAt(centre(popup->buttonRect(P2::EQUIP)));
        // Disarmed from the press on, before any answer has come.
        EXPECT_FALSE(popup->equipArmed);
        // The equip put up its waiting popups; with them gone, the disarmed popup is touched on
        // its own.
        for (ServerLoadingPopup* runner : h().findAllOf<ServerLoadingPopup>()) runner->removeFromParent();
        // The picture of the close button, in design points.
        // Its picture is the button's child at its origin: the widget is touched where that shows.
        const engine::Node* close = popup->closeButton;
        const engine::Sprite* drawn = h().find<engine::Sprite>(close);
        ASSERT_NE(drawn, nullptr);
        const engine::Size size = drawn->getContentSize();
        // Taken from the picture's centre through all its parents, so a widget drawn away from its
        // touch area would be noticed.
        const engine::Vec2 world = drawn->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        // The panel's right edge is 343 + 590 = 933 and 15 more gives 948, the picture's right
        // edge. Its top is 523, and 15 less gives 508, the picture's centre height.
        EXPECT_EQ(world, engine::Vec2(offset() + 948.f - size.width / 2.f, 508.f))
            << "right of the panel by 15, 15 below its top";
        // The point already contains the window's shift and goes to the touch helper as world
        // coordinates.
        h().touchDown(world.x, world.y);
        EXPECT_EQ(drawn->getColor(), engine::Color3B(130, 130, 130));
        h().touchUp(world.x, world.y);
        h().step();
        EXPECT_EQ(info2(), nullptr);
        EXPECT_EQ(save.getalarmcnt(), 9999);
        // The equip's answer is still far off. Dropping its wait keeps it from reaching the next
        // width's screen.
        ServerWait::clear();
        leave();
    }
}

// The key is tried twice: once while the counter in the save holds it back, and once after the
// counter has run out.
TEST_F(Popup2Test, TheBackKeyWaitsForItsGuardAndTheArmedPopup) {
    GearInformationPopup2* popup = openItem(4, 13, 0);
    ASSERT_NE(popup, nullptr);
    // With the counter at 2 the first key press must do nothing.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(info2(), nullptr);
    // Two frames are enough for the guard to end.
    h().step(2);
    h().backKey();
    EXPECT_EQ(info2(), nullptr);
    // Closing sets the guard anew, now to 3.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

// ----- The equip roads ----------------------------------------------------------------------------

TEST_F(Popup2Test, ACristalEquipWritesItsSlotAndLevel) {
    GearInformationPopup2* popup = openItem(6, 24, 2);
    ASSERT_NE(popup, nullptr);
    answerEquip(1);
    // The list the screen loads after the equip. It needs its own scripted answer, apart from the
    // equip's.
    answer("gear2", Reply::ok(gearReply({{81, 24, 2, 1}, {82, 24, 0, 1}})), 1);
    tapAt(centre(popup->buttonRect(P2::EQUIP)));
    // Raised by the press itself, before the server has answered.
    EXPECT_EQ(gm()->equipInProgress, 1);
    // The popup closes only after the answers are in; 240 frames is the limit that turns a hang
    // into a failure.
    ASSERT_TRUE(h().stepUntil([this] { return info2() == nullptr; }, 240));
    EXPECT_NE(lastBody("ganghwagearing2").find("weaponcode=24&category=6&ganghwacnt=2"), std::string::npos);
    EXPECT_EQ(save.getwhatitemgearing7(), 24);
    // Category 6 wears in slot 7, whose level is at index 6.
    EXPECT_EQ(save.getserverganghwa(6), 2);
    EXPECT_EQ(played("Sound/gearwear.mp3"), 1u);
    h().step();
    // The flag falls one frame after the popup has gone, not together with it.
    EXPECT_EQ(gm()->equipInProgress, 0);
    EXPECT_EQ(gear->equipFlash->getPosition(), engine::Vec2(69.f, 203.f));
}

// Any verdict but 1 is a refusal. The popup must then stay, leave the save alone and accept the
// next press.
TEST_F(Popup2Test, ARefusedCristalEquipLeavesTheSlotAndArmsThePopupAgain) {
    GearInformationPopup2* popup = openItem(6, 24, 2);
    ASSERT_NE(popup, nullptr);
    answerEquip(2);
    tapAt(centre(popup->buttonRect(P2::EQUIP)));
    h().step(5);
    EXPECT_EQ(banners(kindText(70)), 1u);
    EXPECT_EQ(save.getwhatitemgearing7(), 0);
    EXPECT_EQ(gm()->equipInProgress, 0);
    EXPECT_TRUE(popup->equipArmed);
    // The one list is from opening the screen; a refusal loads no new one.
    EXPECT_EQ(listsSent(6), 1);
    tapAt(centre(popup->buttonRect(P2::ENHANCE)));
    EXPECT_EQ(running(), "GanghwaScene") << "the +level button works again";
    // Takes the enhance screen off again, so the back key below goes to the popup.
    engine::Director::getInstance()->popScene();
    h().step(4);
    h().backKey();
    EXPECT_EQ(info2(), nullptr);
}

// Stage 20 is the last at which auxiliary gear is equipped directly, without choosing a slot. The
// request goes to another page than a crystal's and carries bojocode instead of a category.
TEST_F(Popup2Test, AnAuxiliaryGearUpToStageTwentyGoesIntoSlotFour) {
    save.setnowstage(20);
    GearInformationPopup2* popup = openItem(4, 12, 1);
    ASSERT_NE(popup, nullptr);
    answerEquip(1, "ganghwagearingbojo2");
    answer("gear2", Reply::ok(gearReply({{81, 12, 1, 1}, {82, 12, 0, 1}})), 1);
    tapAt(centre(popup->buttonRect(P2::EQUIP)));
    // Holds 1 from the press, the same number as bojocode in the request, and is back at 0 once
    // the equip is finished.
    EXPECT_EQ(save.getrealtempvalue3(), 1);
    ASSERT_TRUE(h().stepUntil([this] { return info2() == nullptr; }, 240));
    EXPECT_NE(lastBody("ganghwagearingbojo2").find("weaponcode=12&bojocode=1&ganghwacnt=1"), std::string::npos);
    EXPECT_EQ(save.getwhatitemgearing4(), 12);
    EXPECT_EQ(save.getserverganghwa(3), 1);
    EXPECT_EQ(played("Sound/gearwear.mp3"), 1u);
    // The flash over the slot is placed by the screen one frame after the popup closes.
    h().step();
    EXPECT_EQ(gear->equipFlash->getPosition(), engine::Vec2(408.f, 203.f));
    EXPECT_EQ(save.getrealtempvalue3(), 0);
}

// Each refusal is tried twice on the same popup: the second request proves that the button was
// armed again.
TEST_F(Popup2Test, ARefusedAuxiliaryEquipWritesNoSlotAndKeepsThePopupArmed) {
    // 10000 has a banner of its own, kind 191. The other refusals, 0 and 3, share kind 70.
    const std::pair<int, int> verdicts[] = {{10000, 191}, {0, 70}, {3, 70}};
    for (const auto& [verdict, kind] : verdicts) {
        SCOPED_TRACE(verdict);
        save.setnowstage(20);
        wearOn(save, 4, 2);
        // The slot starts with code 2 at +4 while the pressed item is code 12 at +1, so a wrong
        // write of either value would be seen.
        save.setserverganghwa(3, 4);
        // Index 1, because the first entry is the worn gear and equipping that would be refused
        // without a request.
        openOn(4, {{80, 2, 4, 1}, {81, 12, 1, 1}}, 1);
        GearInformationPopup2* popup = info2();
        ASSERT_NE(popup, nullptr);
        answerEquip(verdict, "ganghwagearingbojo2");
        tapAt(centre(popup->buttonRect(P2::EQUIP)));
        h().step(5);
        EXPECT_EQ(banners(kindText(kind)), 1u);
        EXPECT_EQ(save.getwhatitemgearing4(), 2);
        EXPECT_EQ(save.getserverganghwa(3), 4);
        EXPECT_EQ(listsSent(4), 1) << "no list after a refusal";
        EXPECT_EQ(played("Sound/gearwear.mp3"), 0u);
        ASSERT_NE(info2(), nullptr);
        EXPECT_TRUE(popup->equipArmed);
        // The first scripted answer has been used up, and the second press needs another.
        answerEquip(verdict, "ganghwagearingbojo2");
        tapAt(centre(popup->buttonRect(P2::EQUIP)));
        h().step(5);
        EXPECT_EQ(sent("ganghwagearingbojo2"), 2u);
        // Request counts start from zero for the next verdict.
        http->clearRequests();
        leave();
    }
}

// The popup only leaves a request in bojogearcnt and closes. The equipment screen picks it up on
// its tick, clears it and opens the chooser; no equip is sent before a slot is chosen.
TEST_F(Popup2Test, AboveStageTwentyTheScreenOpensTheSlotChooser) {
    save.setnowstage(21);
    GearInformationPopup2* popup = openItem(4, 12, 1);
    ASSERT_NE(popup, nullptr);
    tapAt(centre(popup->buttonRect(P2::EQUIP)));
    EXPECT_EQ(info2(), nullptr);
    EXPECT_EQ(save.getbojogearcnt(), 0) << "the screen's tick took the request";
    EXPECT_NE(chooser(), nullptr);
    EXPECT_EQ(sent("ganghwagearingbojo2"), 0u);
}

// ----- Separating crystals ------------------------------------------------------------------------

TEST_F(Popup2Test, OneCristalIsConfirmedThenHandedToTheEquipmentScreen) {
    GearInformationPopup2* popup = openItem(7, 7, 0);
    ASSERT_NE(popup, nullptr);
    tapAt(centre(popup->buttonRect(P2::SEPARATE)));
    ConformPopup* question = conform();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getParent(), popup);
    EXPECT_EQ(question->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(question->getTitleLabel()->getString(), "globalstr1813");
    EXPECT_EQ(question->getBodyLabel()->getString(), "globalstr1814");
    // The price is nSep in the fixture's row for kind 2, step 7: 999, put into "costs %s".
    EXPECT_EQ(question->getExtraLabel()->getString(), "costs 999");
    answer("cristalseperate2", Reply::ok(R"([{"return":1,"returngold":1999}])"), 1);
    // The list after the separation no longer holds entry 81.
    answer("gear2", Reply::ok(gearReply({{82, 7, 0, 1}})), 1);

    tap(770.f, 176.f);  // yes
    EXPECT_EQ(conform(), nullptr);
    EXPECT_EQ(info2(), nullptr) << "the popup closes on its next tick";
    // The mark left for the equipment screen. It outlives the popup, which is already gone here.
    EXPECT_EQ(gm()->cristalSeparated, 1);
    EXPECT_EQ(save.getwhatserverloading(), 114);
    EXPECT_EQ(sent("cristalseperate2"), 0u) << "nothing is sent before the screen takes it";
    h().step();
    EXPECT_EQ(gm()->cristalSeparated, 0);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("cristalseperate2"), 1u);
    EXPECT_NE(lastBody("cristalseperate2").find("selid=81&price=999"), std::string::npos);
    // One list from opening and one after the separation.
    EXPECT_EQ(listsSent(7), 2);
    // The gold is taken from the answer's returngold, not worked out from the price.
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 1999.0);
}

// Step 4 does not ask a question but requests the counts of its kind. Verdict 1 opens the compose
// screen over the popup, while 0 shows banner 70 and leaves the equipment screen in front.
TEST_F(Popup2Test, SmallCristalsGoToTheBatchSeparation) {
    const std::pair<int, bool> answers[] = {{1, true}, {0, false}};
    for (const auto& [verdict, opens] : answers) {
        SCOPED_TRACE(verdict);
        h().clearLog();
        GearInformationPopup2* popup = openItem(6, 4, 0);
        ASSERT_NE(popup, nullptr);
        answer("crisatalgetstep",
               Reply::ok("[{\"return\":" + std::to_string(verdict) + ",\"gearlist1\":3,\"gearlist2\":4}]"), 1);
        tapAt(centre(popup->buttonRect(P2::SEPARATE)));
        // The pressed crystal's step, handed on at the press; the request then carries the same
        // number as step=4.
        EXPECT_EQ(save.getenhancestartouchcnt(), 4);
        ASSERT_TRUE(finishWaits());
        h().step();
        EXPECT_NE(lastBody("crisatalgetstep").find("step=4"), std::string::npos);
        EXPECT_EQ(running() == "EnhanceScene", opens);
        EXPECT_EQ(banners(kindText(70)), opens ? 0u : 1u);
        ASSERT_NE(info2(), nullptr) << "the popup stays beneath";
        if (opens) {
            // Counts are stored from index 0, so gearlist2 with its 4 lands at index 1.
            EXPECT_EQ(gm()->cristalStepCount[1], 4);
        }
        http->clearRequests();
        leave();
    }
    // The worn crystal never goes to the batch.
    wearOn(save, 7, 4);
    // The same crystal again, but now slot 7 wears code 4, which makes the first entry the worn
    // one.
    openOn(6, {{81, 4, 0, 1}}, 0);
    ASSERT_NE(info2(), nullptr);
    EXPECT_EQ(gm()->selectedIsEquipped, 1);
    // Wearing alone rules the batch out: the step is the same 4 that went there above.
    EXPECT_FALSE(info2()->checkMultiSeperate());
}

}  // namespace

// The compose screen's step tabs write the shared selection; back on the popup, its buttons act
// on the crystal it shows again.
TEST_F(Popup2Test, AfterTheBatchScreenThePopupActsOnItsOwnCristal) {
    GearInformationPopup2* popup = openItem(6, 4, 0);
    ASSERT_NE(popup, nullptr);
    // Two answers: one for the press on the popup and one for the step tab touched on the compose
    // screen.
    answer("crisatalgetstep", Reply::ok(R"([{"return":1,"gearlist1":3}])"), 2);
    tapAt(centre(popup->buttonRect(P2::SEPARATE)));
    ASSERT_TRUE(finishWaits());
    h().step();
    ASSERT_EQ(running(), "EnhanceScene");
    // The search is limited to the scene now in front, so menu items of the equipment screen
    // beneath are not touched.
    engine::Node* compose = engine::Director::getInstance()->getRunningScene();
    for (RQMenuItem* item : h().findAllOf<RQMenuItem>(compose)) {
        // An item's position is in its parent's coordinates, so the parent converts it to the
        // world point to touch.
        if (item->getTag() == 1) h().touch(item->getParent()->convertToWorldSpace(item->getPosition()));
    }
    ASSERT_TRUE(finishWaits());
    EXPECT_NE(lastBody("crisatalgetstep").find("step=2"), std::string::npos) << "the screen shows step 2";
    tap(80.f, 680.f);  // the screen's back button
    h().step(4);
    ASSERT_NE(running(), "EnhanceScene");
    // The very same popup object must be back, not a new one built from the changed selection.
    ASSERT_EQ(info2(), popup);

    answerEquip(1);
    answer("gear2", Reply::ok(gearReply({{81, 4, 0, 1}, {82, 4, 0, 1}})), 1);
    tapAt(centre(popup->buttonRect(P2::EQUIP)));
    ASSERT_TRUE(h().stepUntil([this] { return info2() == nullptr; }, 240));
    // The tab last asked for step 2. Code 4 in the request shows that the popup put its own
    // crystal back before equipping.
    EXPECT_NE(lastBody("ganghwagearing2").find("weaponcode=4&category=6&ganghwacnt=0"), std::string::npos);
    EXPECT_EQ(save.getwhatitemgearing7(), 4);
}

