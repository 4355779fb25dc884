#include "GuildWarPages.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "ArenaPages.h"
#include "CodeRoutes.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "GuildBuffPages.h"
#include "GuildPageKit.h"
#include "PlayPages.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kRefused = 0;
// The codes these pages take on pages shared with other contents.
constexpr int kGuildVersusCheck = 3;  // "wolrdbattlecheck"
constexpr int kGuildDuel = 7;         // "contentsuse7"
constexpr int kGuildTower = 7;        // "ticketcheck3", and "ticketuse3" of a run left from the pause
constexpr int kTicketUseRefused = 10000;
constexpr int kTowerQuest = 22;  // the guild-defence mission
// The unseen membership changes the other member's hub shows once.
constexpr int kMadeMasterUnseen = 3;
constexpr int kExpelledUnseen = 4;
// A duel's points: the base of a win and of a loss, the win's bonus, a point per level the
// opponent stands above the winner (at most ten), and a point per guild level above the first.
constexpr int kWinPoints = 10;
constexpr int kLossPoints = 2;
constexpr int kWinBonus = 5;
constexpr int kMostLevelBonus = 10;
constexpr int kRankRows = 50;
constexpr std::int64_t kDamageUnit = 100000000;  // the high part of a split damage counts these
constexpr int kGuildRecords = 3;         // "loserecordtouch2" vspure
constexpr int kRecordRows = 10;
constexpr int kRewardCategory = 4;
constexpr int kRewardCodes = 35;

using GuildPageKit::numbered;
using GuildPageKit::single;
using GuildPageKit::withBody;

int anyInt(PageCall& call, const char* key) { return call.intParam(key, -2147483647, 2147483647); }

// "YYYY-MM-DD" of a server time, "1970-01-01" for none.
std::string dateOf(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(std::max<std::int64_t>(at, 0));
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// The player's war record, its day counts started anew on a new server day and its figures
// dropped when they were earned in another guild.
GuildWarRecord& recordOf(GuildState& state, int userIndex, int guildIndex, std::int64_t now) {
    GuildWarRecord& r = state.warRecords[userIndex];
    if (r.guildIndex != guildIndex) r = GuildWarRecord{guildIndex};
    const std::int64_t today = GameRules::dayOf(now);
    if (r.day != today) {
        r.day = today;
        r.towerRuns = 0;
        r.duels = 0;
    }
    return r;
}

const GuildMember* memberIn(const Guild& guild, int userIndex) {
    for (const GuildMember& m : guild.members) {
        if (m.userIndex == userIndex) return &m;
    }
    return nullptr;
}

GuildMember* memberIn(Guild& guild, int userIndex) {
    return const_cast<GuildMember*>(memberIn(static_cast<const Guild&>(guild), userIndex));
}

// The elements of a split damage: the last eight digits, then the hundred millions.
void splitDamage(std::int64_t damage, Json::Value& low, const char* lowKey, Json::Value& high, const char* highKey) {
    low[lowKey] = static_cast<int>(damage % kDamageUnit);
    high[highKey] = static_cast<int>(damage / kDamageUnit);
}

// The guilds that have tower damage, most first (ties: the older guild).
std::vector<const Guild*> byTowerDamage(const GuildState& state) {
    std::vector<const Guild*> out;
    for (const auto& [index, guild] : state.guilds) {
        if (guild.towerDamage > 0) out.push_back(&guild);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Guild* a, const Guild* b) { return a->towerDamage > b->towerDamage; });
    return out;
}

// The guild's place in the tower ranking, 0 without damage.
int towerRankOf(const GuildState& state, int guildIndex) {
    const std::vector<const Guild*> order = byTowerDamage(state);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->index == guildIndex) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ----- the member sheet and the master's actions --------------------------------------------

