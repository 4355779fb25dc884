/*
 * Forwards each call to the class that owns the screen; the two redraw calls check the node's real
 * type first and do nothing when it differs.
 */
#include "guild/GuildManageOpeners.h"

#include "core/GameManager.h"
#include "guild/GuildBufPopup.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildDollPopup.h"
#include "guild/GuildDonationPopup.h"
#include "guild/GuildScene.h"

void GuildManageOpeners::checkPopup(engine::Node* parent, const char*, int type) { GuildCheckPopup::open(parent, type, 200); }

void GuildManageOpeners::buffScreen(engine::Node* panel) { GuildBufPopup::openOn(panel); }

void GuildManageOpeners::donationPopup(engine::Node* panel) { GuildDonationPopup::openOn(panel); }

void GuildManageOpeners::dollPanel(engine::Node* panel) { GuildDollPopup::openOn(panel); }

// The doll panel itself, not the my-guild panel it sits on.
void GuildManageOpeners::refreshDoll(engine::Node* dollPanel) {
    if (auto* doll = dynamic_cast<GuildDollPopup*>(dollPanel)) doll->refreshDoll();
}

// With no live hub, or another kind of node there, the cast gives null and the picture is dropped.
void GuildManageOpeners::hubMarkChange(const std::string& picture) {
    if (auto* hub = dynamic_cast<GuildScene*>(GameManager::getInstance()->liveGuildScene)) hub->markChange(picture);
}
