// What the reveal screens read out of the gear-result hand-off, and the book rule they share.
#include <gtest/gtest.h>

#include <vector>

#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "net/GearResultHandoff.h"

namespace {

using Card = GearResultHandoff::Card;
using Row = GearResultHandoff::MergeRow;

// Writes raw numbers into the hand-off's slots and checks the cards, merge rows and book marks
// that GearResultHandoff makes of them. Its functions are called without an object and meet the
// tests only in the stored values, so a test sets the category, star, count and slots it needs
// before it reads. BookRule adds no state of its own and checks which cards change the book.
class HandoffReaders : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        // 99 is no gear code (they run from 1 to 35), so a slot that a test did not fill is easy
        // to recognise.
        for (int i = 0; i < 50; ++i) data.setsendenhance(i, 99);
    }
    SaveData data;
};

TEST_F(HandoffReaders, BothReadingsOfACodeAgreeForEveryCode) {
    for (int code = 1; code <= 35; ++code) {
        // Five items to a star. Taking 1 off first keeps code 5 in star 1 and starts star 2 at
        // code 6.
        const int star = (code - 1) / 5 + 1;
        EXPECT_EQ(GearResultHandoff::cardOfCode(2, code), GearResultHandoff::cardOfStar(2, star, code)) << code;
    }
    EXPECT_EQ(GearResultHandoff::cardOfCode(3, 35), (Card{3, 7, 5}));
    EXPECT_EQ(GearResultHandoff::cardOfCode(3, 11), (Card{3, 3, 1}));
}

// A star or code at the ends of the int range reads wide: an item outside the book, never an
// overflow, and the book rule marks nothing for it.
TEST_F(HandoffReaders, StarsAndCodesAtTheIntEndsGiveItemsOutsideTheBook) {
    constexpr int kMax = 2147483647;
    // Written as a subtraction because 2147483648 itself does not fit an int.
    constexpr int kMin = -kMax - 1;
    const struct {
        int star;
        int code;
        int item;
    } cases[] = {{kMax, 35, kMin}, {kMin, 35, kMax}, {1, kMax, kMax}, {7, kMin, kMin}, {kMax, kMax, kMin}};
    // The item is the code less five for each star below the given one, held within the int range.
    // Star 7 with the lowest code would go 30 below it and stays at kMin; star 1 takes nothing
    // off, so kMax comes back unchanged.
    for (const auto& c : cases) {
        const Card card = GearResultHandoff::cardOfStar(2, c.star, c.code);
        EXPECT_EQ(card, (Card{2, c.star, c.item})) << c.star << " " << c.code;
        EXPECT_FALSE(GearResultHandoff::markFound(card));
    }
}

TEST_F(HandoffReaders, AComposeIsReadInItsStarAndCategoryUpToTheCount) {
    // The category comes from geardeptouchcnt, the star from realtempvalue4 and the number of
    // cards from realtempvalue3. In star 3 the codes 11, 15 and 13 become items 1, 5 and 3, in
    // slot order.
    data.setgeardeptouchcnt(4);
    data.setrealtempvalue4(3);
    data.setrealtempvalue3(3);
    data.setsendenhance(0, 11);
    data.setsendenhance(1, 15);
    data.setsendenhance(2, 13);
    EXPECT_EQ(GearResultHandoff::composeCards(), (std::vector<Card>{{4, 3, 1}, {4, 3, 5}, {4, 3, 3}}));

    // A count past the fifty slots reads fifty.
    data.setrealtempvalue3(51);
    EXPECT_EQ(GearResultHandoff::composeCards().size(), 50u);
    data.setrealtempvalue3(0);
    EXPECT_TRUE(GearResultHandoff::composeCards().empty());
}

