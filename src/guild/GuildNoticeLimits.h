#pragma once

// The notice board's limits as the guild tables (PlayData) hold them: how many notices a guild
// keeps ("guildNoticeMaxCount") and how many characters a title and a body take
// ("guildNoticeTitleMaxWrite", "guildNoticeCommentMaxWrite"). A missing or broken file, or a
// missing entry, leaves the limit at 0.
struct GuildNoticeLimits {
    int maxCount = 0;
    int titleMax = 0;
    int bodyMax = 0;

    static GuildNoticeLimits read();
};
