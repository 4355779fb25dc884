#include "core/CristalManager.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"

using namespace table_test;

namespace {

class CristalTable : public ::testing::Test {
protected:
    void SetUp() override {
        useResources(fixtureRoot());
        cristals->createList();
        ASSERT_EQ(cristals->getCristalArray().size(), 5u);
    }
    CristalManager* cristals = CristalManager::getInstance();
};

struct LevelRule {
    CRISTAL_KIND kind;
    int step;
    int level;
    bool gangwha;
    bool segong;
    int increase;
    int price;
};

TEST_F(CristalTable, EnhanceRefineIncreaseAndPriceByLevel) {
    // (2, 7): +1..+3 exist, +4 and +5 do not. (1, 24) and (1, 25): every level exists.
    // (4, 3): no row. (3, 1): only +1 exists, "nGang2".. and "nPrice3".. are absent (-1).
    const LevelRule rules[] = {
        {CRISTAL_KIND2, 7, 0, true, false, 10, 100},  {CRISTAL_KIND2, 7, 1, true, false, 20, 200},
        {CRISTAL_KIND2, 7, 2, true, false, 30, 300},  {CRISTAL_KIND2, 7, 3, false, true, 40, 400},
        {CRISTAL_KIND2, 7, 4, false, true, 0, 500},   {CRISTAL_KIND2, 7, 5, false, true, 0, 100},
        {CRISTAL_KIND2, 7, -1, false, true, 0, 100},  {CRISTAL_KIND2, 7, 7, false, true, 0, 100},
        {CRISTAL_KIND1, 24, 4, true, false, 9, 15},   {CRISTAL_KIND1, 24, 5, false, true, 10, 11},
        {CRISTAL_KIND1, 25, 4, true, false, 90, 150}, {CRISTAL_KIND1, 25, 5, false, false, 100, 110},
        {CRISTAL_KIND1, 25, 9, false, false, 100, 110},
        {CRISTAL_KIND4, 3, 0, false, true, 0, 0},     {CRISTAL_KIND4, 3, 4, false, true, 0, 0},
        {CRISTAL_KIND4, 3, 5, false, true, 0, 0},     {CRISTAL_KIND4, 25, 5, false, false, 0, 0},
        {CRISTAL_KIND3, 1, 0, true, false, 1, 9},     {CRISTAL_KIND3, 1, 1, false, true, 2, 8},
        {CRISTAL_KIND3, 1, 2, false, true, -1, -1},
    };
    for (const LevelRule& r : rules) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " step " << r.step << " level " << r.level);
        EXPECT_EQ(cristals->checkGangwha(r.kind, r.step, r.level), r.gangwha);
        EXPECT_EQ(cristals->checkSegong(r.kind, r.step, r.level), r.segong);
        EXPECT_EQ(cristals->getIncreaseData(r.kind, r.step, r.level), r.increase);
        EXPECT_EQ(cristals->getGangWhaPrice(r.kind, r.step, r.level), r.price);
    }
}

TEST_F(CristalTable, RowQueriesUseTheFirstRowOfAKindAndStep) {
    struct RowCase {
        CRISTAL_KIND kind;
        int step;
        int maxLevel;
        int segongPrice;
        int separatePrice;
    };
    for (RowCase c : {RowCase{CRISTAL_KIND2, 7, 3, 1000, 50}, RowCase{CRISTAL_KIND1, 25, 5, 0, 170},
                      RowCase{CRISTAL_KIND3, 1, 1, -1, -1}, RowCase{CRISTAL_KIND4, 3, 0, 0, 0},
                      RowCase{static_cast<CRISTAL_KIND>(9), 7, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " step " << c.step);
        EXPECT_EQ(cristals->getMaxGangwha(c.kind, c.step), c.maxLevel);
        EXPECT_EQ(cristals->getSegonPrice(c.kind, c.step), c.segongPrice);
        EXPECT_EQ(cristals->getSeperatePrice(c.kind, c.step), c.separatePrice);
    }
}

TEST_F(CristalTable, StarsFramesPicturesAndNames) {
    struct Star {
        int step, grade;
    };
    for (Star s : {Star{-3, 0}, Star{0, 0}, Star{1, 1}, Star{5, 1}, Star{6, 2}, Star{15, 3}, Star{16, 4}, Star{25, 5},
                   Star{26, 0}})
        EXPECT_EQ(cristals->getStarData(s.step), s.grade) << s.step;

    struct Frame {
        int grade;
        const char* name;
    };
    for (Frame f : {Frame{0, "Gear/gearingframe0.png"}, Frame{1, "Gear/gearingframe1.png"},
                    Frame{2, "Gear/gearingframe4.png"}, Frame{5, "Gear/gearingframe7.png"},
                    Frame{6, "Gear/gearingframe0.png"}})
        EXPECT_EQ(cristals->getFrameName(f.grade), f.name) << f.grade;

    EXPECT_EQ(cristals->getImagePath(CRISTAL_KIND1, 0), "");
    EXPECT_EQ(cristals->getImagePath(CRISTAL_KIND3, 12), "Item/9/3-12.png");
    EXPECT_EQ(cristals->getItemString(static_cast<CRISTAL_KIND>(6)), "");
    EXPECT_EQ(cristals->getItemString(CRISTAL_KIND4), GameManager::getInstance()->getLanguageString("globalstr1837"));
}

}  // namespace
