/*
 * Passes reply results to the reveal screens through shared SaveData slots, and turns the codes
 * found there into cards. The writers fill the slots, the readers decode them without clearing
 * them, and markFound enters the cards in the collection book. Several kinds of result share
 * sendenhance, realtempvalue3 and realtempvalue4, so a result has to be read before the next
 * writer runs.
 */
#include "net/GearResultHandoff.h"

#include "core/Saturate.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"

void GearResultHandoff::setComposeResults(const int (&codes)[kComposeSlots]) {
    SaveData().setsendenhancerow(codes, kComposeSlots);
}

void GearResultHandoff::setMergeRows(const int (&index)[kMergeRows], const int (&count)[kMergeRows], int rows) {
    SaveData data;
    // The arrays hold ten entries, so a row count from a reply is brought into 0..10 before it
    // limits the reads.
    if (rows < 0) rows = 0;
    if (rows > kMergeRows) rows = kMergeRows;
    for (int k = 0; k < kMergeRows; ++k) {
        // Unused rows get -1 because 0 is a real material index; mergeRows skips the negative
        // ones.
        data.setsendenhance(k, k < rows ? index[k] : -1);
        data.setsendenhance(k + kMergeRows, k < rows ? count[k] : 0);
    }
    data.setrealtempvalue3(rows);
}

void GearResultHandoff::setDeEnhanceResults(int first, int second) {
    SaveData data;
    data.setbobcard(0, first);
    data.setbobcard(1, second);
}

void GearResultHandoff::setDrawResults(const int (&codes)[kDrawSlots]) {
    SaveData().setsendenhancerow(codes, kDrawSlots);
}

void GearResultHandoff::setPackResults(int category, int star, int first, int second) {
    SaveData data;
    // The count and the star go where composeCards looks for them, so a pack can be read as a
    // compose with two results.
    data.setrealtempvalue3(2);
    data.setrealtempvalue4(star);
    data.setgeardeptouchcnt(category);
    static constexpr int kCleared[kComposeSlots] = {};
    // The row is cleared before the two codes are written; the other way round, clearing would
    // wipe them.
    data.setsendenhancerow(kCleared, kComposeSlots);
    data.setsendenhance(0, first);
    data.setsendenhance(1, second);
}

void GearResultHandoff::setVideoGear(int code, int category) {
    SaveData data;
    data.setsendenhance(0, code);
    // This slot holds a star in the compose and pack layouts but a category here, so composeCards
    // would misread it.
    data.setrealtempvalue4(category);
}

// ----- readers --------------------------------------------------------------------------------

GearResultHandoff::Card GearResultHandoff::cardOfStar(int category, int star, int code) {
    // Wide, and kept in the int range: a code or star from an odd hand-off gives an item outside
    // the book, which nothing marks, instead of an overflow.
    return Card{category, star, Saturate::into(int64_t{code} - 5 * int64_t{star} + 5)};
}

GearResultHandoff::Card GearResultHandoff::cardOfCode(int category, int code) {
    // Code 12 gives star 3, item 2. Code 35 leaves no remainder and gives star 7, item 5, where
    // the general formula would give star 8, item 0.
    const int item = code % 5;
    if (item == 0) return Card{category, code / 5, 5};
    return Card{category, code / 5 + 1, item};
}

std::vector<GearResultHandoff::Card> GearResultHandoff::composeCards() {
    SaveData data;
    const int category = data.getgardeptouchcnt();
    const int star = data.getrealtempvalue4();
    int count = data.getrealtempvalue3();
    if (count > kComposeSlots) {
        engine::log("!!!! compose hand-off: %d results, the reveal shows %d", count, kComposeSlots);
        count = kComposeSlots;
    }
    std::vector<Card> cards;
    // A count of zero or less gives no cards. An empty slot within the count still gives one: code
    // 0 with star 3 becomes item -10, which markFound refuses.
    for (int n = 0; n < count; ++n) cards.push_back(cardOfStar(category, star, data.getsendenhance(n)));
    return cards;
}

std::vector<GearResultHandoff::MergeRow> GearResultHandoff::mergeRows() {
    SaveData data;
    std::vector<MergeRow> rows;
    for (int i = 0; i < kMergeRows; ++i) {
        const int index = data.getsendenhance(i);
        if (index >= 0) rows.push_back(MergeRow{index, data.getsendenhance(i + kMergeRows)});
    }
    return rows;
}

std::vector<GearResultHandoff::Card> GearResultHandoff::deEnhanceCards() {
    SaveData data;
    const int category = data.getgardeptouchcnt();
    return {cardOfCode(category, data.getbobcard(0)), cardOfCode(category, data.getbobcard(1))};
}

std::vector<GearResultHandoff::Card> GearResultHandoff::drawCards(int category, int first, int count) {
    SaveData data;
    std::vector<Card> cards;
    for (int n = 0; n < count && first + n < kComposeSlots; ++n) {
        // Slots before the row are skipped but still use up the count: first -1 with count 3 reads
        // slots 0 and 1.
        if (first + n < 0) continue;
        cards.push_back(cardOfCode(category, data.getsendenhance(first + n)));
    }
    return cards;
}

std::vector<GearResultHandoff::Card> GearResultHandoff::rewardCards(int category, int count) {
    SaveData data;
    std::vector<Card> cards;
    for (int n = 0; n < count && n < kRewardCards; ++n) cards.push_back(cardOfCode(category, data.getbobcard(n)));
    return cards;
}

bool GearResultHandoff::markFound(const Card& card) {
    // Checked before the book is touched, since star and item less one serve as its indexes.
    if (card.category < 1 || card.category > 5 || card.star < 1 || card.star > 7 || card.item < 1 || card.item > 5) {
        return false;
    }
    SaveData data;
    if (data.getbooknewonoff(card.category, card.star - 1, card.item - 1) != 0) return false;
    data.setbooknewonoff(card.category, card.star - 1, card.item - 1, 1);
    data.setnewredonoff(1, 1);
    data.setmainvaluenew(9);
    return true;
}

int GearResultHandoff::markFound(const std::vector<Card>& cards) {
    int marked = 0;
    // Cards are marked in turn, so the second of two equal cards finds its entry already set and
    // is not counted.
    for (const Card& card : cards) marked += markFound(card) ? 1 : 0;
    return marked;
}
