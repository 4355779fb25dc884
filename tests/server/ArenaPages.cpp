/*
 * Runs the two arenas, index 0 "vs" and index 1 "pure", each with a ladder on this server and one
 * across servers. A request code picks the arena, and the handlers work on the ArenaState inside
 * the Player: entries, buys, ranks, open fights and defence records. A local fight goes through
 * contentsUse, which opens it, ticketUse, which spends the entry, and arenaEnd, which closes it
 * and may swap ranks. A cross-server fight spends its ticket in worldContents and closes in
 * worldEnd. Replies are JSON arrays read by position, so the order of elements is part of the
 * protocol.
 */
#include "ArenaPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "RankingPages.h"
#include "ShopPages.h"

namespace gameserver {

namespace {

// The return code for a refused arena request; the purchase refusals mostly use kNotBought
// instead.
constexpr int kRefused = 10000;
constexpr int kNotBought = 0;
// Limits the rows sent, not the player count reported with them.
constexpr int kRankingRows = 50;
// Fight codes of "contentsuse7": the arena, the pure arena and the player sheet.
constexpr int kSheet = 6;
// The end report's codes: a won and a lost fight of each arena.
constexpr int kVsWon = 3;
constexpr int kPureWon = 4;
constexpr int kVsLost = 5;
constexpr int kPureLost = 6;
// The arenas' daily quests: a fight counts one; the first rank stands for all three.
constexpr int kArenaQuests[2] = {11, 16};
constexpr int kTopRankQuestValue = 3;
// The VIP levels' first points, as the client counts them.
constexpr int kVipPoints[12] = {2000, 5000, 10000, 17000, 25000, 35000, 45000, 55000, 70000, 85000, 105000, 130000};

// Builds the numbered keys of the replies: "id" and 3 give "id3".
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}


// A reply of these elements, in order.
Json::Value listOf(std::vector<Json::Value> elements) {
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : elements) body.append(std::move(element));
    return body;
}

// Any int the page takes as it comes (a user index, a rank, a server number).
int anyInt(PageCall& call, const char* key) { return call.intParam(key, -2147483647, 2147483647); }
// A request code.
int codeOf(PageCall& call, const char* key = "code") { return call.intParam(key, -1000000, 1000000); }

// Counts the thresholds reached: 12000 points pass 2000, 5000 and 10000 but not 17000, so the
// level is 3. Below 2000 it is 0, and the level < 12 test keeps the index inside the table at the
// top.
int vipLevel(int points) {
    int level = 0;
    while (level < 12 && points >= kVipPoints[level]) ++level;
    return level;
}

// Takes the buys already made today: the first costs 30, the second 35, the third 40.
int entryPrice(int buys) { return 30 + 5 * buys; }

// Takes the buys still left, counted before the purchase, so the price rises as the number falls:
// 5 left costs 30, 4 left 50, and the last one 110.
int worldEntryPrice(int buysLeft) {
    if (buysLeft >= 5) return 30;
    switch (buysLeft) {
        case 4: return 50;
        case 3: return 70;
        case 2: return 90;
        default: return 110;
    }
}

// A new server day gives every arena its entries and buys back.
void newDay(Player& p, std::int64_t now) {
    // Handlers call this before they read or spend a daily counter; otherwise yesterday's numbers
    // would decide. A second call on the same day changes nothing. Ranks, open fights and records
    // are not reset by it.
    const std::int64_t today = GameRules::dayOf(now);
    ArenaState& a = p.arena;
    if (a.day == today) return;
    a.day = today;
    a.entries = {ArenaState::kDailyEntries, ArenaState::kDailyEntries};
    a.buys = {0, 0};
    a.worldTickets = {ArenaState::kDailyEntries, ArenaState::kDailyEntries};
    a.worldBuysLeft = {ArenaState::kDailyWorldBuys, ArenaState::kDailyWorldBuys};
}

