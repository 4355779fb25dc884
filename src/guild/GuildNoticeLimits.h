#pragma once

// The notice board's limits from "playData.json" -> "guildData": how many notices a guild keeps
// ("guildNoticeMaxCount") and how many characters a title and a body take
// ("guildNoticeTitleMaxWrite", "guildNoticeCommentMaxWrite"). A missing or broken file, or a
// missing entry, leaves the limit at 0 (the file's parse error is logged by its reader).
struct GuildNoticeLimits {
    int maxCount = 0;
    int titleMax = 0;
    int bodyMax = 0;

    static GuildNoticeLimits read();
};
