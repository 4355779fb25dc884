/*
 * Runs the war between guilds as a set of POST pages over one shared WorldWarState, which keeps a
 * side for each guild and the tickets and points of each player. A guild goes from unmatched to
 * matched through match, which ties two sides to each other; battles then wear down the opponent's
 * doll. The report that brings it to 0 HP puts both sides into the waiting state, and the state
 * check pays out the result and frees the guild to be matched again. Sides and members come into
 * being on first use, so a handler reaches its own side through guildOf before anything calls at()
 * for it.
 */
#include "WorldWarPages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameRules.h"
#include "GameWorld.h"
#include "GuildState.h"
#include "PageTable.h"
#include "Player.h"
#include "WorldWarState.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
// The recommended guilds' list answers 0 when it succeeds, where the other pages answer 1.
constexpr int kListDone = 0;
constexpr int kShort = 2;          // too few tickets, points, gold or pool
constexpr int kNotNow = 11000;     // the war's road is elsewhere
// The three values of WarGuild::state, sent as they stand in the pairing's "state". Their numbers
// do not follow the road, which runs 2, 0, 1 and back to 2.
constexpr int kMatched = 0;
constexpr int kResultWaits = 1;
constexpr int kUnmatched = 2;
constexpr int kWon = 1;
constexpr int kLost = 2;
constexpr int kDolls = 14;
// The rank of a guild that has dealt no damage yet: it sorts behind any real rank.
constexpr int kUnranked = 9999999;
constexpr int kRecommended = 4;
// A rival guild of another server, made for a guild that finds no one to match on this one.
constexpr int kRivalIndexBase = 900000;
// What a battle earns, won or lost, and what the end of the war does.
constexpr int kBattleWonPoints = 30;
constexpr int kBattleLostPoints = 10;
constexpr int kWarWonPoints = 100;
constexpr int kWarLostPoints = 20;
constexpr int kRenamePrice = 100;
// A refusal code of the rename page, not an amount, although it equals the rename's price.
constexpr int kMasterOnly = 100;
constexpr int kNameBytes = 36;
constexpr int kUpgradeStep = 10000;

// The doll's values at level 1 and per level, by its index.
struct DollValues {
    int hp, attack, defence, hpStep, attackStep, defenceStep;
};
// Doll 5, for example, starts at 200,000 HP, 750 attack and 450 defence, and gains 10,000, 40 and
// 25 a level.
DollValues valuesOf(int index) {
    return {100000 + 20000 * index, 500 + 50 * index, 300 + 30 * index, 10000, 40, 25};
}
std::int64_t fullHp(const WarDoll& doll) {
    const DollValues v = valuesOf(doll.index);
    // Level 1 adds nothing, so doll 1 at HP level 3 has 120,000 + 2 * 10,000 = 140,000. The terms
    // are widened before the product, which keeps high levels from overflowing an int.
    return static_cast<std::int64_t>(v.hp) + static_cast<std::int64_t>(v.hpStep) * (doll.hpLevel - 1);
}
int attackOf(const WarDoll& doll) {
    const DollValues v = valuesOf(doll.index);
    return v.attack + v.attackStep * (doll.attackLevel - 1);
}
int defenceOf(const WarDoll& doll) {
    const DollValues v = valuesOf(doll.index);
    return v.defence + v.defenceStep * (doll.defenceLevel - 1);
}

// These pages answer an array even for a single object, so the element is wrapped here.
PageReply withElement(Json::Value element) {
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(std::move(element));
    return reply;
}

Json::Value returning(int code) {
    Json::Value e(Json::objectValue);
    e["return"] = code;
    return e;
}

WorldWarState& war(PageCall& call) { return call.world().worldWar(); }

