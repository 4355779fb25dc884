#include "TowerPages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CodeRoutes.h"
#include "GameRules.h"
#include "GameTables.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "PlayPages.h"
#include "Player.h"
#include "RewardBooking.h"
#include "RewardRows.h"

namespace gameserver {

namespace {

constexpr int kReported = 1;
constexpr int kRefused = 0;
constexpr int kGiveUpTicket = 11;        // "ticketuse3": the run left from the pause
constexpr int kTicketUseRefused = 10000;
constexpr int kMostRewards = 10;
constexpr int kMostAmount = 100000000;

// The reward table's content kind of the tower's floors.
constexpr int kTowerRows = 1;

// One reported reward: kind, item index, amount.
using Booked = RewardEntry;

bool readNumber(const std::string& text, int min, int max, int& out) {
    if (text.empty() || text.size() > 10) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-'))) return false;
    }
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

// "kind_index_amount" entries joined by ","; empty for none. Throws BadRequest when malformed.
std::vector<Booked> readRewards(const std::string& text) {
    std::vector<Booked> out;
    if (text.empty()) return out;
    if (text.back() == ',') throw BadRequest("tower rewards end in a separator");
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        std::stringstream parts(entry);
        std::string kind, index, amount, extra;
        std::getline(parts, kind, '_');
        std::getline(parts, index, '_');
        std::getline(parts, amount, '_');
        Booked b;
        if (std::getline(parts, extra, '_') || !readNumber(kind, 1, 17, b.kind) || !readNumber(index, 0, 2005, b.index) ||
            !readNumber(amount, 0, kMostAmount, b.amount)) {
            throw BadRequest("tower reward \"" + entry + "\" is not kind_index_amount");
        }
        out.push_back(b);
        if (out.size() > static_cast<size_t>(kMostRewards)) throw BadRequest("more than ten tower rewards");
    }
    return out;
}

// Why the floor's report cannot be booked, empty when it can: the device draws one reward from
// each of the floor's rows of the reward table, and the server books every kind they give. A
// floor the table gives no row for is the table's gap, not the device's fault.
std::string rewardProblem(PageCall& call, int floor, const std::vector<Booked>& rewards) {
    const std::vector<const ObjRewardInfo*> rows = call.world().tables().rewardRows(kTowerRows, floor);
    if (rows.empty()) return "the reward table gives no row of tower floor " + std::to_string(floor);
    const std::string mismatch = RewardRows::mismatchOf(rows, rewards, "tower floor " + std::to_string(floor));
    if (!mismatch.empty()) return mismatch;
    return RewardBooking::problemOf(call.world(), rewards);
}

PageReply answer(const Player& p, std::int64_t now, bool sweep) {
    Json::Value e(Json::objectValue);
    e["return"] = kReported;
    e["best_stage"] = p.tower.best;
    e["now_stage"] = p.tower.floor;
    e["result_ticket"] = GameRules::ticketsNow(p, now);
    if (sweep) e["result_sotang"] = p.sweepTickets;
    e["take_event_goods"] = 0;
    e["result_event_goods"] = p.eventGoods;
    return PageCall::withElement(std::move(e));
}

// The floor's battle the ticket check opened, reported once: won, its rewards booked and the floor
// one up; lost, the ticket spent only.
PageReply battleReport(PageCall& call) {
    const int floor = call.intParam("stage", 1, 1000000);
    const int outcome = call.intParam("success", 0, 2);
    const std::vector<Booked> rewards = readRewards(call.textParam("reward"));
    Player& p = call.player();
    if (!p.tower.battleOpen) return PageCall::refusedWith(kRefused, "no tower battle open");
    if (floor != p.tower.floor) return PageCall::refusedWith(kRefused, "the report is not of the floor the player stands on");
    if (const std::string why = rewardProblem(call, floor, rewards); !why.empty()) return PageCall::refusedWith(kRefused, why);
    if (!GameRules::spendTicket(p, call.now())) return PageCall::refusedWith(kRefused, "no stamina ticket for the tower");
    p.tower.battleOpen = false;
    if (outcome == 1) {
        RewardBooking::book(call.world(), p, rewards, call.now());
        p.tower.floor = floor + 1;
        p.tower.best = std::max(p.tower.best, p.tower.floor);
    }
    p.tower.lastRewards = call.textParam("reward");
    return answer(p, call.now(), false);
}

PageReply sweepReport(PageCall& call) {
    const int floor = call.intParam("stage", 1, 1000000);
    const std::vector<Booked> rewards = readRewards(call.textParam("reward"));
    Player& p = call.player();
    if (floor != p.tower.floor) return PageCall::refusedWith(kRefused, "the sweep is not of the floor the player stands on");
    if (p.tower.best <= 1 || floor > p.tower.best) return PageCall::refusedWith(kRefused, "that floor was not reached yet");
    if (const std::string why = rewardProblem(call, floor, rewards); !why.empty()) return PageCall::refusedWith(kRefused, why);
    if (GameRules::ticketsNow(p, call.now()) < 1 || p.sweepTickets < 1) {
        return PageCall::refusedWith(kRefused, "no ticket or no sweep ticket for the tower");
    }
    GameRules::spendTicket(p, call.now());
    p.sweepTickets -= 1;
    RewardBooking::book(call.world(), p, rewards, call.now());
    p.tower.floor = floor + 1;
    p.tower.best = std::max(p.tower.best, p.tower.floor);
    p.tower.lastRewards = call.textParam("reward");
    return answer(p, call.now(), true);
}

// A battle given up from its pause ("ticketuse3" kind 11) spends its stamina ticket as a lost
// one does and ends it; the floor stays.
PageReply giveUp(PageCall& call, int kind) {
    Player& p = call.player();
    if (!p.tower.battleOpen) return PageCall::refusedWith(kTicketUseRefused, "no tower battle open");
    if (!GameRules::spendTicket(p, call.now())) {
        return PageCall::refusedWith(kTicketUseRefused, "no stamina ticket for the tower");
    }
    p.tower.battleOpen = false;
    return PlayPages::ticketUseAnswer(call, kind);
}

PageRoute report(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    return route;
}

}  // namespace

void TowerPages::add(PageTable& table) {
    table.add(report("/dungeonend5.php", &battleReport));
    table.add(report("/dungeonsotangend3.php", &sweepReport));
    CodeRoutes::wrap(table, "/ticketuse3.php", {kGiveUpTicket}, &giveUp);
}

void TowerPages::addToFullLoad(const Player& player, Json::Value& element) {
    element["dungeronstage"] = player.tower.floor;
    element["dungeronbeststage"] = player.tower.best;
}

}  // namespace gameserver
