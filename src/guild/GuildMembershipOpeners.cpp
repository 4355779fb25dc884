/*
 * Forwards to GuildOKPopup with an empty text and z 20.
 */
#include "guild/GuildMembershipOpeners.h"

#include "guild/GuildOKPopup.h"

void GuildMembershipOpeners::openGuildNotice(engine::Node* finder, int kind) { GuildOKPopup::openOn(finder, kind, "", 20); }
