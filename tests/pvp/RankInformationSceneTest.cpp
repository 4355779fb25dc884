// The player sheet: its values from a fetched build worked out by hand, the title row by kind,
// the cross-server arena layout, the touch targets and their messages, the stored percentages,
// the back key and the cover.
#include "RankingTestFixture.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/PersentInformationPopup.h"

using namespace ranking_test;

namespace {

// A fetched build: main gear 1, 2, 3 at +0, auxiliary 8 in slot 4, nothing else; skill 4 at
// grade 2 with one rune; level 9. By hand: L3 3; P1 = 6 x 2 + 1 - 2 = 11; set bonuses: code 1
// alone 5 (S3), code 2 alone 10 (S2), code 3 alone 7 (S5); B3 = 15 (code 8 is item 3).
// F1 = 11 + 3 = 14, F2 = 3 + 10 = 13, F3 = 3 + 15 + 5 = 23. V1 = 200 -> 200 + 1.4 x 20 = 228,
// V2 = 12 -> 12 + 1.3 x 1.2 = 13, V3 = 50 -> 50 + 2.3 x 5 = 61. Gear power 60 + 112 + 88 + 308
// = 568; skill power 190 + 20 = 210.
class Sheet : public RankingTest {
protected:
    void storeBuild() {
        const int codes[11] = {1, 2, 3, 8, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 11; ++i) {
            save.setrecsangdegear(i, codes[i]);
            save.setserversangdeganghwa(i, 0);
        }
        for (int k = 0; k < 5; ++k) {
            save.setrecskill(k, k == 3 ? 2 : 0);
            save.setserversangdeskillupcnt(k, 0);
            for (int j = 0; j < 6; ++j) save.setrecsangdelun(k, j, k == 3 && j == 0 ? 7 : 0);
        }
        save.settempranklv(9);
        save.setrankvalue(7);
        store().setString("savrankinfor", "Alder");
        gm()->rankSelectedKey = 1234567;
        gm()->worldTargetServer = 12;
    }
    // The sheet pushed, its first frame run and then the frames that make the rest of it under
    // the cover; `madeWhole` false stops after the first.
    RankInformationScene* openSheet(int kind, int lobbyMode = 0, bool madeWhole = true) {
        gm()->lobbyMode = lobbyMode;
        save.setwhatrankcnt(kind);
        RankInformationScene* sheet = RankInformationScene::createScene();
        EXPECT_NE(sheet, nullptr);
        if (!sheet) return nullptr;
        engine::Director::getInstance()->pushScene(sheet);
        h().step();
        if (madeWhole) {
            EXPECT_TRUE(h().stepUntil([sheet] { return sheet->isBuilt(); }, 4)) << "the sheet was never made";
        }
        return sheet;
    }
    void SetUp() override {
        RankingTest::SetUp();
        storeBuild();
    }
    // Takes the banners away as their own ending does.
    void clearBanners() {
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        save.setalarmnew(0);
        save.setalarmremove(0);
    }
};

TEST(SheetNumbers, RaisedValuesAndRoundedPercentages) {
    EXPECT_EQ(RankInformationScene::raisedValue(1234, 35.f), 1665);
    EXPECT_EQ(RankInformationScene::percentText(35.f), "(+35%)");
    EXPECT_EQ(RankInformationScene::percentText(12.5f), "(+12%)");
    EXPECT_EQ(RankInformationScene::percentText(13.5f), "(+14%)");
    EXPECT_EQ(RankInformationScene::percentText(1234.f), "(+1,234%)");
    EXPECT_EQ(RankInformationScene::raisedValue(100, 0.f), 100);
}

TEST_F(Sheet, ValuesPowersAndStoredPercentagesFromTheBuild) {
    RankInformationScene* sheet = openSheet(4);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->statLabels[0]->getString(), "228");
    EXPECT_EQ(sheet->statLabels2[0]->getString(), "(+14%)");
    EXPECT_EQ(sheet->statLabels[1]->getString(), "13");
    EXPECT_EQ(sheet->statLabels2[1]->getString(), "(+13%)");
    EXPECT_EQ(sheet->statLabels[2]->getString(), "61");
    EXPECT_EQ(sheet->statLabels2[2]->getString(), "(+23%)");
    EXPECT_EQ(sheet->statLabels[3]->getString(), "Life +15%");
    EXPECT_EQ(sheet->statLabels[4]->getString(), "Empty");
    EXPECT_EQ(sheet->powerValueLabel->getString(), "568");
    EXPECT_EQ(sheet->skillPowerValueLabel->getString(), "210");
    EXPECT_TRUE(sheet->skillPowerValueLabel->isVisible());
    EXPECT_EQ(save.getspecialpersent2(), 10);
    EXPECT_EQ(save.getspecialpersent3(), 5);
    EXPECT_EQ(save.getspecialpersent5(), 7);
    EXPECT_EQ(save.getbojopersent3(), 15);
    EXPECT_EQ(save.getpassivepersent1(), 11);
    // The title row: content, rank, name, record.
    EXPECT_EQ(sheet->titleLabel->getString(), "Dragon");
    EXPECT_EQ(sheet->rankLabel->getString(), "Rank 7");
    EXPECT_EQ(sheet->nameLabel->getString(), "(Alder)");
    EXPECT_EQ(sheet->recordLabel->getString(), "Damage 1,234,567");
}

