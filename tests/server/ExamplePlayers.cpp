#include "ExamplePlayers.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "DungeonPages.h"
#include "GameRules.h"
#include "GameServerOptions.h"
#include "GameWorld.h"
#include "GuildState.h"
#include "WorldWarPages.h"
#include "WorldWarState.h"

namespace gameserver {

namespace {

constexpr std::int64_t kDay = 86400;
using Cast = ExamplePlayers::Cast;

// Another account of the road, its nickname made long ago.
int other(GameWorld& world, Cast& cast, const std::string& device, const char* nickname, int level) {
    Player& p = world.makePlayer(device);
    p.nickname = nickname;
    p.nicknameMade = true;
    p.level = level;
    cast.others[nickname] = p.userIndex;
    return p.userIndex;
}

// The road's player, of that level.
Player& returning(GameWorld& world, Cast& cast, const std::string& device, int level,
                  const char* nickname = ExamplePlayers::kNickname) {
    Player& p = world.makePlayer(device);
    p.nickname = nickname;
    p.nicknameMade = true;
    p.level = level;
    cast.player = p.userIndex;
    return p;
}

// The best starting gear at +9 worn in the first three slots: strong enough for the dungeons'
// first floors and the duels.
void strongGear(Player& p) {
    for (std::size_t slot = 0; slot < 3; ++slot) {
        p.equipped[slot] = 30;
        p.equippedPlus[slot] = 9;
    }
}

// A guild of these members (the master first), each joined at the time given.
Guild& foundGuild(GameWorld& world, Cast& cast, int index, const char* name, int mark,
                  const std::vector<std::pair<int, std::int64_t>>& members) {
    GuildState& state = world.guilds();
    Guild& guild = state.guilds[index];
    guild.index = index;
    guild.name = name;
    guild.mark = mark;
    guild.masterIndex = members.front().first;
    for (const auto& [user, joined] : members) guild.members.push_back(GuildMember{user, joined, 0, 0});
    state.nextIndex = std::max(state.nextIndex, index + 1);
    cast.guilds[name] = index;
    return guild;
}

// The three rivals of the arenas and the rankings, made first: they hold the first places.
std::vector<int> rivals(GameWorld& world, Cast& cast, bool graded) {
    const char* names[3] = {"Alder", "Briar", "Cobalt"};
    std::vector<int> made;
    for (int i = 0; i < 3; ++i) {
        const int user = other(world, cast, "rival-" + std::to_string(i), names[i], graded ? 3 + i : 3);
        Player& p = *world.find(user);
        p.equipped = graded ? std::array<int, 11>{1 + i, 2, 3} : std::array<int, 11>{1, 1, 1};
        made.push_back(user);
    }
    return made;
}

// The guild finder's two guilds of other players: Emberfall (Ash the master, admission by the
// master) and "Oak & Ash", whose name has spaces and "&".
void finderGuilds(GameWorld& world, Cast& cast) {
    const int ash = other(world, cast, "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5", "Ash", 61);
    const int birch = other(world, cast, "b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6", "Birch", 44);
    Guild& ember = foundGuild(world, cast, world.guilds().nextIndex, "Emberfall", 3, {{ash, 0}});
    ember.level = 2;
    ember.members[0].vsPoint = 120;
    ember.members[0].weekVsPoint = 40;
    ember.points = 500;
    ember.towerDamage = 1234567890;
    ember.vsPoint = 120;
    ember.weekVsPoint = 40;
    Guild& oak = foundGuild(world, cast, world.guilds().nextIndex, "Oak & Ash", 5, {{birch, 0}});
    oak.members[0].vsPoint = 60;
    oak.members[0].weekVsPoint = 10;
    oak.points = 300;
    oak.vsPoint = 60;
    oak.weekVsPoint = 10;
}

// The master of "Tide" with 2,000 diamonds, the guild holding the members and applicants given.
Guild& tideOfRowan(GameWorld& world, Cast& cast, const std::string& device, const std::vector<int>& members,
                   const std::vector<int>& applicants) {
    Player& master = returning(world, cast, device, 80);
    master.diamonds = 2000;
    std::vector<std::pair<int, std::int64_t>> joined = {{master.userIndex, 0}};
    for (int m : members) joined.push_back({m, 0});
    Guild& guild = foundGuild(world, cast, 41, "Tide", 4, joined);
    guild.applicants = applicants;
    return guild;
}

// The master of "Iron Oaks", a guild of the world guild war.
Player& ironOaksMaster(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 80);
    p.guildIndex = 41;
    p.guildCode = 1;
    foundGuild(world, cast, 41, "Iron Oaks", 4, {{p.userIndex, 0}});
    return p;
}

void arena(GameWorld& world, Cast& cast, const std::string& device) {
    rivals(world, cast, false);
    Player& p = returning(world, cast, device, 30);
    p.diamonds = 500;
    p.equipped[0] = 10;
    p.equipped[1] = 10;
    p.equipped[2] = 10;
    p.equippedPlus[0] = 9;
}

// Brought on to the cave: 15 tickets and sweep tickets, stage 12 reached, strong gear.
void cave(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 11);
    p.tickets = 15;
    p.ticketFullAt = world.now();
    p.sweepTickets = 15;
    p.progress[0] = 12;
    strongGear(p);
    p.bag1[4] = 0;
}

