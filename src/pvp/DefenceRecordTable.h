#pragma once

#include <string>

// The stored defence record that the record requests (17, across servers 136) leave: ten rows,
// each an attacker's name in the settings store ("purevsrecordid%i") and nine int columns
// (SaveData recpurevsvalue(column, row)): 0 the arena outcome, 1 level, 2 rank, 3 face, 4 the
// row's state (the outcome in the cross-server and guild lists; 0 shows the red mark; revenge
// only at 1), 5 the attacker's user index, 6 the recorded fight, 7 his guild, 8 his server.
class DefenceRecordTable final {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 9;

    enum Column : int {
        RESULT = 0,
        LEVEL = 1,
        RANK = 2,
        FACE = 3,
        STATE = 4,
        USER = 5,
        FIGHT = 6,
        GUILD = 7,
        SERVER = 8,
    };

    static std::string name(int row);
    static int value(int column, int row);
    // A row with a record: its column 0 is not 0.
    static bool holdsRecord(int row) { return value(RESULT, row) != 0; }

    DefenceRecordTable() = delete;
};