TEST_F(Sheet, LevelThirdsAndSetGroups) {
    // Four equal set codes (7 in slots 1, 2, 3 and 6) form one group: specialvalue(7, 4) = 55.
    for (int i : {0, 1, 2, 5}) save.setrecsangdegear(i, 7);
    // Levels 0 to 2 add nothing to F1 (P1 11), 3 to 5 add 1.
    for (const auto& [level, f1] : {std::pair{0, 11.f}, std::pair{2, 11.f}, std::pair{3, 12.f}, std::pair{5, 12.f}}) {
        save.settempranklv(level);
        RankInformationScene* sheet = openSheet(3);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(save.getspecialpersent2(), 55);
        EXPECT_EQ(sheet->bonusFactor[1], 55.f + (f1 - 11.f)) << level;
        EXPECT_EQ(sheet->bonusFactor[0], f1) << level;
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

TEST_F(Sheet, TwoAuxiliaryItemsOfOneKindAddUp) {
    save.setrecsangdegear(4, 13);  // item 3 again: auxiliary value 25
    RankInformationScene* sheet = openSheet(3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(save.getbojopersent3(), 15 + 25);
    EXPECT_EQ(sheet->statLabels[4]->getString(), "Life +25%");
}

// A reply's negative code in an auxiliary slot names no bonus: the slot reads as empty.
TEST_F(Sheet, NegativeAuxiliaryCodeIsAnEmptySlot) {
    save.setrecsangdegear(3, -7);
    RankInformationScene* sheet = openSheet(3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->statLabels[3]->getString(), "Empty");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(sheet->bojopersent[k], 0) << k;
}

struct TitleCase {
    int kind;
    int lobby;
    int rank;
    const char* title;
    const char* rankText;
    const char* record;
    bool skillRow;
};

class SheetTitles : public Sheet, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SheetTitles, ByKindAndTown) {
    const TitleCase& c = GetParam();
    save.setrankvalue(c.rank);
    RankInformationScene* sheet = openSheet(c.kind, c.lobby);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel->getString(), c.title);
    EXPECT_EQ(sheet->rankLabel->getString(), c.rankText);
    EXPECT_EQ(sheet->recordLabel->getString(), c.record);
    EXPECT_EQ(sheet->skillPowerValueLabel->isVisible(), c.skillRow);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SheetTitles,
    ::testing::Values(TitleCase{1, 0, 7, "Arena", "Rank 7", "", true},
                      TitleCase{2, 0, 7, "Pure Arena", "Rank 7", "", false},
                      TitleCase{3, 0, 7, "Siege", "Rank 7", "Wave 1,234,567", true},
                      TitleCase{3, 1, 7, "World Defence", "Rank 7", "Damage 1,234,567", true},
                      TitleCase{4, 3, 7, "World Dragon", "Rank 7", "Damage 1,234,567", true},
                      TitleCase{7, 0, 7, "Level", "Rank 7", "Lv 1,234,567", true},
                      TitleCase{8, 0, 7, "", "Rank 7", "", false}, TitleCase{9, 1, 7, "World Floors", "Rank 7", "", false},
                      TitleCase{4, 1, 9999998, "World Dragon", "Rank 9999998", "Damage 1,234,567", true},
                      TitleCase{4, 1, 9999999, "World Dragon", "Unranked", "Damage 1,234,567", true}));

TEST_F(Sheet, CrossServerArenaRelabelsItsColumn) {
    RankInformationScene* sheet = openSheet(1, 1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->nameLabel->getString(), "(Server 12 Alder)");
    // Rows 1 and 2 take the arena values (13 and 61), rows 3 and 4 the powers.
    EXPECT_EQ(sheet->statLabels[1]->getString(), "13");
    EXPECT_EQ(sheet->statLabels[2]->getString(), "61");
    EXPECT_EQ(sheet->statLabels[3]->getString(), "568");
    EXPECT_EQ(sheet->statLabels[4]->getString(), "210");
    EXPECT_FALSE(sheet->persentButton->isVisible());
    EXPECT_FALSE(sheet->powerValueLabel->isVisible());
    // Its percent button presses nothing.
    tap(345.f + 400.f, 30.f);
    EXPECT_EQ(sheet->pressedTarget, 0);
}

TEST_F(Sheet, PureArenaHidesTheSkillRowButKeepsItsBonus) {
    RankInformationScene* sheet = openSheet(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->skillPowerValueLabel->isVisible());
    EXPECT_EQ(picture(sheet->powerFrame), "Popup/powerframe1.png");
    EXPECT_EQ(save.getpassivepersent1(), 11);
    EXPECT_EQ(sheet->statLabels[3]->getPosition().x, 345.f + 445.f);
}

TEST_F(Sheet, SlotEdgesAndEmptySlotMessages) {
    openWindow(1520.f);
    save.setrecsangdegear(3, 0);  // both auxiliary slots empty
    RankInformationScene* sheet = openSheet(4);
    ASSERT_NE(sheet, nullptr);
    down(345.f + 122.f, 200.f);
    EXPECT_EQ(sheet->pressedTarget, 3);
    move(345.f + 140.f, 200.f);
    up(345.f + 140.f, 200.f);  // released on slot 1: nothing opens
    EXPECT_EQ(h().find<BookGearInformationPopup3>(), nullptr);
    down(345.f + 125.f, 200.f);
    EXPECT_EQ(sheet->pressedTarget, 0);
    up(345.f + 125.f, 200.f);
    tap(345.f + 50.f, 200.f);
    BookGearInformationPopup3* viewer = h().find<BookGearInformationPopup3>(sheet);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getPosition(), engine::Vec2(0.f, 0.f));
    viewer->removeFromParent();
    EXPECT_EQ(save.getgeartouchcnt(), 1);
    EXPECT_EQ(save.getgardeptouchcnt(), 1);
    EXPECT_EQ(save.gettempvalue(), 1);
    // An empty crystal button, where it is drawn.
    const engine::Vec2 crystal = sheet->crystalButtons[0]->getPosition();
    down(crystal.x + 5.f, crystal.y + 5.f);
    h().step(2);
    up(crystal.x + 5.f, crystal.y + 5.f);
    h().step(2);
    EXPECT_TRUE(showsMessage(169));
    clearBanners();
    const std::pair<engine::Vec2, int> empties[] = {
        {{345.f + 400.f, 200.f}, 38}, {{345.f + 500.f, 200.f}, 39}, {{470.f, 500.f}, 128}};
    for (const auto& [at, kind] : empties) {
        tap(at.x, at.y);
        h().step();
        EXPECT_TRUE(showsMessage(kind)) << kind;
        clearBanners();
    }
}

