/*
 * Answers the pages through which a player finds, founds, joins and compares guilds, and supplies
 * the guild part of the user load. GuildPages::add ties a path to each handler; a handler looks up
 * the caller's guild or application in the world's GuildState and replies with an array whose
 * element positions carry fixed keys. Membership is not a flag set here: it follows from the
 * member and applicant lists of the guilds, so creating and joining check both lists before they
 * change anything. Ranks are likewise worked out from the current points on each request. Pointers
 * to guilds are used without locking, relying on the lock the server holds around a call.
 */
#include "GuildPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "GuildPageKit.h"
#include "GuildBuffPages.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

using GuildPageKit::elements, GuildPageKit::levelOf, GuildPageKit::nameOf, GuildPageKit::numbered, GuildPageKit::page,
    GuildPageKit::withBody;

constexpr int kCreated = 55;
constexpr int kDone = 1;
constexpr int kCreatePrice = 999;
// Counted in characters, not bytes, by letters().
constexpr int kMostNameLetters = 10;
constexpr int kListRows = 4;
constexpr int kRankRows = 50;
constexpr int kVsListDone = 0;
constexpr int kVsListRefused = 11000;
constexpr int kRefused = 10000;

// The refusals of a creation, as the client's confirmation shows them.
constexpr int kNameEmpty = 1;
// These numbers overlap with the join's refusals below: 2 is a taken name here and an unknown
// guild there, so a code only has meaning together with its page.
constexpr int kNameTaken = 2;
constexpr int kNameForbiddenWord = 3;
constexpr int kNameForbiddenCharacter = 4;
constexpr int kDiamondsShort = 5;
constexpr int kAlreadyInGuild = 100;

// The join's refusals (any verdict but 1 is a refusal to the client).
constexpr int kNoSuchGuild = 2;
constexpr int kGuildFull = 3;
constexpr int kHasGuild = 4;

// All of these are ASCII, so the bytewise search in nameRefusal cannot hit the inside of a
// multi-byte UTF-8 character, whose bytes are all 0x80 or above.
const std::string kForbiddenCharacters = "!@#$%^&*()/<>.\"\\[]";

// Counts UTF-8 code points by skipping continuation bytes, which have the bit form 10xxxxxx. For
// the two bytes C3 A9 ("é"), C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, giving 1
// letter.
int letters(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Gives the first refusal that applies, or 0 for an acceptable name, which create() relies on as
// "false". A name of 11 or more letters gets the same code as an empty one. Whether the name is
// taken is checked separately, since that needs the guild state.
int nameRefusal(const std::string& name, const NameRules& rules) {
    if (name.empty() || letters(name) > kMostNameLetters) return kNameEmpty;
    if (rules.hasForbiddenWord(name)) return kNameForbiddenWord;
    if (name.find_first_of(kForbiddenCharacters) != std::string::npos) return kNameForbiddenCharacter;
    return 0;
}

// ----- lists ----------------------------------------------------------------------------------

// A guild list of up to four rows (72, 121): elements 0 to 6 (7 the versus points).
Json::Value guildList(const GuildState& state, const std::vector<const Guild*>& rows, bool withPoints, int verdict) {
    // Element 7 exists only in the versus form, and so does the verdict in element 0; without
    // points the verdict argument is ignored. Callers keep rows to kListRows, as nothing is cut
    // here.
    Json::Value body = elements(withPoints ? 8 : 7);
    if (withPoints) body[0]["return"] = verdict;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Guild& g = *rows[i];
        const int k = static_cast<int>(i);
        body[0][numbered("guildindex", k)] = g.index;
        body[1][numbered("guildface", k)] = g.mark;
        body[2][numbered("guildid", k)] = g.name;
        body[3][numbered("guildcount", k)] = static_cast<int>(g.members.size());
        body[4][numbered("guildranking", k)] = state.rankOf(g.index);
        body[5][numbered("guildautoonoff", k)] = g.autoJoin;
        body[6][numbered("guildlevel", k)] = g.level;
        if (withPoints) body[7][numbered("guildpoint", k)] = g.vsPoint;
    }
    return body;
}

// The first four guilds by points, the caller's own left out.
std::vector<const Guild*> recommended(const GuildState& state, int exceptIndex) {
    // The exception is skipped before the row count is tested, so leaving out a guild still yields
    // four rows when enough others exist. The pointers refer to entries of state.guilds and hold
    // only while those entries stay.
    std::vector<const Guild*> rows;
    for (const Guild* g : state.byPoints()) {
        if (g->index == exceptIndex) continue;
        if (static_cast<int>(rows.size()) == kListRows) break;
        rows.push_back(g);
    }
    return rows;
}