// Past stage 11 with diamonds and event goods; the lucky bag opens at level 2.
void gacha(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 2);
    p.diamonds = 5000;
    p.vipPoints = 0;
    p.progress[0] = 12;
    p.eventGoods = 45;
}

void goldMine(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 30);
    p.gold = 1000;
}

// The gold mine's cycle started two and a quarter hours ago.
void goldCollect(GameWorld& world, Cast& cast, const std::string& device) {
    goldMine(world, cast, device);
    world.find(cast.player)->dungeon.mineEnd = world.now() - 8100 + DungeonPages::kCycleSeconds;
}

// Skill 1's six runes at grade 1 need 9, 8, 8, 7 and 1 of materials 1 to 5.
void skill(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 10);
    p.gold = 20000;
    p.progress[0] = 12;
    p.tutorialRewardTaken = true;
    for (std::size_t m = 0; m < 5; ++m) p.bag1[m] = 20;
}

void ranking(GameWorld& world, Cast& cast, const std::string& device) {
    const std::vector<int> made = rivals(world, cast, true);
    Player& p = returning(world, cast, device, 30);
    p.diamonds = 500;
    p.equipped[0] = 10;
    // Briar attacked the player's defence and won.
    p.arena.records[0].push_front(ArenaRecord{"Briar", 1, 4, 2, 11, 1, made[1], 0});
    p.arena.newRecord[0] = 1;
}

// At level 50 with VIP 4.
void illusion(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 50);
    p.diamonds = 1000;
    p.vipPoints = 17000;
    p.progress[0] = 40;
    strongGear(p);
}

void towerLeave(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 20);
    p.tickets = 24;
    p.ticketFullAt = world.now();
    p.progress[0] = 45;
}

void tower(GameWorld& world, Cast& cast, const std::string& device) {
    towerLeave(world, cast, device);
    Player& p = *world.find(cast.player);
    p.sweepTickets = 3;
    strongGear(p);
}

// One of the day's two entries of the World town's top tower already used.
void worldTower(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 80);
    p.diamonds = 100;
    strongGear(p);
    p.worldTower.day = GameRules::dayOf(world.now());
    p.worldTower.entries = 1;
}

// Rowan of level 80 in strong gear, with the World dragon raid's day's tickets.
void worldRaid(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 80);
    strongGear(p);
}

// A member of a guild the guild model does not hold.
void guildHub(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 80);
    p.guildIndex = 41;
    p.guildCode = 2;
}

// A member of Maple's "Tide" for two days, with 50,000 gold.
void guildBuff(GameWorld& world, Cast& cast, const std::string& device) {
    const int master = other(world, cast, "b0ffb0ffb0ffb0ffb0ffb0ffb0ff0001", "Maple", 1);
    Player& p = returning(world, cast, device, 30);
    p.gold = 50000;
    foundGuild(world, cast, 1207, "Tide", 1, {{master, world.now() - 10 * kDay}, {p.userIndex, world.now() - 2 * kDay}});
}

