#pragma once

#include <array>
#include <string>

// The arenas' stored opponent block: the int table SaveData sendvspuregear(row, column) and the
// opponents' names under "vspurerefreshid0" to "vspurerefreshid2", both in the settings store.
// The opponent-list replies (vspurerefresh2, worldvspurerefresh) write it; the arenas, their
// fights and the player sheet read it. Rows:
//   0, 1, 2   gear codes of opponent 0, 1, 2 by column (0 to 5: GearSlot 1 to 6; 6 to 8 kept)
//   3, 4      level and rank of opponent = column; rank 0 is an empty place
//   5, 6, 7   +levels of opponent 0, 1, 2, by the columns of rows 0 to 2
//   8, 9, 10  user index, server number and score (the last two cross-server) of opponent = column
//   11, 12    the cross-server fight of the arena and of the pure arena still open: column 0 the
//             other player's server (the rank after a local pure fight), column 1 the user index
class ArenaOpponentTable final {
public:
    static constexpr int kOpponents = 3;
    static constexpr int kShownSlots = 6;
    static constexpr int kLevelRow = 3;
    static constexpr int kRankRow = 4;
    static constexpr int kPlusRow = 5;
    static constexpr int kUserIndexRow = 8;
    static constexpr int kServerRow = 9;
    static constexpr int kScoreRow = 10;
    static constexpr int kPendingVsRow = 11;
    static constexpr int kPendingPureRow = 12;

    struct Opponent {
        std::string name;
        int level = 0;
        int rank = 0;
        std::array<int, kShownSlots> gear{};
        std::array<int, kShownSlots> plus{};
        int userIndex = 0;
        int server = 0;
        int score = 0;

        bool empty() const { return rank == 0; }
    };

    struct PendingFight {
        int server = 0;
        int userIndex = 0;

        // Both parts are needed to take the fight up again.
        bool open() const { return server >= 1 && userIndex >= 1; }
    };

    // Opponent 0 to 2 as stored (anything else: an empty place).
    static Opponent opponent(int i);
    static std::string nameKey(int i);
    static std::string name(int i);
    static int value(int row, int column);

    static PendingFight pending(int row);
    static void setPending(int row, int server, int userIndex);

    ArenaOpponentTable() = delete;
};
