// The inventory grid and the slot cells, from gear-list replies read through the request runner.
#include "GearTestFixture.h"

namespace {

using namespace gear_test;

struct Placement {
    const char* name;
    int entries;       // in the reply
    int count;         // the reply's "count"
    int firstFilled;   // first cell with an entry
    int lastFilled;    // last cell with an entry (-1: none)
    float row48Y;      // where row 48 stands
    float row49Y;
    float containerHeight;
    float offsetY;
    int fullWarnings;  // message 69
};

class GridPlacement : public GearTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(GridPlacement, CellsRowsScrollBoundsAndTheFullWarning) {
    const Placement& c = GetParam();
    std::vector<Owned> owned;
    for (int i = 0; i < c.entries; ++i) owned.push_back(Owned{5000 + i, 1 + i % 30, i % 10, 1});
    openWith(gearReply(owned, c.count));
    ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30)) << "the cells out of view are drawn in time";

    for (int k = 0; k < GearScene::kCells; ++k) {
        SCOPED_TRACE(k);
        const bool filled = c.lastFilled >= 0 && k >= c.firstFilled && k <= c.lastFilled;
        // Whole rows from the first entry's row on show; cells after the last entry are hidden.
        EXPECT_EQ(h().isShown(gear->cellFrames[k]), filled);
        EXPECT_EQ(gear->cellFrames[k] != nullptr, filled) << "a cell that never held an entry is not built";
        if (filled) {
            const int t = k - c.firstFilled;
            EXPECT_EQ(gear->gearListUids[k], 5000 + t) << "the entries stand in the server's order";
            EXPECT_EQ(gear->cellNameLabels[k]->getString(), "itemname" + std::to_string(1 + t % 30));
            EXPECT_EQ(pictureOf(gear->cellBadges[k]), "Popup/ganghwa" + std::to_string(t % 10) + ".png");
        }
    }
    // Where the rows stand: the cells' touch rectangles, and their frames where built.
    for (const auto& [k, y] : {std::pair{192, c.row48Y}, std::pair{199, c.row49Y}, std::pair{0, 9069.f}}) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(static_cast<float>(gear->cellRects[k].y), y) << "row 0 stays at the top of the grid";
        if (gear->cellFrames[k]) {
            EXPECT_FLOAT_EQ(gear->cellFrames[k]->getPositionY(), y);
        }
    }
    EXPECT_FLOAT_EQ(gear->gridScrollView->getContentSize().width, 638.f);
    EXPECT_FLOAT_EQ(gear->gridScrollView->getContentSize().height, c.containerHeight);
    EXPECT_FLOAT_EQ(gear->gridScrollView->getContentOffset().y, c.offsetY);
    EXPECT_FLOAT_EQ(gear->gridScrollView->getContentOffset().x, 0.f);
    const int shown = c.lastFilled < 0 ? 0 : c.lastFilled - c.firstFilled + 1;
    EXPECT_EQ(gear->countLabel->getString(), "owned " + std::to_string(shown));
    EXPECT_EQ(banners(kindText(69)), static_cast<std::size_t>(c.fullWarnings));

    // Redrawing the list again never warns twice.
    save.setregearjung(1);
    h().step(3);
    EXPECT_EQ(banners(kindText(69)), static_cast<std::size_t>(c.fullWarnings));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GridPlacement,
    ::testing::Values(Placement{"Empty", 0, 0, 0, -1, 237.f, 53.f, 579.f, 0.f, 0},
                      Placement{"Five", 5, 5, 192, 196, 395.f, 211.f, 579.f, 0.f, 0},
                      Placement{"Eight", 8, 8, 192, 199, 395.f, 211.f, 579.f, 0.f, 0},
                      Placement{"Twelve", 12, 12, 188, 199, 237.f, 53.f, 605.f, -26.f, 0},
                      Placement{"TwoHundred", 200, 200, 0, 199, 237.f, 53.f, 9253.f, -8674.f, 1},
                      Placement{"TwoHundredOne", 201, 201, 0, 199, 237.f, 53.f, 9253.f, -8674.f, 1}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// A long list draws the rows in view with the screen, the others over the next frames, and a
// row scrolled into view at once.
TEST_F(GearTest, ALongListDrawsTheRowsInViewFirstAndTheOthersOverTheNextFrames) {
    std::vector<Owned> owned;
    for (int i = 0; i < GearScene::kCells; ++i) owned.push_back(Owned{5000 + i, 1 + i % 30, i % 10, 1});
    loadList(gearReply(owned));
    open(1, 0, 1);
    // The entry frame is all cover; the view's cells, rows 0 to 3, come on the fifth frame after
    // it, after the panel's two parts, the ribbons and the controls.
    EXPECT_EQ(gear->entryCover->getOpacity(), 255);
    EXPECT_EQ(gear->cellFrames[0], nullptr);
    h().step(4);
    EXPECT_EQ(gear->cellFrames[0], nullptr);
    h().step();
    EXPECT_EQ(gear->entryCover->getOpacity(), 155);
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(h().isShown(gear->cellFrames[k]));
        EXPECT_EQ(gear->cellNameLabels[k]->getString(), "itemname" + std::to_string(1 + k % 30));
    }
    EXPECT_EQ(gear->cellFrames[199], nullptr) << "the last row is built later";
    EXPECT_FALSE(gear->gridDrawn());

    // The rest of the screen is made over the next two frames; a finger would make it at once.
    ASSERT_TRUE(h().stepUntil([this] { return gear->isBuilt(); }, 2));
    gear->gridScrollView->setContentOffset(engine::Vec2(0.f, 0.f), false);
    h().step();
    for (int k = 188; k < GearScene::kCells; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(h().isShown(gear->cellFrames[k])) << "rows scrolled into view show in the next frame";
        EXPECT_EQ(gear->cellNameLabels[k]->getString(), "itemname" + std::to_string(1 + k % 30));
        EXPECT_EQ(pictureOf(gear->cellBadges[k]), "Popup/ganghwa" + std::to_string(k % 10) + ".png");
    }
    EXPECT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 25)) << "eight cells a frame";
}

