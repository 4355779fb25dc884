// The product catalogue as a table: store ids to index and price, the diamonds of a grant, the
// bought-before marks and the super pack's sold mark.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "shop/IapCatalogue.h"

namespace {

// Runs fixed tables through the catalogue's static lookups and compares each answer with the
// expected number. The index is the key that joins them: a store id becomes an index, and price,
// diamonds, star and place are read by that index. An index of 0 means the text named no product,
// and a price of 0 follows from it. Promotion ids have a lookup of their own, so one text can
// differ between the two: "pack1.rew" is 9 as a store id and 0 as a promotion id. The last test
// leaves the catalogue for the saved marks.
struct IdCase {
    const char* id;
    int index;
    int price;
};

// Several spellings may share an index, as the three superpass ids share 33. Indices 13 to 15 are
// absent because the promotion lookup gives them.
const IdCase kIds[] = {
    {"120dia", 2, 3300},          {"200dia", 3, 5500},          {"400dia", 4, 11000},
    {"1200dia", 5, 33000},        {"2000dia", 6, 55000},        {"4000dia", 7, 110000},
    {"mondia1", 8, 5500},         {"mondia", 8, 5500},          {"pack1.rew", 9, 5500},
    {"pack2", 10, 11000},         {"pack3.rew", 11, 55000},     {"monthticket1", 12, 11000},
    {"monthticket", 12, 11000},   {"mongoldaa", 16, 11000},     {"monthgold", 16, 11000},
    {"pack_6star_h", 17, 110000}, {"pack_6star_a", 18, 110000}, {"pack_6star_w", 19, 110000},
    {"pack_6star_b", 20, 110000}, {"pack_6star_p", 21, 110000}, {"pack_5star_h", 22, 55000},
    {"pack_5star_a", 23, 55000},  {"pack_5star_w", 24, 55000},  {"pack_5star_b", 25, 55000},
    {"pack_5star_p", 26, 55000},  {"pack_4star_h", 27, 33000},  {"pack_4star_a", 28, 33000},
    {"pack_4star_w", 29, 33000},  {"pack_4star_b", 30, 33000},  {"pack_4star_p", 31, 33000},
    {"pack_super", 32, 110000},   {"superpass", 33, 11000},     {"superpass.one", 33, 11000},
    {"superpass1", 33, 11000},    {"level_pass", 34, 33000},
};

TEST(IapCatalogue, EveryStoreIdMapsToItsIndexAndPricePlainOrInBrackets) {
    for (const IdCase& c : kIds) {
        SCOPED_TRACE(c.id);
        const std::string bracketed = std::string("[") + c.id + "]";
        EXPECT_EQ(IapCatalogue::indexOfProduct(c.id), c.index);
        EXPECT_EQ(IapCatalogue::indexOfProduct(bracketed), c.index);
        // The price goes through the bracketed form, so an id whose brackets were not removed
        // would show up here as price 0.
        EXPECT_EQ(IapCatalogue::priceOf(IapCatalogue::indexOfProduct(bracketed)), c.price);
    }
}

TEST(IapCatalogue, WhatNamesNoProductGivesIndexAndPriceZero) {
    // Matching is exact in case and spaces, and one complete pair of brackets comes off, once.
    // "pack1" and "500dia" are promotion ids, so here they must give 0.
    for (const char* id : {"", "[]", "pack1", "500dia", "PACK2", "[pack2", "pack2]", "[[pack2]]", " pack2", "dia"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IapCatalogue::indexOfProduct(id), 0);
        EXPECT_EQ(IapCatalogue::priceOf(IapCatalogue::indexOfProduct(id)), 0);
    }
    // The promotion products are named by their promotion ids only, and cost what they cost.
    EXPECT_EQ(IapCatalogue::promotionIndexOf("pack1"), 13);
    EXPECT_EQ(IapCatalogue::promotionIndexOf("[pack3]"), 14);
    EXPECT_EQ(IapCatalogue::promotionIndexOf("500dia"), 15);
    EXPECT_EQ(IapCatalogue::promotionIndexOf("pack1.rew"), 0);
    EXPECT_EQ(IapCatalogue::priceOf(13), 5500);
    EXPECT_EQ(IapCatalogue::priceOf(14), 55000);
    // A known index can still have price 0: "500dia" maps to 15.
    EXPECT_EQ(IapCatalogue::priceOf(15), 0);
    for (const int index : {-1, 0, 1, 35, 1000}) EXPECT_EQ(IapCatalogue::priceOf(index), 0) << index;
}

TEST(IapCatalogue, GrantDiamondsDependOnTheBoughtBeforeValue) {
    struct Case {
        int index;
        int first;
        int again;
    };
    // For indices 2 to 7 a repeat buy grants 88 percent of the first: 300 becomes 264. Gear pack
    // 17 gives 0 here, while goodsOf holds its 4000 diamonds.
    const Case cases[] = {{1, 50, 50},     {2, 300, 264},   {3, 500, 440},   {4, 1000, 880}, {5, 3000, 2640},
                          {6, 5000, 4400}, {7, 10000, 8800}, {8, 0, 0},       {9, 0, 0},      {17, 0, 0},
                          {32, 0, 0},      {34, 0, 0},      {0, 0, 0},       {35, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IapCatalogue::grantDiamondsOf(c.index, 0), c.first);
        EXPECT_EQ(IapCatalogue::grantDiamondsOf(c.index, 1), c.again);
    }
    // A bought-before value that is neither 0 nor 1 grants no tier; the video diamonds do not read it.
    EXPECT_EQ(IapCatalogue::grantDiamondsOf(2, 30), 0);
    EXPECT_EQ(IapCatalogue::grantDiamondsOf(7, -1), 0);
    EXPECT_EQ(IapCatalogue::grantDiamondsOf(1, 30), 50);
}

TEST(IapCatalogue, TheSuperPackSoldMarkJoinsOnlyTheEightFlagValues) {
    struct Case {
        int before;
        int after;
    };
    // The eight values have three decimal digits, each 0 or 1, and the mark adds 1000: 110 becomes
    // 1110. A second call leaves 1110 alone. Values such as 12 come back unchanged.
    const Case cases[] = {{0, 1000},   {1, 1001},   {10, 1010}, {11, 1011}, {100, 1100}, {101, 1101},
                          {110, 1110}, {111, 1111}, {1110, 1110}, {1000, 1000}, {2, 2},   {12, 12},
                          {120, 120},  {-1, -1},    {5000, 5000}};
    for (const Case& c : cases) EXPECT_EQ(IapCatalogue::withSuperPackSold(c.before), c.after) << c.before;
}

TEST(IapCatalogue, GearPacksCountStarAndPlaceInLetterOrder) {
    struct Case {
        int index;
        int star;
        int place;
        int diamonds;
    };
    // Each star has five consecutive indices in the order h, a, w, b, p. Index 23 is the second
    // from 22, so star 5, place 2. Index 32 has star 0 yet holds 20000 diamonds.
    for (const Case c : {Case{17, 6, 1, 4000}, Case{21, 6, 5, 4000}, Case{22, 5, 1, 2800}, Case{23, 5, 2, 2800},
                         Case{27, 4, 1, 2000}, Case{31, 4, 5, 2000}, Case{16, 0, 0, 0}, Case{32, 0, 0, 20000}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IapCatalogue::gearPackStar(c.index), c.star);
        EXPECT_EQ(IapCatalogue::gearPackPlace(c.index), c.place);
        EXPECT_EQ(IapCatalogue::goodsOf(c.index).diamonds, c.diamonds);
    }
}

class BoughtBeforeMarks : public TempSettingsStore {};

TEST_F(BoughtBeforeMarks, OnlyProductsOneToEightKeepTheirMark) {
    SaveData save;
    for (int index = 1; index <= 8; ++index) save.setdiabuyonoff(index, 1);
    save.setdiabuyonoff(20, 1);
    save.setdiabuyonoff(0, 1);
    EXPECT_EQ(save.getdiabuyonoff(20), 0);
    EXPECT_EQ(save.getdiabuyonoff(0), 0);
    for (int index = 1; index <= 8; ++index) EXPECT_EQ(save.getdiabuyonoff(index), 1) << index;
    // The stored key is the name with the index appended. The default is 0, so a 1 proves that the
    // mark reached the store.
    EXPECT_EQ(store().getInt("savsetdiabuyonoff8", 0), 1);
}

}  // namespace