// Every account takes a place in a ladder the first time the ladder is looked at, in the order
// the accounts were made, below those already placed.
void placeEveryone(GameWorld& world, int arena, bool crossServer) {
    // Two passes: the first finds the worst rank given so far, the second hands out the next ones.
    // Ranks 1, 0, 2, 0 become 1, 3, 2, 4. Rank 0 means not yet placed, so code that sorts or
    // compares ranks runs this first.
    std::vector<Player*> players = world.everyPlayer();
    int last = 0;
    for (Player* p : players) last = std::max(last, crossServer ? p->arena.worldRank[arena] : p->arena.rank[arena]);
    for (Player* p : players) {
        int& rank = crossServer ? p->arena.worldRank[arena] : p->arena.rank[arena];
        if (rank == 0) rank = ++last;
        // Best ranks are kept for the local ladder alone; 0 stands for none yet, and a smaller
        // number is better.
        if (!crossServer && (p->arena.best[arena] == 0 || rank < p->arena.best[arena])) p->arena.best[arena] = rank;
    }
}

int rankIn(const Player& p, int arena, bool crossServer) {
    return crossServer ? p.arena.worldRank[arena] : p.arena.rank[arena];
}

// Up to three opponents near the player's rank, the better ranked first choice, in a random order.
std::vector<Player*> drawOpponents(PageCall& call, int arena, bool crossServer) {
    Player& me = call.player();
    std::vector<Player*> others;
    for (Player* p : call.world().everyPlayer()) {
        if (p->userIndex != me.userIndex) others.push_back(p);
    }
    const int mine = rankIn(me, arena, crossServer);
    // For a player at rank 5 among ranks 1 to 7, the distances run from -4 to 2 and the order
    // becomes 4, 3, 2, 1, 6, 7. The cut below then keeps 4, 3, 2, 1 and 6.
    std::stable_sort(others.begin(), others.end(), [&](const Player* a, const Player* b) {
        const int da = rankIn(*a, arena, crossServer) - mine;
        const int db = rankIn(*b, arena, crossServer) - mine;
        // Better ranks (negative distance) before worse ones, nearer before farther.
        if ((da < 0) != (db < 0)) return da < 0;
        return std::abs(da) < std::abs(db);
    });
    if (others.size() > 5) others.resize(5);
    // Shuffles the five nearest from the back, so that the cut to three does not pick the same
    // opponents each time.
    for (size_t i = others.size(); i > 1; --i) {
        std::swap(others[i - 1], others[static_cast<size_t>(call.world().roll(static_cast<int>(i)))]);
    }
    if (others.size() > 3) others.resize(3);
    // The drawn three go back into ladder order: the shuffle decides who is drawn, not the place
    // they are shown in.
    std::stable_sort(others.begin(), others.end(), [&](const Player* a, const Player* b) {
        return rankIn(*a, arena, crossServer) < rankIn(*b, arena, crossServer);
    });
    return others;
}

// Arena 0 fills the vs_ keys and arena 1 the pure_ keys. Several cross-server replies carry this
// block so the client's counts stay current.
void addTickets(const Player& p, Json::Value& e) {
    e["vs_tiket"] = p.arena.worldTickets[0];
    e["vs_tiketbuy"] = p.arena.worldBuysLeft[0];
    e["pure_tiket"] = p.arena.worldTickets[1];
    e["pure_tiketbuy"] = p.arena.worldBuysLeft[1];
}

// The three opponents in the reply's positions: names, levels, ranks, the gear of each, the
// player's ranks, the +levels of each, the user indexes (and, across servers, the servers, the
// scores and the tickets).
PageReply opponentList(PageCall& call, bool crossServer) {
    const int code = codeOf(call);
    if (code != 1 && code != 2) {
        // The local list carries no verdict: a refusal must not read as an empty list.
        if (!crossServer) return PageCall::forbidden("no arena " + std::to_string(code));
        return PageCall::refusedWith(kRefused, "no arena " + std::to_string(code));
    }
    const int arena = code - 1;
    Player& me = call.player();
    newDay(me, call.now());
    // Must come before the draw, which measures distances between ranks; an unplaced player would
    // count as rank 0, ahead of the first.
    placeEveryone(call.world(), arena, crossServer);
    const std::vector<Player*> drawn = drawOpponents(call, arena, crossServer);
    // Positions: names 0, levels 1, ranks 2, gear 3 to 5, own rank 6, best rank 7, +levels 8 to
    // 10, user indexes 11. Across servers, 12 holds the servers, 13 the scores and 14 the tickets.
    std::vector<Json::Value> e(crossServer ? 15 : 12, Json::Value(Json::objectValue));
    e[0]["return"] = 1;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Player& o = *drawn[i];
        const int n = static_cast<int>(i);
        e[0][numbered("sangdeid", n)] = o.nickname;
        e[1][numbered("sangdelv", n)] = o.level;
        e[2][numbered("sangderank", n)] = rankIn(o, arena, crossServer);
        for (int k = 0; k < 9; ++k) {
            // Relies on at most three opponents: the last one fills elements 5 and 10. A fourth
            // would write into 6, the player's own rank, and 11, the user indexes.
            e[3 + i][numbered("sangdegear", k)] = o.equipped[static_cast<size_t>(k)];
            e[8 + i][numbered("sangdeganghwa", k)] = o.equippedPlus[static_cast<size_t>(k)];
        }
        // Sent as text here, while the ranking page sends user indexes as numbers.
        e[11][numbered("sangdeindex", n)] = std::to_string(o.userIndex);
        if (crossServer) {
            e[12][numbered("sangdeserver", n)] = call.world().options().serverNumber;
            e[13][numbered("sangdescore", n)] = o.arena.worldScore[arena];
        }
    }
    e[6]["myrank"] = rankIn(me, arena, crossServer);
    // No best rank is kept across servers, so the current one is sent in its place.
    e[7]["bestrank"] = crossServer ? me.arena.worldRank[arena] : me.arena.best[arena];
    if (crossServer) addTickets(me, e[14]);
    return withBody(listOf(std::move(e)));
}

