/*
 * Serves the user record, name check, opponent search and race war pages, keeping their data in
 * the world's PageServerState. Handlers read their parameters, look up or change that state, and
 * answer one JSON object with a "result" code. A war is identified by its server day: reports add
 * to the day's totals, and a reward can be claimed from the next day on. The routes need no
 * account, so handlers identify the user by the id in the parameters and do not use the call's
 * player.
 */
#include "PageServerPages.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kNothing = 0;
constexpr int kAlready = 2;

PageReply result(int code) {
    Json::Value answer(Json::objectValue);
    answer["result"] = code;
    return PageCall::withBody(answer);
}

std::string userIdOf(const GameWorld& world, const Player& p) {
    // Server 1 gives character 97, so its user 7 becomes "a7"; accountOf reverses this.
    return std::string(1, static_cast<char>(96 + world.options().serverNumber)) + std::to_string(p.userIndex);
}

// The account of a platform user id of this server; null for another server's or none.
Player* accountOf(GameWorld& world, const std::string& userId) {
    // Two characters are the least an id can have: the server's letter and one digit.
    if (userId.size() < 2 || userId[0] != static_cast<char>(96 + world.options().serverNumber)) return nullptr;
    const auto index = FormParams::toInteger(userId.substr(1));
    // The bounds keep the cast to int exact and rule out index 0 and negative ones.
    if (!index || *index < 1 || *index > 2147483647) return nullptr;
    Player* p = world.find(static_cast<int>(*index));
    // A deleted account counts as absent, so callers need only the null test.
    return p != nullptr && !p->deleted ? p : nullptr;
}

std::int64_t warNow(const PageCall& call) { return GameRules::dayOf(call.now()); }

// The first date stays: emplace leaves an existing user's entry untouched, and the repeat answers
// 2.
PageReply insertUser(PageCall& call) {
    const std::string user = call.textParam("gameid");
    const int date = call.intParam("g_date", 0, 2147483647);
    const bool added = call.world().pageServer().users.emplace(user, date).second;
    return result(added ? kDone : kAlready);
}

PageReply deleteUser(PageCall& call) {
    // The value is not used, but reading it makes a missing or malformed one a BadRequest before
    // anything is erased.
    call.intParam("temp", 0, 2147483647);
    return result(call.world().pageServer().users.erase(call.textParam("tempid")) ? kDone : kNothing);
}

// "result" 1 when no account holds the name (as the nickname check of the game server judges
// it); "support" 1 when one holds the support name.
PageReply checkName(PageCall& call) {
    const std::string name = call.textParam("name");
    call.intParam("temp", 0, 2147483647);
    Json::Value answer(Json::objectValue);
    answer["result"] = call.world().nicknameTaken(name, 0) ? kNothing : kDone;
    // The "support" field appears in the answer only when the request carried a support name.
    if (const auto support = call.params().get("support_name")) {
        answer["support"] = call.world().nicknameTaken(*support, 0) ? kDone : kNothing;
    }
    return PageCall::withBody(answer);
}

// The account nearest the level asked for, other than the asking user; among the asking user's
// guild members for a friend.
PageReply enemy(PageCall& call, bool friendsOnly) {
    call.intParam("race", 0, 2147483647);
    const int level = call.intParam("level", 0, 2147483647);
    const std::string user = call.textParam("gameid");
    call.intParam("temp", 0, 2147483647);
    GameWorld& world = call.world();
    const Player* me = accountOf(world, user);
    const Guild* guild = me != nullptr ? world.guilds().guildOf(me->userIndex) : nullptr;
    // An unknown user id leaves both pointers null. The open search still works then, with nobody
    // to exclude, while the friend search ends here, which also protects the guild access in the
    // loop.
    if (friendsOnly && guild == nullptr) return result(kNothing);
    const Player* best = nullptr;
    for (const Player* p : world.everyPlayer()) {
        if (p == me || p->deleted || p->nickname.empty()) continue;
        if (friendsOnly && !guild->hasMember(p->userIndex)) continue;
        // The strict comparison keeps the first of equally near accounts: for level 10, a player
        // of level 8 met before one of level 12 stays the choice.
        if (best == nullptr || std::abs(p->level - level) < std::abs(best->level - level)) best = p;
    }
    if (best == nullptr) return result(kNothing);
    Json::Value answer(Json::objectValue);
    answer["result"] = kDone;
    answer["gameid"] = userIdOf(world, *best);
    answer["name"] = best->nickname;
    answer["level"] = best->level;
    return PageCall::withBody(answer);
}

