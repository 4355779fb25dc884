/*
 * Finds an item picture's position in a fixed table, with the code as row and the folder as
 * column. Folders or codes outside the table and empty cells all end in the same default position,
 * so only the returned flag tells them from a real entry. The variant that returns a position
 * drops that flag.
 */
#include "pvp/MiniGearItemOffset.h"

namespace {

// A signed char ends at 127, which is enough for the largest y here, 104. A real entry must not
// have y 0, since that marks a gap; x is not looked at.
struct Cell {
    signed char x;
    signed char y;  // 0: no entry
};

// Must match the rows below: a row too few would be filled with zeros and read as having no entry.
constexpr int kCodes = 30;
constexpr int kFolders = 5;

// Columns: folders 1, 2, 3, 4 and 8; rows: codes 1 to 30.
constexpr Cell kCells[kCodes][kFolders] = {
    {{5, 98}, {5, 99}, {5, 99}, {5, 97}, {5, 98}},     // 1
    {{5, 98}, {5, 100}, {3, 101}, {5, 95}, {5, 98}},   // 2
    {{5, 99}, {5, 99}, {5, 100}, {5, 103}, {5, 100}},  // 3
    {{5, 97}, {5, 100}, {3, 100}, {4, 98}, {5, 99}},   // 4
    {{5, 96}, {5, 100}, {5, 100}, {5, 99}, {5, 100}},  // 5
    {{5, 96}, {5, 98}, {5, 99}, {0, 0}, {5, 99}},      // 6
    {{5, 96}, {5, 100}, {5, 100}, {5, 97}, {5, 99}},   // 7
    {{5, 96}, {5, 99}, {5, 99}, {5, 102}, {5, 100}},   // 8
    {{5, 98}, {5, 99}, {5, 99}, {4, 99}, {5, 100}},    // 9
    {{5, 96}, {5, 99}, {5, 99}, {5, 99}, {5, 99}},     // 10
    {{5, 98}, {5, 98}, {5, 99}, {0, 0}, {5, 101}},     // 11
    {{5, 99}, {5, 98}, {5, 101}, {5, 97}, {5, 101}},   // 12
    {{5, 97}, {5, 100}, {4, 100}, {5, 104}, {5, 99}},  // 13
    {{5, 96}, {5, 98}, {5, 98}, {5, 100}, {5, 100}},   // 14
    {{5, 96}, {5, 99}, {5, 100}, {5, 100}, {5, 100}},  // 15
    {{5, 99}, {5, 99}, {5, 99}, {0, 0}, {5, 101}},     // 16
    {{5, 99}, {5, 98}, {5, 99}, {5, 97}, {5, 99}},     // 17
    {{5, 99}, {5, 98}, {5, 98}, {5, 101}, {5, 100}},   // 18
    {{5, 99}, {5, 98}, {3, 98}, {5, 97}, {5, 100}},    // 19
    {{5, 99}, {5, 98}, {5, 101}, {5, 100}, {5, 100}},  // 20
    {{5, 98}, {5, 98}, {3, 100}, {0, 0}, {5, 100}},    // 21
    {{5, 98}, {5, 98}, {4, 100}, {5, 99}, {5, 100}},   // 22
    {{5, 100}, {5, 100}, {5, 100}, {5, 100}, {5, 101}},  // 23
    {{5, 98}, {5, 98}, {3, 100}, {5, 97}, {5, 100}},   // 24
    {{5, 99}, {5, 99}, {5, 99}, {5, 100}, {5, 100}},   // 25
    {{5, 100}, {5, 99}, {5, 101}, {0, 0}, {5, 101}},   // 26
    {{5, 99}, {5, 100}, {3, 100}, {5, 97}, {5, 101}},  // 27
    {{5, 99}, {5, 99}, {5, 99}, {5, 99}, {5, 99}},     // 28
    {{5, 96}, {5, 100}, {5, 100}, {5, 99}, {5, 100}},  // 29
    {{5, 99}, {5, 100}, {3, 101}, {3, 99}, {5, 100}},  // 30
};

// The column is not the folder number: 1 to 4 move down by one and 8 takes the last column, 4. The
// -1 must be caught before the table is indexed.
int columnOf(int folder) {
    switch (folder) {
        case 1: case 2: case 3: case 4: return folder - 1;
        case 8: return 4;
        default: return -1;
    }
}

}  // namespace

// Writes the position on every path, so a caller may use it whatever is returned. Folder 8 with
// code 2 reads row 1, column 4 and gives (5, 98).
bool MiniGearItemOffset::find(int folder, int code, engine::Vec2& at) {
    const int column = columnOf(folder);
    if (column < 0 || code < 1 || code > kCodes) {
        at = engine::Vec2(kDefaultX, kDefaultY);
        return false;
    }
    const Cell& cell = kCells[code - 1][column];
    // Only folder 4 has gaps, at codes 6, 11, 16, 21 and 26.
    if (cell.y == 0) {
        at = engine::Vec2(kDefaultX, kDefaultY);
        return false;
    }
    at = engine::Vec2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    return true;
}

engine::Vec2 MiniGearItemOffset::of(int folder, int code) {
    engine::Vec2 at;
    find(folder, code, at);
    return at;
}
