#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// One member of a guild.
struct GuildMember {
    int userIndex = 0;
    std::int64_t joinedAt = 0;  // server time of the join (the full load's "guild_join_date")
    int vsPoint = 0;
    int weekVsPoint = 0;
};

// One notice of a guild's board.
struct GuildNotice {
    int index = 0;
    std::string title;
    std::string body;
    std::string createDate;  // "YYYY-MM-DD HH:MM:SS", server time
    std::string creatorName;
};

// One guild of this server. Other pages add their fields at the end.
struct Guild {
    int index = 0;
    std::string name;
    int mark = 1;
    int level = 1;
    int masterIndex = 0;
    // The admission kind the lists show ("guildautoonoff"): 0 a join is a membership at once,
    // 1 it waits for the master.
    int autoJoin = 1;
    std::vector<GuildMember> members;  // the master first
    std::vector<int> applicants;       // user indices, oldest first
    int points = 0;
    int vsPoint = 0;
    int weekVsPoint = 0;
    std::int64_t towerDamage = 0;
    std::int64_t donationTotal = 0;
    std::vector<GuildNotice> notices;  // oldest first
    int nextNoticeIndex = 1;
    // The guild's donations to buffs 1 to 3 (GuildBuffPages).
    std::array<std::int64_t, 3> buffTotals{};

    bool hasMember(int userIndex) const {
        return std::any_of(members.begin(), members.end(),
                           [userIndex](const GuildMember& m) { return m.userIndex == userIndex; });
    }
    bool hasApplicant(int userIndex) const {
        return std::find(applicants.begin(), applicants.end(), userIndex) != applicants.end();
    }
};

// A member's guild-war standing (GuildWarPages): the tower damage reported while in the guild and
// when it was last raised, the day's tower runs and duels, and the run or duel open now.
struct GuildWarRecord {
    int guildIndex = 0;              // the guild the figures were earned in
    std::int64_t towerDamage = 0;
    std::int64_t towerDamageAt = 0;  // server time, 0 never
    std::int64_t day = -1;           // server day of the two counts
    int towerRuns = 0;
    int duels = 0;
    bool towerRunOpen = false;
    int duelOpponent = 0;            // user index, 0 none
};

// A guild duel fought against the player, as the defender's record lists it.
struct GuildDuelRecord {
    int id = 0;  // "vsindex", which a revenge names as its "revengeid"
    int attackerIndex = 0;
    int attackerGuild = 0;
    bool attackerWon = false;
    bool avenged = false;
};

// What one player has given to guilds (GuildBuffPages): kept by the account, so that the
// donation points stay after a leave.
struct GuildDonor {
    std::int64_t day = 0;           // the donation day of dayDonation (days turn at 12:00)
    int dayDonation = 0;            // gold given on that day
    std::int64_t totalDonation = 0; // gold given ever
    int points = 0;                 // donation points, spent in the guild shop
};

// Every guild of this server, shared by all accounts (two accounts meet in one guild). Not
// locked: the server holds its lock around every call.
struct GuildState {
    // Member limits of levels 1 to 10, as the client's guild table lists them.
    static constexpr std::array<int, 10> kMemberLimits{15, 18, 21, 24, 27, 30, 33, 36, 40, 45};
    // A guild without a rank in a ranking.
    static constexpr int kUnranked = 9999999;

    std::map<int, Guild> guilds;
    int nextIndex = 1001;
    std::map<int, GuildWarRecord> warRecords;  // by user index
    std::map<int, std::vector<GuildDuelRecord>> duelRecords;  // by the defender, newest first
    int nextDuelRecord = 1;
    std::map<int, GuildDonor> donors;  // by user index

    static int memberLimit(int level) {
        if (level < 1) return 0;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(level), kMemberLimits.size());
        return kMemberLimits[n - 1];
    }

    Guild* find(int index) {
        auto it = guilds.find(index);
        return it == guilds.end() ? nullptr : &it->second;
    }
    const Guild* find(int index) const {
        auto it = guilds.find(index);
        return it == guilds.end() ? nullptr : &it->second;
    }
    Guild* byName(const std::string& name) {
        for (auto& [index, guild] : guilds) {
            if (guild.name == name) return &guild;
        }
        return nullptr;
    }
    // The guild the player belongs to, or null.
    const Guild* guildOf(int userIndex) const {
        for (const auto& [index, guild] : guilds) {
            if (guild.hasMember(userIndex)) return &guild;
        }
        return nullptr;
    }
    Guild* guildOf(int userIndex) {
        return const_cast<Guild*>(static_cast<const GuildState*>(this)->guildOf(userIndex));
    }
    // The guild the player's application waits at, or null.
    const Guild* appliedTo(int userIndex) const {
        for (const auto& [index, guild] : guilds) {
            if (guild.hasApplicant(userIndex)) return &guild;
        }
        return nullptr;
    }
    Guild* appliedTo(int userIndex) {
        return const_cast<Guild*>(static_cast<const GuildState*>(this)->appliedTo(userIndex));
    }
    // The player's membership pair as the full load and the re-read report it: (guild index, code)
    // with code 1 master, 2 member, 0 with the index of a pending application, (0, 0) none.
    std::pair<int, int> membership(int userIndex) const {
        if (const Guild* guild = guildOf(userIndex)) return {guild->index, guild->masterIndex == userIndex ? 1 : 2};
        if (const Guild* guild = appliedTo(userIndex)) return {guild->index, 0};
        return {0, 0};
    }
    // Every guild by points, best first (ties by the older guild); the rank is the place + 1.
    std::vector<const Guild*> byPoints() const {
        std::vector<const Guild*> out;
        for (const auto& [index, guild] : guilds) out.push_back(&guild);
        std::stable_sort(out.begin(), out.end(), [](const Guild* a, const Guild* b) { return a->points > b->points; });
        return out;
    }
    int rankOf(int index) const {
        const std::vector<const Guild*> order = byPoints();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i]->index == index) return static_cast<int>(i) + 1;
        }
        return kUnranked;
    }
};

}  // namespace gameserver