// "guildrankinformation5": a player's sheet: the build, the tower record and its date, the login
// date, the versus points and the guild's level, the donations and the buff pairs.
PageReply memberSheet(PageCall& call) {
    GameWorld& world = call.world();
    const int index = anyInt(call, "sangde_index");
    const int server = anyInt(call, "serverindex");
    const int here = world.options().serverNumber;
    if (std::max(server, 1) != std::max(here, 1)) return PageCall::forbidden("a player of server " + std::to_string(server));
    const Player* shown = world.find(index);
    if (!shown) return PageCall::forbidden("no player " + std::to_string(index));
    GuildState& state = world.guilds();
    const Guild* guild = state.guildOf(index);
    const GuildMember* member = guild ? memberIn(*guild, index) : nullptr;
    const GuildWarRecord war = guild ? recordOf(state, index, guild->index, call.now()) : GuildWarRecord{};

    // The fight build without its head: skills, runes, gear, +levels and skill tiers.
    const Json::Value build = ArenaPages::buildOf(*shown, Json::Value(Json::objectValue));
    Json::Value body(Json::arrayValue);
    for (Json::ArrayIndex i = 1; i < build.size(); ++i) body.append(build[i]);
    body.append(single("towerrecord", static_cast<double>(war.towerDamage)));
    body.append(single("towerdatetime", dateOf(war.towerDamageAt)));
    body.append(single("logindatetime", dateOf(call.now())));
    Json::Value points(Json::objectValue);
    points["week_vs_point"] = member ? member->weekVsPoint : 0;
    points["score"] = member ? member->vsPoint : 0;
    points["guildlevel"] = guild ? guild->level : 0;
    body.append(points);
    Json::Value donations(Json::objectValue);
    const auto donor = state.donors.find(index);
    donations["user_donation_gold_total"] = static_cast<Json::Int64>(donor == state.donors.end() ? 0 : donor->second.totalDonation);
    donations["donation"] = 0;
    donations["damage"] = 0;
    body.append(donations);
    body.append(guild ? GuildBuffPages::donationPairs(*guild) : Json::Value(Json::arrayValue));
    return withBody(body);
}

// The master's guild and the member the action names: the master's own, a member, not himself.
Guild* mastersGuildOver(PageCall& call, int target, std::string& why) {
    Guild* guild = call.world().guilds().guildOf(call.player().userIndex);
    if (!guild || guild->masterIndex != call.player().userIndex) {
        why = "not a guild master";
        return nullptr;
    }
    if (target == call.player().userIndex || !guild->hasMember(target)) {
        why = "no other member " + std::to_string(target);
        return nullptr;
    }
    return guild;
}

// "guildmastergive": the member becomes the master (first among the members) and sees it once.
PageReply passMaster(PageCall& call) {
    const int target = anyInt(call, "sangde_index");
    std::string why;
    Guild* guild = mastersGuildOver(call, target, why);
    if (!guild) return PageCall::refusedWith(kRefused, why);
    guild->masterIndex = target;
    auto at = std::find_if(guild->members.begin(), guild->members.end(),
                           [target](const GuildMember& m) { return m.userIndex == target; });
    std::rotate(guild->members.begin(), at, at + 1);
    if (Player* other = call.world().find(target)) {
        other->guildIndex = guild->index;
        other->guildCode = kMadeMasterUnseen;
    }
    return PageCall::returning(kDone);
}

// "guildforceexit3": the member leaves the guild and sees it once; an open duel or run goes.
PageReply expel(PageCall& call) {
    const int target = anyInt(call, "sangdeuser_index");
    std::string why;
    Guild* guild = mastersGuildOver(call, target, why);
    if (!guild) return PageCall::refusedWith(kRefused, why);
    guild->members.erase(std::remove_if(guild->members.begin(), guild->members.end(),
                                        [target](const GuildMember& m) { return m.userIndex == target; }),
                         guild->members.end());
    call.world().guilds().warRecords.erase(target);
    if (Player* other = call.world().find(target)) {
        other->guildIndex = guild->index;
        other->guildCode = kExpelledUnseen;
    }
    return PageCall::returning(kDone);
}

// ----- the guild versus duel ----------------------------------------------------------------

