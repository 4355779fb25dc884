#pragma once

namespace gameserver {

class PageTable;

// The player's guild values as the full load reports them ("guild_userinfo"): 0: guild_index,
// guild_code, guild_level, guild_join_date, guild_donation_gold_total, guild_tower_damage and
// its date, guild_reward_date; 1: the guild's [buff id, total] donation pairs.
class GuildUserInfoPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