// The frames after a list comes in draw the cells in view; those out of view wait for the frame
// after the last of them, and then go eight a frame, down from the first.
TEST_F(GearTest, AListsCellsOutOfViewWaitForTheFrameAfterItsReply) {
    openWith(gearReply(ownedOf(GearScene::kCells, 2, 300)));
    ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
    const std::string before = "itemname2";
    const std::string after = "itemname38";  // category 2, code 3
    answer("gear2", Reply::ok(gearReply(ownedOf(GearScene::kCells, 3, 5000))), 1);
    tap(790.f, 620.f);  // tab 2
    ASSERT_TRUE(h().stepUntil([&] { return gear->cellNameLabels[0]->getString() == after && gear->listShown(); }, 240));
    const auto names = [this](int from, int to, const std::string& name) {
        for (int k = from; k < to; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(gear->cellNameLabels[k]->getString(), name);
        }
    };
    names(0, 16, after);  // rows 0 to 3, in view
    names(16, GearScene::kCells, before);
    h().step();
    names(16, 24, after);
    names(24, GearScene::kCells, before);
    EXPECT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 25));
    names(0, GearScene::kCells, after);
}

// After a long list, a short one hides every cell it does not fill, in view or not.
TEST_F(GearTest, AShortListAfterALongOneHidesTheCellsItDoesNotFill) {
    openWith(gearReply(ownedOf(GearScene::kCells, 2, 300)));
    ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
    answer("gear2", Reply::ok(gearReply({{11, 3, 4, 0}, {12, 4, 0, 1}, {13, 5, 0, 1}})), 1);
    tap(790.f, 620.f);  // tab 2
    ASSERT_TRUE(finishWaits());
    EXPECT_TRUE(h().isShown(gear->cellFrames[196])) << "the row in view shows the new list at once";
    EXPECT_EQ(pictureOf(gear->cellBadges[196]), "Popup/ganghwa4.png");
    ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
    for (int k = 0; k < GearScene::kCells; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h().isShown(gear->cellFrames[k]), k >= 196 && k <= 198);
    }
    EXPECT_EQ(gear->cellFrames[0]->getChildByTag(GearScene::PRESET_RIBBON_TAG), nullptr);
}