PageReply warTime(PageCall& call) {
    call.intParam("temp", 0, 2147483647);
    const std::int64_t war = warNow(call);
    std::int64_t destroyed = 0;
    // The lookup by key creates an empty entry for a day without reports, so warOutcome then finds
    // that war and answers 1 with winner 0 and no races.
    for (const auto& [race, total] : call.world().pageServer().destroyed[war]) destroyed += total;
    Json::Value answer(Json::objectValue);
    answer["result"] = kDone;
    answer["time"] = static_cast<Json::Int64>(call.now());
    answer["warid"] = static_cast<Json::Int64>(war);
    answer["destroy"] = static_cast<Json::Int64>(destroyed);
    return PageCall::withBody(answer);
}

PageReply warResult(PageCall& call) {
    const std::string user = call.textParam("userid");
    const int race = call.intParam("race", 0, 2147483647);
    const int destroy = call.intParam("destroy", 0, 2147483647);
    call.intParam("temp", 0, 2147483647);
    if (accountOf(call.world(), user) == nullptr) return result(kNothing);
    PageServerState& state = call.world().pageServer();
    const std::int64_t war = warNow(call);
    // Totals add up over all reports of the day, while the user's race is replaced by the latest
    // one. Both are written together, so a user recorded for a war implies that its totals exist.
    state.destroyed[war][race] += destroy;
    state.races[{war, user}] = race;
    Json::Value answer(Json::objectValue);
    answer["result"] = kDone;
    answer["warid"] = static_cast<Json::Int64>(war);
    return PageCall::withBody(answer);
}

// The race that destroyed most in a war (the lower race number on a tie); 0 without results.
int winnerOf(const std::map<int, std::int64_t>& totals) {
    int winner = 0;
    // Starting below zero lets a race with a total of 0 win when nobody did better. The map runs
    // in ascending race order and only a larger total replaces the leader: totals 5, 9 and 9 for
    // races 1, 3 and 4 give race 3.
    std::int64_t most = -1;
    for (const auto& [race, total] : totals) {
        if (total > most) {
            most = total;
            winner = race;
        }
    }
    return winner;
}

PageReply warOutcome(PageCall& call) {
    call.textParam("userid");
    const int war = call.intParam("warid", 0, 2147483647);
    call.intParam("temp", 0, 2147483647);
    const PageServerState& state = call.world().pageServer();
    // Uses find, since the state is const here and asking about an unknown war must not create it.
    const auto it = state.destroyed.find(war);
    if (it == state.destroyed.end()) return result(kNothing);
    Json::Value answer(Json::objectValue);
    answer["result"] = kDone;
    answer["warid"] = war;
    answer["winner"] = winnerOf(it->second);
    Json::Value races(Json::arrayValue);
    for (const auto& [race, total] : it->second) {
        Json::Value line(Json::objectValue);
        line["race"] = race;
        line["destroy"] = static_cast<Json::Int64>(total);
        races.append(line);
    }
    answer["races"] = races;
    return PageCall::withBody(answer);
}

// A war that is over pays the users of its winning race once.
PageReply warReward(PageCall& call) {
    const std::string user = call.textParam("userid");
    const int war = call.intParam("warid", 0, 2147483647);
    call.intParam("temp", 0, 2147483647);
    PageServerState& state = call.world().pageServer();
    const auto fought = state.races.find({war, user});
    // The war must lie before today, as totals can still change during its day: on day 100, war 99
    // can pay and war 100 cannot. The end test must precede the use of the iterator.
    if (war >= warNow(call) || fought == state.races.end() || fought->second != winnerOf(state.destroyed[war])) {
        return result(kNothing);
    }
    // The insert both tests and records the claim. It has to follow the eligibility check, or
    // asking too early would use up the reward and the later valid claim would get 2.
    if (!state.rewarded.insert({war, user}).second) return result(kAlready);
    Json::Value answer(Json::objectValue);
    answer["result"] = kDone;
    answer["reward"] = 1;
    return PageCall::withBody(answer);
}

PageRoute route(const std::string& page, std::function<PageReply(PageCall&)> handler) {
    // Starts from the common POST page and then switches off its account and stamp checks.
    PageRoute r = postPage(PageServerPages::kPrefix + page, std::move(handler));
    r.framing = Framing::Distribution;
    r.needsAccount = false;
    r.checksStamp = false;
    return r;
}

}  // namespace

void PageServerPages::add(PageTable& table) {
    table.add(route("InsertData.php", &insertUser));
    table.add(route("DeleteTempData.php", &deleteUser));
    table.add(route("NameChk.php", &checkName));
    table.add(route("GetEnemy.php", [](PageCall& call) { return enemy(call, false); }));
    table.add(route("GetEnemyFriend.php", [](PageCall& call) { return enemy(call, true); }));
    table.add(route("GetTime.php", &warTime));
    table.add(route("InsertWarResult.php", &warResult));
    table.add(route("GetResult.php", &warOutcome));
    table.add(route("GetReward.php", &warReward));
}

}  // namespace gameserver