// Exception 0 leaves no guild out, because indices are handed out from 1001 upwards.
PageReply recommendList(PageCall& call) {
    const GuildState& state = call.world().guilds();
    return withBody(guildList(state, recommended(state, 0), false, 0));
}

PageReply vsRecommendList(PageCall& call) {
    const GuildState& state = call.world().guilds();
    const Guild* mine = state.guildOf(call.player().userIndex);
    if (!mine) return PageCall::refusedWith(kVsListRefused, "no guild to fight for");
    // The own guild heads the list (the finder draws it as its heading row), three targets follow.
    std::vector<const Guild*> rows{mine};
    // recommended() may return four guilds, but the caller's own already takes one place, so the
    // fourth is dropped here.
    for (const Guild* g : recommended(state, mine->index)) {
        if (static_cast<int>(rows.size()) < kListRows) rows.push_back(g);
    }
    return withBody(guildList(state, rows, true, kVsListDone));
}

// The six elements are sent even without an application; they are then empty objects, not a
// refusal.
PageReply appliedGuild(PageCall& call) {
    const GuildState& state = call.world().guilds();
    Json::Value body = elements(6);
    if (const Guild* g = state.appliedTo(call.player().userIndex)) {
        body[0]["rank"] = state.rankOf(g->index);
        body[1]["guildcount"] = static_cast<int>(g->members.size());
        body[2]["guildmark"] = g->mark;
        body[3]["guildname"] = g->name;
        body[4]["guildindex"] = g->index;
        body[5]["guildlevel"] = g->level;
    }
    return withBody(body);
}

// The name must match exactly, including case. A miss is a normal reply with "find" 0 and the
// other seven elements empty. The versus form differs only by one extra rank key.
PageReply search(PageCall& call, bool versus) {
    GuildState& state = call.world().guilds();
    const std::string name = call.textParam("guildname");
    Json::Value body = elements(8);
    const Guild* g = state.byName(name);
    body[0]["find"] = g ? 1 : 0;
    if (g) {
        body[1]["index"] = g->index;
        body[2]["guildmark"] = g->mark;
        body[3]["guildcount"] = static_cast<int>(g->members.size());
        body[4]["guildrank"] = state.rankOf(g->index);
        // Holds the same freshly computed rank as "guildrank".
        if (versus) body[4]["guildranksave"] = state.rankOf(g->index);
        body[5]["guildautojoin"] = g->autoJoin;
        body[6]["guildlevel"] = g->level;
        body[7]["guildpoint"] = g->vsPoint;
    }
    return withBody(body);
}

PageReply searchLocal(PageCall& call) { return search(call, false); }
PageReply searchVersus(PageCall& call) { return search(call, true); }

// Another guild's card (74 and 122): its members in join order.
PageReply card(PageCall& call) {
    const GameWorld& world = call.world();
    Json::Value body = elements(8);
    const Guild* g = world.guilds().find(call.intParam("guild_index", 1, 2147483647));
    // An unknown guild gets the eight empty elements instead of a refusal code.
    if (!g) return withBody(body);
    for (std::size_t i = 0; i < g->members.size(); ++i) {
        const GuildMember& m = g->members[i];
        const int k = static_cast<int>(i);
        body[0][numbered("index", k)] = m.userIndex;
        body[1][numbered("guildid", k)] = nameOf(world, m.userIndex);
        // The same face for every member; no value is read from the player.
        body[2][numbered("guildface", k)] = 1;
        body[3][numbered("guildlv", k)] = levelOf(world, m.userIndex);
        body[6][numbered("vspoint", k)] = m.vsPoint;
        body[7][numbered("week_vs_point", k)] = m.weekVsPoint;
    }
    body[4]["guildmastername"] = nameOf(world, g->masterIndex);
    body[5]["guildlevel"] = g->level;
    return withBody(body);
}

// ----- membership -----------------------------------------------------------------------------

PageReply create(PageCall& call) {
    GuildState& state = call.world().guilds();
    Player& p = call.player();
    const std::string name = call.textParam("guildname");
    Json::Value body = elements(3);
    body[2]["current_servertime"] = static_cast<Json::Int64>(call.now());
    // Copies the body as it stands, so a refusal still carries the server time in element 2, and
    // puts the code in element 1, where success puts kCreated.
    auto refuse = [&body](int code, const char* why) {
        PageReply reply = withBody(body);
        reply.body[1]["return"] = code;
        reply.refusal = why;
        return reply;
    };
    // All checks come before the diamonds are taken, so a refused creation costs nothing. A
    // waiting application blocks founding too, otherwise the player could end up in two guilds.
    if (state.guildOf(p.userIndex) || state.appliedTo(p.userIndex)) return refuse(kAlreadyInGuild, "already in a guild or applied");
    if (const int refusal = nameRefusal(name, call.world().tables().names())) return refuse(refusal, "the guild name is refused");
    if (state.byName(name)) return refuse(kNameTaken, "the guild name is taken");
    if (p.diamonds < kCreatePrice) return refuse(kDiamondsShort, "fewer than 999 diamonds");
    p.diamonds -= kCreatePrice;
    // Diamonds spent count one for one as VIP points: 999 paid adds 999.
    p.vipPoints += kCreatePrice;
    Guild g;
    // The counter only moves forward here, so a new guild does not take the index of an earlier
    // one.
    g.index = state.nextIndex++;
    g.name = name;
    g.masterIndex = p.userIndex;
    // The founder goes in first, which keeps the rule that the master heads the member list.
    g.members.push_back({p.userIndex, call.now(), 0, 0});
    state.guilds[g.index] = g;
    body[0]["guildindex"] = g.index;
    body[1]["return"] = kCreated;
    body[2]["guild_join_date"] = static_cast<Json::Int64>(call.now());
    return withBody(body);
}