TEST_F(GearTest, OneRowStandsAtTheTopOfTheViewAndANewEntryWearsItsBadge) {
    openWith(gearReply({{11, 3, 0, 0}, {12, 4, 0, 1}}));
    h().step();  // the cells in view come on the screen's second frame
    EXPECT_FLOAT_EQ(gear->cellFrames[196]->getPositionY(), 395.f);
    EXPECT_TRUE(h().isShown(gear->cellNewSprites[196])) << "\"new\" 0 marks a new entry";
    EXPECT_FALSE(h().isShown(gear->cellNewSprites[197]));
    EXPECT_FALSE(h().isShown(gear->cellFrames[198]));
    EXPECT_EQ(pictureOf(gear->cellStars[196]), "Gear/star1.png");
    EXPECT_EQ(pictureOf(gear->cellImages[196]), "Item/1/3-1.png");
}

// ----- Equipped marks ---------------------------------------------------------------------------

struct MarkCase {
    const char* name;
    int category;
    std::vector<std::pair<int, int>> worn;  // slot, code
    bool ribbon1;
    bool ribbon2;
};

class EquippedMarks : public GearTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(EquippedMarks, TheFirstEntriesOfTheListCarryTheRibbonsOfTheFilledSlots) {
    const MarkCase& c = GetParam();
    save.setnowstage(70);
    for (const auto& [slot, code] : c.worn) wearOn(save, slot, code);
    gm()->equippedCristalUid = 77;
    // Five entries stand in cells 192..196; their two rows move to y 395 and 211.
    openWith(gearReply(ownedOf(5, 2, 300)), c.category);
    EXPECT_EQ(h().isShown(gear->equipRibbon1), c.ribbon1);
    EXPECT_EQ(h().isShown(gear->equipRibbon2), c.ribbon2);
    if (c.ribbon1) {
        EXPECT_EQ(gear->equipRibbon1->getPosition(), engine::Vec2(15.f, 395.f));
        EXPECT_EQ(gear->gearList[192].equipMark, 1);
    }
    if (c.ribbon2) {
        EXPECT_EQ(gear->equipRibbon2->getPosition(), engine::Vec2(179.f, 395.f));
    }
    if (c.category >= 6) {
        EXPECT_EQ(gm()->equippedCristalUid, c.ribbon1 ? 300 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, EquippedMarks,
    ::testing::Values(MarkCase{"MainGear", 2, {}, true, false},
                      MarkCase{"AuxiliarySlotFour", 4, {{4, 3}}, true, false},
                      MarkCase{"AuxiliarySlotFive", 4, {{5, 3}}, true, false},
                      MarkCase{"AuxiliaryBoth", 4, {{4, 3}, {5, 8}}, true, true},
                      MarkCase{"AuxiliaryNone", 4, {}, false, false},
                      MarkCase{"SixthSlotWorn", 5, {{6, 2}}, true, false},
                      MarkCase{"SixthSlotEmpty", 5, {}, false, false},
                      MarkCase{"CristalWorn", 7, {{8, 7}}, true, false},
                      MarkCase{"CristalNone", 7, {{7, 7}}, false, false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(GearTest, PresetGearWearsItsOwnRibbonAndTheEquippedRibbonsStayHidden) {
    openWith(gearReply(ownedOf(6, 1, 400), -1, {402, 0, -3, 405, 402, 0}, 2));
    h().step();  // the cells in view come on the screen's second frame
    EXPECT_FALSE(h().isShown(gear->equipRibbon1));
    EXPECT_FALSE(h().isShown(gear->equipRibbon2));
    // Six entries stand in cells 192..197, uids 400..405.
    for (int k = 192; k <= 197; ++k) {
        SCOPED_TRACE(k);
        const bool held = k == 194 || k == 197;
        engine::Node* ribbon = gear->cellFrames[k]->getChildByTag(GearScene::PRESET_RIBBON_TAG);
        EXPECT_EQ(ribbon != nullptr, held);
    }
    // A crystal list never consults the presets.
    save.setnowstage(70);
    answer("gear2", Reply::ok(gearReply(ownedOf(2, 3, 402), -1, {402}, 2)));
    gear->GearingRest();
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(gear->gearListUids[196], 402);
    EXPECT_EQ(gear->cellFrames[196]->getChildByTag(GearScene::PRESET_RIBBON_TAG), nullptr);
}

// ----- Slot cells ---------------------------------------------------------------------------------

TEST_F(GearTest, SlotCellsShowFrameStarPictureAndBadgeOfWhatIsWorn) {
    const int codes[] = {1, 2, 2, 3, 13, 11};
    const int levels[] = {0, 3, 9, 1, 0, 2};
    for (int s = 0; s < 6; ++s) {
        wearOn(save, s + 1, codes[s]);
        save.setserverganghwa(s, levels[s]);
    }
    open();
    struct Slot {
        int index;
        const char* frame;
        const char* star;
        const char* picture;
        engine::Vec2 at;
    };
    const Slot slots[] = {{0, "Gear/gearingframe1.png", "Gear/star1.png", "Item/1/1-1.png", {5.f, 98.f}},
                          {1, "Gear/gearingframe1.png", "Gear/star1.png", "Item/2/2-1.png", {5.f, 100.f}},
                          {2, "Gear/gearingframe1.png", "Gear/star1.png", "Item/3/2-1.png", {3.f, 101.f}},
                          {3, "Gear/gearingframe1.png", "Gear/star1.png", "Item/4/3-1.png", {5.f, 103.f}},
                          {4, "Gear/gearingframe3.png", "Gear/star3.png", "Item/4/3-3.png", {5.f, 104.f}},
                          {5, "Gear/gearingframe3.png", "Gear/star3.png", "Item/8/1-3.png", {5.f, 101.f}}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(pictureOf(gear->slotFrames[s.index]), s.frame);
        EXPECT_EQ(pictureOf(gear->slotStars[s.index]), s.star);
        EXPECT_FLOAT_EQ(gear->slotStars[s.index]->getScale(), 0.66f);
        EXPECT_EQ(pictureOf(gear->slotImages[s.index]), s.picture);
        EXPECT_EQ(gear->slotImages[s.index]->getPosition(), s.at);
        EXPECT_FLOAT_EQ(gear->slotImages[s.index]->getScale(), 0.66f);
        EXPECT_EQ(pictureOf(gear->slotBadges[s.index]), "Popup/ganghwa" + std::to_string(levels[s.index]) + ".png");
        EXPECT_FLOAT_EQ(gear->slotBadges[s.index]->getScale(), 0.8f);
        EXPECT_TRUE(h().isShown(gear->slotFrames[s.index]));
    }
    for (int i = 6; i < 11; ++i) EXPECT_FALSE(h().isShown(gear->slotFrames[i])) << "crystal slots hide in the gear view";
}

// An equip draws again each slot whose code or +level changed, from its own values: a new gear
// in slot 1, slot 2 raised, slot 3 as it was.
TEST_F(GearTest, AnEquipDrawsEachSlotFromItsOwnCodeAndLevel) {
    wearOn(save, 1, 1);
    wearOn(save, 2, 2);
    save.setserverganghwa(1, 3);
    wearOn(save, 3, 2);
    save.setserverganghwa(2, 9);
    open();
    wearOn(save, 1, 13);
    save.setserverganghwa(1, 7);
    save.setrealtempvalue(1);
    h().step();
    EXPECT_EQ(pictureOf(gear->slotFrames[0]), "Gear/gearingframe3.png");
    EXPECT_EQ(pictureOf(gear->slotStars[0]), "Gear/star3.png");
    EXPECT_EQ(pictureOf(gear->slotImages[0]), "Item/1/3-3.png");
    EXPECT_EQ(pictureOf(gear->slotBadges[0]), "Popup/ganghwa0.png");
    EXPECT_EQ(pictureOf(gear->slotImages[1]), "Item/2/2-1.png");
    EXPECT_EQ(pictureOf(gear->slotBadges[1]), "Popup/ganghwa7.png");
    EXPECT_EQ(pictureOf(gear->slotImages[2]), "Item/3/2-1.png");
    EXPECT_EQ(pictureOf(gear->slotBadges[2]), "Popup/ganghwa9.png");
}

TEST_F(GearTest, AnEmptySlotShowsTheEmptyFrameAndKeepsItsPicture) {
    wearOn(save, 4, 3);
    open();
    save.setwhatitemgearing4(0);
    save.setrealtempvalue(1);  // an equip elsewhere emptied it
    h().step();
    EXPECT_EQ(pictureOf(gear->slotFrames[3]), "Gear/gearingframe0.png");
    EXPECT_EQ(pictureOf(gear->slotImages[3]), "Item/4/3-1.png");
}

TEST_F(GearTest, TheSixStarPicturesOfFoldersOneAndEightHaveAChineseForm) {
    gm()->language = 1;
    wearOn(save, 1, 28);
    wearOn(save, 6, 30);
    wearOn(save, 4, 28);
    open();
    EXPECT_EQ(pictureOf(gear->slotImages[0]), "Item/1/3-6_cn.png");
    EXPECT_EQ(pictureOf(gear->slotImages[5]), "Item/8/5-6_cn.png");
    EXPECT_EQ(pictureOf(gear->slotImages[3]), "Item/4/3-6.png");
}

TEST_F(GearTest, CristalSlotsShowTheCristalCentredInItsFrame) {
    save.setnowstage(70);
    wearOn(save, 7, 24);
    save.setserverganghwa(6, 2);
    wearOn(save, 8, 7);
    open();
    answer("gear2", Reply::ok(gearReply({})));
    gear->GearingRest();
    ASSERT_TRUE(finishWaits());
    EXPECT_TRUE(h().isShown(gear->slotFrames[6]));
    EXPECT_FALSE(h().isShown(gear->slotFrames[0]));
    EXPECT_EQ(pictureOf(gear->slotFrames[6]), "Gear/gearingframe7.png") << "step 24 is grade 5";
    EXPECT_EQ(pictureOf(gear->slotFrames[7]), "Gear/gearingframe4.png") << "step 7 is grade 2";
    EXPECT_EQ(pictureOf(gear->slotFrames[8]), "Gear/gearingframe0.png");
    EXPECT_EQ(pictureOf(gear->slotImages[6]), "Item/9/1-24.png");
    EXPECT_EQ(gear->slotImages[6]->getPosition(), engine::Vec2(53.f, 53.f));
    EXPECT_FLOAT_EQ(gear->slotImages[6]->getScale(), 0.78f);
    auto* badge = dynamic_cast<engine::Sprite*>(gear->slotImages[6]->getChildByTag(CristalManager::kBadgeTag));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(pictureOf(badge), "Popup/ganghwa2.png");
    EXPECT_EQ(gear->slotImages[7]->getChildByTag(CristalManager::kBadgeTag), nullptr) << "+0 has no badge";
    EXPECT_NE(gear->slotImages[7]->getChildByTag(CristalManager::kStarTag), nullptr);
}

// The crystal view draws its slots from what is worn when it opens: crystals worn or raised since
// the gear view was drawn show at their new grade and +level.
TEST_F(GearTest, TheCristalViewsSlotsShowWhatIsWornWhenItOpens) {
    const struct {
        const char* change;
        int ruby;  // worn on slot 7 when the view opens, at +0
        int sapphire;  // slot 8, at +2
        const char* rubyFrame;
        const char* sapphireFrame;
    } cases[] = {{"both crystals swapped", 7, 24, "Gear/gearingframe4.png", "Gear/gearingframe7.png"},
                 {"only their +levels", 24, 7, "Gear/gearingframe7.png", "Gear/gearingframe4.png"}};
    save.setnowstage(70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        wearOn(save, 7, 24);
        save.setserverganghwa(6, 2);
        wearOn(save, 8, 7);
        save.setserverganghwa(7, 0);
        open();
        wearOn(save, 7, c.ruby);
        save.setserverganghwa(6, 0);
        wearOn(save, 8, c.sapphire);
        save.setserverganghwa(7, 2);
        answer("gear2", Reply::ok(gearReply({})));
        gear->GearingRest();
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(pictureOf(gear->slotFrames[6]), c.rubyFrame);
        EXPECT_EQ(pictureOf(gear->slotFrames[7]), c.sapphireFrame);
        EXPECT_EQ(pictureOf(gear->slotImages[6]), "Item/9/1-" + std::to_string(c.ruby) + ".png");
        EXPECT_EQ(gear->slotImages[6]->getChildByTag(CristalManager::kBadgeTag), nullptr) << "+0 has no badge";
        auto* badge = dynamic_cast<engine::Sprite*>(gear->slotImages[7]->getChildByTag(CristalManager::kBadgeTag));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(pictureOf(badge), "Popup/ganghwa2.png");
        backToTown();
    }
}

TEST_F(GearTest, CristalCellsShowTheCristalsOwnBadgeNameAndStar) {
    save.setnowstage(70);
    openWith(gearReply({{61, 24, 3, 1}, {62, 24, 0, 0}}), 6);
    h().step();  // the cells in view come on the screen's second frame
    EXPECT_EQ(gear->viewMode, 2);
    EXPECT_EQ(pictureOf(gear->cellImages[196]), "Item/9/1-24.png");
    EXPECT_FALSE(h().isShown(gear->cellStars[196]));
    EXPECT_FALSE(h().isShown(gear->cellNameLabels[196]));
    EXPECT_FALSE(h().isShown(gear->cellBadges[196]));
    EXPECT_NE(gear->cellImages[196]->getChildByTag(CristalManager::kBadgeTag), nullptr);
    EXPECT_NE(gear->cellImages[196]->getChildByTag(CristalManager::kNameTag), nullptr);
    EXPECT_NE(gear->cellImages[196]->getChildByTag(CristalManager::kStarTag), nullptr);
    EXPECT_TRUE(h().isShown(gear->cellNewSprites[197]));
}

// The seals over auxiliary slots 4 and 5, the sixth slot and tabs 4 and 5 stand until the stage
// that opens each is passed (10, 20, 25; the tabs with slots 4 and 6).
TEST_F(GearTest, TheSealsOfSlotsAndTabsStandUntilTheirStageIsPassed) {
    struct Case {
        int stage;
        std::vector<float> slotSeals;  // x of the drawn slot seals, left to right
        std::vector<float> tabSeals;
    };
    for (const Case& c : {Case{10, {46.f, 355.f, 468.f}, {998.f, 1135.f}}, Case{11, {46.f, 468.f}, {1135.f}},
                          Case{21, {46.f}, {1135.f}}, Case{25, {46.f}, {1135.f}}, Case{26, {}, {}}}) {
        SCOPED_TRACE(c.stage);
        save.setnowstage(c.stage);
        open();
        const auto drawnAt = [this](const char* picture) {
            std::vector<float> xs;
            for (const engine::DrawItem* item : h().drawnWithTexture(picture)) {
                xs.push_back(item->rect.origin.x - gear->getPosition().x);
            }
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        EXPECT_EQ(drawnAt("Gear/bojobongin1.png"), c.slotSeals);
        EXPECT_EQ(drawnAt("ButtonCover/bongin1-10.png"), c.tabSeals);
        backToTown();
    }
}

}  // namespace