// A player's battle build in the reply's positions (skills, runes, gear, +levels, skill tiers,
// guild donations), after the head.
Json::Value buildReply(const Player& o, Json::Value head) {
    // Fills positions 0 to 9: head, skill levels, five rune sets (2 to 6), gear, +levels and skill
    // tiers. Callers append what follows, so an element added here would shift their parts.
    Json::Value body(Json::arrayValue);
    head["lv"] = o.level;
    body.append(head);
    Json::Value skills(Json::objectValue);
    for (int s = 0; s < 5; ++s) skills[numbered("skill", s)] = o.skills[static_cast<size_t>(s)].level;
    body.append(skills);
    for (int s = 0; s < 5; ++s) {
        Json::Value runes(Json::objectValue);
        for (int slot = 1; slot <= 6; ++slot) {
            // The key counts rune slots from 1 while the array counts from 0: lun0-1 is runes[0]
            // of the first skill, and lun4-6 is runes[5] of the last.
            runes["lun" + std::to_string(s) + "-" + std::to_string(slot)] =
                o.skills[static_cast<size_t>(s)].runes[static_cast<size_t>(slot - 1)];
        }
        body.append(runes);
    }
    Json::Value gear(Json::objectValue);
    Json::Value plus(Json::objectValue);
    // Eleven slots here, against the nine that the opponent list shows.
    for (int k = 0; k < 11; ++k) {
        gear[numbered("sangdegear", k)] = o.equipped[static_cast<size_t>(k)];
        plus[numbered("sangdeganghwa", k)] = o.equippedPlus[static_cast<size_t>(k)];
    }
    body.append(gear);
    body.append(plus);
    Json::Value tiers(Json::objectValue);
    for (int s = 0; s < 5; ++s) tiers[numbered("sangdeskilllv", s)] = o.skills[static_cast<size_t>(s)].tier;
    body.append(tiers);
    return body;
}

// Null both for an unknown user index and for the caller's own, so one test covers both.
const Player* opponentOf(PageCall& call, int userIndex) {
    const Player* o = call.world().find(userIndex);
    return o && o->userIndex != call.player().userIndex ? o : nullptr;
}