PageReply join(PageCall& call) {
    GuildState& state = call.world().guilds();
    Player& p = call.player();
    Guild* g = state.find(call.intParam("guild_index", 0, 2147483647));
    if (!g) return PageCall::refusedWith(kNoSuchGuild, "no such guild");
    if (state.guildOf(p.userIndex) || state.appliedTo(p.userIndex)) return PageCall::refusedWith(kHasGuild, "already in a guild or applied");
    // The limit comes from the guild's level: at level 1 it is 15, so a guild with 14 members
    // takes one more and one with 15 refuses. A full guild refuses applications as well, while
    // waiting applicants do not count towards the limit.
    if (static_cast<int>(g->members.size()) >= GuildState::memberLimit(g->level)) {
        return PageCall::refusedWith(kGuildFull, "the guild is full");
    }
    // Despite its name, a nonzero autoJoin means the join waits for the master. The player is
    // appended at the end to keep applicants oldest first, and the reply has the same verdict as
    // an immediate join but no guild values.
    if (g->autoJoin != 0) {
        g->applicants.push_back(p.userIndex);
        return PageCall::returning(kDone);
    }
    g->members.push_back({p.userIndex, call.now(), 0, 0});
    Json::Value body(Json::arrayValue);
    Json::Value head(Json::objectValue);
    head["return"] = kDone;
    head["guild_level"] = g->level;
    // Sent as text, being a 64-bit total.
    head["guild_donation_gold_total"] = std::to_string(g->donationTotal);
    head["current_servertime"] = static_cast<Json::Int64>(call.now());
    head["guild_join_date"] = static_cast<Json::Int64>(call.now());
    body.append(head);
    body.append(GuildBuffPages::donationPairs(*g));
    return withBody(body);
}

PageReply cancelApplication(PageCall& call) {
    Guild* g = call.world().guilds().appliedTo(call.player().userIndex);
    if (!g) return PageCall::refusedWith(kRefused, "no application to cancel");
    // Erase-remove drops every entry of the player in this guild's list and keeps the others in
    // their order.
    g->applicants.erase(std::remove(g->applicants.begin(), g->applicants.end(), call.player().userIndex),
                        g->applicants.end());
    return PageCall::returning(kDone);
}

// ----- rankings -------------------------------------------------------------------------------

enum class Ranking { Points, Versus, WeekVersus, World };

// The default covers both Versus and World, which rank by the same all-time versus points.
int rankedValue(const Guild& g, Ranking kind) {
    switch (kind) {
        case Ranking::Points: return g.points;
        case Ranking::WeekVersus: return g.weekVsPoint;
        default: return g.vsPoint;
    }
}

