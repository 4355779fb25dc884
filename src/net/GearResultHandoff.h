#pragma once

// The SaveData values through which a reply hands what the player obtained to the card-reveal
// screen that opens once the wait is over: sendenhance, bobcard, realtempvalue3, realtempvalue4
// and the selected category. Each writer sets every slot its reveal reads, so nothing of an
// earlier reply shows through.
class GearResultHandoff final {
public:
    static constexpr int kComposeSlots = 50;
    static constexpr int kMergeRows = 10;
    static constexpr int kDrawSlots = 11;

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

    GearResultHandoff() = delete;
};
