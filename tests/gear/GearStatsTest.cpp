// The stat panel against values worked out by hand, and the enhancement materials counted for
// the +level screen when a cell is released.
#include "GearTestFixture.h"

namespace {

using namespace gear_test;

// Slots 1, 2, 3 and 6 wear 7 +0, 7 +2, 7 +1 and 4 +0; the auxiliary slots 3 +0 and 8 +1 (both
// item 3); crystals ruby step 24 +2, sapphire step 7 +1, emerald step 1 +0, topaz step 3 +1,
// amethyst step 3 +0. Level 30; skill 4 at level 2 with one rune; guild buffs 10, 0, 25.
class StatPanel : public GearTest {
public:
    void SetUp() override {
        GearTest::SetUp();
        const int codes[] = {7, 7, 7, 3, 8, 4, 24, 7, 1, 3, 3};
        const int levels[] = {0, 2, 1, 0, 1, 0, 2, 1, 0, 1, 0};
        wearGear(save, codes);
        for (int s = 0; s < 11; ++s) save.setserverganghwa(s, levels[s]);
        save.setskilllv(4, 2);
        save.setskilllunonoff(4, 3, 1);
        gm()->myGuildBuff[0] = 10;
        gm()->myGuildBuff[1] = 0;
        gm()->myGuildBuff[2] = 25;
    }
};

TEST_F(StatPanel, ValuesPowerAuxiliaryLinesAndPercentagesOfTheGearView) {
    open();
    // HP 141 x 25 + 83 x 20 / 2 = 4355, defence 47 + 2 x 4 = 55, attack 141 + 14 = 155.
    // Percentages: HP (set 10 + ruby 7 + level 10 + skill 11) x 1.1 = 41.8; defence (level 10 +
    // sapphire 20 + the set of three 7s once, 40) = 70; attack (level 10 + emerald 1 + the two
    // auxiliary item-3 values 5 and 16) x 1.25 = 40. Boosted: 4355 + 4.18 x 435.5 = 6175.39,
    // 55 + 7 x 5.5 = 93.5, 155 + 4 x 15.5 = 217.
    EXPECT_EQ(gear->valueLabels[0]->getString(), "6,175");
    EXPECT_EQ(gear->valueLabels[1]->getString(), "93");
    EXPECT_EQ(gear->valueLabels[2]->getString(), "217");
    EXPECT_EQ(gear->valueLabels[3]->getString(), "globalstr299 +5%");
    EXPECT_EQ(gear->valueLabels[4]->getString(), "globalstr299 +16%");
    EXPECT_EQ(gear->percentLabels[0]->getString(), "(+42%)");
    EXPECT_EQ(gear->percentLabels[1]->getString(), "(+70%)");
    EXPECT_EQ(gear->percentLabels[2]->getString(), "(+40%)");
    for (engine::Label* label : gear->percentLabels) {
        EXPECT_TRUE(h().isShown(label));
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 255, 80, 255));
    }
    // "6,175" in 20 points is 56.25 wide: its percentage stands 110 right of that.
    EXPECT_EQ(gear->percentLabels[0]->getPosition(), engine::Vec2(166.25f, 110.f));
    // 184 + 190 + 187 + 159 + 314 + 137.
    EXPECT_EQ(gear->powerLabel->getString(), "1,171");
    EXPECT_EQ(gear->powerLabel->getTextColor(), engine::Color4B(255, 0, 0, 255));

    // What the bonus-percentage popup reads.
    EXPECT_EQ(save.getspecialpersent1(), 10);
    EXPECT_EQ(save.getspecialpersent2(), 40);
    EXPECT_EQ(save.getspecialpersent3(), 0);
    EXPECT_EQ(save.getspecialpersent5(), 0);
    EXPECT_EQ(save.getbojopersent3(), 21);
    EXPECT_EQ(save.getbojopersent1(), 0);
    EXPECT_EQ(save.getpassivepersent1(), 11);
    EXPECT_EQ(save.getpassivepersent2(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm()->shownGuildBuff[i], gm()->myGuildBuff[i]);
}

