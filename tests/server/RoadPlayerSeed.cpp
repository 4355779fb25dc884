#include "RoadPlayerSeed.h"

#include "GameRules.h"
#include "GameWorld.h"
#include "GuildBuffPages.h"
#include "GuildState.h"

namespace gameserver {

namespace {

constexpr const char* kRivalNames[RoadPlayerSeed::kRivals] = {"Alder", "Briar", "Cobalt"};

// A guild of one master, made long ago.
Guild& foundGuild(GuildState& state, const char* name, int mark, int autoJoin, int master) {
    Guild& guild = state.guilds[state.nextIndex];
    guild.index = state.nextIndex++;
    guild.name = name;
    guild.mark = mark;
    guild.autoJoin = autoJoin;
    guild.masterIndex = master;
    guild.members.push_back(GuildMember{master, 0, 0, 0});
    return guild;
}

}  // namespace

int RoadPlayerSeed::plant(GameWorld& world, const std::string& deviceKey) {
    // The rivals come first: they hold the first places of both arenas.
    int rivals[kRivals] = {};
    for (int i = 0; i < kRivals; ++i) {
        Player& rival = world.makePlayer("road-rival-" + std::to_string(i));
        rival.nickname = kRivalNames[i];
        rival.nicknameMade = true;
        rival.level = 3 + i;
        rival.equipped = {1 + i, 2, 3};
        rivals[i] = rival.userIndex;
    }

    Player& p = world.makePlayer(deviceKey);
    p.nickname = kNickname;
    p.nicknameMade = true;
    p.tutorialRewardTaken = true;
    p.tutorialOver = true;
    // Stage 45 opens the crystals and the tower; level 80 every building of the town and the World town.
    p.level = 80;
    p.xp = 0;
    p.progress[0] = 45;
    p.gold = 1000000;
    // Diamonds enough for one grade-up (100,000) besides what the road spends.
    p.diamonds = 105000;
    p.tickets = 24;
    p.ticketFullAt = world.now();
    p.sweepTickets = 15;
    p.eventGoods = 45;
    // VIP points enough for the illusion trial's daily entries.
    p.vipPoints = 17000;
    // The starting pieces at +9 of the best gear: strong enough to win the dungeons' first floors.
    // Preset 1 holds them, as it holds what a player wears after the tutorial.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const int uid = world.newGearUid();
        p.gear[slot].insert(p.gear[slot].begin(), GearEntry{uid, 30, 9, 0});
        p.equipped[slot] = 30;
        p.equippedPlus[slot] = 9;
        p.presets[0][slot] = uid;
    }
    // A six-star relic at +6 in the bag, to be worn from its card.
    p.gear[4].push_back(GearEntry{world.newGearUid(), 27, 6, 0});
    // Behind the helmets the road looks at: a spare six-star helmet at +6 (graded up, or locked:
    // its item is on the lowering lock's list), one at +0 (split), and an auxiliary gear for the
    // slot chooser of stage 21 and on; last, one at +6 that no lock holds (lowered).
    p.gear[0].push_back(GearEntry{world.newGearUid(), 28, 6, 0});
    p.gear[0].push_back(GearEntry{world.newGearUid(), 27, 0, 0});
    p.gear[3].push_back(GearEntry{world.newGearUid(), 5, 0, 0});
    p.gear[0].push_back(GearEntry{world.newGearUid(), 29, 6, 0});
    // Materials for the skill's rune and the compose, one stone for a +level step.
    for (std::size_t m = 0; m < 5; ++m) p.bag1[m] = 20;
    p.bag2[0] = 1;
    // Two helmets found and not yet looked at; the 5-star pack of position 3 reserved.
    p.book[0][7] = 1;
    p.book[0][34] = 1;
    p.shop.reservedPacks[7] = 1;
    // The super pass, and the day's gold-buy quest done.
    p.shop.superPass = true;
    p.questValue[1] = 1;
    // Briar attacked the player's defence and won: the arena's record has news.
    p.arena.records[0].push_front(ArenaRecord{"Briar", 1, 4, 2, 11, 1, rivals[1], 0});
    p.arena.newRecord[0] = 1;
    // Cobalt won across servers too: the World record names his server, this one, for a revenge.
    p.arena.worldRecords[0].push_front(
        ArenaRecord{"Cobalt", 1, 5, 3, 3, 1, rivals[2], world.options().serverNumber});
    // The day's two mirror battles fought: the road buys its entry.
    p.mirror.day = GameRules::dayOf(world.now());
    p.mirror.entries = 0;
    // A gift of 100 diamonds on the publisher platform ("m": server 13), and a coupon to redeem.
    world.platform().mails["m" + std::to_string(p.userIndex)].push_back({"road-gift-1", "d100", "Welcome back"});
    world.platform().coupons["WELCOME300"].item = "welcome_300";
    // Two guilds: Hearth of Alder, which admits at once and holds the player as a member of three
    // days (long enough to give to its buffs); Thornmoor of Cobalt, which admits by its master,
    // the guild the versus house offers to fight.
    GuildState& guilds = world.guilds();
    Guild& hearth = foundGuild(guilds, kGuildName, 2, 0, rivals[0]);
    hearth.members.push_back(GuildMember{p.userIndex, world.now() - 3 * GuildBuffPages::kOneDay, 0, 0});
    foundGuild(guilds, "Thornmoor", 6, 1, rivals[2]);
    return p.userIndex;
}

}  // namespace gameserver