// A guild's side of the war, made on first use; a guild of this server's guild model lends it
// its name and mark.
WarGuild& sideOf(GameWorld& world, int guildIndex) {
    // try_emplace leaves an existing side alone and reports made only the first time, so the
    // placeholder name and the server number are set once. A std::map keeps its entries in place,
    // so the reference returned stays good when later guilds are added.
    auto [it, made] = world.worldWar().guilds.try_emplace(guildIndex);
    if (made) {
        it->second.name = "Guild " + std::to_string(guildIndex);
        it->second.server = world.options().serverNumber;
    }
    // Copied on each call and not only at the making, so a guild that changes its name or mark
    // shows the new one the next time its side is reached through here.
    if (const Guild* guild = world.guilds().find(guildIndex)) {
        it->second.name = guild->name;
        it->second.mark = guild->mark;
    }
    return it->second;
}

WarGuild& guildOf(PageCall& call, int guildIndex) { return sideOf(call.world(), guildIndex); }

int callerGuild(PageCall& call) { return call.intParam("guild_index", 1, 2000000000); }

// The war's pages act for a member of the guild they name; the doll's change, name and levels
// for its master. A guild the guild model does not know (a test's own) takes anyone.
bool belongs(PageCall& call, int guildIndex, bool master) {
    const Guild* guild = call.world().guilds().find(guildIndex);
    if (!guild) return true;
    const int user = call.player().userIndex;
    return master ? guild->masterIndex == user : guild->hasMember(user);
}

// operator[] makes a missing member with the defaults of WarMember, so a player's first visit to
// the war finds three tickets and no points.
WarMember& memberOf(PageCall& call) { return war(call).members[call.player().userIndex]; }

// Counts the guilds with a strictly higher score, so equal scores share a rank: scores of 500, 500
// and 300 rank 1, 1 and 3. The guild needs a side already, since at() throws for an unknown index.
int rankOf(const WorldWarState& state, int guildIndex) {
    const WarGuild& mine = state.guilds.at(guildIndex);
    if (mine.score <= 0) return kUnranked;
    int rank = 1;
    for (const auto& [index, guild] : state.guilds)
        if (index != guildIndex && guild.score > mine.score) ++rank;
    return rank;
}

// ----- the doll (152, 153 and the panel's own read, 154 to 157)

