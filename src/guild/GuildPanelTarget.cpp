/*
 * Finds the live guild panel through a checked cast; without one, refreshLive does nothing.
 */
#include "guild/GuildPanelTarget.h"

#include "core/GameManager.h"

GuildPanelTarget* GuildPanelTarget::live() {
    return dynamic_cast<GuildPanelTarget*>(GameManager::getInstance()->liveGuildInfoPopup);
}

void GuildPanelTarget::refreshLive() {
    if (GuildPanelTarget* panel = live()) panel->refresh();
}
