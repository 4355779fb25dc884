#include "DungeonPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ArenaPages.h"
#include "CodeRoutes.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "core/ValueData.h"

namespace gameserver {

namespace {

constexpr int kRefused = 10000;
constexpr int kNotBought = 0;
constexpr int kRaid = 0;
constexpr int kHell = 1;
// "contentsuse7" and "diause" codes, "ticketuse3" kinds and the hell end code.
constexpr int kRaidEntry = 3;
constexpr int kHellEntry = 5;
constexpr int kRaidBuy = 6;
constexpr int kHellBuy = 8;
constexpr int kRaidTicket = 5;
constexpr int kHellTicket = 6;
constexpr int kHellEnd = 2;
constexpr int kWorldRaidBuy = 4;
constexpr int kWorldRaidEnd = 4;  // "worldvsend2": the World raid's end
// The World raid's dragon, the strongest of the dragon tables: no run deals more than its HP.
constexpr int kWorldRaidGrade = 100;
constexpr int kWorldRaidPrice = 100;
constexpr int kTopGrade = 10;
constexpr int kRaidQuest = 13;
constexpr int kHellQuest = 9;
constexpr int kGoldMineQuest = 15;
constexpr std::int64_t kCycleMinutes = 720;
// Entries a day may buy by VIP level 0 to 12 (none above).
constexpr int kRaidBuys[13] = {0, 0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
constexpr int kHellBuys[13] = {0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
constexpr int kVipPoints[12] = {2000, 5000, 10000, 17000, 25000, 35000, 45000, 55000, 70000, 85000, 105000, 130000};

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

PageReply oneElement(Json::Value element) {
    Json::Value body(Json::arrayValue);
    body.append(std::move(element));
    return withBody(body);
}

Json::Value head(int code) {
    Json::Value e(Json::objectValue);
    e["return"] = code;
    return e;
}

int vipLevel(int points) {
    int level = 0;
    while (level < 12 && points >= kVipPoints[level]) ++level;
    return level;
}

void newDay(DungeonState& d, std::int64_t now) {
    const std::int64_t day = GameRules::dayOf(now);
    if (d.day == day) return;
    d.day = day;
    d.entries = {DungeonState::kDailyEntries, DungeonState::kDailyEntries};
    d.buys = {0, 0};
    d.worldRaidTickets = DungeonState::kWorldRaidTickets;
    d.worldRaidBuysLeft = DungeonState::kWorldRaidTickets;
}

double bestOf(const Player& p, int content) {
    return content == kRaid ? p.dungeon.raidBest : static_cast<double>(p.dungeon.hellBest);
}

// 1 + the accounts with a better record.
int rankOf(GameWorld& world, const Player& me, int content) {
    int rank = 1;
    for (const Player* other : world.everyPlayer())
        if (other->userIndex != me.userIndex && bestOf(*other, content) > bestOf(me, content)) ++rank;
    return rank;
}

// "drahellmyrank": code 1 the raid, 2 hell.
PageReply myRank(PageCall& call) {
    const int code = call.intParam("code", -1000000, 1000000);
    if (code != 1 && code != 2) return PageCall::refusedWith(kRefused, "no such ranking");
    Json::Value e = head(1);
    e["myrank"] = rankOf(call.world(), call.player(), code == 1 ? kRaid : kHell);
    return oneElement(e);
}

// "contentsuse7" 3 and 5: one of the day's entries; the entry granted and not yet fought is the
// same one when it is asked again.
PageReply entry(PageCall& call, int code) {
    const int content = code == kRaidEntry ? kRaid : kHell;
    DungeonState& d = call.player().dungeon;
    newDay(d, call.now());
    if (!d.entryGranted[content]) {
        if (d.entries[content] < 1) return PageCall::refusedWith(kRefused, "no entry left today");
        d.entries[content] -= 1;
        d.entryGranted[content] = true;
    }
    return oneElement(head(1));
}

// "diause" 6 and 8: an entry for 20 x buys + 30 diamonds, with none left, within the VIP level.
PageReply buy(PageCall& call, int code) {
    const int content = code == kRaidBuy ? kRaid : kHell;
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    newDay(d, call.now());
    if (d.entries[content] > 0) return PageCall::refusedWith(kNotBought, "entries are left");
    const int level = vipLevel(me.vipPoints);
    const int limit = content == kRaid ? kRaidBuys[level] : kHellBuys[level];
    if (d.buys[content] >= limit) return PageCall::refusedWith(kNotBought, "no buy left at this VIP level");
    const int price = 20 * d.buys[content] + 30;
    if (me.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= price;
    me.vipPoints += price;
    d.buys[content] += 1;
    d.entries[content] += 1;
    Json::Value e = head(1);
    e["code"] = code;
    e["result_goods"] = d.entries[content];
    e["result_buycount"] = d.buys[content];
    e["current_dia"] = me.diamonds;
    return oneElement(e);
}

// "ticketuse3" 5 and 6: the granted entry's battle begins.
PageReply ticketUse(PageCall& call, int kind) {
    const int content = kind == kRaidTicket ? kRaid : kHell;
    DungeonState& d = call.player().dungeon;
    if (!d.entryGranted[content]) return PageCall::refusedWith(kRefused, "no entry granted");
    d.entryGranted[content] = false;
    d.battleOpen[content] = true;
    // The battle counts its daily quest as it begins on the device.
    GameRules::countQuest(call.player(), content == kRaid ? kRaidQuest : kHellQuest);
    Json::Value e = head(1);
    e["code"] = kind;
    return oneElement(e);
}

std::vector<Json::Value> endElements(int rank) {
    Json::Value cards(Json::objectValue);
    for (int k = 0; k < 5; ++k) cards["realcode" + std::to_string(k)] = 0;
    Json::Value head0 = head(1);
    head0["realbox"] = 0;
    Json::Value ranks(Json::objectValue);
    ranks["realrank"] = rank;
    return {head0, cards, ranks};
}

Json::Value listOf(std::vector<Json::Value> elements) {
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : elements) body.append(std::move(element));
    return body;
}

// "drahellvspureend3" 2: hell's score (server-trusted) raises the best record.
PageReply hellEnd(PageCall& call, int) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    if (!d.battleOpen[kHell]) return PageCall::refusedWith(kRefused, "no hell battle open");
    d.battleOpen[kHell] = false;
    const int record = call.intParam("record", 0, 2147483647);
    d.hellBest = std::max<std::int64_t>(d.hellBest, record);
    return withBody(listOf(endElements(rankOf(call.world(), me, kHell))));
}

// "dragonraidend3": the damage (server-trusted, kept within 0 and the grade's dragon HP) raises
// the best record; the grade must be one the raid has opened, and the kill ("sucess") is the
// server's reckoning of the damage against the dragon's HP, which the client names too. A kill of
// the top grade opened opens the next; the grade pays 1,000 gold a step.
PageReply raidEnd(PageCall& call) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    const int grade = call.intParam("grade", 1, kTopGrade);
    const auto reported = FormParams::toInteger(call.textParam("record"));
    if (!reported) throw BadRequest("parameter \"record\" is not an integer");
    const int named = call.intParam("sucess", 0, 1);
    if (!d.battleOpen[kRaid]) return PageCall::refusedWith(kRefused, "no raid battle open");
    if (grade > d.raidStage) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch("grade " + std::to_string(grade) +
                                                                  " is not open: the raid stands at grade " +
                                                                  std::to_string(d.raidStage)));
    }
    const double hp = ValueData().dragonHpvalue(grade);
    const double record = std::clamp(static_cast<double>(*reported), 0.0, hp);
    const int killed = record >= hp ? 1 : 0;
    if (named != killed) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch("a record of " + std::to_string(*reported) + " against " +
                                                                  std::to_string(static_cast<long long>(hp)) +
                                                                  " HP is sucess " + std::to_string(killed) + ", not " +
                                                                  std::to_string(named)));
    }
    d.battleOpen[kRaid] = false;
    d.raidBest = std::max(d.raidBest, record);
    if (killed == 1 && grade == d.raidStage && d.raidStage < kTopGrade) d.raidStage += 1;
    const int gold = 1000 * grade;
    me.gold += gold;
    std::vector<Json::Value> e = endElements(rankOf(call.world(), me, kRaid));
    Json::Value stage(Json::objectValue);
    stage["raidstage"] = d.raidStage;
    stage["gold"] = gold;
    e.push_back(stage);
    return withBody(listOf(std::move(e)));
}

