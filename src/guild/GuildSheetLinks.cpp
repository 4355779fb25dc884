#include "guild/GuildSheetLinks.h"

#include "engine/base/Log.h"

void GuildSheetLinks::openGuildCheck(engine::Node*, int, const engine::Vec2&) {
    engine::log("!!!! GuildCharInfoPopup -> GuildCheckPopup: not in the game yet");
}

void GuildSheetLinks::openGuildRanking(engine::Node*) {
    engine::log("!!!! GuildDefendTopPopup -> GuildRankingPopup: not in the game yet");
}