TEST_F(Sheet, PercentButtonStoresTheSameNumbersEachTime) {
    RankInformationScene* sheet = openSheet(4);
    ASSERT_NE(sheet, nullptr);
    for (int round = 0; round < 2; ++round) {
        tap(345.f + 400.f, 30.f);
        EXPECT_EQ(save.getpassivepersent1(), 11) << round;
        EXPECT_EQ(save.getpassivepersent2(), 0) << round;
        PersentInformationPopup* breakdown = h().find<PersentInformationPopup>(sheet);
        ASSERT_NE(breakdown, nullptr) << round;
        breakdown->removeFromParent();
    }
}

// The sheet's first frame is its black cover with the back button; the frame, its titles with
// the figure's dress, the panel's captions with the gear row, then the figures with the
// crystals come on the next four while the cover is still up, and a square pressed before the
// sheet is whole opens nothing.
TEST_F(Sheet, TheRestOfTheSheetComesOnItsFirstFramesUnderTheCover) {
    RankInformationScene* sheet = openSheet(4, 0, false);
    ASSERT_NE(sheet, nullptr);
    struct Frame {
        bool frame;     // the gear power caption and the pet slot's cover
        bool captions;  // "Attack" and "Life" on the panel
        bool row;       // the gear row's squares and figure labels made
        bool figures;   // the gear power "568" and the first figure "228"
        std::size_t slotCovers;  // the pet slot's cover, then with the five crystal buttons
    };
    const Frame frames[] = {{false, false, false, false, 0u},
                            {true, false, false, false, 1u},
                            {true, false, false, false, 1u},
                            {true, true, true, false, 1u},
                            {true, true, true, true, 6u}};
    for (int f = 0; f < 5; ++f) {
        if (f > 0) {
            tap(345.f + 50.f, 200.f);
            EXPECT_EQ(h().find<BookGearInformationPopup3>(), nullptr) << "frame " << f;
            h().step();
        }
        EXPECT_EQ(sheet->isBuilt(), f == 4) << "frame " << f;
        EXPECT_EQ(h().drawnWithTexture("Button/backbutton.png").size(), 1u) << "frame " << f;
        EXPECT_EQ(h().showsText("Gear power"), frames[f].frame) << "frame " << f;
        EXPECT_EQ(h().showsText("Attack"), frames[f].captions) << "frame " << f;
        EXPECT_EQ(h().showsText("Life"), frames[f].captions) << "frame " << f;
        EXPECT_EQ(sheet->statLabels[0] != nullptr, frames[f].row) << "frame " << f;
        EXPECT_EQ(sheet->slotFrame[0] != nullptr, frames[f].row) << "frame " << f;
        EXPECT_EQ(h().showsText("568"), frames[f].figures) << "frame " << f;
        if (sheet->statLabels[0]) {
            EXPECT_EQ(sheet->statLabels[0]->getString(), frames[f].figures ? "228" : "") << "frame " << f;
        }
        EXPECT_EQ(h().drawnWithTexture("Gear/petminicover.png").size(), frames[f].slotCovers) << "frame " << f;
    }
    // 20 off on each of the four frames.
    EXPECT_EQ(sheet->coverOpacity, 175);
    EXPECT_EQ(h().drawnWithTexture("Gear/petminicover.png").size(), 6u) << "and the five crystal buttons";
    tap(345.f + 50.f, 200.f);
    EXPECT_NE(h().find<BookGearInformationPopup3>(sheet), nullptr);
}

