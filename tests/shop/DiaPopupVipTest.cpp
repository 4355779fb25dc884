// The diamond shop's VIP header by the player's points, and its VIP page: the level selector,
// the benefit texts and how they fit their view.
#include <cstdint>

#include "ShopScreensFixture.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "support/UnreadableTexts.h"

namespace {

// The tests write points, page and language into the save and GameManager, open the shop, then
// read what it built or tap its arrows. State goes in before openShop because the expectations
// describe the page as it opens. The value given to setpopuptouchcnt picks the page: 1 is the VIP
// page with the level selector, 0 the other one. Language and text table belong to the GameManager
// singleton, so a test that depends on a text sets it there before opening.
class VipHeader : public ShopScreensFixture {};

TEST_F(VipHeader, TheHeaderFollowsThePoints) {
    struct Case {
        int points;
        const char* level;
        const char* next;
        // Width of the filled part, points / next threshold x 229. It counts from zero and not
        // from the current level's own threshold: 2000 points at VIP 1 give 2000 / 5000 x 229 =
        // 91.6, not an empty gauge.
        float gauge;
        const char* gaugeText;
        const char* need;
        // With "2,000" needed this is 539 + 5 x 11.25 + 146.25 for the need text = 741.5. With "1"
        // the first label is four characters shorter, which moves the next level 45 to the left,
        // to 696.5.
        float nextX;  // 539 + the two labels' widths before it (11.25 a character at size 20)
        bool top;
    };
    const Case cases[] = {
        {0, "VIP 0", "VIP 1", 0.f, "0 / 2,000", "2,000", 741.5f, false},
        {1999, "VIP 0", "VIP 1", 228.8855f, "1,999 / 2,000", "1", 696.5f, false},
        {2000, "VIP 1", "VIP 2", 91.6f, "2,000 / 5,000", "3,000", 741.5f, false},
        {129999, "VIP 11", "VIP 12", 228.99823f, "129,999 / 130,000", "1", 696.5f, false},
        {130000, "", "", 0.f, "", "", 0.f, true},
        // A hostile total below zero: the points needed stop at the largest whole number.
        {INT32_MIN, "VIP 0", "VIP 1", 0.f, "-2147483648 / 0", "2147,483,647", 820.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        save.setmyvippoint(c.points);
        DiaPopup* diamonds = openShop();
        // The top-level label and the group of level, gauge and need labels exclude each other, so
        // exactly one side shows in each case.
        EXPECT_EQ(h().isShown(diamonds->getTopLevelLabel()), c.top);
        EXPECT_EQ(h().isShown(diamonds->getLevelLabel()), !c.top);
        EXPECT_EQ(h().isShown(diamonds->getGauge()), !c.top);
        EXPECT_EQ(h().isShown(diamonds->getGaugeLabel()), !c.top);
        EXPECT_EQ(h().isShown(diamonds->getNeedLabel()), !c.top);
        if (c.top) {
            EXPECT_EQ(text(diamonds->getTopLevelLabel()), "globalstr505");
            // The top case has only placeholder values for the remaining fields, so they must not
            // be compared.
            continue;
        }
        EXPECT_EQ(text(diamonds->getLevelLabel()), c.level);
        EXPECT_EQ(text(diamonds->getNextLevelLabel()), c.next);
        EXPECT_NEAR(diamonds->getGauge()->getTextureRect().size.width, c.gauge, 0.001f);
        EXPECT_EQ(text(diamonds->getGaugeLabel()), c.gaugeText);
        EXPECT_EQ(text(diamonds->getNeedLabel()), c.need);
        // The points needed, the need text and the next level stand in one row, 7 apart.
        EXPECT_FLOAT_EQ(diamonds->getNextLevelLabel()->getPositionX(), c.nextX);
    }
}

TEST_F(VipHeader, TheArrowsStepThroughTheLevelsAndTheirBenefits) {
    save.setpopuptouchcnt(1);
    save.setmyvippoint(85000);  // VIP 10
    DiaPopup* diamonds = openShop(1520.f);
    // The text keys do not run on from one base: level 0 reads 494 and level 9 reads 503, but
    // level 10 jumps to 1547 and level 12 reads 1549.
    EXPECT_EQ(text(diamonds->getBenefitLabel()), "globalstr1547");
    EXPECT_EQ(text(diamonds->getLeftLevelLabel()), "level 9");
    EXPECT_EQ(text(diamonds->getRightLevelLabel()), "level 11");
    tapDesign(260.f, 290.f);  // previous
    EXPECT_EQ(diamonds->getShownVipLevel(), 9);
    EXPECT_EQ(text(diamonds->getBenefitLabel()), "globalstr503");
    // From level 9 three taps are needed to reach 12, passing 10 and 11. The side labels name the
    // neighbours of the level shown, not of the player's own level, which stays 10.
    tapDesign(1010.f, 290.f);
    tapDesign(1010.f, 290.f);
    tapDesign(1010.f, 290.f);  // next, up to 12
    EXPECT_EQ(diamonds->getShownVipLevel(), 12);
    EXPECT_EQ(text(diamonds->getBenefitLabel()), "globalstr1549");
    EXPECT_FALSE(h().isShown(diamonds->getRightArrow()));
    EXPECT_FALSE(h().isShown(diamonds->getRightLevelLabel()));
    EXPECT_EQ(text(diamonds->getLeftLevelLabel()), "level 11");
    // The tap lands where the arrow was before it was hidden; the level has to stay at 12 instead
    // of running past the last text.
    tapDesign(1010.f, 290.f);
    EXPECT_EQ(diamonds->getShownVipLevel(), 12) << "no next level above 12";
    EXPECT_EQ(diamonds->getRightArrow()->getPosition(), engine::Vec2(1089.f, 249.f));
}

TEST_F(VipHeader, LevelZeroHasNoPreviousArrow) {
    save.setpopuptouchcnt(1);
    // No points are set here, so level 0 comes from the fixture's starting save.
    DiaPopup* diamonds = openShop();
    EXPECT_EQ(text(diamonds->getBenefitLabel()), "globalstr494");
    EXPECT_FALSE(h().isShown(diamonds->getLeftArrow()));
    EXPECT_FALSE(h().isShown(diamonds->getLeftLevelLabel()));
    EXPECT_EQ(text(diamonds->getRightLevelLabel()), "level 1");
    tapDesign(260.f, 290.f);
    EXPECT_EQ(diamonds->getShownVipLevel(), 0);
}

TEST_F(VipHeader, ABenefitTextTallerThanItsViewOpensAtItsFirstLine) {
    // Worked out: a view 453 high; 454 needs 20 more for its margins and scrolls by 433 - 454.
    const DiaPopup::BenefitFit fits = DiaPopup::benefitFit(453);
    // A text exactly as high as the view still counts as fitting: the container keeps the view's
    // height and the label's y is 10 below its top, 453 - 10 = 443.
    EXPECT_EQ(fits.containerHeight, 453.f);
    EXPECT_EQ(fits.offsetY, 0.f);
    EXPECT_EQ(fits.labelY, 443.f);
    const DiaPopup::BenefitFit scrolls = DiaPopup::benefitFit(454);
    EXPECT_EQ(scrolls.containerHeight, 474.f);
    // The offset is view height minus container height, 453 - 474 = -21. It lines the container's
    // top up with the view's top, so the first line is what the player sees; an offset of 0 would
    // show the end of the text.
    EXPECT_EQ(scrolls.offsetY, -21.f);
    EXPECT_EQ(scrolls.labelY, 464.f);

    // Through the page: English at 21 points, 26.25 a line and 8 between lines. Thirteen lines
    // are 437 high and fit; fourteen are 471 and scroll.
    for (int lines : {13, 14}) {
        SCOPED_TRACE(lines);
        std::string benefits = "line";
        // The first line is already in the string, so lines - 1 breaks give the wanted number of
        // lines.
        for (int i = 1; i < lines; ++i) benefits += "\nline";
        GameManager::getInstance()->textTable["globalstr494"]["en"] = benefits;
        save.setpopuptouchcnt(1);
        DiaPopup* diamonds = openShop();
        const int height = lines == 13 ? 437 : 471;
        // The label's height has a fraction, 13 x 26.25 + 12 x 8 = 437.25 and 14 x 26.25 + 13 x 8
        // = 471.5, hence the cast. The container of 491 below is 471 + 20, so the fit also works
        // from the whole number.
        EXPECT_EQ(static_cast<int>(diamonds->getBenefitLabel()->getContentSize().height), height);
        engine::extension::ScrollView* view = diamonds->getBenefitView();
        EXPECT_EQ(view->getContainer()->getContentSize().height, lines == 13 ? 453.f : 491.f);
        EXPECT_EQ(view->getContentOffset().y, lines == 13 ? 0.f : -38.f);
        EXPECT_EQ(diamonds->getBenefitLabel()->getPosition(), engine::Vec2(10.f, lines == 13 ? 443.f : 481.f));
    }
}

// Both pages read whole in both languages: the cards' marks each in its own band, the levels
// beside the one shown above their arrows.
TEST_F(VipHeader, BothPagesReadWholeInBothLanguages) {
    useGameTexts({{"globalstr493", "VIP %d", "VIP %d"}, {"globalstr504", "VIP %d", "VIP %d"}});
    for (const char* mark : {"globalstr510", "globalstr512", "globalstr514", "globalstr516", "globalstr518", "globalstr520"}) {
        useGameTexts({{mark, "First buy: double diamonds", "첫 구매 다이아 2배"}});
    }
    // Level 1 has a neighbour on both sides, which puts both side labels on the page; level 0 or
    // 12 would leave one unchecked.
    save.setmyvippoint(2000);  // VIP 1: both arrows
    for (const TextLanguage& language : kTextLanguages) {
        for (int page : {0, 1}) {
            SCOPED_TRACE(testing::Message() << language.name << ", page " << page);
            GameManager::getInstance()->language = language.code;
            save.setpopuptouchcnt(page);
            DiaPopup* diamonds = openShop();
            h().step(2);
            // Comparing with an empty list, and not just testing for emptiness, makes a failure
            // print the offending texts.
            EXPECT_EQ(unreadableTexts(h()), std::vector<std::string>());
            // The harness looks at everything on screen, so a shop left open would add its texts
            // to the next combination's.
            diamonds->removeFromParent();
            h().step();
        }
    }
}

TEST_F(VipHeader, TheMarksAreMarqueesExceptInKorean) {
    struct Case {
        int language;
        const char* type;
        engine::Vec2 at;
    };
    for (const Case& c : {Case{8, "Label", {100.f, 16.f}}, Case{20, "LabelTTFScroll", {100.f, 14.f}},
                          Case{1, "LabelTTFScroll", {100.f, 14.f}}, Case{0, "LabelTTFScroll", {10.f, 5.f}}}) {
        SCOPED_TRACE(c.language);
        GameManager::getInstance()->language = c.language;
        // The same text under each code keeps the markText check below identical for all four
        // languages.
        for (const char* code : {"kr", "tw", "cn"}) {
            GameManager::getInstance()->textTable["globalstr510"][code] = "globalstr510";
        }
        DiaPopup* diamonds = openShop();
        engine::Sprite* band = diamonds->getBand(2);
        // Taking front() of an empty child list is undefined, so a missing mark has to end the
        // test here.
        ASSERT_FALSE(band->getChildren().empty());
        engine::Node* mark = band->getChildren().front();
        EXPECT_STREQ(mark->getTypeName(), c.type);
        EXPECT_EQ(mark->getPosition(), c.at);
        EXPECT_EQ(diamonds->markText(2), "globalstr510");
    }
    GameManager::getInstance()->language = 0;
}

}  // namespace
