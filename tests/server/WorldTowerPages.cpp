#include "WorldTowerPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ArenaPages.h"
#include "CodeRoutes.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "RankingPages.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kNotBought = 0;
constexpr int kTower = 3;  // the top tower's code on the World pages
constexpr int kRankingRows = 50;
// The most damage a run's report is taken for (an unsigned 32-bit figure).
constexpr std::int64_t kMostRecord = 4294967295LL;

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

PageReply withBody(std::vector<Json::Value> elements) {
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    for (Json::Value& e : elements) reply.body.append(std::move(e));
    return reply;
}

// A new server day gives the entries and the buys back.
WorldTowerState& towerOf(Player& p, std::int64_t now) {
    WorldTowerState& t = p.worldTower;
    const std::int64_t today = GameRules::dayOf(now);
    if (t.day != today) {
        t.day = today;
        t.entries = WorldTowerState::kDailyEntries;
        t.buysLeft = WorldTowerState::kDailyBuys;
    }
    return t;
}

// The players with a run, best first (ties: the older account).
std::vector<Player*> ranked(GameWorld& world) {
    std::vector<Player*> players;
    for (Player* p : world.everyPlayer()) {
        if (p->worldTower.best > 0) players.push_back(p);
    }
    std::stable_sort(players.begin(), players.end(),
                     [](const Player* a, const Player* b) { return a->worldTower.best > b->worldTower.best; });
    return players;
}

int rankOf(GameWorld& world, const Player& player) {
    const std::vector<Player*> order = ranked(world);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->userIndex == player.userIndex) return static_cast<int>(i) + 1;
    }
    return 0;
}

// "wolrdtopenter": the standing and the entries left; the popup's look and its enter send the
// same, and the run's end spends the entry.
PageReply standing(PageCall& call) {
    Player& me = call.player();
    const WorldTowerState& t = towerOf(me, call.now());
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["rank"] = rankOf(call.world(), me);
    e["damage"] = static_cast<double>(t.best);
    e["toptiket"] = t.entries;
    e["toptiketbuy"] = t.buysLeft;
    return withBody({e});
}

// "worldbuytiket2" code 3: one entry, only with none left, at the price of the buys left.
PageReply buy(PageCall& call, int) {
    Player& me = call.player();
    WorldTowerState& t = towerOf(me, call.now());
    if (t.entries > 0) return PageCall::refusedWith(kNotBought, "entries are left");
    if (t.buysLeft < 1) return PageCall::refusedWith(kNotBought, "no buy left today");
    const int price = WorldTowerPages::entryPrice(t.buysLeft);
    if (me.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= price;
    t.buysLeft -= 1;
    t.entries += 1;
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["dia"] = me.diamonds;
    ArenaPages::addWorldTickets(me, e);
    e["top_tiket"] = t.entries;
    e["top_tiketbuy"] = t.buysLeft;
    e["raid_tiket"] = me.dungeon.worldRaidTickets;
    e["raid_tiketbuy"] = me.dungeon.worldRaidBuysLeft;
    return withBody({e});
}

// "worldvsend2" code 3: a run's damage (server-trusted, kept within 0 and 4,294,967,295) spends
// an entry and keeps the best; the tower pays no cards.
PageReply runEnd(PageCall& call, int) {
    Player& me = call.player();
    WorldTowerState& t = towerOf(me, call.now());
    const auto reported = FormParams::toInteger(call.textParam("record"));
    if (!reported) throw BadRequest("parameter \"record\" is not an integer");
    if (t.entries < 1) return PageCall::refusedWith(kRefused, "no entry left");
    t.entries -= 1;
    const std::int64_t record = std::clamp<std::int64_t>(*reported, 0, kMostRecord);
    t.best = std::max(t.best, record);
    std::vector<Json::Value> e(5, Json::Value(Json::objectValue));
    e[0]["return"] = kDone;
    e[0]["realbox"] = 0;
    for (int k = 0; k < 5; ++k) {
        e[1][numbered("realcode", k)] = 0;
        e[1][numbered("category", k)] = 0;
    }
    e[2]["realrank"] = rankOf(call.world(), me);
    e[2]["prerank"] = static_cast<double>(t.best);  // the record the result shows as the best
    e[3]["score"] = static_cast<double>(record);
    e[3]["count"] = 0;
    e[3]["total"] = static_cast<double>(t.best);
    e[4]["newvson"] = me.arena.newRecord[0];
    e[4]["newpureon"] = me.arena.newRecord[1];
    return withBody(std::move(e));
}

// "worldrank" code 3: the players by their best run, the first fifty, and the caller's line.
PageReply ranking(PageCall& call, int) {
    GameWorld& world = call.world();
    const std::vector<Player*> order = ranked(world);
    std::vector<Json::Value> e(8, Json::Value(Json::objectValue));
    e[0]["return"] = kDone;
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kRankingRows); ++i) {
        const Player& p = *order[i];
        const int n = static_cast<int>(i);
        RankingPages::addPlayerRow(e, n, p, static_cast<double>(p.worldTower.best));
        e[4][numbered("serverid", n)] = world.options().serverNumber;
    }
    const Player& me = call.player();
    e[5]["myrank"] = rankOf(world, me);
    e[6]["myrecord"] = static_cast<double>(me.worldTower.best);
    e[7]["count"] = static_cast<int>(order.size());
    return withBody(std::move(e));
}

}  // namespace

int WorldTowerPages::entryPrice(int buysLeft) {
    switch (std::clamp(buysLeft, 1, 5)) {
        case 5: return 30;
        case 4: return 50;
        case 3: return 70;
        case 2: return 90;
        default: return 110;
    }
}

void WorldTowerPages::add(PageTable& table) {
    PageRoute route;
    route.method = "POST";
    route.path = "/wolrdtopenter.php";
    route.refusal = Refusal::ReturnCode;
    route.handler = &standing;
    table.add(route);
    CodeRoutes::wrap(table, "/worldbuytiket2.php", {kTower}, &buy);
    CodeRoutes::wrap(table, "/worldvsend2.php", {kTower}, &runEnd);
    CodeRoutes::wrap(table, "/worldrank.php", {kTower}, &ranking);
}

void WorldTowerPages::addToWorldTownEntry(PageTable& table) {
    const PageRoute* before = table.find("POST", "/worldenter3.php");
    if (before == nullptr) return;
    PageRoute route = *before;
    route.handler = [previous = before->handler](PageCall& call) {
        PageReply reply = previous(call);
        Json::Value& head = reply.body[0u];
        if (reply.status == 200 && head.isObject() && head.isMember("top_tiket")) {
            const WorldTowerState& t = towerOf(call.player(), call.now());
            head["top_tiket"] = t.entries;
            head["top_tiketbuy"] = t.buysLeft;
        }
        return reply;
    };
    table.add(std::move(route));
}

}  // namespace gameserver