// The back button answers from the sheet's first frame, before the rest of it is made.
TEST_F(Sheet, TheBackButtonLeavesBeforeTheSheetIsWhole) {
    RankInformationScene* sheet = openSheet(4, 0, false);
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->isBuilt());
    h().touchDown(80.f + offset(), 680.f);
    EXPECT_TRUE(sheet->pressCover->isVisible());
    h().touchUp(80.f + offset(), 680.f);
    h().step();
    EXPECT_NE(h().scene(), sheet);
}

TEST_F(Sheet, BackKeyGuardAndTheFadingCover) {
    RankInformationScene* sheet = openSheet(1, 0, false);
    ASSERT_NE(sheet, nullptr);
    // The frame that pushed it has not run its tick: 12 ticks leave 15, the 13th 0.
    EXPECT_EQ(sheet->coverOpacity, 255);
    h().step(12);
    EXPECT_EQ(sheet->coverOpacity, 15);
    h().step();
    EXPECT_EQ(sheet->coverOpacity, 0) << "gone on the 13th frame";
    EXPECT_EQ(sheet->blackCover->getOpacity(), 0);
    save.setbackbuttoncnt(3);
    h().backKey();
    h().step();
    EXPECT_EQ(h().scene(), sheet);
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_NE(h().scene(), sheet);
}

}  // namespace