// The master of "Tide", a guild of the world guild war with 12,000 gold in the doll's pool, and
// 30 world-guild points.
void guildBuffWorld(GameWorld& world, Cast& cast, const std::string& device) {
    Player& p = returning(world, cast, device, 80);
    p.gold = 50000;
    foundGuild(world, cast, 1207, "Tide", 1, {{p.userIndex, world.now() - 10 * kDay}});
    world.worldWar().guilds[1207].donationPool = 12000;
    world.worldWar().members[p.userIndex].points = 30;
}

// A master with a member (Birch) and two applicants (Dana, Cedar: the later row's buttons are
// drawn on top).
void guildManage(GameWorld& world, Cast& cast, const std::string& device) {
    const int birch = other(world, cast, "birch-device", "Birch", 30);
    const int cedar = other(world, cast, "cedar-device", "Cedar", 12);
    const int dana = other(world, cast, "dana-device", "Dana", 9);
    tideOfRowan(world, cast, device, {birch}, {dana, cedar});
}

// A member of Birch's "Tide".
void guildLeave(GameWorld& world, Cast& cast, const std::string& device) {
    Guild& tide = tideOfRowan(world, cast, device, {}, {});
    const int birch = other(world, cast, "birch-device", "Birch", 30);
    tide.masterIndex = birch;
    tide.members.insert(tide.members.begin(), GuildMember{birch, 0, 0, 0});
}

// The master of "Tide", alone in it.
void guildClose(GameWorld& world, Cast& cast, const std::string& device) { tideOfRowan(world, cast, device, {}, {}); }

// A player without a guild, with the 999 diamonds a guild's founding costs, among the finder's
// guilds.
void guildMembership(GameWorld& world, Cast& cast, const std::string& device) {
    finderGuilds(world, cast);
    Player& p = returning(world, cast, device, 80);
    p.diamonds = 2000;
    p.vipPoints = 0;
}

// Sorrel, without a guild, and the guild Rowan founded on the road before ("길드+=1"), its master
// now admitting at once.
void guildJoin(GameWorld& world, Cast& cast, const std::string& device) {
    finderGuilds(world, cast);
    const int founder = other(world, cast, "6b1d0f0c6b1d0f0c6b1d0f0c6b1d0f0c", ExamplePlayers::kNickname, 80);
    foundGuild(world, cast, world.guilds().nextIndex, "길드+=1", 1, {{founder, 0}}).autoJoin = 0;
    returning(world, cast, device, 35, "Sorrel");
}

// The master of "Tide" (with Moss and Fern, three days in) and the duel's other guild "Reef" of
// Ash, whose attack on Rowan waits for a revenge.
void guildWar(GameWorld& world, Cast& cast, const std::string& device) {
    Player& me = returning(world, cast, device, 80);
    strongGear(me);
    const int user = me.userIndex;
    const int moss = other(world, cast, "device-moss", "Moss", 30);
    const int fern = other(world, cast, "device-fern", "Fern", 25);
    const int ash = other(world, cast, "device-ash", "Ash", 20);
    const std::int64_t joined = world.now() - 3 * kDay;
    foundGuild(world, cast, 1001, "Tide", 1, {{user, joined}, {moss, joined}, {fern, joined}});
    foundGuild(world, cast, 1002, "Reef", 3, {{ash, joined}});
    world.guilds().duelRecords[user] = {{7, ash, 1002, true, false}};
}

// The master of "Tide" with Moss and Fern.
void guildWarMaster(GameWorld& world, Cast& cast, const std::string& device) {
    const int user = returning(world, cast, device, 80).userIndex;
    const int moss = other(world, cast, "device-moss", "Moss", 30);
    const int fern = other(world, cast, "device-fern", "Fern", 25);
    const std::int64_t joined = world.now() - 3 * kDay;
    foundGuild(world, cast, 1001, "Tide", 1, {{user, joined}, {moss, joined}, {fern, joined}});
}

void worldWar(GameWorld& world, Cast& cast, const std::string& device) { ironOaksMaster(world, cast, device); }

