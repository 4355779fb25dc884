#include "guild/GuildNoticeLimits.h"

#include <algorithm>

#include "core/PlayData.h"

GuildNoticeLimits GuildNoticeLimits::read() {
    GuildNoticeLimits limits;
    PlayData::Guild guild;
    if (PlayData::read(guild) != PlayData::Load::Loaded) return limits;
    // A limit is a count: one below 0 lets nothing through, as 0 does.
    limits.maxCount = std::max(0, guild.guildNoticeMaxCount);
    limits.titleMax = std::max(0, guild.guildNoticeTitleMaxWrite);
    limits.bodyMax = std::max(0, guild.guildNoticeCommentMaxWrite);
    return limits;
}