// "wolrdbattlecheck" code 3: the versus house lets a member of a guild through and names the duel
// still open (0 none), which the hub fetches again instead of listing targets.
PageReply versusCheck(PageCall& call, int) {
    GuildState& state = call.world().guilds();
    const int me = call.player().userIndex;
    const Guild* mine = state.guildOf(me);
    if (!mine) return PageCall::refusedWith(kRefused, "no guild");
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["sangde_server"] = 0;
    e["sangde_index"] = recordOf(state, me, mine->index, call.now()).duelOpponent;
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

// "contentsuse7" code 7: a member of another guild to duel; the fetch opens the duel and spends
// one of the day's duels (the fetch of the duel still open spends nothing).
PageReply duelOpponent(PageCall& call, int) {
    GameWorld& world = call.world();
    GuildState& state = world.guilds();
    const int me = call.player().userIndex;
    const int index = anyInt(call, "sangde_index");
    const Guild* mine = state.guildOf(me);
    if (!mine) return PageCall::refusedWith(kRefused, "no guild");
    const Player* opponent = world.find(index);
    const Guild* theirs = state.guildOf(index);
    if (!opponent || !theirs) return PageCall::refusedWith(kRefused, "no guild member " + std::to_string(index));
    if (theirs->index == mine->index) return PageCall::refusedWith(kRefused, "a member of the own guild");
    GuildWarRecord& war = recordOf(state, me, mine->index, call.now());
    if (war.duelOpponent != index) {
        if (war.duels >= GuildWarPages::kDailyDuels) return PageCall::refusedWith(kRefused, "no duel left today");
        war.duels += 1;
        war.duelOpponent = index;
    }
    Json::Value head(Json::objectValue);
    head["return"] = kDone;
    Json::Value body = ArenaPages::buildOf(*opponent, head);
    body.append(GuildBuffPages::donationPairs(*theirs));
    return withBody(body);
}

// "guildvsend5": the open duel's outcome (server-trusted, as the battle reports it) pays the
// member and the guild their versus points and closes the duel, once: a second report of it finds
// no duel open (its re-send is answered as its first sending, by its key).
PageReply duelEnd(PageCall& call) {
    GameWorld& world = call.world();
    GuildState& state = world.guilds();
    const Player& me = call.player();
    const int outcome = call.intParam("success", 1, 2);
    const int opponent = anyInt(call, "sandae");
    const int revenge = anyInt(call, "revengeid");
    Guild* mine = state.guildOf(me.userIndex);
    if (!mine) return PageCall::refusedWith(kRefused, "no guild");
    GuildWarRecord& war = recordOf(state, me.userIndex, mine->index, call.now());
    if (war.duelOpponent == 0 || war.duelOpponent != opponent) {
        return PageCall::refusedWith(kRefused, "no duel open against " + std::to_string(opponent));
    }
    war.duelOpponent = 0;
    const bool won = outcome == 1;
    const Player* other = world.find(opponent);
    const int levelBonus = won && other ? std::clamp(other->level - me.level, 0, kMostLevelBonus) : 0;
    const int winBonus = won ? kWinBonus : 0;
    const int guildBonus = won ? mine->level - 1 : 0;
    const int gained = (won ? kWinPoints : kLossPoints) + winBonus + levelBonus + guildBonus;
    GuildMember* member = memberIn(*mine, me.userIndex);
    if (member) {
        member->vsPoint += gained;
        member->weekVsPoint += gained;
    }
    mine->vsPoint += gained;
    mine->weekVsPoint += gained;
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["vs_point"] = member ? member->vsPoint : gained;
    e["reward"] = gained;
    e["winbonus"] = winBonus;
    e["levelbonus"] = levelBonus;
    e["guildbonus"] = guildBonus;
    // A won revenge answers the record it names (an attack of this opponent's, not answered yet).
    for (GuildDuelRecord& r : state.duelRecords[me.userIndex]) {
        if (won && revenge > 0 && r.id == revenge && r.attackerIndex == opponent && r.attackerWon) r.avenged = true;
    }
    std::vector<GuildDuelRecord>& defended = state.duelRecords[opponent];
    defended.insert(defended.begin(), GuildDuelRecord{state.nextDuelRecord++, me.userIndex, mine->index, won, false});
    if (defended.size() > static_cast<std::size_t>(kRecordRows)) defended.resize(kRecordRows);
    return PageCall::withElement(std::move(e));
}

// "loserecordtouch2" vspure 3: the last ten duels fought against the player: the attacker's name,
// the outcome (1 the attacker won, 2 the player held), level, his guild's rank (9999999 when it is
// gone), head gear, the state (1 open to revenge, 2 held or avenged), user index, the record's id
// and his guild.
PageReply duelRecordList(PageCall& call, int) {
    GameWorld& world = call.world();
    const GuildState& state = world.guilds();
    std::vector<Json::Value> e(9, Json::Value(Json::objectValue));
    const auto found = state.duelRecords.find(call.player().userIndex);
    if (found != state.duelRecords.end()) {
        for (std::size_t i = 0; i < found->second.size(); ++i) {
            const GuildDuelRecord& r = found->second[i];
            const Player* attacker = world.find(r.attackerIndex);
            const int n = static_cast<int>(i);
            e[0][numbered("id", n)] = attacker ? attacker->nickname : "";
            e[1][numbered("whatlose", n)] = r.attackerWon ? 1 : 2;
            e[2][numbered("lv", n)] = attacker ? attacker->level : 0;
            e[3][numbered("rank", n)] = state.find(r.attackerGuild) ? state.rankOf(r.attackerGuild) : GuildState::kUnranked;
            e[4][numbered("headgear", n)] = attacker ? attacker->equipped[0] : 0;
            e[5][numbered("newonoff", n)] = r.attackerWon && !r.avenged ? 1 : 2;
            e[6][numbered("sangdae", n)] = r.attackerIndex;
            e[7][numbered("vsindex", n)] = r.id;
            e[8][numbered("guildindex", n)] = r.attackerGuild;
        }
    }
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : e) body.append(std::move(element));
    return withBody(body);
}