TEST_F(StatPanel, TheCristalViewCountsKindsFourAndFiveInItsTwoNumbers) {
    save.setnowstage(70);
    open(6);
    ASSERT_EQ(gear->viewMode, 2);
    // Defence 55 + 5.5 x (70 + topaz 8) / 10 = 97.9; attack 155 + (32 + amethyst 6) x 1.25 / 10
    // x 15.5 = 228.625; both from the values before the boost.
    EXPECT_EQ(gear->valueLabels[3]->getString(), "97");
    EXPECT_EQ(gear->valueLabels[4]->getString(), "228");
    EXPECT_EQ(gear->valueLabels[3]->getPosition(), engine::Vec2(460.f, 110.f));
    EXPECT_EQ(gear->percentLabels[1]->getString(), "(+70%)") << "the panel's own rows leave them out";
    auto* caption = gear->mainPanel->getChildByTag<engine::Label>(GearScene::kCaption1Tag);
    EXPECT_EQ(caption->getString(), "globalstr1853");
    EXPECT_EQ(caption->getPosition(), engine::Vec2(398.f, 110.f));
}

// Each list sets the panel again for its view: the gear view's first list leaves the title and
// the captions as the screen made them, and the crystal view's numbers replace the auxiliary lines.
TEST_F(StatPanel, EachListSetsThePanelForItsView) {
    save.setnowstage(70);
    open(2);
    auto* caption = gear->mainPanel->getChildByTag<engine::Label>(GearScene::kCaption1Tag);
    struct Shown {
        const char* view;
        const char* title;
        const char* line4;
        const char* line5;
        const char* caption;
        float captionX;
    };
    const Shown shown[] = {{"as made", "globalstr596", "globalstr299 +5%", "globalstr299 +16%", "globalstr1213", 366.f},
                           {"the first tab's list", "globalstr596", "globalstr299 +5%", "globalstr299 +16%",
                            "globalstr1213", 366.f},
                           {"the crystal list", "globalstr1767", "97", "228", "globalstr1853", 398.f}};
    for (const Shown& want : shown) {
        SCOPED_TRACE(want.view);
        if (&want == &shown[1]) {
            answer("gear2", Reply::ok(gearReply(ownedOf(3, 7))), 1);
            tap(650.f, 620.f);
            ASSERT_TRUE(finishWaits());
        }
        if (&want == &shown[2]) {
            answer("gear2", Reply::ok(gearReply(ownedOf(2, 3))), 1);
            gear->GearingRest();
            ASSERT_TRUE(finishWaits());
        }
        EXPECT_EQ(gear->titleLabel->getString(), want.title);
        EXPECT_EQ(gear->valueLabels[3]->getString(), want.line4);
        EXPECT_EQ(gear->valueLabels[4]->getString(), want.line5);
        EXPECT_EQ(caption->getString(), want.caption);
        EXPECT_EQ(caption->getPosition(), engine::Vec2(want.captionX, 110.f));
        EXPECT_EQ(gear->valueLabels[0]->getString(), "6,175");
        EXPECT_EQ(gear->powerLabel->getString(), "1,171");
        EXPECT_EQ(gear->percentLabels[2]->getString(), "(+40%)");
    }
    EXPECT_EQ(listsSent(1), 1);
    EXPECT_EQ(listsSent(6), 1);
}

TEST_F(GearTest, EmptyAuxiliarySlotsNameTheEmptyBonusAndAddNothing) {
    open();
    EXPECT_EQ(gear->valueLabels[3]->getString(), "globalstr600");
    EXPECT_EQ(gear->valueLabels[4]->getString(), "globalstr600");
    EXPECT_EQ(save.getbojopersent1() + save.getbojopersent2() + save.getbojopersent3(), 0);
}

TEST_F(GearTest, TheSetBonusCountsEachCodeOnce) {
    const struct {
        int codes[4];  // slots 1, 2, 3, 6
        int hp;
        int defence;
        int attack;
        int fifth;
    } cases[] = {
        {{1, 1, 1, 1}, 0, 0, 50, 0},    // specialvalue(1, 4)
        {{1, 1, 2, 2}, 0, 20, 15, 0},   // specialvalue(1, 2) and (2, 2)
        {{5, 10, 35, 0}, 0, 0, 0, 0},   // no set lines
        {{19, 3, 3, 19}, 25, 0, 0, 20}, // specialvalue(19, 2) to HP, (3, 2) to the fifth line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes[0]);
        wearOn(save, 1, c.codes[0]);
        wearOn(save, 2, c.codes[1]);
        wearOn(save, 3, c.codes[2]);
        wearOn(save, 6, c.codes[3]);
        open();
        EXPECT_EQ(save.getspecialpersent1(), c.hp);
        EXPECT_EQ(save.getspecialpersent2(), c.defence);
        EXPECT_EQ(save.getspecialpersent3(), c.attack);
        EXPECT_EQ(save.getspecialpersent5(), c.fifth);
        backToTown();
    }
}

