/*
 * Pins the arithmetic that packs a star and an item into one gear code, and the text keys and
 * picture paths built from it. Those tests share a fixture because paths can depend on the
 * language held in the GameManager singleton. The slot-to-category mapping reads no such state, so
 * it runs without the fixture.
 */
#include "gear/GearItem.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "gear/GearSlot.h"

namespace {

class GearItemRules : public ::testing::Test {
protected:
    // Language outlives a single test, so it is put back to 0 on both sides; otherwise the value 1
    // set in the picture test would leak into later ones.
    void SetUp() override { GameManager::getInstance()->language = 0; }
    void TearDown() override { GameManager::getInstance()->language = 0; }
};

struct CodeCase {
    int code;
    int star;
    int item;
};

TEST_F(GearItemRules, StarAndItemOfACode) {
    // Five items per star: code 28 is (6 - 1) * 5 + 3. Outside 1 to 35 the star is 0, yet the item
    // still wraps, so 0 gives 5 and 36 gives 1.
    const CodeCase cases[] = {
        {1, 1, 1}, {5, 1, 5}, {6, 2, 1}, {28, 6, 3}, {30, 6, 5}, {31, 7, 1}, {35, 7, 5},
        {0, 0, 5}, {36, 0, 1}, {40, 0, 5},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GearItem::starOf(c.code), c.star);
        EXPECT_EQ(GearItem::itemOf(c.code), c.item);
    }
    EXPECT_EQ(GearItem::codeOf(6, 3), 28);
    EXPECT_EQ(GearItem::codeOf(1, 1), 1);
}

TEST_F(GearItemRules, TextKeysOfGearAndMaterials) {
    // Each category spans 35 keys: category 3, star 7, item 5 gives 2 * 35 + 35 = 105. Category
    // 101 continues the material numbers after 100's 35.
    EXPECT_EQ(GearItem::textKey(1, 1, 1), "itemname1");
    EXPECT_EQ(GearItem::textKey(3, 7, 5), "itemname105");
    EXPECT_EQ(GearItem::textKey(5, 6, 5), "itemname170");
    EXPECT_EQ(GearItem::textKey(100, 1, 1), "material1");
    EXPECT_EQ(GearItem::textKey(100, 7, 5), "material35");
    EXPECT_EQ(GearItem::textKey(101, 1, 1), "material36");
    EXPECT_EQ(GearItem::textKey(7, 1, 1), "");
    EXPECT_EQ(GearItem::textKey(0, 1, 1), "");
}

TEST_F(GearItemRules, PicturesByFolderAndLanguage) {
    // Here the item precedes the star: code 35 is item 5 of star 7, hence 5-7. Category 5 reads
    // from folder 8.
    EXPECT_EQ(GearItem::imagePath(1, 1), "Item/1/1-1.png");
    EXPECT_EQ(GearItem::imagePath(3, 35), "Item/3/5-7.png");
    EXPECT_EQ(GearItem::imagePath(5, 28), "Item/8/3-6.png");
    EXPECT_EQ(GearItem::imagePath(4, 28), "Item/4/3-6.png");
    // Bag pictures name the star before the item.
    EXPECT_EQ(GearItem::imagePath(100, 1), "Item/5/1-1.png");
    EXPECT_EQ(GearItem::imagePath(101, 8), "Item/7/2-3.png");

    GameManager::getInstance()->language = 1;  // Chinese
    // Only some pictures have a _cn variant; the neighbouring codes and categories below must keep
    // the plain name.
    EXPECT_EQ(GearItem::imagePath(5, 28), "Item/8/3-6_cn.png");
    EXPECT_EQ(GearItem::imagePath(1, 30), "Item/1/5-6_cn.png");
    EXPECT_EQ(GearItem::imagePath(5, 29), "Item/8/4-6.png");
    EXPECT_EQ(GearItem::imagePath(4, 28), "Item/4/3-6.png");
    EXPECT_EQ(GearItem::imagePath(2, 28), "Item/2/3-6.png");
    EXPECT_EQ(GearItem::imagePath(1, 33), "Item/1/3-7.png");
}

TEST_F(GearItemRules, StarBadgeAndSlotFramePictures) {
    EXPECT_EQ(GearItem::starPath(0), "Gear/star0.png");
    EXPECT_EQ(GearItem::starPath(36), "Gear/star0.png");
    EXPECT_EQ(GearItem::starPath(27), "Gear/star6.png");
    EXPECT_EQ(GearItem::ganghwaBadgePath(0), "Popup/ganghwa0.png");
    EXPECT_EQ(GearItem::ganghwaBadgePath(9), "Popup/ganghwa9.png");
    EXPECT_EQ(GearItem::slotFramePath(1, 0), "Gear/gearingframe0.png");
    EXPECT_EQ(GearItem::slotFramePath(6, 33), "Gear/gearingframe7.png");
    // Crystal slots go by the crystal's grade: step 7 is grade 2, which has frame 4.
    EXPECT_EQ(GearItem::slotFramePath(8, 7), "Gear/gearingframe4.png");
    EXPECT_EQ(GearItem::slotFramePath(8, 0), "Gear/gearingframe0.png");
}

TEST(GearSlots, CategoriesAndSlots) {
    // Slots 4 and 5 share category 4, so later categories trail their slot by one; 0 and 12 lie
    // outside the range and give 0.
    const int categoryOfSlot[] = {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 0};
    for (int slot = 0; slot <= 12; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(GearSlot::categoryOf(slot), categoryOfSlot[slot]);
    }
    EXPECT_EQ(GearSlot::firstSlotOf(4), 4);
    EXPECT_EQ(GearSlot::firstSlotOf(5), 6);
    EXPECT_EQ(GearSlot::firstSlotOf(6), 7);
    EXPECT_EQ(GearSlot::firstSlotOf(10), 11);
    EXPECT_EQ(GearSlot::firstSlotOf(100), 0);
}

}  // namespace
