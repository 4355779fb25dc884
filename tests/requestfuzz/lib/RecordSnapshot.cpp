/*
 * Flattens the game world into one table of named whole numbers, so that two moments can be
 * compared entry by entry. The builder walks the accounts first, then guilds, war records, donors,
 * the world war and the platform, and stores each figure under a dotted name with a kind and, for
 * daily figures, a group. The comparisons work on two finished tables: one lists the names whose
 * value differs, the other the groups whose day entry moved. A reader joins the two through the
 * group string, which a day entry shares with the counts that its turn resets.
 */
#include "RecordSnapshot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "GameRules.h"
#include "GameWorld.h"

namespace requestfuzz {

namespace {

using gameserver::GameWorld;
using gameserver::Player;
using Kind = RecordSnapshot::Kind;

std::string n(int i) { return std::to_string(i); }

}  // namespace

// A second put under the same name replaces the first, so a name has to be unique within a
// snapshot or the earlier figure is lost.
void RecordSnapshot::put(const std::string& name, long long value, Kind kind, const std::string& group) {
    m_entries[name] = Entry{value, kind, group};
}

// The pointer leads into this snapshot's own table, so it must not outlive the snapshot. Null
// means the name was not recorded, which is different from a recorded 0.
const RecordSnapshot::Entry* RecordSnapshot::find(const std::string& name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

// The fallback stands in for a missing name. Several builders leave out entries that are zero or
// at their defaults, so a caller usually has to decide what absence means.
long long RecordSnapshot::value(const std::string& name, long long fallback) const {
    const Entry* e = find(name);
    return e ? e->value : fallback;
}

// Reads the account out of names such as "u12.gold": stoi starts after the 'u' and stops at the
// dot, giving 12. Any name without 'u' and a digit in front gives 0, and that includes
// "war.12.duels" or "donor.12.points", which concern a user but carry the number elsewhere.
// Account numbers start at 1, so 0 is free to mean no owner.
int RecordSnapshot::ownerOf(const std::string& name) {
    if (name.size() < 2 || name[0] != 'u' || name[1] < '0' || name[1] > '9') return 0;
    return std::stoi(name.substr(1));
}

// Walks both tables in step, relying on each being sorted by name. With a, c before and b, c now,
// a is reported as gone, b as new, and c only if its value differs. A change of kind or group
// alone is not reported.
std::vector<std::string> RecordSnapshot::changedFrom(const RecordSnapshot& before) const {
    std::vector<std::string> names;
    auto a = before.m_entries.begin();
    auto b = m_entries.begin();
    while (a != before.m_entries.end() || b != m_entries.end()) {
        // The end tests come first because an iterator at its end must not be dereferenced. The
        // loop condition ensures that at least one side still has an entry.
        if (b == m_entries.end() || (a != before.m_entries.end() && a->first < b->first)) {
            names.push_back(a->first);
            ++a;
        } else if (a == before.m_entries.end() || b->first < a->first) {
            names.push_back(b->first);
            ++b;
        } else {
            if (a->second.value != b->second.value) names.push_back(a->first);
            ++a;
            ++b;
        }
    }
    return names;
}

// Returns group names, not entry names, so that a caller can match them against the group of a
// changed count. A day entry with no counterpart before counts as moved, as it does when an
// account or record first appears.
std::vector<std::string> RecordSnapshot::daysMovedFrom(const RecordSnapshot& before) const {
    std::vector<std::string> groups;
    for (const auto& [name, entry] : m_entries) {
        if (entry.kind != Kind::Day) continue;
        const Entry* was = before.find(name);
        if (!was || was->value != entry.value) groups.push_back(entry.group);
    }
    // A record started anew at its defaults is no longer kept: its days moved too.
    for (const auto& [name, entry] : before.m_entries) {
        if (entry.kind == Kind::Day && !find(name)) groups.push_back(entry.group);
    }
    return groups;
}

// Accounts are read from index 1 up to the first one the world does not find, so the numbering has
// to be without gaps for all of them to be covered. A deleted account that is still found is
// recorded like the others, with its flag as an entry.
RecordSnapshot RecordSnapshot::of(const GameWorld& world, std::int64_t now) {
    RecordSnapshot s;
    std::set<int> accounts;
    for (int index = 1;; ++index) {
        const Player* found = world.find(index);
        if (!found) break;
        const Player& p = *found;
        accounts.insert(index);
        const std::string u = "u" + n(index) + ".";
        auto holding = [&](const std::string& name, long long v) { s.put(u + name, v, Kind::Holding); };
        // The group gets the account's prefix too: "arena" for account 3 becomes "u3.arena".
        // Without it, one account's new day would excuse changed counts of another. An empty group
        // stays empty and ties the figure to no day.
        auto count = [&](const std::string& name, long long v, const std::string& group = {}) {
            s.put(u + name, v, Kind::Count, group.empty() ? group : u + group);
        };
        auto state = [&](const std::string& name, long long v, const std::string& group = {}) {
            s.put(u + name, v, Kind::State, group.empty() ? group : u + group);
        };
        // Files the day under "u3.arena.day" with the group "u3.arena", the same string the counts
        // of that group carry. The spelling has to match between the day call and its count calls.
        auto day = [&](const std::string& group, long long v) { s.put(u + group + ".day", v, Kind::Day, u + group); };

        state("deleted", p.deleted);
        state("nicknameMade", p.nicknameMade);
        state("level", p.level);
        state("xp", p.xp);
        // Gold is floored before the conversion, so 99.7 is seen as 99 and a change within the
        // same whole unit goes unnoticed. Flooring also turns -0.4 into -1, so even a fraction of
        // debt shows as below 0, where rounding would give 0.
        holding("gold", std::llround(std::floor(p.gold)));
        holding("diamonds", p.diamonds);
        // Tickets are worked out for the given time and not read from a field, so this figure can
        // depend on now as well as on the stored record.
        holding("tickets", gameserver::GameRules::ticketsNow(p, now));
        holding("sweepTickets", p.sweepTickets);
        holding("vipPoints", p.vipPoints);
        holding("eventGoods", p.eventGoods);
        state("channelRewardTaken", p.channelRewardTaken);
        for (int d = 0; d < 3; ++d) state("progress." + n(d + 1), p.progress[static_cast<size_t>(d)]);
        for (int slot = 0; slot < 11; ++slot) {
            state("equipped." + n(slot + 1), p.equipped[static_cast<size_t>(slot)]);
            state("equippedPlus." + n(slot + 1), p.equippedPlus[static_cast<size_t>(slot)]);
        }
        for (int i = 0; i < 8; ++i) state("push." + n(i + 1), p.push[static_cast<size_t>(i)]);
        day("quest", p.questDay);
        // Quests keep their index from 0 in the name, unlike the slots, skills and bags around
        // them, which are named from 1.
        for (int q = 0; q < 25; ++q) {
            count("quest." + n(q), p.questValue[static_cast<size_t>(q)], "quest");
            count("questTaken." + n(q), p.questTaken[static_cast<size_t>(q)], "quest");
        }
        for (int k = 0; k < 5; ++k) {
            const auto& skill = p.skills[static_cast<size_t>(k)];
            state("skill." + n(k + 1) + ".level", skill.level);
            state("skill." + n(k + 1) + ".tier", skill.tier);
            for (int r = 0; r < 6; ++r) state("skill." + n(k + 1) + ".rune." + n(r + 1), skill.runes[static_cast<size_t>(r)]);
        }
        for (int m = 0; m < 35; ++m) {
            holding("bag1." + n(m + 1), p.bag1[static_cast<size_t>(m)]);
            holding("bag2." + n(m + 1), p.bag2[static_cast<size_t>(m)]);
        }
        for (int c = 0; c < 5; ++c) {
            for (int i = 0; i < 35; ++i) {
                const int mark = p.book[static_cast<size_t>(c)][static_cast<size_t>(i)];
                // Unmarked places are left out to keep the table small. A mark that goes from 0 to
                // 2 therefore appears as a new name, not as a changed value.
                if (mark != 0) state("book." + n(c + 1) + "." + n(i + 1), mark);
            }
        }
        long long gearCount = 0;
        // Counts how often a uid turns up across all categories of this one account. The map
        // starts anew for each player, so a uid held by two accounts has to be found by comparing
        // their names.
        std::map<int, int> held;
        for (int c = 0; c < Player::kCategories; ++c) {
            // Category index 2, code 45 and +7 pack into 300000 + 4500 + 7 = 304507. The parts can
            // be read back only while the plus stays below 100 and the code below 1000.
            for (const auto& entry : p.gear[static_cast<size_t>(c)]) {
                // One entry per uid: the category, the code and the +level, read back by the checks.
                holding("gear." + n(entry.uid), (c + 1) * 100000LL + entry.code * 100LL + entry.plus);
                // A second item with the same uid overwrites the first one's entry, so the
                // duplicate would vanish from the table. This extra entry keeps it visible,
                // holding 2 for a pair, and gearCount still counts both items.
                if (++held[entry.uid] > 1) state("gearTwice." + n(entry.uid), held[entry.uid]);
                ++gearCount;
            }
            holding("gearCount." + n(c + 1), static_cast<long long>(p.gear[static_cast<size_t>(c)].size()));
        }
        holding("gearCount", gearCount);
        state("sanction", p.sanction);
        state("chatBlock", p.chatBlock);
        state("tutorialRewardTaken", p.tutorialRewardTaken);
        state("tutorialOver", p.tutorialOver);
        state("battleGrant", p.battleGrant);
        state("sweepGrant", p.sweepGrant);
        state("sweepResultPaid", p.sweepResultPaid);
        state("sweepUsePaid", p.sweepUsePaid);
        state("cave.entryChecked", p.cave.entryChecked);
        state("cave.open", p.cave.open);
        state("cave.resultBooked", p.cave.resultBooked);
        state("tower.floor", p.tower.floor);
        state("tower.best", p.tower.best);

        const auto& shop = p.shop;
        for (int i = 0; i < 8; ++i) state("shop.diaBought." + n(i + 1), shop.diaBought[static_cast<size_t>(i)]);
        state("shop.packFlags", shop.packFlags);
        count("shop.monthTicketDays", shop.monthTicketDays);
        state("shop.superPass", shop.superPass);
        state("shop.levelPass", shop.levelPass);
        state("shop.monthlyGoldUntil", shop.monthlyGoldUntil);
        // The two pack arrays share one loop but not one numbering: index 0 is gearPack.1 and
        // reservedPack.17, index 14 is gearPack.15 and reservedPack.31.
        for (int i = 0; i < 15; ++i) {
            state("shop.gearPack." + n(i + 1), shop.gearPacks[static_cast<size_t>(i)]);
            state("shop.reservedPack." + n(i + 17), shop.reservedPacks[static_cast<size_t>(i)]);
        }
        day("shop.video", shop.videoDiamondsDay);
        // Just the number of tokens is kept, so a token swapped for another would not show as a
        // change.
        state("shop.grantedTokens", static_cast<long long>(shop.grantedTokens.size()));
        // The shop has two separate days, one for videos and one for buys. The buy counts belong
        // to the second, so a turn of the video day does not explain a change in them.
        day("shop.buys", shop.buyDay);
        count("shop.goldBuys", shop.goldBuys, "shop.buys");
        count("shop.ticketBuys", shop.ticketBuys, "shop.buys");

        const auto& arena = p.arena;
        day("arena", arena.day);
        // Both arenas hang on the one arena day: when it moves, the entries, buys and tickets of
        // either may have been reset.
        for (int a = 0; a < 2; ++a) {
            const size_t i = static_cast<size_t>(a);
            const std::string k = "arena." + n(a + 1) + ".";
            state(k + "rank", arena.rank[i]);
            state(k + "best", arena.best[i]);
            state(k + "worldRank", arena.worldRank[i]);
            state(k + "worldScore", arena.worldScore[i]);
            count(k + "entries", arena.entries[i], "arena");
            count(k + "buys", arena.buys[i], "arena");
            count(k + "worldTickets", arena.worldTickets[i], "arena");
            count(k + "worldBuysLeft", arena.worldBuysLeft[i], "arena");
            state(k + "fight.open", arena.fight[i].open);
            state(k + "fight.entrySpent", arena.fight[i].entrySpent);
            state(k + "fight.opponent", arena.fight[i].opponent);
            state(k + "worldFight.open", arena.worldFight[i].open);
            state(k + "worldFight.opponent", arena.worldFight[i].opponent);
            state(k + "records", static_cast<long long>(arena.records[i].size()));
            state(k + "worldRecords", static_cast<long long>(arena.worldRecords[i].size()));
            state(k + "newRecord", arena.newRecord[i]);
        }

        day("illusion", p.illusion.day);
        count("illusion.entriesUsed", p.illusion.entriesUsed, "illusion");
        state("illusion.best", p.illusion.best);
        state("illusion.runOpen", p.illusion.runOpen);

        const auto& dungeon = p.dungeon;
        day("dungeon", dungeon.day);
        // Index 0 is named raid and index 1 hell. Their entries and buys share the dungeon day
        // with the world raid's tickets and remaining buys further down.
        for (int d = 0; d < 2; ++d) {
            const size_t i = static_cast<size_t>(d);
            const std::string k = std::string(d == 0 ? "raid" : "hell") + ".";
            count(k + "entries", dungeon.entries[i], "dungeon");
            count(k + "buys", dungeon.buys[i], "dungeon");
            state(k + "entryGranted", dungeon.entryGranted[i]);
            state(k + "battleOpen", dungeon.battleOpen[i]);
        }
        state("hell.best", dungeon.hellBest);
        // Rounded to the nearest whole number, unlike gold, which is floored.
        state("raid.best", std::llround(dungeon.raidBest));
        state("raid.stage", dungeon.raidStage);
        count("worldRaid.tickets", dungeon.worldRaidTickets, "dungeon");
        count("worldRaid.buysLeft", dungeon.worldRaidBuysLeft, "dungeon");
        state("worldRaid.damage", std::llround(dungeon.worldRaidDamage));
        state("worldRaid.open", dungeon.worldRaidOpen);
        state("mine.end", dungeon.mineEnd);

        day("mirror", p.mirror.day);
        count("mirror.entries", p.mirror.entries, "mirror");
        count("mirror.buys", p.mirror.buys, "mirror");
        state("mirror.entryGranted", p.mirror.entryGranted);
        state("mirror.battleOpen", p.mirror.battleOpen);
        state("mirror.wins", p.mirror.wins);

        day("equipVideo", p.equipVideo.day);
        count("equipVideo.taken", p.equipVideo.taken, "equipVideo");
        // Carries the day's group although it is a state, so a change of the waiting time can be
        // matched to the day's turn like the count beside it. The daily video does the same.
        state("equipVideo.nextAt", p.equipVideo.nextAt, "equipVideo");
        day("luckyBag", p.gacha.bagDay);
        count("luckyBag.draws", p.gacha.bagDraws, "luckyBag");

        for (int set = 0; set < 3; ++set) {
            for (int slot = 0; slot < 6; ++slot) {
                state("preset." + n(set + 1) + "." + n(slot + 1), p.presets[static_cast<size_t>(set)][static_cast<size_t>(slot)]);
            }
        }
        state("preset.active", p.activePreset);
        day("attendance", p.attendanceDay);
        state("mine.level", p.goldMineLevel);
        state("mine.exp", p.goldMineExp);

        state("season.start", p.rewards.seasonStartDay);
        // The number of steps is taken from the container, so a list that grows or shrinks shows
        // up as names added or removed.
        for (size_t i = 0; i < p.rewards.normalSteps.size(); ++i) state("season.normal." + n(static_cast<int>(i) + 1), p.rewards.normalSteps[i]);
        for (size_t i = 0; i < p.rewards.specialSteps.size(); ++i) state("season.special." + n(static_cast<int>(i) + 1), p.rewards.specialSteps[i]);
        state("pass.idx", p.rewards.passIdx);
        state("pass.buyIdx", p.rewards.passBuyIdx);

        state("mail.filled", p.mail.filled);
        // Kind 2 with value 500 becomes 2000500, which stays unambiguous while the value is from 0
        // to 999999. A post taken out of the box loses its name and is reported as a change that
        // way.
        for (const auto& post : p.mail.posts) state("mail." + n(post.index), post.kind * 1000000LL + post.value);
        state("guild.index", p.guildIndex);
        state("guild.code", p.guildCode);
        day("worldTower", p.worldTower.day);
        count("worldTower.entries", p.worldTower.entries, "worldTower");
        count("worldTower.buysLeft", p.worldTower.buysLeft, "worldTower");
        state("worldTower.best", p.worldTower.best);
        // Records whether a sign-in is set, not what it holds, so replacing one with another
        // leaves the entry at 1.
        for (int k = 0; k < 3; ++k) state("signIn." + n(k + 1), !p.signIns[static_cast<size_t>(k)].empty());
        day("dailyVideo", p.dailyVideo.day);
        count("dailyVideo.taken", p.dailyVideo.taken, "dailyVideo");
        state("dailyVideo.nextAt", p.dailyVideo.nextAt, "dailyVideo");
    }

    // From here on names have no account prefix, so ownerOf gives 0 for them, even where a user's
    // number is part of the name.
    const auto& guilds = world.guilds();
    for (const auto& [index, g] : guilds.guilds) {
        const std::string k = "guild." + n(index) + ".";
        s.put(k + "master", g.masterIndex, Kind::State);
        s.put(k + "level", g.level, Kind::State);
        s.put(k + "mark", g.mark, Kind::State);
        s.put(k + "autoJoin", g.autoJoin, Kind::State);
        s.put(k + "members", static_cast<long long>(g.members.size()), Kind::State);
        // Points are filed per member, so someone who leaves takes two names out of the table
        // besides lowering the member count. Applicants and notices are kept as sizes alone.
        for (const auto& m : g.members) {
            s.put(k + "member." + n(m.userIndex) + ".vsPoint", m.vsPoint, Kind::Count);
            s.put(k + "member." + n(m.userIndex) + ".weekVsPoint", m.weekVsPoint, Kind::Count);
        }
        s.put(k + "applicants", static_cast<long long>(g.applicants.size()), Kind::State);
        s.put(k + "points", g.points, Kind::Count);
        s.put(k + "vsPoint", g.vsPoint, Kind::Count);
        s.put(k + "weekVsPoint", g.weekVsPoint, Kind::Count);
        s.put(k + "towerDamage", g.towerDamage, Kind::Count);
        s.put(k + "donationTotal", g.donationTotal, Kind::Count);
        s.put(k + "notices", static_cast<long long>(g.notices.size()), Kind::State);
        for (int b = 0; b < 3; ++b) s.put(k + "buff." + n(b + 1), g.buffTotals[static_cast<size_t>(b)], Kind::Count);
    }
    // The records the world keeps by account or guild, made on their first use: one that stands
    // at its defaults is no record yet.
    using Fields = std::vector<std::pair<std::string, Entry>>;
    // Compares fields with defaults by position, so both lists must come from the same builder, in
    // the same order and length. The defaults are taken from a newly made record, not assumed to
    // be 0.
    auto keep = [&s](const std::string& prefix, const Fields& fields, const Fields& defaults) {
        // Its day's turn alone (the day and the counts it resets) makes no record either.
        bool fresh = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Entry& e = fields[i].second;
            // Matches "day" as well as "day;guild". A war record with 2 duels but no tower damage,
            // open run or opponent thus still counts as fresh and is left out, because its duels
            // are reset by the day.
            const bool daily = e.group.find("day") != std::string::npos;
            if (e.kind != Kind::Day && !daily) fresh = fresh && e.value == defaults[i].second.value;
        }
        // A record that returns to its defaults drops out of the table, so its names are reported
        // as gone and its day groups as moved.
        if (fresh) return;
        for (const auto& [name, entry] : fields) {
            // The record's groups, named after it.
            std::string groups;
            std::size_t from = 0;
            // Puts the prefix on each part of a list: "day;guild" under "war.5." becomes
            // "war.5.day;war.5.guild". Prefixing the whole string once would leave the second part
            // matching no group. The test for an empty group matters, since the loop would
            // otherwise run once and yield the bare prefix.
            while (!entry.group.empty() && from <= entry.group.size()) {
                const std::size_t cut = std::min(entry.group.find(';', from), entry.group.size());
                groups += (groups.empty() ? "" : ";") + prefix + entry.group.substr(from, cut - from);
                from = cut + 1;
            }
            s.put(prefix + name, entry.value, entry.kind, groups);
        }
    };
    // A member's war standing is its guild's: a join of another guild starts it anew.
    auto warRecord = [](const gameserver::GuildWarRecord& r) {
        // The guild index is filed as a day, so a change of guild is reported by daysMovedFrom as
        // the group "war.5.guild". Runs and duels are in both groups because either turn may reset
        // them, while damage and the open states follow the guild alone.
        return Fields{{"guild", {r.guildIndex, Kind::Day, "guild"}}, {"towerDamage", {r.towerDamage, Kind::Count, "guild"}},
                      {"day", {r.day, Kind::Day, "day"}}, {"towerRuns", {r.towerRuns, Kind::Count, "day;guild"}},
                      {"duels", {r.duels, Kind::Count, "day;guild"}}, {"towerRunOpen", {r.towerRunOpen, Kind::State, "guild"}},
                      {"duelOpponent", {r.duelOpponent, Kind::State, "guild"}}};
    };
    for (const auto& [user, r] : guilds.warRecords) keep("war." + n(user) + ".", warRecord(r), warRecord({}));
    for (const auto& [user, records] : guilds.duelRecords) {
        // An empty list is treated as no record, so its mere creation does not look like a change.
        if (!records.empty()) s.put("duelRecords." + n(user), static_cast<long long>(records.size()), Kind::State);
    }
    auto donor = [](const gameserver::GuildDonor& d) {
        // The day's donation is grouped with the day, but the total and the points have no group,
        // so no turn of a day accounts for a change in them. These two also decide whether the
        // donor is recorded at all.
        return Fields{{"day", {d.day, Kind::Day, "day"}}, {"dayDonation", {d.dayDonation, Kind::Count, "day"}},
                      {"total", {d.totalDonation, Kind::Count, ""}}, {"points", {d.points, Kind::Holding, ""}}};
    };
    for (const auto& [user, d] : guilds.donors) keep("donor." + n(user) + ".", donor(d), donor({}));
    const auto& war = world.worldWar();
    auto warGuild = [](const gameserver::WarGuild& g) {
        // The doll is packed into one number: index 2 with levels 3, 4 and 5 gives 2030405, which
        // is unambiguous while each level stays below 100. The result adds the points to 100000
        // for a win in the same way. No field has a group, so each one counts when deciding
        // whether the guild is still at its defaults.
        return Fields{{"state", {g.state, Kind::State, ""}}, {"opponent", {g.opponent, Kind::State, ""}},
                      {"score", {g.score, Kind::Count, ""}}, {"dollHpLeft", {g.dollHpLeft, Kind::Count, ""}},
                      {"donationPool", {g.donationPool, Kind::Count, ""}},
                      {"doll", {g.doll.index * 1000000LL + g.doll.hpLevel * 10000 + g.doll.attackLevel * 100 + g.doll.defenceLevel,
                                Kind::State, ""}},
                      {"dollRenamed", {g.doll.renamed, Kind::State, ""}},
                      {"result", {g.resultWin * 100000LL + g.resultPoints, Kind::State, ""}}};
    };
    for (const auto& [index, g] : war.guilds) {
        // The guild is measured against a newly made one. Name, mark and server are not among the
        // compared fields, so a guild that has nothing but these set is not recorded.
        gameserver::WarGuild fresh;
        fresh.name = g.name;
        fresh.mark = g.mark;
        fresh.server = g.server;
        keep("warGuild." + n(index) + ".", warGuild(g), warGuild(fresh));
    }
    auto warMember = [](const gameserver::WarMember& m) {
        return Fields{{"tickets", {m.tickets, Kind::Count, ""}}, {"points", {m.points, Kind::Holding, ""}},
                      {"damage", {m.damage, Kind::Count, ""}}, {"battleOpen", {m.battleOpen, Kind::State, ""}}};
    };
    for (const auto& [user, m] : war.members) keep("warMember." + n(user) + ".", warMember(m), warMember({}));
    const auto& platform = world.platform();
    // Every coupon gets an entry, even with no uses, so its first use shows as 0 becoming 1 and
    // not as a new name.
    for (const auto& [name, coupon] : platform.coupons) {
        s.put("coupon." + name + ".used", static_cast<long long>(coupon.usedBy.size()), Kind::State);
    }
    // Here the user is already text and goes into the name as it is. A user with an empty mailbox
    // is left out, as with the duel records.
    for (const auto& [user, mails] : platform.mails) {
        if (!mails.empty()) s.put("platformMails." + user, static_cast<long long>(mails.size()), Kind::State);
    }
    // These world-wide totals are recorded even at 0, and as sizes they show that something was
    // added or removed but not which item.
    s.put("platform.deletedMails", static_cast<long long>(platform.deletedMails.size()), Kind::State);
    s.put("platform.reportedCoupons", static_cast<long long>(platform.reportedCoupons.size()), Kind::State);
    s.put("platform.reportedMails", static_cast<long long>(platform.reportedMails.size()), Kind::State);
    return s;
}

}  // namespace requestfuzz