// Matched, one doll battle of the master's own lost (two tickets left, 10 points, 20,000 of
// damage), and the rival's doll worn down by the guild's other members to its last point.
void worldWarWon(GameWorld& world, Cast& cast, const std::string& device) {
    const int user = ironOaksMaster(world, cast, device).userIndex;
    const int guild = cast.guilds.at("Iron Oaks");
    WorldWarPages::match(world, guild);
    WarMember& member = world.worldWar().members[user];
    member.tickets = 2;
    member.points = 10;
    member.damage = 20000;
    world.worldWar().guilds.at(guild).score = member.damage;
    ExamplePlayers::leaveRivalDollOnItsLastPoint(world, guild);
}

// The name entry asks for 300 diamonds on the device; the doll's first name is free.
void worldWarDoll(GameWorld& world, Cast& cast, const std::string& device) {
    ironOaksMaster(world, cast, device).diamonds = 500;
}

using Plant = void (*)(GameWorld&, Cast&, const std::string&);

struct Entry {
    ExamplePlayers::Example example;
    Plant plant;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {{"arena", "arenaroad.script"}, &arena},
        {{"cave", "caveroad.script"}, &cave},
        {{"gacha", "gacharoad.script"}, &gacha},
        {{"goldmine", "goldmineroad.script"}, &goldMine},
        {{"goldcollect", "goldcollectroad.script"}, &goldCollect},
        {{"skill", "skillroad.script"}, &skill},
        {{"ranking", "rankingroad.script"}, &ranking},
        {{"illusion", "illusionroad1.script, then illusionroad2.script"}, &illusion},
        {{"tower", "towerroad.script"}, &tower},
        {{"towerleave", "towerleaveroad.script"}, &towerLeave},
        {{"worldtower", "worldtowerroad.script"}, &worldTower},
        {{"worldraid", "worldraidroad.script"}, &worldRaid},
        {{"guildhub", "guildhubroad.script"}, &guildHub},
        {{"guildbuff", "guildbuffroad.script"}, &guildBuff},
        {{"guildbuffworld", "guildbuffworldroad.script"}, &guildBuffWorld},
        {{"guildmanage", "guildmanageroad.script"}, &guildManage},
        {{"guildmembership", "guildmembershiproad.script"}, &guildMembership},
        {{"guildjoin", "guildjoinroad.script"}, &guildJoin},
        {{"guildleave", "guildleaveroad.script (a member leaves)"}, &guildLeave},
        {{"guildclose", "guildleaveroad.script (a master alone closes the guild)"}, &guildClose},
        {{"guildwarmaster", "guildwarmasterroad.script"}, &guildWarMaster},
        {{"guildwar", "guildwarroad.script"}, &guildWar},
        {{"worldwar", "worldwarroad.script"}, &worldWar},
        {{"worldwar2", "worldwarroad2.script"}, &worldWarWon},
        {{"worldwar3", "worldwarroad3.script"}, &worldWarDoll},
    };
    return table;
}

const Entry* find(const std::string& name) {
    for (const Entry& entry : entries()) {
        if (name == entry.example.name) return &entry;
    }
    return nullptr;
}

}  // namespace

const std::vector<ExamplePlayers::Example>& ExamplePlayers::examples() {
    static const std::vector<Example> list = [] {
        std::vector<Example> out;
        for (const Entry& entry : entries()) out.push_back(entry.example);
        return out;
    }();
    return list;
}

bool ExamplePlayers::known(const std::string& name) { return find(name) != nullptr; }

void ExamplePlayers::adjustOptions(const std::string& name, GameServerOptions& options) {
    if (name != "gacha") return;
    // Event 13 runs, its draw paying in the event goods the player holds.
    const std::int64_t now = options.clock ? options.clock()
                                           : std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count();
    options.periodicEvent = {13, now - 3600, now + 86400, now + 2 * 86400, 30, 10, 3, 20, 4};
}

ExamplePlayers::Cast ExamplePlayers::plant(GameWorld& world, const std::string& name, const std::string& deviceKey) {
    Cast cast;
    if (const Entry* entry = find(name)) entry->plant(world, cast, deviceKey);
    return cast;
}

void ExamplePlayers::leaveRivalDollOnItsLastPoint(GameWorld& world, int guildIndex) {
    WorldWarState& war = world.worldWar();
    war.guilds.at(war.guilds.at(guildIndex).opponent).dollHpLeft = 1;
}

}  // namespace gameserver