void addRaidTickets(const Player& p, Json::Value& e) {
    ArenaPages::addWorldTickets(p, e);
    e["raid_tiket"] = p.dungeon.worldRaidTickets;
    e["raid_tiketbuy"] = p.dungeon.worldRaidBuysLeft;
}

// "worldbuytiket2" 4: a cross-server raid ticket for 100 diamonds, two a day, with none left.
PageReply worldRaidBuy(PageCall& call, int) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    newDay(d, call.now());
    if (d.worldRaidTickets > 0) return PageCall::refusedWith(kNotBought, "raid tickets are left");
    if (d.worldRaidBuysLeft < 1) return PageCall::refusedWith(kNotBought, "no raid ticket buy left today");
    if (me.diamonds < kWorldRaidPrice) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= kWorldRaidPrice;
    d.worldRaidBuysLeft -= 1;
    d.worldRaidTickets += 1;
    Json::Value e = head(1);
    e["dia"] = me.diamonds;
    addRaidTickets(me, e);
    return oneElement(e);
}

// The place by best World raid damage among the accounts with a run; 0 without one.
int worldRaidRank(GameWorld& world, const Player& me) {
    if (me.dungeon.worldRaidDamage <= 0) return 0;
    int rank = 1;
    for (const Player* other : world.everyPlayer()) {
        if (other->userIndex != me.userIndex && other->dungeon.worldRaidDamage > me.dungeon.worldRaidDamage) ++rank;
    }
    return rank;
}

