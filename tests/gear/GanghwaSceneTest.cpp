/*
 * Exercises the +level screen from what it shows for an item to the server's verdict on a step.
 * The tests share the save with the screen: they plant gold, stones and a chooser's pick there,
 * let a frame pass so the screen takes them up, then tap and read back labels, messages and the
 * save. A step needs a material, then its stones, then the gold, before the confirmation dialog
 * opens and the request goes out. Crystals follow a path of their own, with a price table, a
 * search for a second copy and a different request.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "GanghwaTestFixture.h"
#include "battle/StageTouchPopup.h"
#include "gear/GanghwaLockPopup.h"
#include "gear/GanghwaPopup.h"
#include "lobby/InformationPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "ui/ConformPopup.h"

namespace gear_test {
namespace {

// ----- What the screen shows for an item -----------------------------------------------------

struct ViewCase {
    const char* name;
    int category;
    int code;
    int level;
    const char* rate;
    std::vector<int> stones;  // the stones of the shown slots
    const char* price;
    const char* picture;
};

class Views : public GanghwaTest, public ::testing::WithParamInterface<std::tuple<ViewCase, float>> {};

// The window is sized before the screen is built, since the screen places itself by the offset of
// the window. Gold and stones are stored first as well, because the labels are read without
// another frame in between.
TEST_P(Views, RateStonesAndPriceFollowTheItem) {
    const ViewCase& c = std::get<0>(GetParam());
    openWindow(std::get<1>(GetParam()));
    save.setmygoldvalue(5000.0);
    save.setbagvalue_2(0, 3);  // stone 1 held three times
    GanghwaScene* s = openScreen(c.category, c.code, c.level);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPosition(), engine::Vec2(offset(), 0.f));
    EXPECT_EQ(s->ratelabel->getString(), c.rate);
    EXPECT_EQ(s->pricelabel->getString(), c.price);
    EXPECT_EQ(s->pricelabel->getTextColor(), engine::Color4B(255, 0, 0, 255)) << "5,000 gold is short of every price";
    EXPECT_EQ(pictureOf(s->itempicture[0]), c.picture);
    EXPECT_EQ(pictureOf(s->levelbadge), "Popup/ganghwa" + std::to_string(c.level) + ".png");
    for (int i = 0; i < 3; ++i) {
        const bool used = i < static_cast<int>(c.stones.size());
        EXPECT_EQ(s->stoneframe[i]->isVisible(), used) << "slot " << i;
        if (!used) continue;
        const int stone = c.stones[static_cast<size_t>(i)];
        EXPECT_EQ(s->stonenamelabel[i]->getString(), "stone " + std::to_string(stone));
        // Held over needed: stone 1 is in the bag three times, and the others read 0/1.
        EXPECT_EQ(s->stonecountlabel[i]->getString(), stone == 1 ? "3/1" : "0/1");
        EXPECT_EQ(save.getrecganghwabagjeryu(i), stone);
        // Stones are numbered five to a row, so stone 7 has row (7 - 1) / 5 + 1 = 2 and column (7
        // - 1) % 5 + 1 = 2, and its picture is Item/7/2-2.png.
        EXPECT_EQ(pictureOf(s->stonepicture[i]),
                  "Item/7/" + std::to_string((stone - 1) / 5 + 1) + "-" + std::to_string((stone - 1) % 5 + 1) + ".png");
    }
    // Every stone slot that is drawn takes a press where it is drawn; a hidden one does not.
    for (int i = 0; i < 3; ++i) {
        press(stoneX(i), kStoneY);
        const bool used = i < static_cast<int>(c.stones.size());
        EXPECT_EQ(s->buttontouchcnt, used ? GanghwaScene::STONE0 + i : GanghwaScene::NONE);
        // The finger leaves the slot before the release, so no stage popup opens to get in the way
        // of the next press.
        move(stoneX(i), 400.f);
        lift(stoneX(i), 400.f);
    }
}

// The picture name is the item number within the star, then the star: code 27 gives (27 - 1) % 5 +
// 1 = 2 and (27 - 1) / 5 + 1 = 6, so 2-6. The folder is the category, except that category 5 uses
// folder 8. At +9 there is no further step, so the rate is 0% and no stone slot shows, while the
// price label is still filled.
INSTANTIATE_TEST_SUITE_P(
    Items, Views,
    ::testing::Combine(
        ::testing::Values(
            ViewCase{"StarOneAtZero", 2, 3, 0, "rate 90%", {1}, "10,000", "Item/2/3-1.png"},
            ViewCase{"StarTwoOfCategoryFiveAtSix", 5, 8, 6, "rate 5%", {6, 2, 7}, "20,000", "Item/8/3-2.png"},
            ViewCase{"StarSixAtFive", 1, 27, 5, "rate 7%", {22, 23, 14}, "100,000", "Item/1/2-6.png"},
            ViewCase{"AuxiliaryStarSevenAtThree", 4, 33, 3, "rate 30%", {34, 35, 31}, "1,000,000", "Item/4/3-7.png"},
            ViewCase{"TopLevel", 3, 12, 9, "rate 0%", {}, "30,000", "Item/3/2-3.png"}),
        ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<ViewCase, float>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// From +9 no step is left and the material frame answers with message 107 instead of the chooser.
// With no material to choose, the enhance press ends at the first check, message 110, even though
// no stones are asked for.
TEST_F(GanghwaTest, AtTheTopLevelNoMaterialCanBeChosenAndTheStepEndsInTheMaterialMessage) {
    GanghwaScene* s = openScreen(3, 12, 9);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stonekindcnt, 0);
    tap(kMaterialX, kMaterialY);
    EXPECT_EQ(shown(107), 1u);
    EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
    tap(kEnhanceX, kLowerButtonsY);
    EXPECT_EQ(shown(110), 1u);
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
}

// The material is checked before the stones, so a pick is planted first; without it the press
// would end in message 110 and never reach the stone check behind message 109.
TEST_F(GanghwaTest, AMissingStoneBlocksTheStepUntilASweepsRecount) {
    GanghwaScene* s = openScreen(2, 3, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stonecountlabel[0]->getString(), "0/1");
    EXPECT_EQ(s->stonecountlabel[0]->getTextColor(), engine::Color4B(255, 0, 0, 255));
    save.setrealtempvalue20(4);  // the chooser's pick
    h().step();
    tap(kEnhanceX, kLowerButtonsY);
    EXPECT_EQ(shown(109), 1u);
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);

    // The stone is swept; the next frame after the sweep's mark counts again.
    save.setbagvalue_2(0, 1);
    h().step();
    EXPECT_EQ(s->stonecountlabel[0]->getString(), "0/1") << "nothing is counted without the mark";
    // The mark asks for one recount: the next frame counts the stones again and sets it back to 0.
    save.setrealtempvalue21(1);
    h().step();
    EXPECT_EQ(save.getrealtempvalue21(), 0);
    EXPECT_EQ(s->stonecountlabel[0]->getString(), "1/1");
    EXPECT_EQ(s->stonecountlabel[0]->getTextColor(), engine::Color4B(0, 255, 0, 255));
    tap(kEnhanceX, kLowerButtonsY);
    ConformPopup* dialog = h().find<ConformPopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), 2);
    EXPECT_EQ(dialog->getTag(), 888);
    EXPECT_EQ(dialog->getParent(), s);
    EXPECT_EQ(s->getChildByTag(888), dialog) << "the message went at the press";
}

// A pick is the item's number within the star of the gear on show, not a full code. It waits in
// realtempvalue20 until the next frame takes it and sets the value back to 0, which leaves 0 to
// mean that there is no pick. Code 27 is star 6, so pick 4 becomes (6 - 1) x 5 + 4 = 29.
TEST_F(GanghwaTest, APickBecomesTheMaterialOfTheSameStar) {
    GanghwaScene* s = openScreen(5, 27, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->itemnamelabel[1]->getString(), "globalstr595");
    save.setrealtempvalue20(4);
    h().step();
    EXPECT_EQ(save.getrealtempvalue20(), 0);
    EXPECT_EQ(save.getrecweaponjeryu(), 29) << "item 4 of star 6";
    // Category 5, star 6, item 4: itemname 35 x 4 + 5 x 5 + 4.
    EXPECT_EQ(s->itemnamelabel[1]->getString(), "itemname169");
    EXPECT_EQ(pictureOf(s->itempicture[1]), "Item/8/4-6.png");
}

// A star-1 step costs 10,000, so the two balances sit on either side of the limit and having
// exactly the price is enough. One stone lasts for both rounds because the dialog is opened but
// not confirmed, so nothing is spent.
TEST_F(GanghwaTest, ShortGoldRefusesTheStepWithMessageFour) {
    save.setbagvalue_2(0, 1);
    for (const double gold : {9999.0, 10000.0}) {
        SCOPED_TRACE(gold);
        save.setmygoldvalue(gold);
        GanghwaScene* s = openScreen(2, 3, 0);
        ASSERT_NE(s, nullptr);
        const bool enough = gold >= 10000.0;
        EXPECT_EQ(s->pricelabel->getTextColor(), enough ? engine::Color4B::WHITE : engine::Color4B(255, 0, 0, 255));
        tap(kEnhanceX, kLowerButtonsY);
        EXPECT_EQ(shown(110), 1u) << "the material comes before the gold";
        save.setrealtempvalue20(1);
        h().step();
        tap(kEnhanceX, kLowerButtonsY);
        EXPECT_EQ(shown(4), enough ? 0u : 1u);
        EXPECT_EQ(h().find<ConformPopup>() != nullptr, enough);
        // Each round starts again from the town, so the material picked in this one is not carried
        // by an open screen into the next.
        backToTown();
    }
}

// A gold buy over the +level screen spends diamonds and adds gold: both counters show what is
// stored, though the buy's refresh code names the gold only.
TEST_F(GanghwaTest, AGoldBuyOverTheScreenShowsBothItsBalances) {
    save.setmydiavalue(1000);
    save.setmygoldvalue(1000.0);
    GanghwaScene* s = openScreen(2, 3, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->goldlabel->getString(), "1,000");
    EXPECT_EQ(s->dialabel->getString(), "1,000");
    // A fatal assertion inside a helper returns only from the helper, so the wrapper is what ends
    // this test when the purchase fails.
    ASSERT_NO_FATAL_FAILURE(buyTheDaysFirstGold(kGoldX, kCountersY));
    // The purchase adds 20,000 gold to the 1,000 held and takes 30 of the 1,000 diamonds.
    EXPECT_EQ(s->goldlabel->getString(), "21,000");
    EXPECT_EQ(s->dialabel->getString(), "970");
    backToTown();
}

// ----- Stones and their stages ---------------------------------------------------------------

struct StoneCase {
    const char* name;
    int progress;  // nowstage_2
    int slot;      // of star 2 at +6: stones 6, 2 and 7
    int chapter;   // of the stage popup or of the message
    int stage;
    int sweepable;  // realtempvalue10 of the stage popup; -1: the message instead
};

class Stones : public GanghwaTest, public ::testing::WithParamInterface<StoneCase> {};

// Chapters have ten stages and progress counts straight through them, so 13 means stage 2-3. Stone
// 2 belongs to stage 3 (1-3), stone 6 to stage 11 (2-1) and stone 7 to stage 13 (2-3). A stage
// beyond the progress is refused with the name of the one before it: stone 6 at progress 10 names
// 1-10. A stage within reach opens its popup, with realtempvalue10 at 1 when the progress is past
// it and 0 when it is the last one reached.
TEST_P(Stones, ASlotOpensItsStageOrNamesTheOneBefore) {
    const StoneCase& c = GetParam();
    save.setnowstage_2(c.progress);
    GanghwaScene* s = openScreen(2, 8, 6);
    ASSERT_NE(s, nullptr);
    tap(stoneX(c.slot), kStoneY);
    StageTouchPopup* stage = h().find<StageTouchPopup>();
    if (c.sweepable < 0) {
        EXPECT_EQ(stage, nullptr);
        EXPECT_EQ(banners("clear " + std::to_string(c.chapter) + "-" + std::to_string(c.stage) + " first"), 1u);
        return;
    }
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getParent(), s);
    // The popup is a child of the screen, yet its origin has to land on the origin of the world,
    // so any shift of the screen itself must be cancelled out.
    EXPECT_EQ(stage->convertToWorldSpace(engine::Vec2(0.f, 0.f)), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(save.getnormalstrongcnt(), 2);
    EXPECT_EQ(save.getrealtempvalue8(), c.chapter);
    EXPECT_EQ(save.getrealtempvalue9(), c.stage);
    EXPECT_EQ(save.getrealtempvalue10(), c.sweepable);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, Stones,
    ::testing::Values(
        // Stage 10 reached: stones 1 to 5 drop within it.
        StoneCase{"AClearedStage", 10, 1, 1, 3, 1},
        StoneCase{"AFirstStageBeyondNamesTheChapterBefore", 10, 0, 1, 10, -1},
        StoneCase{"AStageBeyondNamesTheOneBefore", 10, 2, 2, 2, -1},
        // Stage 13 reached: stone 7 (chapter 2, stage 3) is the last one within it.
        StoneCase{"TheLastStageReached", 13, 2, 2, 3, 0},
        StoneCase{"AStageBelowTheLastOne", 13, 0, 2, 1, 1}),
    [](const ::testing::TestParamInfo<StoneCase>& info) { return std::string(info.param.name); });

// ----- Where the elements answer -----------------------------------------------------------------

class Wide : public GanghwaTest, public ::testing::WithParamInterface<float> {};

// Goes from element to element on one open screen, at both window widths. Each popup is removed as
// soon as it has been checked, because it would otherwise still lie over the screen when the next
// element is tapped.
TEST_P(Wide, EveryElementAnswersWhereItIsDrawn) {
    openWindow(GetParam());
    GanghwaScene* s = openScreen(1, 27, 0);
    ASSERT_NE(s, nullptr);

    tap(kGoldX, kCountersY);
    GoldBuyPopup* gold = h().find<GoldBuyPopup>();
    ASSERT_NE(gold, nullptr);
    gold->removeFromParent();
    tap(kDiamondX, kCountersY);
    DiaPopup* diamonds = h().find<DiaPopup>();
    ASSERT_NE(diamonds, nullptr);
    diamonds->removeFromParent();
    // The help button sits behind the title, so its x is worked out from the width of the title
    // text and moves with it.
    const float help = s->titlelabel->getContentSize().width + 193.f;
    press(help, 675.f);
    EXPECT_EQ(s->infobutton->getColor(), engine::Color3B(130, 130, 130));
    lift(help, 675.f);
    EXPECT_EQ(s->infobutton->getColor(), engine::Color3B::WHITE);
    InformationPopup* info = h().find<InformationPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(save.getwhatpopupcnt(), 14);
    info->removeFromParent();

    // The settings button is drawn at (1050, 550) of the design and answers there.
    tap(1050.f, 550.f);
    GanghwaLockPopup* locks = h().find<GanghwaLockPopup>();
    ASSERT_NE(locks, nullptr);
    EXPECT_EQ(locks->getParent(), s);
    EXPECT_EQ(locks->getLocalZOrder(), 50);
    locks->removeFromParent();

    tap(kLowerX, kLowerButtonsY);
    EXPECT_EQ(shown(111), 1u) << "nothing to lower at +0";

    // A press that leaves its element does nothing; the cover follows the finger.
    press(kMaterialX, kMaterialY);
    EXPECT_TRUE(h().isShown(s->buttons.cover()));
    EXPECT_EQ(s->buttons.cover()->getPosition(), engine::Vec2(728.f, 436.f));
    move(kMaterialX, 300.f);
    EXPECT_FALSE(h().isShown(s->buttons.cover()));
    lift(kMaterialX, 300.f);
    EXPECT_EQ(h().find<GanghwaPopup>(), nullptr);
    tap(kMaterialX, kMaterialY);
    GanghwaPopup* chooser = h().find<GanghwaPopup>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getLocalZOrder(), 99999);
    chooser->removeFromParent();

    tap(kBackX, kBackY);
    h().step(2);
    EXPECT_EQ(running(), "TownStandIn");
}

INSTANTIATE_TEST_SUITE_P(Windows, Wide, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) { return info.param > 1300.f ? "Wide" : "Design"; });

// At steps 12 and 10 alike the two counters open no shop and the back key does nothing. The steps
// differ in the back button drawn on the screen: it leaves at 12, and at 10 it answers with
// message 65.
TEST_F(GanghwaTest, InTheTutorialOnlyStepTwelveLeavesByTheBackButton) {
    struct Case {
        int step;
        bool leaves;
    };
    for (const Case c : {Case{12, true}, Case{10, false}}) {
        SCOPED_TRACE(c.step);
        save.settutorialcnt(c.step);
        GanghwaScene* s = openScreen(2, 3, 0);
        ASSERT_NE(s, nullptr);
        h().step(4);
        tap(kGoldX, kCountersY);
        tap(kDiamondX, kCountersY);
        EXPECT_EQ(h().find<GoldBuyPopup>(), nullptr);
        EXPECT_EQ(h().find<DiaPopup>(), nullptr);
        h().backKey();
        h().step();
        EXPECT_EQ(running(), "GanghwaScene") << "the back key waits for the tutorial's end";
        // Counted just before the press and compared after it, because the new message must
        // replace the one on show rather than add a second.
        const std::size_t before = shown(65);
        tap(kBackX, kBackY);
        h().step(2);
        EXPECT_EQ(running() == "GanghwaScene", !c.leaves);
        if (!c.leaves) {
            EXPECT_EQ(shown(65), before) << "the back button's message took the place of the last";
        }
        // At step 10 the screen is still open here, and the next round has to start from the town.
        backToTown();
    }
}

// ----- The step through the confirmation dialog --------------------------------------------------

struct StepCase {
    const char* name;
    int verdict;
    int stonesLeft;
    double goldLeft;
    // The level the worn slot must hold at the end; the scripted gear list reports the same level.
    int wornLevel;
    int message;      // on the new equipment screen, or on the dialog when it stays
    // True when the answer leads to a list reload and a new equipment screen, false when the
    // dialog stays up.
    bool reloads;
};

class Steps : public GanghwaTest, public ::testing::WithParamInterface<StepCase> {};

// The start is 2 stones, 2,000,000 gold and level 0. Verdicts 1 and 2 both spend one stone and
// 10,000 gold, leaving 1 and 1,990,000, but only 1 raises the level. Verdict 100 spends nothing
// and still reloads the list, while 0 and 10000 spend nothing and keep the dialog open.
TEST_P(Steps, TheAnswerDecidesStonesGoldLevelAndMessage) {
    const StepCase& c = GetParam();
    save.setbagvalue_2(0, 2);
    // The gear counts as worn here, and category 2 belongs to worn slot 1, so a raise has to show
    // up in that slot as well.
    save.setrecgearingcnt(1);
    save.setserverganghwa(1, 0);
    GanghwaScene* s = openScreen(2, 3, 0);
    ASSERT_NE(s, nullptr);
    save.setrealtempvalue20(4);
    h().step();
    tap(kEnhanceX, kLowerButtonsY);
    ASSERT_NE(h().find<ConformPopup>(), nullptr);
    answer("ganghwaplus3",
           Reply::ok(R"([{"returnvalue":)" + std::to_string(c.verdict) +
                     R"(,"gear_category":2,"gear_code":3,"gear_ganghwa":1}])"),
           1);
    answer("gear2", Reply::ok(gearReply({{77, 3, c.wornLevel, 1}})), 1);
    confirmDialog();
    h().stepUntil([this] { return sent("ganghwaplus3") == 1 && save.getwhatserverloading() == 0; }, 240);
    // These extra frames let the change of screen finish and the message appear before the checks
    // begin.
    h().step(30);

    ASSERT_EQ(sent("ganghwaplus3"), 1u);
    // Pick 4 of star 1 is code (1 - 1) x 5 + 4 = 4, sent as srccode. whatitem1 carries stone 1,
    // and the two slots this step does not use are sent as 0.
    EXPECT_NE(lastBody("ganghwaplus3").find("descindex=77&srccode=4&ganghwacnt=0&whatitem1=1&whatitem2=0&whatitem3=0"),
              std::string::npos)
        << lastBody("ganghwaplus3");
    EXPECT_EQ(save.getbagvalue_2(0), c.stonesLeft);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), c.goldLeft);
    EXPECT_EQ(save.getserverganghwa(1), c.wornLevel);
    EXPECT_EQ(listsSent(2), c.reloads ? 1 : 0);
    EXPECT_EQ(running(), c.reloads ? "GearScene" : "GanghwaScene");
    EXPECT_EQ(shown(c.message), 1u);
    if (c.reloads) {
        EXPECT_EQ(save.getgearbackbuttononoff(), 1);
        EXPECT_EQ(save.getfirstgeardep(), 2);
    } else {
        EXPECT_NE(h().find<ConformPopup>(), nullptr) << "the dialog stays for another try";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Steps,
    ::testing::Values(StepCase{"Raised", 1, 1, 1990000.0, 1, 114, true},
                      StepCase{"Failed", 2, 1, 1990000.0, 0, 115, true},
                      StepCase{"NoSuchGearSpendsNothing", 100, 2, 2000000.0, 0, 70, true},
                      StepCase{"UnansweredStays", 0, 2, 2000000.0, 0, 70, false},
                      StepCase{"RefusedStays", 10000, 2, 2000000.0, 0, 191, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// ----- The crystal view --------------------------------------------------------------------------

class CristalView : public GanghwaTest {
public:
    // Gives the tests a crystal table with known prices. The price fields count from 1 while
    // levels count from 0, so a step from +2 costs nPrice3, which is 3,500.
    void SetUp() override {
        GanghwaTest::SetUp();
        // Prices of a +level step from +0, +1, +2.
        std::ofstream(engine::FileUtils::getInstance().getDefaultResourceRootPath() + "/Button/__CristalList.json")
            << R"({"CristalList": [{"Cristal": [{"nAb": 1, "nStep": 24, "nGang0": 5, "nGang1": 6, "nGang2": 7,
                  "nPrice1": 1000, "nPrice2": 2000, "nPrice3": 3500}]}]})";
        // The list already in memory is dropped before the new file is loaded, so the prices come
        // from the table above.
        CristalManager::getInstance()->erase();
        CristalManager::getInstance()->createList();
    }
    // Owned entries of the crystal list: uid, step, +level.
    void own(const std::vector<Owned>& owned) {
        // Fills the list from index 0 and then sets its count. Entries past the end of the given
        // vector are not cleared, only left out of the count.
        for (std::size_t j = 0; j < owned.size(); ++j) {
            save.set_uid_gear(static_cast<int>(j), owned[j].uid);
            save.setrechavegear(0, static_cast<int>(j), owned[j].code);
            save.setrechavegear(2, static_cast<int>(j), owned[j].level);
        }
        save.setrecgearcount(static_cast<int>(owned.size()));
    }
};

// For a crystal the pick is one more than the level wanted, so pick 2 looks for a copy at +1. Of
// the five entries, 77 is the selected gear, 88 is set aside through realtempvalue23, 55 has
// another step and 66 is at +0, which leaves 99.
TEST_F(CristalView, TheMaterialSearchSkipsTheSelectedAndTheSetAsideCopy) {
    save.setrealtempvalue23(88);
    own({{77, 24, 1}, {88, 24, 1}, {55, 23, 1}, {66, 24, 0}, {99, 24, 1}});
    GanghwaScene* s = openScreen(6, 24, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pricelabel->getString(), "3,500") << "the crystal table's price from +2";
    EXPECT_FALSE(s->stoneframe[0]->isVisible());
    EXPECT_EQ(s->captionlabel[3]->getString(), "globalstr1130");
    EXPECT_FALSE(s->captionlabel[2]->isVisible());
    EXPECT_EQ(s->settingbutton, nullptr);
    // No entry has this uid, so a field the search left alone can be told from one it wrote.
    save.setrecweaponjeryu(-5);
    save.setrealtempvalue20(2);  // a copy at +1
    h().step();
    EXPECT_EQ(save.getrecweaponjeryu(), 99);

    // The fifth entry is blanked instead of dropped, which takes copy 99 away while the count
    // stays at five.
    own({{77, 24, 1}, {88, 24, 1}, {55, 23, 1}, {66, 24, 0}, {0, 0, 0}});
    save.setrecweaponjeryu(-5);
    save.setrealtempvalue20(2);
    h().step();
    EXPECT_EQ(save.getrecweaponjeryu(), -5) << "no other copy: nothing is written";
    EXPECT_NE(s->getChildByTag(GanghwaScene::kResultFrameTag), nullptr);

    // Its close button pops the screen.
    tap(kLowerX, kLowerButtonsY);
    h().step(2);
    EXPECT_EQ(running(), "TownStandIn");
}

// A pick with no other copy to take chooses nothing: the +level press asks for a material rather
// than sending one an earlier screen left behind.
TEST_F(CristalView, APickWithoutACopyToTakeChoosesNoMaterial) {
    // Neither entry can serve: 77 is the selected gear itself and 55 has step 23 instead of 24.
    own({{77, 24, 2}, {55, 23, 1}});
    save.setrecweaponjeryu(42);  // left by an earlier +level screen
    GanghwaScene* s = openScreen(6, 24, 2);
    ASSERT_NE(s, nullptr);
    save.setrealtempvalue20(2);
    h().step();
    EXPECT_EQ(save.getrecweaponjeryu(), 42) << "nothing is written";
    tap(kEnhanceX, kLowerButtonsY);
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
    EXPECT_EQ(shown(110), 1u);
    // A request sent by mistake gets a few frames to show up before the count is read.
    h().step(3);
    EXPECT_EQ(sent("cristalgangwha2"), 0u);
}

// Verdict 1 is the contrast to the two refusals. It stores the balance the server names, 993, and
// not 4,000 - 3,500 = 500, and it raises worn slot 6 from 2 to 3. Verdicts 2 and 100 keep 4,000
// gold and level 2 and show message 70. After each of the three the equipment screen comes back.
TEST_F(CristalView, RefusedCristalStepsLeaveGoldAndLevel) {
    for (const int verdict : {1, 2, 100}) {
        SCOPED_TRACE(verdict);
        // The list, the gold and the worn level are set again for each verdict, because the
        // success in the first round changes the last two.
        own({{77, 24, 2}, {99, 24, 1}});
        save.setmygoldvalue(4000.0);
        save.setrecgearingcnt(1);
        save.setserverganghwa(6, 2);
        GanghwaScene* s = openScreen(6, 24, 2);
        ASSERT_NE(s, nullptr);
        save.setrealtempvalue20(2);
        h().step();
        tap(kEnhanceX, kLowerButtonsY);
        ConformPopup* dialog = h().find<ConformPopup>();
        ASSERT_NE(dialog, nullptr);
        // A crystal opens the dialog as kind 4, where other gear opens it as kind 2.
        EXPECT_EQ(dialog->getKind(), 4);
        answer("cristalgangwha2", Reply::ok(R"([{"return":)" + std::to_string(verdict) + R"(,"returngold":993}])"), 1);
        answer("gear2", Reply::ok(gearReply({{77, 24, 2}})), 1);
        confirmDialog();
        h().stepUntil([this] { return running() == "GearScene"; }, 240);
        h().step(5);
        // The request joins the selected uid, the uid of the material and the price: pick 2 finds
        // copy 99 at +1, and the step from +2 costs 3,500.
        EXPECT_NE(lastBody("cristalgangwha2").find("ganwha=77_99_3500"), std::string::npos) << lastBody("cristalgangwha2");
        const bool raised = verdict == 1;
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), raised ? 993.0 : 4000.0);
        EXPECT_EQ(save.getserverganghwa(6), raised ? 3 : 2);
        EXPECT_EQ(shown(70), raised ? 0u : 1u);
        backToTown();
    }
}

}  // namespace
}  // namespace gear_test
