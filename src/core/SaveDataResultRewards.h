#pragma once

// The rewards a result hands to the screen that shows them, "savsetrecgameover[%i][%i]": a stage's
// ten cards in three columns, the illusion's five in six. Each reply writes them whole and each
// result reads them whole, through one kept row of the store.
class SaveDataResultRewards final {
public:
    static void set(int first, int second, int value);
    static int get(int first, int second);
    // The second index 0 .. count - 1 of the six first ones, second by second: values[second * 6 +
    // first] to [first][second], in that order (as many single writes would).
    static void setSlots(const int* values, int count);

    SaveDataResultRewards() = delete;
};