// "wolrdraidenter": the player's cross-server raid rank, best damage and tickets.
PageReply worldRaidInfo(PageCall& call) {
    Player& me = call.player();
    newDay(me.dungeon, call.now());
    Json::Value e = head(1);
    e["rank"] = worldRaidRank(call.world(), me);
    e["damage"] = me.dungeon.worldRaidDamage;
    e["raid_tiket"] = me.dungeon.worldRaidTickets;
    e["raid_tiketbuy"] = me.dungeon.worldRaidBuysLeft;
    return oneElement(e);
}

// "wolrdraidstart": a ticket for the cross-server raid.
PageReply worldRaidStart(PageCall& call) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    newDay(d, call.now());
    if (d.worldRaidTickets < 1) return PageCall::refusedWith(kRefused, "no raid ticket left");
    d.worldRaidTickets -= 1;
    d.worldRaidOpen = true;
    Json::Value e = head(1);
    e["raid_tiket"] = d.worldRaidTickets;
    e["raid_tiketbuy"] = d.worldRaidBuysLeft;
    return oneElement(e);
}

// "worldvsend2" code 4: the World raid's damage (server-trusted, kept within 0 and the World
// dragon's HP) closes the battle its ticket opened and keeps the best; the raid pays no cards.
PageReply worldRaidEnd(PageCall& call, int) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    const auto reported = FormParams::toInteger(call.textParam("record"));
    if (!reported) throw BadRequest("parameter \"record\" is not an integer");
    if (!d.worldRaidOpen) return PageCall::refusedWith(kRefused, "no World raid battle open");
    d.worldRaidOpen = false;
    const double most = ValueData().dragonHpvalue(kWorldRaidGrade);
    const double record = std::clamp(static_cast<double>(*reported), 0.0, most);
    d.worldRaidDamage = std::max(d.worldRaidDamage, record);
    std::vector<Json::Value> e(5, Json::Value(Json::objectValue));
    e[0]["return"] = 1;
    e[0]["realbox"] = 0;
    for (int k = 0; k < 5; ++k) {
        e[1]["realcode" + std::to_string(k)] = 0;
        e[1]["category" + std::to_string(k)] = 0;
    }
    e[2]["realrank"] = worldRaidRank(call.world(), me);
    e[2]["prerank"] = d.worldRaidDamage;  // the best, which the result shows
    e[3]["score"] = record;
    e[3]["count"] = 0;
    e[3]["total"] = d.worldRaidDamage;
    e[4]["newvson"] = me.arena.newRecord[0];
    e[4]["newpureon"] = me.arena.newRecord[1];
    return withBody(listOf(std::move(e)));
}

PageReply mineLevel(PageCall& call) {
    const Player& p = call.player();
    Json::Value e = head(1);
    e["level"] = p.goldMineLevel;
    e["gold_exp"] = p.goldMineExp;
    return oneElement(e);
}

