#include "guild/GuildMembershipOpeners.h"

#include "engine/base/Log.h"

void GuildMembershipOpeners::openGuildNotice(engine::Node*, int kind) {
    engine::log("!!!! GuildSerchPopup -> GuildOKPopup: not in the game yet (kind %d)", kind);
}