TEST_F(GearTest, LevelThirdsAndGuildBuffsMakeThePercentages) {
    const struct {
        int level;
        int hpBuff;
        bool shown;
        const char* text;
    } cases[] = {{2, 0, false, ""}, {3, 0, true, "(+1%)"}, {3, -60, true, "(+0%)"}, {9, 50, true, "(+4%)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        save.setmainlv(c.level);
        gm()->myGuildBuff[0] = c.hpBuff;
        open();
        EXPECT_EQ(h().isShown(gear->percentLabels[0]), c.shown);
        if (c.shown) {
            EXPECT_EQ(gear->percentLabels[0]->getString(), c.text);
        }
        backToTown();
    }
}

// Each list reply shows the panel of the values standing when it comes, changed or not since the
// last one: the level's third and the guild's HP buff make the HP percentage.
TEST_F(GearTest, EachListReplyShowsThePercentagesOfTheValuesStandingThen) {
    save.setmainlv(2);
    open(2);
    ASSERT_FALSE(h().isShown(gear->percentLabels[0]));
    const struct {
        const char* change;
        int level;
        int hpBuff;
        bool shown;
        const char* text;
    } steps[] = {{"level 3", 3, 0, true, "(+1%)"},
                 {"nothing", 3, 0, true, "(+1%)"},
                 {"a cut buff", 3, -60, true, "(+0%)"},
                 {"level 9 and a buff of 50", 9, 50, true, "(+4%)"},
                 {"back to level 2", 2, 0, false, ""}};
    int tab = 2;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        save.setmainlv(step.level);
        gm()->myGuildBuff[0] = step.hpBuff;
        tab = tab == 1 ? 2 : 1;
        answer("gear2", Reply::ok(gearReply(ownedOf(3, 7))), 1);
        tap(tab == 1 ? 650.f : 790.f, 620.f);
        ASSERT_TRUE(finishWaits());
        ASSERT_EQ(gear->shownCategory, tab);
        EXPECT_EQ(h().isShown(gear->percentLabels[0]), step.shown);
        if (step.shown) {
            EXPECT_EQ(gear->percentLabels[0]->getString(), step.text);
        }
        EXPECT_EQ(gm()->shownGuildBuff[0], step.hpBuff);
    }
    EXPECT_EQ(listsSent(1), 3);
    EXPECT_EQ(listsSent(2), 2);
}

// ----- Enhancement materials ---------------------------------------------------------------------

TEST_F(GearTest, TheGearViewCountsSpareCopiesOfTheSelectedStarOutsidePresetsAndTheSelection) {
    // The selected 7 (uid 1); another 7; a 7 at +1; a 6 in a preset; a 6; a 10; a star-1 code;
    // two 8s.
    loadList(gearReply({{1, 7, 0, 1}, {2, 7, 0, 1}, {3, 7, 1, 1}, {4, 6, 0, 1}, {5, 6, 0, 1}, {6, 10, 0, 1},
                        {7, 1, 0, 1}, {8, 8, 0, 1}, {9, 8, 0, 1}},
                       -1, {4}, 1));
    open();
    // Nine entries: three rows (47 to 49, scrolled by 26); uid 1 is cell 188 at screen (699, 498).
    tap(699.f, 498.f);
    ASSERT_EQ(save.getgeartouchcnt(), 7);
    const int expected[5] = {1, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(save.gettempganghwajeryuvalue(i), expected[i]) << i;
}

TEST_F(GearTest, TheCristalViewCountsCopiesOfTheStepByLevelAndOffersTheWornOneApart) {
    save.setnowstage(70);
    wearOn(save, 7, 24);
    const std::vector<Owned> owned = {{11, 24, 0, 1}, {12, 24, 2, 1}, {13, 24, 1, 1}, {14, 24, 2, 1},
                                      {15, 24, 3, 1}, {16, 25, 0, 1}, {17, 24, 0, 1}};
    const struct {
        float x;  // the cell: 192 (uid 11, worn) or 193 (uid 12)
        int counts[5];
        int offered;  // realtempvalue23
        int selectedIsWorn;
    } cases[] = {{863.f, {1, 1, 1, 0, 0}, 11, 0}, {699.f, {1, 0, 0, 0, 0}, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        loadList(gearReply(owned), 6);
        open(6);
        tap(c.x, 498.f);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(save.gettempganghwajeryuvalue(i), c.counts[i]) << i;
        EXPECT_EQ(save.getrealtempvalue23(), c.offered);
        EXPECT_EQ(gm()->selectedIsEquipped, c.selectedIsWorn);
        EXPECT_TRUE(popupOn(GearScene::kDetailPopup2Tag));
        backToTown();
    }
}

}  // namespace