// "goldmake3": client_gold 0 starts a cycle on an idle mine; an amount collects a cycle 7,200 s
// or more along and leaves the mine idle. The amount is the device's reckoning of the minutes its
// screen counted (server-trusted), at most what the mine made by the server's clock: the rate
// (10 x mine level + 2000) x player level a cycle of 720 minutes, doubled by the monthly gold,
// with a minute more for the two clocks.
PageReply mine(PageCall& call) {
    Player& me = call.player();
    DungeonState& d = me.dungeon;
    const int amount = call.intParam("client_gold", 0, 2147483647);
    const std::int64_t now = call.now();
    if (amount == 0) {
        if (d.mineEnd != 0) return PageCall::refusedWith(0, "a cycle is running");
        d.mineEnd = now + DungeonPages::kCycleSeconds;
    } else {
        if (d.mineEnd == 0) return PageCall::refusedWith(0, "no cycle to collect");
        if (now < d.mineEnd - DungeonPages::kCycleSeconds + DungeonPages::kEarliestCollect) {
            return PageCall::refusedWith(0, "the cycle is not two hours along");
        }
        const std::int64_t cycleStart = d.mineEnd - DungeonPages::kCycleSeconds;
        const std::int64_t minutes = std::min<std::int64_t>(kCycleMinutes, (now - cycleStart) / 60 + 1);
        const std::int64_t made = DungeonPages::mineYield(me.goldMineLevel, me.level, minutes, me.shop.monthlyGoldUntil > now);
        if (amount > made) {
            return PageCall::refusedWith(0, PageCall::mismatch("the mine made at most " + std::to_string(made) +
                                                               " gold, not " + std::to_string(amount)));
        }
        me.gold += amount;
        d.mineEnd = 0;
        // The collect's result scene counts the gold-mine quest.
        GameRules::countQuest(me, kGoldMineQuest);
    }
    Json::Value e = head(1);
    e["pasttime"] = 0;
    e["result_gold"] = me.gold;
    return oneElement(e);
}

}  // namespace

// Whole gold, rounded down, so that a whole cycle makes the rate's gold to the last piece.
std::int64_t DungeonPages::mineYield(int mineLevel, int playerLevel, std::int64_t minutes, bool monthlyGold) {
    const std::int64_t rate = (10 * std::int64_t{mineLevel} + 2000) * playerLevel;
    return rate * minutes * (monthlyGold ? 2 : 1) / kCycleMinutes;
}

namespace {

PageRoute route(const char* path, std::function<PageReply(PageCall&)> handler) {
    PageRoute r;
    r.method = "POST";
    r.path = path;
    r.refusal = Refusal::ReturnCode;
    r.handler = std::move(handler);
    return r;
}

}  // namespace

void DungeonPages::add(PageTable& table) {
    table.add(route("/drahellmyrank.php", &myRank));
    CodeRoutes::wrap(table, "/contentsuse7.php", {kRaidEntry, kHellEntry}, &entry);
    CodeRoutes::wrap(table, "/diause.php", {kRaidBuy, kHellBuy}, &buy);
    CodeRoutes::wrap(table, "/ticketuse3.php", {kRaidTicket, kHellTicket}, &ticketUse);
    CodeRoutes::wrap(table, "/drahellvspureend3.php", {kHellEnd}, &hellEnd);
    CodeRoutes::wrap(table, "/worldbuytiket2.php", {kWorldRaidBuy}, &worldRaidBuy);
    CodeRoutes::wrap(table, "/worldvsend2.php", {kWorldRaidEnd}, &worldRaidEnd);
    table.add(route("/dragonraidend3.php", &raidEnd));
    table.add(route("/wolrdraidenter.php", &worldRaidInfo));
    table.add(route("/wolrdraidstart.php", &worldRaidStart));
    table.add(route("/goldmake_enter.php", &mineLevel));
    table.add(route("/goldmake3.php", &mine));
}

void DungeonPages::fillUserValues(Player& p, std::int64_t now, Json::Value& e) {
    DungeonState& d = p.dungeon;
    newDay(d, now);
    e["uservalue24"] = d.entries[kRaid];
    e["uservalue26"] = d.entries[kHell];
    e["uservalue29"] = d.buys[kRaid];
    e["uservalue31"] = d.buys[kHell];
    e["uservalue32"] = static_cast<Json::Int64>(d.hellBest);
    e["uservalue33"] = d.raidBest;
    e["uservalue34"] = d.mineEnd != 0 ? 1 : 0;
    e["uservalue35"] = static_cast<Json::Int64>(d.mineEnd);
    e["raidstage"] = d.raidStage;
}

}  // namespace gameserver
