#pragma once

// SaveData's values a whole row at a time, where a reply writes a table and a screen reads it
// back: the same values as SaveData's one-entry accessors.
class SaveDataRows final {
public:
    // Entries 0 to count - 1 of recrankvalue row `first` (in memory), as a list reply stores its
    // columns and a list reads them back.
    static void setrecrankrow(int first, const int* values, int count);
    static void setrecrankrow(int first, const double* values, int count);
    static void getrecrankrow(int first, double* values, int count);

    // Entries 0 to count - 1 of sendvspuregear row `first` ("savsetsendvspuregear[%i][%i]"),
    // rows 0 to 7 kept as rows of the store.
    static void setsendvspuregearrow(int first, const int* values, int count);

    // An opponent's build as a contents entry stores it, in the order of the single setters:
    // for each skill s of 5, recskill[s], recsangdelun[s][0..5] and serversangdeskillupcnt[s];
    // then for each gear slot i of 11, recsangdegear[i] and serversangdeganghwa[i].
    static constexpr int kOpponentBuildValues = 5 * 8 + 11 * 2;
    static void setopponentbuild(const int (&values)[kOpponentBuildValues]);

    SaveDataRows() = delete;
};