TEST_F(HandoffReaders, MergeRowsAreTheSlotsWithAnIndexAndTheirCountsTenAbove) {
    // An index of -1 marks an unused slot. 0 is a real index, so the second row has to appear.
    const int index[10] = {7, 0, 34, -1, -1, -1, -1, -1, -1, -1};
    const int count[10] = {2, 5, 1, 0, 0, 0, 0, 0, 0, 0};
    GearResultHandoff::setMergeRows(index, count, 3);
    EXPECT_EQ(GearResultHandoff::mergeRows(), (std::vector<Row>{{7, 2}, {0, 5}, {34, 1}}));

    const int none[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const int zero[10] = {};
    GearResultHandoff::setMergeRows(none, zero, 0);
    EXPECT_TRUE(GearResultHandoff::mergeRows().empty());
    EXPECT_EQ(data.getrealtempvalue3(), 0);
}

TEST_F(HandoffReaders, DeEnhanceDrawAndRewardCardsReadTheirOwnSlots) {
    data.setgeardeptouchcnt(5);
    // Codes 26 and 30 are the first and last items of star 6; the category is the 5 set above.
    GearResultHandoff::setDeEnhanceResults(26, 30);
    EXPECT_EQ(GearResultHandoff::deEnhanceCards(), (std::vector<Card>{{5, 6, 1}, {5, 6, 5}}));
    // The de-enhance left sendenhance alone.
    EXPECT_EQ(data.getsendenhance(0), 99);

    data.setsendenhance(10, 35);
    data.setsendenhance(11, 1);
    // The arguments are category, first slot and number of cards. From slot 48 a request for five
    // therefore gives only slots 48 and 49.
    EXPECT_EQ(GearResultHandoff::drawCards(2, 10, 2), (std::vector<Card>{{2, 7, 5}, {2, 1, 1}}));
    // Nothing is read past slot 49.
    EXPECT_EQ(GearResultHandoff::drawCards(2, 48, 5).size(), 2u);

    for (int i = 0; i < 5; ++i) data.setbobcard(i, 16 + i);
    // Nine cards are asked for and the five reward slots are returned: codes 16 to 20 are items 1
    // to 5 of star 4.
    EXPECT_EQ(GearResultHandoff::rewardCards(4, 9), (std::vector<Card>{{4, 4, 1}, {4, 4, 2}, {4, 4, 3}, {4, 4, 4}, {4, 4, 5}}));
}

class BookRule : public HandoffReaders {};

TEST_F(BookRule, OnlyAnItemNeverFoundBecomesNewAndLightsTheBook) {
    struct Case {
        const char* name;
        int before;
        bool marked;
        int after;
    } cases[] = {{"never found", 0, true, 1}, {"already new", 1, false, 1}, {"seen", 2, false, 2}};
    for (const Case& c : cases) {
        // Both lights go out before each case, or the mark of the first case would still show in
        // the next two.
        data.setnewredonoff(1, 0);
        data.setmainvaluenew(0);
        // The book counts star and item from 0 but takes the category as it is, so card 3,5,2 sits
        // at 3,4,1.
        data.setbooknewonoff(3, 4, 1, c.before);
        EXPECT_EQ(GearResultHandoff::markFound(Card{3, 5, 2}), c.marked) << c.name;
        EXPECT_EQ(data.getbooknewonoff(3, 4, 1), c.after) << c.name;
        EXPECT_EQ(data.getnewredonoff(1), c.marked ? 1 : 0) << c.name;
        EXPECT_EQ(data.getmainvaluenew(), c.marked ? 9 : 0) << c.name;
    }
}

TEST_F(BookRule, ADuplicatedNewItemIsMarkedOnce) {
    data.setbooknewonoff(1, 0, 2, 0);
    data.setbooknewonoff(1, 0, 3, 2);
    // The first card turns its entry from 0 to 1, and its repeat then finds 1 and is not counted.
    // The third card was already seen, and its 2 must not fall back to 1.
    EXPECT_EQ(GearResultHandoff::markFound(std::vector<Card>{{1, 1, 3}, {1, 1, 3}, {1, 1, 4}}), 1);
    EXPECT_EQ(data.getbooknewonoff(1, 0, 2), 1);
    EXPECT_EQ(data.getbooknewonoff(1, 0, 3), 2);
}

TEST_F(BookRule, ItemsOutsideTheBookMarkNothing) {
    data.setmainvaluenew(0);
    // Each card breaks one limit: categories 100 and 6, stars 0 and 8, items 0 and 6. Stars 1 to 7
    // and items 1 to 5 lie inside.
    for (const Card& c : {Card{100, 1, 1}, Card{6, 1, 1}, Card{1, 0, 5}, Card{1, 8, 1}, Card{1, 1, 0}, Card{1, 1, 6}}) {
        EXPECT_FALSE(GearResultHandoff::markFound(c)) << c.category << " " << c.star << " " << c.item;
    }
    EXPECT_EQ(data.getmainvaluenew(), 0);
    EXPECT_EQ(data.getnewredonoff(1), 0);
}

}  // namespace
