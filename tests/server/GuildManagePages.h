#pragma once

namespace gameserver {

class PageTable;

// The pages of my guild's panel and its screens, on the guild model (GuildState): my guild's
// card ("guildmyguildvalue2"), leaving ("guildexit4"), the applicant list ("guildapplylist"),
// the automatic-admission switch ("guildautojoinonoff"), approving and refusing an applicant
// ("guildapproverefuse3"), the mark change for 300 diamonds ("guildmarkchange"), the master's
// closing of the guild ("guildmasterexit3") and the notice board ("guild_getnotice",
// "guild_addnotice", "guild_modifynotice", "guild_delnotice"). The master's rights are checked
// here, whatever the client offered.
class GuildManagePages final {
public:
    // The price of a new mark, and the notices a guild keeps (the client's guild table's).
    static constexpr int kMarkPrice = 300;
    static constexpr int kMostNotices = 20;

    static void add(PageTable& table);

    GuildManagePages() = delete;
};

}  // namespace gameserver
