#pragma once

#include <vector>

// The SaveData values through which a reply hands what the player obtained to the card-reveal
// screen that opens once the wait is over: sendenhance, bobcard, realtempvalue3, realtempvalue4
// and the selected category. Each writer sets every slot its reveal reads, so nothing of an
// earlier reply shows through. The readers below are the one place the layouts are read and the
// one place the collection book is marked; every reveal goes through them.
class GearResultHandoff final {
public:
    static constexpr int kComposeSlots = 50;
    static constexpr int kMergeRows = 10;
    static constexpr int kDrawSlots = 11;
    static constexpr int kRewardCards = 5;
    // The gear codes (and crystal steps) a card can show: 1 to 35, 0 for none; stars 1 to 7.
    static constexpr int kLastCode = 35;
    static constexpr int kLastStar = 7;
    // The verdict of a compose or merge reply that carries none (too short, or the key absent):
    // no success, so nothing is handed on and the screen shows that the server refused.
    static constexpr int kNoVerdict = -1;

    // ----- writers (reply parsers)

    // A compose: the result codes in sendenhance 0..49 (0 for an empty slot).
    static void setComposeResults(const int (&codes)[kComposeSlots]);
    // A material-bag merge: rows of (0-based material index, count) in sendenhance 0..9 and
    // 10..19 (index -1 and count 0 past the last row), the number of rows in realtempvalue3.
    static void setMergeRows(const int (&index)[kMergeRows], const int (&count)[kMergeRows], int rows);
    // A de-enhance: the two gears obtained in bobcard 0 and 1.
    static void setDeEnhanceResults(int first, int second);
    // A gacha draw: the drawn codes in sendenhance 0..10.
    static void setDrawResults(const int (&codes)[kDrawSlots]);
    // A granted gear pack: two cards of the star in realtempvalue4 and the category, the rest of
    // sendenhance 0.
    static void setPackResults(int category, int star, int first, int second);
    // The gear video's card: its code in sendenhance 0 and its category in realtempvalue4.
    static void setVideoGear(int code, int category);

    // ----- readers (reveal screens)

    // One revealed item: category, star 1..7 and item number 1..5.
    struct Card {
        int category = 0;
        int star = 0;
        int item = 0;
        bool operator==(const Card&) const = default;
    };
    // One merge row: the material's index 0..34 in its bag and how many were given.
    struct MergeRow {
        int index = -1;
        int count = 0;
        bool operator==(const MergeRow&) const = default;
    };

    // A code read by a screen that is given the star: item = code - 5 x star + 5.
    static Card cardOfStar(int category, int star, int code);
    // A code read without the star: star code / 5 + 1 and item code % 5, item 0 being item 5
    // of star code / 5 (the same star and item for codes 1..35).
    static Card cardOfCode(int category, int code);

    // The gear compose: realtempvalue3 results (at most 50) of star realtempvalue4 in the
    // category gardeptouchcnt, slot n of sendenhance being result n.
    static std::vector<Card> composeCards();
    // The merge: the rows of sendenhance 0..9 whose index is 0 or more, with the count ten
    // slots above; never more than ten.
    static std::vector<MergeRow> mergeRows();
    // The de-enhance: the two gears of bobcard 0 and 1 in the category gardeptouchcnt.
    static std::vector<Card> deEnhanceCards();
    // Slots first..first + count - 1 of sendenhance read without the star, in the category.
    static std::vector<Card> drawCards(int category, int first, int count);
    // bobcard 0..count - 1 (at most five) read without the star, in the category.
    static std::vector<Card> rewardCards(int category, int count);

    // The book rule of every reveal: an item never found (booknewonoff 0) becomes new (1), the
    // book's red dot in the town lights (newredonoff 1) and mainvaluenew asks for a redraw (9);
    // items already new or seen stay. Answers whether the item was marked now. Items outside
    // the book (no category 1..5, star 1..7, item 1..5) mark nothing.
    static bool markFound(const Card& card);
    // Marks each card once; answers how many were new.
    static int markFound(const std::vector<Card>& cards);

    GearResultHandoff() = delete;
};