// Builds all four rankings. Elements 0 to 4, 11 and 12 describe the caller's guild, the others
// hold numbered keys for the rows; the versus kinds extend the points layout, and World adds one
// more element.
PageReply ranking(PageCall& call, Ranking kind) {
    const GameWorld& world = call.world();
    const GuildState& state = world.guilds();
    std::vector<const Guild*> order = state.byPoints();
    if (kind != Ranking::Points) {
        // The list arrives sorted by points and the sort is stable, so equal versus points are
        // decided by guild points: with 20 versus points each, a guild of 900 points stays ahead
        // of one of 500.
        std::stable_sort(order.begin(), order.end(), [kind](const Guild* a, const Guild* b) {
            return rankedValue(*a, kind) > rankedValue(*b, kind);
        });
    }
    const Guild* mine = state.guildOf(call.player().userIndex);
    Json::Value body = elements(kind == Ranking::Points ? 12 : kind == Ranking::World ? 16 : 15);
    int myRank = GuildState::kUnranked;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Guild& g = *order[i];
        // In the points ranking even a guild with 0 points has a place; in the others a guild
        // needs more than 0 to be ranked.
        const bool ranked = kind == Ranking::Points || rankedValue(g, kind) > 0;
        // Must stay ahead of the row limit, and the limit must continue rather than break: a guild
        // in place 73 gets no row but its caller still learns rank 73.
        if (mine && g.index == mine->index && ranked) myRank = static_cast<int>(i) + 1;
        if (i >= static_cast<std::size_t>(kRankRows)) continue;
        const int k = static_cast<int>(i);
        body[5][numbered("index", k)] = g.index;
        body[6][numbered("guildid", k)] = g.name;
        body[7][numbered("guildmark", k)] = g.mark;
        body[8][numbered("guildmaster", k)] = nameOf(world, g.masterIndex);
        body[9][numbered("guildallpoint", k)] = g.points;
        body[10][numbered("guildlevel", k)] = g.level;
        if (kind == Ranking::Points) continue;
        body[13][numbered("guildvspoint", k)] = rankedValue(g, kind);
        body[14][numbered("guildrank", k)] = ranked ? k + 1 : GuildState::kUnranked;
        // The rows come from this server's guilds alone, so each carries this server's number.
        if (kind == Ranking::World) body[15][numbered("guildsever", k)] = world.options().serverNumber;
    }
    // 0 tells a caller without a guild apart from one whose guild is unranked, who gets kUnranked.
    body[0]["myrank"] = mine ? myRank : 0;
    body[1]["myguildid"] = mine ? mine->name : "";
    body[2]["myguildmaster"] = mine ? nameOf(world, mine->masterIndex) : "";
    body[3]["myguildmark"] = mine ? mine->mark : 0;
    body[4]["myguildallpoint"] = mine ? mine->points : 0;
    body[11]["guildlevel"] = mine ? mine->level : 0;
    if (kind != Ranking::Points) body[12]["vspoint"] = mine ? rankedValue(*mine, kind) : 0;
    return withBody(body);
}

PageReply pointsRanking(PageCall& call) { return ranking(call, Ranking::Points); }
PageReply versusRanking(PageCall& call) { return ranking(call, Ranking::Versus); }
PageReply weekVersusRanking(PageCall& call) { return ranking(call, Ranking::WeekVersus); }
PageReply worldRanking(PageCall& call) { return ranking(call, Ranking::World); }

}  // namespace

// Both card paths share one handler, while the two searches and four rankings go through thin
// wrappers, because a route takes a plain function with only the call as argument.
void GuildPages::add(PageTable& table) {
    table.add(page("/guildrecommend.php", &recommendList));
    table.add(page("/guildmyapplyguild.php", &appliedGuild));
    table.add(page("/guildsearch3.php", &searchLocal));
    table.add(page("/guildvssearch.php", &searchVersus));
    table.add(page("/guildallrankdetail3.php", &card));
    table.add(page("/guildallvsrankdetail2.php", &card));
    table.add(page("/guildvsrecommend4.php", &vsRecommendList));
    table.add(page("/guildmake.php", &create));
    table.add(page("/guildapply3.php", &join));
    table.add(page("/guildapplycancle.php", &cancelApplication));
    table.add(page("/guildallrank.php", &pointsRanking));
    table.add(page("/guilvspointlrank.php", &versusRanking));
    table.add(page("/guildweekvspointrank.php", &weekVersusRanking));
    table.add(page("/worldguildrank.php", &worldRanking));
}

std::pair<int, int> GuildPages::membershipPair(const GameWorld& world, const Player& player) {
    if (player.guildCode >= 3) return {player.guildIndex, player.guildCode};
    const std::pair<int, int> kept = world.guilds().membership(player.userIndex);
    // A waiting application yields the guild's index with code 0, such as (1001, 0), so it differs
    // from (0, 0) and is returned here; only a player unknown to the guilds falls through.
    if (kept != std::pair<int, int>{0, 0}) return kept;
    return {player.guildIndex, player.guildCode};
}

void GuildPages::fillUserValues(const GameWorld& world, const Player& player, Json::Value& element,
                                Json::Value& donations) {
    const GuildState& state = world.guilds();
    // Index and code are written for everyone. An applicant or a player without a guild stops at
    // the check below, so the level, total and join date stay unset and donations keeps whatever
    // the caller put in it.
    const auto [index, code] = membershipPair(world, player);
    element["guild_index"] = index;
    element["guild_code"] = code;
    const Guild* g = state.guildOf(player.userIndex);
    if (!g) return;
    element["guild_level"] = g->level;
    element["guild_donation_gold_total"] = std::to_string(g->donationTotal);
    for (const GuildMember& m : g->members) {
        if (m.userIndex == player.userIndex) element["guild_join_date"] = static_cast<Json::Int64>(m.joinedAt);
    }
    donations = GuildBuffPages::donationPairs(*g);
}

}  // namespace gameserver
