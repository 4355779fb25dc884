#pragma once

#include <cstdint>
#include <string>

// SaveData's values a whole row at a time, where a reply writes a table and a screen reads it
// back on the same frame: the same values as SaveData's one-entry accessors.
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

    // The opponents' part of sendvspuregear (the gear and +levels, rows 0 to 2 and 5 to 7; the
    // levels, ranks and user indexes, columns 0 to 2 of rows 3, 4 and 8) and their names
    // (ArenaOpponentTable), as an opponent-list reply has just stored them all: held for the
    // frame they were stored in, where the arena that reply opens reads them from here instead
    // of every key again. Writes of those rows reach the held copy too; the next frame or
    // dropheldopponents (the game's end) lets it go.
    static void holdstoredopponents(const std::string (&names)[3]);
    // Columns 0 to count - 1 of a held row, or nullptr where they are not all held.
    static const int* heldsendvspuregearrow(int first, int count);
    static bool heldopponentname(int i, std::string& name);
    static void dropheldopponents();
    // Every write of a sendvspuregear entry (SaveData's) passes here.
    static void noteopponentcell(int first, int second, int value);
    // A count that moves with every write of an opponent's entry of sendvspuregear (rows 0 to 10,
    // through SaveData or a row; not the open fights of rows 11 and 12): an arena that read the
    // opponents at one count finds the same values there while the count stands.
    static std::uint64_t opponentwrites();

    // An opponent's build as a contents entry stores it, in the order of the single setters:
    // for each skill s of 5, recskill[s], recsangdelun[s][0..5] and serversangdeskillupcnt[s];
    // then for each gear slot i of 11, recsangdegear[i] and serversangdeganghwa[i].
    static constexpr int kOpponentBuildValues = 5 * 8 + 11 * 2;
    static void setopponentbuild(const int (&values)[kOpponentBuildValues]);

    SaveDataRows() = delete;
};
