#pragma once

#include <string>

#include "core/Saturate.h"

class SaveData;

// The cave's rules that its confirmation, its result scene and the result's automatic sweep share:
// the ticket cap and the ticket clock after three tickets were spent, the draw of the reward
// boxes, the sweep's ticket test, the sweep's daily quest and the cave's reward material.
class CaveRules final {
public:
    CaveRules() = delete;

    static constexpr int kCaves = 7;
    // Tickets a run spends, and sweep tickets a sweep spends besides.
    static constexpr int kTickets = 3;
    static constexpr int kSweepTickets = 3;
    // The ticket use's content codes: a fought run and a sweep.
    static constexpr int kBattleContent = 102;
    static constexpr int kSweepContent = 105;
    // The verdict of a granted sweep.
    static constexpr int kSweepGranted = 10;

    // The player level + 4.
    static int ticketCap(int level) { return Saturate::add(level, 4); }

    // Where the full time stands after tickets were spent: with T tickets now, cap - 1, - 2 and
    // - 3 start it 600, 1200 and 1800 s from now; fewer move a running clock on by 1800 s; at
    // the cap or above it stays.
    static int ticketClock(int tickets, int cap, int now, int old);
    // The same on the stored values: the tickets now, the device clock and ticketstarttime.
    static void runTicketClock(SaveData& savedata, int cap);

    // Boxes of a draw m of 0..99: 0 to 23 one box, 24 to 73 two, 74 to 99 three.
    static int boxesFor(int m);
    // A draw of the C library's rand, as the battle and the sweeps draw.
    static int drawBoxes();

    // The message of a sweep the tickets do not allow (45 both short, 44 tickets, 42 sweep
    // tickets), 0 when they allow it.
    static int sweepRefusal(int tickets, int sweepTickets);

    // Daily quest 7 counts three runs a sweep; when it is done and not taken today the lobby's
    // quest menu gets its red dot and the lobby redraws.
    static void countSweepQuest(SaveData& savedata);

    // The cave's reward material: its bag slot (kind x 5 - 1), its name key and its picture.
    static int materialSlot(int cave) { return cave * 5 - 1; }
    static std::string materialKey(int cave);
    static std::string materialPicture(int cave);
};