// "contentsuse7": the build of an arena opponent to fight, or of a player whose sheet opens.
PageReply contentsUse(PageCall& call) {
    const int code = codeOf(call);
    const int startRank = anyInt(call, "startrank");
    const int index = anyInt(call, "sangde_index");
    Player& me = call.player();
    newDay(me, call.now());
    const Player* o = call.world().find(index);
    if (!o) return PageCall::refusedWith(kRefused, "no player " + std::to_string(index));
    Json::Value head(Json::objectValue);
    head["return"] = 1;
    // Returns before any fight state is touched, so opening a sheet needs no entry, and a player
    // may open their own.
    if (code == kSheet) {
        Json::Value body = buildReply(*o, head);
        body.append(Json::Value(Json::arrayValue));
        return withBody(body);
    }
    if (code != 1 && code != 2) return PageCall::refusedWith(kRefused, "contents " + std::to_string(code) + " not modelled");
    const int arena = code - 1;
    if (!opponentOf(call, index)) return PageCall::refusedWith(kRefused, "the player cannot fight themself");
    ArenaFight& fight = me.arena.fight[arena];
    // The fetch of the opponent of the fight still open is that fight again.
    const bool again = fight.open && fight.opponent == index;
    // Tests for an entry without taking it; ticketUse takes it later. A repeated fetch skips the
    // test, because its entry may already be spent and the count down to 0.
    if (!again && me.arena.entries[arena] < 1) return PageCall::refusedWith(kRefused, "no arena entry left");
    // Opens the fight with its entry marked unspent. Choosing another opponent replaces a fight
    // still open, and an entry already spent on that one does not come back.
    if (!again) fight = ArenaFight{true, false, index, startRank};
    Json::Value body = buildReply(*o, head);
    // An empty array keeps the position after the skill tiers filled.
    body.append(Json::Value(Json::arrayValue));
    return withBody(body);
}

// The end report's head (no cards: the arenas pay none here) and its empty card row; across
// servers each card also names its category.
std::vector<Json::Value> endElements(bool crossServer) {
    Json::Value head(Json::objectValue);
    head["return"] = 1;
    head["realbox"] = 0;
    Json::Value cards(Json::objectValue);
    for (int k = 0; k < 5; ++k) {
        cards[numbered("realcode", k)] = 0;
        if (crossServer) cards[numbered("category", k)] = 0;
    }
    return {head, cards};
}

// The attack on the defender's record, the cross-server one for a fight across servers; the
// attacker is a player of this server.
void recordDefence(Player& defender, int arena, const Player& attacker, bool attackerWon, int attackerRank,
                   bool crossServer, int server) {
    std::deque<ArenaRecord>& records = crossServer ? defender.arena.worldRecords[arena] : defender.arena.records[arena];
    // Newest first, so row 0 of the record page is the latest attack. The 1 after the head gear
    // marks the record as new until defenceRecord clears it.
    records.push_front(ArenaRecord{attacker.nickname, attackerWon ? 1 : 0, attacker.level, attackerRank,
                                   attacker.equipped[0], 1, attacker.userIndex, server});
    while (records.size() > ArenaState::kRecords) records.pop_back();
    // One flag per arena serves both the local and the cross-server list.
    defender.arena.newRecord[arena] = 1;
}

// The winner of a fight against a better ranked player takes that rank; the other moves down.
void exchangeRanks(Player& winner, Player& loser, int arena, bool crossServer) {
    int& w = crossServer ? winner.arena.worldRank[arena] : winner.arena.rank[arena];
    int& l = crossServer ? loser.arena.worldRank[arena] : loser.arena.rank[arena];
    // Nothing moves when the loser already stands lower or has no place yet. Otherwise the two
    // swap: a winner at 8 who beats rank 3 gets 3 and the loser gets 8, while the players between
    // them keep their ranks. Ranks therefore stay unique.
    if (l >= w || l == 0) return;
    std::swap(w, l);
    // Runs after the swap, so w is the new rank. A best of 0 means none and must not win the
    // minimum.
    if (!crossServer) winner.arena.best[arena] = std::min(winner.arena.best[arena] == 0 ? w : winner.arena.best[arena], w);
}

// "drahellvspureend3" of an arena fight: the outcome the client reports (server-trusted).
PageReply arenaEnd(PageCall& call) {
    const int code = codeOf(call);
    if (code != kVsWon && code != kVsLost && code != kPureWon && code != kPureLost) {
        return PageCall::refusedWith(kRefused, "end code " + std::to_string(code) + " not modelled");
    }
    // Codes 3 and 5 belong to arena 0, codes 4 and 6 to arena 1.
    const int arena = code == kVsWon || code == kVsLost ? 0 : 1;
    const bool won = code == kVsWon || code == kPureWon;
    Player& me = call.player();
    ArenaFight& fight = me.arena.fight[arena];
    if (!fight.open) return PageCall::refusedWith(kRefused, "no arena fight open");
    // Set by ticketUse, so a fight that was fetched but never paid for cannot be reported as won.
    if (!fight.entrySpent) return PageCall::refusedWith(kRefused, "the fight's entry was not spent");
    Player* o = call.world().find(fight.opponent);
    // Closed before the result is applied and whether or not the opponent is still found, so the
    // same report sent twice is refused the second time.
    fight.open = false;
    if (o) {
        // Taken before the exchange, because the defender's record shows the rank the attack came
        // from, not the one it won.
        const int rankBefore = me.arena.rank[arena];
        if (won) exchangeRanks(me, *o, arena, false);
        recordDefence(*o, arena, me, won, rankBefore, false, call.world().options().serverNumber);
    }
    // After the exchange, so a win that has just reached rank 1 counts at once.
    if (won) ArenaPages::topRankQuests(me);
    std::vector<Json::Value> e = endElements(false);
    e.emplace_back(Json::objectValue);
    e[2]["realrank"] = me.arena.rank[arena];
    return withBody(listOf(std::move(e)));
}

