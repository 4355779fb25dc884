#include "CavePages.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CodeRoutes.h"
#include "GameRules.h"
#include "PageTable.h"
#include "PlayPages.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kCaveCheck = 2;
constexpr int kCaveBattle = 2;
constexpr int kCaveSweep = 10;
constexpr int kCaves = 7;
constexpr int kMostBoxes = 3;
constexpr int kRunTickets = 3;
constexpr int kRunSweepTickets = 3;
// Daily quests the device counts for a run: 10 every result, 7 three for a sweep.
constexpr size_t kResultsQuest = 10;
constexpr size_t kSweepQuest = 7;
constexpr int kSweepQuestRuns = 3;

constexpr int kAllowed = 1;
constexpr int kCheckRefused = 0;
constexpr int kUseRefused = 10000;
constexpr int kResultRefused = 0;

void spendTickets(Player& p, std::int64_t now, int count) {
    for (int i = 0; i < count; ++i) GameRules::spendTicket(p, now);
}

// A ticket check of the cave lets a run in when three tickets are there; the tickets go with
// the ticket use that follows.
PageReply caveCheck(PageCall& call) {
    Player& p = call.player();
    if (GameRules::ticketsNow(p, call.now()) < kRunTickets) {
        return PageCall::refusedWith(kCheckRefused, "fewer than three stamina tickets for the cave");
    }
    p.cave.entryChecked = true;
    return PageCall::returning(kAllowed);
}

PageReply caveUse(PageCall& call, int kind) {
    Player& p = call.player();
    CaveRuns& runs = p.cave;
    if (kind == kCaveBattle && !runs.entryChecked) {
        return PageCall::refusedWith(kUseRefused, "no cave entry was checked for this ticket use");
    }
    const int held = GameRules::ticketsNow(p, call.now());
    if (held < kRunTickets) return PageCall::refusedWith(kUseRefused, "fewer than three stamina tickets");
    if (kind == kCaveSweep && p.sweepTickets < kRunSweepTickets) {
        return PageCall::refusedWith(kUseRefused, "fewer than three sweep tickets");
    }
    spendTickets(p, call.now(), kRunTickets);
    if (kind == kCaveSweep) {
        p.sweepTickets -= kRunSweepTickets;
        p.questValue[kSweepQuest] += kSweepQuestRuns;
    }
    // Every run ends in one result scene, which counts it.
    p.questValue[kResultsQuest] += 1;
    runs.entryChecked = false;
    runs.open = kind;
    runs.resultBooked = false;
    return PlayPages::ticketUseAnswer(call, kind);
}

// The result of the open run: its boxes (one to three, drawn by the device) as the cave's
// material in the first bag.
PageReply caveResult(PageCall& call) {
    const int boxes = call.intParam("boxvalue", 1, kMostBoxes);
    const int cave = call.intParam("whatcave", 1, kCaves);
    Player& p = call.player();
    CaveRuns& runs = p.cave;
    if (runs.open == 0) return PageCall::refusedWith(kResultRefused, "no cave run is open");
    if (runs.resultBooked) return PageCall::refusedWith(kResultRefused, "the run's result was already booked");
    if (p.progress[0] <= 10 * cave) return PageCall::refusedWith(kResultRefused, "that cave is not open yet");
    p.bag1[static_cast<size_t>(5 * cave - 1)] += boxes;
    runs.resultBooked = true;
    return PageCall::returning(kAllowed);
}

}  // namespace

void CavePages::add(PageTable& table) {
    CodeRoutes::wrap(table, "/ticketcheck3.php", {kCaveCheck}, [](PageCall& call, int) { return caveCheck(call); });
    CodeRoutes::wrap(table, "/ticketuse3.php", {kCaveBattle, kCaveSweep}, &caveUse);
    PageRoute result;
    result.method = "POST";
    result.path = "/caveend.php";
    result.framing = Framing::Plain;
    result.checksStamp = false;
    result.refusal = Refusal::ReturnCode;
    result.handler = &caveResult;
    table.add(std::move(result));
}

}  // namespace gameserver
