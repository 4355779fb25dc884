#pragma once

namespace gameserver {

class PageTable;

// The pages the guild hub and the lobby's roads into it send: the membership read
// ("guilduserindexcode"), the first-place guild ("guildtoprankvalue"), the acknowledgement of an
// unseen membership change ("guildalarm"), the World town's entry ("worldenter3") and its tower
// ("wolrdtopenter"). The player's membership pair is Player::guildIndex / Player::guildCode
// (codes 0 to 6, as the client reads them).
class GuildHubPages final {
public:
    // The World town opens from this level on (the lobby's gate asks only from it).
    static constexpr int kWorldTownLevel = 80;

    static void add(PageTable& table);
};

}  // namespace gameserver
