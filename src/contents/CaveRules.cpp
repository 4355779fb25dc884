/*
 * Works out the ticket clock, box draws, sweep refusals, quest progress and material names from
 * the arguments, with thin wrappers that add the stored values, the device clock or a random
 * number. Nothing is kept between calls; what lasts goes into the SaveData handed in. The clock
 * rule expects the three tickets to be off the count already.
 */
#include "contents/CaveRules.h"

#include <cstdint>
#include <cstdlib>

#include "core/Saturate.h"
#include "core/SaveData.h"
#include "engine/base/Clock.h"

namespace {

constexpr int kTicketSeconds = 600;
constexpr int kSweepQuest = 7;
constexpr int kSweepQuestRuns = 3;
constexpr int kSweepQuestDone = 5;
constexpr int kQuestMenu = 3;
constexpr int kQuestReadyRedraw = 7;

}  // namespace

int CaveRules::ticketClock(int tickets, int cap, int now, int old) {
    // Wide: the old time and the counts come from the server.
    const int64_t missing = static_cast<int64_t>(cap) - tickets;
    if (missing <= 0) return old;
    // Three or fewer missing after a spend of three means the count was at the cap or above before
    // it, so no clock was running and the new one starts from now.
    if (missing <= kTickets) return Saturate::add(now, kTicketSeconds * missing);
    return Saturate::add(old, kTicketSeconds * kTickets);
}

void CaveRules::runTicketClock(SaveData& savedata, int cap) {
    const int now = static_cast<int>(engine::Clock::wallSeconds());
    savedata.setticketstarttime(ticketClock(savedata.getmyticketvalue(), cap, now, savedata.getticketstarttime()));
}

int CaveRules::boxesFor(int m) {
    if (m <= 23) return 1;
    if (m <= 73) return 2;
    return 3;
}

int CaveRules::drawBoxes() { return boxesFor(std::rand() % 100); }

int CaveRules::sweepRefusal(int tickets, int sweepTickets) {
    const bool ticketsShort = tickets < kTickets;
    const bool sweepsShort = sweepTickets < kSweepTickets;
    if (ticketsShort && sweepsShort) return 45;
    if (ticketsShort) return 44;
    if (sweepsShort) return 42;
    return 0;
}

void CaveRules::countSweepQuest(SaveData& savedata) {
    const int progress = Saturate::add(savedata.getquestvalue(kSweepQuest), kSweepQuestRuns);
    savedata.setquestvalue(kSweepQuest, progress);
    // Progress is not held at 5: from 4 a sweep stores 7, and later sweeps set the dot again while
    // the reward waits.
    if (progress >= kSweepQuestDone && savedata.getquesttodayonoff(kSweepQuest) == 0) {
        savedata.setnewredonoff(kQuestMenu, 1);
        savedata.setmainvaluenew(kQuestReadyRedraw);
    }
}

// Cave 2 gives "material10", one above its slot 9.
std::string CaveRules::materialKey(int cave) { return "material" + std::to_string(cave * 5); }

std::string CaveRules::materialPicture(int cave) { return "Item/5/" + std::to_string(cave) + "-5.png"; }