// ----- the guild tower defence --------------------------------------------------------------

// "guildmytowerrecord": my guild's place and damage, my damage, the runs left, my join time and
// the server clock.
PageReply towerRecord(PageCall& call) {
    GuildState& state = call.world().guilds();
    const int me = call.player().userIndex;
    const Guild* guild = state.guildOf(me);
    const GuildMember* member = guild ? memberIn(*guild, me) : nullptr;
    const GuildWarRecord war = guild ? recordOf(state, me, guild->index, call.now()) : GuildWarRecord{};
    std::vector<Json::Value> e(7, Json::Value(Json::objectValue));
    e[0]["rank"] = guild ? towerRankOf(state, guild->index) : 0;
    splitDamage(guild ? guild->towerDamage : 0, e[1], "guilddamage1", e[2], "guilddamage2");
    e[3]["mydamage"] = static_cast<double>(war.towerDamage);
    e[4]["guild_tower_count"] = guild ? GuildWarPages::kDailyTowerRuns - war.towerRuns : 0;
    e[5]["guild_join_date"] = static_cast<Json::Int64>(member ? member->joinedAt : 0);
    e[6]["current_servertime"] = static_cast<Json::Int64>(call.now());
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : e) body.append(std::move(element));
    return withBody(body);
}

// "ticketcheck3" code 7: a member a day after joining, with a run left today, opens a run.
PageReply towerCheck(PageCall& call, int) {
    GuildState& state = call.world().guilds();
    const int me = call.player().userIndex;
    const Guild* guild = state.guildOf(me);
    if (!guild) return PageCall::refusedWith(kRefused, "no guild");
    const GuildMember* member = memberIn(*guild, me);
    if (call.now() - member->joinedAt < GuildWarPages::kJoinWaitSeconds) {
        return PageCall::refusedWith(kRefused, "joined the guild less than a day ago");
    }
    GuildWarRecord& war = recordOf(state, me, guild->index, call.now());
    if (war.towerRuns >= GuildWarPages::kDailyTowerRuns) return PageCall::refusedWith(kRefused, "no tower run left today");
    war.towerRunOpen = true;
    return PageCall::returning(kDone);
}

// "ticketuse3" kind 7: the open run left from the battle's pause is spent without damage.
PageReply towerLeave(PageCall& call, int kind) {
    GuildState& state = call.world().guilds();
    const int me = call.player().userIndex;
    const Guild* guild = state.guildOf(me);
    if (!guild) return PageCall::refusedWith(kTicketUseRefused, "no guild");
    GuildWarRecord& war = recordOf(state, me, guild->index, call.now());
    if (!war.towerRunOpen) return PageCall::refusedWith(kTicketUseRefused, "no tower run open");
    war.towerRunOpen = false;
    war.towerRuns += 1;
    return PlayPages::ticketUseAnswer(call, kind);
}

// "guildtowerend2": the open run's damage (server-trusted, kept within 0 to 4,294,967,295) is
// added to the member's and the guild's; the run is spent and pays a card of the fourth gear
// category per 100,000 damage, at most five.
PageReply towerEnd(PageCall& call) {
    GameWorld& world = call.world();
    GuildState& state = world.guilds();
    Player& me = call.player();
    const auto reported = FormParams::toInteger(call.textParam("record"));
    if (!reported) throw BadRequest("parameter \"record\" is not an integer");
    Guild* guild = state.guildOf(me.userIndex);
    if (!guild) return PageCall::forbidden("no guild");
    GuildWarRecord& war = recordOf(state, me.userIndex, guild->index, call.now());
    if (!war.towerRunOpen) return PageCall::forbidden("no tower run open");
    const std::int64_t record = std::clamp<std::int64_t>(*reported, 0, GuildWarPages::kMostTowerRecord);
    war.towerRunOpen = false;
    war.towerRuns += 1;
    war.towerDamage += record;
    war.towerDamageAt = call.now();
    guild->towerDamage += record;
    // The mission completed counts the guild-defence quest, as the device counts it.
    GameRules::countQuest(me, kTowerQuest);

    const int cards = static_cast<int>(std::min<std::int64_t>(5, record / GuildWarPages::kDamagePerCard));
    std::vector<Json::Value> e(6, Json::Value(Json::objectValue));
    e[0]["realbox"] = cards;
    auto& list = me.gear[kRewardCategory - 1];
    for (int k = 0; k < 5; ++k) {
        const int code = k < cards ? 1 + world.roll(kRewardCodes) : 0;
        e[1][numbered("realcode", k)] = code;
        if (code > 0 && list.size() < static_cast<std::size_t>(Player::kGearListSize)) {
            list.push_back(GearEntry{world.newGearUid(), code, 0, 1});
        }
    }
    e[2]["guildrank"] = towerRankOf(state, guild->index);
    splitDamage(guild->towerDamage, e[3], "guilddamage1", e[4], "guilddamage2");
    e[5]["guild_tower_count"] = GuildWarPages::kDailyTowerRuns - war.towerRuns;
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : e) body.append(std::move(element));
    return withBody(body);
}