// "diause" of an arena entry (codes 4 and 5), within the buys the VIP level allows.
PageReply buyEntry(PageCall& call) {
    const int code = codeOf(call);
    // The same page also serves two daily buys that are not arena entries; the shop handles those.
    if (code == 2 || code == 3) return ShopPages::dailyBuy(call, code);
    if (code != 4 && code != 5) return PageCall::refusedWith(kNotBought, "diamond use " + std::to_string(code) + " not modelled");
    const int arena = code - 4;
    Player& me = call.player();
    newDay(me, call.now());
    ArenaState& a = me.arena;
    if (a.entries[arena] > 0) return PageCall::refusedWith(kNotBought, "entries are left");
    // The VIP level is the number of buys a day: 12000 points give level 3 and so three buys, and
    // level 0 gives none.
    if (a.buys[arena] >= vipLevel(me.vipPoints)) return PageCall::refusedWith(kNotBought, "no buy left at this VIP level");
    const int price = entryPrice(a.buys[arena]);
    if (me.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= price;
    // The diamonds spent also count as VIP points, so a buy can lift the level and with it the
    // buys allowed today.
    me.vipPoints += price;
    a.buys[arena] += 1;
    a.entries[arena] += 1;
    Json::Value e(Json::objectValue);
    e["return"] = 1;
    e["code"] = code;
    e["result_goods"] = a.entries[arena];
    e["result_buycount"] = a.buys[arena];
    e["current_dia"] = me.diamonds;
    return withBody(listOf({e}));
}

// "worldcontentuse": a cross-server fight (101, 102), the open one taken up again (1, 2 with
// revs 1), or a cross-server sheet (1, 2).
PageReply worldContents(PageCall& call) {
    const int code = codeOf(call);
    const int server = anyInt(call, "sangde_server");
    const int index = anyInt(call, "sangde_index");
    const int revs = call.intParam("revs", 0, 1);
    Player& me = call.player();
    newDay(me, call.now());
    // This server is the one cross-server opponent source here, so a different server number is
    // refused.
    if (server != call.world().options().serverNumber) return PageCall::refusedWith(kRefused, "no such server");
    const Player* o = call.world().find(index);
    if (!o) return PageCall::refusedWith(kRefused, "no player " + std::to_string(index));
    Json::Value head(Json::objectValue);
    head["return"] = 1;
    const bool fightCode = code == 101 || code == 102;
    // Sheets from other rankings leave the fights alone. As in the reply at the end, tickets
    // follow the build at position 10 and an empty array at 11.
    if (code >= 3 && code <= 9) {
        // The sheet of a player of another content's ranking.
        Json::Value body = buildReply(*o, head);
        Json::Value tickets(Json::objectValue);
        addTickets(me, tickets);
        body.append(tickets);
        body.append(Json::Value(Json::arrayValue));
        return withBody(body);
    }
    if (!fightCode && code != 1 && code != 2) return PageCall::refusedWith(kRefused, "code not modelled");
    // Codes 101 and 1 both mean arena 0, codes 102 and 2 arena 1.
    const int arena = fightCode ? code - 101 : code - 1;
    ArenaFight& fight = me.arena.worldFight[arena];
    // Codes 1 and 2 with revs 0 skip this block and just show the sheet, without opening a fight
    // or spending a ticket.
    if (fightCode || revs == 1) {
        if (!opponentOf(call, index)) return PageCall::refusedWith(kRefused, "the player cannot fight themself");
        const bool again = fight.open && fight.opponent == index;
        // Taking a fight up again requires the same opponent still open; it never starts a new
        // one.
        if (revs == 1 && !again) return PageCall::refusedWith(kRefused, "no such fight open");
        if (!again) {
            if (me.arena.worldTickets[arena] < 1) return PageCall::refusedWith(kRefused, "no cross-server ticket");
            // The ticket goes when the fight opens, unlike the local arena where ticketUse takes
            // the entry. That is why the fight is stored as already paid, and why fetching the
            // same opponent again costs nothing.
            me.arena.worldTickets[arena] -= 1;
            fight = ArenaFight{true, true, index, o->arena.worldRank[arena]};
        }
    }
    Json::Value body = buildReply(*o, head);
    Json::Value tickets(Json::objectValue);
    addTickets(me, tickets);
    body.append(tickets);
    body.append(Json::Value(Json::arrayValue));
    return withBody(body);
}

// "worldvsend2" of a cross-server arena fight (codes 1 and 2): its outcome (server-trusted).
PageReply worldEnd(PageCall& call) {
    const int code = codeOf(call);
    if (code != 1 && code != 2) return PageCall::refusedWith(kRefused, "end code not modelled");
    const int arena = code - 1;
    const int index = anyInt(call, "sangde_index");
    // Three values are accepted, but only 1 counts as a win; 0 and 2 are both recorded as a failed
    // attack.
    const int win = call.intParam("win", 0, 2);
    Player& me = call.player();
    ArenaFight& fight = me.arena.worldFight[arena];
    // The index must match the open fight, so a late report about an earlier opponent cannot close
    // the current one.
    if (!fight.open || fight.opponent != index) return PageCall::refusedWith(kRefused, "no such fight open");
    fight.open = false;
    // Kept from before the exchange for both the defender's record and prerank in the reply.
    const int before = me.arena.worldRank[arena];
    Player* o = call.world().find(index);
    if (o && win == 1) {
        exchangeRanks(me, *o, arena, true);
        // A win pays ten points even when the opponent stood lower and no ranks were swapped.
        me.arena.worldScore[arena] += 10;
    }
    if (o) recordDefence(*o, arena, me, win == 1, before, true, call.world().options().serverNumber);
    std::vector<Json::Value> e = endElements(true);
    // endElements gives two elements; this adds three empty objects for the rank, the scores and
    // the flags below.
    e.resize(5, Json::Value(Json::objectValue));
    e[2]["realrank"] = me.arena.worldRank[arena];
    e[2]["prerank"] = before;
    e[3]["score"] = me.arena.worldScore[arena];
    e[3]["count"] = 0;
    e[3]["total"] = me.arena.worldScore[arena];
    // These flags are about attacks on the reporting player, not about the fight just ended.
    e[4]["newvson"] = me.arena.newRecord[0];
    e[4]["newpureon"] = me.arena.newRecord[1];
    return withBody(listOf(std::move(e)));
}

// "worldbuytiket2": a cross-server entry (codes 1 and 2), five a day at rising prices.
PageReply worldBuy(PageCall& call) {
    const int code = codeOf(call);
    if (code != 1 && code != 2) return PageCall::refusedWith(kRefused, "no such arena");
    const int arena = code - 1;
    Player& me = call.player();
    newDay(me, call.now());
    ArenaState& a = me.arena;
    if (a.worldTickets[arena] > 0) return PageCall::refusedWith(kNotBought, "tickets are left");
    if (a.worldBuysLeft[arena] < 1) return PageCall::refusedWith(kNotBought, "no buy left today");
    // Priced before the count goes down: the first buy of the day sees 5 left and costs 30, the
    // next sees 4 and costs 50.
    const int price = worldEntryPrice(a.worldBuysLeft[arena]);
    if (me.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= price;
    a.worldBuysLeft[arena] -= 1;
    a.worldTickets[arena] += 1;
    Json::Value e(Json::objectValue);
    e["return"] = 1;
    e["dia"] = me.diamonds;
    addTickets(me, e);
    return withBody(listOf({e}));
}

// "wolrdbattlecheck": the cross-server fight still open, if any (codes 1 and 2).
PageReply battleCheck(PageCall& call) {
    const int code = codeOf(call);
    if (code != 1 && code != 2) return PageCall::refusedWith(kRefused, "no such arena");
    // Only reads the fight. Zeros for server and index tell the client that none is open.
    const ArenaFight& fight = call.player().arena.worldFight[code - 1];
    Json::Value e(Json::objectValue);
    e["return"] = 1;
    e["sangde_server"] = fight.open ? call.world().options().serverNumber : 0;
    e["sangde_index"] = fight.open ? fight.opponent : 0;
    return withBody(listOf({e}));
}

// "rank" (codes 4 and 5) and "worldrank" (codes 1 and 2): the ladder's top fifty.
PageReply ranking(PageCall& call, bool crossServer) {
    const int code = codeOf(call);
    // Maps cross-server codes 1 and 2, or local codes 4 and 5, to arenas 0 and 1. Any other result
    // belongs to another ranking, which RankingPages answers.
    const int arena = crossServer ? code - 1 : code - 4;
    if (arena != 0 && arena != 1) return RankingPages::otherContent(call, code, crossServer);
    // Needed before the sort: an unplaced player has rank 0 and would otherwise head the list.
    placeEveryone(call.world(), arena, crossServer);
    std::vector<Player*> players = call.world().everyPlayer();
    std::stable_sort(players.begin(), players.end(), [&](const Player* a, const Player* b) {
        return rankIn(*a, arena, crossServer) < rankIn(*b, arena, crossServer);
    });
    std::vector<Json::Value> e(8, Json::Value(Json::objectValue));
    e[0]["return"] = 1;
    for (size_t i = 0; i < players.size() && i < kRankingRows; ++i) {
        const Player& p = *players[i];
        const int n = static_cast<int>(i);
        e[0][numbered("id", n)] = p.nickname;
        e[1][numbered("index", n)] = p.userIndex;
        e[2][numbered("head", n)] = p.equipped[0];
        e[3][numbered("lv", n)] = p.level;
        e[4][numbered("record", n)] = static_cast<double>(crossServer ? p.arena.worldScore[arena] : 0);
        // The same position carries the server number across servers and the best rank in the
        // local ladder, under different keys.
        e[4][numbered(crossServer ? "serverid" : "vsdaytoprank", n)] =
            crossServer ? call.world().options().serverNumber : p.arena.best[arena];
    }
    const Player& me = call.player();
    e[5]["myrank"] = rankIn(me, arena, crossServer);
    e[6]["myrecord"] = static_cast<double>(crossServer ? me.arena.worldScore[arena] : 0);
    if (!crossServer) e[6]["mydaytoprank"] = me.arena.best[arena];
    // Counts the whole ladder: with 80 players the reply has 50 rows and a count of 80.
    e[7]["count"] = static_cast<int>(players.size());
    return withBody(listOf(std::move(e)));
}

// "loserecordtouch2" and "worldloserecord" (vspure 1 and 2): the last ten attacks on the player
// in this server's arena or across servers, each list its own; read, they are no longer new.
PageReply defenceRecord(PageCall& call, bool crossServer) {
    const int code = codeOf(call, "vspure");
    // This reply has no return element, so a refusal is sent as forbidden rather than as a code
    // the client could not find.
    if (code != 1 && code != 2) return PageCall::forbidden("record " + std::to_string(code) + " not modelled");
    const int arena = code - 1;
    Player& me = call.player();
    std::vector<Json::Value> e(crossServer ? 10 : 9, Json::Value(Json::objectValue));
    std::deque<ArenaRecord>& records = crossServer ? me.arena.worldRecords[arena] : me.arena.records[arena];
    for (size_t i = 0; i < records.size(); ++i) {
        const ArenaRecord& r = records[i];
        const int n = static_cast<int>(i);
        e[0][numbered("id", n)] = r.attacker;
        e[1][numbered("whatlose", n)] = r.attackerWon;
        e[2][numbered("lv", n)] = r.level;
        e[3][numbered("rank", n)] = r.rank;
        e[4][numbered("headgear", n)] = r.headGear;
        e[5][numbered("newonoff", n)] = r.isNew;
        e[6][numbered("sangdae", n)] = r.attackerIndex;
        // Simply the row number, so it changes as newer attacks push a record down.
        e[7][numbered("vsindex", n)] = n;
        e[8][numbered("guildindex", n)] = 0;
        if (crossServer) e[9][numbered("sangdaeserver", n)] = r.attackerServer;
    }
    // Cleared after the rows are filled: this reply still shows new attacks with newonoff 1, and
    // the next one shows them with 0.
    for (ArenaRecord& r : records) r.isNew = 0;
    me.arena.newRecord[arena] = 0;
    return withBody(listOf(std::move(e)));
}

// Refusals go out as a return code unless the caller asks otherwise, as the pages registered with
// Refusal::Forbidden do.
PageRoute route(const char* path, std::function<PageReply(PageCall&)> handler, Refusal refusal = Refusal::ReturnCode) {
    PageRoute r;
    r.method = "POST";
    r.path = path;
    r.refusal = refusal;
    r.handler = std::move(handler);
    return r;
}

}  // namespace

// Gives code outside this file the same build layout, positions 0 to 9, with the caller's own
// head.
Json::Value ArenaPages::buildOf(const Player& player, Json::Value head) { return buildReply(player, std::move(head)); }

void ArenaPages::add(PageTable& table) {
    // The lambdas fix crossServer, so one handler serves the local and the cross-server page.
    table.add(route("/vspurerefresh2.php", [](PageCall& call) { return opponentList(call, false); }, Refusal::Forbidden));
    table.add(route("/worldvspurerefresh.php", [](PageCall& call) { return opponentList(call, true); }));
    table.add(route("/contentsuse7.php", &contentsUse));
    table.add(route("/worldcontentuse.php", &worldContents));
    table.add(route("/drahellvspureend3.php", &arenaEnd));
    table.add(route("/worldvsend2.php", &worldEnd));
    table.add(route("/diause.php", &buyEntry));
    table.add(route("/worldbuytiket2.php", &worldBuy));
    table.add(route("/wolrdbattlecheck.php", &battleCheck));
    table.add(route("/rank.php", [](PageCall& call) { return ranking(call, false); }));
    table.add(route("/worldrank.php", [](PageCall& call) { return ranking(call, true); }));
    table.add(route("/loserecordtouch2.php", [](PageCall& call) { return defenceRecord(call, false); },
                    Refusal::Forbidden));
    table.add(route("/worldloserecord.php", [](PageCall& call) { return defenceRecord(call, true); }, Refusal::Forbidden));
}

void ArenaPages::topRankQuests(Player& p) {
    for (int arena = 0; arena < 2; ++arena) {
        // Looks at the local ladders alone. The value is assigned, not added, so calling this
        // again for the same rank changes nothing.
        if (p.arena.rank[arena] == 1) p.questValue[static_cast<size_t>(kArenaQuests[arena])] = kTopRankQuestValue;
    }
}

void ArenaPages::fillUserValues(Player& p, std::int64_t now, Json::Value& e) {
    // Renews the daily counters first, so a player's first look on a new day shows full entries
    // rather than yesterday's.
    newDay(p, now);
    const ArenaState& a = p.arena;
    e["uservalue22"] = a.entries[0];
    e["uservalue23"] = a.entries[1];
    e["uservalue27"] = a.buys[0];
    e["uservalue28"] = a.buys[1];
    e["uservalue49"] = a.rank[0];
    e["uservalue51"] = a.rank[1];
    e["uservalue53"] = a.newRecord[0];
    e["uservalue54"] = a.newRecord[1];
    e["vsdaytoprank"] = a.best[0];
    e["puredaytoprank"] = a.best[1];
}

void ArenaPages::addWorldTickets(const Player& player, Json::Value& element) { addTickets(player, element); }

PageReply ArenaPages::ticketUse(PageCall& call, int kind) {
    // Kind 8 is arena 0 and any other kind is arena 1, so the caller must pass only the kinds of
    // the two arenas.
    const int arena = kind == 8 ? 0 : 1;
    Player& me = call.player();
    ArenaFight& fight = me.arena.fight[arena];
    if (!fight.open) return PageCall::refusedWith(kRefused, "no arena fight open");
    // The open fight's entry is spent once; the use sent again is answered the same.
    if (!fight.entrySpent) {
        if (me.arena.entries[arena] < 1) return PageCall::refusedWith(kRefused, "no arena entry left");
        me.arena.entries[arena] -= 1;
        // arenaEnd refuses a fight without this mark. It also keeps a repeated use from taking a
        // second entry or counting the daily quest twice.
        fight.entrySpent = true;
        GameRules::countQuest(me, kArenaQuests[arena]);
    }
    Json::Value e(Json::objectValue);
    e["return"] = 1;
    e["code"] = kind;
    e["result_ticket"] = me.arena.entries[arena];
    return withBody(listOf({e}));
}

}  // namespace gameserver
