#include "guild/GuildNoticeLimits.h"

#include <json/value.h>

#include "core/PlayData.h"

namespace {

int limitOf(const Json::Value& guild, const char* key) {
    const Json::Value& value = guild[key];
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    // A limit is a count: below 0 nothing fits, and a huge one stays within int.
    if (number <= 0.0) return 0;
    if (number >= 2147483647.0) return 2147483647;
    return static_cast<int>(number);
}

}  // namespace

GuildNoticeLimits GuildNoticeLimits::read() {
    GuildNoticeLimits limits;
    Json::Value root;
    if (PlayData::load(root) != PlayData::Load::Loaded || !root.isObject()) return limits;
    const Json::Value& guild = root["guildData"];
    if (!guild.isObject()) return limits;
    limits.maxCount = limitOf(guild, "guildNoticeMaxCount");
    limits.titleMax = limitOf(guild, "guildNoticeTitleMaxWrite");
    limits.bodyMax = limitOf(guild, "guildNoticeCommentMaxWrite");
    return limits;
}