PageReply dollRead(PageCall& call) {
    if (!belongs(call, callerGuild(call), false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    const WarGuild& guild = guildOf(call, callerGuild(call));
    const DollValues v = valuesOf(guild.doll.index);
    Json::Value e = returning(kDone);
    e["doll_index"] = guild.doll.index;
    e["name"] = guild.doll.name;
    e["hplv"] = guild.doll.hpLevel;
    e["attlv"] = guild.doll.attackLevel;
    e["deflv"] = guild.doll.defenceLevel;
    // The level 1 values and the steps per level go out apart from the levels, unlike the
    // pairing's "sdatt" and "sddef", which are totals with the levels counted in.
    e["hp"] = v.hp;
    e["att"] = v.attack;
    e["def"] = v.defence;
    e["hpincre"] = v.hpStep;
    e["attincre"] = v.attackStep;
    e["defincre"] = v.defenceStep;
    e["flag"] = guild.doll.renamed ? 1 : 0;
    e["donation"] = static_cast<Json::Int64>(guild.donationPool);
    // The price of the next level of each value, by the same formula dollUpgrade charges; the two
    // have to change together.
    e["donationhp"] = kUpgradeStep * guild.doll.hpLevel;
    e["donationatt"] = kUpgradeStep * guild.doll.attackLevel;
    e["donationdef"] = kUpgradeStep * guild.doll.defenceLevel;
    return withElement(e);
}

PageReply dollChange(PageCall& call) {
    const int choice = call.intParam("sel", 1, kDolls);
    const int index = callerGuild(call);
    if (!belongs(call, index, true)) return PageCall::refusedWith(0, "only the guild's master changes its doll");
    guildOf(call, index).doll.index = choice;
    return PageCall::returning(kDone);
}

PageReply dollRename(PageCall& call) {
    const std::string name = call.textParam("changeid");
    const int index = callerGuild(call);
    if (!belongs(call, index, true)) return PageCall::refusedWith(kMasterOnly, "only the guild's master names its doll");
    WarGuild& guild = guildOf(call, index);
    // Checked before the charge below, so a refused name costs nothing. size() counts bytes, so a
    // script of three bytes a character has room for twelve characters.
    if (name.empty() || name.size() > kNameBytes) return PageCall::refusedWith(4, "a doll name of 1 to 36 bytes");
    Player& p = call.player();
    // Only a doll that was named before costs diamonds; the flag set further down makes every
    // later rename a paid one.
    if (guild.doll.renamed) {
        if (p.diamonds < kRenamePrice) return PageCall::refusedWith(5, "fewer diamonds than a rename costs");
        p.diamonds -= kRenamePrice;
    }
    guild.doll.name = name;
    guild.doll.renamed = true;
    Json::Value e = returning(kDone);
    e["flag"] = 1;
    e["dia"] = p.diamonds;
    return withElement(e);
}

PageReply dollUpgrade(PageCall& call) {
    const int type = call.intParam("type", 1, 3);
    const int index = callerGuild(call);
    if (!belongs(call, index, true)) return PageCall::refusedWith(kNotNow, "only the guild's master raises its doll");
    WarGuild& guild = guildOf(call, index);
    // The buff screen's rows: 1 attack, 2 defence, 3 HP.
    int& level = type == 1 ? guild.doll.attackLevel : type == 2 ? guild.doll.defenceLevel : guild.doll.hpLevel;
    // Taken before the level goes up: the step from level 3 to 4 costs 30,000. level is a
    // reference into the doll, so the increment below changes the stored value itself.
    const std::int64_t price = static_cast<std::int64_t>(kUpgradeStep) * level;
    if (guild.donationPool < price) return PageCall::refusedWith(kShort, "the doll's pool holds less than the step");
    guild.donationPool -= price;
    ++level;
    Json::Value e = returning(kDone);
    e["donation"] = static_cast<Json::Int64>(guild.donationPool);
    e["hplv"] = guild.doll.hpLevel;
    e["attlv"] = guild.doll.attackLevel;
    e["deflv"] = guild.doll.defenceLevel;
    return withElement(e);
}

PageReply dollDonation(PageCall& call) {
    const int amount = call.intParam("donation", 1, 2000000000);
    if (!belongs(call, callerGuild(call), false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    WarGuild& guild = guildOf(call, callerGuild(call));
    Player& p = call.player();
    if (p.gold < amount) return PageCall::refusedWith(kShort, "less gold than the donation");
    p.gold -= amount;
    // The gold leaves the player for good and belongs to the guild's doll; dollUpgrade is what
    // draws on this pool. It is 64 bits wide, as a few donations of 2,000,000,000 would overflow
    // an int.
    guild.donationPool += amount;
    Json::Value e = returning(kDone);
    e["donation"] = static_cast<Json::Int64>(guild.donationPool);
    e["gold"] = p.gold;
    return withElement(e);
}

// ----- the war's road (159 to 163)

PageReply stateCheck(PageCall& call) {
    if (!belongs(call, callerGuild(call), false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    WarGuild& guild = guildOf(call, callerGuild(call));
    WarMember& member = memberOf(call);
    Json::Value e = returning(kDone);
    // Read before the result is cleared below, so the reply still carries it. With no result
    // waiting both values are 0.
    e["win"] = guild.resultWin;
    e["point"] = guild.resultPoints;
    e["tiket"] = member.tickets;
    e["nowpoint"] = member.points;
    if (guild.state == kResultWaits) {
        // Shown once: the guild may be matched again.
        member.points += guild.resultPoints;
        // Written a second time, now with the reward in it: a member with 40 points whose guild
        // won sees 140.
        e["nowpoint"] = member.points;
        // Ends the road of the last war. opponent was already set to 0 when the doll fell, so
        // match can pick this guild again.
        guild.state = kUnmatched;
        guild.resultWin = 0;
        guild.resultPoints = 0;
    }
    return withElement(e);
}

PageReply pairing(PageCall& call) {
    const int index = callerGuild(call);
    if (!belongs(call, index, false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    WarGuild& guild = guildOf(call, index);
    WarMember& member = memberOf(call);
    Json::Value e = returning(kDone);
    e["state"] = guild.state;
    e["tiket"] = member.tickets;
    e["name"] = guild.name;
    e["mark"] = guild.mark;
    e["score"] = static_cast<Json::Int64>(guild.score);
    e["rank"] = rankOf(war(call), index);
    if (guild.state == kMatched) {
        // match gives both sides an entry before it sets the matched state, so at() finds the
        // opponent here. Outside that state opponent is 0, which is why the "sd" fields are filled
        // only inside this branch.
        const WarGuild& other = war(call).guilds.at(guild.opponent);
        e["sdid"] = guild.opponent;
        e["sdname"] = other.name;
        e["sdmark"] = other.mark;
        e["sdserver"] = other.server;
        e["sdrank"] = rankOf(war(call), guild.opponent);
        e["sdscore"] = static_cast<Json::Int64>(other.score);
        e["sddoll"] = other.doll.index;
        e["sddollname"] = other.doll.name;
        // The HP still standing, not the doll's full HP, so the screen shows what earlier battles
        // took off.
        e["sddollhp"] = static_cast<Json::Int64>(other.dollHpLeft);
        e["sdatt"] = attackOf(other.doll);
        e["sddef"] = defenceOf(other.doll);
    }
    return withElement(e);
}

PageReply matching(PageCall& call) {
    const int index = callerGuild(call);
    if (!belongs(call, index, false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    WarGuild& guild = guildOf(call, index);
    // Asking again while matched answers as the first time did and keeps the opponent, so several
    // members may press the button.
    if (guild.state == kMatched) return PageCall::returning(kDone);
    // A new match now would overwrite the waiting state, and the result would never be paid; the
    // state check has to come first.
    if (guild.state != kUnmatched) return PageCall::refusedWith(kNotNow, "the last war's result waits to be shown");
    WorldWarPages::match(call.world(), index);
    return PageCall::returning(kDone);
}

}  // namespace

// Ties the guild to an opponent and writes both sides in one go, so each names the other. It does
// not look at the guild's own state and would overwrite a running war; matching checks that before
// it calls.
int WorldWarPages::match(GameWorld& world, int index) {
    WorldWarState& state = world.worldWar();
    sideOf(world, index);
    int found = 0;
    // The map is ordered by guild index, so the lowest index that is free wins, whatever its
    // score.
    for (auto& [other, side] : state.guilds) {
        if (other != index && side.state == kUnmatched && side.opponent == 0) {
            found = other;
            break;
        }
    }
    if (found == 0) {
        found = kRivalIndexBase + index;
        // The same index comes out each time, 900012 for guild 12, so a later war finds the same
        // rival. Only the fields set here are written anew; its score and doll levels carry over.
        WarGuild& rival = state.guilds[found];
        rival.name = "Rival " + std::to_string(index);
        rival.mark = 5;
        rival.server = world.options().serverNumber + 1;
        rival.doll.index = 5;
        rival.doll.name = "Ember Golem";
    }
    WarGuild& rival = state.guilds.at(found);
    WarGuild& mine = state.guilds.at(index);
    mine.state = kMatched;
    mine.opponent = found;
    // Both dolls' HP is fixed at this moment. A level raised or a doll changed during the war
    // shows in attack and defence at once, but in HP only from the next match.
    mine.dollHpLeft = fullHp(mine.doll);
    rival.state = kMatched;
    rival.opponent = index;
    rival.dollHpLeft = fullHp(rival.doll);
    return found;
}

namespace {

PageReply battleStart(PageCall& call) {
    if (!belongs(call, callerGuild(call), false)) return PageCall::refusedWith(kNotNow, "not a member of the guild");
    const WarGuild& guild = guildOf(call, callerGuild(call));
    WarMember& member = memberOf(call);
    if (guild.state != kMatched) return PageCall::refusedWith(kNotNow, "the guild is not matched");
    if (member.tickets < 1) return PageCall::refusedWith(kShort, "no world guild war ticket");
    // Spent at the start, after the last check that can refuse, so a refusal costs no ticket and a
    // lost battle gives none back.
    --member.tickets;
    member.battleOpen = true;
    return PageCall::returning(kDone);
}

// Damage, outcome and time are the device's, as the protocol has it; the damage is kept within
// what the doll still had.
PageReply battleEnd(PageCall& call) {
    const int index = callerGuild(call);
    const auto damageText = call.params().get("damage");
    // Read as text and not through intParam, so that a missing or malformed figure is a bad
    // request while one that is merely too large is cut down below.
    const auto reported = damageText ? FormParams::toInteger(*damageText) : std::nullopt;
    if (!reported) throw BadRequest("damage is not a whole number");
    const int win = call.intParam("win", 0, 2);
    const int seconds = call.intParam("vstime", -1000000, 1000000);
    WarMember& member = memberOf(call);
    // Only a granted start opens a battle, so one ticket pays for one counted report.
    if (!member.battleOpen) return PageCall::refusedWith(kNotNow, "no doll battle was started");
    WorldWarState& state = war(call);
    WarGuild& guild = guildOf(call, index);
    if (guild.state != kMatched) return PageCall::refusedWith(kNotNow, "the guild is not matched");
    WarGuild& other = state.guilds.at(guild.opponent);
    // The bounds hold because dollHpLeft never drops below 0: a report of 250,000 against 200,000
    // left counts as 200,000, and a negative one as 0.
    const std::int64_t damage = std::clamp<std::int64_t>(*reported, 0, other.dollHpLeft);
    // Closed only after the checks above, and before anything is counted, so a second report of
    // the same battle is refused.
    member.battleOpen = false;
    other.dollHpLeft -= damage;
    guild.score += damage;
    member.damage += damage;
    // Any outcome other than 1 earns the smaller sum, so both 0 and 2 give 10 points. These points
    // are the player's own, apart from the guild's result below.
    const int points = win == kWon ? kBattleWonPoints : kBattleLostPoints;
    member.points += points;
    member.lastTime = seconds;
    member.lastPoints = points;
    Json::Value e = returning(kDone);
    e["vstime"] = seconds;
    e["point"] = points;
    e["mypoint"] = member.points;
    e["total"] = static_cast<Json::Int64>(other.dollHpLeft);
    e["mydamage"] = static_cast<Json::Int64>(member.damage);
    e["guilddamage"] = static_cast<Json::Int64>(guild.score);
    // The clamp above lets the HP land on exactly 0. Both sides move to the waiting state
    // together, each with its own result, so neither is left matched to a guild that has finished.
    if (other.dollHpLeft == 0) {
        guild.state = kResultWaits;
        guild.resultWin = kWon;
        guild.resultPoints = kWarWonPoints;
        // match takes only guilds whose opponent is 0, so both links are cleared here and the next
        // war can begin.
        guild.opponent = 0;
        other.state = kResultWaits;
        other.resultWin = kLost;
        other.resultPoints = kWarLostPoints;
        other.opponent = 0;
    }
    return withElement(e);
}

// ----- the recommended guilds (150) and the shop (164)

std::vector<std::pair<int, const WarGuild*>> others(PageCall& call, int index) {
    // Holds pointers into the map, not copies; they stay good while the guilds remain in it. The
    // rows come out by guild index, not by rank.
    std::vector<std::pair<int, const WarGuild*>> out;
    for (const auto& [other, side] : war(call).guilds)
        if (other != index) out.emplace_back(other, &side);
    return out;
}

PageReply recommended(PageCall& call) {
    const int index = call.intParam("myguild_index", 1, 2000000000);
    guildOf(call, index);
    auto rows = others(call, index);
    // Only cut down, never filled up: with two other guilds the reply has two rows.
    if (rows.size() > static_cast<std::size_t>(kRecommended)) rows.resize(kRecommended);
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    const char* keys[] = {"guildindex", "guildface", "guildid", "guildcount",
                          "guildranking", "guildautoonoff", "guildlevel", "guildpoint"};
    // The reply is laid out by column: one element for each key, holding that key's value for
    // every row, as in "guildid0", "guildid1". All eight elements are sent even when there is no
    // row.
    for (int n = 0; n < 8; ++n) {
        Json::Value e(Json::objectValue);
        if (n == 0) e["return"] = kListDone;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::string key = keys[n] + std::to_string(k);
            const WarGuild& g = *rows[k].second;
            switch (n) {
                case 0: e[key] = rows[k].first; break;
                case 1: e[key] = g.mark; break;
                case 2: e[key] = g.name; break;
                case 4: e[key] = rankOf(war(call), rows[k].first); break;
                case 7: e[key] = static_cast<Json::Int64>(g.score); break;
                // The columns at 3, 5 and 6 have no figure in the war's state and answer a fixed
                // 1.
                default: e[key] = 1; break;
            }
        }
        reply.body.append(e);
    }
    return reply;
}

PageReply warShop(PageCall& call) {
    // Item 1: three stamina tickets for 30 points; 2: two sweep tickets for 20; 3: 10,000 gold for 10.
    const int item = call.intParam("item_id", 1, 3);
    callerGuild(call);
    WarMember& member = memberOf(call);
    Player& p = call.player();
    const int price = item == 1 ? 30 : item == 2 ? 20 : 10;
    // The price leaves the player's points before the goods are given: a player with 50 points who
    // buys item 1 keeps 20, too few for another but enough for item 2.
    if (member.points < price) return PageCall::refusedWith(kShort, "fewer world guild points than the item costs");
    member.points -= price;
    if (item == 1) GameRules::addTickets(p, 3, call.now());
    if (item == 2) p.sweepTickets += 2;
    if (item == 3) p.gold += 10000;
    Json::Value e = returning(kDone);
    e["mypoint"] = member.points;
    // Read after the purchase, so the reply shows the new amounts whichever item was bought.
    e["ticket"] = GameRules::ticketsNow(p, call.now());
    e["tickettime"] = static_cast<Json::Int64>(call.now());
    e["sotang"] = p.sweepTickets;
    e["top_tiket"] = 0;
    e["raid_tiket"] = 0;
    e["gold"] = p.gold;
    return withElement(e);
}

void addPage(PageTable& table, const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    table.add(std::move(route));
}

}  // namespace

void WorldWarPages::add(PageTable& table) {
    struct Page {
        const char* path;
        PageReply (*handler)(PageCall&);
    };
    // The paths are answered as spelled here, "wroldguild" included; correcting one would move its
    // page to another path.
    const Page pages[] = {
        {"/worldguildvsrecommend.php", &recommended}, {"/worldguilddollenter.php", &dollRead},
        {"/worldguilddollchange.php", &dollChange},   {"/worldguilddollname.php", &dollRename},
        {"/worldguilddollupgrade.php", &dollUpgrade}, {"/worldguilddolldonation.php", &dollDonation},
        {"/wroldguildstatecheck.php", &stateCheck},   {"/wroldguildvs.php", &pairing},
        {"/wroldguildmatching.php", &matching},       {"/wroldguildstart.php", &battleStart},
        {"/wroldguildend.php", &battleEnd},           {"/wroldguildshop.php", &warShop},
    };
    for (const Page& page : pages) addPage(table, page.path, page.handler);
}

}  // namespace gameserver