// "guildtowerranking": the guilds by tower damage (the first fifty) and the named guild's line.
PageReply towerRanking(PageCall& call) {
    const GameWorld& world = call.world();
    const GuildState& state = world.guilds();
    const Guild* named = state.find(call.intParam("myguild_index", 1, 2147483647));
    if (!named) return PageCall::forbidden("no such guild");
    std::vector<Json::Value> e(13, Json::Value(Json::objectValue));
    const std::vector<const Guild*> order = byTowerDamage(state);
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kRankRows); ++i) {
        const Guild& g = *order[i];
        const int k = static_cast<int>(i);
        e[5][numbered("index", k)] = g.index;
        e[6][numbered("guildid", k)] = g.name;
        e[7][numbered("guildmark", k)] = g.mark;
        splitDamage(g.towerDamage, e[8], numbered("guilddamagelist1-", k).c_str(), e[9],
                    numbered("guilddamagelist2-", k).c_str());
        const Player* master = world.find(g.masterIndex);
        e[10][numbered("guildmaster", k)] = master ? master->nickname : "";
        e[11][numbered("guildlevel", k)] = g.level;
    }
    e[0]["myrank"] = towerRankOf(state, named->index);
    splitDamage(named->towerDamage, e[1], "myguilddamage1", e[2], "myguilddamage2");
    e[3]["myguildname"] = named->name;
    e[4]["myguildmark"] = named->mark;
    e[12]["myguildlevel"] = named->level;
    Json::Value body(Json::arrayValue);
    for (Json::Value& element : e) body.append(std::move(element));
    return withBody(body);
}

// A page whose reply carries no verdict: a refusal is status 403.
PageRoute verdictless(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route = GuildPageKit::page(path, handler);
    route.refusal = Refusal::Forbidden;
    return route;
}

}  // namespace

void GuildWarPages::add(PageTable& table) {
    table.add(verdictless("/guildrankinformation5.php", &memberSheet));
    table.add(GuildPageKit::page("/guildmastergive.php", &passMaster));
    table.add(GuildPageKit::page("/guildforceexit3.php", &expel));
    CodeRoutes::wrap(table, "/wolrdbattlecheck.php", {kGuildVersusCheck}, &versusCheck);
    CodeRoutes::wrap(table, "/contentsuse7.php", {kGuildDuel}, &duelOpponent);
    table.add(GuildPageKit::page("/guildvsend5.php", &duelEnd));
    CodeRoutes::wrap(table, "/loserecordtouch2.php", {kGuildRecords}, &duelRecordList, "vspure");
    table.add(verdictless("/guildmytowerrecord.php", &towerRecord));
    CodeRoutes::wrap(table, "/ticketcheck3.php", {kGuildTower}, &towerCheck);
    CodeRoutes::wrap(table, "/ticketuse3.php", {kGuildTower}, &towerLeave);
    table.add(verdictless("/guildtowerend2.php", &towerEnd));
    table.add(verdictless("/guildtowerranking.php", &towerRanking));
}

void GuildWarPages::fillUserValues(GameWorld& world, const Player& player, std::int64_t now, Json::Value& element) {
    GuildState& state = world.guilds();
    const Guild* guild = state.guildOf(player.userIndex);
    if (!guild) return;
    const GuildWarRecord& war = recordOf(state, player.userIndex, guild->index, now);
    element["guild_vs"] = kDailyDuels - war.duels;
    element["guild_tower_count"] = kDailyTowerRuns - war.towerRuns;
    element["guild_tower_damage"] = static_cast<double>(war.towerDamage);
}

}  // namespace gameserver
