/*
 * Forwards each call to the popup's own static open and keeps no state.
 */
#include "guild/GuildSheetLinks.h"

#include "core/GameManager.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildRankingPopup.h"

void GuildSheetLinks::openGuildCheck(engine::Node* sheet, int type, const engine::Vec2& at) {
    // A null popup is skipped, so the caller gets no sign of it.
    if (GuildCheckPopup* popup = GuildCheckPopup::open(sheet, type)) popup->setPosition(at);
}

void GuildSheetLinks::openGuildRanking(engine::Node* owner) {
    // The mode is read here, so set it before calling.
    GuildRankingPopup::open(owner, GameManager::getInstance()->guildRankingMode);
}
